// The trainer: a QApplication, then the start window.
#include "core/ErrReport.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"
#include "home/SessionLaunchWindows.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/ImeMenu.h"
#include "session/PanelSessionStart.h"
#include "platform/InputMethodsDesktop.h"

#include <QApplication>
#include <QDateTime>

namespace {

// The session windows that the home page hands a started session to. The home page unloads
// itself and refuses unusable starts on its own side.
class SessionWindows final : public SessionLaunchWindows {
public:
    void unloadHomePage() override {}
    void showLogon() override
    {
        // Until the simulated log-on screen exists, a paper starts as the log-on ends it.
        SessionState& s = sessionState();
        s.panelCloseAllowed = false;
        s.examStartTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        s.currentQuestion = 1;
        showPanelAndEditorForSession();
    }
    void showPanelAndEditor() override { showPanelAndEditorForSession(); }
    void refuseStart(const QString&, const QString&) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    errreport::install();
    static FrmFengmianLink home;
    setHomePageLink(&home);
    joinEditorAndPanel();
    static SessionWindows sessionWindows;
    FrmFengmian::setSessionWindows(&sessionWindows);
    // Leaving a session returns to the home page, whose TimFH then opens the session's tab.
    installExitLianXi();
    leaveHooks().armHomeReturn = [] { WindowInstance<FrmFengmian>::get()->TimFH->setEnabled(true); };
    imemenu::installImeMenu();
    setInputMethods(&desktopInputMethods());

    WindowInstance<FrmStart>::get()->start();
    return app.exec();
}
