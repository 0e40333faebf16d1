// The bank update's downloads against a slow, trickling or cancelled server and a disk that
// cannot take the files: given up by their rate or the deadline, progress shown, nothing
// recorded and the old files kept.

#include "BankUpdateFixture.h"
#include "update/UpdateManifest.h"

namespace {

// Two listed bank files, both out of date locally, with old contents to keep.
const QStringList kTwoFiles{QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy"),
                            QStringLiteral("D201206010000288802.mxy")};
const QByteArray kOld1("old one\r\n\0\x01", 11);
const QByteArray kOld2("old two");
const QString kNoneOfTwo = QStringLiteral("已更新0/2文件，2个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。");
const QString kBothFiles = QStringLiteral("“wydata/288801.mxy”、“wydata/288802.mxy”。");

class BankUpdateDownloadTest : public BankUpdateTest {
protected:
    void writeOldFiles()
    {
        folder.writeBytes(QStringLiteral("app/wydata/288801.mxy"), kOld1);
        folder.writeBytes(QStringLiteral("app/wydata/288802.mxy"), kOld2);
        setStamp("app/wydata/288801.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        setStamp("app/wydata/288802.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    }
    // Told that neither file arrived; nothing recorded, both old files byte for byte, no
    // temporary left.
    void expectNothingInstalled(const char* name, const QString& message = kNoneOfTwo)
    {
        EXPECT_EQ(messages, QStringList{message}) << name;
        EXPECT_EQ(installedVersion(), kOldVersion) << name;
        EXPECT_EQ(bytes("app/wydata/288801.mxy"), kOld1) << name;
        EXPECT_EQ(bytes("app/wydata/288802.mxy"), kOld2) << name;
        EXPECT_EQ(filesIn("app/wydata"), (QStringList{"288801.mxy", "288802.mxy", "288895.mxy"})) << name;
    }
};

} // namespace

TEST_F(BankUpdateDownloadTest, TricklingFilesAreGivenUpByTheirRateWhileTheProgressIsShown)
{
    // Windows of 500 ms that must bring 2000 bytes; no deadline of the file's own.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 500, 2000};
    serveManifest(kTwoFiles);
    for (const char* f : {"/up/dorvn/wy/wydata/288801.rar", "/up/dorvn/wy/wydata/288802.rar"})
        server.serve(f, HttpAnswer::trickle(QByteArray(1000, 'x'), 300));
    writeOldFiles();

    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    EXPECT_EQ(run(), Outcome::Unchanged);
    // Two windows and a little: nowhere near what the trickle would take (5 minutes).
    EXPECT_LT(clock.elapsed(), 8000 + delay.ms());

    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/288801.rar"), 1);
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/288802.rar"), 1);
    expectNothingInstalled("trickle", kNoneOfTwo + QStringLiteral("\n\n下载太慢，这些文件未能下载完：") + kBothFiles);
    EXPECT_EQ(ended, 0);
    // Which file of how many, and the bytes of each as they came.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first().file, 1);
    EXPECT_EQ(progress.last().file, 2);
    for (const bankupdate::Progress& p : progress)
        EXPECT_EQ(p.files, 2);
    const auto trickled = [&](int file) {
        return std::any_of(progress.begin(), progress.end(),
                           [&](const bankupdate::Progress& p) { return p.file == file && p.received > 0 && p.total == 1000; });
    };
    EXPECT_TRUE(trickled(1));
    EXPECT_TRUE(trickled(2));
}

TEST_F(BankUpdateDownloadTest, TheDeadlineOrACancelGivesUpTheFilesNotYetInPlace)
{
    // No rate check: only the update's deadline or the cancel ends the first file; the second
    // is never asked for.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0};
    struct Case {
        const char* name;
        int deadlineMs;
        std::function<bool(const bankupdate::Progress&)> cancelAt;
        Outcome outcome; // a cancel before any file is in place goes back to the old bank
        QString message;
    };
    const Case cases[] = {
        {"deadline", 1500, {}, Outcome::Unchanged, kNoneOfTwo + QStringLiteral("\n\n升级用时已到，这些文件没有下载：") + kBothFiles},
        {"cancel", 10 * 60 * 1000, [](const bankupdate::Progress& p) { return p.received > 0; }, Outcome::Cancelled,
         bankupdate::cancelledMessage()},
    };
    for (const Case& c : cases) {
        messages.clear();
        progress.clear();
        cancelNow = false;
        cancelAt = c.cancelAt;
        bankupdate::services().updateDeadlineMs = c.deadlineMs;
        const int before = requestsFor("/up/dorvn/wy/wydata/288802.rar");
        serveManifest(kTwoFiles);
        server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::steady(QByteArray(100000, 'x'), 100, 100));
        server.serve("/up/dorvn/wy/wydata/288802.rar", HttpAnswer::ok("new2"));
        writeOldFiles();

        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        EXPECT_EQ(run(), c.outcome) << c.name;
        EXPECT_LT(clock.elapsed(), 6000 + delay.ms()) << c.name;
        EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/288802.rar"), before) << c.name;
        expectNothingInstalled(c.name, c.message);
    }
}

// A cancel once a file has arrived still replaces nothing: the version's files are replaced
// together once all have arrived. The program goes on with the old bank.
TEST_F(BankUpdateDownloadTest, ACancelAfterAFileArrivedReplacesNothing)
{
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0};
    serveManifest(kTwoFiles);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/288802.rar", HttpAnswer::steady(QByteArray(100000, 'x'), 100, 100));
    writeOldFiles();
    cancelAt = [](const bankupdate::Progress& p) { return p.file == 2 && p.received > 0; };

    EXPECT_EQ(run(), Outcome::Cancelled);
    expectNothingInstalled("cancel after a file arrived", bankupdate::cancelledMessage());
    EXPECT_EQ(ended, 0);
}

TEST_F(BankUpdateTest, ASlowButSteadyFileArrivesWhole)
{
    // About 50 KB/s for 7 s passes every window of 3 s that must bring 2000 bytes. A window
    // fails only when the test server's thread sends nothing for almost all of it, so even a
    // thread stalled for seconds on a loaded machine does not fail the download.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 3000, 2000};
    const QStringList manifest{QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")};
    serveManifest(manifest);
    const QByteArray fresh = QByteArray("a large picture\r\n").repeated(20600);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::steady(fresh, 5000, 100));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(bytes("app/wydata/288801.mxy"), fresh);
    EXPECT_EQ(installedVersion(), crlf(manifest));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新1/1文件。请重新打开软件！")});
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().received, fresh.size());
    EXPECT_EQ(progress.last().total, fresh.size());
}

TEST_F(BankUpdateTest, FilesThatCannotBeStoredAreToldAsStorageNamingTheFolder)
{
    // Writes past a few bytes fail as on a full disk. The manifest's copy (about 60 bytes)
    // fails under a 10-byte limit; under 2000 bytes it is stored and the 5000-byte bank file
    // fails.
    const QByteArray earlierCopy = crlf({QStringLiteral("201203010000")});
    struct Case {
        const char* name;
        qint64 limit;
        Outcome outcome;
        QString message;
        QString title;
    };
    const QString tail = QStringLiteral("”。\n磁盘可能已满，或文件夹不能写入。原来的文件保持不变。");
    const Case cases[] = {
        {"manifest copy", 10, Outcome::NotStored,
         QStringLiteral("升级文件无法保存到文件夹“") + program + QStringLiteral("/ksdata") + tail, QStringLiteral("保存失败")},
        {"bank file", 2000, Outcome::Unchanged,
         QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n\n升级文件无法保存到文件夹“") +
             program + QStringLiteral("/wydata") + tail,
         QStringLiteral("——wy模块")},
    };
    for (const Case& c : cases) {
        messages.clear();
        titles.clear();
        questions.clear();
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")});
        server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok(QByteArray(5000, 'n')));
        folder.writeBytes(QStringLiteral("app/ksdata/288895.mxy"), earlierCopy);
        folder.writeBytes(QStringLiteral("app/wydata/288801.mxy"), kOld1);
        setStamp("app/wydata/288801.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        Outcome outcome;
        {
            testsupport::FileSizeLimit full(c.limit);
            outcome = run();
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(messages, QStringList{c.message}) << c.name;
        EXPECT_EQ(titles, QStringList{c.title}) << c.name;
        EXPECT_EQ(questions.size(), c.outcome == Outcome::Unchanged ? 1 : 0) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        EXPECT_EQ(bytes("app/wydata/288801.mxy"), kOld1) << c.name;
        EXPECT_EQ(filesIn("app/wydata"), (QStringList{"288801.mxy", "288895.mxy"})) << c.name;
        EXPECT_EQ(filesIn("app/ksdata"), QStringList{"288895.mxy"}) << c.name;
        if (c.outcome == Outcome::NotStored) {
            EXPECT_EQ(bytes("app/ksdata/288895.mxy"), earlierCopy) << c.name;
        }
    }
}
