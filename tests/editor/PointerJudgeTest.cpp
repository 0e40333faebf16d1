// The hot spot Label1: clicks, presses, double clicks, hover and the "0026" release; one
// gesture completes at most one step.

#include "JudgeFixture.h"

namespace {

using namespace judgetest;

class Label1Test : public JudgeTest {};

struct ReleaseCase {
    const char* code;
    bool alternative; // column 86 "R"
    int button;
    int shift;
    bool passes;
};

TEST_F(Label1Test, PlainClickOnReleaseTakesEveryCodeButTheOthersJudges)
{
    const ReleaseCase cases[] = {
        {"0001", false, 1, 0, true},
        {"0001", false, 1, 1, false},  // a shift key held
        {"0001", false, 2, 0, false},  // right button
        {"0001", true, 1, 0, false},   // an alternative code turns the plain click off
        {"A215", false, 1, 0, true},   // letter-led codes read 0
        {"T001", false, 1, 0, true},
        {"0002", false, 1, 0, false},
        {"0003", false, 1, 0, false},
        {"0020", false, 1, 0, false},
        {"0059", false, 1, 0, false},
        {"0060", false, 1, 0, true},
        {"2999", false, 1, 0, true},
        {"3000", false, 1, 0, false},
        {"6000", false, 1, 0, false},
        {"6001", false, 1, 0, true},   // key codes above 6000
        {"8001", false, 1, 0, true},
        {"8888", false, 1, 0, true},
        {"9000", false, 1, 0, false},
        {"9999", false, 1, 0, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.code);
        auto step = Line(QString::fromLatin1(c.code));
        if (c.alternative)
            step.at(86, QStringLiteral("R0002"));
        engine.advances = 0;
        engine.load({step, Line(QStringLiteral("9999"))});
        judges.label1MouseDown(c.button, c.shift);
        judges.label1MouseUp(c.button, c.shift);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

struct PressCase {
    const char* code;
    int button;
    int shift;
    bool passes;
};

TEST_F(Label1Test, PressesOfRightButtonAndButtonCodes)
{
    const PressCase cases[] = {
        {"0003", 2, 0, true},
        {"0003", 2, 2, true},  // any shift keys
        {"0003", 1, 0, false},
        {"9002", 2, 0, true},  // right button, no shift key
        {"9002", 2, 1, false},
        {"9102", 2, 1, true},  // right button with Shift
        {"9102", 2, 3, false},
        {"9001", 1, 0, true},
        {"9004", 4, 0, true},  // middle button
        {"9201", 1, 2, true},
        {"9999", 1, 0, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.code);
        engine.advances = 0;
        engine.load({Line(QString::fromLatin1(c.code)), Line(QStringLiteral("0002"))});
        judges.label1MouseDown(c.button, c.shift);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

TEST_F(Label1Test, OneGestureCompletesOneStep)
{
    // A double click on "0002" followed by a click step: the double click's release belongs to it.
    engine.load({Line(QStringLiteral("0002")), Line(QStringLiteral("0001")), Line(QStringLiteral("9999"))});
    judges.label1MouseDown(1, 0);
    judges.label1MouseUp(1, 0);
    EXPECT_EQ(engine.advances, 0);
    judges.label1DoubleClick(1, 0);
    judges.label1MouseUp(1, 0);
    EXPECT_EQ(engine.advances, 1);
    EXPECT_EQ(sessionState().currentStep, 2);
    // The next click is a gesture of its own.
    judges.label1MouseDown(1, 0);
    judges.label1MouseUp(1, 0);
    EXPECT_EQ(engine.advances, 2);

    // A left press passing a 9s01 step is not followed by a click of the next step.
    engine.advances = 0;
    engine.load({Line(QStringLiteral("9001")), Line(QStringLiteral("0001")), Line(QStringLiteral("9999"))});
    judges.label1MouseDown(1, 0);
    judges.label1MouseUp(1, 0);
    EXPECT_EQ(engine.advances, 1);
}

TEST_F(Label1Test, HoverAndTheDragPointer)
{
    engine.load({Line(QStringLiteral("0030")), Line(QStringLiteral("0001"))});
    EXPECT_TRUE(judges.label1MouseMove(1, 0)); // with or without a button held
    EXPECT_FALSE(judges.label1MouseMove(0, 0));
    EXPECT_EQ(engine.advances, 1);

    // Drag steps set the pointer from columns 101-105 when the pointer moves over Label1.
    engine.load({Line(QStringLiteral("0052")).at(101, QStringLiteral("S0012"))});
    judges.label1MouseMove(0, 0);
    EXPECT_EQ(pointerShown(engine.sc.Label1), (judging::PointerShape{12, {}}));
    engine.load({Line(QStringLiteral("0041")).at(101, QStringLiteral("M0007"))});
    judges.label1MouseMove(0, 0);
    EXPECT_EQ(pointerShown(engine.sc.Label1), (judging::PointerShape{99, QStringLiteral("/prog/ico07.CUR")}));
    // Another letter gives the default pointer; codes without 4 or 5 in third place keep it.
    engine.load({Line(QStringLiteral("0001")).at(101, QStringLiteral("S0012"))});
    judges.label1MouseMove(0, 0);
    EXPECT_EQ(engine.sc.Label1.mousePointer, 99);
    engine.load({Line(QStringLiteral("0042")).at(101, QStringLiteral("X0012"))});
    judges.label1MouseMove(0, 0);
    EXPECT_EQ(engine.sc.Label1.mousePointer, 0);
}

TEST_F(Label1Test, TypedTextThenClick)
{
    engine.stepTexts[QStringLiteral("005")] = QStringLiteral("abc|xyz");
    const QString step = Line(QStringLiteral("0026")).at(109, QStringLiteral("005"));
    engine.load({step, Line(QStringLiteral("9999"))});
    engine.sc.Text1.caption = QStringLiteral("ab");
    EXPECT_FALSE(judges.label1MouseUp(1, 0));
    engine.sc.Text1.caption = QStringLiteral("  XYZ ");
    EXPECT_TRUE(judges.label1MouseUp(2, 1)); // any button, any shift keys
    EXPECT_EQ(engine.advances, 1);
}

TEST_F(Label1Test, RightPressOpensTheContextMenus)
{
    // 3215: menu 2 of set 3, at the pointer.
    engine.load({Line(QStringLiteral("3215")), Line(QStringLiteral("9999"))});
    judges.label1MouseDown(2, 0);
    ASSERT_EQ(presenter.openings.size(), 1u);
    EXPECT_EQ(presenter.openings[0].menuNumber, 2);
    EXPECT_FALSE(presenter.openings[0].at.has_value());
    EXPECT_EQ(blocksRead, (QList<std::pair<int, int>>{{3, 2}}));
    // A left press opens nothing.
    judges.label1MouseDown(1, 0);
    EXPECT_EQ(presenter.openings.size(), 1u);

    // 0001 with the alternative 4312: only the alternative's menu, 3 of set 4.
    presenter.openings.clear();
    blocksRead.clear();
    engine.load({Line(QStringLiteral("0001")).at(86, QStringLiteral("R4312")), Line(QStringLiteral("9999"))});
    judges.label1MouseDown(2, 0);
    ASSERT_EQ(presenter.openings.size(), 1u);
    EXPECT_EQ(presenter.openings[0].menuNumber, 3);
    EXPECT_EQ(blocksRead, (QList<std::pair<int, int>>{{4, 3}}));
}

TEST_F(Label1Test, BothMenusOpenInTurnUnlessTheFirstCompletedTheStep)
{
    const QString both = Line(QStringLiteral("3215")).at(86, QStringLiteral("R4312"));
    engine.load({both, both, Line(QStringLiteral("9999"))});
    // Nothing chosen in the first: the second opens.
    judges.label1MouseDown(2, 0);
    ASSERT_EQ(presenter.openings.size(), 2u);
    EXPECT_EQ(presenter.openings[0].menuNumber, 2);
    EXPECT_EQ(presenter.openings[1].menuNumber, 3);
    EXPECT_EQ(blocksRead, (QList<std::pair<int, int>>{{3, 2}, {4, 3}}));

    // The expected entry chosen in the first: the step advances once and no menu follows,
    // although the next step has an alternative menu too.
    presenter.openings.clear();
    presenter.choices = {MenuChoice{1, 5}};
    judges.label1MouseDown(2, 0);
    EXPECT_EQ(presenter.openings.size(), 1u);
    EXPECT_EQ(engine.advances, 1);

    // The alternative's entry chosen in the second menu passes the step as well.
    presenter.openings.clear();
    presenter.choices = {std::nullopt, MenuChoice{1, 2}};
    judges.label1MouseDown(2, 0);
    EXPECT_EQ(presenter.openings.size(), 2u);
    EXPECT_EQ(engine.advances, 2);
}

TEST_F(Label1Test, RightPressThatPassesItsStepOpensTheNextStepsAlternativeMenu)
{
    // "0003" or a right-button 9snn step, then a step whose alternative is a context-menu code:
    // the press passes its own step and the next step's menu (5215: menu 2 of set 5) opens.
    for (const char* pressCode : {"0003", "9002"}) {
        SCOPED_TRACE(pressCode);
        const QString chooseStep = Line(QStringLiteral("0001")).at(86, QStringLiteral("R5215"));
        // Closed without a choice: the press completed its own step only.
        engine.advances = 0;
        presenter.openings.clear();
        presenter.choices.clear();
        blocksRead.clear();
        engine.load({Line(QString::fromLatin1(pressCode)), chooseStep, Line(QStringLiteral("9999"))});
        EXPECT_TRUE(judges.label1MouseDown(2, 0));
        ASSERT_EQ(presenter.openings.size(), 1u);
        EXPECT_EQ(presenter.openings[0].menuNumber, 2);
        EXPECT_EQ(blocksRead, (QList<std::pair<int, int>>{{5, 2}}));
        EXPECT_EQ(engine.advances, 1);
        EXPECT_EQ(sessionState().currentStep, 2);

        // The entry chosen there is the next step's own action.
        engine.advances = 0;
        presenter.openings.clear();
        presenter.choices = {MenuChoice{1, 5}};
        engine.load({Line(QString::fromLatin1(pressCode)), chooseStep, Line(QStringLiteral("9999"))});
        judges.label1MouseDown(2, 0);
        EXPECT_EQ(presenter.openings.size(), 1u);
        EXPECT_EQ(engine.advances, 2);
        EXPECT_EQ(sessionState().currentStep, 3);

        // A wrong entry leaves the next step waiting.
        engine.advances = 0;
        presenter.openings.clear();
        presenter.choices = {MenuChoice{1, 4}};
        engine.load({Line(QString::fromLatin1(pressCode)), chooseStep, Line(QStringLiteral("9999"))});
        judges.label1MouseDown(2, 0);
        EXPECT_EQ(engine.advances, 1);
    }

    // A left press passing a 9s01 step opens no menu, and a next step without a context-menu
    // alternative gets none either.
    presenter.openings.clear();
    engine.load({Line(QStringLiteral("9001")), Line(QStringLiteral("0001")).at(86, QStringLiteral("R5215"))});
    judges.label1MouseDown(1, 0);
    engine.load({Line(QStringLiteral("0003")), Line(QStringLiteral("0001")).at(86, QStringLiteral("R0002"))});
    judges.label1MouseDown(2, 0);
    EXPECT_TRUE(presenter.openings.empty());
}

} // namespace
