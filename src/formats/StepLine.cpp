/*
 * Turns the fixed-width columns of a step line into typed fields. Every accessor slices the line
 * through columnsText, and numeric fields go through the numeric helpers. Their RunError is caught
 * here and becomes a default (0, 1, unset or true) instead of escaping. Picture layers, rectangles
 * and specs reuse the same slicing, so a short line yields empty or partial columns rather than an
 * error.
 */
#include "StepLine.h"

#include "NumericValue.h"
#include "RunError.h"

namespace {

const QString kTenZeros = QStringLiteral("0000000000");

} // namespace

// Only digits 0-4 and 9 name a family; any other digit gives empty, so the caller keeps the
// current font.
std::optional<QString> FontSpec::family() const
{
    switch (font) {
    case 0: return QStringLiteral("宋体");
    case 1: return QStringLiteral("Times New Roman");
    case 2: return QStringLiteral("黑体");
    case 3: return QStringLiteral("楷体_GB2312");
    case 4: return QStringLiteral("隶书");
    case 9: return QStringLiteral("Fixedsys");
    default: return std::nullopt;
    }
}

std::optional<uint32_t> FontSpec::foreRgb() const
{
    switch (foreColor) {
    case 0: return 0x000000u;
    case 1: return 0x0000FFu;
    case 2: return 0xFF0000u;
    default: return std::nullopt;
    }
}

std::optional<uint32_t> FontSpec::backRgb() const
{
    switch (backColor) {
    case 0: return 0xFFFFFFu;
    case 1: return 0x0000FFu;
    case 2: return 0xFF0000u;
    case 3: return 0xC0C0C0u;
    case 4: return 0xE8E8D0u;
    default: return std::nullopt;
    }
}

// Reads characters 4-5 of the five-column spec; when the conversion throws, the stock pointer is
// 0.
int CursorSpec::stockNumber() const
{
    try {
        return numeric::int16Of(lastTwo());
    } catch (const RunError&) {
        return 0;
    }
}

// Only the last character of columns 125-129 is read. "Q0003" gives 3 steps. When the value is 0
// or the conversion throws, n stays 0 and counts as one step back.
int BackSpec::count() const
{
    int n = 0;
    try {
        n = numeric::int16Of(text.right(1));
    } catch (const RunError&) {
    }
    return n == 0 ? 1 : n;
}

// Columns count from 1: first=126, last=128 gives mid(125, 3). A range that starts past the end is
// empty, and one that runs past the end is cut short.
QString StepLine::columnsText(int first, int last) const
{
    if (first < 1 || last < first || first > line_.size())
        return {};
    return line_.mid(first - 1, last - first + 1);
}

// A value outside 16 bits is thrown by the helper and caught here as unset.
WholeField StepLine::whole(int first, int last) const
{
    try {
        return numeric::int16Of(columnsText(first, last));
    } catch (const RunError&) {
        return std::nullopt;
    }
}

// A value the helper cannot take counts as non-zero, so an oversized number still shows the text
// box or menu bar.
bool StepLine::nonZero(int first, int last) const
{
    try {
        return numeric::value(columnsText(first, last)) != 0;
    } catch (const RunError&) {
        return true;
    }
}

int StepLine::digit(int c) const
{
    try {
        return numeric::int16Of(column(c));
    } catch (const RunError&) {
        return 0;
    }
}

bool StepLine::eeFlag() const
{
    return columnsText(6, 7) == QLatin1String("EE");
}

// Layers 1-3 start 16 columns apart from column 18, and layers 4-5 start from column 135. Any
// other layer number has no columns (0).
int StepLine::imageColumn(int layer)
{
    switch (layer) {
    case 1: return 18;
    case 2: return 34;
    case 3: return 50;
    case 4: return 135;
    case 5: return 151;
    default: return 0;
    }
}

ImagePlacement StepLine::image(int layer) const
{
    ImagePlacement p;
    const int c = imageColumn(layer);
    if (c == 0) {
        p.hidden = true;
        return p;
    }
    // Left, top and picture are read only when the first ten columns are not all zeros.
    if (columnsText(c, c + 9) == kTenZeros) {
        p.hidden = true;
        return p;
    }
    p.left = whole(c, c + 4);
    p.top = whole(c + 5, c + 9);
    p.picture = layerPicture(layer);
    return p;
}

PictureId StepLine::layerPicture(int layer) const
{
    const int c = imageColumn(layer);
    if (c == 0)
        return PictureId(QString());
    return PictureId(columnsText(c + 10, c + 15));
}

bool StepLine::hotSpotKeepsPlace() const
{
    return columnsText(66, 85) == QString(20, QLatin1Char('0'));
}

RectField StepLine::rect(int first) const
{
    return {whole(first, first + 4), whole(first + 5, first + 9), whole(first + 10, first + 14),
            whole(first + 15, first + 19)};
}

bool StepLine::hasAltCode() const
{
    return column(86) == QLatin1String("R");
}

// Returns -1 when column 86 is not "R".
std::optional<int32_t> StepLine::altCode() const
{
    if (!hasAltCode())
        return -1;
    try {
        return numeric::int32Of(columnsText(87, 90));
    } catch (const RunError&) {
        return std::nullopt;
    }
}

std::optional<KeySpec> StepLine::keySpec() const
{
    if (column(86) != QLatin1String("P"))
        return std::nullopt;
    KeySpec k;
    k.shift = digit(88);
    try {
        // When the key number cannot be converted, it stays 0.
        k.keyNumber = numeric::int16Of(columnsText(89, 90));
    } catch (const RunError&) {
    }
    return k;
}

// Columns 96-100 are used only when column 101 is neither "S" nor "M". For example, "S0003" in
// columns 101-105 is returned as it stands.
CursorSpec StepLine::dragCursorSpec() const
{
    const CursorSpec main = cursorSpec();
    if (main.isStock() || main.isFile())
        return main;
    return {columnsText(96, 100)};
}

bool StepLine::hintKeepsPlace() const
{
    return columnsText(112, 121) == kTenZeros;
}

bool StepLine::showsMenuBar() const
{
    return nonZero(125, 134) || code().showsMenuBar();
}

std::optional<TabSpec> StepLine::tabSpec() const
{
    if (column(125) != QLatin1String("X"))
        return std::nullopt;
    TabSpec t;
    const QString k = column(126);
    // An empty column 126, on a short line, leaves the key as a null QChar.
    t.key = k.isEmpty() ? QChar() : k.at(0);
    t.shownTab = digit(127);
    t.targetTab = digit(128);
    t.dialogImage = digit(129);
    return t;
}

std::optional<BackSpec> StepLine::backSpec() const
{
    if (column(125) != QLatin1String("Q"))
        return std::nullopt;
    return BackSpec{columnsText(125, 129)};
}

FontSpec StepLine::fontSpec() const
{
    FontSpec f;
    // Columns 126-128 hold tenths of a point, so "105" gives 10.5. A value of 0 or an unset value
    // gives 9. Columns 129-130 are not read here.
    const WholeField tenths = whole(126, 128);
    const double size = tenths ? *tenths / 10.0 : 0.0;
    f.sizePoints = size == 0 ? 9.0 : size;
    f.style = digit(131);
    f.font = digit(132);
    f.foreColor = digit(133);
    f.backColor = digit(134);
    return f;
}

bool StepLine::hasSecondHotSpot() const
{
    // Any text other than ten zeros counts as a second hot spot, including the empty or partial
    // text of a short line.
    return columnsText(187, 196) != kTenZeros;
}
