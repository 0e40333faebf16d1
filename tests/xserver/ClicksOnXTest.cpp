// Real clicks pressed on a virtual X server (XTest), as a user's hand presses them, under the
// window manager the test program runs with (none, openbox or IceWM; TRAINER_TEST_X), in an exam
// of paper 1; what they leave is read from the server:
//  - While a box that blocks the others is open over the question panel, a click on the panel's
//    task text, on one of its buttons and on the editor leaves the box over the panel and the
//    editor (a window manager raises a window that is clicked, and the toolkit drops a press on
//    a blocked window before any widget sees it); a click on the box's button then reaches it,
//    and once the box is answered the editor has the input focus, with a window manager or
//    without one.
//  - Another program's window over the editor goes under the panel and the editor again at a
//    click on the panel's frame (where nothing of the panel acts by itself) or on the editor.
//  - The panel stays out of the desktop's taskbar, and docks inside the work area the window
//    manager leaves free (its status row never under a taskbar).
#include "ModalWatcher.h"
#include "XServer.h"
#include "core/FrmVQMSGBOX.h"
#include "core/WindowStacking.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/FrmEnd2.h"
#include "session/FrmIME.h"
#include "session/SaveFailure.h"

#include <QMessageBox>
#include <QPushButton>

#include "XWindows.h"

namespace {

template <class W>
bool isA(QWidget* w)
{
    return qobject_cast<W*>(w) != nullptr;
}

bool isPeekQuestion(QWidget* w)
{
    return qobject_cast<QMessageBox*>(w) && qobject_cast<FrmCZTS*>(w->parentWidget());
}

// The button of a box that answers it without acting: back, close, no, or its one button.
QWidget* answerOf(QWidget* box)
{
    if (auto* warning = qobject_cast<FrmCZTS*>(box))
        return warning->Command1;
    if (auto* handIn = qobject_cast<HandInDialog*>(box))
        return handIn->Command2;
    if (auto* message = qobject_cast<FrmVQMSGBOX*>(box))
        return message->LblClick[1];
    if (auto* ime = qobject_cast<FrmIME*>(box))
        return ime->LblClick[0];
    if (auto* question = qobject_cast<QMessageBox*>(box))
        return question->button(QMessageBox::No) ? question->button(QMessageBox::No) : question->button(QMessageBox::Ok);
    return nullptr;
}

// A click pressed on the button until it reaches it: a box may ask for a reading time first,
// and a click close after others belongs to their run of clicks (core/PressGuard).
void clickUntilReached(QWidget* target)
{
    ASSERT_NE(target, nullptr);
    testsupport::EventCounter released({target}, QEvent::MouseButtonRelease);
    QElapsedTimer since;
    since.start();
    while (released.count() == 0 && since.elapsed() < testsupport::LongWaitMs) {
        ASSERT_NO_FATAL_FAILURE(pressOnX(target->mapToGlobal(target->rect().center())));
        QTest::qWaitFor([&] { return released.count() > 0; }, 1500);
    }
    EXPECT_GT(released.count(), 0) << "the click never reached " << target->objectName().toStdString();
}

using ClicksOnX = StackingOnX;

struct Box {
    const char* name;
    std::function<void(FrmTm&)> open; // returns once every window it opened is answered
    std::function<bool(QWidget*)> is;
    bool editorKeepsWorking = true; // the session goes on in the editor once it is answered
};

} // namespace

TEST_F(ClicksOnX, ABoxThatBlocksThePanelStaysOverItWhateverIsClickedAndItsButtonsAnswer)
{
    const auto peek = [](FrmTm& p) { clickOnX(p.button(panel::Command::AnswerPeek)); };
    const Box boxes[] = {
        {"answer-peek warning", peek, isA<FrmCZTS>},
        {"answer-peek question (over the warning, opened by a click on its red button)", peek, isPeekQuestion},
        {"time-out message",
         [this](FrmTm& p) {
             s.minutesLeft = 1;
             p.TimeKS.onTick();
         },
         [](QWidget* w) { return w->objectName() == QStringLiteral("TimeOutMessage"); }, false},
        {"first hand-in confirmation", [](FrmTm&) { FrmEnd1().exec(); }, isA<FrmEnd1>},
        {"final hand-in confirmation", [](FrmTm&) { FrmEnd2().exec(); }, isA<FrmEnd2>},
        {"保存失败 at a leave", [](FrmTm&) { savefailure::tell({savefailure::progress()}); }, isA<FrmVQMSGBOX>},
        {"the program's own message box",
         [](FrmTm&) { showMsgBox(QStringLiteral("提示"), MsgBoxIcon::Notice, QStringLiteral("一个提示")); }, isA<FrmVQMSGBOX>},
        {"input-method dialog", [](FrmTm&) { WindowInstance<FrmIME>::get()->exec(); }, isA<FrmIME>},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        bool busy = false;
        bool done = false;
        bool redClicked = false;
        {
            ModalWatcher watcher([&](QWidget* modal) {
                if (busy)
                    return;
                busy = true;
                if (!done && box.is(modal)) {
                    const QList<QPair<QString, xcb_window_t>> named = {
                        {"box", idOf(modal)}, {"panel", idOf(panel)}, {"editor", idOf(editor)}};
                    EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(named); }, 5000))
                        << "opened: " << describe(named).toStdString();
                    struct Target {
                        const char* name;
                        QWidget* widget;
                        QPoint at;
                    };
                    // Where the box (centred on the editor) leaves the panel and the editor bare;
                    // the panel's top row of buttons may lie under it.
                    QWidget* peekButton = panel->button(panel::Command::AnswerPeek);
                    const Target targets[] = {
                        {"the panel's task text", panel->RtbTM->viewport(), panel->RtbTM->viewport()->rect().center()},
                        {"a panel button (查看答案)", peekButton, peekButton->rect().center()},
                        {"the editor, where nothing is", editor, QPoint(editor->width() / 8, editor->height() / 2)},
                    };
                    for (const Target& t : targets) {
                        SCOPED_TRACE(t.name);
                        ASSERT_FALSE(modal->frameGeometry().contains(t.widget->mapToGlobal(t.at))) << "under the box";
                        ASSERT_NO_FATAL_FAILURE(pressOnXAndWait(t.widget, t.at));
                        EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(named); }, 5000))
                            << describe(named).toStdString();
                    }
                    done = true;
                    clickUntilReached(answerOf(modal));
                } else if (auto* warning = qobject_cast<FrmCZTS*>(modal); warning && !box.is(modal) && !done) {
                    // The question opens from the warning's red button (我想立即看答案), pressed
                    // once. Until the question is answered the warning stays open whenever the
                    // watcher sees it again (on a busy machine the wait below lets it run);
                    // afterwards it is closed as the other windows are.
                    // From the warning's own loop: the watcher's handler does not run again while it
                    // runs, and the question's loop has to run it.
                    if (redClicked) {
                        busy = false;
                        return;
                    }
                    redClicked = true;
                    QTimer::singleShot(0, warning, [this, warning] {
                        // Once the window manager has stacked the new warning.
                        const QList<QPair<QString, xcb_window_t>> named = {
                            {"warning", idOf(warning)}, {"panel", idOf(panel)}, {"editor", idOf(editor)}};
                        EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(named); }, 5000)) << describe(named).toStdString();
                        clickUntilReached(warning->Command2);
                    });
                } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    // Every other window the action opened, on the way to the row's box or after it.
                    dialog->done(qobject_cast<QMessageBox*>(modal) ? int(QMessageBox::No) : int(QDialog::Rejected));
                }
                busy = false;
            });
            box.open(*panel);
            EXPECT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, testsupport::LongWaitMs));
        }
        ASSERT_TRUE(done);
        if (box.editorKeepsWorking) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return inputFocus() == idOf(editor); }, 5000))
                << "the input focus is on " << std::hex << inputFocus() << ", the editor is " << idOf(editor);
        }
        // The next row starts from the exam again, its panel shown.
        ASSERT_NO_FATAL_FAILURE(startExam());
    }
}

TEST_F(ClicksOnX, AnotherProgramsWindowGoesUnderThePanelAndTheEditorAtARealClickIntoThem)
{
    struct Click {
        const char* name;
        QWidget* on;
        QPoint at;
    };
    if (underWindowManager("icewm"))
        GTEST_SKIP() << "IceWM leaves another program's active window over the editor the program raises (not mended)";
    const Click clicks[] = {
        {"the panel's frame, where nothing of the panel acts", panel, QPoint(2, panel->height() / 2)},
        {"the editor, away from its hot spots", editor, QPoint(editor->width() / 8, editor->height() / 2)},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        // Over the editor's upper middle, clear of both points clicked.
        OtherProgram other(QRect(300, 60, 400, 300));
        const QList<QPair<QString, xcb_window_t>> covering = {{"other", other.window()}, {"editor", idOf(editor)}};
        ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAs(covering); }, testsupport::LongWaitMs))
            << describe(covering).toStdString();
        ASSERT_NO_FATAL_FAILURE(pressOnXAndWait(click.on, click.at));
        const QList<QPair<QString, xcb_window_t>> back = {
            {"panel", idOf(panel)}, {"editor", idOf(editor)}, {"other", other.window()}};
        EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(back); }, 5000)) << describe(back).toStdString();
    }
}

// A taskbar lists the windows it is not asked to leave out; chosen there, the panel, which takes
// no focus, could only be raised alone.
TEST_F(ClicksOnX, ThePanelStaysOutOfTheTaskbar)
{
    if (!windowManagerRuns())
        GTEST_SKIP() << "a taskbar is a window manager's";
    const QList<uint32_t> state = property(idOf(panel), "_NET_WM_STATE", XCB_ATOM_ATOM);
    EXPECT_TRUE(state.contains(atomNamed("_NET_WM_STATE_SKIP_TASKBAR"))) << "the window manager keeps the state it was given";
    EXPECT_TRUE(state.contains(atomNamed("_NET_WM_STATE_ABOVE"))) << "the panel stays above the editor";
    const QList<uint32_t> editorState = property(idOf(editor), "_NET_WM_STATE", XCB_ATOM_ATOM);
    EXPECT_FALSE(editorState.contains(atomNamed("_NET_WM_STATE_SKIP_TASKBAR"))) << "the editor is the program's entry";
}

TEST_F(ClicksOnX, ThePanelDocksInsideTheWorkAreaTheWindowManagerLeavesFree)
{
    const QRect area = workArea();
    if (!windowManagerRuns() || area.isEmpty())
        GTEST_SKIP() << "no work area without a window manager";
    const QRect at = frameOnScreen(idOf(panel));
    const QRect editorAt = frameOnScreen(idOf(editor));
    EXPECT_TRUE(area.contains(at)) << "editor " << editorAt.x() << "," << editorAt.y() << " " << editorAt.width() << "x"
                                   << editorAt.height() << "; panel " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
                                   << " in the work area " << area.x() << "," << area.y() << " " << area.width() << "x"
                                   << area.height();
    // Its status row (clock, name, input method) on screen, uncovered.
    const QRect row(panel->LblTime->mapToGlobal(QPoint(0, 0)), panel->LblTime->size());
    EXPECT_TRUE(area.contains(row));
}
