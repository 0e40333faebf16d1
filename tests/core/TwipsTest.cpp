// Design twips become pixels so that a window keeps its design pixel size at any density.
#include "core/SessionState.h"
#include "core/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, DesignPixelSizeAtAnyScale)
{
    // screen twips per pixel -> scale = tpp / 15
    for (double tpp : {15.0, 12.0, 7.5, 20.0}) {
        resetSessionState();
        sessionState().scaleX = tpp / 15.0;
        sessionState().scaleY = tpp / 15.0;
        EXPECT_EQ(twips::x(6000), 400) << tpp;
        EXPECT_EQ(twips::y(3000), 200) << tpp;
        EXPECT_EQ(twips::rect(150, 300, 12000, 9000), QRect(10, 20, 800, 600)) << tpp;
    }
    resetSessionState(); // scale not computed yet
    EXPECT_EQ(twips::x(4980), 332);
    EXPECT_DOUBLE_EQ(twips::fromPxX(332), 4980);
}
