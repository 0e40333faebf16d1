// The home page on the sample bank: every picture it loads is there and loads, comes back
// without a decode after a session, and is not painted over by the pictures it lies under.
#include "core/ErrorGuard.h"
#include "core/PictureCache.h"
#include "core/PictureLoader.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/ExamHistory.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/UnitPanel.h"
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
    p->ClickBotn_Click(commandtable::UnitTab);
    p->ClickBotn_Click(unitpanel::FirstUnitButton + 1);
    p->ClickBotn_Click(unitpanel::FirstFilterButton + 1);
    p->ClickBotn_Click(commandtable::HomeTab);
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

// Back from a session, the page is built again without decoding a picture file, and looks
// exactly as it did: after a practice its pictures were held decoded (nothing unpacked), after
// a paper they come from the compressed copies the picture cache kept while the session
// showed its own.
TEST(FrmFengmianSampleTest, RebuiltAfterASessionLooksTheSameWithoutDecodingItsPictures)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    const auto buildAndGrab = [] {
        FrmFengmian* p = WindowInstance<FrmFengmian>::get();
        const QImage image = p->grab().toImage();
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    };

    for (const bool practice : {true, false}) {
        cache.clear();
        const QImage first = buildAndGrab();
        const int decodes = cache.decodeCount();
        const int unpacks = cache.unpackCount();
        ASSERT_GT(decodes, 20);
        // The session: its own picture pushes every picture the budget drops out of the
        // decoded ones.
        cache.holdKept(practice);
        cache.setBudget(1);
        cache.pixmap(pictures::dataPicturePath(QStringLiteral("l20059")));
        cache.waitIdle();
        cache.setBudget(pictures::PictureCache::DefaultBudget);
        EXPECT_EQ(cache.bytesHeld(), 400 * 200 * 4) << "only the session's picture counts; practice " << practice;
        EXPECT_EQ(cache.keptBytes() > 0, !practice);

        const QImage again = buildAndGrab();
        EXPECT_EQ(cache.decodeCount(), decodes + 1) << "only the session's picture was decoded; practice " << practice;
        if (practice)
            EXPECT_EQ(cache.unpackCount(), unpacks);
        else
            EXPECT_GT(cache.unpackCount(), unpacks + 20);
        EXPECT_EQ(again, first) << "practice " << practice;
        cache.holdKept(false);
    }

    cache.clear();
    resetSessionState();
}

// The paper cards are made when their panel is first opened. Made then, or before a build
// that updates them, they look the same: pictures, captions read from the records, places,
// and what lies over them.
TEST(FrmFengmianSampleTest, PaperCardsLookTheSameWhenMadeLate)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    ExamHistory history;
    for (int slot = 0; slot < 6; ++slot) {
        history.setLine(3 * slot + 1, QStringLiteral("2026-03-0%1 10:00:00").arg(slot + 1));
        history.setLine(3 * slot + 2, QStringList{"0", "7.5", "100", "97.5", "60", "85"}.at(slot));
    }
    records::writeExamHistory(sessionState().programFolder, history, 6);
    records::writePaperWrongList(sessionState().programFolder, 1, QStringLiteral("01020304"));

    const auto panels = [](bool madeBeforeBuild) {
        FrmFengmian* p = WindowInstance<FrmFengmian>::get();
        if (madeBeforeBuild) {
            p->makePaperCards();
            p->FengMainCsh();
        }
        p->ClickBotn_Click(commandtable::PaperTab);
        QList<QImage> shots;
        for (int category : {28, 29}) {
            p->ClickBotn_Click(category);
            shots << p->grab().toImage();
            // What lies on a shown card takes its clicks.
            for (int slot = 0; slot < 30; ++slot) {
                if (!p->ImgShiJuan[size_t(slot)]->isVisibleTo(p))
                    continue;
                for (QWidget* w : std::initializer_list<QWidget*>{p->ClickBotn[size_t(70 + slot)], p->LblShiJuanCCC[size_t(slot)]})
                    EXPECT_EQ(p->PicKaCH->childAt(w->geometry().center()), w) << "card " << slot;
            }
        }
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shots;
    };
    const QList<QImage> late = panels(false);
    const QList<QImage> early = panels(true);
    ASSERT_EQ(late.size(), 2);
    EXPECT_TRUE(late[0] == early[0]) << "sprint papers";
    EXPECT_TRUE(late[1] == early[1]) << "mock papers";
    EXPECT_FALSE(late[0] == late[1]);
    resetSessionState();
}

// The page's large pictures lie over one another and over its backdrop: a label whose picture
// covers it whole is painted opaque (nothing is painted under it), and only such a label; a
// label made larger than its picture is no longer opaque, so the page shows under the rest.
TEST(FrmFengmianSampleTest, OnlyLabelsTheirPictureCoversArePaintedOpaque)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    const auto covers = [](const QLabel* l) {
        const QPixmap pix = l->pixmap();
        return !pix.isNull() && !pix.hasAlphaChannel() &&
               (l->hasScaledContents() || (pix.width() >= l->width() && pix.height() >= l->height()));
    };
    for (const QLabel* l : p->findChildren<QLabel*>()) {
        if (l->testAttribute(Qt::WA_OpaquePaintEvent)) {
            EXPECT_TRUE(covers(l)) << l->metaObject()->className() << " " << l->geometry().width() << "x" << l->geometry().height();
        }
    }
    for (QLabel* l : {p->picShouYe, p->PicTOP, p->PicTiKu})
        EXPECT_TRUE(l->testAttribute(Qt::WA_OpaquePaintEvent));

    // A hidden label gets its resize when it is shown, before it is painted: shown here.
    p->show();
    p->PicTiKu->show();
    // What is not painted under them is only what they hide: unmarked, the page looks the same.
    const QImage marked = p->grab().toImage();
    QList<QLabel*> opaque;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        if (l->testAttribute(Qt::WA_OpaquePaintEvent)) {
            opaque << l;
            l->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
    }
    EXPECT_EQ(p->grab().toImage(), marked);
    for (QLabel* l : opaque)
        l->setAttribute(Qt::WA_OpaquePaintEvent, true);
    const QSize size = p->PicTiKu->size();
    p->PicTiKu->resize(size + QSize(40, 40));
    EXPECT_FALSE(p->PicTiKu->testAttribute(Qt::WA_OpaquePaintEvent));
    p->PicTiKu->resize(size);
    EXPECT_TRUE(p->PicTiKu->testAttribute(Qt::WA_OpaquePaintEvent));

    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
