// Test main: one QApplication for the whole test program (platform "offscreen" from CTest).
// A test program registered with TRAINER_TEST_X=plain (or =openbox, =icewm) runs its windows on
// a virtual X server of its own instead (with that window manager), of the size TRAINER_TEST_SCREEN
// names (WIDTHxHEIGHT, 1024x768 unless given): what only the window system shows, the stacking
// and the activation of the windows, is read from it.
#include "XServer.h"
#include "core/WindowHelpers.h"
#include "core/WindowRules.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    xserver::Server x;
    if (const QByteArray kind = qgetenv("TRAINER_TEST_X"); !kind.isEmpty()) {
        const QByteArray size = qEnvironmentVariable("TRAINER_TEST_SCREEN", QStringLiteral("1024x768")).toLatin1();
        if (!x.start({}, size) || (kind != "plain" && !x.startWindowManager(kind.constData()))) {
            std::fprintf(stderr, "the virtual X server (%s) did not start\n", kind.constData());
            return 1;
        }
        qputenv("DISPLAY", x.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // As the program: a window pixel is a screen pixel at any display density.
    windows::keepScreenPixels();
    QApplication app(argc, argv);
    windows::restoreScalingEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program: the window class and the rules every window of it follows (blocking
    // windows stay in reach and belong to the window they block).
    windowrules::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
