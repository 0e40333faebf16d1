#pragma once
// Files that one action replaces together: a book's list and its flags; the random papers, the
// exam history and the papers' wrong lists that a draw or a deletion moves; the records of a
// hand-in or a leave; the bank files and the version of an update. After a kill at any instant,
// or a write that fails part-way, the next settling finds all of them new or all of them old.
//
// How a set is replaced:
//   1. its journal, "replacing.wset" in the set's home folder, is written naming the members
//      (every one in the home folder or a folder below it), marked pending;
//   2. each member's new content is written whole beside its file, as "<file>.pair";
//   3. once every one is complete (and their names are on disk: the folders are synced) the
//      journal is marked committed and its folder synced: this is the instant the set changes;
//   4. the side files are renamed over their files in the set's order, their folders synced,
//      and the journal goes.
// settle() carries a committed set through and drops a pending one with its side files. Each
// set settles its home folder before it begins, and a set of one (replace) does too: while a
// committed set that cannot be completed stands in a folder, no set and no single file is
// written there (its error, stuckError, names the journal and the file that stops it). A set
// whose members lie in several folders has one journal, in its home folder; the folders below
// keep sets of their own, each with its journal.
//
// What the settling finds was not necessarily written by the program (a user's, a neighbour's
// or a copied-in folder): only a journal that is a plain file, of a size the program writes and
// ending in its end line, names a set; only a name that stays in the home folder through plain
// folders is a member; only a plain side file over a plain file (or none) is carried; nothing is
// done through a link. The start then removes the side files that no set still standing
// accounts for (removeUnaccounted), so that a pending journal needs no durability of its own.
// Each file is written through AtomicFile, so no file is ever seen half-written; a side file or
// journal that a kill left half-written is a temporary that the start removes.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "RunError.h"

#include <functional>
#include <vector>

namespace fileset {

// The journal's file name, and the path of a member's side file.
QString journalName();
QString sideFileOf(const QString& path);
// True when the last segment of the name is one of the program's own bookkeeping files: a
// set's journal, a member's side file, or a temporary of a replacement (AtomicFile's, or the
// "<name>.mxy.XXXXXX" of earlier versions). No file the program reads as data bears one.
bool isBookkeepingName(const QString& name);

// The largest journal the program writes or reads: far above the names of every file of a bank.
constexpr qint64 MaxJournalBytes = 4 * 1024 * 1024;

// A committed set found that could not be completed: its journal, and the file that stops it
// (a member that cannot be replaced, or the journal itself when it cannot be read).
struct StuckSet {
    QString journal;
    QString file;
};
// The error of a write that such a set refuses: 75 naming the file, with the journal.
RunError stuckError(const StuckSet& stuck);

struct Member {
    QString path;
    QByteArray bytes;
};

class Replacement {
public:
    // home: the folder of the set's journal.
    explicit Replacement(QString home);
    ~Replacement(); // a set begun and not committed is dropped
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // A member whose new content is known now; members are replaced in the order added.
    // Throws RunError 5 for the home folder itself, a path outside it (also through a folder
    // that links outside), a name of the set writer's own files (journal, side file,
    // temporary) and a member added before.
    void add(const QString& path, const QByteArray& bytes);
    // A member whose new content the caller puts whole in its side file (a download) after
    // begin() and before commit().
    void addFilledByCaller(const QString& path);

    // Settles the home folder (a set there that cannot be completed: stuckError), refuses a set
    // that a folder stands in the place of a member (RunError 58, that member's path), writes
    // the pending journal and the side files of the contents given. Throws the RunError of the
    // file that failed; nothing is left then.
    void begin();
    // Commits and replaces (begin() first if it was not called). Throws RunError 75 naming a
    // member whose side file is missing (nothing replaced); when a rename fails, the committed
    // set is left for the next settling to complete, and its stuckError is thrown.
    void commit();
    // Drops a begun set: its side files and its journal.
    void cancel();

private:
    QString home_;
    std::vector<Member> members_;
    std::vector<bool> given_; // the member's content came with add()
    QSet<QString> seen_;      // the members' cleaned paths
    QHash<QString, bool> foldersChecked_; // member folders: below the home, links followed
    QString realHome_;
    bool folderStaysHome(const QString& folder);
    bool begun_ = false;
    bool done_ = false;
};

// Replaces the files as one set, home being the folder of its journal. Members whose files
// already hold exactly their content are left out; a set of one is one replacement with no
// journal, refused (stuckError) while a set that cannot be completed stands in home. Throws as
// Replacement; on any failure before the commit nothing is replaced.
void replace(const QString& home, const std::vector<Member>& members);

// Settles the set under way in the folder, if any: a committed one is carried through, a
// pending one, or a journal the program did not write whole, dropped with its side files.
// False when a committed set could not be completed (it stays for the next settling; it is
// added to stuck). What was done is described in log. Never throws.
bool settle(const QString& home, QStringList* log = nullptr, std::vector<StuckSet>* stuck = nullptr);

// Removes from the folders every side file ("<name>.pair", of any kind but a folder) that no
// journal still standing in one of them names; each is described in log. Run at the start,
// after every folder is settled, when no set is under way. Never throws.
void removeUnaccounted(const QStringList& folders, QStringList* log = nullptr);

// A list and its flags that an earlier version of the program replaced as a pair without a
// journal: the second's side file was written first and the first's last, so a first's side
// file means the pair was whole and is carried through; a second's alone is dropped. Nothing
// is done while a journal is under way in their folder. Never throws.
void settleEarlierPair(const QString& firstPath, const QString& secondPath);

// Test seam: called at each step of a replacement (member is the member's index, -1 for the
// journal's steps); a kill test stops the process there.
enum class Stage {
    Begun,       // the pending journal is written
    SideWritten, // a member's side file is complete
    Committed,   // the journal is marked committed
    Replaced,    // a member's file is replaced
};
void setStageHook(std::function<void(Stage, int member)> hook);

} // namespace fileset
