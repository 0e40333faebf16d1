// The home page on records other than the books that are damaged (unit progress and an exam
// history holding random bytes, a random-paper file far larger than any the system writes, a
// folder in a paper's wrong list's place): their content is not shown as progress, papers or
// exams, the user is told once, naming each record and its file, and the files
// are left as they were. Building the page again does not tell again.
#include "SampleProgram.h"
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/UserRecords.h"
#include "core/WrappedLabel.h"
#include "home/DamagedRecords.h"
#include "home/FrmFengmian.h"
#include "session/SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Notes and closes every message box as it comes.
struct BoxCloser {
    QStringList prompts;
    QTimer timer;
    BoxCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (!WindowInstance<FrmVQMSGBOX>::isLoaded())
                return;
            FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
            if (box->isVisible()) {
                prompts << box->LblTitle->text() + QLatin1Char('|') + box->LblPrompt->text();
                box->close();
            }
        });
        timer.start();
    }
};

} // namespace

TEST(DamagedRecordsOnTheHomePage, AreNotShownAndAreToldOnceByNameAndFile)
{
    records::damagedRecordsToTell(); // what earlier tests of this program noted
    testsupport::TempFolder dir;
    const QString program = testsupport::openSampleProgram(dir);
    ASSERT_FALSE(program.isEmpty());
    errors::setReportHook([](const QString&, int, const QString&) {});
    QByteArray noise(20000, Qt::Uninitialized);
    QRandomGenerator rng(38);
    for (char& c : noise)
        c = char(rng.bounded(256));
    const QString progress = program + QStringLiteral("/ksdata/288893.mxy");
    const QString papers = program + QStringLiteral("/ksdata/288891.mxy");
    dir.writeBytes(QDir(dir.path()).relativeFilePath(progress), noise);
    const QByteArray manyPapers = QByteArray("0101").repeated(40).append("\r\n").repeated(1000);
    dir.writeBytes(QDir(dir.path()).relativeFilePath(papers), manyPapers);
    // An exam history of random bytes under the size cap, a folder in a paper's wrong list's place.
    const QString history = program + QStringLiteral("/ksdata/288892.mxy");
    const QByteArray historyNoise = noise.left(5000);
    dir.writeBytes(QDir(dir.path()).relativeFilePath(history), historyNoise);
    const QString wrongList = program + QStringLiteral("/ksdata/182400.mxy");
    dir.mkdir(QDir(dir.path()).relativeFilePath(wrongList));
    // Both files of both books damaged, the wrong book's flags a folder.
    const QString marked = QStringLiteral("ksdata/288862.mxy"), markedFlags = QStringLiteral("ksdata/288872.mxy");
    const QString wrong = QStringLiteral("ksdata/288863.mxy"), wrongFlags = QStringLiteral("ksdata/288873.mxy");
    const QString in = QDir(dir.path()).relativeFilePath(program) + QLatin1Char('/');
    dir.writeBytes(in + marked, "01010102xyz\r\n");
    dir.writeBytes(in + markedFlags, "FTQ\r\n");
    dir.writeBytes(in + wrong, "0101010\r\n");
    dir.mkdir(in + wrongFlags);

    BoxCloser closer;
    FrmFengmian* page = WindowInstance<FrmFengmian>::get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.prompts.isEmpty(); }, testsupport::LongWaitMs));
    const QString told = closer.prompts.first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("记录已损坏|下列记录的文件已损坏"))) << told.toStdString();
    // Each by its name and file name; their folder once in each part of the box.
    const QString folder = QStringLiteral("文件夹“") + QDir::toNativeSeparators(program + QStringLiteral("/ksdata")) + QStringLiteral("”中的：");
    EXPECT_EQ(told.count(folder), 2) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("学习进度（288893.mxy）"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("随机试卷（288891.mxy）"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("考试成绩（288892.mxy）"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("同名的文件夹"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("试卷的错题（182400.mxy）"))) << told.toStdString();
    // Every damaged file of a book at once, each book under one name.
    EXPECT_TRUE(told.contains(QStringLiteral("标记题（288862.mxy、288872.mxy）"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("错题（288863.mxy）"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\n错题（288873.mxy）\n把这些文件夹移走或改名后"))) << told.toStdString();

    // Nothing of them is shown: no unit done, no random paper.
    const SessionState& s = sessionState();
    ASSERT_GT(s.unitCount, 0);
    for (int u = 0; u < s.unitCount; ++u)
        EXPECT_EQ(s.unitTable[size_t(u)][3], s.unitTable[size_t(u)][2]) << "unit " << u << " shows progress";
    EXPECT_EQ(page->randomPapers.count, 0);
    // The history's cards show no exam rather than its bytes.
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(page->examHistoryLines.time(slot), QStringLiteral("您还未考试！"));
        EXPECT_EQ(page->examHistoryLines.bestScore(slot), QStringLiteral("0"));
    }
    EXPECT_EQ(dir.readBytes(QDir(dir.path()).relativeFilePath(history)), historyNoise);
    EXPECT_EQ(dir.readBytes(QDir(dir.path()).relativeFilePath(progress)), noise);
    EXPECT_EQ(dir.readBytes(QDir(dir.path()).relativeFilePath(papers)), manyPapers);

    // The page built again: not told again.
    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowInstance<FrmFengmian>::get();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(closer.prompts.size(), 1);
    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    errors::setReportHook({});
}

// What the start-up could not write (the first-run flag on a full disk) is named with its cause
// once the home page is up, in the save-failure box.
TEST(DamagedRecordsOnTheHomePage, ARecordTheStartCouldNotWriteIsNamedWithItsCause)
{
    records::damagedRecordsToTell();
    records::unsavedAtStartToTell();
    testsupport::TempFolder dir;
    const QString program = testsupport::openSampleProgram(dir);
    ASSERT_FALSE(program.isEmpty());
    const QString flag = sessionState().dataPath + QStringLiteral("288892.mxy");
    records::noteUnsavedAtStart(flag, RunError(RunError::DiskFull));

    BoxCloser closer;
    WindowInstance<FrmFengmian>::get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.prompts.isEmpty(); }, testsupport::LongWaitMs));
    const QString told = closer.prompts.first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("保存失败|下列记录没有保存成功：首次运行标记"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("磁盘可能已满"))) << told.toStdString();
    EXPECT_EQ(closer.prompts.size(), 1);
    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The box that tells damaged records shows every one of them and the instruction at once, for
// any number of records and a long program folder: it grows within the screen. Read from the
// widgets: the prompt's lines (the program's wrapping at the label's width) fit the label's
// height, the label lies inside the box and the box on the screen.
TEST(DamagedRecordsOnTheHomePage, TheBoxShowsEveryRecordAndTheInstructionAtOnce)
{
    const QString program = QStringLiteral("/") + QString(45, QLatin1Char('d')) + QStringLiteral("/trainer");
    ASSERT_GE(program.size() + 7, 60);
    const auto inKsdata = [&](const QStringList& names) {
        QStringList paths;
        for (const QString& n : names)
            paths << program + QStringLiteral("/ksdata/") + n + QStringLiteral(".mxy");
        return paths;
    };
    QStringList all = inKsdata({"288893", "288892", "288891", "288890", "170100", "288862", "288872", "288863", "288873"});
    for (int slot = 0; slot < 32; ++slot)
        all << inKsdata({QStringLiteral("1824%1").arg(slot, 2, 10, QLatin1Char('0'))});
    all << program + QStringLiteral("/wydata/288892.mxy");
    const QList<QStringList> sets = {
        inKsdata({"288892"}),
        inKsdata({"288892", "288891"}),
        inKsdata({"288892", "288891", "288893", "182400", "288890", "170100"}),
        all,
    };
    for (const QStringList& paths : sets) {
        SCOPED_TRACE(paths.size());
        FrmVQMSGBOX box;
        box.setPrompt(damagedrecords::message(paths));
        const QStringList lines = static_cast<WrappedLabel*>(box.LblPrompt)->shownLines();
        // The lines' height as the label lays them out, fallback fonts included.
        const QRect area = box.LblPrompt->contentsRect();
        EXPECT_LE(QFontMetrics(box.LblPrompt->font()).boundingRect(area, int(Qt::AlignLeft | Qt::AlignTop), lines.join(QLatin1Char('\n'))).height(),
                  area.height());
        EXPECT_TRUE(box.rect().contains(box.LblPrompt->geometry()));
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.geometry())) << box.geometry().width() << "x" << box.geometry().height();
        // The buttons stay inside the box, below the prompt.
        EXPECT_TRUE(box.rect().contains(box.LblClick[1]->geometry()));
        EXPECT_GE(box.LblClick[1]->y(), box.LblPrompt->geometry().bottom());
        const QString shown = lines.join(QString());
        for (const QString& p : paths) {
            EXPECT_TRUE(shown.contains(savefailure::recordName(p) + QStringLiteral("（"))) << p.toStdString();
            EXPECT_TRUE(shown.contains(QFileInfo(p).fileName())) << p.toStdString();
        }
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(program + QStringLiteral("/ksdata"))));
        EXPECT_TRUE(shown.contains(QStringLiteral("删除或移走这些文件后，程序会重新开始记录。")));
    }
}
