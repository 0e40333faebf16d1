#pragma once
// The files the program cannot run without, checked once at start after the product settings
// are read: ver.txt present and naming a usable data folder, the data folder present, and its
// bank index readable with at least one unit. A program started without one of them would end
// without a word, show an empty home page or read a bank outside its folder; instead it tells
// the user which file is missing or damaged and ends.
#include <QString>
#include <QStringList>

struct SessionState;

namespace startcheck {

// Whether the data folder's name keeps it inside the program folder: not empty, no "/" or
// "\\", no ".." part, no drive (":"), no control character. The name comes from ver.txt,
// which a bank update may replace.
bool usableFolderName(const QString& name);

// The message naming the first missing or damaged file, or an empty text when the program can
// start. Reads the files of s.programFolder.
QString problem(const SessionState& s);

// The same check as the next start would make it with the file at `target` replaced by the one
// at `candidate`: a file that would replace one the start reads (ver.txt, the bank index) is
// judged by it before it is put in place. Empty when the start would go on.
QString problemIfReplaced(const QString& programFolder, const QString& target, const QString& candidate);

// Title of the message.
QString title();

// What a kill during a save or an update left behind, settled before anything is read:
// half-written temporary files go from every folder the program writes (the records', the
// bank's, the program folder with its product file, the exam folder an update may fill), and
// a set of files that was being replaced together (records, an update's files) is completed
// or dropped whole, and the side files that no set accounts for go. Nothing is done through a
// link or outside those folders. A set that cannot be completed stays, and is noted for the
// user (records::noteUnsavedAtStart). Returns what was done, for the session log. Never throws.
QStringList settleInterruptedWrites(const QString& programFolder, const QString& dataPath);

} // namespace startcheck
