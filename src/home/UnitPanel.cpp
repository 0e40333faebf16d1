/*
 * Fills the unit table of the session state from the bank index and the stored progress lines, and
 * derives what the unit panel shows from that table. loadUnitTable has to run first: unitProgress,
 * bankProgress and automaticChoice read the numbers it writes as text into columns 2 and 3 of
 * unitTable, and chartOf draws from their results.
 */
#include "UnitPanel.h"

#include "HomeLayout.h"
#include "core/ErrorGuard.h"
#include "core/Twips.h"
#include "formats/Columns.h"
#include "formats/Cp936.h"
#include "formats/NumericValue.h"
#include "formats/BankIndex.h"
#include "formats/DataPaths.h"
#include "formats/UserRecords.h"

#include <algorithm>

namespace unitpanel {

namespace {

const QString kBuildKey = QStringLiteral("fengmaincsh");

// Columns a text spans in the ANSI code page: two for a double-byte character.
int columnsOf(QChar c)
{
    const std::optional<int> code = cp936::codeFromChar(c);
    return code && *code > 0xFF ? 2 : 1;
}

// A count field of the bank index: digits, blanks around them allowed.
bool isCount(const QString& field)
{
    const QString t = columns::trim(field);
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// True when the index gives its unit count and the question count of each of those units as
// numbers. A field that is no number reads as 0 and shows that unit without questions: the
// index is reported as damaged.
bool countsReadable(const BankIndex& index)
{
    // Positions count from 1: the unit count is characters 3 and 4 of the trimmed first line, and
    // unit u's count is characters 2u+1 and 2u+2 of the second, so unit 3 sits at 7 and 8.
    if (index.lines.size() < 2)
        return false;
    const QString units = columns::mid(columns::trim(index.lines.first()), 3, 2);
    if (!isCount(units))
        return false;
    const int n = std::min<int>(int(numeric::value(units)), ProgressLines);
    for (int u = 0; u < n; ++u) {
        if (!isCount(columns::mid(index.lines.at(1), 2 * u + 1, 2)))
            return false;
    }
    return true;
}

} // namespace

QStringList normaliseProgress(const std::array<int, ProgressLines>& counts, const QStringList& stored)
{
    QStringList lines;
    for (int k = 0; k < ProgressLines; ++k) {
        const QString line = k < stored.size() ? stored.at(k) : QString();
        const int count = std::max(counts[size_t(k)], 0);
        // A count of 5 turns a stored "TTF" into "TTFFF" and "TTFTTTT" into "TTFTT"; a missing
        // line becomes "FFFFF", and a negative count gives an empty line.
        lines << line.left(count).leftJustified(count, QLatin1Char('F'));
    }
    return lines;
}

UnitRow rowOf(const QString& progressLine)
{
    const QString trimmed = columns::trim(progressLine);
    return {QString::number(trimmed.size()), QString::number(progressLine.count(QLatin1Char('F'))), trimmed};
}

int shownUnits(int unitCount)
{
    return std::clamp(unitCount, 0, MaxShownUnits);
}

void loadUnitTable(SessionState& s)
{
    // The bank index's second line holds the question counts of units 0 to 25.
    std::array<int, ProgressLines> counts{};
    // One guard per unit means an unreadable count leaves only that unit at 0. The readability
    // check throws after the counts are taken, so a damaged index is reported, yet its readable
    // counts stay in use.
    errors::guarded(kBuildKey, [&] {
        const BankIndex index = bankfiles::readBankIndex(s.dataPath);
        if (index.lines.size() < 2)
            throw RunError(RunError::InputPastEnd);
        for (int u = 0; u < ProgressLines; ++u)
            errors::guarded(kBuildKey, [&] { counts[size_t(u)] = std::max<int>(index.unitQuestionCount(u), 0); });
        if (!countsReadable(index))
            throw RunError(RunError::TypeMismatch,
                           QStringLiteral("The bank index %1 holds no readable unit sizes")
                               .arg(datapaths::bankFilePath(s.dataPath, BankFile::BankIndex)));
    });

    QStringList stored;
    // An unreadable progress file leaves stored empty, and every unit then reads as all not done.
    errors::guarded(kBuildKey, [&] { stored = records::readUnitProgress(s.programFolder).mid(0, ProgressLines); });
    const QStringList lines = normaliseProgress(counts, stored);

    // Rows past unitCount (or past 26) are cleared, so a smaller bank leaves no stale rows.
    const int rows = std::clamp<int>(s.unitCount, 0, ProgressLines);
    for (int u = 0; u < UnitRows; ++u) {
        auto& row = s.unitTable[size_t(u)];
        if (u < rows) {
            const UnitRow r = rowOf(lines.at(u));
            row[2] = r.count;
            row[3] = r.notDone;
            row[4] = r.progress;
        } else {
            row[2].clear();
            row[3].clear();
            row[4].clear();
        }
    }
}

QString fitUnitCaption(int n, const QString& name)
{
    // The 71 blanks make the text wide enough for the loop always to cut. Example: "3." and four
    // Chinese characters span 10 columns, blanks bring that to 24, and one more blank makes 25. A
    // double-width character stepping from 23 to 25 ends the caption, and at exactly 24 a
    // double-width next character is replaced by a blank.
    const QString t = QString::number(n) + QLatin1Char('.') + name + QString(71, QLatin1Char(' '));
    int w = 0;
    for (int i = 0; i < t.size(); ++i) {
        w += columnsOf(t.at(i));
        if (w < 24)
            continue;
        QString caption = t.left(i + 1);
        if (w == 24) {
            const bool nextSingle = i + 1 < t.size() && columnsOf(t.at(i + 1)) == 1;
            caption += nextSingle ? t.at(i + 1) : QLatin1Char(' ');
        }
        return caption;
    }
    return t;
}

PageButtons pageButtons(int unitCount)
{
    const int shown = shownUnits(unitCount);
    PageButtons b;
    // Fourteen units give "1-10单元" and "11-14单元"; ten or fewer leave the second button blank and
    // disabled.
    if (shown <= 10) {
        b.firstCaption = QStringLiteral("1-%1单元").arg(shown);
        b.secondCaption.clear();
        b.secondEnabled = false;
    } else {
        b.firstCaption = QStringLiteral("1-10单元");
        b.secondCaption = QStringLiteral("11-%1单元").arg(shown);
        b.secondEnabled = true;
    }
    return b;
}

UnitPage pageOfUnit(int unit, int unitCount)
{
    UnitPage p;
    const bool first = unit < 10;
    p.firstFace = homelayout::faceName(first ? 86 : 46);
    p.secondFace = homelayout::faceName(first ? 46 : 86);
    const int shown = shownUnits(unitCount);
    for (int k = 0; k < MaxShownUnits; ++k)
        p.unitVisible[size_t(k)] = (first ? k < 10 : k >= 10) && k < shown;
    return p;
}

QString unitTitle(int unit, const QString& name)
{
    return QStringLiteral("第%1单元 ").arg(unit + 1) + name;
}

QString summaryTitle()
{
    return QStringLiteral("所有题库中题目");
}

Progress unitProgress(const SessionState& s, int unit)
{
    Progress p;
    if (unit < 0 || unit >= UnitRows)
        return p;
    p.count = int(numeric::value(s.unitTable[size_t(unit)][2]));
    p.notDone = int(numeric::value(s.unitTable[size_t(unit)][3]));
    return p;
}

Progress bankProgress(const SessionState& s)
{
    Progress total;
    const int units = std::clamp<int>(s.unitCount, 0, UnitRows);
    for (int u = 0; u < units; ++u) {
        const Progress p = unitProgress(s, u);
        total.count += p.count;
        total.notDone += p.notDone;
    }
    return total;
}

Chart chartOf(const Progress& p)
{
    Chart c;
    c.countText = QString::number(p.count) + QStringLiteral("题");
    c.doneText = QString::number(p.count - p.notDone) + QStringLiteral("题");
    c.notDoneText = QString::number(p.notDone) + QStringLiteral("题");
    // Example: 40 questions with 10 not done give bars of 892.5 and 2677.5 design twips.
    if (p.count > 0) {
        c.notDoneHeight = double(p.notDone) / p.count * BarFull;
        c.doneHeight = double(p.count - p.notDone) / p.count * BarFull;
    }
    return c;
}

int countLabelTop(int barTop, int labelHeight)
{
    return barTop - std::max(twips::y(CountAboveBar), labelHeight + twips::y(CountClearance));
}

QString filterFace(int button, int filter)
{
    return button == FirstFilterButton + filter ? homelayout::highlightedFaceName(button) : homelayout::faceName(button);
}

int automaticChoice(const SessionState& s)
{
    const int shown = shownUnits(s.unitCount);
    int u = 0;
    for (; u < shown; ++u) {
        Progress p = unitProgress(s, u);
        // A unit without questions reads as 10 of 10 not done, so it is chosen and no division by
        // zero follows.
        if (p.count == 0)
            p = {10, 10};
        if (double(p.notDone) / p.count > 0.2)
            break;
    }
    // If no unit qualifies, u equals shown and the min gives 49 + shown, the last shown unit's
    // button: 54 for 5 units, the summary 49 for none. Exactly 20 %, such as 2 of 10, does not
    // qualify.
    return std::min(FirstUnitButton + u, SummaryButton + shown);
}

} // namespace unitpanel
