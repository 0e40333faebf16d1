// The trainer: a QApplication, then the start window.
#include "core/ErrReport.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"

#include <QApplication>

namespace {

// Until the home page is built, the hand-over has nowhere to go: the program ends there.
class NoHomePage final : public HomePageLink {
public:
    void show() override { endProgram(); }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    errreport::install();
    static NoHomePage home;
    setHomePageLink(&home);

    WindowInstance<FrmStart>::get()->start();
    return app.exec();
}
