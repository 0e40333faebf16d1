// Where a picture shown in place of another differs from it: every differing pixel lies in
// the region, and what stays the same is left out where that pays.
#include "core/PictureChange.h"

#include <QColor>
#include <QPixmap>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A picture of one flat colour, so each case's edit stands out against it.
QImage screen(QImage::Format format = QImage::Format_RGB32, QSize size = {800, 600})
{
    QImage img(size, format);
    img.fill(QColor(236, 233, 216));
    return img;
}

// Every pixel where the two pictures differ lies in the region (pictures of one size).
::testing::AssertionResult coversEveryChange(const QImage& from, const QImage& to, const QRegion& region)
{
    // Walks only the second picture's width and height, so both pictures must have that size; it
    // stops at the first changed pixel outside the region and names it in the failure.
    for (int y = 0; y < to.height(); ++y)
        for (int x = 0; x < to.width(); ++x)
            if (from.pixel(x, y) != to.pixel(x, y) && !region.contains(QPoint(x, y)))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " changed outside the region";
    return ::testing::AssertionSuccess();
}

// Sums the region's rectangles, which in a QRegion never overlap, so the sum is the covered area;
// each product is taken in 64 bits.
qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

// One scenario: the picture's format and size, the edit made to a copy of the flat picture, and an
// upper bound on the region's area.
struct Case {
    std::string name;
    QImage::Format format;
    QSize size;
    std::function<void(QImage&)> change;
    qint64 mostArea; // the region is no larger than this
};

} // namespace

TEST(PictureChange, EveryChangedPixelIsInTheRegionAndLittleElse)
{
    // The bounds assume changes are reported in 32 by 32 tiles: one tile for a lone pixel, two
    // when neighbours straddle the border between columns 31 and 32, and for the dialog (x 200 to
    // 589, y 150 to 419) the tiles from 192 to 608 across and 128 to 448 down. The alpha case
    // changes only alpha, yet it must still show.
    const std::vector<Case> cases = {
        {"one pixel", QImage::Format_RGB32, {800, 600}, [](QImage& i) { i.setPixel(405, 301, qRgb(0, 0, 0)); }, 32 * 32},
        {"the last pixel of a size that is no whole number of tiles", QImage::Format_RGB32, {801, 601},
         [](QImage& i) { i.setPixel(800, 600, qRgb(255, 0, 0)); }, 32 * 32},
        {"a pixel on each side of a tile border", QImage::Format_RGB32, {800, 600},
         [](QImage& i) {
             i.setPixel(31, 40, qRgb(0, 0, 255));
             i.setPixel(32, 40, qRgb(0, 0, 255));
         },
         2 * 32 * 32},
        {"three bytes a pixel, the change in a tile's last byte", QImage::Format_RGB888, {800, 600},
         [](QImage& i) { i.scanLine(100)[32 * 3 - 1] ^= 0x01; }, 32 * 32},
        {"a dialog opened in the middle", QImage::Format_RGB32, {800, 600},
         [](QImage& i) {
             for (int y = 150; y < 420; ++y)
                 for (int x = 200; x < 590; ++x)
                     i.setPixel(x, y, qRgb(212, 208, 200));
         },
         (448 - 128) * (608 - 192)},
        {"the outline of a form: four lines, the inside kept", QImage::Format_RGB32, {800, 600},
         [](QImage& i) {
             // The outline spans x 10 to 559 and y 200 to 500; the bound is half the screen,
             // 240000 pixels, while the tiles around the whole outline, 576 by 320, come to
             // 184320.
             for (int x = 10; x < 560; ++x) {
                 i.setPixel(x, 200, qRgb(255, 0, 0));
                 i.setPixel(x, 500, qRgb(255, 0, 0));
             }
             for (int y = 200; y <= 500; ++y) {
                 i.setPixel(10, y, qRgb(255, 0, 0));
                 i.setPixel(559, y, qRgb(255, 0, 0));
             }
         },
         800 * 600 / 2},
        {"an alpha channel alone", QImage::Format_ARGB32, {64, 64},
         [](QImage& i) { i.setPixel(5, 5, qRgba(236, 233, 216, 10)); }, 32 * 32},
        {"a change everywhere", QImage::Format_RGB32, {800, 600},
         [](QImage& i) { i.fill(QColor(0, 0, 0)); }, 800 * 600},
        {"changes strewn over the picture: one rectangle", QImage::Format_RGB32, {800, 600},
         [](QImage& i) {
             // Sixty pixels spread in steps of 97 across and 61 down, wrapping at the edges; the
             // only bound is the whole picture.
             for (int k = 0; k < 60; ++k)
                 i.setPixel((k * 97) % 800, (k * 61) % 600, qRgb(0, 0, 0));
         },
         800 * 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage from = screen(c.format, c.size);
        // A deep copy, so the edit on it leaves from as it was and the two start pixel-equal.
        QImage to = from.copy();
        c.change(to);
        const QRegion region = pictures::changedRegion(from, to);
        EXPECT_TRUE(coversEveryChange(from, to, region));
        EXPECT_FALSE(region.isEmpty());
        EXPECT_LE(areaOf(region), c.mostArea);
        // The region must stay inside the picture, which matters for the 801 by 601 case, whose
        // last tile is only one pixel wide and one pixel high.
        EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(region.boundingRect()));
    }
}

TEST(PictureChange, TheSamePicturesChangeNothingAndPicturesThatCannotBeComparedChangeWhole)
{
    const QImage a = screen();
    // The same image and a pixel-equal deep copy must both give an empty region.
    EXPECT_TRUE(pictures::changedRegion(a, a).isEmpty());
    EXPECT_TRUE(pictures::changedRegion(a, a.copy()).isEmpty());

    const QRegion whole(0, 0, 800, 600);
    // A null picture on either side, or a different pixel format, gives the whole 800 by 600
    // picture.
    EXPECT_EQ(pictures::changedRegion(QImage(), a), whole);
    EXPECT_EQ(pictures::changedRegion(a, QImage()), whole);
    EXPECT_EQ(pictures::changedRegion(a, screen(QImage::Format_ARGB32)), whole);
    // Another size: both pictures' places.
    EXPECT_EQ(pictures::changedRegion(screen(QImage::Format_RGB32, {640, 700}), a), QRegion(0, 0, 800, 700));

    // Equal indices under other colours.
    QImage indexed(100, 100, QImage::Format_Indexed8);
    // Both pictures hold index 0 everywhere and only their colour tables differ; the whole picture
    // is expected.
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.fill(0);
    QImage recoloured = indexed.copy();
    recoloured.setColorTable({qRgb(0, 0, 255), qRgb(255, 255, 255)});
    EXPECT_EQ(pictures::changedRegion(indexed, recoloured), QRegion(0, 0, 100, 100));
    // One bit a pixel: compared whole.
    QImage mono(100, 100, QImage::Format_Mono);
    // Only one pixel differs, yet the whole 100 by 100 picture is expected.
    mono.fill(0);
    QImage mono2 = mono.copy();
    mono2.setPixel(3, 3, 1);
    EXPECT_EQ(pictures::changedRegion(mono, mono2), QRegion(0, 0, 100, 100));
}

TEST(PictureChange, APixmapDecodedAgainIsComparedAgain)
{
    const QImage base = screen();
    QImage changed = base.copy();
    changed.setPixel(10, 10, qRgb(0, 0, 0));
    QImage changedElsewhere = base.copy();
    changedElsewhere.setPixel(700, 500, qRgb(0, 0, 0));

    const QPixmap from = QPixmap::fromImage(base);
    const QPixmap to = QPixmap::fromImage(changed);
    const QRegion first = pictures::changedArea(from, to);
    EXPECT_TRUE(first.contains(QPoint(10, 10)));
    // Asking again with the same two pixmaps must give the same region.
    EXPECT_EQ(pictures::changedArea(from, to), first);
    // The same file changed on disk gives a new pixmap: its own region, not the remembered one.
    const QRegion second = pictures::changedArea(from, QPixmap::fromImage(changedElsewhere));
    EXPECT_TRUE(second.contains(QPoint(700, 500)));
    EXPECT_FALSE(second.contains(QPoint(10, 10)));
    // A null pixmap on the from side gives the whole of the other pixmap's size.
    EXPECT_EQ(pictures::changedArea(QPixmap(), to), QRegion(0, 0, 800, 600));
}
