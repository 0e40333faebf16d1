// Drags from the second hot spot Label4 (004s with the marker frame, 005s with the drag
// pointer), the plain press on Label4, and the picture drag of Image5.

#include "JudgeFixture.h"

namespace {

using namespace judgetest;

class Label4Test : public JudgeTest {
protected:
    // Label4 at 3000, 3000; Label1 at 1000, 1000, 500 x 300. Points in the editor's twips.
    void press(int button, int shift, double px, double py) { judges.label4MouseDown(button, shift, px - 3000, py - 3000); }
    void move(int buttons, int shift, double px, double py) { judges.label4MouseMove(buttons, shift, px - 3000, py - 3000); }
    bool release(int button, int shift, double px, double py) { return judges.label4MouseUp(button, shift, px - 3000, py - 3000); }
};

TEST_F(Label4Test, PlainLeftPressCompletesAnyStepButTheDrags)
{
    struct Case {
        QString line;
        int button;
        bool passes;
    };
    const Case cases[] = {
        {Line(QStringLiteral("0001")), 1, true},
        {Line(QStringLiteral("A215")), 1, true},
        {Line(QStringLiteral("0020")), 1, true},
        {Line(QStringLiteral("0001")), 2, false},
        {Line(QStringLiteral("0001")).at(6, QStringLiteral("EE")), 1, false},
        {Line(QStringLiteral("0040")), 1, false},
        {Line(QStringLiteral("0052")), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.left(11).toStdString());
        engine.advances = 0;
        engine.load({c.line, Line(QStringLiteral("9999"))});
        press(c.button, 2, 3100, 3100);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

TEST_F(Label4Test, MarkerDragWithTheStepsShiftKeys)
{
    engine.load({Line(QStringLiteral("0042")), Line(QStringLiteral("9999"))});
    press(1, 2, 3010, 3020);
    ASSERT_TRUE(engine.sc.Shape6.visible);
    EXPECT_EQ(engine.sc.Shape6.width, 15);
    // The frame grows from the press point by the pointer's distance, whichever way it went.
    move(1, 2, 1200, 1100);
    const SceneControl f = engine.sc.Shape6;
    EXPECT_EQ(f.left, 3010);
    EXPECT_EQ(f.top, 3020);
    EXPECT_EQ(f.width, 1810);
    EXPECT_EQ(f.height, 1920);
    // Dropped inside Label1 (its edge counts).
    EXPECT_TRUE(release(1, 2, 1500, 1300));
    EXPECT_FALSE(engine.sc.Shape6.visible);
    EXPECT_EQ(engine.sc.Shape6.width, 15);
    EXPECT_FALSE(judges.label4Dragging());
    EXPECT_EQ(engine.advances, 1);
}

TEST_F(Label4Test, MarkerDragFailures)
{
    engine.load({Line(QStringLiteral("0042")), Line(QStringLiteral("9999"))});
    // Dropped outside Label1: the marker goes, the step stays.
    press(1, 2, 3010, 3020);
    EXPECT_FALSE(release(1, 2, 1501, 1100));
    EXPECT_FALSE(engine.sc.Shape6.visible);
    // Without the step's shift keys no marker shows, and the release does nothing.
    press(1, 0, 3010, 3020);
    EXPECT_FALSE(engine.sc.Shape6.visible);
    EXPECT_FALSE(judges.label4Dragging());
    move(1, 0, 1200, 1100);
    EXPECT_FALSE(release(1, 0, 1200, 1100));
    // Hovering over Label4 without a press moves no marker.
    move(0, 2, 1200, 1100);
    EXPECT_FALSE(engine.sc.Shape6.visible);
    EXPECT_EQ(engine.advances, 0);
}

TEST_F(Label4Test, PointerDragNeedsTheDragPointer)
{
    struct Case {
        QString line;
        judging::PointerShape pointer;
        bool passes;
    };
    const Case cases[] = {
        {Line(QStringLiteral("0051")).at(101, QStringLiteral("S0012")), {12, {}}, true},
        {Line(QStringLiteral("0051")).at(101, QStringLiteral("M0007")), {99, QStringLiteral("/prog/ico07.CUR")}, true},
        // Stock pointer 0 is the default one: the drop never passes.
        {Line(QStringLiteral("0051")).at(101, QStringLiteral("S0000")), {0, {}}, false},
        // Column 101 neither "S" nor "M": columns 96-100, where any other letter means the file.
        {Line(QStringLiteral("0051")).at(96, QStringLiteral("X0003")).at(101, QStringLiteral("00000")),
         {99, QStringLiteral("/prog/ico03.CUR")}, true},
        {Line(QStringLiteral("0051")).at(96, QStringLiteral("S0005")).at(101, QStringLiteral("Z0000")), {5, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.mid(95, 10).toStdString());
        engine.advances = 0;
        engine.load({c.line, Line(QStringLiteral("9999"))});
        press(1, 1, 3100, 3100);
        EXPECT_TRUE(judges.label4Dragging());
        EXPECT_FALSE(engine.sc.Shape6.visible);
        move(1, 1, 1200, 1100);
        EXPECT_EQ(pointerShown(engine.sc.Label4), c.pointer);
        EXPECT_EQ(release(1, 1, 1200, 1100), c.passes);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
        EXPECT_EQ(engine.sc.Label4.mousePointer, 0);
        EXPECT_FALSE(judges.label4Dragging());
    }
    // Released without a move: the pointer never became the drag pointer.
    engine.advances = 0;
    engine.load({cases[0].line, Line(QStringLiteral("9999"))});
    press(1, 1, 3100, 3100);
    EXPECT_FALSE(release(1, 1, 1200, 1100));
}

TEST_F(Label4Test, ADragBegunOnAnEarlierStepEndsWithoutJudgement)
{
    // The step changes while the marker drag runs (as a timed step would): the drop is not
    // judged against the new step and the marker goes away.
    engine.load({Line(QStringLiteral("0042")), Line(QStringLiteral("0042")), Line(QStringLiteral("9999"))});
    press(1, 2, 3010, 3020);
    engine.doNext();
    EXPECT_FALSE(release(1, 2, 1200, 1100));
    EXPECT_FALSE(engine.sc.Shape6.visible);
    EXPECT_FALSE(judges.label4Dragging());
    EXPECT_EQ(engine.advances, 1);
}

class Image5Test : public JudgeTest {
protected:
    // Image5 laid out at (5000, 4000), target (3000, 2000).
    void loadDrag(const char* code)
    {
        engine.load({Line(QString::fromLatin1(code)).at(151, num5(5000) + num5(4000) + QStringLiteral("pic001"))
                         .at(167, num5(3000) + num5(2000)),
                     Line(QStringLiteral("9999"))});
    }
    // Drags the picture's edges to (left, top) in one move (each move goes halfway).
    void dragTo(double left, double top)
    {
        judges.image5MouseDown(1, 0);
        judges.image5MouseMove(1, 0, 2 * (left - engine.i5Left), 2 * (top - engine.i5Top));
    }
};

TEST_F(Image5Test, DropAtTheTargetPassesAndSnapsOnePastReturnsToTheStart)
{
    loadDrag("8001");
    dragTo(3001, 1000);
    EXPECT_EQ(engine.sc.Image5.left, 3001);
    EXPECT_EQ(engine.sc.Image5.top, 4000); // 8001 moves the left edge only
    EXPECT_FALSE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.sc.Image5.left, 5000);
    EXPECT_EQ(engine.i5Left, 5000);
    EXPECT_EQ(engine.advances, 0);

    dragTo(3000, 1000);
    EXPECT_TRUE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.sc.Image5.left, 3000);
    EXPECT_EQ(engine.advances, 1);
}

TEST_F(Image5Test, ThePictureTrailsThePointerWithTheLeftButtonOnly)
{
    loadDrag("8006");
    judges.image5MouseDown(1, 0);
    judges.image5MouseMove(1, 0, 100, -300);
    EXPECT_EQ(engine.sc.Image5.left, 5050);
    EXPECT_EQ(engine.sc.Image5.top, 3850);
    EXPECT_EQ(engine.i5Left, 5050);
    EXPECT_EQ(engine.i5Top, 3850);
    judges.image5MouseMove(1, 0, 101, 0); // halves round to even
    EXPECT_EQ(engine.sc.Image5.left, 5100.5);
    EXPECT_EQ(engine.i5Left, 5100);
    // Right button, or both buttons: the picture stays.
    judges.image5MouseMove(2, 0, -4000, 0);
    judges.image5MouseMove(3, 0, -4000, 0);
    EXPECT_EQ(engine.i5Left, 5100);
    // 8005 moves nothing and its release judges nothing.
    loadDrag("8005");
    judges.image5MouseMove(1, 0, -4000, -4000);
    EXPECT_EQ(engine.sc.Image5.left, 5000);
    EXPECT_FALSE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.advances, 0);
}

TEST_F(Image5Test, EverySideOfTheTarget)
{
    struct Case {
        const char* code;
        double left;
        double top;
        bool passes;
        double endLeft;
        double endTop;
    };
    // Start (5000, 4000), target (3000, 2000).
    const Case cases[] = {
        {"8001", 2999, 4000, true, 3000, 4000},
        {"8002", 5000, 4000, true, 3000, 4000}, // released without a move: the start position is judged
        {"8002", 2999, 4000, false, 5000, 4000},
        {"8003", 5000, 2000, true, 5000, 2000},
        {"8003", 5000, 2001, false, 5000, 4000},
        {"8004", 5000, 2000, true, 5000, 2000},
        {"8004", 5000, 1999, false, 5000, 4000},
        {"8006", 2000, 2500, true, 3000, 2000},
        {"8006", 3500, 2500, false, 5000, 4000},
        {"8007", 3500, 2500, true, 3000, 2000},
        {"8007", 3500, 1500, false, 5000, 4000},
        {"8008", 2000, 1500, true, 3000, 2000},
        {"8008", 2000, 2500, false, 5000, 4000},
        {"8009", 3500, 1500, true, 3000, 2000},
        {"8009", 2500, 1500, false, 5000, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.left << ", " << c.top);
        engine.advances = 0;
        loadDrag(c.code);
        dragTo(c.left, c.top);
        EXPECT_EQ(judges.image5MouseUp(2, 0), c.passes); // any button releases
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
        if (!c.passes) {
            EXPECT_EQ(engine.sc.Image5.left, c.endLeft);
            EXPECT_EQ(engine.sc.Image5.top, c.endTop);
            EXPECT_EQ(engine.i5Left, c.endLeft);
            EXPECT_EQ(engine.i5Top, c.endTop);
        }
    }
}

TEST_F(Image5Test, ADropBegunOnAnEarlierStepIsNotJudged)
{
    engine.load({Line(QStringLiteral("8001")).at(151, num5(5000) + num5(4000) + QStringLiteral("pic001"))
                     .at(167, num5(3000) + num5(2000)),
                 Line(QStringLiteral("8001")).at(151, num5(5000) + num5(4000) + QStringLiteral("pic001"))
                     .at(167, num5(3000) + num5(2000)),
                 Line(QStringLiteral("9999"))});
    judges.image5MouseDown(1, 0);
    engine.doNext(); // the step changes under the held button, as a timed step would
    judges.image5MouseMove(1, 0, -4000, 0);
    EXPECT_EQ(engine.sc.Image5.left, 3000);
    EXPECT_FALSE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.advances, 1);
    // The picture it carried is back at the step's start, not left on the target.
    EXPECT_EQ(engine.sc.Image5.left, 5000);
    EXPECT_EQ(engine.i5Left, 5000);
    // The next drag is judged.
    dragTo(3000, 4000);
    EXPECT_TRUE(judges.image5MouseUp(1, 0));
}

TEST_F(Image5Test, ScaledTarget)
{
    sessionState().scaleX = 0.8;
    sessionState().scaleY = 0.8;
    loadDrag("8001");
    // Target 3000 design twips is 2400 editor twips.
    dragTo(2401, 4000);
    EXPECT_FALSE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.sc.Image5.left, 4000); // back to 5000 design twips, scaled
    dragTo(2400, 4000);
    EXPECT_TRUE(judges.image5MouseUp(1, 0));
    EXPECT_EQ(engine.sc.Image5.left, 2400);
}

} // namespace
