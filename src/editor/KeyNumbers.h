#pragma once
// Key numbers of key steps and the virtual-key codes they stand for.
//
// A key step names its key by a two-digit key number (the last two digits of a 6snn code, or
// the key field of a step line). The number is turned into the virtual-key code of the
// desktop's keyboard (the code set that the step files were written against), and a key
// release is judged on that code and on the shift state (1 Shift, 2 Ctrl, 4 Alt, summed).
// keyEventCode() and shiftStateOf() translate Qt's key events into that code set.

#include <Qt>

namespace keys {

// Virtual-key codes used by name.
enum VirtualKey : int {
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Enter = 13,
    ShiftKey = 16,
    ControlKey = 17,
    AltKey = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    PrintScreen = 44,
    Insert = 45,
    Delete = 46,
    Digit0 = 48,   // 48..57 the digits of the main keyboard
    LetterA = 65,  // 65..90 the letters
    ContextMenu = 93,
    Keypad0 = 96,  // 96..105 the keypad digits
    KeypadMultiply = 106,
    KeypadAdd = 107,
    KeypadSubtract = 109,
    KeypadDecimal = 110,
    KeypadDivide = 111,
    F1 = 112,      // 112..123 F1 to F12
    Period = 190,
    Slash = 191,
};

// The virtual-key code of key number k (00..99). The numbers up to 20 name keypad keys and
// function keys (their code is k + 100), with these exceptions: 03 F2, 08 Backspace, 09 F8,
// 13 Enter; 91 is the "/" key and 99 the "." key; every other number is the code itself.
// Key number 00 stands for Tab.
int keyCodeOfNumber(int k);

// The virtual-key code of a Qt key event (key() and modifiers()); 0 for a key without one.
// Keypad keys are told apart by Qt::KeypadModifier; the shifted symbols of the main keyboard
// give the code of their key ("!" is the key 1, "?" the "/" key).
int keyEventCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift state of an event: Shift 1 + Ctrl 2 + Alt 4.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The button number of a mouse button (1 left, 2 right, 4 middle; 0 for the others), and the
// sum of the numbers of the buttons held.
int buttonNumberOf(Qt::MouseButton button);
int buttonsHeldOf(Qt::MouseButtons buttons);

} // namespace keys
