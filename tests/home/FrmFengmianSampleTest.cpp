// The home page on the sample bank: every picture it loads is there and loads, and comes back
// without a decode after a session.
#include "core/ErrorGuard.h"
#include "core/PictureCache.h"
#include "core/PictureLoader.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"
#include "platform/Registry.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FrmFengmianSampleTest, EveryPictureOfThePageLoads)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    SessionState& s = sessionState();

    QStringList reports;
    errors::setReportHook([&](const QString& key, int n, const QString& d) {
        reports << QStringLiteral("%1 %2 %3").arg(key).arg(n).arg(d);
    });
    int ended = 0;
    setEndProgramHandler([&] { ++ended; });

    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->ClickBotn_Click(16);
    p->ClickBotn_Click(51);
    p->ClickBotn_Click(38);
    p->ClickBotn_Click(15);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(reports, QStringList());
    for (int i : {2, 3, 4, 5, 8, 11, 12, 13, 16, 20, 37, 47, 48, 49, 50})
        EXPECT_FALSE(p->ClickBotn[size_t(i)]->picture().isNull()) << i;
    EXPECT_GE(s.unitCount, 12);
    EXPECT_FALSE(p->picShouYe->pixmap().isNull());

    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    errors::setReportHook(nullptr);
    setEndProgramHandler({});
    resetSessionState();
}

// Back from a session, the page is built again from the compressed copies of its pictures that
// the picture cache kept while the session showed its own: no picture file is decoded again,
// and the page looks exactly as it did.
TEST(FrmFengmianSampleTest, RebuiltAfterASessionLooksTheSameWithoutDecodingItsPictures)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    cache.clear();
    const auto buildAndGrab = [] {
        FrmFengmian* p = WindowInstance<FrmFengmian>::get();
        const QImage image = p->grab().toImage();
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    };

    const QImage first = buildAndGrab();
    const int decodes = cache.decodeCount();
    ASSERT_GT(decodes, 20);
    // The session: its own picture pushes every picture of the page out of the decoded ones.
    cache.setBudget(1);
    cache.pixmap(pictures::dataPicturePath(QStringLiteral("l20059")));
    cache.waitIdle();
    cache.setBudget(pictures::PictureCache::DefaultBudget);
    EXPECT_EQ(cache.bytesHeld(), 400 * 200 * 4) << "only the session's picture is decoded";
    EXPECT_GT(cache.keptBytes(), 0);

    const QImage again = buildAndGrab();
    EXPECT_EQ(cache.decodeCount(), decodes + 1) << "only the session's picture was decoded";
    EXPECT_GT(cache.unpackCount(), 20);
    EXPECT_EQ(again, first);

    cache.clear();
    resetSessionState();
}

// The pictures decoded ahead of the build are all the build loads: with them decoded, building
// the page decodes nothing more.
TEST(FrmFengmianSampleTest, EveryPictureTheBuildLoadsIsDecodedAhead)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    cache.clear();
    cache.setBudget(qint64(1) << 30);
    QList<QPixmap> held;
    for (const QString& name : FrmFengmian::buildPictureNames())
        held << cache.pixmap(pictures::dataPicturePath(name));
    const int decodes = cache.decodeCount();

    WindowInstance<FrmFengmian>::get();
    EXPECT_EQ(cache.decodeCount(), decodes);

    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    held.clear();
    cache.setBudget(pictures::PictureCache::DefaultBudget);
    cache.clear();
    resetSessionState();
}
