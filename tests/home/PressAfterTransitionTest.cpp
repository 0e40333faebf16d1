// A click that replaces one page or window by another under the pointer, followed by the
// second click of a double-click at the same place: the new page takes nothing of it, and a
// click once the double-click interval is over acts at once. On the sample program with the
// real windows; every transition where something new appears under a button the user clicks.
// The presses carry the times the test gives them (no waiting).
#include "MainRoadTeardown.h"
#include "ModalWatcher.h"
#include "SampleProgram.h"
#include "PressCounter.h"
#include "SessionQuestions.h"
#include "TestSupport.h"
#include "TimedPresses.h"
#include "core/HomePageLink.h"
#include "core/PressGuard.h"
#include "formats/BankIndex.h"
#include "formats/QuestionSetFiles.h"
#include "home/CommandTable.h"
#include "home/PaperPanel.h"
#include "home/UnitPanel.h"
#include "platform/LinkOpener.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmLogon.h"
#include "session/PanelCommands.h"
#include "session/PanelSessionStart.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using mainroad::settle;
using testsupport::PressCounter;
using testsupport::TimedPresses;

class Transitions;

struct Transition {
    const char* name;
    // Brings the program to the window before and returns the button to click.
    std::function<QWidget*(Transitions&)> before;
    // After the click: the widget of the new page or window that the second click must not reach.
    std::function<QWidget*(Transitions&)> after;
    // How the click on the button is made, the last press at the time 0; returns where that
    // press was. Empty: a plain click on the button.
    std::function<QPoint(Transitions&, QWidget* button, TimedPresses&)> click;
};

void PrintTo(const Transition& transition, std::ostream* out)
{
    *out << transition.name;
}

class Transitions : public ::testing::TestWithParam<std::tuple<Transition, int>> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
        setEndProgramHandler([] {});
        program::WiringSeams seams;
        seams.homePage = &homeLink;
        seams.screen = [] { return QRect(0, 0, 1024, 768); };
        program::wireWindows(seams);
        links::setOpener([this](const QString& link) { opened << link; });
    }
    void TearDown() override
    {
        links::setOpener(nullptr);
        if (FrmLogon::isLoaded())
            FrmLogon::unload();
        FrmChengji::unload();
        mainroad::tearDown();
    }

public:
    FrmFengmian* home() { return WindowInstance<FrmFengmian>::get(); }

    // The home page on the unit panel with the first unit and all its questions chosen.
    void chooseUnit()
    {
        home()->show();
        home()->ClickBotn_Click(commandtable::UnitTab);
        home()->ClickBotn_Click(unitpanel::FirstUnitButton);
        home()->ClickBotn_Click(unitpanel::FirstFilterButton);
    }

    // A unit practice running: the panel and the editor up, its first question loaded.
    FrmTm* practice()
    {
        chooseUnit();
        home()->ClickBotn_Click(unitpanel::StartButton);
        settle();
        return FrmTm::get();
    }

    // The bank's first fixed paper in the session, as the paper panel's start leaves it.
    void paper()
    {
        SessionState& s = sessionState();
        const BankIndex bank = bankfiles::readBankIndex(s.dataPath);
        s.unitCount = bank.unitCount();
        s.fileOffset = 0;
        s.sourceIndex = 0;
        beginSession(s, ::fixedPaper, ::exam);
        testsupport::putQuestions(s, questionset::build(s.dataPath, bank.paper(0), 0, s.unitCount));
        s.currentStep = 1;
        s.minutesLeft = 50;
        s.examStartTime = QStringLiteral("2026-01-02 03:04:05");
        s.panelCloseAllowed = false;
    }

    // The paper running with its panel and editor up.
    FrmTm* exam()
    {
        paper();
        showPanelAndEditorForSession();
        settle();
        return FrmTm::get();
    }

    // The score report of the paper, handed in.
    FrmChengji* report()
    {
        exam();
        handin::handIn();
        settle();
        return WindowInstance<FrmChengji>::get();
    }

    testsupport::TempFolder dir;
    FrmFengmianLink homeLink;
    QStringList opened;
};

// The panel's button, once the panel is up.
QWidget* panelButton(panel::Command command)
{
    return FrmTm::isLoaded() ? FrmTm::get()->button(command) : nullptr;
}

const Transition kTransitions[] = {
    {"LeaveToTheHomePage", [](Transitions& t) -> QWidget* { return t.practice()->button(panel::Command::Leave); },
     [](Transitions& t) -> QWidget* { return t.home()->LblAD; }, {}},
    {"ListStartToThePanel",
     [](Transitions& t) -> QWidget* {
         t.chooseUnit();
         return t.home()->ClickBotn[unitpanel::StartButton];
     },
     [](Transitions&) { return panelButton(panel::Command::Leave); }, {}},
    {"HomeScreenToTheUnitPanel",
     [](Transitions& t) -> QWidget* {
         t.home()->show();
         return t.home()->ClickBotn[commandtable::FirstHomeTile];
     },
     [](Transitions& t) -> QWidget* { return t.home()->ClickBotn[unitpanel::FirstUnitButton]; }, {}},
    {"TabToThePaperPanel",
     [](Transitions& t) -> QWidget* {
         t.chooseUnit();
         return t.home()->ClickBotn[commandtable::PaperTab];
     },
     [](Transitions& t) -> QWidget* { return t.home()->ClickBotn[paperpanel::FirstStartButton]; }, {}},
    {"LogonToItsSecondScreen",
     [](Transitions& t) -> QWidget* {
         t.paper();
         FrmLogon* logon = FrmLogon::showLogon();
         logon->Timer1_Timer();
         return logon->CmdLog;
     },
     [](Transitions&) -> QWidget* { return WindowInstance<FrmLogon>::get()->Picture2; }, {}},
    {"HandInToTheReport", [](Transitions& t) -> QWidget* { return t.exam()->button(panel::Command::HandIn); },
     [](Transitions&) -> QWidget* { return WindowInstance<FrmChengji>::get()->Command2; },
     // Both confirmations are answered, the final one's hand-in at the time 0.
     [](Transitions&, QWidget* button, TimedPresses& presses) {
         QPoint last;
         ModalWatcher watcher([&](QWidget* modal) {
             auto* dialog = qobject_cast<HandInDialog*>(modal);
             if (!dialog)
                 return;
             const bool final = dialog->objectName() != QStringLiteral("FrmEnd1");
             last = presses.centreOf(dialog->Command1);
             presses.click(dialog, last, final ? 0 : -5000);
         });
         presses.click(button, presses.centreOf(button), -10000);
         return last;
     }},
    {"ReportBackToTheHomePage", [](Transitions& t) -> QWidget* { return t.report()->Command2; },
     [](Transitions& t) -> QWidget* { return t.home()->ClickBotn[commandtable::UnitTab]; }, {}},
    {"ReportToTheReview", [](Transitions& t) -> QWidget* { return t.report()->Command1; },
     [](Transitions&) { return panelButton(panel::Command::Next); }, {}},
};

// The second press, in milliseconds after the first; 0 stands for just after the interval.
constexpr int AfterTheInterval = 0;

} // namespace

TEST_P(Transitions, TheSecondClickOfADoubleClickDoesNotReachTheNewPage)
{
    const auto& [transition, delay] = GetParam();
    const int interval = pressguard::runInterval();
    ASSERT_GE(interval, 400); // the delays below lie within it
    const int second = delay == AfterTheInterval ? interval + 1 : delay;

    TimedPresses presses;
    QWidget* button = transition.before(*this);
    ASSERT_TRUE(button && button->isVisible());
    settle();
    QPoint at = presses.centreOf(button);
    if (transition.click)
        at = transition.click(*this, button, presses);
    else
        presses.click(button, at, 0);

    // The new page (some come up from a timer of the click's).
    QWidget* target = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            target = transition.after(*this);
            return target && target->isVisible();
        },
        testsupport::LongWaitMs));
    // Its control lies exactly where the button was (a page that fills its window covers it
    // already).
    QWidget* window = target->window();
    if (!target->rect().contains(target->mapFromGlobal(at))) {
        window->move(window->pos() + at - presses.centreOf(target));
        ASSERT_EQ(presses.centreOf(target), at);
    }
    QWidget* under = window->childAt(window->mapFromGlobal(at));
    ASSERT_TRUE(under == target || target->isAncestorOf(under));

    PressCounter counter(under);
    presses.click(window, at, second);
    settle();
    if (delay == AfterTheInterval) {
        EXPECT_EQ(counter.presses, 1);
        EXPECT_EQ(counter.releases, 1);
    } else {
        EXPECT_EQ(counter.presses, 0);
        EXPECT_EQ(counter.releases, 0);
        EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Transitions,
                         ::testing::Combine(::testing::ValuesIn(kTransitions),
                                            ::testing::Values(100, 250, 400, AfterTheInterval)),
                         [](const auto& info) {
                             const int delay = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_"
                                 + (delay == AfterTheInterval ? std::string("AfterTheInterval")
                                                              : std::to_string(delay) + "ms");
                         });

// The leave's banner, clicked once the double-click is over, opens its link as ever.
TEST_F(Transitions, TheBannerOpensItsLinkToAClickAfterTheInterval)
{
    TimedPresses presses;
    QWidget* leave = practice()->button(panel::Command::Leave);
    const QPoint at = presses.centreOf(leave);
    presses.click(leave, at, 0);
    QWidget* banner = home()->LblAD;
    ASSERT_TRUE(banner->isVisible());
    home()->move(home()->pos() + at - presses.centreOf(banner));
    presses.click(home(), at, 150);
    EXPECT_TRUE(opened.isEmpty());
    presses.click(home(), at, 150 + pressguard::runInterval() + 1);
    EXPECT_EQ(opened.size(), 1);
}

// A run of clicks on a link opens it once, however many clicks the run has; a click once the
// run is over opens it again.
TEST_F(Transitions, ARunOfClicksOnALinkOpensItOnce)
{
    sessionState().productInfo[2] = QStringLiteral("http://www.example.com/");
    home()->show();
    QWidget* link = home()->ClickBotn[commandtable::WebLinkButton];
    ASSERT_TRUE(link && link->isVisible());
    settle();
    const QPoint at = TimedPresses::centreOf(link);
    const struct {
        const char* name;
        std::vector<int> presses;
    } runs[] = {{"double-click", {0, 150}}, {"slow double-click", {0, 450}}, {"triple click", {0, 150, 300}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        opened.clear();
        TimedPresses presses;
        for (int t : run.presses)
            presses.click(home(), at, t);
        settle();
        EXPECT_EQ(opened.size(), 1);
        presses.click(home(), at, run.presses.back() + pressguard::runInterval() + 1);
        EXPECT_EQ(opened.size(), 2);
    }
}
