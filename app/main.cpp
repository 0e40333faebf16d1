// The trainer: a QApplication, then the start window.
#include "core/ProductInfo.h"
#include "core/SessionState.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    SessionState& s = sessionState();
    s.programFolder = QCoreApplication::applicationDirPath();
    s.exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();

    IniRegistry registry;
    readInfo(registry);
    std::printf("%s\n", s.programTitle.toUtf8().constData());
    return 0;
}
