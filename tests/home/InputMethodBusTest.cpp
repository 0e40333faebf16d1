// Input methods with a framework on the desktop's bus, on the sample bank with the real windows:
// loading the panel never starts the framework (a stand-in Fcitx5 on a private bus), and a
// framework that stopped is not asked.
#include "FakeFcitxBus.h"
#include "MainRoadTeardown.h"
#include "SampleProgram.h"
#include "TestSupport.h"
#include "core/HomePageLink.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "formats/UserRecords.h"
#include "home/FrmFengmian.h"
#include "home/SessionLaunchWindows.h"
#include "platform/InputMethodsDesktop.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"
#include "session/PanelSessionStart.h"

#include <QAction>
#include <QMenu>
#include <QMutexLocker>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PanelAndEditor final : public SessionLaunchWindows {
public:
    void unloadHomePage() override {}
    void showLogon() override {}
    void showPanelAndEditor() override { showPanelAndEditorForSession(); }
    void refuseStart(const QString&, const QString&) override {}
};

QString currentLayout()
{
    return QStringLiteral("English (United States)");
}

class InputMethodBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString skip, failure;
        if (!bus.start(&skip, &failure)) {
            if (!skip.isEmpty())
                GTEST_SKIP() << skip.toStdString();
            FAIL() << failure.toStdString();
        }
        {
            QMutexLocker lock(&bus.fake.mutex);
            bus.fake.available = {{"keyboard-us", "键盘 - 英语（美国）", "", "", "En", "en", false},
                                  {"pinyin", "拼音", "", "", "拼", "zh_CN", true}};
            bus.fake.group = {{"keyboard-us", ""}, {"pinyin", ""}};
        }
        methods = std::make_unique<DesktopInputMethods>(bus.connect(QStringLiteral("program")), currentLayout);
        setInputMethods(methods.get());

        const QString program = testsupport::openSampleProgram(dir);
        ASSERT_FALSE(program.isEmpty());
        // The input-method setting is on: the home page reads it when it is built.
        records::writeImeSetting(program, true);
        FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
        setHomePageLink(&homeLink);
        joinEditorAndPanel();
        FrmFengmian::setSessionWindows(&sessionWindows);
        installExitLianXi();
        leaveHooks().armHomeReturn = [] { WindowInstance<FrmFengmian>::get()->TimFH->setEnabled(true); };
        imemenu::installImeMenu();
        s.useInputMethod = true;
    }

    void TearDown() override
    {
        mainroad::tearDown();
        setInputMethods(nullptr);
        methods.reset();
    }

    // A practice of unit 0 with the panel and the editor shown.
    void startUnit0()
    {
        FrmFengmian* p = WindowInstance<FrmFengmian>::get();
        p->show();
        p->ClickBotn_Click(16);
        p->ClickBotn_Click(50);
        p->ClickBotn_Click(37);
        p->ClickBotn_Click(20);
        mainroad::settle();
        ASSERT_TRUE(FrmTm::isLoaded());
        ASSERT_TRUE(FrmMain::isLoaded());
        FrmTm::get()->TimerREDO.onTick();
        FrmMain::get()->engine().Timer2_Tick();
    }

    // The next step of the current question; the first question's second step expects text.
    void nextStep()
    {
        FrmMain* editor = FrmMain::get();
        editor->engine().doNext();
        editor->drawScene();
    }

    QAction* item(const QString& name) { return imemenu::imeMenuOf(*FrmTm::get())->findChild<QAction*>(name); }

    fakefcitx::PrivateSessionBus bus;
    std::unique_ptr<DesktopInputMethods> methods;
    SessionState& s = sessionState();
    FrmFengmianLink homeLink;
    PanelAndEditor sessionWindows;
    testsupport::TempFolder dir;
};

} // namespace

TEST_F(InputMethodBus, LoadingThePanelNeverStartsTheFramework)
{
    // The bus could start the framework, which does not run.
    ASSERT_TRUE(bus.frameworkActivatable());
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    nextStep();
    EXPECT_EQ(item(QStringLiteral("mEng"))->text(), QStringLiteral("英语（美国）"));
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(item(QStringLiteral("mCn%1").arg(k))->isVisible()) << k;

    // Choosing the keyboard layout focuses the box and switches nothing.
    item(QStringLiteral("mEng"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmMain::get()->Text1->hasFocus(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bus.frameworkWasStarted());
    EXPECT_FALSE(bus.frameworkOnBus());
}

TEST_F(InputMethodBus, AfterTheFrameworkStopsAChoiceIsHarmlessAndTheNextPanelOffersTheLayout)
{
    ASSERT_TRUE(bus.startFramework());
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    nextStep();
    ASSERT_TRUE(item(QStringLiteral("mCn1"))->isVisible());

    bus.stopFramework();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.frameworkOnBus(); }, 5000));
    item(QStringLiteral("mCn1"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmMain::get()->Text1->hasFocus(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bus.frameworkWasStarted());
    {
        QMutexLocker lock(&bus.fake.mutex);
        EXPECT_TRUE(bus.fake.activated.isEmpty());
    }

    // Leave; the next session's panel offers the keyboard layout alone.
    FrmTm::get()->CmdGN_Click(5);
    ASSERT_TRUE(WindowInstance<FrmFengmian>::isLoaded());
    ASSERT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmFengmian>::get()->TimFH->isEnabled(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    EXPECT_FALSE(item(QStringLiteral("mCn1"))->isVisible());
    EXPECT_FALSE(bus.frameworkWasStarted());
}
