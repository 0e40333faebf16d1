#pragma once
// The unit panel's logic, apart from its widgets: the unit table with the unit progress as the
// bank reads it, the captions of the unit buttons, the two pages, the summary, the bars of the
// chart, the filter faces and the automatic choice of a unit when the panel opens.

#include "core/SessionState.h"

#include <QString>
#include <QStringList>
#include <array>

namespace unitpanel {

// The progress file holds one line per unit for units 0 to 25.
constexpr int ProgressLines = 26;
// Units with a button (ClickBotn 50 to 69) and an own question set (20 to 39).
constexpr int MaxShownUnits = 20;

// First command indexes of the panel's buttons.
constexpr int SummaryButton = 49;
constexpr int FirstUnitButton = 50;
constexpr int FirstPageButton = 47;
constexpr int FirstFilterButton = 37;
constexpr int StartButton = 20;
constexpr int SecondPageButton = FirstPageButton + 1;
constexpr int FilterButtons = 3; // all, not done, done
constexpr int LastUnitButton = FirstUnitButton + MaxShownUnits - 1;
// Unit buttons a page shows.
constexpr int UnitsPerPage = 10;

// The stored progress lines (at most 26 used) as the bank reads them: each read up to its
// unit's count, and filled up with "F" (not done) where shorter, so that every question of a
// unit has its place however many questions the unit has. Always 26 lines. What the stored
// line holds past the count (questions an earlier bank had) is not shown, and stays stored.
QStringList normaliseProgress(const std::array<int, ProgressLines>& counts, const QStringList& stored);

// Columns 2 to 4 of the unit table for one progress line: the count (length of the trimmed
// line), the number of "F" and the trimmed line.
struct UnitRow {
    QString count;
    QString notDone;
    QString progress;
};
UnitRow rowOf(const QString& progressLine);

// The units the panel shows and chooses from: unitCount limited to 0..20.
int shownUnits(int unitCount);

// Reads the bank index and the progress file (ksdata/288893.mxy) and fills unitTable columns
// 2 to 4 of units 0 to unitCount - 1 from the lines as the bank reads them (the other rows'
// columns are cleared). The progress file is not written: the lines of units and questions
// the bank does not hold stay as they are, for a later bank that holds them again, and a
// missing file is made by the first leave that saves progress. Failures are reported under
// "fengmaincsh" and the next step runs.
void loadUnitTable(SessionState& s);

// Caption of the button of unit number n (counted from 1): "n.name" cut or padded so that it
// spans 25 columns, a Chinese character counting two.
QString fitUnitCaption(int n, const QString& name);

// Captions of the page buttons and whether the second page can be chosen.
struct PageButtons {
    QString firstCaption;
    QString secondCaption;
    bool secondEnabled = true;
};
PageButtons pageButtons(int unitCount);

// The page that holds unit u (0 or 1), the faces of the page buttons and which unit buttons
// (index 0 = button 50) show.
struct UnitPage {
    QString firstFace;
    QString secondFace;
    std::array<bool, MaxShownUnits> unitVisible{};
};
UnitPage pageOfUnit(int unit, int unitCount);

// The title line of a chosen unit ("第3单元 name") and of the summary.
QString unitTitle(int unit, const QString& name);
QString summaryTitle();

// Question count and not-done count of one unit, or of the whole bank.
struct Progress {
    int count = 0;
    int notDone = 0;
};
Progress unitProgress(const SessionState& s, int unit);
Progress bankProgress(const SessionState& s);

// The chart of a progress, in design twips of the panel: both bars stand on the line at 5550,
// 3570 is 100 %; each count stands 240 above its bar (see countLabelTop). A count of 0 gives
// two empty bars.
struct Chart {
    QString countText;
    QString doneText;
    QString notDoneText;
    double doneHeight = 0;
    double notDoneHeight = 0;
};
Chart chartOf(const Progress& p);
constexpr double BarBase = 5550;
constexpr double BarFull = 3570;
constexpr double CountAboveBar = 240;
constexpr double CountClearance = 30;

// Top, in pixels, of a count label labelHeight pixels high over a bar whose top is barTop:
// CountAboveBar above the bar, or higher where the label's text is taller than that leaves
// room for, so that the label always ends at least CountClearance above its bar. The total
// stands so over the full bar.
int countLabelTop(int barTop, int labelHeight);

// Face of filter button i (37 to 39) when filter f is on: the highlighted face for the chosen
// one, the plain face for the others.
QString filterFace(int button, int filter);

// The command the panel's opening runs: the first unit with more than 20 % not done (a unit
// without questions counts as 100 %), else the last unit; the summary (49) for no units.
int automaticChoice(const SessionState& s);

} // namespace unitpanel
