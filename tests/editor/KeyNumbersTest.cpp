// Key numbers of key steps against the keys that Qt reports: a step naming key number n passes
// only when the released key translates to the same virtual-key code.

#include "editor/KeyNumbers.h"

#include <gtest/gtest.h>

namespace {

// One row pairs a step's key number with the Qt key and modifiers that should release the same
// virtual-key code; the name labels failures through SCOPED_TRACE.
struct KeyCase {
    int keyNumber;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
    const char* name;
};

// Most numbers not listed are the code itself, but some are not: 3 gives 113 (F2), 12 gives 112, 9
// and 19 both give 119, 91 gives 191, 99 gives 190, 0 gives Tab's 9, and keypad numbers such as 6
// give 100 + 6 = 106. Shift+1 reporting Key_Exclam still yields 49, so the code follows the key
// rather than the character.
const KeyCase keyCases[] = {
    {13, Qt::Key_Return, Qt::NoModifier, 13, "Enter"},
    {13, Qt::Key_Enter, Qt::KeypadModifier, 13, "Enter of the keypad"},
    {8, Qt::Key_Backspace, Qt::NoModifier, 8, "Backspace"},
    {3, Qt::Key_F2, Qt::NoModifier, 113, "F2"},
    {12, Qt::Key_F1, Qt::NoModifier, 112, "F1"},
    {9, Qt::Key_F8, Qt::NoModifier, 119, "F8 by 09"},
    {19, Qt::Key_F8, Qt::NoModifier, 119, "F8 by 19"},
    {14, Qt::Key_F3, Qt::NoModifier, 114, "F3"},
    {20, Qt::Key_F9, Qt::NoModifier, 120, "F9"},
    {91, Qt::Key_Slash, Qt::NoModifier, 191, "the / key"},
    {99, Qt::Key_Period, Qt::NoModifier, 190, "the . key"},
    {1, Qt::Key_5, Qt::KeypadModifier, 101, "keypad 5"},
    {2, Qt::Key_6, Qt::KeypadModifier, 102, "keypad 6"},
    {6, Qt::Key_Asterisk, Qt::KeypadModifier, 106, "keypad *"},
    {7, Qt::Key_Plus, Qt::KeypadModifier, 107, "keypad +"},
    {10, Qt::Key_Period, Qt::KeypadModifier, 110, "keypad ."},
    {11, Qt::Key_Slash, Qt::KeypadModifier, 111, "keypad /"},
    {96, Qt::Key_0, Qt::KeypadModifier, 96, "keypad 0"},
    {0, Qt::Key_Tab, Qt::NoModifier, 9, "Tab by 00"},
    {27, Qt::Key_Escape, Qt::NoModifier, 27, "Esc"},
    {32, Qt::Key_Space, Qt::NoModifier, 32, "Space"},
    {33, Qt::Key_PageUp, Qt::NoModifier, 33, "Page Up"},
    {34, Qt::Key_PageDown, Qt::NoModifier, 34, "Page Down"},
    {35, Qt::Key_End, Qt::NoModifier, 35, "End"},
    {36, Qt::Key_Home, Qt::NoModifier, 36, "Home"},
    {37, Qt::Key_Left, Qt::NoModifier, 37, "Left"},
    {38, Qt::Key_Up, Qt::NoModifier, 38, "Up"},
    {39, Qt::Key_Right, Qt::NoModifier, 39, "Right"},
    {40, Qt::Key_Down, Qt::NoModifier, 40, "Down"},
    {45, Qt::Key_Insert, Qt::NoModifier, 45, "Insert"},
    {46, Qt::Key_Delete, Qt::NoModifier, 46, "Delete"},
    {48, Qt::Key_0, Qt::NoModifier, 48, "digit 0"},
    {57, Qt::Key_9, Qt::NoModifier, 57, "digit 9"},
    {49, Qt::Key_Exclam, Qt::ShiftModifier, 49, "Shift+1 reports !"},
    {65, Qt::Key_A, Qt::ControlModifier, 65, "letter A"},
    {90, Qt::Key_Z, Qt::ShiftModifier, 90, "letter Z"},
};

// Each row is checked from both ends, so a step naming the number passes exactly when that Qt
// event is released.
TEST(KeyNumbers, KeyNumberAndReleasedKeyGiveTheSameCode)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys::keyCodeOfNumber(c.keyNumber), c.code);
        EXPECT_EQ(keys::keyEventCode(c.qtKey, c.modifiers), c.code);
    }
}

TEST(KeyNumbers, NumbersThatNameNoKeyOfTheirOwn)
{
    // The main keyboard's digit and the keypad digit differ; key number 04 is keypad 8.
    EXPECT_EQ(keys::keyCodeOfNumber(4), 104);
    // Without KeypadModifier, Key_8 is the main keyboard's digit and must not reach keypad 8's
    // code.
    EXPECT_NE(keys::keyEventCode(Qt::Key_8, Qt::NoModifier), 104);
    EXPECT_EQ(keys::keyEventCode(Qt::Key_8, Qt::KeypadModifier), 104);
    // Numbers 21 to 98 other than 91 are the code itself.
    for (int k = 21; k <= 98; ++k) {
        // Number 91 is skipped because it maps to 191, the / key.
        if (k != 91) {
            EXPECT_EQ(keys::keyCodeOfNumber(k), k) << k;
        }
    }
    // With Num Lock off the keypad reports the cursor keys.
    EXPECT_EQ(keys::keyEventCode(Qt::Key_Home, Qt::KeypadModifier), 36);
    // Shift+/ reports Key_Question and Shift+Tab reports Key_Backtab, yet each still resolves to
    // the physical key's code.
    EXPECT_EQ(keys::keyEventCode(Qt::Key_Question, Qt::ShiftModifier), 191);
    EXPECT_EQ(keys::keyEventCode(Qt::Key_Backtab, Qt::ShiftModifier), 9);
    // A key the steps cannot name gives 0, which no key number maps to.
    EXPECT_EQ(keys::keyEventCode(Qt::Key_VolumeUp, Qt::NoModifier), 0);
    // Checking all of 0 to 99 proves that the 0 given for an unnameable key never matches a key
    // step.
    for (int k = 0; k <= 99; ++k)
        EXPECT_NE(keys::keyCodeOfNumber(k), 0) << k;
}

TEST(KeyNumbers, ShiftStatesAndButtons)
{
    // shiftStateOf adds Shift 1, Ctrl 2 and Alt 4, so all three give 7, and KeypadModifier adds
    // nothing.
    EXPECT_EQ(keys::shiftStateOf(Qt::NoModifier), 0);
    EXPECT_EQ(keys::shiftStateOf(Qt::ShiftModifier), 1);
    EXPECT_EQ(keys::shiftStateOf(Qt::ControlModifier), 2);
    EXPECT_EQ(keys::shiftStateOf(Qt::AltModifier), 4);
    EXPECT_EQ(keys::shiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(keys::shiftStateOf(Qt::ControlModifier | Qt::KeypadModifier), 2);
    // Buttons are numbered left 1, right 2 and middle 4; buttonsHeldOf sums the held ones, so left
    // plus right gives 3 and none gives 0.
    EXPECT_EQ(keys::buttonNumberOf(Qt::LeftButton), 1);
    EXPECT_EQ(keys::buttonNumberOf(Qt::RightButton), 2);
    EXPECT_EQ(keys::buttonNumberOf(Qt::MiddleButton), 4);
    EXPECT_EQ(keys::buttonsHeldOf(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(keys::buttonsHeldOf(Qt::NoButton), 0);
}

} // namespace
