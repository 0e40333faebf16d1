// Input methods with a framework on the desktop's bus, on the sample bank with the real windows.
// The framework (a stand-in Fcitx5 on a private bus) switches the input context it saw focused
// last, and a window reports its focus to it only when it becomes the application's focus
// window. The method chosen in the question panel must reach the answer box's input context,
// whether the choice is made while the box is shown or on a step before it, the box then coming
// with the editor's drop-down still the focus window. Loading the panel never starts the
// framework, and a framework that stopped is not asked.
#include "FakeFcitxBus.h"
#include "MainRoadTeardown.h"
#include "SampleProgram.h"
#include "TestSupport.h"
#include "core/HomePageLink.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/UnitPanel.h"
#include "platform/InputMethods.h"
#include "platform/InputMethodsDesktop.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"
#include "session/PanelSessionStart.h"

#include <QAction>
#include <QApplication>
#include <QDBusMessage>
#include <QLineEdit>
#include <QMenu>
#include <QMutexLocker>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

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
        frontend = std::make_unique<fakefcitx::FakeFrontend>(bus.connect(fakefcitx::FakeFrontend::connectionName()));
        setInputMethods(methods.get());

        const QString program = testsupport::openSampleProgram(dir);
        ASSERT_FALSE(program.isEmpty());
        // The input-method setting is on: the home page reads it when it is built.
        records::writeImeSetting(program, true);
        program::WiringSeams seams;
        seams.homePage = &homeLink;
        seams.screen = [] { return QRect(0, 0, 1024, 768); };
        program::wireWindows(seams);
        s.useInputMethod = true;
    }

    void TearDown() override
    {
        mainroad::tearDown();
        setInputMethods(nullptr);
        frontend.reset();
        methods.reset();
    }

    // A practice of unit 0 with the panel and the editor shown.
    void startUnit0() { startUnit(0); }

    // A practice of the unit (counted from 0) with the panel and the editor shown.
    void startUnit(int unit)
    {
        FrmFengmian* p = WindowInstance<FrmFengmian>::get();
        p->show();
        p->ClickBotn_Click(commandtable::UnitTab);
        p->ClickBotn_Click(unitpanel::FirstUnitButton + unit);
        p->ClickBotn_Click(unitpanel::FirstFilterButton);
        p->ClickBotn_Click(unitpanel::StartButton);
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

    // Clicks the entry of the open pop-up menu whose text begins with `entry`, once the menu is
    // the focus window, while `open` (which opens the menu, and may wait in it) runs.
    void clickInPopup(const QString& entry, const std::function<void()>& open)
    {
        bool clicked = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || QGuiApplication::focusWindow() != menu->windowHandle())
                return;
            poll.stop();
            for (QAction* a : menu->actions()) {
                if (a->isVisible() && a->text().startsWith(entry)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    clicked = true;
                    return;
                }
            }
            menu->close();
        });
        poll.start();
        open();
        if (!clicked) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked || !poll.isActive(); }, testsupport::LongWaitMs));
        }
        poll.stop();
        ASSERT_TRUE(clicked) << "no entry " << entry.toStdString();
    }

    // The candidate chooses in the panel's input-method menu (opened by "EN").
    void chooseInPanel(const QString& entry)
    {
        clickInPopup(entry, [] { QTest::mouseClick(FrmTm::get()->LblIME, Qt::LeftButton); });
    }

    // The user types in another program: the framework sees that program's input context last.
    void focusAnotherProgram()
    {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/inputcontext/other"),
                                                        QStringLiteral("org.fcitx.Fcitx.InputContext1"), QStringLiteral("FocusIn"));
        bus.connect(QStringLiteral("another program")).call(m, QDBus::Block, testsupport::LongWaitMs);
        ASSERT_TRUE(bus.fake.logCopy().contains(QStringLiteral("focus other")));
    }

    // The window system gives the focus back to the editor some turns after its drop-down
    // closed, where it has not done so by itself.
    static void focusReturnsToTheEditor()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        FrmMain* editor = FrmMain::get();
        if (QGuiApplication::focusWindow() != editor->windowHandle())
            editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
    }

    // 拼音 chosen in an earlier session of this run, another program typed in, then a practice
    // of unit 3 (the first step of its first question is a box) in a new editor window whose
    // input context the framework answers createDelayMs late; returns once the box has the focus.
    void startUnit3WithTheMethodChosenEarlier(int createDelayMs)
    {
        ASSERT_TRUE(bus.startFramework());
        {
            QMutexLocker lock(&bus.fake.mutex);
            bus.fake.createDelayMs = createDelayMs;
        }
        for (const InputMethodEntry& e : methods->list()) {
            if (e.name == QStringLiteral("拼音"))
                s.keyboardLayout = e.handle;
        }
        ASSERT_NE(s.keyboardLayout, 0);
        ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());
        ASSERT_NO_FATAL_FAILURE(startUnit(2));
        FrmMain* editor = FrmMain::get();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([editor] { return testsupport::inSight(editor->Text1) && editor->Text1->hasFocus(); },
                                    testsupport::LongWaitMs));
    }

    // The input context that the framework saw focused last before its first switch to `method`.
    static QString focusedBeforeSwitch(const QStringList& log, const QString& method)
    {
        QString focused;
        for (const QString& e : log) {
            if (e == QStringLiteral("switch ") + method)
                return focused;
            if (e.startsWith(QStringLiteral("focus ")))
                focused = e.mid(6);
        }
        return QStringLiteral("(no switch)");
    }

    // Waits until the editor's input context runs `method`, and checks that the switch came
    // after the editor's focus report and reached no other input context.
    void expectEditorSwitchedTo(const QString& method)
    {
        QString ic;
        (void)QTest::qWaitFor([&] {
            ic = frontend->contextOf(FrmMain::get()->windowHandle());
            return !ic.isEmpty() && bus.fake.methodOfContext(ic) == method;
        }, testsupport::LongWaitMs);
        ASSERT_FALSE(ic.isEmpty()) << "the editor's input context was never created";
        const QStringList log = bus.fake.logCopy();
        const std::string shown = log.join(QLatin1String(", ")).toStdString();
        EXPECT_EQ(bus.fake.methodOfContext(ic).toStdString(), method.toStdString()) << shown;
        EXPECT_EQ(focusedBeforeSwitch(log, method).toStdString(), ic.toStdString()) << shown;
        EXPECT_EQ(log.count(QStringLiteral("switch ") + method), 1) << shown;
        EXPECT_TRUE(FrmMain::get()->Text1->hasFocus());
    }

    fakefcitx::PrivateSessionBus bus;
    std::unique_ptr<DesktopInputMethods> methods;
    std::unique_ptr<fakefcitx::FakeFrontend> frontend;
    SessionState& s = sessionState();
    FrmFengmianLink homeLink;
    testsupport::TempFolder dir;
};

} // namespace

TEST_F(InputMethodBus, TheMethodChosenWhileTheBoxIsShownReachesTheBox)
{
    ASSERT_TRUE(bus.startFramework());
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    nextStep();
    ASSERT_TRUE(testsupport::inSight(FrmMain::get()->Text1));

    // The candidate's click on the panel leaves the activation where it was: the panel takes none.
    ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());
    ASSERT_NO_FATAL_FAILURE(chooseInPanel(QStringLiteral("拼音")));
    expectEditorSwitchedTo(QStringLiteral("pinyin"));
}

TEST_F(InputMethodBus, TheMethodChosenBeforeTheBoxReachesTheBoxThatADropDownShows)
{
    ASSERT_TRUE(bus.startFramework());
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    FrmMain* editor = FrmMain::get();
    ASSERT_FALSE(testsupport::inSight(editor->Text1));

    // The choice on a step without a box: the editor comes to the front, nothing switches.
    // The candidate's click on the panel leaves the activation where it was: the panel takes none.
    ASSERT_NO_FATAL_FAILURE(focusAnotherProgram());
    ASSERT_NO_FATAL_FAILURE(chooseInPanel(QStringLiteral("拼音")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(bus.fake.logCopy().filter(QStringLiteral("switch")).isEmpty());

    // 文件 → 新建站点: the step's box gets the focus as the drop-down closes.
    ASSERT_NO_FATAL_FAILURE(clickInPopup(QStringLiteral("新建站点"), [editor] { QTest::mouseClick(editor->LMenu[0], Qt::LeftButton); }));
    ASSERT_TRUE(QTest::qWaitFor([editor] { return testsupport::inSight(editor->Text1); }, testsupport::LongWaitMs));
    ASSERT_NO_FATAL_FAILURE(focusReturnsToTheEditor());
    expectEditorSwitchedTo(QStringLiteral("pinyin"));
}

// A new editor window whose first step is a box: the window's input context exists only once
// the framework has answered its creation, so the switch has to wait for the framework to see
// that context focused; switched earlier, it lands on whatever context was focused before.
TEST_F(InputMethodBus, TheMethodChosenEarlierReachesTheFirstBoxOfANewEditorWindow)
{
    ASSERT_NO_FATAL_FAILURE(startUnit3WithTheMethodChosenEarlier(400));
    expectEditorSwitchedTo(QStringLiteral("pinyin"));
    EXPECT_EQ(bus.fake.methodOfContext(QStringLiteral("other")), QString()) << "the other program was not switched";
}

// The framework answers the new window's context only after the switch's time limit: the
// switch made at the limit reaches another context, so it is made again once the framework
// reports the window's context focused.
TEST_F(InputMethodBus, TheMethodChosenEarlierReachesANewWindowThatTheFrameworkAnswersAfterTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(startUnit3WithTheMethodChosenEarlier(DesktopInputMethods::FocusReportLimitMs + 1500));
    FrmMain* editor = FrmMain::get();
    QString ic;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        ic = frontend->contextOf(editor->windowHandle());
        return !ic.isEmpty() && bus.fake.methodOfContext(ic) == QStringLiteral("pinyin");
    }, testsupport::LongWaitMs));
    const QStringList log = bus.fake.logCopy();
    const std::string shown = log.join(QLatin1String(", ")).toStdString();
    ASSERT_FALSE(ic.isEmpty()) << shown;
    EXPECT_EQ(bus.fake.methodOfContext(ic).toStdString(), "pinyin") << shown;
    // The last switch came after the editor's context was focused, and no more followed it.
    const qsizetype focused = log.lastIndexOf(QStringLiteral("focus ") + ic);
    const qsizetype switched = log.lastIndexOf(QStringLiteral("switch pinyin"));
    EXPECT_GT(switched, focused) << shown;
    frontend->roundTrip(); // the last switch's report has reached the program
    EXPECT_EQ(bus.fake.logCopy().count(QStringLiteral("switch pinyin")), log.count(QStringLiteral("switch pinyin")));
    EXPECT_TRUE(editor->Text1->hasFocus());
}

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
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmMain::get()->Text1->hasFocus(); }, testsupport::LongWaitMs));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.frameworkOnBus(); }, testsupport::LongWaitMs));
    item(QStringLiteral("mCn1"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmMain::get()->Text1->hasFocus(); }, testsupport::LongWaitMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bus.frameworkWasStarted());
    {
        QMutexLocker lock(&bus.fake.mutex);
        EXPECT_TRUE(bus.fake.activated.isEmpty());
    }

    // Leave; the next session's panel offers the keyboard layout alone.
    FrmTm::get()->CmdGN_Click(panel::Command::Leave);
    ASSERT_TRUE(WindowInstance<FrmFengmian>::isLoaded());
    ASSERT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmFengmian>::get()->TimFH->isEnabled(); }, testsupport::LongWaitMs));
    ASSERT_NO_FATAL_FAILURE(startUnit0());
    EXPECT_FALSE(item(QStringLiteral("mCn1"))->isVisible());
    EXPECT_FALSE(bus.frameworkWasStarted());
}
