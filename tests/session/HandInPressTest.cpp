// The hand-in confirmations and quick presses: the final confirmation opening under the first
// one's hand-in button takes nothing of the run of clicks that opened it, and each confirmation
// keeps its reading time from its own appearance.
#include "ExamDialogsFixture.h"

// The final confirmation opens where the first one's hand-in button was. The further clicks of
// a quick run of clicks on that button, and the release of a press that began before the
// dialog came up, must not hand the paper in unseen; a press once the run is over does. The
// presses carry the times the test gives them.
TEST_F(ExamDialogs, QuickClicksOnTheFirstConfirmationDoNotPressTheSecond)
{
    openPanel();
    folder.writeLines(QStringLiteral("bank/288891.mxy"), {QStringLiteral("0102"), QStringLiteral("40")});
    const int interval = pressguard::runInterval();
    testsupport::TimedPresses presses;
    QPoint at;
    QStringList steps;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<HandInDialog*>(modal);
            if (!dialog)
                return;
            if (dialog->objectName() == QStringLiteral("FrmEnd1")) {
                at = presses.centreOf(dialog->Command1);
                presses.click(dialog, at, 0);
                return;
            }
            if (steps.isEmpty()) {
                steps << (presses.centreOf(dialog->Command1) == at ? QStringLiteral("under the pointer")
                                                                  : QStringLiteral("elsewhere"));
                // The second and third clicks of the run; a release without its press on
                // either button.
                presses.click(dialog, at, 220);
                presses.click(dialog, at, 440);
                QTest::mouseRelease(dialog->Command1, Qt::LeftButton);
                QTest::mouseRelease(dialog->Command2, Qt::LeftButton);
                steps << (dialog->isVisible() ? QStringLiteral("final confirmation still up") : QStringLiteral("gone"));
                // The run is over: a click now is the candidate's.
                presses.click(dialog, at, 440 + interval + 1);
                steps << (dialog->isVisible() ? QStringLiteral("press after the run ignored") : QStringLiteral("handed in"));
            }
        });
        handin::showFrmEnd1();
    }
    EXPECT_EQ(steps, (QStringList{QStringLiteral("under the pointer"), QStringLiteral("final confirmation still up"),
                                  QStringLiteral("handed in")}));
    EXPECT_TRUE(FrmChengji::isLoaded());
}

namespace {

// Each hand-in confirmation, answered by a second press some time after the press that showed
// it: the panel's hand-in for the first, the first one's hand-in for the final one, which opens
// with its hand-in button under the pointer. The box appears at that click's release (20 ms
// after its press); the program takes no time on the steady clock, so the events' own times
// alone say how long the box has been up.
struct ReadingCase {
    const char* box;
    int secondPressMs; // after the press that showed the box
    bool acts;         // the box's hand-in is taken
};

void PrintTo(const ReadingCase& c, std::ostream* out)
{
    *out << c.box << "_" << c.secondPressMs << "ms";
}

class HandInReadingTime : public ExamDialogs, public ::testing::WithParamInterface<ReadingCase> {
protected:
    void SetUp() override
    {
        ExamDialogs::SetUp();
        pressguard::setClock([] { return qint64(0); });
    }
    void TearDown() override
    {
        pressguard::setClock({});
        ExamDialogs::TearDown();
    }
};

} // namespace

// A hand-in cannot be undone: each confirmation keeps its reading time from its own appearance,
// whether the press comes in a run of clicks (the final box under the first one's button) or
// from afar (the first box after the panel's button), and it acts once that time is over.
TEST_P(HandInReadingTime, NoConfirmationTakesAPressBeforeItsReadingTime)
{
    const ReadingCase c = GetParam();
    FrmTm* panel = openPanel();
    folder.writeLines(QStringLiteral("bank/288891.mxy"), {QStringLiteral("0102"), QStringLiteral("40")});
    handin::installHandIn();
    testsupport::TimedPresses presses;
    const bool final = QLatin1String(c.box) == QLatin1String("FrmEnd2");
    bool pressed = false; // the second press was made on the box
    bool tookIt = false;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<HandInDialog*>(modal);
            if (!dialog)
                return;
            const bool isFinal = dialog->objectName() == QStringLiteral("FrmEnd2");
            if (isFinal == final && !pressed) {
                pressed = true;
                presses.click(dialog, presses.centreOf(dialog->Command1), c.secondPressMs);
                tookIt = !dialog->isVisible();
                if (!tookIt) // back to the exam, long after
                    presses.click(dialog, presses.centreOf(dialog->Command2), 10000);
            } else if (!isFinal) {
                // Shows the final box with its hand-in button under the pointer.
                presses.click(dialog, presses.centreOf(dialog->Command1), 0);
            } else {
                // The final box after a first one that took its press.
                presses.click(dialog, presses.centreOf(dialog->Command2), 20000);
            }
        });
        QWidget* handIn = panel->button(panel::Command::HandIn);
        if (final)
            presses.click(handIn, presses.centreOf(handIn), -5000);
        else
            presses.click(handIn, presses.centreOf(handIn), 0);
        settleEvents();
    }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(tookIt, c.acts);
    EXPECT_EQ(FrmChengji::isLoaded(), final && c.acts) << "handed in";
}

INSTANTIATE_TEST_SUITE_P(Table, HandInReadingTime,
                         ::testing::ValuesIn(std::vector<ReadingCase>{
                             {"FrmEnd1", 100, false}, {"FrmEnd1", 300, false}, {"FrmEnd1", 450, false},
                             {"FrmEnd1", 500, false}, {"FrmEnd1", 550, false}, {"FrmEnd1", 600, false},
                             {"FrmEnd1", 650, true},   {"FrmEnd1", 800, true},   {"FrmEnd2", 100, false},
                             {"FrmEnd2", 300, false}, {"FrmEnd2", 450, false}, {"FrmEnd2", 500, false},
                             {"FrmEnd2", 550, false}, {"FrmEnd2", 600, false}, {"FrmEnd2", 650, true},
                             {"FrmEnd2", 800, true}}),
                         [](const auto& info) {
                             return std::string(info.param.box) + "_" + std::to_string(info.param.secondPressMs) + "ms";
                         });
