// The nine built-in tabbed-dialog layouts and their decoding.
#include "formats/TabLayout.h"

#include <gtest/gtest.h>
#include <vector>

TEST(TabLayoutTest, AllNineLayoutsDecodeToTheTable)
{
    struct Case {
        char key;
        int tabs, stripTop, tabHeight;
        std::vector<const char*> pages;
        std::vector<int> edges; // left edges of tabs 1..N and the right edge of tab N
        int backLeft, backTop, backWidth, backHeight;
    };
    const Case cases[] = {
        {'A', 6, 525, 300, {"700001", "700002", "700003", "700004", "700005", "700006"},
         {150, 870, 1950, 2850, 4020, 4920, 5670}, 4680, 5610, 1140, 330},
        {'B', 3, 555, 330, {"700011", "700012", "700013"}, {120, 1230, 2085, 2970}, 4260, 4350, 1140, 330},
        {'C', 2, 510, 330, {"700021", "700022"}, {120, 900, 1770}, 3870, 6150, 1140, 330},
        {'D', 3, 510, 330, {"700041", "700042", "700043"}, {120, 1410, 2850, 3600}, 4980, 5400, 1140, 330},
        {'E', 6, 510, 330, {"700051", "700052", "700053", "700054", "700055", "700056"},
         {120, 870, 1590, 2310, 3045, 3735, 4500}, 5760, 5280, 1140, 330},
        {'F', 3, 510, 330, {"700061", "700062", "700063"}, {120, 870, 1560, 2340}, 5145, 5760, 1140, 330},
        {'G', 3, 510, 330, {"700102", "700103", "700104"}, {120, 870, 1770, 2520}, 7620, 5775, 1140, 330},
        {'H', 3, 510, 330, {"711324", "711325", "711326"}, {120, 840, 1980, 3210}, 4740, 4620, 1140, 330},
        {'I', 6, 510, 330, {"711429", "711430", "711431", "711432", "711433", "711434"},
         {120, 870, 1590, 2310, 3045, 3735, 4500}, 3645, 4620, 1140, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<QString> text = TabLayout::textOf(QLatin1Char(c.key));
        ASSERT_TRUE(text);
        // The text length is 125 whatever the tab count, whether a layout has two tabs or six.
        EXPECT_EQ(text->size(), 125);
        const TabLayout t(*text);
        EXPECT_EQ(t.key(), QLatin1Char(c.key));
        EXPECT_EQ(t.tabCount(), c.tabs);
        EXPECT_EQ(t.stripTop(), c.stripTop);
        EXPECT_EQ(t.tabHeight(), c.tabHeight);
        for (int i = 1; i <= c.tabs; ++i)
            EXPECT_EQ(t.pageId(i), QString::fromLatin1(c.pages[size_t(i - 1)])) << i;
        // One tab past the last, the page id reads as six zeros rather than as an empty or missing
        // value.
        EXPECT_EQ(t.pageId(c.tabs + 1), QStringLiteral("000000"));
        for (int i = 1; i <= c.tabs + 1; ++i)
            EXPECT_EQ(t.leftEdge(i), c.edges[size_t(i - 1)]) << i;
        EXPECT_EQ(t.tabWidth(1), c.edges[1] - c.edges[0]);
        EXPECT_EQ(t.backLeft(), c.backLeft);
        EXPECT_EQ(t.backTop(), c.backTop);
        EXPECT_EQ(t.backWidth(), c.backWidth);
        EXPECT_EQ(t.backHeight(), c.backHeight);
    }
}

// Keys J, K and L have texts of only the key and a blank. Decoding them gives zero counts and
// sizes and an empty page id, so fields beyond a short text read as empty. Keys outside A to L,
// including lowercase letters, digits and a blank, have no text at all.
TEST(TabLayoutTest, EmptyLayoutsAndUnknownKeys)
{
    for (char k : {'J', 'K', 'L'}) {
        const std::optional<QString> text = TabLayout::textOf(QLatin1Char(k));
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, QString(QLatin1Char(k)) + QLatin1Char(' '));
        const TabLayout t(*text);
        EXPECT_EQ(t.tabCount(), 0);
        EXPECT_EQ(t.stripTop(), 0);
        EXPECT_EQ(t.tabHeight(), 0);
        EXPECT_EQ(t.pageId(1), QString());
        EXPECT_EQ(t.backWidth(), 0);
        EXPECT_EQ(t.backHeight(), 0);
    }
    for (char k : {'M', 'a', '0', ' '})
        EXPECT_FALSE(TabLayout::textOf(QLatin1Char(k))) << k;
    // Unlike pageId(N+1) above, page 0 gives no value at all.
    EXPECT_FALSE(TabLayout(*TabLayout::textOf(QLatin1Char('A'))).pageId(0)); // no characters before column 1
}
