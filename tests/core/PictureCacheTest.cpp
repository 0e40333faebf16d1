// The shared picture cache: one decode per file version, prepared pictures used only while
// their file is unchanged, a byte budget with the least recently used pictures out first.
#include "core/PackedPicture.h"
#include "core/PictureCache.h"
#include "formats/RunError.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::errorNumberOf;

using pictures::PictureCache;
using testsupport::TempFolder;

// Bitmaps of one size have one file size whatever their colour.
void writeBmp(const QString& path, QColor colour, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// Rewrites the file with another colour, same size, and puts its modification time back.
void rewriteKeepingSizeAndTime(const QString& path, QColor colour)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    writeBmp(path, colour);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QRgb colourOf(const QPixmap& p)
{
    return p.toImage().pixel(0, 0);
}

TEST(PictureCache, OneDecodePerVersionOfTheFile)
{
    TempFolder dir;
    const QString a = dir.file("a.mxy");
    writeBmp(a, Qt::red);
    PictureCache cache;

    // The size comes from the header: nothing is decoded for it.
    EXPECT_EQ(cache.size(a), QSize(40, 30));
    EXPECT_EQ(cache.decodeCount(), 0);

    const QPixmap first = cache.pixmap(a);
    const QPixmap again = cache.pixmap(a);
    EXPECT_EQ(cache.decodeCount(), 1);
    EXPECT_EQ(first.cacheKey(), again.cacheKey()) << "one pixmap shared by every caller";
    EXPECT_EQ(colourOf(first), QColor(Qt::red).rgb());

    // Same size, same modification time, other content: still seen as changed.
    rewriteKeepingSizeAndTime(a, Qt::blue);
    EXPECT_EQ(colourOf(cache.pixmap(a)), QColor(Qt::blue).rgb());
    EXPECT_EQ(cache.decodeCount(), 2);
    writeBmp(a, Qt::green, {20, 10});
    EXPECT_EQ(cache.size(a), QSize(20, 10));
    EXPECT_EQ(colourOf(cache.pixmap(a)), QColor(Qt::green).rgb());
}

TEST(PictureCache, PreparedPictureIsUsedOnlyWhileItsFileIsUnchanged)
{
    TempFolder dir;
    const QString a = dir.file("a.mxy");
    const QString b = dir.file("b.mxy");
    writeBmp(a, Qt::red);
    writeBmp(b, Qt::red);
    PictureCache cache;

    cache.prepare({a, b, dir.file("missing.mxy")});
    cache.waitIdle();
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_EQ(colourOf(cache.pixmap(a)), QColor(Qt::red).rgb());
    EXPECT_EQ(cache.decodeCount(), 2) << "the prepared decode is the one shown";

    // b changes on disk after it was prepared: it is shown as it is now.
    rewriteKeepingSizeAndTime(b, Qt::blue);
    EXPECT_EQ(colourOf(cache.pixmap(b)), QColor(Qt::blue).rgb());
    EXPECT_EQ(cache.decodeCount(), 3);

    // Preparing what is decoded and unchanged decodes nothing.
    cache.prepare({a, b});
    cache.waitIdle();
    EXPECT_EQ(cache.decodeCount(), 3);
}

TEST(PictureCache, BudgetPutsTheLeastRecentlyUsedOut)
{
    TempFolder dir;
    const QStringList files{dir.file("a"), dir.file("b"), dir.file("c")};
    for (const QString& f : files)
        writeBmp(f, Qt::gray, {100, 100});
    const qint64 one = 100 * 100 * 4;
    // Pictures no window shows any more keep a third of the budget: 2.5 pictures here.
    PictureCache cache(one * 15 / 2);

    cache.pixmap(files[0]);
    cache.pixmap(files[1]);
    cache.pixmap(files[0]); // a is now more recent than b
    cache.pixmap(files[2]); // over the budget: b goes
    EXPECT_EQ(cache.decodeCount(), 3);
    EXPECT_LE(cache.bytesHeld(), cache.budget() / 3);
    cache.pixmap(files[0]);
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.decodeCount(), 3);
    cache.pixmap(files[1]);
    EXPECT_EQ(cache.decodeCount(), 4);

    // A smaller budget trims at once; the newest picture stays even when alone over it.
    cache.setBudget(1);
    EXPECT_EQ(cache.bytesHeld(), one);
    cache.pixmap(files[1]);
    EXPECT_EQ(cache.decodeCount(), 4);
}

// A page's build (a KeepScope) asks for its pictures in a row: the budget holds again once the
// build is done, and the pictures it asked for while building were decoded once each.
TEST(PictureCache, BudgetHoldsAgainWhenAPageBuildEnds)
{
    TempFolder dir;
    const QStringList files{dir.file("a"), dir.file("b"), dir.file("c")};
    for (const QString& f : files)
        writeBmp(f, Qt::gray, {100, 100});
    const qint64 one = 100 * 100 * 4;
    PictureCache cache(one);
    {
        const PictureCache::KeepScope keep(cache);
        for (const QString& f : files)
            cache.pixmap(f);
        cache.pixmap(files[0]);
        EXPECT_EQ(cache.decodeCount(), 3);
    }
    EXPECT_EQ(cache.bytesHeld(), one) << "only the most recently used stays";
    cache.pixmap(files[0]);
    EXPECT_EQ(cache.decodeCount(), 3);
}

TEST(PictureCache, PreparedPicturesKeepMostOfTheBudget)
{
    TempFolder dir;
    const QStringList files{dir.file("a"), dir.file("b"), dir.file("c"), dir.file("d")};
    for (const QString& f : files)
        writeBmp(f, Qt::gray, {100, 100});
    const qint64 one = 100 * 100 * 4;
    PictureCache cache(one * 3);

    cache.pixmap(files[0]);
    cache.pixmap(files[1]); // shown before, shown no more: only one of them stays
    cache.prepare({files[2], files[3]});
    cache.waitIdle();
    cache.pixmap(files[1]);
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.decodeCount(), 4) << "b and the prepared pictures stayed";
    cache.pixmap(files[0]);
    EXPECT_EQ(cache.decodeCount(), 5);
}

TEST(PictureCache, PictureAWindowStillShowsCostsTheBudgetNothing)
{
    TempFolder dir;
    const QStringList files{dir.file("a"), dir.file("b"), dir.file("c")};
    for (const QString& f : files)
        writeBmp(f, Qt::gray, {100, 100});
    const qint64 one = 100 * 100 * 4;
    PictureCache cache(one);

    QPixmap shown = cache.pixmap(files[0]); // a window keeps showing a
    cache.pixmap(files[1]);
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.bytesHeld(), one) << "only c, which nothing else shows";
    cache.pixmap(files[0]);
    EXPECT_EQ(cache.decodeCount(), 3) << "a stayed: dropping it would have freed nothing";

    // Once the window lets it go, a counts and the least recently used goes: at once when a
    // hand-out adds a picture, after the event loop ran when it hands out one already ready
    // (a step's click does not pay for going through the cache).
    shown = QPixmap();
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.bytesHeld(), 2 * one) << "checked once the click has drawn";
    QTRY_COMPARE_WITH_TIMEOUT(cache.bytesHeld(), one, testsupport::LongWaitMs);
    shown = cache.pixmap(files[0]);
    cache.pixmap(files[1]);
    shown = QPixmap();
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.decodeCount(), 6) << "a, b and c were decoded again";
    EXPECT_EQ(cache.bytesHeld(), one) << "c was decoded again: the budget was checked at once";
}

// A picture saved with an alpha channel is drawn opaque when none of its pixels is
// transparent, and keeps its transparency where it has some, whether it was decoded for the
// window at once or ahead on a helper thread.
TEST(PictureCache, TransparencyStaysExactlyWhereThePictureHasIt)
{
    TempFolder dir;
    QImage opaque(64, 48, QImage::Format_ARGB32);
    opaque.fill(QColor(200, 30, 40, 255));
    QImage holed = opaque;
    holed.setPixel(10, 20, qRgba(0, 0, 0, 0));
    holed.setPixel(11, 20, qRgba(0, 0, 255, 128));
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "prepared" : "decoded when asked");
        PictureCache cache;
        const QString a = dir.file(ahead ? "a1.mxy" : "a0.mxy");
        const QString b = dir.file(ahead ? "b1.mxy" : "b0.mxy");
        ASSERT_TRUE(opaque.save(a, "PNG"));
        ASSERT_TRUE(holed.save(b, "PNG"));
        if (ahead) {
            cache.prepare({a, b});
            cache.waitIdle();
        }
        const QImage shownA = cache.pixmap(a).toImage();
        EXPECT_FALSE(shownA.hasAlphaChannel());
        EXPECT_EQ(shownA.pixel(10, 20), qRgb(200, 30, 40));
        const QImage shownB = cache.pixmap(b).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(shownB.pixel(10, 20)), 0);
        EXPECT_NEAR(qAlpha(shownB.pixel(11, 20)), 128, 1);
        EXPECT_NEAR(qBlue(shownB.pixel(11, 20)), 255, 2);
        EXPECT_EQ(shownB.pixel(0, 0), qRgba(200, 30, 40, 255));
        EXPECT_EQ(cache.decodeCount(), 2);
    }
}

TEST(PictureCache, FilesThatDoNotLoadAreNotRemembered)
{
    TempFolder dir;
    const QString p = dir.file("p.mxy");
    dir.writeBytes("p.mxy", "not a picture");
    dir.mkdir("folder.mxy");
    PictureCache cache;

    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(dir.file("missing.mxy")); }), RunError::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(dir.file("folder.mxy")); }), RunError::PathFileAccess);
    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(p); }), RunError::InvalidPicture);
    EXPECT_EQ(cache.size(p), std::nullopt);
    EXPECT_EQ(cache.size(dir.file("missing.mxy")), std::nullopt);
    cache.prepare({p});
    cache.waitIdle();
    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(p); }), RunError::InvalidPicture);

    writeBmp(p, Qt::red);
    EXPECT_EQ(colourOf(cache.pixmap(p)), QColor(Qt::red).rgb());
}

// A drawn picture (flat colours, a frame): the kind an interface is made of.
QImage drawnPicture(QColor colour, QSize size = {200, 150})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));
    p.fillRect(QRect(20, 20, 40, 10), QColor(10, 200, 30));
    return image;
}

void writePng(const QString& path, const QImage& image)
{
    ASSERT_TRUE(image.save(path, "PNG"));
}

// Rewrites the picture and puts its modification time back (same size for the same picture size).
void rewritePngKeepingTime(const QString& path, const QImage& image)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    writePng(path, image);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QImage noisePicture(QSize size = {200, 150})
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

TEST(PackedPicture, UnpacksToThePictureItPacked)
{
    QImage indexed(33, 17, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    indexed.setPixel(5, 5, 2);
    QImage rgb888 = drawnPicture(Qt::yellow, {31, 9}).convertToFormat(QImage::Format_RGB888); // padded lines
    const QImage cases[] = {drawnPicture(Qt::white), drawnPicture(Qt::cyan).convertToFormat(QImage::Format_RGB32),
                            indexed, rgb888};
    for (const QImage& image : cases) {
        SCOPED_TRACE(int(image.format()));
        const std::optional<pictures::PackedPicture> packed = pictures::pack(image);
        ASSERT_TRUE(packed);
        EXPECT_LE(packed->cost(), image.sizeInBytes() / 2);
        const QImage back = pictures::unpack(*packed);
        EXPECT_EQ(back.format(), image.format());
        EXPECT_EQ(back, image);
    }

    // Not worth keeping: nothing, noise.
    EXPECT_FALSE(pictures::pack(QImage()));
    EXPECT_FALSE(pictures::pack(noisePicture()));

    // Damaged data never turn into a picture of the wrong bytes.
    std::optional<pictures::PackedPicture> packed = pictures::pack(drawnPicture(Qt::white));
    ASSERT_TRUE(packed);
    pictures::PackedPicture cut = *packed;
    cut.data.chop(cut.data.size() / 2);
    EXPECT_TRUE(pictures::unpack(cut).isNull());
    pictures::PackedPicture wrongSize = *packed;
    wrongSize.size = QSize(400, 150);
    EXPECT_TRUE(pictures::unpack(wrongSize).isNull());
    pictures::PackedPicture garbage = *packed;
    garbage.data.fill('\xff');
    EXPECT_TRUE(pictures::unpack(garbage).isNull());
}

// The home page's case: its pictures are handed out under a KeepScope, the page goes, a
// session shows other pictures until the budget drops the page's, and the page comes back.
TEST(PictureCache, KeptPictureComesBackWithoutADecodeWhileItsFileIsUnchanged)
{
    TempFolder dir;
    const QString page = dir.file("page.mxy");
    const QString other = dir.file("other.mxy");
    const QImage drawn = drawnPicture(Qt::white);
    writePng(page, drawn);
    writePng(other, drawnPicture(Qt::gray));
    PictureCache cache(1); // only the newest picture stays decoded
    const auto same = [](const QPixmap& p, const QImage& i) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32) == i.convertToFormat(QImage::Format_ARGB32);
    };
    // The session's picture: the page's leaves the decoded pictures.
    const auto pushOut = [&] {
        cache.pixmap(other);
        cache.waitIdle();
    };

    {
        const PictureCache::KeepScope keep(cache);
        EXPECT_TRUE(same(cache.pixmap(page), drawn));
    }
    pushOut();
    EXPECT_GT(cache.keptBytes(), 0);
    EXPECT_LE(cache.keptBytes(), drawn.sizeInBytes() / 2);

    int decodes = cache.decodeCount();
    EXPECT_TRUE(same(cache.pixmap(page), drawn));
    EXPECT_EQ(cache.decodeCount(), decodes);
    EXPECT_EQ(cache.unpackCount(), 1);
    EXPECT_EQ(cache.size(page), drawn.size());

    // Out again, and prepared ahead: the helper thread unpacks it too.
    pushOut();
    decodes = cache.decodeCount();
    cache.prepare({page});
    cache.waitIdle();
    EXPECT_TRUE(same(cache.pixmap(page), drawn));
    EXPECT_EQ(cache.decodeCount(), decodes);
    EXPECT_EQ(cache.unpackCount(), 2);

    // The file changes on disk while only the compressed copy is kept (same size, old
    // modification time put back): the picture is what is on disk now.
    pushOut();
    rewritePngKeepingTime(page, drawnPicture(Qt::red));
    decodes = cache.decodeCount();
    EXPECT_EQ(colourOf(cache.pixmap(page)), QColor(Qt::red).rgb());
    EXPECT_EQ(cache.decodeCount(), decodes + 1);

    // Kept again, then the file goes or is damaged: the kept copy is never shown for it.
    pushOut();
    ASSERT_GT(cache.keptBytes(), 0);
    ASSERT_TRUE(QFile::remove(page));
    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(page); }), RunError::FileNotFound);
    dir.writeBytes("page.mxy", "not a picture");
    EXPECT_EQ(errorNumberOf([&] { cache.pixmap(page); }), RunError::InvalidPicture);

    // A picture not handed out under a scope is not kept: decoded again.
    const QString plain = dir.file("plain.mxy");
    writePng(plain, drawnPicture(Qt::blue));
    cache.pixmap(plain);
    pushOut();
    decodes = cache.decodeCount();
    cache.pixmap(plain);
    EXPECT_EQ(cache.decodeCount(), decodes + 1);
    EXPECT_EQ(cache.unpackCount(), 2);
}

TEST(PictureCache, KeptCopiesStayWithinTheirBudget)
{
    TempFolder dir;
    const QString a = dir.file("a.mxy");
    const QString b = dir.file("b.mxy");
    const QString noise = dir.file("noise.mxy");
    const QString other = dir.file("other.mxy");
    writePng(a, drawnPicture(Qt::white));
    writePng(b, drawnPicture(Qt::cyan));
    writePng(noise, noisePicture());
    writePng(other, drawnPicture(Qt::gray));
    const std::optional<pictures::PackedPicture> one = pictures::pack(drawnPicture(Qt::white));
    ASSERT_TRUE(one);
    // Room for one compressed copy, not two.
    PictureCache cache(1, one->cost() * 3 / 2);

    {
        const PictureCache::KeepScope keep(cache);
        cache.pixmap(a);
        cache.pixmap(b);
        cache.pixmap(noise);
    }
    cache.pixmap(other);
    cache.waitIdle();
    EXPECT_LE(cache.keptBytes(), one->cost() * 3 / 2);
    EXPECT_EQ(cache.decodeCount(), 4);

    // a went out first: b's copy pushed it out, whichever helper thread finished packing first.
    // Noise was never packed.
    cache.pixmap(b);
    EXPECT_EQ(cache.unpackCount(), 1);
    cache.pixmap(a);
    cache.pixmap(noise);
    EXPECT_EQ(cache.decodeCount(), 6);
}

} // namespace

// A practice holds the home page's pictures decoded while the page is gone (holdKept): none is
// dropped, packed or decoded again, whatever the budget; a picture the page did not ask for
// under its scope is held to the budget as before, and a held picture whose file changed is
// what is on disk now. Hold off (a paper), they are held to the budget and packed again.
TEST(PictureCache, HeldPagePicturesStayDecodedUntilTheHoldEnds)
{
    TempFolder dir;
    const QString page = dir.file("page.mxy");
    const QString card = dir.file("card.mxy");
    const QString plain = dir.file("plain.mxy");
    const QString other = dir.file("other.mxy");
    writePng(page, drawnPicture(Qt::white));
    writePng(card, drawnPicture(Qt::cyan));
    writePng(plain, drawnPicture(Qt::blue));
    writePng(other, drawnPicture(Qt::gray));
    PictureCache cache(1); // only the newest picture stays within the budget
    cache.holdKept(true);
    EXPECT_TRUE(cache.holdsKept());

    qint64 pageKey = 0;
    {
        const PictureCache::KeepScope keep(cache);
        pageKey = cache.pixmap(page).cacheKey();
        cache.pixmap(card);
    }
    cache.pixmap(plain);
    cache.pixmap(other); // the session's picture
    cache.waitIdle();
    EXPECT_EQ(cache.keptBytes(), 0) << "nothing packed while held";
    EXPECT_EQ(cache.bytesHeld(), drawnPicture(Qt::gray).sizeInBytes()) << "held pictures count for nothing";
    EXPECT_EQ(cache.decodeCount(), 4);

    EXPECT_EQ(cache.pixmap(page).cacheKey(), pageKey);
    cache.pixmap(card);
    EXPECT_EQ(cache.decodeCount(), 4);
    EXPECT_EQ(cache.unpackCount(), 0);
    cache.pixmap(plain);
    EXPECT_EQ(cache.decodeCount(), 5) << "not the page's: dropped by the budget";

    // The file changes on disk (same size, old modification time put back) while held.
    rewritePngKeepingTime(page, drawnPicture(Qt::red));
    {
        const PictureCache::KeepScope keep(cache);
        EXPECT_EQ(colourOf(cache.pixmap(page)), QColor(Qt::red).rgb());
    }
    EXPECT_EQ(cache.decodeCount(), 6);

    // The hold ends: the budget drops the page's pictures, which are kept compressed instead.
    cache.pixmap(other);
    const int decodes = cache.decodeCount();
    cache.holdKept(false);
    cache.waitIdle();
    EXPECT_FALSE(cache.holdsKept());
    EXPECT_EQ(cache.bytesHeld(), drawnPicture(Qt::gray).sizeInBytes());
    EXPECT_GT(cache.keptBytes(), 0);
    EXPECT_EQ(colourOf(cache.pixmap(card)), QColor(Qt::cyan).rgb());
    EXPECT_EQ(cache.unpackCount(), 1);
    EXPECT_EQ(cache.decodeCount(), decodes);
}
