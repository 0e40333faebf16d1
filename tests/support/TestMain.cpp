// Test main: one QApplication for the whole test program (platform "offscreen" from CTest).
#include "core/WindowHelpers.h"
#include "core/WindowRules.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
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
