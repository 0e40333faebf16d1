#pragma once
// The marked-question and wrong-answer panels of the home page, apart from their widgets: what
// differs between the two lists, the counters, the filter toggles and what the start button
// does with a chosen group (a message, or a session plan).

#include "SessionLaunch.h"

#include "formats/ReviewedBook.h"

#include <QString>

namespace listpanels {

// Everything that differs between the two list panels.
struct ReviewList {
    BookKind kind;
    int openTab;            // 18 / 19
    QString background;     // panel background picture
    int startButton;        // 22 / 24
    int clearButton;        // 23 / 25
    int notReviewedToggle;  // 40 / 42
    int reviewedToggle;     // 41 / 43
    QString practiceTitle;
    QString noList;         // no list (or no flags)
    QString noNotReviewed;  // the not-reviewed group is empty
    QString noReviewed;     // the reviewed group is empty
    QString damaged;        // the start on a list whose files are damaged
    QString damagedCount;   // the panel's counters of a list whose files are damaged
    QString folderCount;    // the panel's counters of a list with a folder in a file's place
};
const ReviewList& reviewList(BookKind kind);

// Filter bits.
constexpr int NotReviewed = 1;
constexpr int Reviewed = 2;

// Counters: the codes of the list's two groups, split as the practice and the clear split
// them (splitByReviewFlags); a list without flags or flags without a list count nothing.
using Counts = ReviewCounts;
Counts countReviewFlags(const ReviewedBook& book);

// The face of a toggle button: "l200" + button when off, button + 50 when on.
QString toggleFace(int button, bool on);

// Panel layout, design twips inside the panel.
struct CounterGeometry {
    double left, top, width, height;
};
CounterGeometry notReviewedCounter(BookKind kind);
CounterGeometry reviewedCounter(BookKind kind);
constexpr double ToggleLeft = 5775;
constexpr double NotReviewedToggleTop = 2235;
constexpr double ReviewedToggleTop = 2685;
constexpr double ToggleWidth = 1200;
constexpr double ToggleHeight = 450;
constexpr double CounterFontSize = 10;

// What the start button does.
struct StartDecision {
    enum class Kind {
        Nothing,  // no filter bit set: no message, no session
        Message,  // show the message (title, notice icon, prompt) and stop
        Launch,   // build the scratch set from plan.list and start
    };
    Kind kind = Kind::Nothing;
    QString title;
    QString prompt;        // three line breaks, then the message
    // Whether the chosen group's session mode and offset are written before the message (the
    // group was chosen but turned out empty).
    bool writesModeFirst = false;
    launch::Plan plan;
};
StartDecision decideStart(BookKind kind, int filter, const ReviewedBook& book);
// The start on a book whose files are damaged: the list's message and how to clear it, no
// session.
StartDecision damagedStart(BookKind kind);

// The note the panel shows under its counters while the book's files are damaged: that its
// counts cannot be read, and how to clear it.
QString damagedNote(BookKind kind);
// The note in its place while a folder takes the place of one of the book's files: that its
// counts cannot be read, and how to start it again.
QString folderNote(BookKind kind);
constexpr double DamagedNoteLeft = 4320, DamagedNoteTop = 3780, DamagedNoteWidth = 6600, DamagedNoteHeight = 720;
constexpr double DamagedNoteFontSize = 9;

} // namespace listpanels
