// Blocks of the menu caption file sMenu.sys.
#include "formats/MenuBlock.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

// A caption file whose line n reads "L<n>".
QString numberedFile(const TempFolder& dir, int lines)
{
    QStringList l;
    for (int i = 1; i <= lines; ++i)
        l << QStringLiteral("L%1").arg(i);
    dir.writeLines("sMenu.sys", l);
    return dir.file("sMenu.sys");
}

} // namespace

TEST(MenuBlockTest, BlockArithmetic)
{
    struct Case {
        int set, menu, firstLine;
    };
    const Case cases[] = {
        {1, 1, 1},   {1, 2, 16},  {2, 1, 166}, {2, 3, 196}, {3, 1, 331}, {3, 2, 346},
        {4, 3, 526}, {5, 1, 661}, {5, 11, 811},
        {2, 0, 151},  // menu 0: block (1, 11)
        {3, 0, 316},  // a right-click code 30xy: block (2, 11)
        {0, 5, 1},    // a start below 0 reads the file's first 15 lines
        {0, 1, 1},
    };
    TempFolder dir;
    const QString path = numberedFile(dir, 825);
    for (const Case& c : cases) {
        const MenuBlock b = MenuBlock::read(path, c.set, c.menu);
        EXPECT_EQ(b.line(1), QStringLiteral("L%1").arg(c.firstLine)) << c.set << "," << c.menu;
        EXPECT_EQ(b.line(15), QStringLiteral("L%1").arg(c.firstLine + 14)) << c.set << "," << c.menu;
    }
}

TEST(MenuBlockTest, ShortAndMissingFiles)
{
    TempFolder dir;
    const QString path = numberedFile(dir, 100);
    const MenuBlock b = MenuBlock::read(path, 1, 7); // lines 91-105
    EXPECT_EQ(b.line(10), QStringLiteral("L100"));
    for (int n = 11; n <= 15; ++n)
        EXPECT_EQ(b.line(n), QString()) << n;
    // Cascades 4 and 5 show with an empty caption and one empty submenu entry; row 4 likewise.
    EXPECT_EQ(b.cascadeCaption(4), QString());
    EXPECT_EQ(b.cascadeEntries(5), QStringList{QString()});
    EXPECT_EQ(b.plainRow(4), QStringList{QString()});

    const MenuBlock none = MenuBlock::readFromProgramFolder(dir.file("nowhere"), 1, 1);
    for (int g = 1; g <= 9; ++g)
        EXPECT_EQ(none.group(g), QStringList{QString()}) << g;
}

TEST(MenuBlockTest, EntriesAndMarkers)
{
    EXPECT_EQ(menublock::entries("a|b|-|d"), (QStringList{"a", "b", "-", "d"}));
    EXPECT_EQ(menublock::entries(""), QStringList{QString()});
    EXPECT_EQ(menublock::entries("a||b|"), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(menublock::entries(" 新建(&N) | x"), (QStringList{" 新建(&N) ", " x"}));
    EXPECT_EQ(menublock::entries("1|2|3|4|5|6|7|8|9|10|11|12"),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    MenuBlock b;
    b.lines = {"any", "文件(&F)|x", "0", "0 ", "0", "ignored", "a|b", "标题", "0", "0",
               "", "e", "c5", "s5", "0"};
    EXPECT_EQ(b.cascadeCaption(1), QStringLiteral("文件(&F)|x")); // a caption is used whole
    EXPECT_EQ(b.group(1), QStringList{"0"});                     // a submenu line is never a marker
    EXPECT_EQ(b.group(2), QStringList{"0 "});                    // "0 " is not the marker
    EXPECT_FALSE(b.cascadeCaption(2));                           // line 5 "0": no cascade 2 ...
    EXPECT_FALSE(b.group(3));                                    // ... and line 6 is not read
    EXPECT_EQ(b.group(4), (QStringList{"a", "b"}));
    EXPECT_EQ(b.group(5), QStringList{"0"});
    EXPECT_FALSE(b.group(6));                                    // plain row 3 "0"
    EXPECT_EQ(b.group(7), QStringList{"e"});                     // empty caption is shown
    EXPECT_EQ(b.group(8), QStringList{"s5"});
    EXPECT_FALSE(b.group(9));
    EXPECT_FALSE(b.group(0));
    EXPECT_FALSE(b.group(10));
}
