// The trainer: a QApplication, then the start window.
#include "core/ErrReport.h"
#include "core/FrmStart.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WindowRules.h"
#include "home/ProgramWiring.h"
#include "platform/InputMethodsDesktop.h"
#include "platform/SessionBus.h"
#include "platform/SystemBox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // No session bus is started for the program where the desktop runs none.
    sessionbus::useOnlyTheDesktopsBus();
    // Every window keeps its design size in screen pixels, whatever the desktop's scaling.
    windows::keepScreenPixels();
    QApplication app(argc, argv);
    windows::restoreScalingEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any window: the window class; every window that blocks the others stays in reach
    // and belongs to the window it blocks, every window has a name.
    windowrules::install();
    // The desktop's message boxes read 是/否/确定 whatever the desktop's language.
    systembox::installChineseTranslation();

    errreport::install();
    program::wireWindows();
    setInputMethods(&desktopInputMethods());

    WindowInstance<FrmStart>::get()->start();
    return app.exec();
}
