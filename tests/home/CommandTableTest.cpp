// The command table over all 100 indexes, the review-filter arithmetic and the tab states.
#include "home/CommandTable.h"

#include "home/HomeLayout.h"

#include <gtest/gtest.h>
#include <map>

using namespace commandtable;

// Checks commandOf for every button index: each index maps to a command plus an argument, which
// numbers the item within a run of buttons or names the filter bit.
TEST(CommandTableTest, EveryIndexHasItsRow)
{
    std::map<int, Row> expected = {
        {2, {Command::Minimise, 0}},          {13, {Command::Minimise, 0}},
        {3, {Command::Exit, 0}},              {14, {Command::Exit, 0}},
        {4, {Command::OpenUnitPanel, 0}},     {16, {Command::OpenUnitPanel, 0}},
        {5, {Command::OpenPaperPanel, 0}},    {17, {Command::OpenPaperPanel, 0}},
        {6, {Command::OpenMarkedPanel, 0}},   {18, {Command::OpenMarkedPanel, 0}},
        {7, {Command::OpenWrongPanel, 0}},    {19, {Command::OpenWrongPanel, 0}},
        {8, {Command::OpenUpdateWindow, 0}},  {11, {Command::OpenHelpPanel, 0}},
        {12, {Command::OpenWebLink, 0}},      {15, {Command::ShowHomeScreen, 0}},
        {20, {Command::StartUnitPractice, 0}},{21, {Command::DrawRandomPaper, 0}},
        {22, {Command::StartMarked, 0}},      {23, {Command::ClearMarked, 0}},
        {24, {Command::StartWrong, 0}},       {25, {Command::ClearWrong, 0}},
        {40, {Command::ToggleMarkedFilter, 1}}, {41, {Command::ToggleMarkedFilter, 2}},
        {42, {Command::ToggleWrongFilter, 1}},  {43, {Command::ToggleWrongFilter, 2}},
        {47, {Command::ShowUnitPage, 0}},     {48, {Command::ShowUnitPage, 1}},
        {49, {Command::ShowUnitSummary, 0}},
    };
    // Each run's argument counts up from its first index. For example, index 30 gives
    // SelectPaperCategory with argument 2.
    for (int i = 28; i <= 31; ++i)
        expected[i] = {Command::SelectPaperCategory, i - 28};
    for (int i = 32; i <= 36; ++i)
        expected[i] = {Command::ShowHelpTopic, i - 32};
    for (int i = 37; i <= 39; ++i)
        expected[i] = {Command::SetUnitFilter, i - 37};
    for (int i = 50; i <= 69; ++i)
        expected[i] = {Command::SelectUnit, i - 50};
    // The thirty indexes 70 to 99 give StartPaper arguments 0 to 29.
    for (int i = 70; i <= 99; ++i)
        expected[i] = {Command::StartPaper, i - 70};

    // The loop goes from -1 to 100, so indexes just outside 0 to 99 must also come back as a
    // default Row.
    for (int i = -1; i <= 100; ++i) {
        // count is checked first, so an index missing from the map is compared with a
        // default-constructed Row.
        const Row want = expected.count(i) ? expected[i] : Row{};
        const Row got = commandOf(i);
        EXPECT_EQ(got.command, want.command) << "index " << i;
        EXPECT_EQ(got.argument, want.argument) << "index " << i;
    }
    // The indexes without a command: 0, 1, 9, 10, 26, 27, 44-46.
    for (int i : {0, 1, 9, 10, 26, 27, 44, 45, 46})
        EXPECT_EQ(commandOf(i).command, Command::None) << i;
}

// Ties the command table to the home layout: the button behind each command must sit in the
// container of the panel that command belongs to.
TEST(CommandTableTest, EveryCommandSitsInItsContainer)
{
    using homelayout::Container;
    for (int i = 0; i <= 99; ++i) {
        const Container c = homelayout::containerOf(i);
        switch (commandOf(i).command) {
        case Command::SetUnitFilter:
        case Command::ShowUnitPage:
        case Command::ShowUnitSummary:
        case Command::SelectUnit:
        case Command::StartUnitPractice:
            EXPECT_EQ(c, Container::Units) << i;
            break;
        case Command::SelectPaperCategory:
        case Command::StartPaper:
        case Command::DrawRandomPaper:
            EXPECT_EQ(c, Container::Papers) << i;
            break;
        case Command::ShowHelpTopic:
            EXPECT_EQ(c, Container::Help) << i;
            break;
        case Command::StartMarked:
        case Command::ClearMarked:
        case Command::ToggleMarkedFilter:
            EXPECT_EQ(c, Container::Marked) << i;
            break;
        case Command::StartWrong:
        case Command::ClearWrong:
        case Command::ToggleWrongFilter:
            EXPECT_EQ(c, Container::Wrong) << i;
            break;
        // Commands outside the five panel groups, such as the top-bar and home-screen ones, may
        // lie in the home screen, the top bar or no container.
        default:
            EXPECT_TRUE(c == Container::HomeScreen || c == Container::TopBar || c == Container::None) << i;
        }
    }
    // The command-less indexes 0, 1 and 44 to 46 are not checked here, only these four.
    for (int i : {9, 10, 26, 27})
        EXPECT_EQ(homelayout::containerOf(i), Container::None);
    // Indexes 13 to 19 are Minimise, Exit, ShowHomeScreen and the four panel openers.
    for (int i = 13; i <= 19; ++i)
        EXPECT_EQ(homelayout::containerOf(i), Container::TopBar);
}

TEST(CommandTableTest, ReviewFilterToggles)
{
    // bit 1 (buttons 40, 42) and bit 2 (41, 43) over every filter value.
    const int bit1[] = {1, 0, 3, 2};
    // toggledFilter flips the given bit. For example, a filter of 3 becomes 2 with bit 1 and 1
    // with bit 2.
    const int bit2[] = {2, 3, 0, 1};
    // All four values of the two-bit filter are covered, so each bit flips whatever the state of
    // the other.
    for (int f = 0; f <= 3; ++f) {
        EXPECT_EQ(toggledFilter(f, 1), bit1[f]) << f;
        EXPECT_EQ(toggledFilter(f, 2), bit2[f]) << f;
    }
}

// The tab slot is the button index minus 15. The home screen (15) leaves all five tabs enabled,
// while 16 disables slot 1 and 19 disables slot 4.
TEST(CommandTableTest, OpenTabIsTheDisabledOne)
{
    EXPECT_EQ(tabsEnabled(15), (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(tabsEnabled(16), (std::array<bool, 5>{true, false, true, true, true}));
    EXPECT_EQ(tabsEnabled(19), (std::array<bool, 5>{true, true, true, true, false}));
}
