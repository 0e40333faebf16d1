// Every question of the sample bank walked in the editor window by real input: each step is
// done the way a candidate does it (a click, a double click, a right click and a menu entry, a
// drag, typed text, a key...), from the first step to the last, which shows the success
// message. With TRAINER_SHOT_DIR set, every step is saved as a picture there: a way to look at
// the whole bank as the window draws it.
#include "FrmMainFixture.h"

#include "editor/KeyNumbers.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers extra;
};

// The Qt key that gives a virtual-key code.
std::optional<QtKey> qtKeyOf(int code)
{
    if (code >= 65 && code <= 90)
        return QtKey{Qt::Key_A + (code - 65), {}};
    if (code >= 48 && code <= 57)
        return QtKey{Qt::Key_0 + (code - 48), {}};
    if (code >= 112 && code <= 123)
        return QtKey{Qt::Key_F1 + (code - 112), {}};
    if (code >= 96 && code <= 105)
        return QtKey{Qt::Key_0 + (code - 96), Qt::KeypadModifier};
    switch (code) {
    case keys::Enter: return QtKey{Qt::Key_Return, {}};
    case keys::Backspace: return QtKey{Qt::Key_Backspace, {}};
    case keys::Tab: return QtKey{Qt::Key_Tab, {}};
    case keys::Escape: return QtKey{Qt::Key_Escape, {}};
    case keys::Space: return QtKey{Qt::Key_Space, {}};
    case keys::PageUp: return QtKey{Qt::Key_PageUp, {}};
    case keys::PageDown: return QtKey{Qt::Key_PageDown, {}};
    case keys::End: return QtKey{Qt::Key_End, {}};
    case keys::Home: return QtKey{Qt::Key_Home, {}};
    case keys::Left: return QtKey{Qt::Key_Left, {}};
    case keys::Up: return QtKey{Qt::Key_Up, {}};
    case keys::Right: return QtKey{Qt::Key_Right, {}};
    case keys::Down: return QtKey{Qt::Key_Down, {}};
    case keys::Insert: return QtKey{Qt::Key_Insert, {}};
    case keys::Delete: return QtKey{Qt::Key_Delete, {}};
    case keys::KeypadMultiply: return QtKey{Qt::Key_Asterisk, Qt::KeypadModifier};
    case keys::KeypadAdd: return QtKey{Qt::Key_Plus, Qt::KeypadModifier};
    case keys::KeypadSubtract: return QtKey{Qt::Key_Minus, Qt::KeypadModifier};
    case keys::KeypadDecimal: return QtKey{Qt::Key_Period, Qt::KeypadModifier};
    case keys::KeypadDivide: return QtKey{Qt::Key_Slash, Qt::KeypadModifier};
    case keys::Slash: return QtKey{Qt::Key_Slash, {}};
    case keys::Period: return QtKey{Qt::Key_Period, {}};
    default: return std::nullopt;
    }
}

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

Qt::MouseButton mouseButtonOf(int n)
{
    switch (n) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

} // namespace

class FrmMainWalk : public FrmMainTest {
protected:
    QString shotDir;

    void SetUp() override
    {
        FrmMainTest::SetUp();
        shotDir = QString::fromLocal8Bit(qgetenv("TRAINER_SHOT_DIR"));
        if (!shotDir.isEmpty())
            QDir().mkpath(shotDir);
    }

    void shoot(int nn, int q, int step)
    {
        if (!shotDir.isEmpty())
            w->grab().save(QStringLiteral("%1/walk_%2_%3_%4.png")
                               .arg(shotDir)
                               .arg(nn)
                               .arg(q, 2, 10, QLatin1Char('0'))
                               .arg(step, 2, 10, QLatin1Char('0')));
    }

    QPoint spot() const { return centreOf(w->Label1); }

    // Chooses entry (group, element) of the menu that `open` opens.
    void choose(int32_t code, const std::function<void()>& open)
    {
        bool seen = false;
        chooseInNextMenu(actioncode::itemGroupDigit(code), actioncode::entryDigit(code), &seen);
        open();
        EXPECT_TRUE(seen) << "the menu offers entry " << code;
    }

    void rightClickMenu(int32_t code)
    {
        choose(code, [&] {
            press(spot(), Qt::RightButton);
            release(spot(), Qt::RightButton);
        });
    }

    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        typeText(box, text);
    }

    // The x of the boundary before character i of a text box, in window coordinates.
    int boundaryX(QLineEdit* box, int i)
    {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
        const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
        const QFontMetrics fm(box->font());
        return box->x() + text.x() + 2 + fm.horizontalAdvance(box->text().left(i));
    }

    // Selects `wanted` in Text1 with the mouse: press before it, drag to its end, release.
    void selectWithMouse(const QString& wanted)
    {
        QLineEdit* box = w->Text1;
        const int from = box->text().indexOf(wanted, 0, Qt::CaseInsensitive);
        ASSERT_GE(from, 0) << "the box holds the text to select";
        const int y = box->geometry().center().y();
        for (int nudge : {0, 1, -1}) {
            const QPoint a(boundaryX(box, from) + nudge, y);
            const QPoint b(boundaryX(box, from + int(wanted.size())) + nudge, y);
            press(a);
            moveTo(b);
            if (box->selectedText().compare(wanted, Qt::CaseInsensitive) == 0) {
                release(b);
                return;
            }
            moveTo(a);
            release(a);
        }
        ADD_FAILURE() << "could not select " << wanted.toStdString();
    }

    // Moves Image5 so that its corner passes the drop test of code v, and drops it.
    void dragImage5(int v)
    {
        const QRect start = w->Image[5]->geometry();
        const QPoint grip = start.topLeft() + QPoint(2, 2);
        const QPoint target(sceneview::pxX(w->engine().targetX * s().scaleX), sceneview::pxY(w->engine().targetY * s().scaleY));
        const bool moveX = v == 8001 || v == 8002 || v >= 8006;
        const bool moveY = v == 8003 || v == 8004 || v >= 8006;
        const int dx = (v == 8001 || v == 8006 || v == 8008) ? -6 : 6;
        const int dy = (v == 8003 || v == 8008 || v == 8009) ? -6 : 6;
        const QPoint goal(std::clamp(moveX ? target.x() + dx : grip.x(), 1, w->width() - 2),
                          std::clamp(moveY ? target.y() + dy : grip.y(), 1, w->height() - 2));
        press(grip);
        for (int i = 1; i <= 20; ++i)
            moveTo(grip + (goal - grip) * i / 20);
        const QPoint outward((goal.x() > grip.x()) - (goal.x() < grip.x()), (goal.y() > grip.y()) - (goal.y() < grip.y()));
        for (int i = 0; i < 12; ++i)
            moveTo(i % 2 ? goal : goal + outward);
        release(goal);
    }

    // A drag from the second hot spot onto the first with the shift keys s.
    void dragLabel4(int shift)
    {
        const QPoint from = centreOf(w->Label4);
        const QPoint to = spot();
        const Qt::KeyboardModifiers m = modifiersOf(shift);
        QTest::mousePress(win(), Qt::LeftButton, m, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, m, from + (to - from) * i / 10);
        QTest::mouseRelease(win(), Qt::LeftButton, m, to);
    }

    void pressKey(int keyNumber, int shift)
    {
        const std::optional<QtKey> k = qtKeyOf(keys::keyCodeOfNumber(keyNumber));
        ASSERT_TRUE(k) << "key number " << keyNumber;
        QTest::keyClick(win(), Qt::Key(k->key), k->extra | modifiersOf(shift));
    }

    // Does step `line` as a candidate would.
    void act(const StepLine& line)
    {
        const ActionCode code = line.code();
        const QString& c = code.text();
        EditorEngine& e = w->engine();
        // A dialog that opens on another tab: choose the target tab first.
        if (!testsupport::inSight(w->Label1) && line.tabSpec() && !e.menuBarShown)
            click(centreOf(w->LblXXK[size_t(e.targetTab)]));
        if (std::optional<KeySpec> key = line.keySpec())
            return pressKey(key->keyNumber, key->shift);
        if (code.isTimed()) {
            const int before = s().currentStep;
            EXPECT_TRUE(QTest::qWaitFor([&] { return s().currentStep != before; }, testsupport::LongWaitMs));
            return;
        }
        if (code.isMenuBarChoice()) {
            const int32_t v = e.expectedCode;
            return choose(v, [&] { click(centreOf(w->LMenu[size_t(actioncode::menuDigit(v) - 1)])); });
        }
        if (code.isContextMenu())
            return rightClickMenu(e.expectedCode);
        if (line.hasAltCode() && actioncode::opensContextMenu(e.altCode))
            return rightClickMenu(e.altCode);
        if (code.isDoubleClick())
            return QTest::mouseDClick(win(), Qt::LeftButton, {}, spot());
        // A right press may open the next step's context menu at once, inside the press: it is
        // closed without a choice (the press has passed its step), and the next step chooses in
        // a menu of its own.
        if (code.isRightPress()) {
            chooseInNextMenu(0, 0);
            return click(spot(), Qt::RightButton);
        }
        if (code.isButtonPress()) {
            const Qt::MouseButton button = mouseButtonOf(code.pressButton());
            if (button == Qt::RightButton)
                chooseInNextMenu(0, 0);
            return click(spot(), button, modifiersOf(code.pressShift()));
        }
        if (code.isHover()) {
            moveTo(spot() + QPoint(-1, 0));
            return moveTo(spot());
        }
        if (code.isKey())
            return pressKey(code.keyNumber(), code.keyShift());
        if (code.isImageDrag())
            return dragImage5(code.number());
        if (code.isMarkerDrag() || code.isPointerDrag())
            return dragLabel4(code.dragShift());
        if (code.isRename())
            return typeInto(w->Text2, steptext::lookup(s().stepTextFilePath, line.expectedTextRef()));
        if (code.isSelection())
            return selectWithMouse(steptext::lookup(s().stepTextFilePath, line.hintTextRef()).trimmed());
        if (code.isTypedIgnoringCase() || code.isTypedWithCase())
            return typeInto(w->Text1, expectedText(line));
        if (code.isTypedWithEnter()) {
            typeInto(w->Text1, expectedText(line));
            return QTest::keyClick(win(), Qt::Key_Return);
        }
        if (code.isTypedThenClick()) {
            typeInto(w->Text1, expectedText(line));
            return click(spot());
        }
        if (c.startsWith(QLatin1Char('0')) && line.secondSpotPressCounts() && testsupport::inSight(w->Label4) &&
            !w->Label4->geometry().isEmpty() && !line.plainClickCounts())
            return click(centreOf(w->Label4));
        click(spot());
    }

    // Walks question q of set NN from its first step to its last; false when a step failed.
    bool walk(int nn, int q)
    {
        open(nn, q, 1);
        if (HasFatalFailure())
            return false;
        for (int guard = 0; guard < 60; ++guard) {
            const StepLine line(s().currentStepLine);
            const int before = s().currentStep;
            shoot(nn, q, before);
            if (line.code().isLastStep())
                return true;
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q << " step " << before << " code "
                                            << line.codeText().toStdString());
            act(line);
            closeMenus();
            if (s().currentStep != before + 1) {
                ADD_FAILURE() << "the step did not pass by its action";
                return false;
            }
        }
        ADD_FAILURE() << "no last step";
        return false;
    }
};

TEST_F(FrmMainWalk, EveryQuestionOfTheSampleBankIsWalkedByRealInputToItsSuccessMessage)
{
    REQUIRE_BANK();
    int walked = 0;
    for (const int nn : questionSets()) {
        const std::vector<int16_t> first = questionset::readFirstStepLines(questionset::questionFilePath(dataPath, nn, 0));
        for (int q = 1; q < int(first.size()); ++q) {
            if (!walk(nn, q))
                continue;
            ++walked;
            EXPECT_TRUE(testsupport::inSight(w->LblSuccess)) << "set " << nn << " question " << q;
            EXPECT_TRUE(isCompleted(s().questionStatus[size_t(q - 1)]));
            w.reset();
        }
    }
    EXPECT_GT(walked, 0);
}
