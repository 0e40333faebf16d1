// The download-to-file stand-in against a server on 127.0.0.1: only a whole 2xx answer
// replaces the target; error statuses, cut-off, truncated, stalled, refused, endless,
// over-long, trickling and cancelled downloads leave it as it was, within their limits; a
// slow but steady one arrives whole; during the wait only the named window takes input.

#include "platform/Downloader.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;
using Failure = DownloadResult::Failure;

namespace {

DownloadLimits limits(qint64 maxBytes, int deadlineMs, int stallMs = 30000)
{
    return {maxBytes, deadlineMs, stallMs};
}

// The target holds "old" before each download; afterwards it is the only file of its folder.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override { folder.writeBytes(QStringLiteral("288895.mxy"), "old"); }

    DownloadResult fetch(const HttpAnswer& answer, const DownloadLimits& l)
    {
        server.serve("/f.rar", answer);
        return QtDownloader().download(server.url(QStringLiteral("/f.rar")), target(), l);
    }
    QString target() const { return folder.file(QStringLiteral("288895.mxy")); }
    QByteArray content() const { return folder.readBytes(QStringLiteral("288895.mxy")); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    TempFolder folder;
    LocalHttpServer server;
};

} // namespace

TEST_F(DownloaderTest, OnlyAWholeSuccessAnswerReplacesTheTarget)
{
    const QByteArray fresh = QByteArray("new bank file\r\n").repeated(200);
    struct Case {
        const char* name;
        HttpAnswer answer;
        Failure failure;
    };
    const Case cases[] = {
        {"ok", HttpAnswer::ok(fresh), Failure::None},
        {"slow but within the limits", [&] { HttpAnswer a = HttpAnswer::ok(fresh); a.delayMs = 300; return a; }(), Failure::None},
        {"empty body", HttpAnswer::ok(QByteArray()), Failure::None},
        {"exactly the size limit", HttpAnswer::ok(QByteArray(4096, 'z')), Failure::None},
        {"not found", HttpAnswer::withStatus(404, "not found"), Failure::Status},
        {"server error", HttpAnswer::withStatus(500, "209912312359"), Failure::Status},
        {"unavailable", HttpAnswer::withStatus(503, "busy"), Failure::Status},
        {"cut off", HttpAnswer::cutOff(fresh, 100), Failure::CutOff},
        {"truncated: longer length announced than sent", HttpAnswer::announcing(fresh.size() + 10, fresh.left(400)), Failure::CutOff},
        {"one byte over the size limit", HttpAnswer::ok(QByteArray(4097, 'z')), Failure::TooLarge},
        {"stalled", HttpAnswer::never(), Failure::Network},
    };
    for (const Case& c : cases) {
        folder.writeBytes(QStringLiteral("288895.mxy"), "old");
        // Silence ends the stalled answer after 1 s; the others may wait far longer than any
        // stall of the test server's thread on a loaded machine.
        const DownloadResult r = fetch(c.answer, limits(4096, 20000, c.failure == Failure::Network ? 1000 : 15000));
        EXPECT_EQ(r.ok, c.failure == Failure::None) << c.name;
        EXPECT_EQ(r.failure, c.failure) << c.name;
        // Byte for byte: the new body, or the old file untouched.
        EXPECT_EQ(content(), r.ok ? c.answer.body : QByteArray("old")) << c.name;
        EXPECT_EQ(files(), QStringList{QStringLiteral("288895.mxy")}) << c.name; // no temporary file left
    }
}

TEST_F(DownloaderTest, FailsWithoutWritingWhenItCannotReachOrStore)
{
    server.serve("/f.rar", HttpAnswer::ok("data"));
    const DownloadLimits l = limits(1 << 20, 30000, 15000);
    QtDownloader d;
    const QString fresh = folder.file(QStringLiteral("a.mxy"));
    EXPECT_EQ(d.download(LocalHttpServer::refusedUrl() + QStringLiteral("/f.rar"), fresh, l).failure, Failure::Network);
    // A redirect to an address that refuses, or to itself without end, fails for the connection.
    server.serve("/moved.rar", HttpAnswer::redirect(LocalHttpServer::refusedUrl().toUtf8() + "/f.rar"));
    server.serve("/loop.rar", HttpAnswer::redirect(server.url(QStringLiteral("/loop.rar")).toUtf8()));
    EXPECT_EQ(d.download(server.url(QStringLiteral("/moved.rar")), fresh, l).failure, Failure::Network);
    EXPECT_EQ(d.download(server.url(QStringLiteral("/loop.rar")), fresh, l).failure, Failure::Network);
    EXPECT_EQ(d.download(QStringLiteral("file:///etc/hostname"), fresh, l).failure, Failure::BadAddress);
    EXPECT_EQ(d.download(QStringLiteral("not an address"), fresh, l).failure, Failure::BadAddress);
    EXPECT_FALSE(QFile::exists(fresh));
    // The folder is not created.
    EXPECT_EQ(d.download(server.url(QStringLiteral("/f.rar")), folder.file(QStringLiteral("missing/a.mxy")), l).failure, Failure::Write);
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("missing"))).exists());
    // A new file where none was.
    EXPECT_TRUE(d.download(server.url(QStringLiteral("/f.rar")), fresh, l).ok);
    EXPECT_EQ(folder.readBytes(QStringLiteral("a.mxy")), QByteArray("data"));
}

TEST_F(DownloaderTest, AnEndlessBodyIsGivenUpAtTheSizeLimit)
{
    const qint64 cap = 2 * 1024 * 1024;
    for (int status : {200, 500}) {
        const DownloadResult r = fetch(HttpAnswer::endless(status), limits(cap, 60000));
        EXPECT_FALSE(r.ok) << status;
        EXPECT_EQ(r.failure, Failure::TooLarge) << status;
        // Taken in bounded pieces: the download stops within one piece of the limit.
        EXPECT_GT(r.bytesReceived, cap) << status;
        EXPECT_LE(r.bytesReceived, cap + 256 * 1024) << status;
        EXPECT_EQ(content(), QByteArray("old")) << status;
        EXPECT_EQ(files(), QStringList{QStringLiteral("288895.mxy")}) << status;
    }
    // The server could hand over no more than the limit plus what the sockets buffer.
    EXPECT_LT(server.bodyBytesSent(), 2 * cap + qint64(32) * 1024 * 1024);
}

TEST_F(DownloaderTest, ALengthOverTheLimitIsRefusedBeforeTheBodyArrives)
{
    // The body's first byte would come 30 s after the head.
    HttpAnswer huge = HttpAnswer::trickle(QByteArray(100, 'x'), 30000);
    huge.announcedLength = qint64(1) << 40;
    QElapsedTimer clock;
    clock.start();
    const DownloadResult r = fetch(huge, limits(1 << 20, 60000));
    EXPECT_LT(clock.elapsed(), 30000); // before the first byte of the body is sent
    EXPECT_EQ(r.failure, Failure::TooLarge);
    EXPECT_EQ(r.bytesReceived, 0);
    EXPECT_EQ(content(), QByteArray("old"));
}

TEST_F(DownloaderTest, ATrickleIsGivenUpAtTheDeadlineWhileWindowsRepaint)
{
    // One byte a second never trips the 30 s silence limit; the overall deadline ends it.
    QWidget window;
    int paints = 0;
    struct PaintCounter : QObject {
        int* n;
        explicit PaintCounter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            *n += e->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    window.installEventFilter(&counter);
    window.resize(100, 100);
    window.show();
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, qOverload<>(&QWidget::update));
    repaint.start(50);
    QCoreApplication::processEvents();
    paints = 0;

    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    const DownloadResult r = fetch(HttpAnswer::trickle(QByteArray(600, 'x'), 1000), limits(1 << 20, 2500));
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(r.failure, Failure::TimedOut);
    EXPECT_GE(ms, 2000);
    EXPECT_LT(ms, 6000 + delay.ms());
    EXPECT_GE(r.bytesReceived, 1);
    EXPECT_LE(r.bytesReceived, 4);
    EXPECT_GE(paints, 10); // about one every 50 ms while the download waited
    EXPECT_EQ(content(), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("288895.mxy")});
}

TEST_F(DownloaderTest, ARateBelowTheMinimumIsGivenUpWhileASlowSteadyOneArrivesWhole)
{
    // Windows that must bring 2000 bytes (or the rest of the body); no deadline. The slow ones
    // are judged in windows of 400 ms: a stalled thread only makes them slower. The steady ones
    // have windows of 3 s, which fail only when the test server's thread sends nothing for
    // almost all of one: no stall on a loaded machine is that long.
    const auto paced = [](int windowMs) { return DownloadLimits{1 << 20, 0, 30000, windowMs, 2000}; };
    const QByteArray large = QByteArray("slow but steady\r\n").repeated(20600); // 350 KB
    struct Case {
        const char* name;
        HttpAnswer answer;
        int windowMs;
        Failure failure;
    };
    const Case cases[] = {
        {"a byte every 300 ms", HttpAnswer::trickle(QByteArray(1000, 'x'), 300), 400, Failure::TooSlow},
        // Less is left than the minimum, but it does not come either.
        {"a short body trickled", HttpAnswer::trickle(QByteArray(100, 'x'), 200), 400, Failure::TooSlow},
        {"bursts far below the rate", HttpAnswer::steady(QByteArray(50000, 'x'), 500, 300), 400, Failure::TooSlow},
        // About 50 KB/s for 7 s.
        {"50 KB/s", HttpAnswer::steady(large, 5000, 100), 3000, Failure::None},
        {"a short body in a few pieces", HttpAnswer::steady(QByteArray(900, 'y'), 300, 100), 3000, Failure::None},
    };
    for (const Case& c : cases) {
        folder.writeBytes(QStringLiteral("288895.mxy"), "old");
        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        const DownloadResult r = fetch(c.answer, paced(c.windowMs));
        EXPECT_EQ(r.failure, c.failure) << c.name;
        if (c.failure == Failure::TooSlow) {
            EXPECT_LT(clock.elapsed(), 4000 + delay.ms()) << c.name; // within a few windows, not at a deadline
        }
        EXPECT_EQ(content(), r.ok ? c.answer.body : QByteArray("old")) << c.name;
        EXPECT_EQ(files(), QStringList{QStringLiteral("288895.mxy")}) << c.name;
    }
}

TEST_F(DownloaderTest, TheWatchSeesTheProgressAndCanCancel)
{
    const QByteArray body(60000, 'p');
    QList<QPair<qint64, qint64>> seen;
    DownloadWatch watch;
    watch.progress = [&](qint64 received, qint64 total) { seen.append({received, total}); };
    // Ten pieces 200 ms apart: however late the wait looks, the bytes are seen as they come,
    // not only at the end.
    server.serve("/f.rar", HttpAnswer::steady(body, 6000, 200));
    DownloadResult r = QtDownloader().download(server.url(QStringLiteral("/f.rar")), target(), limits(1 << 20, 60000), watch);
    ASSERT_TRUE(r.ok);
    ASSERT_GE(seen.size(), 2);
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].first, seen[i - 1].first);
    EXPECT_EQ(seen.last(), qMakePair(qint64(body.size()), qint64(body.size())));

    // Cancelled once some bytes are in: the download ends at once, the old file stays.
    folder.writeBytes(QStringLiteral("288895.mxy"), "old");
    bool cancel = false;
    watch.progress = [&](qint64 received, qint64) { cancel = received > 0; };
    watch.cancelled = [&] { return cancel; };
    server.serve("/f.rar", HttpAnswer::trickle(body, 100));
    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    r = QtDownloader().download(server.url(QStringLiteral("/f.rar")), target(), limits(1 << 20, 20000), watch);
    EXPECT_EQ(r.failure, Failure::Cancelled);
    EXPECT_LT(clock.elapsed(), 3000 + delay.ms());
    EXPECT_EQ(content(), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("288895.mxy")});
}

TEST_F(DownloaderTest, OnlyTheAnsweringWindowTakesInputDuringTheWait)
{
    QPushButton answering(QStringLiteral("cancel"));
    QPushButton other(QStringLiteral("other"));
    for (QPushButton* b : {&answering, &other}) {
        b->resize(120, 40);
        b->show();
    }
    int answeringClicks = 0;
    int otherClicks = 0;
    QObject::connect(&answering, &QPushButton::clicked, [&] { ++answeringClicks; });
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    QTimer::singleShot(300, [&] {
        QTest::mouseClick(&other, Qt::LeftButton);
        QTest::keyClick(&other, Qt::Key_Space);
        QTest::mouseClick(&answering, Qt::LeftButton);
    });
    DownloadWatch watch;
    watch.answering = &answering;
    watch.cancelled = [&] { return answeringClicks > 0; };
    server.serve("/f.rar", HttpAnswer::trickle(QByteArray(100, 'x'), 200));
    const DownloadResult watched = QtDownloader().download(server.url(QStringLiteral("/f.rar")), target(), limits(1 << 20, 20000), watch);
    EXPECT_EQ(watched.failure, Failure::Cancelled);
    EXPECT_EQ(answeringClicks, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(otherClicks, 0); // dropped, not held until the download ended
}
