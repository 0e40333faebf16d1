// The editor window driven by real input on sample-bank questions: each kind of step passes
// by the action it expects, through the window's controls, and a wrong action leaves it.
#include "FrmMainFixture.h"

#include "editor/KeyNumbers.h"

#include <QLabel>

namespace {

// The Qt key that gives a virtual-key code (the keys the bank's key steps use).
std::optional<std::pair<int, Qt::KeyboardModifiers>> qtKeyOf(int code)
{
    // Letter codes 65 to 90 map by offset onto Qt's consecutive letter keys, so 67 gives Key_A +
    // 2, which is Key_C, with no modifiers.
    if (code >= 65 && code <= 90)
        return std::pair{Qt::Key_A + (code - 65), Qt::KeyboardModifiers()};
    // Top-row digit codes 48 to 57 map onto Key_0 to Key_9 the same way; 52 gives Key_4.
    if (code >= 48 && code <= 57)
        return std::pair{Qt::Key_0 + (code - 48), Qt::KeyboardModifiers()};
    // Function-key codes 112 to 123 map onto Key_F1 to Key_F12; 116 gives Key_F5.
    if (code >= 112 && code <= 123)
        return std::pair{Qt::Key_F1 + (code - 112), Qt::KeyboardModifiers()};
    // Keypad digit codes 96 to 105 give the same digit keys as the top row but carry
    // KeypadModifier, so 99 gives Key_3 with the keypad flag and the window can tell the two
    // apart.
    if (code >= 96 && code <= 105)
        return std::pair{Qt::Key_0 + (code - 96), Qt::KeyboardModifiers(Qt::KeypadModifier)};
    // The remaining keys are matched one by one against the keys:: constants; any other code gives
    // nullopt, which makes the key-step search skip a step whose key this test cannot press.
    switch (code) {
    case keys::Enter: return std::pair{int(Qt::Key_Return), Qt::KeyboardModifiers()};
    case keys::Backspace: return std::pair{int(Qt::Key_Backspace), Qt::KeyboardModifiers()};
    case keys::Escape: return std::pair{int(Qt::Key_Escape), Qt::KeyboardModifiers()};
    case keys::Space: return std::pair{int(Qt::Key_Space), Qt::KeyboardModifiers()};
    case keys::Delete: return std::pair{int(Qt::Key_Delete), Qt::KeyboardModifiers()};
    case keys::Insert: return std::pair{int(Qt::Key_Insert), Qt::KeyboardModifiers()};
    case keys::Home: return std::pair{int(Qt::Key_Home), Qt::KeyboardModifiers()};
    case keys::End: return std::pair{int(Qt::Key_End), Qt::KeyboardModifiers()};
    default: return std::nullopt;
    }
}

// Turns a shift mask into Qt modifiers: bit 1 is Shift, bit 2 Control, bit 4 Alt, and higher bits
// are ignored; a mask of 5 gives Shift plus Alt, and 0 gives no modifiers.
Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & 1)
        m |= Qt::ShiftModifier;
    if (shift & 2)
        m |= Qt::ControlModifier;
    if (shift & 4)
        m |= Qt::AltModifier;
    return m;
}

} // namespace

// Each test finds a suitable step in the sample bank, opens the window on it, sends real mouse or
// key events, and reads the shared state's current step to see whether the step passed.
class FrmMainInput : public FrmMainTest {
protected:
    // The step number the window is on; tests expect b->step when an action must leave the step
    // and b->step + 1 when it passes.
    int step() { return s().currentStep; }

    // Moves the pointer from `from` to `to` in small steps, then a little to and fro there,
    // as a hand does (a move to the same point is no move).
    void dragAlong(QPoint from, QPoint to)
    {
        // The pointer makes 20 moves along the straight line, each rounded to whole pixels; from
        // (0,0) to (100,40) the first lands on (5,2) and the twentieth on the goal.
        const int n = 20;
        for (int i = 1; i <= n; ++i)
            moveTo(from + (to - from) * i / n);
        // Each axis of outward is -1, 0 or 1, the sign of the move; from (10,50) to (200,50) it is
        // (1,0), so the jiggle overshoots the goal by one pixel. With from equal to to it is (0,0)
        // and every jiggle lands on the goal.
        const QPoint outward((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        // Even i moves one pixel beyond the goal and odd i comes back; with 12 moves the last one,
        // i = 11, leaves the pointer exactly on the goal before the caller releases.
        for (int i = 0; i < 12; ++i)
            moveTo(i % 2 ? to : to + outward);
    }

    // A point of the window that lies on none of the step's hot spots.
    QPoint missPoint()
    {
        // Scans a grid 40 px apart, rows 120 to 520 and columns 20 to 760, and returns the first
        // point whose control is none of the hot spots, tab labels, menu titles, highlight blocks,
        // answer boxes or the drawn title.
        for (int y = 120; y < 560; y += 40) {
            for (int x = 20; x < 780; x += 40) {
                const QPoint p(x, y);
                QWidget* c = controlAt(p);
                if (c != w->Label1 && c != w->Label4 && c != w->Image[5] &&
                    std::find(w->LblXXK.begin(), w->LblXXK.end(), c) == w->LblXXK.end() &&
                    std::find(w->LMenu.begin(), w->LMenu.end(), c) == w->LMenu.end() &&
                    std::find(w->LMBack.begin(), w->LMBack.end(), c) == w->LMBack.end() && c != w->Text1 &&
                    c != w->Text2 && c != w->lblMove)
                    return p;
            }
        }
        // A non-fatal failure is used because ASSERT macros cannot be used in a function that
        // returns a value; the test then goes on with the point (0,0).
        ADD_FAILURE() << "no free point on the window";
        return {};
    }

    // The editor's two answer boxes, each with the kind of step that shows it.
    struct AnswerBox {
        // Used in failure messages and trace labels.
        const char* name;
        // Picks the bank step that shows this box.
        std::function<bool(const ActionCode&)> step;
        // A pointer to the FrmMain member holding the box, read later as (*w).*box so one loop
        // serves both boxes.
        QLineEdit* FrmMain::*box;
    };
    // Built anew on each call; the answer box comes first, then the rename box.
    static std::vector<AnswerBox> answerBoxes()
    {
        return {
            {"answer box", [](const ActionCode& c) { return c.isTypedWithEnter(); }, &FrmMain::Text1},
            {"rename box", [](const ActionCode& c) { return c.isRename(); }, &FrmMain::Text2},
        };
    }

    // Types step b's answer where the keyboard's focus is, with Enter where the step asks for it.
    void typeAnswer(const AnswerBox& kind, const BankStep& b)
    {
        // The answer box's text comes from expectedText on the step line; the rename box's text is
        // looked up in the step-text file by the line's reference.
        const QString expected = kind.box == &FrmMain::Text1
            ? expectedText(b.line)
            : steptext::lookup(s().stepTextFilePath, b.line.expectedTextRef());
        // The text goes to whatever widget holds the keyboard focus, not to the box itself, so a
        // test that moved the focus away would type elsewhere and fail to pass the step.
        typeText(QApplication::focusWidget(), expected);
        // Only typed-with-Enter codes get the Return key; for the other steps the typed text alone
        // must pass.
        if (b.line.code().isTypedWithEnter())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

TEST_F(FrmMainInput, HotSpotClickAdvancesAndAMissDoesNot)
{
    REQUIRE_BANK();
    // A plain click step: code text 0001, no dialog tabs and no text box, so Label1 is the only
    // hot spot.
    const auto b = findStep([](const BankStep& s) {
        return s.line.code().text() == QLatin1String("0001") && !s.line.tabSpec() && !s.line.showsTextBox();
    });
    ASSERT_TRUE(b) << "no click step in the bank";
    open(*b);
    const QPoint spot = centreOf(w->Label1);
    // The hot spot must be the topmost control at its centre, or the click below would land on a
    // picture instead.
    ASSERT_EQ(controlAt(spot), w->Label1) << "the hot spot takes the pointer above the pictures";

    // Three wrong actions in a row: a click away from the spot, a right click on it and a
    // Shift+left click on it; none may pass the step.
    click(missPoint());
    click(spot, Qt::RightButton);
    click(spot, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(step(), b->step) << "a miss, a right click or a shifted click leaves the step";

    // A plain left click on the spot passes exactly one step.
    click(spot);
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, TheRedFrameNeverTakesThePointer)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) { return s.line.code().isMenuBarChoice(); });
    ASSERT_TRUE(b) << "no menu-bar step in the bank";
    // Guided mode is used here because the red frame is checked to be shown before its points are
    // tried.
    open(*b, Mode::Guided);
    ASSERT_TRUE(testsupport::inSight(w->Shape1));
    const QRect frame = w->Shape1->geometry();
    // The corners and centre of the frame, the bottom-right pulled in by a pixel so it stays
    // inside; at none of them may the frame be the control the pointer hits.
    for (const QPoint p : {frame.topLeft(), frame.center(), frame.bottomRight() - QPoint(1, 1)})
        EXPECT_NE(controlAt(p), w->Shape1);
}

TEST_F(FrmMainInput, DoubleClickPassesItsStepOnceAndIsNotAlsoAPress)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isDoubleClick(); });
    ASSERT_TRUE(b) << "no double-click step in the bank";
    open(*b);
    const QPoint spot = centreOf(w->Label1);
    // A single click comes first and must not pass; the double click then must pass once, not once
    // for its press and again for the double click.
    click(spot);
    EXPECT_EQ(step(), b->step) << "a single click does not pass a double-click step";
    QTest::mouseDClick(win(), Qt::LeftButton, {}, spot);
    EXPECT_EQ(step(), b->step + 1) << "one double click, one step";
}

TEST_F(FrmMainInput, DropDownMenuChoiceAdvancesThroughTheRealMenu)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        const ActionCode c = s.line.code();
        // Only menu digits of 1 or more qualify, because the title index below is the digit minus
        // one and a 0 would index LMenu at -1.
        return c.isMenuBarChoice() && actioncode::menuDigit(*c.expectedCode()) >= 1;
    });
    ASSERT_TRUE(b) << "no menu-bar step in the bank";
    open(*b);
    const int32_t code = *b->line.code().expectedCode();
    // The menu digit counts titles from 1, so a digit of 3 points at LMenu[2].
    const int title = actioncode::menuDigit(code) - 1;
    const int group = actioncode::itemGroupDigit(code);
    const int entry = actioncode::entryDigit(code);
    ASSERT_TRUE(testsupport::inSight(w->LMenu[size_t(title)]));

    // Pointing at a title highlights it; a click on the background takes the highlight away.
    moveTo(centreOf(w->LMenu[size_t(title)]));
    // Hovering the title shows its highlight block and marks the title highlighted, without any
    // click.
    EXPECT_TRUE(testsupport::inSight(w->LMBack[size_t(title)]));
    EXPECT_TRUE(w->LMenu[size_t(title)]->highlighted());

    // The entry in another title's drop-down does not pass.
    const int other = title == 0 ? 1 : 0;
    bool seen = false;
    // The group and entry digits of the expected choice are handed over with the seen flag, which
    // the test later expects true once the right drop-down offered the entry.
    chooseInNextMenu(group, entry, &seen);
    // The entry is chosen in the wrong title's drop-down, so the step must stay.
    click(centreOf(w->LMenu[size_t(other)]));
    EXPECT_EQ(step(), b->step);

    // The flag is cleared so that only the second, correct drop-down can set it.
    seen = false;
    chooseInNextMenu(group, entry, &seen);
    click(centreOf(w->LMenu[size_t(title)]));
    EXPECT_TRUE(seen) << "the drop-down offers the expected entry";
    EXPECT_EQ(step(), b->step + 1);
    // The engine records which title the choice came from, counting from 1 as the code does.
    EXPECT_EQ(w->engine().menuNumber, title + 1);
    // After the choice no drop-down is left open.
    EXPECT_EQ(w->openMenu(), nullptr);
}

TEST_F(FrmMainInput, MenuTitleHighlightFollowsThePointerUntilABackgroundClick)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) { return s.line.code().isMenuBarChoice(); });
    ASSERT_TRUE(b) << "no menu-bar step in the bank";
    open(*b);
    // Moving from title 3 straight to title 4 must move the highlight with it, leaving title 3
    // plain.
    moveTo(centreOf(w->LMenu[3]));
    moveTo(centreOf(w->LMenu[4]));
    EXPECT_FALSE(testsupport::inSight(w->LMBack[3]));
    EXPECT_TRUE(testsupport::inSight(w->LMBack[4]));
    EXPECT_FALSE(w->LMenu[3]->highlighted());
    EXPECT_TRUE(w->LMenu[4]->highlighted());
    // The highlight block lies behind its title and starts before it.
    EXPECT_LT(w->LMBack[4]->geometry().left(), w->LMenu[4]->geometry().left());

    // Moving off the bar to (700,300) keeps the last highlight shown.
    moveTo(QPoint(700, 300)); // leaving the bar keeps the highlight
    EXPECT_TRUE(testsupport::inSight(w->LMBack[4]));
    // Only a click on the background clears it, and that click passes nothing.
    click(missPoint());
    // All 11 titles and their highlight blocks are checked, indices 0 to 10.
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(testsupport::inSight(w->LMBack[size_t(i)])) << i;
        EXPECT_FALSE(w->LMenu[size_t(i)]->highlighted()) << i;
    }
    EXPECT_EQ(step(), b->step);
}

TEST_F(FrmMainInput, RightClickMenuChoiceAdvances)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        const ActionCode c = s.line.code();
        // Needs a context menu number of 1 or more and no dialog tabs, so Label1 is the spot that
        // takes the right click.
        return c.isContextMenu() && c.contextMenuNumber() >= 1 && !s.line.tabSpec();
    });
    ASSERT_TRUE(b) << "no right-click menu step in the bank";
    open(*b);
    const int32_t code = *b->line.code().expectedCode();
    const QPoint spot = centreOf(w->Label1);

    // A left click opens nothing and passes nothing.
    click(spot);
    EXPECT_EQ(step(), b->step);

    bool seen = false;
    chooseInNextMenu(actioncode::itemGroupDigit(code), actioncode::entryDigit(code), &seen);
    // Press and release are sent apart so the menu opens from a full right click on the spot.
    press(spot, Qt::RightButton);
    release(spot, Qt::RightButton);
    EXPECT_TRUE(seen) << "the right-click menu offers the expected entry";
    EXPECT_EQ(step(), b->step + 1);
    // The engine's menu number equals the code's context menu number.
    EXPECT_EQ(w->engine().menuNumber, b->line.code().contextMenuNumber());
}

TEST_F(FrmMainInput, RightClickOnARightPressStepOpensTheNextStepsMenuAndItsChoicePassesIt)
{
    REQUIRE_BANK();
    // A right-click-then-choose question: a right press step, then a step whose alternative
    // code is a context menu.
    const auto choose = findStep([](const BankStep& s) {
        // The predicate skips a missing alternative code and one of -1; step > 1 is needed because
        // the test opens the step before it.
        const std::optional<int32_t> alt = s.line.altCode();
        return s.step > 1 && alt && *alt != -1 && actioncode::opensContextMenu(*alt) && !s.line.tabSpec();
    });
    // FAIL is fatal and returns from the test, so choose is never read empty below.
    if (!choose)
        FAIL() << "no right-click-then-choose question in the bank";
    // Opens the previous step, which must be the right press that leads into the menu step.
    open(choose->nn, choose->question, choose->step - 1);
    const ActionCode pressCode = StepLine(s().currentStepLine).code();
    // A right press may be written as a right-press code or as a button-press code with button 2.
    ASSERT_TRUE(pressCode.isRightPress() || (pressCode.isButtonPress() && pressCode.pressButton() == 2));
    const int32_t alt = *choose->line.altCode();

    // The right press passes its step and the next step's menu is open at once; closing it
    // without a choice leaves the next step waiting: one press, one step.
    bool seen = false;
    // Digits 0 and 0 pick no entry, so the menu closes without a choice.
    chooseInNextMenu(0, 0, &seen);
    click(centreOf(w->Label1), Qt::RightButton);
    // The press passed its own step and the window now waits on the menu step, one step further,
    // not two.
    EXPECT_EQ(step(), choose->step);
    // The menu that opened is the one named by the alternative code's menu digit.
    EXPECT_EQ(w->engine().menuNumber, actioncode::menuDigit(alt));

    // Back on the press step: this time the entry is chosen in the menu the press opened.
    open(choose->nn, choose->question, choose->step - 1);
    seen = false;
    chooseInNextMenu(actioncode::itemGroupDigit(alt), actioncode::entryDigit(alt), &seen);
    click(centreOf(w->Label1), Qt::RightButton);
    EXPECT_TRUE(seen) << "the next step's context menu offers its entry";
    // The press and the choice in the menu it opened pass two steps in all.
    EXPECT_EQ(step(), choose->step + 1);
}

TEST_F(FrmMainInput, RightClickMenuClosedWithoutAChoiceLeavesTheStep)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        return s.line.code().isContextMenu() && s.line.code().contextMenuNumber() >= 1 && !s.line.tabSpec();
    });
    ASSERT_TRUE(b) << "no right-click menu step in the bank";
    open(*b);
    // No entry is chosen, so the menu closes empty and the step must stay.
    chooseInNextMenu(0, 0);
    click(centreOf(w->Label1), Qt::RightButton);
    EXPECT_EQ(step(), b->step);
}

TEST_F(FrmMainInput, DragOfImage5ToTheTargetAdvancesAndAShortDropReturns)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isImageDrag(); });
    ASSERT_TRUE(b) << "no picture-drag step in the bank";
    open(*b);
    ASSERT_TRUE(testsupport::inSight(w->Image[5]));
    // The code number, from 8001 upward, tells which way the picture's corner must cross the
    // target.
    const int v = b->line.code().number();
    const QRect start = w->Image[5]->geometry();
    const QPoint grip = start.topLeft() + QPoint(2, 2);
    ASSERT_EQ(controlAt(grip), w->Image[5]);

    // Where the picture's corner must go: on the passing side of the target.
    const QPoint target(sceneview::pxX(w->engine().targetX * s().scaleX), sceneview::pxY(w->engine().targetY * s().scaleY));
    // Codes 8001 and 8002 move only x, 8003 and 8004 only y, and 8006 or above both; 8005 moves
    // neither, so the goal stays at the grip.
    const bool moveX = v == 8001 || v == 8002 || v >= 8006;
    const bool moveY = v == 8003 || v == 8004 || v >= 8006;
    // The corner must land 6 px past the target on the passing side; 8001 goes to (targetX - 6,
    // grip.y), and 8008 to (targetX - 6, targetY - 6).
    const int dx = (v == 8001 || v == 8006 || v == 8008) ? -6 : 6;
    const int dy = (v == 8003 || v == 8008 || v == 8009) ? -6 : 6;
    const QPoint goal(moveX ? target.x() + dx : grip.x(), moveY ? target.y() + dy : grip.y());

    // A drop short of the target (nothing moved): the picture stays at its start.
    click(grip);
    EXPECT_EQ(step(), b->step);
    EXPECT_EQ(w->Image[5]->geometry(), start);

    // Dragged with the right button: the picture does not follow.
    press(grip, Qt::RightButton);
    dragAlong(grip, goal);
    EXPECT_EQ(w->Image[5]->geometry(), start);
    release(goal, Qt::RightButton);

    // Dragged with the left button: the picture trails the pointer, the drop passes.
    press(grip);
    dragAlong(grip, goal);
    EXPECT_NE(w->Image[5]->geometry().topLeft(), start.topLeft());
    release(goal);
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, TypingIntoText1AndEnterPassesAWrongEnterEmptiesTheBox)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isTypedWithEnter(); });
    ASSERT_TRUE(b) << "no typing step with Enter in the bank";
    open(*b);
    ASSERT_TRUE(testsupport::inSight(w->Text1));
    const QString expected = expectedText(b->line);
    ASSERT_FALSE(expected.isEmpty());

    // The whole box is selected first so the typed word replaces any text already in it.
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, QStringLiteral("wrong"));
    // Return is sent to the window, not to the box, so the step is judged by the window's own key
    // handling.
    QTest::keyClick(win(), Qt::Key_Return);
    EXPECT_EQ(step(), b->step);
    EXPECT_TRUE(w->Text1->text().isEmpty()) << "a wrong Enter empties the box";

    // The expected text alone must not pass, since this code asks for Enter.
    typeText(w->Text1, expected);
    EXPECT_EQ(step(), b->step) << "typing alone does not pass an Enter step";
    QTest::keyClick(win(), Qt::Key_Return);
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, TypedTextPassesTheMomentTheBoxHoldsIt)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        return s.line.code().isTypedIgnoringCase() && !s.line.tabSpec();
    });
    ASSERT_TRUE(b) << "no typing step in the bank";
    open(*b);
    ASSERT_TRUE(testsupport::inSight(w->Text1));
    // The keys below go to the box directly, but the step layout must also give it focus for real
    // input.
    ASSERT_TRUE(w->Text1->hasFocus()) << "the layout gives the answer box the focus";
    w->Text1->selectAll();
    // A single wrong letter must not pass.
    QTest::keyClicks(w->Text1, QStringLiteral("x"));
    EXPECT_EQ(step(), b->step);
    w->Text1->selectAll();
    // The answer in capitals passes at once, without Enter, since this code ignores letter case.
    typeText(w->Text1, expectedText(b->line).toUpper());
    EXPECT_EQ(step(), b->step + 1) << "passed without Enter, letter case aside";
}

TEST_F(FrmMainInput, RenameBoxTakesTheAnswerBoxPlace)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isRename(); });
    ASSERT_TRUE(b) << "no rename step in the bank";
    open(*b);
    // The rename box stands where the answer box would be, so only it is shown.
    EXPECT_FALSE(testsupport::inSight(w->Text1));
    ASSERT_TRUE(testsupport::inSight(w->Text2));
    const QString expected = steptext::lookup(s().stepTextFilePath, b->line.expectedTextRef());
    w->Text2->selectAll();
    // The rename answer passes as soon as it is typed, without Enter.
    typeText(w->Text2, expected);
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, KeyStepPassesOnTheKeyWithItsShiftKeys)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        const ActionCode c = s.line.code();
        // The key must be one qtKeyOf can map, and the step must have no extra key spec.
        return c.isKey() && !s.line.keySpec() && qtKeyOf(keys::keyCodeOfNumber(c.keyNumber()));
    });
    ASSERT_TRUE(b) << "no key step in the bank";
    open(*b);
    const ActionCode c = b->line.code();
    // key is the Qt key, and keypad is KeypadModifier for keypad digits or empty otherwise.
    const auto [key, keypad] = *qtKeyOf(keys::keyCodeOfNumber(c.keyNumber()));
    const Qt::KeyboardModifiers shift = modifiersOf(c.keyShift());

    // Without its shift keys, or with one too many, the key does nothing.
    QTest::keyClick(win(), Qt::Key(key), keypad | modifiersOf(c.keyShift() ^ 1));
    EXPECT_EQ(step(), b->step);
    // The key with exactly its own shift keys passes.
    QTest::keyClick(win(), Qt::Key(key), keypad | shift);
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, DialogTabsShowTheirPagesAndOnlyTheTargetTabOpensTheStep)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        const std::optional<TabSpec> t = s.line.tabSpec();
        // A dialog step that opens on a tab other than the one holding the hot spot, with no menu
        // bar, and a plain click code.
        return t && !s.line.showsMenuBar() && t->shownTab != t->targetTab && s.line.code().text() == QLatin1String("0001");
    });
    ASSERT_TRUE(b) << "no dialog step that opens on another tab";
    open(*b);
    const TabSpec tab = *b->line.tabSpec();
    // The picture layer that shows the dialog; its page changes with the tab.
    SceneWidget* layer = w->Image[size_t(tab.dialogImage)];
    const QString firstPage = layer->picturePath();
    // The hot spot lies on the target tab's page, so it is hidden while another tab is shown.
    ASSERT_FALSE(testsupport::inSight(w->Label1));

    // Another tab: its page shows, the step stays closed.
    const int other = tab.shownTab;
    // other is the tab already shown; clicking it keeps its page and the hot spot hidden.
    click(centreOf(w->LblXXK[size_t(other)]));
    EXPECT_FALSE(testsupport::inSight(w->Label1));
    EXPECT_EQ(step(), b->step);

    // The target tab brings up its page and the hot spot, but the tab click itself passes nothing.
    click(centreOf(w->LblXXK[size_t(tab.targetTab)]));
    EXPECT_TRUE(testsupport::inSight(w->Label1));
    EXPECT_NE(layer->picturePath(), firstPage);
    EXPECT_EQ(step(), b->step);

    // Only the click on the hot spot of the right page passes.
    click(centreOf(w->Label1));
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, StepBackSpotGoesBack)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& s) {
        // A step past the first with either a back spec or dialog tabs without a menu bar; both
        // kinds show a step-back spot.
        return s.step > 1 && (s.line.backSpec() || (s.line.tabSpec() && !s.line.showsMenuBar()));
    });
    ASSERT_TRUE(b) << "no step with a step-back spot in the bank";
    open(*b);
    // LblXXK[0] holds the step-back spot; an empty rectangle would mean no spot was laid out.
    const QRect back = w->LblXXK[0]->geometry();
    ASSERT_FALSE(back.isEmpty());
    // A back spec names how many steps to go back; the tab case goes back one.
    const int count = b->line.backSpec() ? b->line.backSpec()->count() : 1;
    click(back.center());
    // The step never goes below 1; step 2 with a count of 3 lands on step 1.
    EXPECT_EQ(step(), std::max(1, b->step - count));
}

TEST_F(FrmMainInput, LastStepShowsSuccessInPracticeAndNotInExams)
{
    REQUIRE_BANK();
    // step > 1 is needed because the test opens the step before the last one.
    const auto b = findStep([](const BankStep& s) { return s.line.code().isLastStep() && s.step > 1; });
    ASSERT_TRUE(b) << "no question with a last step";
    open(b->nn, b->question, b->step - 1);
    // Pass the step before the last one by the engine, then see the window.
    w->engine().doNext();
    EXPECT_TRUE(testsupport::inSight(w->LblSuccess));
    EXPECT_EQ(w->LblSuccess->text(), QStringLiteral("操作成功！"));
    // questionStatus is indexed from 0 while questions count from 1.
    EXPECT_TRUE(isCompleted(s().questionStatus[size_t(b->question - 1)]));

    // The window and all question states are reset so the exam run starts fresh.
    w.reset();
    s().questionStatus = {};
    open(b->nn, b->question, b->step - 1, Mode::Exam);
    w->engine().doNext();
    // In an exam the engine moves on to the last step but shows no success label, and the question
    // is still marked completed.
    EXPECT_EQ(step(), b->step);
    EXPECT_FALSE(testsupport::inSight(w->LblSuccess));
    EXPECT_TRUE(isCompleted(s().questionStatus[size_t(b->question - 1)]));
}

TEST_F(FrmMainInput, MarkerDragFromTheSecondHotSpotShowsItsFrameUntilTheDrop)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isMarkerDrag(); });
    ASSERT_TRUE(b) << "no marker drag in the bank";
    open(*b);
    // The code says whether the drag is made with Shift held; the same modifiers go on every event
    // of the drag.
    const Qt::KeyboardModifiers shift = b->line.code().dragShift() ? Qt::ShiftModifier : Qt::KeyboardModifiers();
    const QPoint from = centreOf(w->Label4);
    const QPoint to = centreOf(w->Label1);
    ASSERT_EQ(controlAt(from), w->Label4);

    // Dropped outside the hot spot: the frame goes, the step stays.
    QTest::mousePress(win(), Qt::LeftButton, shift, from);
    EXPECT_TRUE(testsupport::inSight(w->Shape6)) << "the marker shows at the press";
    // After a move of (30,20) from the press point, the frame spans exactly that much.
    QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, shift, from + QPoint(30, 20));
    EXPECT_EQ(w->Shape6->geometry().size(), QSize(30, 20)) << "it grows with the pointer";
    // Released away from Label1, the frame goes and the step stays.
    QTest::mouseRelease(win(), Qt::LeftButton, shift, from + QPoint(30, 20));
    EXPECT_FALSE(testsupport::inSight(w->Shape6));
    EXPECT_EQ(step(), b->step);

    // A drag from Label4 to Label1 is dropped on the hot spot, clears the frame and passes.
    QTest::mousePress(win(), Qt::LeftButton, shift, from);
    QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, shift, to);
    QTest::mouseRelease(win(), Qt::LeftButton, shift, to);
    EXPECT_FALSE(testsupport::inSight(w->Shape6));
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, PointerDragCarriesItsPointerOverTheWholeWindowUntilTheDrop)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isPointerDrag(); });
    ASSERT_TRUE(b) << "no pointer drag in the bank";
    open(*b);
    const Qt::KeyboardModifiers shift = b->line.code().dragShift() ? Qt::ShiftModifier : Qt::KeyboardModifiers();
    const QPoint from = centreOf(w->Label4);
    const QPoint to = centreOf(w->Label1);
    // No override pointer may be set before the drag starts.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QTest::mousePress(win(), Qt::LeftButton, shift, from);
    // The drag pointer only appears once the pointer moves with the button held, here at the
    // midpoint.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the press alone changes no pointer";
    QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, shift, (from + to) / 2);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the drag pointer shows while the button is held";
    QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, shift, to);
    QTest::mouseRelease(win(), Qt::LeftButton, shift, to);
    // The drop on Label1 takes the override pointer away and passes the step.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and goes with the drop";
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, HoverStepPassesWhenThePointerReachesTheHotSpot)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isHover(); });
    ASSERT_TRUE(b) << "no hover step in the bank";
    open(*b);
    // Moving onto a point with no hot spot passes nothing.
    moveTo(missPoint());
    EXPECT_EQ(step(), b->step);
    // Reaching Label1 passes without a click.
    moveTo(centreOf(w->Label1));
    EXPECT_EQ(step(), b->step + 1);
}

TEST_F(FrmMainInput, SelectionStepPassesOnTheMouseReleaseWithTheExpectedSelection)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isSelection(); });
    ASSERT_TRUE(b) << "no selection step in the bank";
    open(*b);
    ASSERT_TRUE(testsupport::inSight(w->Text1));
    EXPECT_TRUE(w->Text1->selectedText().isEmpty()) << "nothing is selected at first";
    // The text to select comes from the hint reference, trimmed, and is found in the box ignoring
    // case.
    const QString wanted = steptext::lookup(s().stepTextFilePath, b->line.hintTextRef()).trimmed();
    const int from = w->Text1->text().indexOf(wanted, 0, Qt::CaseInsensitive);
    ASSERT_GE(from, 0);

    // A click into the box (nothing selected) does not pass; a selection with the mouse does.
    click(centreOf(w->Text1));
    EXPECT_EQ(step(), b->step);
    // The selection is set between press and release, as a mouse drag would; the step is judged at
    // the release.
    press(centreOf(w->Text1));
    w->Text1->setSelection(from, int(wanted.size()));
    release(centreOf(w->Text1));
    EXPECT_EQ(step(), b->step + 1);
}

// Moving the window by its drawn title, clicking the title or clicking the picture away from
// the step's hot spots during a text step: the answer box keeps the focus and its selection,
// and what is typed next (at the keyboard's focus) reaches it and passes the step.
TEST_F(FrmMainInput, GesturesOnTheTitleOrThePictureLeaveTheAnswerBoxItsFocus)
{
    REQUIRE_BANK();
    // A labelled action to try while an answer box has focus.
    struct Gesture {
        const char* name;
        std::function<void()> run;
    };
    const Gesture gestures[] = {
        {"title click", [this] { click(centreOf(w->lblMove)); }},
        {"title drag",
         [this] {
             const QPoint from = centreOf(w->lblMove);
             press(from);
             // Ten moves of (-10,-5) each drag the title, ending at (-100,-50) from the start,
             // where the button is released.
             for (int i = 1; i <= 10; ++i)
                 moveTo(from + QPoint(-10 * i, -5 * i));
             release(from + QPoint(-100, -50));
         }},
        {"picture click", [this] { click(missPoint()); }},
    };
    // Each box is tried with each gesture, and the window is opened fresh each time.
    for (const AnswerBox& kind : answerBoxes()) {
        const auto b = findCode(kind.step);
        ASSERT_TRUE(b) << "the sample bank has no step for the " << kind.name;
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::string(kind.name) + ", " + gesture.name);
            open(*b);
            // Reads the box through the member pointer on the live window.
            QLineEdit* box = (*w).*kind.box;
            ASSERT_TRUE(box->hasFocus());
            // The selection before the gesture, to check that the gesture leaves it as it was.
            const QString selected = box->selectedText();
            gesture.run();
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->selectedText(), selected);
            EXPECT_EQ(step(), b->step);
            // Selecting all makes the typed answer replace what the box held.
            box->selectAll();
            typeAnswer(kind, *b);
            EXPECT_EQ(step(), b->step + 1);
            // Puts the window back at the origin, since the title drag moves it.
            w->move(0, 0);
        }
    }
}

// An answer box judged and put away while the pointer rests on it leaves no text pointer: the
// window shows the pointer of what now lies there, also after the step's drawing has set the
// pointers of its hot spots, and the box has its own text pointer again once the pointer moves.
TEST_F(FrmMainInput, AnAnswerBoxPutAwayUnderTheRestingPointerLeavesNoTextPointer)
{
    REQUIRE_BANK();
    for (const AnswerBox& kind : answerBoxes()) {
        SCOPED_TRACE(kind.name);
        const auto b = findCode(kind.step);
        ASSERT_TRUE(b) << "the sample bank has no step for the " << kind.name;
        open(*b);
        QLineEdit* box = (*w).*kind.box;
        const QPoint at = centreOf(box);
        // The pointer first goes to the window's bottom-left corner so the move onto the box is a
        // real entry.
        moveTo(QPoint(5, w->height() - 5));
        moveTo(at);
        ASSERT_TRUE(box->underMouse());
        // Resting on the box shows the text pointer.
        ASSERT_EQ(win()->cursor().shape(), Qt::IBeamCursor);

        box->selectAll();
        ASSERT_EQ(QApplication::focusWidget(), box);
        typeAnswer(kind, *b);
        ASSERT_EQ(step(), b->step + 1);
        // Lets queued events run so the pointer reflects the layout after the step passed.
        QCoreApplication::processEvents();
        // The control that now lies under the resting pointer, if any.
        QWidget* below = w->childAt(at);
        // The window's pointer matches that control's, or the window's own when nothing lies
        // there.
        EXPECT_EQ(win()->cursor().shape(), (below ? below : w.get())->cursor().shape());
        // Unless the control now there itself uses a text pointer, no text pointer may be left
        // behind.
        if (!below || below->cursor().shape() != Qt::IBeamCursor) {
            EXPECT_NE(win()->cursor().shape(), Qt::IBeamCursor);
        }

        // A one-pixel move makes the box's own text pointer come back.
        moveTo(at + QPoint(1, 0));
        EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor) << "its own pointer back";
        // Puts the window back at the origin before the next box.
        w->move(0, 0);
    }
}
