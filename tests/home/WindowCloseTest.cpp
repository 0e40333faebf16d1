// Every top-level window of the program meets a close from the window manager (title-bar
// close, Alt+F4, the task bar's close): the real windows on the sample bank, offscreen, wired
// as start-up wires them. The close is delivered as the window system delivers it, to the
// window's native window, so the widget sees a spontaneous close event. Each window either does
// what its own close or return command does, or refuses; afterwards a window is visible or the
// program has ended (endProgram ends the process, and the kernel drops the single-copy lock
// with it).
#include "SampleProgram.h"
#include "MainRoadTeardown.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "core/Endpoints.h"
#include "core/FrmPicture.h"
#include "core/FrmVQMSGBOX.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/PaperPanel.h"
#include "home/ProgramWiring.h"
#include "home/SessionLaunchWindows.h"
#include "home/UnitPanel.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmEnd2.h"
#include "session/FrmIME.h"
#include "session/FrmLogon.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"
#include "session/PanelHooks.h"
#include "session/PanelSessionStart.h"
#include "update/BankUpdate.h"
#include "update/FrmAbout.h"
#include "update/FrmUpdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using mainroad::settle;

// A close as the window manager sends it: to the native window, which asks the widget with a
// spontaneous close event and hides it when the widget accepts.
void closeFromOutside(QWidget* w)
{
    QWindow* native = w->windowHandle();
    ASSERT_NE(native, nullptr) << w->objectName().toStdString();
    QCloseEvent close;
    QCoreApplication::sendEvent(native, &close);
}

bool anyWindowVisible()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    return std::any_of(all.begin(), all.end(), [](QWidget* w) { return w->isVisible() && !w->isMinimized(); });
}

// Runs act on the window find returns, once it is up (polling from the event loop, so that it
// also reaches a modal window from inside its own loop).
std::unique_ptr<QTimer> whenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    QTimer* t = poll.get();
    QObject::connect(t, &QTimer::timeout, [t, find = std::move(find), act = std::move(act)] {
        QWidget* w = find();
        if (!w || !w->isVisible())
            return;
        t->stop();
        act(w);
    });
    poll->start();
    return poll;
}

// A hand-in confirmation takes no press within the double-click interval after it came up: the
// button is pressed again until the dialog has gone.
void pressUntilClosed(QWidget* dialog, VemoButton* button)
{
    QPointer<QWidget> d(dialog);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (d && d->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
            return !d || !d->isVisible();
        },
        30000));
}

template <class W>
QWidget* loadedInstance()
{
    return WindowInstance<W>::isLoaded() ? WindowInstance<W>::get() : nullptr;
}

template <class W>
QWidget* modal()
{
    return qobject_cast<W*>(QApplication::activeModalWidget());
}

enum class Start { Home, Practice, Logon, Exam };

// What the close leaves: the window still up (refused), the window gone with another window
// up, or the program ended.
enum class After { Refused, Closed, Ended };

class WindowClose;

struct Row {
    const char* window;
    Start start;
    std::function<void(WindowClose&)> open; // opens the window (a modal one returns when it closes)
    std::function<QWidget*()> find;         // the window, once it is up
    After after;
    std::function<void(WindowClose&)> check = {};     // what else the close must have done
    std::function<void(QWidget*)> wayOut = {};        // a refused modal window: its own way out
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << r.window;
}

class WindowClose : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
        errors::setReportHook([](const QString&, int, const QString&) {});
        setEndProgramHandler([this] { ++ended; });
        endpoints::setUpdateServer(server.baseUrl());
        bankupdate::services().askYesNo = [](const QString&, const QString&) { return false; };
        bankupdate::services().tell = [](const QString&, const QString&) {};
        // The wiring of start-up.
        program::WiringSeams seams;
        seams.screen = [] { return QRect(0, 0, 1024, 768); };
        program::wireWindows(seams);
    }

    void TearDown() override
    {
        if (FrmYanShi::isLoaded())
            WindowInstance<FrmYanShi>::unload();
        if (FrmChengji::isLoaded())
            FrmChengji::unload();
        FrmLogon::unload();
        if (WindowInstance<FrmUpdata>::isLoaded())
            WindowInstance<FrmUpdata>::unload();
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        mainroad::tearDown();
    }

public:
    FrmFengmian* home() { return WindowInstance<FrmFengmian>::get(); }
    FrmTm* panel() { return FrmTm::get(); }

    void start(Start where)
    {
        home()->show();
        if (where == Start::Home)
            return;
        if (where == Start::Practice) {
            // The table unit, whose question 6 has an effect picture.
            home()->ClickBotn_Click(commandtable::UnitTab);
            home()->ClickBotn_Click(unitpanel::FirstUnitButton + 5);
            home()->ClickBotn_Click(unitpanel::FirstFilterButton);
            home()->ClickBotn_Click(unitpanel::StartButton);
            settle();
            ASSERT_TRUE(FrmTm::isLoaded());
            panel()->TimerREDO.onTick();
            FrmMain::get()->engine().Timer2_Tick();
            return;
        }
        home()->ClickBotn_Click(commandtable::PaperTab);
        home()->ClickBotn_Click(paperpanel::FirstStartButton);
        settle();
        ASSERT_TRUE(FrmLogon::isLoaded());
        if (where == Start::Logon)
            return;
        FrmLogon* logon = FrmLogon::showLogon();
        logon->Timer1_Timer();
        logon->CmdLog_Click();
        while (FrmLogon::isLoaded())
            logon->Timer2_Timer();
        ASSERT_TRUE(QTest::qWaitFor([] { return FrmTm::isLoaded() && FrmTm::get()->isVisible(); }, testsupport::LongWaitMs));
    }

    // Answers the home page's leave question when it comes: 1 confirms, 0 cancels.
    void answerLeaveQuestion(int button)
    {
        answerer = whenUp(&loadedInstance<FrmVQMSGBOX>, [button](QWidget* w) {
            QTest::mouseClick(static_cast<FrmVQMSGBOX*>(w)->LblClick[size_t(button)], Qt::LeftButton);
        });
    }

    testsupport::TempFolder dir;
    testsupport::LocalHttpServer server;
    int ended = 0;
    std::unique_ptr<QTimer> answerer;
};

TEST_P(WindowClose, EndsUpWithAWindowOrWithTheProgramEnded)
{
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(row.start));

    bool closed = false;
    bool stillUp = false;
    bool somethingUp = false;
    int endedAtClose = 0;
    auto closer = whenUp(row.find, [&](QWidget* w) {
        QPointer<QWidget> window(w);
        closeFromOutside(w);
        closed = true;
        stillUp = window && window->isVisible();
        somethingUp = anyWindowVisible();
        endedAtClose = ended;
        if (stillUp && row.wayOut)
            row.wayOut(window);
    });
    if (row.open)
        row.open(*this);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, testsupport::LongWaitMs)) << "the window never came up";
    settle();

    EXPECT_TRUE(endedAtClose > 0 || somethingUp) << "no window left, and the program runs on";
    switch (row.after) {
    case After::Refused:
        EXPECT_TRUE(stillUp) << "the close was not refused";
        EXPECT_EQ(endedAtClose, 0);
        break;
    case After::Closed:
        EXPECT_FALSE(stillUp) << "the window stayed up";
        EXPECT_EQ(endedAtClose, 0);
        break;
    case After::Ended:
        EXPECT_EQ(endedAtClose, 1);
        break;
    }
    if (row.check)
        row.check(*this);
    EXPECT_TRUE(ended > 0 || anyWindowVisible()) << "no window left after the close settled";
}

QWidget* homePage()
{
    return loadedInstance<FrmFengmian>();
}

void homeStaysUp(WindowClose& t)
{
    EXPECT_TRUE(t.home()->isVisible());
    EXPECT_EQ(t.ended, 0);
}

void sessionStaysUp(WindowClose&)
{
    EXPECT_TRUE(FrmTm::get()->isVisible());
    EXPECT_TRUE(FrmMain::get()->isVisible());
}

const Row kRows[] = {
    {"home page, the leave question cancelled", Start::Home, [](WindowClose& t) { t.answerLeaveQuestion(0); },
     homePage, After::Refused, homeStaysUp},
    {"home page, the leave question confirmed", Start::Home, [](WindowClose& t) { t.answerLeaveQuestion(1); },
     homePage, After::Ended},
    {"home page's message box", Start::Home, [](WindowClose& t) { t.home()->ClickBotn_Click(commandtable::ExitButton); },
     &loadedInstance<FrmVQMSGBOX>, After::Closed, homeStaysUp},
    {"update window", Start::Home, [](WindowClose& t) { t.home()->ClickBotn_Click(commandtable::UpdateButton); }, &loadedInstance<FrmUpdata>,
     After::Closed,
     [](WindowClose& t) {
         homeStaysUp(t);
         EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
     }},
    {"About box", Start::Home, [](WindowClose& t) { t.home()->LblInfo_Click(0); }, &modal<FrmAbout>, After::Closed,
     homeStaysUp},
    {"editor", Start::Practice, {}, [] { return static_cast<QWidget*>(FrmMain::get()); }, After::Refused,
     sessionStaysUp},
    {"question panel", Start::Practice, {}, [] { return static_cast<QWidget*>(FrmTm::get()); }, After::Refused,
     sessionStaysUp},
    {"picture pop-up", Start::Practice,
     [](WindowClose& t) {
         t.panel()->CmTNO_Click(6);
         FrmMain::get()->engine().Timer2_Tick();
         ASSERT_TRUE(t.panel()->Image2->isVisible());
         t.panel()->Image2_Click();
     },
     &loadedInstance<FrmPicture>, After::Closed,
     [](WindowClose& t) {
         sessionStaysUp(t);
         // Hidden as by the panel's own button: the button offers to show it again, and does.
         EXPECT_EQ(t.panel()->Image2->caption(), "显示图片");
         t.panel()->Image2_Click();
         EXPECT_TRUE(WindowInstance<FrmPicture>::get()->isVisible());
     }},
    {"input-method setting", Start::Practice,
     [](WindowClose& t) { panelHooks().imeSettingClicked(*t.panel()); }, &loadedInstance<FrmIME>, After::Closed,
     [](WindowClose& t) {
         sessionStaysUp(t);
         EXPECT_FALSE(t.panel()->isMinimised());
     }},
    {"demonstration player", Start::Practice, [](WindowClose& t) { t.panel()->CmdGN_Click(panel::Command::Demonstration); },
     &loadedInstance<FrmYanShi>, After::Closed,
     [](WindowClose&) {
         // The demonstration ends and hands back to the editor and the panel.
         EXPECT_FALSE(sessionState().demoRunning);
         EXPECT_TRUE(QTest::qWaitFor([] { return FrmTm::get()->isVisible() && FrmMain::get()->isVisible(); }, testsupport::LongWaitMs));
     }},
    {"log-on", Start::Logon, {}, [] { return loadedInstance<FrmLogon>(); }, After::Refused},
    {"log-on's quit question", Start::Logon, [](WindowClose&) { FrmLogon::showLogon()->CmdExit_Click(); },
     &modal<QMessageBox>, After::Closed,
     [](WindowClose&) { EXPECT_TRUE(loadedInstance<FrmLogon>() && loadedInstance<FrmLogon>()->isVisible()); }},
    {"first hand-in confirmation", Start::Exam, [](WindowClose& t) { t.panel()->CmdGN_Click(panel::Command::HandIn); }, &modal<FrmEnd1>,
     After::Refused, [](WindowClose&) { EXPECT_FALSE(FrmChengji::isLoaded()); },
     [](QWidget* w) { pressUntilClosed(w, static_cast<FrmEnd1*>(w)->Command2); }},
    {"final hand-in confirmation", Start::Exam,
     [](WindowClose& t) {
         auto confirmFirst = whenUp(&modal<FrmEnd1>, [](QWidget* w) {
             pressUntilClosed(w, static_cast<FrmEnd1*>(w)->Command1);
         });
         t.panel()->CmdGN_Click(panel::Command::HandIn);
     },
     &modal<FrmEnd2>, After::Refused, [](WindowClose&) { EXPECT_FALSE(FrmChengji::isLoaded()); },
     [](QWidget* w) { pressUntilClosed(w, static_cast<FrmEnd2*>(w)->Command2); }},
    {"answer-peek warning", Start::Exam, [](WindowClose& t) { t.panel()->CmdGN_Click(panel::Command::AnswerPeek); }, &modal<FrmCZTS>,
     After::Closed, [](WindowClose&) { EXPECT_TRUE(isExam(sessionState())); }},
    {"score report", Start::Exam, [](WindowClose&) { handin::handIn(); },
     &loadedInstance<FrmChengji>,
     After::Closed,
     [](WindowClose& t) {
         // As its return button: back to the home page.
         EXPECT_TRUE(QTest::qWaitFor([&] { return homePage() && t.home()->isVisible(); }, testsupport::LongWaitMs));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowClose, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.window; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
