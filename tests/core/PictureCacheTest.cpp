// The shared picture cache: one decode per file version, prepared pictures used only while
// their file is unchanged, a byte budget with the least recently used pictures out first.
#include "core/PictureCache.h"
#include "formats/RunError.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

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

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RunError& e) {
        return e.number;
    }
    return 0;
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

    // Once the window lets it go, a counts and the least recently used goes.
    shown = QPixmap();
    cache.pixmap(files[2]);
    EXPECT_EQ(cache.bytesHeld(), one);
}

TEST(PictureCache, FilesThatDoNotLoadAreNotRemembered)
{
    TempFolder dir;
    const QString p = dir.file("p.mxy");
    dir.writeBytes("p.mxy", "not a picture");
    dir.mkdir("folder.mxy");
    PictureCache cache;

    EXPECT_EQ(errorOf([&] { cache.pixmap(dir.file("missing.mxy")); }), RunError::FileNotFound);
    EXPECT_EQ(errorOf([&] { cache.pixmap(dir.file("folder.mxy")); }), RunError::PathFileAccess);
    EXPECT_EQ(errorOf([&] { cache.pixmap(p); }), RunError::InvalidPicture);
    EXPECT_EQ(cache.size(p), std::nullopt);
    EXPECT_EQ(cache.size(dir.file("missing.mxy")), std::nullopt);
    cache.prepare({p});
    cache.waitIdle();
    EXPECT_EQ(errorOf([&] { cache.pixmap(p); }), RunError::InvalidPicture);

    writeBmp(p, Qt::red);
    EXPECT_EQ(colourOf(cache.pixmap(p)), QColor(Qt::red).rgb());
}

} // namespace
