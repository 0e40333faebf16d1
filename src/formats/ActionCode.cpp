/*
 * Reads a step's four-character action code once, in the constructor, as text, as exact numeric
 * value and as 32-bit number, then answers every code-form question from those three. Text forms
 * compare literals or prefixes, while number forms test value_ or number_ and all require the
 * number to fit. expectedCode adds the letter-led menu codes as 10000 or 20000 plus their last
 * three characters. The free functions map stored codes to the menu set that gets filled.
 */
#include "ActionCode.h"

#include "Columns.h"
#include "NumericValue.h"
#include "RunError.h"

ActionCode::ActionCode(QString text) : text_(std::move(text))
{
    // When reading or the 32-bit conversion throws, fits_ turns false and number_ 0; value_ keeps
    // the read value if only the conversion failed, and every number predicate then fails on
    // fits_.
    try {
        value_ = numeric::value(text_);
        number_ = numeric::toInt32(value_);
    } catch (const RunError&) {
        fits_ = false;
        number_ = 0;
    }
}

std::optional<int32_t> ActionCode::expectedCode() const
{
    const QChar first = text_.isEmpty() ? QChar() : text_.at(0);
    if (first == QLatin1Char('A') || first == QLatin1Char('B')) {
        const int32_t base = first == QLatin1Char('A') ? 10000 : 20000;
        try {
            // For "A123" this gives 10000 + 123 = 10123.
            return numeric::toInt32(base + numeric::value(columns::mid(text_, 2, 3)));
        } catch (const RunError&) {
            return 0; // the conversion fails; the first form (0 for a letter) stays
        }
    }
    if (!fits_)
        return std::nullopt;
    return number_;
}

bool ActionCode::isDoubleClick() const { return fits_ && value_ == 2; }
bool ActionCode::isRightPress() const { return fits_ && value_ == 3; }

bool ActionCode::isPlainClick() const
{
    const double v = value_;
    // Example: 26 is refused by the 20-59 band, 4500 by the 3000-6000 band, and 8888 passes since
    // it is below 9000.
    return fits_ && v != 2 && v != 3 && (v < 3000 || v > 6000) && v < 9000 && !(v >= 20 && v < 60);
}

bool ActionCode::isTypedIgnoringCase() const { return text_ == QLatin1String("0020"); }
bool ActionCode::isRename() const { return text_ == QLatin1String("0021"); }
bool ActionCode::isSelection() const { return text_ == QLatin1String("0023"); }
bool ActionCode::isTypedWithEnter() const { return text_ == QLatin1String("0024"); }
bool ActionCode::isTypedWithCase() const { return text_ == QLatin1String("0025"); }
bool ActionCode::isTypedThenClick() const { return fits_ && value_ == 26; }

bool ActionCode::isHover() const { return text_ == QLatin1String("0030"); }
bool ActionCode::isMarkerDrag() const { return text_.left(3) == QLatin1String("004"); }
bool ActionCode::isPointerDrag() const { return text_.left(3) == QLatin1String("005"); }

int ActionCode::dragShift() const
{
    try {
        // A non-numeric character there makes the shift 0.
        return numeric::int16Of(columns::mid(text_, 4, 1));
    } catch (const RunError&) {
        return 0;
    }
}

bool ActionCode::acceptsSecondSpotPress() const { return !isMarkerDrag() && !isPointerDrag(); }

bool ActionCode::isContextMenu() const { return fits_ && actioncode::opensContextMenu(number_); }
int ActionCode::contextMenuNumber() const { return actioncode::menuDigit(number_); }

bool ActionCode::isMenuBarChoice() const
{
    return text_.startsWith(QLatin1Char('A')) || text_.startsWith(QLatin1Char('B'));
}

bool ActionCode::showsMenuBar() const
{
    if (text_.isEmpty())
        return false;
    const QChar c = text_.at(0);
    return c == QLatin1Char('A') || c == QLatin1Char('B') || c == QLatin1Char('C') || c == QLatin1Char('D');
}

bool ActionCode::isKey() const { return fits_ && number_ / 1000 == 6; }
int ActionCode::keyShift() const { return actioncode::shiftDigit(number_); }
int ActionCode::keyNumber() const { return actioncode::lastTwoDigits(number_); }

bool ActionCode::isImageDrag() const
{
    const double v = value_;
    // The equality with number_ keeps out values in the ranges that are not whole numbers, such as
    // 8001.5.
    return fits_ && ((v >= 8001 && v <= 8004) || (v >= 8006 && v <= 8009)) && v == double(number_);
}

bool ActionCode::shrinksHotSpots() const { return text_.left(2) == QLatin1String("80"); }
bool ActionCode::isTimed() const { return fits_ && value_ == 8888; }
// 9000-9999 except the last-step code; 9205 presses button 5 with shift 2.
bool ActionCode::isButtonPress() const { return fits_ && number_ / 1000 == 9 && value_ != 9999; }
int ActionCode::pressButton() const { return actioncode::lastTwoDigits(number_); }
int ActionCode::pressShift() const { return actioncode::shiftDigit(number_); }
bool ActionCode::isLastStep() const { return text_ == QLatin1String("9999"); }

bool ActionCode::isPress() const { return text_ == QLatin1String("0001") || isDoubleClick() || isRightPress(); }
bool ActionCode::isClickInPlace() const { return text_ == QLatin1String("2000"); }

bool ActionCode::isTyping() const { return text_.startsWith(QLatin1String("002")); }
bool ActionCode::isPictureDrag() const { return text_.startsWith(QLatin1String("800")); }
bool ActionCode::isLetterClick() const { return text_.startsWith(QLatin1Char('T')); }
bool ActionCode::isMenuA() const { return text_.startsWith(QLatin1Char('A')); }
bool ActionCode::isMenuB() const { return text_.startsWith(QLatin1Char('B')); }
bool ActionCode::isMenuC() const { return text_.startsWith(QLatin1Char('C')); }
bool ActionCode::isMenuD() const { return text_.startsWith(QLatin1Char('D')); }
// digitValue gives -1 for a non-digit second character.
int ActionCode::menuBarTitle() const { return text_.size() >= 2 ? text_.at(1).digitValue() : -1; }

namespace actioncode {

int menuSetForExpected(int32_t expectedCode)
{
    int g = expectedCode / 10000;
    if (expectedCode > 3000 && expectedCode < 4000)
        g = 3;
    if (expectedCode > 4000 && expectedCode < 5000)
        g = 4;
    if (expectedCode > 5000 && expectedCode < 6000)
        g = 5;
    return g;
}

int menuSetForAlt(int32_t altCode)
{
    int g = altCode / 10000;
    // Unlike menuSetForExpected, this tests the thousands digit, so 4000 itself gives set 4.
    const int k = altCode / 1000;
    if (k == 3 || k == 4 || k == 5)
        g = k;
    return g;
}

} // namespace actioncode
