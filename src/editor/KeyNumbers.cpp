/*
 * Maps step key numbers to virtual-key codes, and translates Qt key and mouse events into the same
 * codes and into shift and button sums. A key release can then be compared number for number with
 * what the step expects.
 */
#include "KeyNumbers.h"

namespace keys {

int keyCodeOfNumber(int k)
{
    // Key number 0 is settled before any of the rewrites below.
    if (k == 0)
        return Tab;
    // The steps run one after the other on the same value, as the step files expect:
    // 03 becomes 103 and then F2 (113); 13 becomes 113 and then Enter.
    if (k == 9)
        k = 119;
    // Example: 05 becomes 105 (the keypad 9 code), and 13 becomes 113 before the next test.
    if (k <= 20)
        k += 100;
    // The else-if keeps a 103 turned into 113 from being turned on into 13, so 03 ends as F2 and
    // 13 as Enter.
    if (k == 113)
        k = 13;
    else if (k == 103)
        k = 113;
    // 91 and 99 can only come from raw numbers, because the +100 step stops at 20.
    if (k == 91)
        k = 191;
    if (k == 99)
        k = 190;
    // 08 became 108 above and is brought back to Backspace.
    if (k == 108)
        k = 8;
    return k;
}

namespace {

// The main keyboard's shifted symbols (US layout) and the key they are typed with.
int shiftedSymbolKey(int qtKey)
{
    // Returns 0 for any other key, which keyEventCode passes on as "no code".
    switch (qtKey) {
    case Qt::Key_ParenRight: return Digit0;
    case Qt::Key_Exclam: return Digit0 + 1;
    case Qt::Key_At: return Digit0 + 2;
    case Qt::Key_NumberSign: return Digit0 + 3;
    case Qt::Key_Dollar: return Digit0 + 4;
    case Qt::Key_Percent: return Digit0 + 5;
    case Qt::Key_AsciiCircum: return Digit0 + 6;
    case Qt::Key_Ampersand: return Digit0 + 7;
    case Qt::Key_Asterisk: return Digit0 + 8;
    case Qt::Key_ParenLeft: return Digit0 + 9;
    case Qt::Key_Question: return Slash;
    case Qt::Key_Greater: return Period;
    default: return 0;
    }
}

int keypadKey(int qtKey)
{
    // Keypad digits are contiguous in both code sets, so one offset covers all ten.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Keypad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return KeypadMultiply;
    case Qt::Key_Plus: return KeypadAdd;
    case Qt::Key_Minus: return KeypadSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return KeypadDecimal;
    case Qt::Key_Slash: return KeypadDivide;
    case Qt::Key_Enter:
    case Qt::Key_Return: return Enter;
    default: return 0; // with Num Lock off the keypad gives the arrow and page keys
    }
}

} // namespace

int keyEventCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad mapping is tried first, so "*" on the keypad gives KeypadMultiply. Without the
    // modifier, Key_Asterisk falls through to the shifted-symbol table and gives the key 8. A
    // keypad key with no keypad code falls through to the main mapping.
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadKey(qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return LetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Digit0 + (qtKey - Qt::Key_0);
    // F1 to F12 are contiguous in both Qt and the virtual-key codes.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Tab:
    // Backtab is Shift+Tab, so it gives Tab, and the Shift is carried by shiftStateOf.
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_Clear: return Clear;
    case Qt::Key_Shift: return ShiftKey;
    case Qt::Key_Control: return ControlKey;
    case Qt::Key_Alt: return AltKey;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return PrintScreen;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Menu: return ContextMenu;
    case Qt::Key_Slash: return Slash;
    case Qt::Key_Period: return Period;
    default: return shiftedSymbolKey(qtKey);
    }
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // Bits are summed, so Ctrl+Alt gives 6 and Shift+Ctrl+Alt gives 7.
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s += 1;
    if (modifiers & Qt::ControlModifier)
        s += 2;
    if (modifiers & Qt::AltModifier)
        s += 4;
    return s;
}

int buttonNumberOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsHeldOf(Qt::MouseButtons buttons)
{
    // Example: left and middle held together give 5.
    int b = 0;
    if (buttons & Qt::LeftButton)
        b += 1;
    if (buttons & Qt::RightButton)
        b += 2;
    if (buttons & Qt::MiddleButton)
        b += 4;
    return b;
}

} // namespace keys
