#pragma once
// The action a step expects: the four characters of step-line columns 8-11, and the
// vocabulary that every judge, the step layout and the demonstration player ask instead of
// comparing code texts or taking digits apart themselves.
//
// A code is read three ways: as text (compared with a literal), as a number (the numeric
// value of its leading digits, 0 when it begins with a letter) and as the stored expected
// code (the number, except that "A" codes become 10000 and "B" codes 20000 plus the value of
// their last three characters). Digits inside a number v ("\" integer division, remainder
// with the sign of v): shift s = (v mod 1000) \ 100, last two nn = v mod 100; for menu codes
// menu n = (v \ 100) mod 10, item group x = (v \ 10) mod 10, entry y = v mod 10.

#include <QString>
#include <cstdint>
#include <optional>

class ActionCode {
public:
    explicit ActionCode(QString text);

    const QString& text() const { return text_; }

    // The numeric value (exact, as compared with literals) and rounded to a whole number (as
    // taken apart into digits). A value that does not fit 32 bits fits no number-read code:
    // every number predicate is then false.
    double value() const { return value_; }
    int32_t number() const { return number_; }
    bool fitsNumber() const { return fits_; }

    // The expected code as the step layout stores it; empty when the code reads as a number
    // that does not fit 32 bits (the layout then keeps the previous one).
    std::optional<int32_t> expectedCode() const;

    // --- One predicate per code form ---
    bool isDoubleClick() const;        // "0002"
    bool isRightPress() const;         // "0003": right press on the hot spot, any shift keys
    // Left release on the hot spot with no shift key: every value except 2, 3, 20-59,
    // 3000-6000 and 9000 and above (letter-led, key, drag and "8888" codes included). The
    // step line's "R" column is checked by StepLine::plainClickCounts.
    bool isPlainClick() const;
    bool isTypedIgnoringCase() const;  // "0020"
    bool isRename() const;             // "0021": the rename box Text2
    bool isSelection() const;          // "0023"
    bool isTypedWithEnter() const;     // "0024"
    bool isTypedWithCase() const;      // "0025"
    bool isTypedThenClick() const;     // "0026" (number 26)
    bool isHover() const;              // "0030" (text)
    bool isMarkerDrag() const;         // "004" & s: drag from the second hot spot with a marker
    bool isPointerDrag() const;        // "005" & s: drag from the second hot spot with a pointer
    int dragShift() const;             // column 11 of "004"/"005" codes (numeric value)
    // A press on the second hot spot counts for every code except the "004"/"005" drags (the
    // step line's "EE" flag is checked by StepLine::secondSpotPressCounts).
    bool acceptsSecondSpotPress() const;
    bool isContextMenu() const;        // v \ 1000 is 3, 4 or 5: a right press opens menu (v \ 100) mod 10
    int contextMenuNumber() const;     // (v \ 100) mod 10
    bool isMenuBarChoice() const;      // "A" or "B" and three digits
    bool showsMenuBar() const;         // first character "A", "B", "C" or "D"
    bool isKey() const;                // 6snn: v \ 1000 = 6
    int keyShift() const;              // s of 6snn
    int keyNumber() const;             // nn of 6snn
    bool isImageDrag() const;          // 8001-8004, 8006-8009: drag Image5 to the target
    bool shrinksHotSpots() const;      // first two characters "80"
    bool isTimed() const;              // 8888
    bool isButtonPress() const;        // 9snn other than 9999: press of button nn with shift s
    int pressButton() const;           // nn of 9snn
    int pressShift() const;            // s of 9snn
    bool isLastStep() const;           // exactly "9999" (text)

    // --- Forms the demonstration player tells apart besides the ones above ---
    bool isPress() const;              // "0001", or a double click or right press: on the hot spot
    bool isClickInPlace() const;       // "2000": a click where the pointer already is
    bool isTyping() const;             // "002" and any last character: every typing step
    bool isPictureDrag() const;        // "800" and any last character: Image5 carried to its drop point
    bool isLetterClick() const;        // first character "T": a click on the hot spot
    // Letter-led menu codes by their letter; the second character is the menu-bar title
    // (1-10) the step starts from.
    bool isMenuA() const;              // "A": an entry of the first menu set
    bool isMenuB() const;              // "B": an entry of the second menu set
    bool isMenuC() const;              // "C"
    bool isMenuD() const;              // "D"
    // The digit after the letter of a menu code: the menu-bar title (1-9) the step starts
    // from; -1 when the second character is not a digit.
    int menuBarTitle() const;

private:
    QString text_;
    double value_ = 0;
    int32_t number_ = 0;
    bool fits_ = true;
};

namespace actioncode {

// Digits of a stored code value c (expectedCode or altCode).
inline int menuDigit(int32_t c) { return (c / 100) % 10; }
inline int itemGroupDigit(int32_t c) { return (c / 10) % 10; }
inline int entryDigit(int32_t c) { return c % 10; }
inline int shiftDigit(int32_t v) { return (v % 1000) / 100; }
inline int lastTwoDigits(int32_t v) { return v % 100; }

// Whether the code designates entry `index` (from 0, separators counted) of the row with
// item-group digit `group` in the menu opened as `menuNumber`. The menu set is not compared.
inline bool designatesEntry(int32_t c, int menuNumber, int group, int index)
{
    return menuDigit(c) == menuNumber && itemGroupDigit(c) == group && entryDigit(c) == index;
}

// Menu set of the drop-down / context menu filled for the expected code: code \ 10000
// (1 for "A", 2 for "B"), then 3, 4 or 5 for 3001-3999, 4001-4999, 5001-5999.
int menuSetForExpected(int32_t expectedCode);
// Menu set for the alternative code: code \ 10000, then 3, 4 or 5 when code \ 1000 is one of them.
int menuSetForAlt(int32_t altCode);

// Whether going on from a step with this stored expected code first runs the editor's
// background click (which clears the menu-bar highlight): code / 1000 is 99. No four-character
// form gives it ("A"/"B" codes are stored as 10xxx/20xxx); only a code text read in exponent
// notation does, such as "99E3" (99000).
inline bool clicksBackgroundFirst(int32_t c) { return c / 1000 == 99; }

// Whether a stored code opens a context menu (\ 1000 is 3, 4 or 5).
inline bool opensContextMenu(int32_t c)
{
    const int k = c / 1000;
    return k == 3 || k == 4 || k == 5;
}

} // namespace actioncode
