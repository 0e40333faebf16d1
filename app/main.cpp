// The trainer: a QApplication, then the start window.
#include "core/ErrReport.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"
#include "session/EditorForPanel.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    errreport::install();
    static FrmFengmianLink home;
    setHomePageLink(&home);
    joinEditorAndPanel();

    WindowInstance<FrmStart>::get()->start();
    return app.exec();
}
