#pragma once
// What leaving a study session saves, without any window: the rules by session mode, the
// pure updates of each record (unit progress, review flags, the marked book, a paper's wrong
// list) and the run that reads, updates and writes them in the ksdata folder.
//
// The leave saves, as one set of records replaced together (the question about the paper's
// wrong list asked before anything is written):
//   - the progress of the session, only when at least one of its questions is completed:
//     the unit's progress line (whole-unit practice, not-done practice) or the review flags
//     of the marked or wrong book (whole list by position, not-reviewed list by walking; a
//     session question is matched to its place in the book by code, placesInList);
//   - the marked book: questions marked during the session are added (not in sessions of the
//     marked list itself) and listed questions whose mark was taken off are removed;
//   - after a review of a paper's wrong questions with at least one completed: on the user's
//     Yes, the completed questions leave the paper's wrong list.
// A record that exists but cannot be read is left as it is (never rewritten from an empty
// reading) and named, and the others are saved; a write of the set that fails (no ksdata
// folder, a full disk) keeps every old record and names them all, for the user to be told.
// Leaving goes on.

#include "core/SessionState.h"
#include "formats/ReviewedBook.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace leave {

// The progress a mode writes when some question is completed.
enum class Progress {
    None,
    WholeUnit,       // unitPractice: the unit's line rebuilt from every question
    UnitNotDone,     // unitNotDone: "T" at the completed questions' places in the unit's line
    FlagsByPosition, // markedAll, wrongAll: session question i is list position i
    FlagsByWalking,  // markedNotReviewed, wrongNotReviewed: the not-reviewed positions in order
};

struct ModeRules {
    Progress progress = Progress::None;
    BookKind flagsBook = BookKind::Marked; // the book whose flags the progress updates
    bool addsMarks = true;                 // newly marked questions join the marked book
    bool asksPaperList = false;            // the paper's wrong list may lose the completed ones
    int returnButton = 0;                  // home-page button pressed after return; 0 none
};

ModeRules rulesFor(int sessionMode);

// At least one of questions 1..questionCount is completed.
bool someCompleted(const SessionState& s);
// At least one of questions 1..questionCount is marked.
bool someMarked(const SessionState& s);

// The unit progress lines to write (one per unit, without the closing empty line), from every
// line of the file as read: the session's unit line updated, every other unit line kept,
// also those of units the bank does not list. Empty lines at the end are dropped, then the
// lines reach at least unitCount and the session's unit. A whole-unit session writes its
// questions' places and keeps what the line holds past them (questions an earlier bank had);
// a line shorter than a position to set is padded with "F" first.
QStringList unitProgressAfter(const SessionState& s, const QStringList& linesAsRead);

// The place (from 1) in a list of each session question, 0 for one it cannot find. The
// session holds, in list order, the codes of the places that `eligible` admits, less those
// the bank did not hold when it started (left out, SessionLaunch.h): so each question is the
// next admitted place whose code is its own. A code the bank did not hold can be no session
// question, so the match is exact.
std::vector<int> placesInList(const SessionState& s, const QString& codes, const std::function<bool(int)>& eligible);

// Review flags after a session of the whole book: "T" at the place of each completed question.
QString flagsByPosition(const SessionState& s, const ReviewedBook& book);

// Review flags after a session of the not-reviewed places (those whose flag is not "T", the
// codes beyond the flags included): a completed question's flag becomes "T". Places beyond
// the session's last question stay as they were. Session questions on codes beyond the last
// flag add their flags ("T" when completed, the places before them "F").
QString flagsByWalking(const SessionState& s, const ReviewedBook& book);

// Adds the session's marked questions that the book does not list; one flag per code after.
void addMarks(const SessionState& s, ReviewedBook& book);

// Removes from the book (with their flags) the session's questions that it lists but that are
// not marked any more.
void removeDroppedMarks(const SessionState& s, ReviewedBook& book);

// A paper's wrong list after its review: the codes at the places of the completed session
// questions (placesInList) dropped, the others kept in order.
QString paperWrongListAfter(const SessionState& s, const QString& list);

// The question asked after a review of a paper's wrong questions.
QString paperListQuestion();

// Saves the session in the program folder's ksdata records. ask is called for the paper's
// wrong list question (true = Yes), only in a paper-review session with a completed question.
// Returns the names of the records that could not be saved (savefailure), empty when all were.
QStringList saveSession(const SessionState& s, const QString& programFolder, const std::function<bool()>& ask);

} // namespace leave
