// What only the window system shows, read from a real X server: the test program runs once with
// no window manager and once under openbox (TRAINER_TEST_X), on a copy of the sample program with
// the program's own wiring of the windows, in an exam of paper 1.
//  - Every box that can open while the question panel shows belongs to the editor and lies
//    whole over the panel and the editor in the X server's stacking order.
//  - With no window manager, another program's window mapped over the editor and the panel
//    (it takes no focus, as a program started without a window manager does not) goes under
//    them again at the next question load, redo and click on the task text.
//  - A click on a panel button leaves the editor the active window: the panel takes no focus.
#include "../session/SampleSession.h"
#include "EventCounter.h"
#include "ModalWatcher.h"
#include "XServer.h"
#include "core/FrmStart.h"
#include "core/FrmVQMSGBOX.h"
#include "core/ProgramEnd.h"
#include "core/WindowStacking.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd2.h"
#include "session/FrmIME.h"
#include "session/PanelSessionStart.h"
#include "session/SaveFailure.h"

#include <QMessageBox>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "XWindows.h"

namespace {

// A box of the table: how it comes up while the panel shows, and whether a modal window is it.
struct Box {
    const char* name;
    std::function<void(FrmTm&)> open; // returns once every window it opened is answered
    std::function<bool(QWidget*)> is;
    bool overTheWarning = false; // belongs to the answer-peek warning it is asked from
};

template <class W>
bool isA(QWidget* w)
{
    return qobject_cast<W*>(w) != nullptr;
}

} // namespace

TEST_F(StackingOnX, EveryBoxOverThePanelBelongsToTheEditorAndLiesOverThePanelAndTheEditor)
{
    const Box boxes[] = {
        {"answer-peek warning", [](FrmTm& p) { clickOnX(p.button(panel::Command::AnswerPeek)); }, isA<FrmCZTS>},
        {"answer-peek question", [](FrmTm& p) { clickOnX(p.button(panel::Command::AnswerPeek)); },
         [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && qobject_cast<FrmCZTS*>(w->parentWidget()); }, true},
        {"time-out message",
         [this](FrmTm& p) {
             s.minutesLeft = 1;
             p.TimeKS.onTick();
         },
         [](QWidget* w) { return w->objectName() == QStringLiteral("TimeOutMessage"); }},
        {"first hand-in confirmation", [](FrmTm&) { FrmEnd1().exec(); }, isA<FrmEnd1>},
        {"final hand-in confirmation", [](FrmTm&) { FrmEnd2().exec(); }, isA<FrmEnd2>},
        {"保存失败 at a leave", [](FrmTm&) { savefailure::tell({savefailure::progress()}); }, isA<FrmVQMSGBOX>},
        {"the program's own message box",
         [](FrmTm&) { showMsgBox(QStringLiteral("提示"), MsgBoxIcon::Notice, QStringLiteral("一个提示")); }, isA<FrmVQMSGBOX>},
        {"input-method dialog", [](FrmTm&) { WindowInstance<FrmIME>::get()->exec(); }, isA<FrmIME>},
    };
    int row = 0;
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        ++row;
        bool seen = false;
        QString order;
        xcb_window_t owner = XCB_NONE;
        xcb_window_t expectedOwner = XCB_NONE;
        {
            QElapsedTimer since;
            ModalWatcher watcher([&](QWidget* modal) {
                if (!seen && box.is(modal)) {
                    if (!since.isValid()) {
                        since.start();
                        // A step's layout behind the box orders the windows, as the editor's
                        // layout timer does: the panel kept on top, the editor in front.
                        windows::setTopmost(panel);
                        windows::keepInFront(editor);
                    }
                    const QList<QPair<QString, xcb_window_t>> named = {
                        {"box", idOf(modal)}, {"panel", idOf(panel)}, {"editor", idOf(editor)}};
                    // The window manager stacks a new window once it has framed it: wait for the
                    // expected order a while, then take what the screen shows.
                    if (!stackedAs(named) && since.elapsed() < 5000)
                        return;
                    seen = true;
                    order = describe(named);
                    owner = transientFor(modal);
                    expectedOwner = idOf(box.overTheWarning ? modal->parentWidget() : editor);
                }
                // Every window the action opened is answered: the row's box once read, the
                // others on the way to it.
                if (auto* warning = qobject_cast<FrmCZTS*>(modal); warning && !box.is(modal)
                                                                    && !warning->property("asked").toBool()) {
                    warning->setProperty("asked", true);
                    QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
                    return;
                }
                if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && (seen || !box.is(modal)))
                    dialog->done(qobject_cast<QMessageBox*>(modal) ? int(QMessageBox::No) : int(QDialog::Rejected));
            });
            // The candidate works in the panel: a click on it (its clock, or its name line where
            // the row before clicked the clock: a click on the same place so soon would belong to
            // the last row's run of clicks) comes first.
            clickOnX(row % 2 ? panel->LblTime : panel->LblName);
            box.open(*panel);
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, testsupport::LongWaitMs));
        }
        ASSERT_TRUE(seen);
        EXPECT_EQ(order.toStdString(), "box, panel, editor");
        EXPECT_EQ(owner, expectedOwner) << "the box belongs to the editor (the peek's question to the warning)";
        // The next row starts from the exam again, its panel shown.
        ASSERT_NO_FATAL_FAILURE(startExam());
    }
}

TEST_F(StackingOnX, AnotherProgramsWindowGoesUnderTheEditorAndThePanelAtTheNextClickIntoThem)
{
    if (windowManagerRuns())
        GTEST_SKIP() << "a window manager raises the window it activates";
    struct Click {
        const char* name;
        std::function<void(FrmTm&)> act;
    };
    const Click clicks[] = {
        {"下一题", [](FrmTm& p) { p.CmdGN_Click(int(panel::Command::Next)); }},
        {"重做本题", [](FrmTm& p) { p.CmdGN_Click(int(panel::Command::Redo)); }},
        {"a click on the task text", [](FrmTm& p) { QTest::mouseClick(p.RtbTM->viewport(), Qt::LeftButton); }},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        // Over part of the editor, the left half of the task text and the panel's left buttons.
        const QRect panelArea = panel->frameGeometry();
        OtherProgram other(QRect(panelArea.left() - 280, panelArea.top() + 60, 480, 220));
        const QList<QPair<QString, xcb_window_t>> covered = {
            {"other", other.window()}, {"panel", idOf(panel)}, {"editor", idOf(editor)}};
        ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAs(covered); }, testsupport::LongWaitMs)) << describe(covered).toStdString();
        click.act(*panel);
        const QList<QPair<QString, xcb_window_t>> back = {
            {"panel", idOf(panel)}, {"editor", idOf(editor)}, {"other", other.window()}};
        EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(back); }, 5000)) << describe(back).toStdString();
    }
}

TEST_F(StackingOnX, AClickOnAPanelButtonLeavesTheEditorTheActiveWindow)
{
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
    testsupport::EventCounter panelActivated({panel}, QEvent::WindowActivate);
    QWidget* next = panel->button(panel::Command::Next);
    ASSERT_TRUE(next->isVisible());
    clickOnX(next);
    // The click acted: question 2. A window manager that focuses the window clicked does so
    // before it hands the press on; the toolkit asks for the activation at the press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.currentQuestion == 2; }, testsupport::LongWaitMs));
    EXPECT_FALSE(QTest::qWaitFor([&] { return panelActivated.count() > 0; }, 1500)) << "the panel took the activation";
    EXPECT_TRUE(editor->isActiveWindow());
}

// Under a window manager: another program's window activated, then the panel alone (a taskbar
// or window list does this). The panel comes forward with its editor, which takes the
// activation.
TEST_F(StackingOnX, ThePanelActivatedAloneComesForwardWithTheEditor)
{
    if (!windowManagerRuns())
        GTEST_SKIP() << "activation is a window manager's";
    const QRect panelArea = panel->frameGeometry();
    OtherProgram other(QRect(panelArea.left() - 280, panelArea.top() + 60, 480, 220));
    const QList<QPair<QString, xcb_window_t>> covering = {
        {"panel", idOf(panel)}, {"other", other.window()}, {"editor", idOf(editor)}};
    // Asked again until the window manager has framed the window and acted on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (stackedAs(covering) && !QApplication::activeWindow())
                return true;
            other.activate(other.window());
            return false;
        },
        testsupport::LongWaitMs))
        << describe(covering).toStdString();
    other.activate(idOf(panel));
    const QList<QPair<QString, xcb_window_t>> back = {
        {"panel", idOf(panel)}, {"editor", idOf(editor)}, {"other", other.window()}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAs(back) && editor->isActiveWindow(); }, 5000))
        << describe(back).toStdString();
}

// The second copy's notice comes before any window of the program: it belongs to none and opens
// centred on the screen (the toolkit's own placement put it 40 px high, guessing a title bar).
TEST(NoticeOnX, TheSecondCopysNoticeOpensCentredOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    setEndProgramHandler([] {});
    FrmStart::Platform platform;
    platform.anotherCopyRunning = [] { return true; };
    FrmStart::setPlatform(platform);
    QRect at;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || idOf(box) == XCB_NONE)
                return;
            xcb_connection_t* c = connection();
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, idOf(box)), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (!viewable)
                return;
            at = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
            box->done(QMessageBox::Ok);
        });
        WindowInstance<FrmStart>::get()->load();
    }
    WindowInstance<FrmStart>::unload();
    FrmStart::setPlatform({});
    setEndProgramHandler({});
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    ASSERT_FALSE(at.isEmpty());
    EXPECT_LE(std::abs(at.center().x() - centre.x()), 1) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(at.center().y() - centre.y()), 1) << at.x() << "," << at.y();
}
