/*
 * Turns the unit panel's chosen unit and filter into a Plan, then writes the session state or
 * launch plan from it. planUnitPractice only reads the state; applyUnitChoice, applyWholeUnit and
 * listPlan act on its result. The question set started is sessionMode + fileOffset, so a whole
 * unit uses the unit as its offset and each list filter has a fixed offset.
 */
#include "UnitPracticeStart.h"

#include "formats/Columns.h"
#include "formats/NumericValue.h"

#include <algorithm>

namespace unitpractice {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kListTitle = QStringLiteral("章节练习");

// A unit without done (or not-done) questions.
QString nothingInList(bool done)
{
    return done ? QStringLiteral("您本部分没有已学题！") : QStringLiteral("您本部分没有未学题！");
}

Plan message(const QString& title, const QString& prompt)
{
    Plan p;
    p.kind = Plan::Kind::Message;
    p.title = title;
    p.prompt = prompt;
    return p;
}

} // namespace

Plan planUnitPractice(const SessionState& s, int selectedUnit, int unitFilter)
{
    // With no unit chosen, unitChosen stays false, so applyUnitChoice leaves the state as it is.
    if (selectedUnit < 0 || selectedUnit >= UnitRows) {
        return message(QStringLiteral("单元练习"),
                       kCrLf + QStringLiteral("本模块共有%1单元").arg(s.unitCount) + kCrLf + kCrLf
                           + QStringLiteral("请先点击左边单元名称选择您要学习的单元，再点开始学习！"));
    }
    const int u = selectedUnit;
    const auto& row = s.unitTable[size_t(u)];
    Plan p;
    p.unit = u;
    p.unitChosen = true;
    p.fileOffset = u;

    if (unitFilter == filterAll) {
        const int count = std::clamp(int(numeric::value(row[2])), 0, MaxQuestions);
        if (count == 0) {
            // A unit without questions would start an empty session.
            Plan m = message(QStringLiteral("单元练习"), kCrLf + kCrLf + kCrLf + QStringLiteral("本单元没有题目！"));
            m.unit = u;
            m.unitChosen = true;
            m.fileOffset = u;
            return m;
        }
        p.kind = Plan::Kind::WholeUnit;
        p.sessionMode = unitPractice;
        p.questionCount = count;
        p.progress = row[4];
        return p;
    }

    const bool done = unitFilter == filterDone;
    // Every filter other than filterDone takes the not-done questions.
    const QChar c = done ? QLatin1Char('T') : QLatin1Char('F');
    const QString line = row[4];
    QString list;
    // Question q of unit u has code u*100 + q, taken from character q of the progress line: with
    // the done filter, unit 2's line "TFT" lists the codes of 201 and 203.
    for (int q = 1; q <= line.size(); ++q) {
        if (line.at(q - 1) == c)
            list += codeText(u * 100 + q);
    }
    list = columns::trim(list);
    if (list.isEmpty()) {
        Plan m = message(kListTitle, kCrLf + kCrLf + kCrLf + nothingInList(done));
        m.unit = u;
        m.unitChosen = true;
        m.fileOffset = u;
        return m;
    }
    p.kind = Plan::Kind::List;
    p.list = list;
    p.listDone = QString(c);
    p.sessionMode = done ? unitDone : unitNotDone;
    // Each offset goes with its own mode, so both lists reach the same scratch set.
    p.fileOffset = done ? 14 : 13;
    return p;
}

void applyUnitChoice(SessionState& s, const Plan& plan)
{
    if (!plan.unitChosen)
        return;
    beginSession(s, s.sessionMode, practice);
    s.currentQuestion = 1;
    s.fileOffset = int16_t(plan.unit);
}

void applyWholeUnit(SessionState& s, const Plan& plan)
{
    beginSession(s, plan.sessionMode, practice);
    s.fileOffset = int16_t(plan.unit);
    s.questionCount = int16_t(plan.questionCount);
    // Character q, counted from 1, is the done flag; only "T" makes the status completed, and
    // anything else leaves it at 0.
    for (int q = 1; q <= plan.questionCount; ++q) {
        const QString ch = columns::mid(plan.progress, q, 1);
        s.questionDone[size_t(q - 1)] = ch;
        s.questionStatus[size_t(q - 1)] = ch == QStringLiteral("T") ? completed : 0;
        s.questionCodes[size_t(q - 1)] = int16_t(plan.unit * 100 + q);
    }
}

launch::Plan listPlan(const Plan& plan)
{
    const bool done = plan.listDone == QStringLiteral("T");
    // nothingLeft is the same message an empty filter gives in planUnitPractice.
    launch::Plan p = launch::unitList(plan.unit, int16_t(plan.sessionMode), int16_t(plan.fileOffset), plan.list,
                                      done ? QLatin1Char('T') : QLatin1Char('F'));
    p.title = kListTitle;
    p.nothingLeft = nothingInList(done);
    return p;
}

} // namespace unitpractice
