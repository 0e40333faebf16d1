/*
 * Turns text into a number. Spaces, tabs and line feeds are dropped first. The rest is read either
 * as an &H hex or &O octal number, or as an optional sign, digits, a point and an exponent marked
 * E or D; whatever follows is ignored. Text with no digits gives 0. It also rounds doubles half to
 * even into 16- or 32-bit integers. A value out of range throws RunError Overflow.
 */
#include "NumericValue.h"

#include "RunError.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool ignorable(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// "&H" / "&O" numbers: up to 4 digits give a 16-bit value, up to 8 a 32-bit value, both signed.
double radixValue(const std::string& digits, int base)
{
    if (digits.empty())
        return 0;
    uint64_t v = 0;
    for (char c : digits) {
        // The callers pass only hex digits or 0-7, so the letter branch sees only A-F. The digit
        // that pushes the value past 32 bits throws.
        v = v * uint64_t(base) + uint64_t(std::isdigit(uchar(c)) ? c - '0' : std::toupper(uchar(c)) - 'A' + 10);
        if (v > 0xFFFFFFFFull)
            throw RunError(RunError::Overflow);
    }
    // Example: "&HFFFF" has four digits and gives int16 -1, while "&H0FFFF" has five and gives
    // 65535. "&O177777" gives -1.
    if (v <= 0xFFFF && (base == 16 ? digits.size() <= 4 : v <= 0177777))
        return double(int16_t(uint16_t(v)));
    return double(int32_t(uint32_t(v)));
}

} // namespace

namespace numeric {

double value(const QString& text)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (ignorable(c))
            continue;
        // Non-ASCII characters become '\x01', which no test accepts, so the number stops there.
        s.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x01');
    }
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        const char k = char(std::toupper(uchar(s[1])));
        std::string digits;
        if (k == 'H') {
            for (i = 2; i < s.size() && std::isxdigit(uchar(s[i])); ++i)
                digits.push_back(s[i]);
            return radixValue(digits, 16);
        }
        if (k == 'O') {
            for (i = 2; i < s.size() && s[i] >= '0' && s[i] <= '7'; ++i)
                digits.push_back(s[i]);
            return radixValue(digits, 8);
        }
        // "&" followed by any other letter gives 0.
        return 0;
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    bool any = false;
    while (i < s.size() && std::isdigit(uchar(s[i]))) {
        num.push_back(s[i++]);
        any = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && std::isdigit(uchar(s[i]))) {
            num.push_back(s[i++]);
            any = true;
        }
    }
    if (!any)
        return 0;
    // The exponent is kept only when digits follow it: "1E" reads as 1, and "2D3" reads as 2000
    // because D becomes e.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(uchar(s[j]))) {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // strtod gives an infinity on overflow, which the check turns into Overflow. A tiny result
    // that underflows is accepted.
    const double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v))
        throw RunError(RunError::Overflow);
    return v;
}

namespace {

// Rounds half to even and checks the range of the target type.
double roundedWithin(double v, double lo, double hi)
{
    // NaN is refused first because every comparison with it is false, so it would pass the range
    // check.
    if (std::isnan(v))
        throw RunError(RunError::Overflow);
    // The caller's rounding mode is restored after rounding. Example: 2.5 gives 2, 3.5 gives 4,
    // and 32767.5 rounds to 32768 and overflows.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    if (r < lo || r > hi)
        throw RunError(RunError::Overflow);
    return r;
}

} // namespace

int16_t toInt16(double v)
{
    return int16_t(roundedWithin(v, -32768.0, 32767.0));
}

int32_t toInt32(double v)
{
    return int32_t(roundedWithin(v, -2147483648.0, 2147483647.0));
}

} // namespace numeric
