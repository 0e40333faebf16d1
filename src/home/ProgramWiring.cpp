#include "ProgramWiring.h"

#include "FrmFengmian.h"
#include "SessionLaunchWindows.h"

#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "session/EditorForPanel.h"
#include "session/EditorLink.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/FrmLogon.h"
#include "session/ImeMenu.h"
#include "session/PanelForDemo.h"
#include "session/PanelHooks.h"
#include "session/PanelSessionStart.h"

namespace program {

namespace {

// The session windows that the home page hands a started session to. The home page unloads
// itself and tells the user about refused starts on its own side.
class SessionWindows final : public SessionLaunchWindows {
public:
    void unloadHomePage() override {}
    // Papers start behind the simulated log-on, whose end shows the panel and the editor.
    void showLogon() override { FrmLogon::showLogon(); }
    void showPanelAndEditor() override { showPanelAndEditorForSession(); }
    void tell(const QString&, const QString&) override {}
};

} // namespace

void wireWindows(const WiringSeams& seams)
{
    static FrmFengmianLink home;
    setHomePageLink(seams.homePage ? seams.homePage : &home);
    FrmMain::setScreenProbe(seams.screen);
    setLocalClock(seams.clock);
    joinEditorAndPanel();
    if (seams.editor)
        setEditorLink(seams.editor);
    static SessionWindows sessionWindows;
    FrmFengmian::setSessionWindows(seams.sessionWindows ? seams.sessionWindows : &sessionWindows);
    // Leaving a session returns to the home page, whose TimFH then opens the session's tab.
    installExitLianXi();
    leaveHooks().armHomeReturn = [] {
        if (HomePageLink* home = homePageLink())
            home->armReturn();
    };
    handin::installHandIn();
    answerpeek::installAnswerPeek();
    imemenu::installImeMenu();
    // The demonstration player: shown by the panel's hand-over, handing back to the panel,
    // closed by the exam clock's time-out.
    panelHooks().showDemoPlayer = [] { FrmYanShi::showPlayer(); };
    panelHooks().closeDemoPlayer = [] { WindowInstance<FrmYanShi>::unload(); };
    demoHooks().taskText = panelfordemo::taskText;
    demoHooks().armPanelReload = panelfordemo::armPanelReload;
    demoHooks().showPanel = panelfordemo::showPanel;
}

void unwireWindows()
{
    FrmFengmian::setSessionWindows(nullptr);
    setHomePageLink(nullptr);
    panelHooks() = PanelHooks{};
    demoHooks() = DemoHooks{};
    leaveHooks() = LeaveHooks{};
    setEditorLink(nullptr);
    FrmMain::setPanelLink(nullptr);
    FrmMain::setScreenProbe({});
    setLocalClock({});
}

} // namespace program
