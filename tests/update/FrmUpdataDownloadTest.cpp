// The update window's downloads: against a trickling server, their progress and their cancel;
// a file the server does not have; a manifest copy that the disk cannot take.
#include "FrmUpdataFixture.h"

#include <QRegularExpression>

namespace {

// Two bank files of the sample's data folder, out of date, with old contents to keep.
const QByteArray kOldU1("old u1\r\n");
const QByteArray kOldU2("old u2\r\n");
const QString kNoneOfTwo = QStringLiteral("已更新0/2文件，2个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。");

// The lines of the downloads themselves, without those of the waits before them.
QStringList downloadLines(const QStringList& lines)
{
    return lines.filter(QRegularExpression(QStringLiteral("^正在下载第")));
}

} // namespace

class FrmUpdataDownloadTest : public FrmUpdataTest {
protected:
    void SetUp() override
    {
        FrmUpdataTest::SetUp();
        yes = true;
        dataFolder = QDir(sessionState().dataPath).dirName().toUtf8();
        server.serve(manifestPath, HttpAnswer::ok("201206010000\r\nD209901010000u1.mxy\r\nD209901010000u2.mxy\r\n"));
        writeOld();
        installed = folder.readBytes(QStringLiteral("app/") + QString::fromUtf8(dataFolder) + QStringLiteral("/288895.mxy"));
        dataFiles = files();
    }
    void writeOld()
    {
        folder.writeBytes(dataFile("u1.mxy"), kOldU1);
        folder.writeBytes(dataFile("u2.mxy"), kOldU2);
    }
    QString dataFile(const char* name) const { return QStringLiteral("app/") + QString::fromUtf8(dataFolder) + QLatin1Char('/') + QString::fromUtf8(name); }
    QByteArray fileOnServer(const char* name) const { return "/up/dorvn/wy/" + dataFolder + '/' + name; }
    QStringList files() const { return QDir(folder.file(dataFile(""))).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Nothing was recorded, the old files are kept byte for byte, no temporary was left.
    void expectNothingChanged(const char* name)
    {
        EXPECT_EQ(folder.readBytes(dataFile("288895.mxy")), installed) << name;
        EXPECT_EQ(folder.readBytes(dataFile("u1.mxy")), kOldU1) << name;
        EXPECT_EQ(folder.readBytes(dataFile("u2.mxy")), kOldU2) << name;
        EXPECT_EQ(files(), dataFiles) << name;
    }

    QByteArray dataFolder;
    QByteArray installed;
    QStringList dataFiles;
};

TEST_F(FrmUpdataDownloadTest, TricklingBankFilesAreGivenUpWhileTheWindowShowsWhichFileAndHowFar)
{
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 1000, 2000};
    for (const char* f : {"u1.rar", "u2.rar"})
        server.serve(fileOnServer(f), HttpAnswer::trickle(QByteArray(1000, 'x'), 300));
    // The window as the closing message comes (it unloads after it).
    bool visibleAtMessage = true;
    QString latestAtMessage;
    QImage buttonAtMessage;
    bankupdate::services().tell = [&](const QString& text, const QString&) {
        told.append(text);
        FrmUpdata* w = WindowInstance<FrmUpdata>::get();
        visibleAtMessage = w->isVisible();
        latestAtMessage = w->Label1->text();
        buttonAtMessage = w->Command1->picture().toImage();
    };
    WindowWatch watch;
    int paintsAtFirstLine = -1;
    int visibleWithProgress = 0;
    watch.onLook = [&](FrmUpdata* w) {
        if (!w->LblProgress->text().startsWith(QStringLiteral("正在下载第")))
            return;
        if (paintsAtFirstLine < 0)
            paintsAtFirstLine = watch.paints;
        visibleWithProgress += w->isVisible();
    };
    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_LT(clock.elapsed(), 15000 + delay.ms()); // two windows of 1 s and the rest; the trickle would take 10 minutes

    // Nothing was replaced: the program goes on.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(told, QStringList{kNoneOfTwo + QStringLiteral("\n\n下载太慢，这些文件未能下载完：“") + QString::fromUtf8(dataFolder) +
                                QStringLiteral("/u1.mxy”、“") + QString::fromUtf8(dataFolder) + QStringLiteral("/u2.mxy”。")});
    expectNothingChanged("trickle");
    // The window was back, repainting, saying which file of how many and how far.
    EXPECT_GE(visibleWithProgress, 5); // 2 s of downloads, looked at every 50 ms
    const QStringList lines = downloadLines(watch.progressLines);
    ASSERT_GE(lines.size(), 2) << watch.progressLines.join(QLatin1Char(' ')).toStdString();
    const auto shown = [&](const QString& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("正在下载第1/2个文件")));
    EXPECT_TRUE(shown(QStringLiteral("正在下载第1/2个文件，已完成")));
    EXPECT_TRUE(shown(QStringLiteral("正在下载第2/2个文件，已完成")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("正在下载第2/2个文件")));
    EXPECT_GE(watch.paints - paintsAtFirstLine, 5);
    // The window, kept above the others, steps aside for the closing message.
    EXPECT_FALSE(visibleAtMessage);
    EXPECT_EQ(latestAtMessage, QStringLiteral("最新题库版本是：201206010000"));
    // Its button is the cancel button now.
    EXPECT_EQ(buttonAtMessage, pictures::loadDataPicture(QStringLiteral("l20000")).toImage());
}

TEST_F(FrmUpdataDownloadTest, ACancelBeforeAnyFileIsReplacedGoesBackToTheOldBankAndNoOtherWindowTakesInput)
{
    // The window's button or Esc, pressed while the first file downloads.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0}; // nothing but the cancel ends it
    const std::function<void(FrmUpdata*)> cancels[] = {
        [](FrmUpdata* w) { QTest::mouseClick(w->Command1, Qt::LeftButton); },
        [](FrmUpdata* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    for (const auto& cancel : cancels) {
        const int way = int(&cancel - cancels);
        told.clear();
        server.serve(fileOnServer("u1.rar"), HttpAnswer::trickle(QByteArray(1000, 'x'), 200));
        server.serve(fileOnServer("u2.rar"), HttpAnswer::ok("new u2"));
        QPushButton other(QStringLiteral("单元练习"));
        other.resize(120, 40);
        other.show();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        WindowWatch watch;
        bool cancelled = false;
        watch.onLook = [&](FrmUpdata* w) {
            if (!cancelled && w->isVisible() && w->LblProgress->text().contains(QStringLiteral("1/2"))) {
                QTest::mouseClick(&other, Qt::LeftButton);
                cancelled = true;
                cancel(w);
            }
        };
        openUpdateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs)) << way;
        EXPECT_TRUE(cancelled) << way;
        QCoreApplication::processEvents();
        EXPECT_EQ(otherClicks, 0) << way;
        EXPECT_EQ(requestsFor(fileOnServer("u2.rar")), 0) << way;
        // The program goes on with the old bank.
        EXPECT_EQ(ended, 0) << way;
        EXPECT_EQ(told, QStringList{bankupdate::cancelledMessage()}) << way;
        expectNothingChanged("cancel");
        EXPECT_EQ(sessionState().bankVersion, QStringLiteral("201201010000"));
    }
}

// A cancel once the first file has arrived replaces nothing either: the version's files are
// put in place together, once all have arrived. The program goes on with the old bank.
TEST_F(FrmUpdataDownloadTest, ACancelAfterAFileArrivedGoesBackToTheOldBankToo)
{
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0};
    server.serve(fileOnServer("u1.rar"), HttpAnswer::ok("new u1"));
    server.serve(fileOnServer("u2.rar"), HttpAnswer::trickle(QByteArray(1000, 'x'), 200));
    WindowWatch watch;
    bool cancelled = false;
    watch.onLook = [&](FrmUpdata* w) {
        if (!cancelled && w->isVisible() && w->LblProgress->text().contains(QStringLiteral("2/2"))) {
            cancelled = true;
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        }
    };
    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(told, QStringList{bankupdate::cancelledMessage()});
    expectNothingChanged("cancel after a file arrived");
}

TEST_F(FrmUpdataDownloadTest, AManifestCopyThatCannotBeStoredIsToldAsStorageNotAsTheServer)
{
    FrmUpdata* w = nullptr;
    {
        testsupport::FileSizeLimit full(10); // the copy is about 70 bytes
        openUpdateWindow();
        w = WindowInstance<FrmUpdata>::get();
        waitForCheck(w);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：201206010000"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("升级文件无法保存。"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("升级文件无法保存到文件夹“") + program + QStringLiteral("/ksdata”。")))
        << told[0].toStdString();
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ksdata/288895.mxy")));
    expectNothingChanged("full disk");
}

// A listed file the server answers 404 for: the message names it and why, no restart is asked
// for and the program goes on; the window unloads, so that the next opening checks again.
TEST_F(FrmUpdataDownloadTest, AFileTheServerDoesNotHaveIsNamedAndTheNextOpeningChecksAgain)
{
    server.serve(manifestPath, HttpAnswer::ok("202701010000\r\nD209901010000missing1\r\n"));
    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_EQ(requestsFor(fileOnServer("missing1.rar")), 1);
    EXPECT_EQ(told, QStringList{QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n\n"
                                               "升级服务器上没有这个文件：“") +
                                QString::fromUtf8(dataFolder) + QStringLiteral("/missing1.mxy”。")});
    EXPECT_EQ(ended, 0);
    expectNothingChanged("404");

    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions == 2; }, testsupport::LongWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_EQ(requestsFor(fileOnServer("missing1.rar")), 2);
    EXPECT_EQ(ended, 0);
}
