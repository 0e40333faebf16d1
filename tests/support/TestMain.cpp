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
    // As the program: the rules every window of it follows (modal windows stay in reach).
    windowrules::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
