// The records that one action replaces together: a draw of a random paper, a deletion of a
// stored one and a hand-in. Each is stopped at every step of its replacement (the process
// killed there) and then settled as the next start settles; every record of the folder must
// then be as it was before the action or as the whole action leaves it. A write that fails at
// any point (a full disk) changes nothing and names every record of the set, and a damaged
// record among those that hang together by slot stops the whole change.
#include "SessionFixture.h"

#include "formats/DataPaths.h"
#include "formats/FileSet.h"
#include "formats/ReviewedBook.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "home/RandomPapers.h"
#include "session/SaveFailure.h"
#include "session/ScoreReport.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

QString paperOf(int n)
{
    QString p;
    for (int k = 0; k < 40; ++k)
        p += QStringLiteral("%1%2").arg(n, 2, 10, QLatin1Char('0')).arg(k + 1, 2, 10, QLatin1Char('0'));
    return p;
}

Files ksdataOf(const QString& program)
{
    Files files;
    QDir dir(datapaths::userFolder(program));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

void putKsdata(const QString& program, const Files& files)
{
    QDir dir(datapaths::userFolder(program));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

// A user with three stored random papers (slots 20-22, papers 3, 2 and 1), each handed in at
// its own time with its own score and wrong list, and both books.
void storeUser(const QString& program)
{
    records::writeRandomPapers(program, {paperOf(3), paperOf(2), paperOf(1), QString()});
    ExamHistory h;
    for (int k = 0; k < 3; ++k) {
        h.setLine(61 + 3 * k, QStringLiteral("2026-12-14 08:0%1:00").arg(3 - k));
        h.setLine(62 + 3 * k, QString::number(10 * (k + 1)));
    }
    records::writeExamHistory(program, h, ExamHistory::ReportSlots);
    for (int k = 0; k < 3; ++k)
        records::writePaperWrongList(program, 20 + k, paperOf(3 - k).left(4 * (k + 1)));
    records::writeBook(program, BookKind::Marked, {"0101", "F"});
    records::writeBook(program, BookKind::Wrong, {"0102", "T"});
}

// The hand-in of the newest random paper (slot 20, paper 3): questions 1-30 done, 31-40 not,
// question 35 marked.
QStringList handIn(const QString& program)
{
    SessionState s = testsupport::paperExam(program, randomPaper, 20, QStringLiteral("2026-12-14 09:10:00"));
    const QString paper = paperOf(3);
    for (int i = 0; i < 40; ++i) {
        s.questionCodes[i] = int16_t(paper.mid(4 * i, 4).toInt());
        s.questionStatus[i] = int16_t(i < 30 ? 5 : i == 34 ? 3 : 1);
    }
    return scoring::recordExam(s, scoring::scoreExam(s, paper), QStringLiteral("2026-12-14 09:30:00"));
}

struct Action {
    const char* name;
    std::function<QStringList(const QString& program)> run;
    QStringList records; // the records of its set, as the save-failure box names them
};

const std::vector<Action>& actions()
{
    static const std::vector<Action> all{
        {"draw",
         [](const QString& p) { return randompapers::storeDrawnPaper(p, paperOf(4), 3, QStringLiteral("2026-12-14 09:00:00")); },
         {savefailure::randomPapers(), savefailure::score(), savefailure::paperWrongList()}},
        {"deletion", [](const QString& p) { return randompapers::deleteStoredPaper(p, 21, 3); },
         {savefailure::randomPapers(), savefailure::score(), savefailure::paperWrongList()}},
        {"hand-in", handIn,
         {savefailure::marks(), savefailure::paperWrongList(), savefailure::wrongAnswers(), savefailure::score()}},
    };
    return all;
}

// What the next start does with what a kill left in ksdata.
void settleAsTheStartDoes(const QString& program)
{
    textfile::removeStaleTemporaries(datapaths::userFolder(program));
    records::settleRecords(program);
}

class RecordSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.mkdir("ksdata");
        program = t.path();
        storeUser(program);
        before = ksdataOf(program);
    }
    void TearDown() override { fileset::setStageHook({}); }

    // The folder after the whole action; steps counts the steps of its replacement.
    Files afterWhole(const Action& a, int* steps = nullptr)
    {
        putKsdata(program, before);
        int n = 0;
        fileset::setStageHook([&n](fileset::Stage, int) { ++n; });
        EXPECT_EQ(a.run(program), QStringList{}) << a.name;
        fileset::setStageHook({});
        if (steps)
            *steps = n;
        const Files after = ksdataOf(program);
        putKsdata(program, before);
        return after;
    }

    testsupport::TempFolder t;
    QString program;
    Files before;
};

} // namespace

// The whole draw: the new paper in slot 20 with its draw time, score 0 and no wrong answers;
// every older paper one slot down with its own time, score and wrong list.
TEST_F(RecordSets, TheWholeDrawMovesEveryPapersRecordsTogether)
{
    putKsdata(program, afterWhole(actions().at(0)));
    const records::RandomPapers papers = records::readRandomPapers(program);
    const ExamHistory h = records::readExamHistory(program);
    EXPECT_EQ(papers.paper(20), paperOf(4));
    EXPECT_EQ(h.time(20), QStringLiteral("2026-12-14 09:00:00"));
    EXPECT_EQ(h.bestScore(20), QStringLiteral("0"));
    EXPECT_EQ(records::readPaperWrongList(program, 20), QString());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(papers.paper(21 + k), paperOf(3 - k));
        EXPECT_EQ(h.time(21 + k), QStringLiteral("2026-12-14 08:0%1:00").arg(3 - k));
        EXPECT_EQ(h.bestScore(21 + k), QString::number(10 * (k + 1)));
        EXPECT_EQ(records::readPaperWrongList(program, 21 + k), paperOf(3 - k).left(4 * (k + 1)));
    }
}

// Killed at each step of its replacement, each action leaves, once settled, every record as
// it was or every record as the whole action leaves it: the first steps (before the commit)
// all old, the later ones all new.
TEST_F(RecordSets, AKillAtAnyStepLeavesTheWholeSetOldOrNew)
{
    for (const Action& a : actions()) {
        SCOPED_TRACE(a.name);
        int steps = 0;
        const Files whole = afterWhole(a, &steps);
        ASSERT_NE(whole, before);
        // The journal, a side file per record file, the commit, a rename per file.
        EXPECT_GE(steps, 2 + 2 * 3);
        QString outcomes;
        for (int k = 0; k < steps; ++k) {
            putKsdata(program, before);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                fileset::setStageHook([k, step = 0](fileset::Stage, int) mutable {
                    if (step++ == k)
                        ::raise(SIGKILL);
                });
                a.run(program);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "step " << k;
            settleAsTheStartDoes(program);
            const Files after = ksdataOf(program);
            ASSERT_TRUE(after == before || after == whole) << "step " << k << " left a mix";
            outcomes += after == before ? QLatin1Char('o') : QLatin1Char('N');
        }
        // The set changes at one instant: the commit, after every side file is written.
        const qsizetype firstNew = outcomes.indexOf(QLatin1Char('N'));
        EXPECT_GT(firstNew, 0) << outcomes.toStdString();
        EXPECT_EQ(outcomes.mid(firstNew), QString(steps - firstNew, QLatin1Char('N'))) << outcomes.toStdString();
    }
}

// A full disk at any write of the set (the journal, any side file, the commit) changes no
// record, leaves nothing behind and names every record of the set with the cause.
TEST_F(RecordSets, AFullDiskAtAnyWriteChangesNothingAndNamesTheSet)
{
    for (const Action& a : actions()) {
        SCOPED_TRACE(a.name);
        const Files whole = afterWhole(a);
        QStringList named;
        for (const QString& r : a.records)
            named << savefailure::nameFor(r, RunError(RunError::DiskFull));
        named.sort();
        int failed = 0;
        for (int k = 0;; ++k) {
            putKsdata(program, before);
            sessionfixture::Reports reports;
            textfile::failNextWriteAfter(0, k);
            QStringList unsaved = a.run(program);
            textfile::failNextWriteAfter(-1);
            if (unsaved.isEmpty()) {
                EXPECT_EQ(ksdataOf(program), whole); // past the last write
                break;
            }
            ++failed;
            unsaved.sort();
            EXPECT_EQ(unsaved, named) << "write " << k;
            EXPECT_EQ(ksdataOf(program), before) << "write " << k;
            ASSERT_LT(k, 100);
        }
        EXPECT_GE(failed, 2 + 3) << "the journal, a side file per file and the commit";
    }
}

// A set that a kill left and that cannot be completed (a folder stands where one of its files
// goes) stops every action in its folder, and the box names its journal and that file; nothing
// is written. Once the folder goes, the next action completes the old set first, then its own.
TEST_F(RecordSets, AnUnfinishedSetInTheFolderStopsEveryActionAndIsNamed)
{
    const QString ksdata = QDir::cleanPath(datapaths::userFolder(program));
    const QString journal = ksdata + QLatin1Char('/') + fileset::journalName();
    const QString blocked = ksdata + QStringLiteral("/288890.mxy");
    for (const Action& a : actions()) {
        SCOPED_TRACE(a.name);
        const Files whole = afterWhole(a);
        Files planted = before;
        planted.insert(QStringLiteral("288890.mxy.pair"), "1\r\n");
        planted.insert(fileset::journalName(), "replace\r\n288890.mxy\r\nend\r\n");
        putKsdata(program, planted);
        ASSERT_TRUE(QDir().mkdir(blocked));

        QStringList unsaved = a.run(program);
        QStringList named;
        for (const QString& r : a.records)
            named << savefailure::nameFor(r, fileset::stuckError({journal, blocked}));
        unsaved.sort();
        named.sort();
        EXPECT_EQ(unsaved, named);
        EXPECT_EQ(ksdataOf(program), planted);
        const QString box = savefailure::message(unsaved);
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(journal)) && box.contains(QDir::toNativeSeparators(blocked)))
            << box.toStdString();

        ASSERT_TRUE(QDir().rmdir(blocked));
        EXPECT_EQ(a.run(program), QStringList{});
        Files done = ksdataOf(program);
        EXPECT_EQ(done.take(QStringLiteral("288890.mxy")), QByteArray("1\r\n"));
        EXPECT_EQ(done, whole);
    }
}

// Records that hang together by slot: a damaged one stops the draw and the deletion whole,
// named, the others named as held back. The hand-in's records do not: a damaged one is left
// out and named, the others are written.
TEST_F(RecordSets, ADamagedRecordStopsAChangeBySlotButNotAHandIn)
{
    const QString damagedList = datapaths::paperWrongListPath(program, 21);
    before.insert(QStringLiteral("182421.mxy"), "not a wrong list\r\n");
    for (const Action& a : actions()) {
        SCOPED_TRACE(a.name);
        putKsdata(program, before);
        sessionfixture::Reports reports;
        const QStringList unsaved = a.run(program);
        const Files after = ksdataOf(program);
        if (QLatin1String(a.name) == QLatin1String("hand-in")) {
            // Slot 20's own records: the damaged list of slot 21 is not among them.
            EXPECT_EQ(unsaved, QStringList{});
            EXPECT_NE(after.value("288892.mxy"), before.value("288892.mxy"));
            continue;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(unsaved, QStringList({savefailure::damaged(savefailure::paperWrongList(), damagedList),
                                        savefailure::heldBack(savefailure::randomPapers()),
                                        savefailure::heldBack(savefailure::score())}));
    }

    // A damaged history is the hand-in's record left out: named, the other three written.
    Files damagedHistory = before;
    damagedHistory.remove(QStringLiteral("182421.mxy"));
    damagedHistory.insert(QStringLiteral("288892.mxy"), "2026-13-45 99:00:00\r\n");
    putKsdata(program, damagedHistory);
    const QStringList unsaved = handIn(program);
    EXPECT_EQ(unsaved, QStringList{savefailure::damaged(savefailure::score(), datapaths::userFilePath(program, UserFile::ExamHistory))});
    const Files after = ksdataOf(program);
    EXPECT_EQ(after.value("288892.mxy"), damagedHistory.value("288892.mxy"));
    EXPECT_NE(after.value("182420.mxy"), damagedHistory.value("182420.mxy"));
    EXPECT_NE(after.value("288863.mxy"), damagedHistory.value("288863.mxy"));
}
