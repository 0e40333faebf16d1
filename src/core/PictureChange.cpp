/*
 * Finds which parts of a picture differ between two frames, so that only those are repainted.
 * changedRegion compares the two images in bands of tile rows and joins neighbouring changed tiles
 * of a band into rectangles. It falls back to the whole area when the change is large, and to the
 * bounding rectangle when the change is fragmented. changedArea remembers the results for pairs of
 * pixmaps by cache key, up to 64 pairs. The widget overload returns the whole widget when any
 * device pixel ratio is not 1.
 */
#include "PictureChange.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pictures {

namespace {

// More rectangles than this cost more to paint and send one by one than their bounding
// rectangle does.
constexpr int kMostRects = 64;
// A change over this share of the picture is painted whole.
constexpr double kMostShare = 0.7;
// Pairs remembered: the steps of a few questions.
constexpr size_t kMemoPairs = 64;

QRect wholeOf(const QImage& from, const QImage& to)
{
    // Union of both extents, so a size change covers whatever either picture filled.
    return QRect(QPoint(0, 0), from.size()).united(QRect(QPoint(0, 0), to.size()));
}

bool comparable(const QImage& from, const QImage& to)
{
    if (from.isNull() || to.isNull() || from.size() != to.size() || from.format() != to.format())
        return false;
    // Below a byte a pixel, tiles do not start on whole bytes.
    if (to.depth() < 8 || to.depth() % 8 != 0)
        return false;
    // The same index bytes under different tables show different colours, so the bytes alone are
    // not comparable.
    return from.colorTable() == to.colorTable();
}

} // namespace

QRegion changedRegion(const QImage& from, const QImage& to, int tile)
{
    const QRect whole = wholeOf(from, to);
    if (!comparable(from, to) || tile <= 0)
        return whole;
    // Both share the same pixel data, so nothing can differ.
    if (from.constBits() == to.constBits())
        return {};

    const int w = to.width();
    const int h = to.height();
    const size_t pixelBytes = size_t(to.depth() / 8);
    const size_t lineBytes = size_t(w) * pixelBytes;
    const size_t tileBytes = size_t(tile) * pixelBytes;
    // Ceiling division: w 100 with tile 32 gives 4 columns, the last one 4 pixels wide.
    const int columns = (w + tile - 1) / tile;
    std::vector<char> changed(static_cast<size_t>(columns), 0);

    QRegion region;
    qint64 area = 0;
    for (int top = 0; top < h; top += tile) {
        const int bottom = std::min(h, top + tile);
        std::fill(changed.begin(), changed.end(), 0);
        int unchanged = columns;
        // A band stops being scanned once every column is known to have changed.
        for (int y = top; y < bottom && unchanged > 0; ++y) {
            const uchar* a = from.constScanLine(y);
            const uchar* b = to.constScanLine(y);
            // Whole-line test first: unchanged lines skip the per-tile compares. Only lineBytes
            // are compared, so row padding is ignored.
            if (std::memcmp(a, b, lineBytes) == 0)
                continue;
            for (int c = 0; c < columns; ++c) {
                if (changed[size_t(c)])
                    continue;
                const size_t offset = size_t(c) * tileBytes;
                // The last tile is clipped at the line's end: with 100 pixels of 4 bytes, column 3
                // starts at offset 384 and compares 16 bytes.
                if (std::memcmp(a + offset, b + offset, std::min(tileBytes, lineBytes - offset)) != 0) {
                    changed[size_t(c)] = 1;
                    --unchanged;
                }
            }
        }
        for (int c = 0; c < columns;) {
            if (!changed[size_t(c)]) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < columns && changed[size_t(end)])
                ++end;
            // Width is clipped to the picture: columns 2 to 3 with tile 32 span x 64 to 100, so
            // the width is 36.
            const QRect run(c * tile, top, std::min(w, end * tile) - c * tile, bottom - top);
            region += run;
            area += qint64(run.width()) * run.height();
            c = end;
        }
    }
    if (region.isEmpty())
        return {};
    // For example, on a 100 x 100 picture a change of more than 7000 pixels repaints the whole.
    if (double(area) > kMostShare * double(w) * double(h))
        return whole;
    if (region.rectCount() > kMostRects)
        return region.boundingRect();
    return region;
}

namespace {
int comparisons = 0;
} // namespace

int changedAreaComparisons()
{
    return comparisons;
}

QRegion changedArea(const QPixmap& from, const QPixmap& to)
{
    struct Pair {
        qint64 from = 0;
        qint64 to = 0;
        QRegion region;
    };
    static std::vector<Pair> pairs; // the most recently used last
    // Nothing to compare: the whole of both.
    if (from.isNull() || to.isNull() || from.size() != to.size())
        return changedRegion(from.toImage(), to.toImage());
    const qint64 a = from.cacheKey();
    const qint64 b = to.cacheKey();
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.from == a && p.to == b; });
    if (found != pairs.end()) {
        // Moves the hit to the back, the most recently used end.
        std::rotate(found, found + 1, pairs.end());
        return pairs.back().region;
    }
    ++comparisons;
    // A pixmap of this program is an image in memory: toImage shares its pixels.
    QRegion region = changedRegion(from.toImage(), to.toImage());
    // The least recently used pair is dropped once 64 are remembered.
    if (pairs.size() >= kMemoPairs)
        pairs.erase(pairs.begin());
    pairs.push_back({a, b, region});
    return region;
}

QRegion changedArea(const QWidget& where, const QPixmap& from, const QPixmap& to)
{
    // At a scale other than 1, pixel positions are not widget coordinates, so the whole widget is
    // returned.
    if (where.devicePixelRatio() != 1.0 || from.devicePixelRatio() != 1.0 || to.devicePixelRatio() != 1.0)
        return where.rect();
    return changedArea(from, to);
}

} // namespace pictures
