#pragma once
// A stand-in for the editor engine that the judges act on: it keeps the fields and controls
// the judges read and write, and its doNext moves to the next of the test's step lines the
// way the layout would (code, alternative code), counting the advances.

#include "core/SessionState.h"
#include "editor/EditorJudges.h"
#include "formats/StepLine.h"

#include "StepLineBuilder.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace judgetest {

// A 196-column step line of "0" with the given code; further fields with .at(column, text).
inline testsupport::StepLineBuilder Line(const QString& code)
{
    return testsupport::StepLineBuilder().code(code);
}

inline MenuBlock toBlock(const QStringList& lines)
{
    MenuBlock b;
    for (int i = 0; i < menublock::BlockLines && i < lines.size(); ++i)
        b.lines[std::size_t(i)] = lines.at(i);
    return b;
}

// The pointer a control shows: its number, and its pointer file when the number is 99.
inline judging::PointerShape pointerShown(const SceneControl& c)
{
    return {c.mousePointer, c.mousePointer == 99 ? c.mouseIcon : QString()};
}

inline QString num5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }

class FakeEngine : public JudgeHost {
public:
    EditorScene sc;
    int32_t expected = 0;
    int32_t alt = -1;
    int16_t menuNo = 0;
    int32_t i5Left = 0;
    int16_t i5Top = 0;
    int16_t tx = 0;
    int16_t ty = 0;
    int32_t barLeft = 0;
    int32_t barTop = 0;
    QMap<QString, QString> stepTexts; // field -> text
    QStringList steps;
    int advances = 0;

    FakeEngine()
    {
        // Label1 at 1000, 1000, 500 x 300; Label4 at 3000, 3000, 400 x 200.
        sc.Label1 = place(1000, 1000, 500, 300);
        sc.Label4 = place(3000, 3000, 400, 200);
    }

    static SceneControl place(double left, double top, double width, double height)
    {
        SceneControl c;
        c.visible = true;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        return c;
    }

    // Starts at step 1 of the given lines.
    void load(const QStringList& lines)
    {
        steps = lines;
        SessionState& s = sessionState();
        s.currentQuestion = 1;
        s.currentStep = 1;
        layOut();
    }

    EditorScene& scene() override { return sc; }
    int32_t expectedCode() const override { return expected; }
    int32_t altCode() const override { return alt; }
    int16_t menuNumber() const override { return menuNo; }
    void setMenuNumber(int16_t n) override { menuNo = n; }
    int32_t image5Left() const override { return i5Left; }
    void setImage5Left(int32_t v) override { i5Left = v; }
    int16_t image5Top() const override { return i5Top; }
    void setImage5Top(int16_t v) override { i5Top = v; }
    int16_t targetX() const override { return tx; }
    int16_t targetY() const override { return ty; }
    int32_t menuBarLeft() const override { return barLeft; }
    int32_t menuBarTop() const override { return barTop; }
    QString stepText(const QString& field) const override
    {
        return field == QLatin1String("000") ? QString() : stepTexts.value(field);
    }
    void doNext() override
    {
        ++advances;
        SessionState& s = sessionState();
        ++s.currentStep;
        layOut();
    }

private:
    // The fields the step layout would write.
    void layOut()
    {
        SessionState& s = sessionState();
        const int i = s.currentStep - 1;
        if (i < 0 || i >= steps.size())
            return;
        s.currentStepLine = steps.at(i);
        const StepLine line(s.currentStepLine);
        expected = line.code().expectedCode().value_or(expected);
        alt = line.altCode().value_or(alt);
        const ImagePlacement image5 = line.image(5);
        if (!image5.hidden) {
            i5Left = image5.left.value_or(0);
            i5Top = image5.top.value_or(0);
            sc.Image5.left = i5Left;
            sc.Image5.top = i5Top;
        }
        tx = line.dragTargetX().value_or(0);
        ty = line.dragTargetY().value_or(0);
    }
};

// Picks a fixed entry (or nothing) and records every opening.
class ScriptedPresenter : public MenuPresenter {
public:
    struct Opening {
        int16_t menuNumber;
        std::optional<QPointF> at;
        QStringList group2; // captions shown in plain row 1, to tell blocks apart
    };
    std::vector<std::optional<MenuChoice>> choices; // one per opening; nothing once used up
    std::vector<Opening> openings;
    FakeEngine* engine = nullptr;

    std::optional<MenuChoice> popup(const MenuModel& menu, const std::optional<QPointF>& at) override
    {
        openings.push_back({engine ? engine->menuNo : int16_t(0), at, menu.shownCaptions(2)});
        const std::size_t i = openings.size() - 1;
        return i < choices.size() ? choices[i] : std::nullopt;
    }
};

class JudgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        sessionState().scaleX = 1;
        sessionState().scaleY = 1;
        sessionState().programFolder = QStringLiteral("/prog");
        presenter.engine = &engine;
        judges.setMenuPresenter(&presenter);
    }

    // A block whose rows all hold ten entries; plain row 1 starts with "set-number".
    static MenuBlock fullBlock(int set, int number)
    {
        const QString ten = QStringLiteral("e0|e1|e2|e3|e4|e5|e6|e7|e8|e9");
        const QString tagged = QStringLiteral("%1-%2|e1|e2|e3|e4|e5|e6|e7|e8|e9").arg(set).arg(number);
        return toBlock({QString(), QStringLiteral("Cascade 1"), ten, tagged, QStringLiteral("Cascade 2"), ten, ten,
                        QStringLiteral("Cascade 3"), ten, ten, QStringLiteral("Cascade 4"), ten,
                        QStringLiteral("Cascade 5"), ten, ten});
    }

    FakeEngine engine;
    QList<std::pair<int, int>> blocksRead; // (set, number) of every fill
    EditorJudges judges{engine, [this](int set, int number) {
                            blocksRead.append({set, number});
                            return fullBlock(set, number);
                        }};
    ScriptedPresenter presenter;
};

} // namespace judgetest
