#pragma once
// Writing a session's question set from a question list: for each code, the question's line
// of its unit's question file and the question's step lines of its unit's step file, copied
// byte for byte in list order, into set NN (step file "2888" & NN, question file
// "2888" & NN + 50, data folder). Unit u's own set is 20 + u.
//
// The set is prepared before anything is written. A code is held by the bank when its unit is
// one of the bank's (0 to unitCount - 1) and its question number lies within the unit's
// question lines; a list kept from an earlier bank may name codes that are not (a bank update
// took the question away), and the caller decides what becomes of them. A held code must be
// whole: a question line with a step count of at least 1, its whole step block in the unit's
// step file, each step line its own (isOwnStepLine). One that is not means the bank's files do
// not agree with each other: DamagedQuestion is thrown naming it, and nothing is written, so a
// session never runs on a set whose question lines and step blocks do not line up.
//
// A unit whose question file or step file is missing or cannot be opened gives none of its
// questions: the codes of that unit are set apart with the file, and the caller decides (a
// practice leaves them out, an exam is refused).

#include "RunError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace questionset {

// Sets written from lists: fixed papers 0-18 and the scratch set 19 (also paper 19).
constexpr int FirstListSet = 0;
constexpr int LastListSet = 19;
// Units have the sets 20 + u, so at most 20 units can be played.
constexpr int MaxUnits = 20;

// A held code whose question the bank's files give wrongly (RunError 5 naming the code).
struct DamagedQuestion : RunError {
    DamagedQuestion(int16_t c, const QString& text) : RunError(RunError::InvalidCall, text), code(c) {}
    int16_t code;
};

// A unit of the bank whose files cannot be read, and the codes of the list in it (list order).
struct UnreadableUnit {
    int unit = 0;
    QString file;        // as the user finds it: the data folder's name, "/", the file's name
    RunError error;      // the read's failure (53 missing, 75 cannot be opened)
    QStringList codes;
};

// A set ready to be written: the held codes of the list in list order, each with its place in
// the list, the codes the bank does not hold, the units whose files cannot be read, and the
// two files' bytes.
struct PreparedSet {
    std::vector<int16_t> codes;
    std::vector<int> places;  // place (from 1) in the list of codes[i]
    QStringList gone;         // code texts the bank does not hold, in list order
    std::vector<UnreadableUnit> unreadable; // in the order the list first names them
    QByteArray questionBytes;
    QByteArray stepBytes;
};

// Prepares the set of the list (at most 500 codes; a trailing partial code is no code),
// reading each unit's files once. Throws RunError 5 for a list of more than 500 codes or a
// text that is not a four-digit code, DamagedQuestion for a held code that is not whole or
// whose unit cannot have a set (past the twentieth). A unit file missing or unreadable puts
// the unit's codes in `unreadable`.
PreparedSet prepare(const QString& dataPath, const QString& list, int unitCount);

// Writes the prepared set as set setNumber (0-19). Throws RunError 5 for another number and
// the write errors of textfile::writeBytes.
void write(const QString& dataPath, const PreparedSet& set, int setNumber);

// prepare and write, for a list that the bank must hold whole: a code it does not hold throws
// RunError 5, a unit file that cannot be read its read error, and nothing is written.
// Returns the numeric codes in list order.
std::vector<int16_t> build(const QString& dataPath, const QString& list, int setNumber, int unitCount);

} // namespace questionset
