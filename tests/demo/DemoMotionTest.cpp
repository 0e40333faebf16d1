// The drawn pointer's rules: aiming vector, arrival, centres, marker colours, typed text.
#include "TestSupport.h"
#include "demo/DemoMotion.h"
#include "StepLineBuilder.h"

#include <gtest/gtest.h>

using namespace demo;

// One aiming case: pointer and target positions, the expected per-tick length and the whole-number
// step on each axis.
struct AimCase {
    const char* name;
    int px, py, tx, ty;
    double length;
    int sx, sy;
};

class Aiming : public testing::TestWithParam<AimCase> {};

TEST_P(Aiming, GivesTheVectorOfTheLongerAxis)
{
    const AimCase& c = GetParam();
    const StepVector v = aim(c.px, c.py, c.tx, c.ty);
    EXPECT_NEAR(v.stepLength, c.length, 0.01);
    EXPECT_EQ(v.stepX, c.sx);
    EXPECT_EQ(v.stepY, c.sy);
}

// The per-tick length is the straight-line distance over 15; the longer axis moves by that length
// rounded half to even, the shorter by the length times the ratio of the axes. yLonger: distance
// 1500 gives 100, y moves 100, x 100 × 900 / 1200 = 75; on a tie both axes take 141.42, rounded to
// 141.
INSTANTIATE_TEST_SUITE_P(
    Table, Aiming,
    testing::Values(AimCase{"right1500", 6000, 4500, 7500, 4500, 100, 100, 0},
                    AimCase{"down1000", 6000, 4500, 6000, 5500, 66.667, 0, 67},
                    AimCase{"yLonger", 0, 0, 900, 1200, 100, 75, 100},
                    AimCase{"tieGoesToY", 0, 0, 1500, 1500, 141.42, 141, 141},
                    AimCase{"upLeft", 1200, 900, 0, 0, 100, -100, -75},
                    AimCase{"onTarget", 300, 300, 300, 300, 0, 0, 0},
                    // 7.5 per tick: the half goes to the even neighbour 8, 22.5 to 22.
                    AimCase{"halfEvenSmall", 0, 0, 112, 0, 7.4667, 7, 0},
                    AimCase{"halfEvenY", 0, 0, 45, 337, 22.67, 3, 23}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundEven(0.5), 0);
    EXPECT_EQ(roundEven(1.5), 2);
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(-2.5), -2);
    EXPECT_EQ(roundEven(66.67), 67);
}

// Moves a pointer tick by tick as the movement timer does; returns the ticks to arrival.
static int ticksToArrive(int px, int py, int tx, int ty, int* endX = nullptr, int* endY = nullptr)
{
    const StepVector v = aim(px, py, tx, ty);
    // The bound of 100 ticks makes a pointer that never arrives return -1 instead of looping.
    for (int tick = 1; tick <= 100; ++tick) {
        px += v.stepX;
        py += v.stepY;
        if (arrived(px, py, tx, ty, v.stepLength)) {
            if (endX)
                *endX = px;
            if (endY)
                *endY = py;
            return tick;
        }
    }
    return -1;
}

TEST(Movement, ArrivesAboutOneStepShortOfTheTarget)
{
    int x = 0, y = 0;
    // 1500 twips at 100 a tick: after 14 ticks the pointer is at 7400, 100 short, inside the
    // arrival limit.
    EXPECT_EQ(ticksToArrive(6000, 4500, 7500, 4500, &x, &y), 14);
    EXPECT_EQ(x, 7400);
    EXPECT_EQ(y, 4500);
    // After 13 ticks the pointer is 200 short and has not arrived.
    EXPECT_FALSE(arrived(6000 + 13 * 100, 4500, 7500, 4500, 100));

    // 1000 twips at 67 a tick: 14 ticks cover 938, leaving 62.
    EXPECT_EQ(ticksToArrive(6000, 4500, 6000, 5500, &x, &y), 14);
    EXPECT_EQ(5500 - y, 62);
    EXPECT_EQ(ticksToArrive(6000, 4500, 6100, 4450), 1) << "a target within 120 twips";
    EXPECT_EQ(ticksToArrive(100, 100, 100, 100), 1) << "already on the target";
    // The longer axis covers the whole per-tick length, so a diagonal ends sooner than a
    // straight move: 3000 x 4000 twips in eleven ticks.
    EXPECT_EQ(ticksToArrive(0, 0, 3000, 4000), 11);
}

TEST(Movement, ArrivalLimitsAreNotScaled)
{
    // With a step length of 1 the limit is a distance under 120: (84, 84) is about 118.8 away,
    // (85, 85) about 120.2; with a step length of 100, (120, 120), about 169.7 away, still counts
    // as arrived.
    EXPECT_TRUE(arrived(0, 0, 84, 84, 1)) << "119 twips in a line";
    EXPECT_FALSE(arrived(0, 0, 85, 85, 1)) << "120 twips in a line";
    EXPECT_TRUE(arrived(0, 0, 120, 120, 100));
    EXPECT_FALSE(arrived(0, 0, 121, 500, 100));
}

TEST(Centre, RoundsHalvesToEven)
{
    SceneControl c;
    c.left = 100;
    c.top = 200;
    c.width = 45;  // 122.5 -> 122
    c.height = 75; // 237.5 -> 238
    EXPECT_EQ(centre(c), QPoint(122, 238));
}

TEST(MarkerColour, ByActionCode)
{
    // Code 0002 gives green, 0003 and the listed codes starting 3, 4 and 5 give yellow, and every
    // other code in the table gives red, the empty code included.
    const struct {
        const char* code;
        uint32_t colour;
    } cases[] = {{"0002", 0x00FF00}, {"0003", 0xFFFF00}, {"3121", 0xFFFF00}, {"4210", 0xFFFF00},
                 {"5110", 0xFFFF00}, {"0001", 0xFF0000}, {"9101", 0xFF0000}, {"A121", 0xFF0000},
                 {"B110", 0xFF0000}, {"0020", 0xFF0000}, {"", 0xFF0000}};
    for (const auto& c : cases)
        EXPECT_EQ(markerColour(ActionCode(QString::fromLatin1(c.code))), c.colour) << c.code;
}

TEST(TypedText, FirstAlternativeOfTheExpectedText)
{
    testsupport::TempFolder dir;
    dir.writeLines("288890.mxy", {"001abc|def", "002单元格", "003last"});
    const QString file = dir.file("288890.mxy");
    using testsupport::StepLineBuilder;
    // Field 109 is a line number in the text file, and only the part before the first | is typed;
    // 000 gives an empty text, and so does a missing file.
    EXPECT_EQ(typedTextOf(StepLine(StepLineBuilder().at(109, "001")), file), "abc");
    EXPECT_EQ(typedTextOf(StepLine(StepLineBuilder().at(109, "002")), file), QString::fromUtf8("单元格"));
    EXPECT_EQ(typedTextOf(StepLine(StepLineBuilder().at(109, "000")), file), "");
    EXPECT_EQ(typedTextOf(StepLine(StepLineBuilder().at(109, "009")), file), "last") << "past the end: last line";
    EXPECT_EQ(typedTextOf(StepLine(StepLineBuilder().at(109, "001")), dir.file("missing.mxy")), "");
}
