// The action-code vocabulary: stored codes, digits, menu sets and one predicate per code form.
#include "formats/ActionCode.h"

#include <gtest/gtest.h>

using namespace actioncode;

// Each case pairs a code text with the number expectedCode gives. As the cases show, a leading A
// adds 10000 and B adds 20000 to the digits that follow, read up to the first non-digit. So "B1x7"
// gives 20001 and "Axyz" gives 10000, while C, D, T and an empty text give 0.
TEST(ActionCodeTest, ExpectedCodeByForm)
{
    struct Case {
        const char* text;
        // nullopt marks a text whose number does not fit int32_t, as "9E99" shows, while "99E3" is
        // read with its exponent as 99000.
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"0001", 1},     {"0030", 30},    {"8888", 8888},  {"9999", 9999}, {"3215", 3215},
        {"A215", 10215}, {"B107", 20107}, {"Axyz", 10000}, {"B1x7", 20001}, {"C312", 0},
        {"D312", 0},     {"T001", 0},     {"", 0},         {"99E3", 99000}, {"9E99", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionCode(QString::fromLatin1(c.text)).expectedCode(), c.expected) << c.text;
}

TEST(ActionCodeTest, DigitsOfStoredCodes)
{
    // For 3215 the last three digits 2, 1 and 5 are the menu, item group and entry digits; the
    // 10000 or 20000 in 10215 and 20123 does not reach them.
    EXPECT_EQ(menuDigit(3215), 2);
    EXPECT_EQ(itemGroupDigit(3215), 1);
    EXPECT_EQ(entryDigit(3215), 5);
    EXPECT_EQ(menuDigit(10215), 2);
    EXPECT_EQ(menuDigit(20123), 1);
    // No alternative (-1): n 0, x 0, y -1 -- no entry matches.
    EXPECT_EQ(menuDigit(-1), 0);
    EXPECT_EQ(itemGroupDigit(-1), 0);
    EXPECT_EQ(entryDigit(-1), -1);
    EXPECT_FALSE(designatesEntry(-1, 0, 0, 0));
    // designatesEntry compares a code's three digits with a given menu, item group and entry, so
    // 10215 matches 2, 1, 5 but not a menu of 1.
    EXPECT_TRUE(designatesEntry(10215, 2, 1, 5));
    EXPECT_FALSE(designatesEntry(10215, 1, 1, 5));
    // A key code's three digits designate an entry too (the kind is not compared).
    EXPECT_TRUE(designatesEntry(6123, 1, 2, 3));
    // For the key code 6265 the shift is the hundreds digit 2 and the key number is the last two
    // digits, 65.
    EXPECT_EQ(shiftDigit(6265), 2);
    EXPECT_EQ(lastTwoDigits(6265), 65);
}

TEST(ActionCodeTest, MenuSets)
{
    struct Case {
        int32_t code, forExpected, forAlt;
    };
    // Codes from A and B map to sets 1 and 2, and codes starting 3, 4 or 5 map to that digit. A
    // code with 000 after that digit, such as 3000, gets a set only as an alternative, never as
    // the expected code.
    const Case cases[] = {
        {10215, 1, 1}, {20107, 2, 2}, {3215, 3, 3}, {4312, 4, 4}, {5999, 5, 5}, {3000, 0, 3},
        {4000, 0, 4},  {5000, 0, 5},  {1, 0, 0},    {8888, 0, 0}, {6123, 0, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuSetForExpected(c.code), c.forExpected) << c.code;
        EXPECT_EQ(menuSetForAlt(c.code), c.forAlt) << c.code;
    }
}

namespace {

// Names of the predicates that hold for a code, in a fixed order.
std::string formsOf(const ActionCode& c)
{
    std::string s;
    // Names are joined with single spaces, so a code for which no predicate holds yields an empty
    // string.
    auto add = [&](bool on, const char* name) {
        if (on)
            s += std::string(s.empty() ? "" : " ") + name;
    };
    add(c.isDoubleClick(), "dbl");
    add(c.isRightPress(), "right");
    add(c.isPlainClick(), "plain");
    add(c.isTypedIgnoringCase(), "t20");
    add(c.isRename(), "t21");
    add(c.isSelection(), "t23");
    add(c.isTypedWithEnter(), "t24");
    add(c.isTypedWithCase(), "t25");
    add(c.isTypedThenClick(), "t26");
    add(c.isHover(), "hover");
    add(c.isMarkerDrag(), "drag4");
    add(c.isPointerDrag(), "drag5");
    // The predicate is negated, so no4press appears only for codes that refuse a press on the
    // second spot.
    add(!c.acceptsSecondSpotPress(), "no4press");
    add(c.isContextMenu(), "context");
    add(c.isMenuBarChoice(), "menubar");
    add(c.showsMenuBar(), "bar");
    add(c.isKey(), "key");
    add(c.isImageDrag(), "image");
    add(c.shrinksHotSpots(), "shrink");
    add(c.isTimed(), "timed");
    add(c.isButtonPress(), "button");
    add(c.isLastStep(), "last");
    // The forms the demonstration player tells apart.
    add(c.isPress(), "press");
    add(c.isClickInPlace(), "inplace");
    add(c.isTyping(), "typing");
    add(c.isPictureDrag(), "picture");
    add(c.isLetterClick(), "tclick");
    add(c.isMenuA(), "mA");
    add(c.isMenuB(), "mB");
    add(c.isMenuC(), "mC");
    add(c.isMenuD(), "mD");
    return s;
}

} // namespace

// Forms are listed in formsOf's order. "0039" and "9E99" hold none, and "0022" is only typing,
// since no t22 predicate exists.
TEST(ActionCodeTest, OnePredicatePerCodeForm)
{
    struct Case {
        const char* code;
        const char* forms;
    };
    const Case cases[] = {
        {"0001", "plain press"},
        {"0002", "dbl press"},
        {"0003", "right press"},
        {"0020", "t20 typing"},
        {"0021", "t21 typing"},
        {"0022", "typing"},
        {"0023", "t23 typing"},
        {"0024", "t24 typing"},
        {"0025", "t25 typing"},
        {"0026", "t26 typing"},
        {"0030", "hover"},
        {"0042", "drag4 no4press"},
        {"0051", "drag5 no4press"},
        {"0039", ""},
        {"0059", "drag5 no4press"},
        {"0060", "plain"},
        {"2000", "plain inplace"},
        {"3000", "context"},
        {"3215", "context"},
        {"4312", "context"},
        {"5999", "context"},
        {"6000", "key"},
        {"6265", "plain key"},
        {"A215", "plain menubar bar mA"},
        {"B107", "plain menubar bar mB"},
        {"C312", "plain bar mC"},
        {"D312", "plain bar mD"},
        {"T001", "plain tclick"},
        {"8001", "plain image shrink picture"},
        {"8005", "plain shrink picture"},
        {"8009", "plain image shrink picture"},
        {"8888", "plain timed"},
        {"9000", "button"},
        {"9102", "button"},
        {"9999", "last"},
        {"9E99", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formsOf(ActionCode(QString::fromLatin1(c.code))), std::string(c.forms)) << c.code;
}

// Each accessor reads one digit or digit pair of the text. A non-digit where it reads gives 0 for
// the drag shift, as "005x" shows, and -1 for the menu-bar title, as "Dx12" and the too-short "C"
// show.
TEST(ActionCodeTest, DigitAccessors)
{
    EXPECT_EQ(ActionCode("0042").dragShift(), 2);
    EXPECT_EQ(ActionCode("005x").dragShift(), 0);
    EXPECT_EQ(ActionCode("6265").keyShift(), 2);
    EXPECT_EQ(ActionCode("6265").keyNumber(), 65);
    EXPECT_EQ(ActionCode("9102").pressShift(), 1);
    EXPECT_EQ(ActionCode("9102").pressButton(), 2);
    EXPECT_EQ(ActionCode("3215").contextMenuNumber(), 2);
    // Here the menu digit is 0, and the context menu number follows it as 0.
    EXPECT_EQ(ActionCode("3012").contextMenuNumber(), 0);
    EXPECT_EQ(ActionCode("A321").menuBarTitle(), 3);
    EXPECT_EQ(ActionCode("B905").menuBarTitle(), 9);
    EXPECT_EQ(ActionCode("Dx12").menuBarTitle(), -1);
    EXPECT_EQ(ActionCode("C").menuBarTitle(), -1);
}
