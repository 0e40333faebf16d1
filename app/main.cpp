// The trainer: a QApplication, then the start window.
#include "core/ErrReport.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "home/FrmFengmian.h"
#include "home/SessionLaunchWindows.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/FrmLogon.h"
#include "session/FrmTm.h"
#include "session/PanelForDemo.h"
#include "session/PanelHooks.h"
#include "session/ImeMenu.h"
#include "session/PanelSessionStart.h"
#include "platform/InputMethodsDesktop.h"
#include "platform/SystemBox.h"

#include <QApplication>

namespace {

// The session windows that the home page hands a started session to. The home page unloads
// itself and refuses unusable starts on its own side.
class SessionWindows final : public SessionLaunchWindows {
public:
    void unloadHomePage() override {}
    // Papers start behind the simulated log-on, whose end shows the panel and the editor.
    void showLogon() override { FrmLogon::showLogon(); }
    void showPanelAndEditor() override { showPanelAndEditorForSession(); }
    void refuseStart(const QString&, const QString&) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    // Every window keeps its design size in screen pixels, whatever the desktop's scaling.
    windows::keepScreenPixels();
    QApplication app(argc, argv);
    windows::restoreScalingEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop's message boxes read 是/否/确定 whatever the desktop's language.
    systembox::installChineseTranslation();

    errreport::install();
    static FrmFengmianLink home;
    setHomePageLink(&home);
    joinEditorAndPanel();
    static SessionWindows sessionWindows;
    FrmFengmian::setSessionWindows(&sessionWindows);
    // Leaving a session returns to the home page, whose TimFH then opens the session's tab.
    installExitLianXi();
    leaveHooks().armHomeReturn = [] { WindowInstance<FrmFengmian>::get()->TimFH->setEnabled(true); };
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
    setInputMethods(&desktopInputMethods());

    WindowInstance<FrmStart>::get()->start();
    QGuiApplication::setApplicationDisplayName(sessionState().programTitle); // the title the desktop lists
    return app.exec();
}
