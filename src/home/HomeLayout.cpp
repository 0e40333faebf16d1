/*
 * Turns the home page's fixed layout choices into values. Picture names are built from two-digit
 * numbers, button rectangles are looked up by command index, and the tile layout is chosen by one
 * product information entry. The information line's captions, lefts and colour come from a given
 * SessionState, and each button index is mapped to its container. No function keeps state.
 * colourOf turns any number that fails to parse into black. infoLefts works in pixels on widths
 * the caller has measured.
 */
#include "HomeLayout.h"

#include "formats/Columns.h"
#include "formats/NumericValue.h"
#include "formats/RunError.h"

#include <algorithm>

namespace homelayout {

QString windowCaption()
{
    return QStringLiteral("Dorvan练习系统");
}

QString faceName(int number)
{
    // The number is zero-padded to two digits: 7 gives "l20007" and 57 gives "l20057"; a number of
    // 100 or more keeps all its digits.
    return QStringLiteral("l200") + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString highlightedFaceName(int button)
{
    // The highlighted face is always the plain face numbered 50 higher, so button 7 gives
    // "l20057".
    return faceName(button + 50);
}

QString pointerName()
{
    return QStringLiteral("9l0015");
}

QString unitLeftPicture() { return QStringLiteral("l20054"); }
QString unitGridPicture() { return QStringLiteral("l20055"); }
QString unitMarkerPicture() { return QStringLiteral("l20064"); }

std::optional<QRectF> fixedButtonRect(int index)
{
    // Indexes 2 and 13, 3 and 14, 22 and 24, and 23 and 25 share a rectangle. The right-anchored
    // pair ends 90 twips from the window edge: 12000 - 420 + 330 = 11910. Buttons 15 to 19 step
    // 1305 apart, from left 225 to 225 + 4 * 1305 = 5445.
    switch (index) {
    case 2:
    case 13:
        return QRectF(WindowWidth - 825, 90, 330, 330);
    case 3:
    case 14:
        return QRectF(WindowWidth - 420, 90, 330, 330);
    case 8:
        return QRectF(7800, 7320, 540, 825);
    case 11:
        return QRectF(9720, 7320, 540, 825);
    case 12:
        return QRectF(10680, 7320, 540, 825);
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return QRectF(225 + (index - 15) * 1305, 435, 1230, 1200);
    case 20:
        return QRectF(9000, 5880, 1800, 600);
    case 21:
        return QRectF(9750, 5850, 1800, 600);
    case 22:
    case 24:
        return QRectF(8880, 2310, 1800, 600);
    case 23:
    case 25:
        return QRectF(6240, 3300, 1200, 375);
    default:
        return std::nullopt;
    }
}

HomeTiles homeTiles(const QString& layoutEntry)
{
    HomeTiles t;
    // Only a trimmed entry of exactly "2" picks two tiles; anything else, an empty entry included,
    // gives four.
    t.twoTiles = columns::trim(layoutEntry) == QStringLiteral("2");
    if (t.twoTiles) {
        t.tileVisible = {true, true, false, false};
        t.tileRect[0] = QRectF(2400, 3000, 2250, 2250);
        t.tileRect[1] = QRectF(6900, 3000, 2250, 2250);
        t.linkAreasVisible = true;
        // (i + 1) % 2 alternates the column and (i - 17) / 2 steps the row. 17 → (1440, 6840), 18
        // → (3030, 6840), 19 → (1440, 7440), 20 → (3030, 7440). Area 21's place, (1440, 8040), is
        // replaced just below.
        for (int i = 17; i <= 21; ++i)
            t.linkAreaRect[size_t(i - 17)] = QRectF(1440 + ((i + 1) % 2) * 1590, 6840 + ((i - 17) / 2) * 600, 1380, 300);
        // The last link area (the About box) moves up beside the tiles and is widened.
        t.linkAreaRect[4] = QRectF(480, 6570, 2820, 300);
    } else {
        t.tileVisible = {true, true, true, true};
        // Tiles 4 to 7 sit 2700 apart from left 750 (the last at 8850). They are taller (2400)
        // than the two-tile squares.
        for (int i = 4; i <= 7; ++i)
            t.tileRect[size_t(i - 4)] = QRectF(750 + (i - 4) * 2700, 3840, 2250, 2400);
        // The link area rectangles stay empty in this layout.
        t.linkAreasVisible = false;
    }
    return t;
}

QColor colourOf(const QString& numberText)
{
    int32_t v = 0;
    // A RunError from parsing or from the 32-bit conversion leaves 0, which is black.
    try {
        v = numeric::toInt32(numeric::value(numberText));
    } catch (const RunError&) {
        v = 0;
    }
    // Taking the bits as unsigned lets a negative number still yield its three lowest bytes. 255
    // gives red (255, 0, 0), 65280 green, 16711680 blue.
    const auto u = uint32_t(v);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

InfoLine infoLine(const SessionState& s, const QString& versionLineAsRead)
{
    InfoLine l;
    // The version line is appended exactly as read, without trimming.
    l.caption[0] = QStringLiteral("题库版本：V") + versionLineAsRead;
    l.caption[1] = QStringLiteral("官方网站：") + s.productInfo[16];
    l.caption[2] = QStringLiteral("客服电话：") + s.productInfo[10];
    l.caption[3] = QStringLiteral("客服QQ：") + s.productInfo[11];
    for (int i = 0; i < 4; ++i)
        l.left[size_t(i)] = numeric::value(s.productInfo[size_t(30 + i)]);
    l.colour = colourOf(s.productInfo[29]);
    return l;
}

std::array<int, 4> infoLefts(const std::array<int, 4>& designLefts, const std::array<int, 4>& widths, int gap,
                             int rightEdge)
{
    // Fields are visited in order of their design lefts. The stable sort keeps equal lefts in
    // index order.
    std::array<size_t, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return designLefts[a] < designLefts[b]; });
    std::array<int, 4> lefts = designLefts;
    // Each field is pushed right until it starts at least width + gap after the one before it in
    // that order.
    const auto pushApart = [&] {
        for (size_t k = 1; k < order.size(); ++k) {
            const size_t before = order[k - 1];
            lefts[order[k]] = std::max(lefts[order[k]], lefts[before] + widths[before] + gap);
        }
    };
    pushApart();
    int limit = rightEdge;
    // This pass runs from the rightmost field, pulling each one back so it ends by limit and never
    // starts below 0. Example: lefts 0, 200, 400, 600, widths 100, gap 10, right edge 650. The
    // last field moves to 550 and the others stay, since 400 + 100 + 10 ≤ 550.
    for (size_t k = order.size(); k-- > 0;) {
        const size_t i = order[k];
        lefts[i] = std::max(0, std::min(lefts[i], limit - widths[i]));
        limit = lefts[i] - gap;
    }
    // A line wider than the window: apart again from 0, past the right edge.
    pushApart();
    return lefts;
}

Container containerOf(int index)
{
    // The excluded indexes are tested first. Otherwise 26 and 27 would fall through to Help.
    if (index == 9 || index == 10 || index == 26 || index == 27 || index < 0 || index > 99)
        return Container::None;
    // The tests partition 0-99: 11-12 and 44-46 join 0-8 here. After these tests only 32 to 36
    // reach the end.
    if (index <= 8 || index == 11 || index == 12 || (index >= 44 && index <= 46))
        return Container::HomeScreen;
    if (index >= 13 && index <= 19)
        return Container::TopBar;
    if (index == 20 || (index >= 37 && index <= 39) || (index >= 47 && index <= 69))
        return Container::Units;
    if (index == 21 || (index >= 28 && index <= 31) || index >= 70)
        return Container::Papers;
    if (index == 22 || index == 23 || index == 40 || index == 41)
        return Container::Marked;
    if (index == 24 || index == 25 || index == 42 || index == 43)
        return Container::Wrong;
    return Container::Help; // 32..36
}

} // namespace homelayout
