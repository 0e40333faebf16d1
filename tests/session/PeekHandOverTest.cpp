// The answer peek's 是 hands the paper over to the demonstration player. What the hand that
// answered does next belongs to the question, not to the player nor to the panel it replaces: a
// Return held on 是 (its repeats, and its release once the player is up), and a press on the
// panel during the hand-over. The demonstration plays to its end either way. On a copy of the
// sample program with the program's own wiring; the player's timers run on a virtual clock.
#include "../demo/VirtualClock.h"
#include "EventCounter.h"
#include "ModalWatcher.h"
#include "PressCounter.h"
#include "SampleSession.h"
#include "TimedPresses.h"
#include "session/FrmCZTS.h"
#include "session/PanelSessionStart.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using samplesession::Kind;

// A Return as the keyboard sends it: the first press, the repeats while it is held, the release.
void sendReturn(QWidget* to, QEvent::Type type, bool repeat)
{
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
    QSpontaneKeyEvent::setSpontaneous(&key);
    QApplication::instance()->notify(to, &key);
}

// How the peek's question is answered, and what the hand does during the hand-over and once
// the player is up.
struct Answer {
    const char* name;
    // Answers the question box with 是.
    std::function<void(QMessageBox&, testsupport::TimedPresses&)> yes;
    // During the hand-over, on the panel or the editor.
    std::function<void(FrmTm&, testsupport::TimedPresses&)> meanwhile;
    // Once the player is up.
    std::function<void(QWidget& player)> then;
};

const Answer kAnswers[] = {
    {"ReturnHeldOnYes",
     [](QMessageBox& box, testsupport::TimedPresses&) {
         QWidget* focus = box.focusWidget() ? box.focusWidget() : &box;
         sendReturn(focus, QEvent::KeyPress, false);
     },
     [](FrmTm& panel, testsupport::TimedPresses&) {
         for (int i = 0; i < 3; ++i)
             sendReturn(&panel, QEvent::KeyPress, true);
     },
     [](QWidget& player) {
         for (int i = 0; i < 3; ++i) {
             sendReturn(&player, QEvent::KeyRelease, true);
             sendReturn(&player, QEvent::KeyPress, true);
         }
         sendReturn(&player, QEvent::KeyRelease, false);
     }},
    {"PressOnThePanel150msAfterYes",
     [](QMessageBox& box, testsupport::TimedPresses& presses) {
         QAbstractButton* yes = box.button(QMessageBox::Yes);
         presses.click(yes, testsupport::TimedPresses::centreOf(yes), 0);
     },
     [](FrmTm& panel, testsupport::TimedPresses& presses) {
         QWidget* next = panel.button(panel::Command::Next);
         ASSERT_TRUE(next->isVisible());
         presses.click(next, testsupport::TimedPresses::centreOf(next), 150);
     },
     [](QWidget&) {}},
    // The editor is still shown during the hand-over: a click on it, or a key typed into it,
    // would act on the question that the player is about to show from its first step.
    {"PressOnTheEditor150msAfterYes",
     [](QMessageBox& box, testsupport::TimedPresses& presses) {
         QAbstractButton* yes = box.button(QMessageBox::Yes);
         presses.click(yes, testsupport::TimedPresses::centreOf(yes), 0);
     },
     [](FrmTm&, testsupport::TimedPresses& presses) {
         FrmMain* editor = FrmMain::get();
         ASSERT_TRUE(editor->isVisible());
         testsupport::PressCounter reached(editor);
         presses.click(editor, testsupport::TimedPresses::centreOf(editor), 150);
         EXPECT_EQ(reached.presses + reached.releases, 0) << "the editor took a click during the hand-over";
     },
     [](QWidget&) {}},
    {"KeyOnTheEditorAfterYes",
     [](QMessageBox& box, testsupport::TimedPresses& presses) {
         QAbstractButton* yes = box.button(QMessageBox::Yes);
         presses.click(yes, testsupport::TimedPresses::centreOf(yes), 0);
     },
     [](FrmTm&, testsupport::TimedPresses&) {
         FrmMain* editor = FrmMain::get();
         ASSERT_TRUE(editor->isVisible());
         QWidget* to = editor->focusWidget() ? editor->focusWidget() : editor;
         testsupport::EventCounter counter({to}, {QEvent::KeyPress, QEvent::KeyRelease});
         sendReturn(to, QEvent::KeyPress, false);
         sendReturn(to, QEvent::KeyRelease, false);
         EXPECT_EQ(counter.count(), 0) << "the editor took a key during the hand-over";
     },
     [](QWidget&) {}},
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << answer.name;
}

class PeekHandOver : public ::testing::TestWithParam<Answer>, protected samplesession::WiredSampleProgram {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        FrmYanShi::setTimerFactory(clock.factory());
    }
    void TearDown() override
    {
        close();
        FrmYanShi::setTimerFactory({});
    }

    VirtualClock clock;
};

} // namespace

TEST_P(PeekHandOver, TheDemonstrationPlaysToItsEnd)
{
    const Answer& answer = GetParam();
    samplesession::prepareStart(Kind::FixedPaper, bank);
    showPanelAndEditorForSession();
    FrmTm* panel = FrmTm::get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->TimerREDO.isEnabled() && panel->isVisible(); },
                                testsupport::LongWaitMs));
    const int question = s.currentQuestion;

    testsupport::TimedPresses presses;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            if (auto* warning = qobject_cast<FrmCZTS*>(modal); warning && !warning->property("asked").toBool()) {
                warning->setProperty("asked", true);
                QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
            } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                answer.yes(*box, presses);
            }
        });
        panel->CmdGN_Click(int(panel::Command::AnswerPeek));
    }
    ASSERT_TRUE(panel->TimStartYS.isEnabled()) << "the hand-over to the player is under way";
    answer.meanwhile(*panel, presses);
    ASSERT_TRUE(QTest::qWaitFor([] { return FrmYanShi::isLoaded() && FrmYanShi::get()->isVisible(); },
                                testsupport::LongWaitMs));
    FrmYanShi* player = FrmYanShi::get();
    int left = 0;
    player->engine().onStepLeft = [&] { ++left; };
    const int steps = player->engine().stepLimit();
    answer.then(*player);
    EXPECT_FALSE(player->engine().TimEnd().isEnabled()) << "the demonstration was cut off";

    for (int i = 0; i < 20000 && FrmYanShi::isLoaded() && clock.step(); ++i) {
    }
    EXPECT_FALSE(FrmYanShi::isLoaded()) << "the player did not end";
    EXPECT_EQ(left, steps - 1) << "every step up to the last was played";
    EXPECT_EQ(s.currentQuestion, question);
}

INSTANTIATE_TEST_SUITE_P(Answers, PeekHandOver, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });
