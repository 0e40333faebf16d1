// Pictures loaded by content whatever the extension, and pointer files with their hot spot.
#include "core/PictureLoader.h"
#include "core/Pointers.h"
#include "core/SessionState.h"
#include "formats/RunError.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using testsupport::errorNumberOf;

using testsupport::TempFolder;

// Saves the image in the named format into a byte array in memory, so it can be written under any
// file name.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Little-endian writers, the byte order of the pointer file's header fields.
void put16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

// A 16 x 16 pointer file (type 2 = cursor, 1 = icon) of one opaque colour with the given hot spot.
QByteArray pointerFile(quint16 type, quint16 hotX, quint16 hotY, QColor colour)
{
    // Colour pixels are written as blue, green, red and alpha bytes, 32 bits each; with one colour
    // everywhere, the order of the rows does not matter.
    const int size = 16;
    QByteArray pixels;
    for (int i = 0; i < size * size; ++i) {
        pixels.append(char(colour.blue()));
        pixels.append(char(colour.green()));
        pixels.append(char(colour.red()));
        pixels.append(char(0xff));
    }
    // The AND mask has one bit a pixel, with rows padded to 4 bytes, so it is 16 rows of 4 bytes;
    // all zero leaves every colour pixel shown.
    const QByteArray mask(size * 4, '\0');
    QByteArray dib;
    // A 40-byte bitmap info header: the width, then the height doubled because the colour image
    // and the mask are stacked, one plane, 32 bits a pixel, no compression, the data size, and
    // zero resolutions and colour counts.
    put32(dib, 40);
    put32(dib, size);
    put32(dib, size * 2);
    put16(dib, 1);
    put16(dib, 32);
    put32(dib, 0);
    put32(dib, quint32(pixels.size() + mask.size()));
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    dib += pixels + mask;

    QByteArray file;
    // The file header is a reserved zero, the type and one entry; then comes the entry: width,
    // height, no colour count, a reserved byte, the two 16-bit fields that hold a cursor's hot
    // spot, the data size and its offset, 22 = 6 header bytes + 16 entry bytes.
    put16(file, 0);
    put16(file, type);
    put16(file, 1);
    file.append(char(size));
    file.append(char(size));
    file.append(char(0));
    file.append(char(0));
    put16(file, hotX);
    put16(file, hotY);
    put32(file, quint32(dib.size()));
    put32(file, 22);
    return file + dib;
}

TEST(PictureLoader, DecidesTheFormatFromTheContent)
{
    TempFolder dir;
    const QImage picture = solid(12, 7, QColor(10, 200, 30));
    struct Case {
        const char* name;
        const char* format;
    } cases[] = {{"l20069.mxy", "PNG"}, {"l62011.rar", "BMP"}, {"photo.mxy", "JPG"}, {"named.png", "BMP"}};
    for (const Case& c : cases) {
        // Each extension is unknown, names another format or contradicts the content, so the
        // loader must go by the bytes.
        dir.writeBytes(c.name, encoded(picture, c.format));
        const QImage loaded = pictures::loadImage(dir.file(c.name));
        EXPECT_EQ(loaded.size(), QSize(12, 7)) << c.name;
        const QColor px = loaded.pixelColor(5, 3);
        // A tolerance of 6 because JPEG is lossy.
        EXPECT_NEAR(px.green(), 200, 6) << c.name;
        EXPECT_NEAR(px.red(), 10, 6) << c.name;
    }

    // A cursor file with an upper-case extension, loaded through loadPicture, still gives its 16
    // by 16 picture.
    dir.writeBytes("arrow.CUR", pointerFile(2, 3, 4, Qt::blue));
    EXPECT_EQ(pictures::loadPicture(dir.file("arrow.CUR")).size(), QSize(16, 16));
}

// Large PNG pictures (their pixels decoded into memory mapped ahead) in the layouts a PNG file
// can have: every pixel comes back as it was saved.
TEST(PictureLoader, LargePngComesBackPixelForPixelInEveryLayout)
{
    TempFolder dir;
    const int w = 400, h = 200;
    // Each channel, alpha included, follows its own function of x and y, so a swapped channel, row
    // or column shows up as wrong pixels.
    QImage pattern(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pattern.setPixel(x, y, qRgba((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF, (x * 3 + y) & 0xFF));
    struct Case {
        const char* name;
        QImage image;
    } cases[] = {
        {"opaque colour", pattern.convertToFormat(QImage::Format_RGB32)},
        {"colour with transparency", pattern},
        {"grey", pattern.convertToFormat(QImage::Format_Grayscale8)},
        {"palette", pattern.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8)},
        {"16 bits a channel", pattern.convertToFormat(QImage::Format_RGBA64)},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, under an extension that does not say PNG.
        dir.writeBytes("big.mxy", encoded(c.image, "PNG"));
        const QImage loaded = pictures::loadImage(dir.file("big.mxy"));
        // ASSERT, because the pixel loop below would read outside a picture of another size.
        ASSERT_EQ(loaded.size(), QSize(w, h)) << c.name;
        // The comparison is against the converted image that was saved, not the pattern, so loss
        // in the grey and palette conversions does not count; both sides go to ARGB32 so pixel
        // values compare directly.
        const QImage expected = c.image.convertToFormat(QImage::Format_ARGB32);
        const QImage got = loaded.convertToFormat(QImage::Format_ARGB32);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += got.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(PictureLoader, FailuresRaiseTheClassicErrors)
{
    TempFolder dir;
    // Four kinds of bad input: text, an empty file, a PNG cut to 20 bytes (its 8-byte signature
    // and the start of its header chunk), and a folder with a picture's name.
    dir.writeBytes("text.mxy", "1,2,3 this is no picture\r\n");
    dir.writeBytes("empty.mxy", "");
    QByteArray cut = encoded(solid(40, 40, Qt::red), "PNG");
    cut.truncate(20);
    dir.writeBytes("cut.mxy", cut);
    dir.mkdir("folder.mxy");

    // A missing file and an empty path both give 53, a folder gives 75, and each unreadable
    // content gives 481 through loadPicture.
    EXPECT_EQ(errorNumberOf([&] { pictures::loadImage(dir.file("missing.mxy")); }), 53);
    EXPECT_EQ(errorNumberOf([&] { pictures::loadImage(QString()); }), 53);
    EXPECT_EQ(errorNumberOf([&] { pictures::loadImage(dir.file("folder.mxy")); }), 75);
    for (const char* name : {"text.mxy", "empty.mxy", "cut.mxy"})
        EXPECT_EQ(errorNumberOf([&] { pictures::loadPicture(dir.file(name)); }), 481) << name;
}

TEST(PictureLoader, DataPicturesComeFromTheDataFolder)
{
    TempFolder dir;
    // The data folder comes from the shared session state, so it is reset before and after,
    // keeping this path from other tests.
    resetSessionState();
    sessionState().dataPath = dir.path() + "/wydata/";
    dir.writeBytes("wydata/l20067.mxy", encoded(solid(5, 6, Qt::white), "PNG"));
    // The path is the data folder, which already ends in a slash, then the name and .mxy.
    EXPECT_EQ(pictures::dataPicturePath("l20067"), dir.path() + "/wydata/l20067.mxy");
    EXPECT_EQ(pictures::loadDataPicture("l20067").size(), QSize(5, 6));
    // A name with no file behind it raises 53 like any missing picture.
    EXPECT_EQ(errorNumberOf([&] { pictures::loadDataPicture("l20068"); }), 53);
    resetSessionState();
}

TEST(Pointers, HotSpotComesFromTheCursorFilesEntry)
{
    TempFolder dir;
    // Hot spot 3, 11 lies inside the 16 by 16 picture and is expected as written.
    dir.writeBytes("ico07.CUR", pointerFile(2, 3, 11, Qt::red));
    dir.writeBytes("ico08.CUR", pointerFile(2, 200, 200, Qt::red)); // outside the picture
    dir.writeBytes("icon.mxy", pointerFile(1, 1, 32, Qt::red));   // an icon: planes and depth there
    dir.writeBytes("plain.mxy", encoded(solid(10, 20, Qt::green), "PNG"));

    const pointers::PointerPicture cur = pointers::readPointerFile(dir.file("ico07.CUR"));
    EXPECT_EQ(cur.image.size(), QSize(16, 16));
    EXPECT_EQ(cur.image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(cur.hotSpot, QPoint(3, 11));
    // loadPointer builds a cursor carrying the same hot spot.
    EXPECT_EQ(pointers::loadPointer(dir.file("ico07.CUR")).hotSpot(), QPoint(3, 11));

    // A hot spot of 200, 200 is expected back as 15, 15, the last pixel on each axis; an icon's
    // fields hold planes and depth, so it gets the centre 8, 8, as a plain 10 by 20 PNG gets 5,
    // 10.
    EXPECT_EQ(pointers::readPointerFile(dir.file("ico08.CUR")).hotSpot, QPoint(15, 15));
    EXPECT_EQ(pointers::readPointerFile(dir.file("icon.mxy")).hotSpot, QPoint(8, 8));
    EXPECT_EQ(pointers::readPointerFile(dir.file("plain.mxy")).hotSpot, QPoint(5, 10));
    EXPECT_EQ(errorNumberOf([&] { pointers::loadPointer(dir.file("ico09.CUR")); }), 53);
}

TEST(Pointers, StockNumbersAndTheCustomPointerOnAWidget)
{
    // Numbers 5 and 15 both map to the size-all shape; 4 is absent because it is drawn, as shown
    // below.
    const std::pair<int, Qt::CursorShape> table[] = {
        {1, Qt::ArrowCursor},     {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},     {5, Qt::SizeAllCursor},
        {6, Qt::SizeBDiagCursor}, {7, Qt::SizeVerCursor},    {8, Qt::SizeFDiagCursor}, {9, Qt::SizeHorCursor},
        {10, Qt::UpArrowCursor},  {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor}};
    for (auto [number, shape] : table)
        EXPECT_EQ(pointers::stockShape(number), shape) << number;
    // Numbers outside the table have no stock shape, among them 0, a negative number, 98 and 99.
    for (int number : {0, 16, 98, 99, -1})
        EXPECT_FALSE(pointers::stockShape(number).has_value()) << number;
    // 4, the icon pointer, is drawn: a bitmap pointer with its hot spot at the centre, not the arrow.
    const std::optional<QCursor> icon = pointers::stockPointer(4);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->shape(), Qt::BitmapCursor);
    EXPECT_EQ(icon->hotSpot(), QPoint(15, 15));
    // A pixel on the centre column, above the hot spot, is black.
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(15, 8), QColor(Qt::black));
    EXPECT_EQ(pointers::stockPointer(3)->shape(), Qt::IBeamCursor);

    QWidget window;
    // Owned by window, which deletes it.
    QWidget& w = *new QWidget(&window);
    pointers::apply(&w, 3);
    EXPECT_EQ(w.cursor().shape(), Qt::IBeamCursor);
    // An unknown number raises 380 and leaves the widget's pointer as it was.
    EXPECT_EQ(errorNumberOf([&] { pointers::apply(&w, 42); }), 380);
    EXPECT_EQ(w.cursor().shape(), Qt::IBeamCursor);

    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    pointers::apply(&w, pointers::Custom, QCursor(pm, 2, 5));
    EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.cursor().hotSpot(), QPoint(2, 5));

    // Default unsets the widget's own pointer, so Qt clears WA_SetCursor and the parent's pointer
    // applies.
    pointers::apply(&w, pointers::Default);
    EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor));
    pointers::apply(&w, pointers::Custom); // 99 without a pointer picture: the default
    EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor));
}

} // namespace
