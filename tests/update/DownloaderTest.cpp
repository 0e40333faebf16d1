// The download-to-file stand-in against a server on 127.0.0.1: only a whole 2xx answer
// replaces the target; 404, cut-off, stalled and refused downloads leave it as it was.

#include "platform/Downloader.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;

TEST(Downloader, OnlyAWholeAnswerReplacesTheTarget)
{
    const QByteArray fresh = QByteArray("new bank file\r\n").repeated(200);
    struct Case {
        const char* name;
        HttpAnswer answer;
        bool ok;
    };
    const Case cases[] = {
        {"ok", HttpAnswer::ok(fresh), true},
        {"slow but within the limit", [&] { HttpAnswer a = HttpAnswer::ok(fresh); a.delayMs = 300; return a; }(), true},
        {"empty body", HttpAnswer::ok(QByteArray()), true},
        {"not found", HttpAnswer::withStatus(404, "not found"), false},
        {"server error", HttpAnswer::withStatus(500, "oops"), false},
        {"cut off", HttpAnswer::cutOff(fresh, 100), false},
        {"stalled", HttpAnswer::never(), false},
    };
    for (const Case& c : cases) {
        LocalHttpServer server;
        TempFolder folder;
        folder.writeBytes(QStringLiteral("288895.mxy"), "old");
        server.serve("/f.rar", c.answer);
        QtDownloader downloader(1000);
        const bool ok = downloader.download(server.url(QStringLiteral("/f.rar")), folder.file(QStringLiteral("288895.mxy")));
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(folder.readBytes(QStringLiteral("288895.mxy")), c.ok ? c.answer.body : QByteArray("old")) << c.name;
        // No temporary file is left behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("288895.mxy")}) << c.name;
    }
}

TEST(Downloader, FailsWithoutWritingWhenItCannotReachOrStore)
{
    TempFolder folder;
    LocalHttpServer server;
    server.serve("/f.rar", HttpAnswer::ok("data"));
    QtDownloader downloader(1000);
    EXPECT_FALSE(downloader.download(LocalHttpServer::refusedUrl() + QStringLiteral("/f.rar"), folder.file(QStringLiteral("a.mxy"))));
    EXPECT_FALSE(downloader.download(QStringLiteral("file:///etc/hostname"), folder.file(QStringLiteral("a.mxy"))));
    EXPECT_FALSE(downloader.download(QStringLiteral("not an address"), folder.file(QStringLiteral("a.mxy"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("a.mxy"))));
    // The folder is not created.
    EXPECT_FALSE(downloader.download(server.url(QStringLiteral("/f.rar")), folder.file(QStringLiteral("missing/a.mxy"))));
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("missing"))).exists());
    // A new file where none was.
    EXPECT_TRUE(downloader.download(server.url(QStringLiteral("/f.rar")), folder.file(QStringLiteral("a.mxy"))));
    EXPECT_EQ(folder.readBytes(QStringLiteral("a.mxy")), QByteArray("data"));
}
