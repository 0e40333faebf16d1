// The home page build's layout decisions: tiles by entry 34, fixed geometry, faces and the
// information line.
#include "home/HomeLayout.h"

#include <gtest/gtest.h>

using namespace homelayout;

// The entry is trimmed and must equal "2" for the two-tile layout; any other value, even empty,
// gives four tiles.
TEST(HomeTilesTest, TwoOrFourTilesByEntry34)
{
    for (const QString& entry : {QString("2"), QString(" 2 ")}) {
        const HomeTiles t = homeTiles(entry);
        EXPECT_TRUE(t.twoTiles);
        EXPECT_EQ(t.tileVisible, (std::array<bool, 4>{true, true, false, false}));
        EXPECT_EQ(t.tileRect[0], QRectF(2400, 3000, 2250, 2250));
        EXPECT_EQ(t.tileRect[1], QRectF(6900, 3000, 2250, 2250));
        EXPECT_TRUE(t.linkAreasVisible);
        EXPECT_EQ(t.linkAreaRect[0], QRectF(1440, 6840, 1380, 300));
        EXPECT_EQ(t.linkAreaRect[1], QRectF(3030, 6840, 1380, 300));
        EXPECT_EQ(t.linkAreaRect[2], QRectF(1440, 7440, 1380, 300));
        EXPECT_EQ(t.linkAreaRect[3], QRectF(3030, 7440, 1380, 300));
        // The fifth link area is wider than the other four (2820 against 1380) and lies above
        // them.
        EXPECT_EQ(t.linkAreaRect[4], QRectF(480, 6570, 2820, 300));
    }
    for (const QString& entry : {QString("1"), QString(""), QString("22"), QString("two")}) {
        const HomeTiles t = homeTiles(entry);
        EXPECT_FALSE(t.twoTiles) << entry.toStdString();
        EXPECT_EQ(t.tileVisible, (std::array<bool, 4>{true, true, true, true}));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.tileRect[size_t(i)], QRectF(750 + i * 2700, 3840, 2250, 2400));
        EXPECT_FALSE(t.linkAreasVisible);
    }
}

TEST(HomeLayoutTest, FixedButtonGeometry)
{
    EXPECT_EQ(*fixedButtonRect(2), QRectF(11175, 90, 330, 330));
    EXPECT_EQ(*fixedButtonRect(3), QRectF(11580, 90, 330, 330));
    // Buttons 13 and 14 share the rectangles of buttons 2 and 3.
    EXPECT_EQ(*fixedButtonRect(13), *fixedButtonRect(2));
    EXPECT_EQ(*fixedButtonRect(14), *fixedButtonRect(3));
    EXPECT_EQ(*fixedButtonRect(11), QRectF(9720, 7320, 540, 825));
    // Button 19 is the fifth of a row that starts at 225 and steps by 1305, so its left edge is
    // 5445.
    EXPECT_EQ(*fixedButtonRect(19), QRectF(225 + 4 * 1305, 435, 1230, 1200));
    EXPECT_EQ(fixedButtonRect(24)->topLeft(), fixedButtonRect(22)->topLeft());
    EXPECT_EQ(fixedButtonRect(25)->topLeft(), fixedButtonRect(23)->topLeft());
    // A button without a fixed rectangle gives a value that tests false.
    EXPECT_FALSE(fixedButtonRect(50));
}

TEST(HomeLayoutTest, FaceNames)
{
    EXPECT_EQ(faceName(0), "l20000");
    EXPECT_EQ(faceName(9), "l20009");
    EXPECT_EQ(faceName(48), "l20048");
    // The highlighted face adds 50 to the number: face 37 becomes l20087.
    EXPECT_EQ(highlightedFaceName(37), "l20087");
}

TEST(InfoLineTest, CaptionsColourAndLeftEdges)
{
    SessionState s;
    s.productInfo[10] = "400-000-0000";
    s.productInfo[11] = "12345";
    s.productInfo[16] = "www.example.cn";
    s.productInfo[29] = "&H666666";
    s.productInfo[30] = "240";
    s.productInfo[31] = "5040";
    s.productInfo[32] = "abc";
    s.productInfo[33] = "&H10";
    // The version text goes after "V" untrimmed; an empty version leaves only "V".
    const InfoLine l = infoLine(s, " 2026.12 ");
    EXPECT_EQ(l.caption[0], "题库版本：V 2026.12 ");
    EXPECT_EQ(l.caption[1], "官方网站：www.example.cn");
    EXPECT_EQ(l.caption[2], "客服电话：400-000-0000");
    EXPECT_EQ(l.caption[3], "客服QQ：12345");
    // Entries 30 to 33 give the left edges; "abc" gives 0 and "&H10" is read as hex, giving 16.
    EXPECT_EQ(l.left, (std::array<double, 4>{240, 5040, 0, 16}));
    EXPECT_EQ(l.colour, QColor(0x66, 0x66, 0x66));
    EXPECT_EQ(infoLine(s, "").caption[0], "题库版本：V");

    // Colours are read with red in the lowest byte, so &HFF0000 is blue and text that is not a
    // number is black.
    EXPECT_EQ(colourOf("255"), QColor(255, 0, 0));     // red in the lowest byte
    EXPECT_EQ(colourOf("&HFF0000"), QColor(0, 0, 255));
    EXPECT_EQ(colourOf("grey"), QColor(0, 0, 0));
}

// The information line's fields keep their order and a gap between them, however wide a font
// draws them, and stay on the window.
TEST(InfoLineTest, FieldsKeepTheirOrderAndNeverOverlap)
{
    struct Case {
        const char* what;
        std::array<int, 4> designLefts, widths;
        std::array<int, 4> lefts;
    };
    // With gap 12, field 1 ends at 336+170=506, so field 2 moves to 518; it ends at 678, so field
    // 3 moves to 690. In the third case field 3 would end at 810, past 800, so the pushed fields
    // move back 10 while field 0 keeps 16. In the last case the fields start at 0 and step by 312.
    const Case cases[] = {
        {"fields narrower than their room stay at their design lefts", {16, 336, 496, 662}, {100, 140, 140, 100},
         {16, 336, 496, 662}},
        {"a field reaching the next pushes it and those after it on", {16, 336, 496, 662}, {100, 170, 160, 100},
         {16, 336, 518, 690}},
        {"a line pushed past the right edge moves back left", {16, 336, 496, 662}, {100, 170, 160, 120},
         {16, 326, 508, 680}},
        {"the order is that of the design lefts, not of the fields", {496, 16, 662, 336}, {160, 100, 100, 170},
         {518, 16, 690, 336}},
        {"a line wider than the window keeps its gaps from its first field at 0", {16, 336, 496, 662},
         {300, 300, 300, 300}, {0, 312, 624, 936}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 12 is the gap between fields and 800 the window's width.
        EXPECT_EQ(infoLefts(c.designLefts, c.widths, 12, 800), c.lefts);
    }
}
