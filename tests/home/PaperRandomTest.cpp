// Random papers: the draw over an injected random source, and the record changes of a draw
// and of a deletion (paper lines, exam-history records and wrong-question lists move together).
#include "SessionFixture.h"

#include "formats/UserRecords.h"
#include "formats/TextFile.h"
#include "home/RandomPapers.h"
#include "session/SaveFailure.h"

#include <QFile>
#include <random>
#include <set>
#include <gtest/gtest.h>

using namespace randompapers;

namespace {

// A source that gives the listed numbers in turn, then keeps giving the last one.
RandomSource sequence(std::vector<double> values)
{
    auto i = std::make_shared<size_t>(0);
    return [values, i] {
        const double v = values[std::min(*i, values.size() - 1)];
        ++*i;
        return v;
    };
}

QString paperOf(int n)
{
    QString p;
    for (int k = 0; k < 40; ++k)
        p += QStringLiteral("%1").arg(n * 100 + k % 100, 4, 10, QLatin1Char('0'));
    return p;
}

} // namespace

TEST(PaperRandomTest, DrawGivesFortyDistinctCodesWithinTheUnits)
{
    const std::vector<int> sizes = {12, 3, 30, 7};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto engine = std::make_shared<std::mt19937>(seed);
        const QString p = drawPaper(sizes, [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); });
        ASSERT_EQ(p.size(), 160);
        std::set<QString> codes;
        for (int k = 0; k < 40; ++k) {
            const QString c = p.mid(4 * k, 4);
            codes.insert(c);
            const int u = c.left(2).toInt(), q = c.mid(2).toInt();
            ASSERT_LT(u, 4);
            EXPECT_GE(q, 1);
            EXPECT_LE(q, sizes[size_t(u)]) << c.toStdString();
        }
        EXPECT_EQ(codes.size(), 40u);
    }
}

TEST(PaperRandomTest, DrawFollowsTheRuleAndRedrawsRepeats)
{
    // Unit Int(r * 1000) Mod 3, question Int(r' * 1000) Mod n + 1: 0.0025 -> 2, 0.0071 -> 7.
    std::vector<double> values = {0.0025, 0.0071, 0.0025, 0.0071}; // the second pair repeats 0208
    for (int k = 0; k < 39; ++k)
        values.insert(values.end(), {0.0, (k + 1.5) / 1000.0}); // unit 0, question k + 2
    const QString p = drawPaper({50, 50, 9}, sequence(values));
    ASSERT_EQ(p.size(), 160);
    EXPECT_EQ(p.left(12), "020800020003");
}

TEST(PaperRandomTest, DrawEndsWhenTheBankCannotGiveAPaper)
{
    EXPECT_EQ(drawPaper({}, sequence({0.5})), "");
    EXPECT_EQ(drawPaper({20, 19}, sequence({0.5})), "");        // 39 questions
    EXPECT_EQ(drawPaper({0, 50}, sequence({0.0, 0.5})), "");   // a broken source only hits unit 0
    EXPECT_EQ(drawPaper({60}, sequence({0.3})), "");            // a source stuck on one code
}

TEST(PaperRandomTest, PaperLinesAfterDrawAndDelete)
{
    EXPECT_EQ(papersAfterDraw({}, "P"), (QStringList{"P", "", "", "", "", "", "", "", "", ""}));
    const QStringList ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    EXPECT_EQ(papersAfterDraw(ten, "P"), (QStringList{"P", "A", "B", "C", "D", "E", "F", "G", "H", "I"}));

    const QStringList three = {"A", "B", "C", "", "", "", "", "", "", ""};
    EXPECT_EQ(papersAfterDelete(three, 20, 3), (QStringList{"B", "C", ""}));
    EXPECT_EQ(papersAfterDelete(three, 21, 3), (QStringList{"A", "C", ""}));
    EXPECT_EQ(papersAfterDelete(three, 22, 3), (QStringList{"A", "B", ""}));
    EXPECT_EQ(papersAfterDelete({"A", ""}, 20, 1), QStringList{""});
    EXPECT_EQ(papersAfterDelete(ten, 29, 10), ten.mid(0, 9) + QStringList{""});
}

TEST(PaperRandomTest, HistoryAfterDrawAndDelete)
{
    ExamHistory h;
    for (int s = 0; s < 30; ++s)
        h.setLine(3 * s + 2, QString::number(s));
    const ExamHistory drawn = historyAfterDraw(h, "2026-12-12 15:00:01");
    for (int s = 0; s < 20; ++s)
        EXPECT_EQ(drawn.bestScore(s), QString::number(s));
    EXPECT_EQ(drawn.time(20), "2026-12-12 15:00:01");
    EXPECT_EQ(drawn.bestScore(20), "0");
    EXPECT_EQ(drawn.line(63), "E");
    for (int s = 21; s < 30; ++s)
        EXPECT_EQ(drawn.bestScore(s), QString::number(s - 1));

    const ExamHistory deleted = historyAfterDelete(h, 20, 3);
    EXPECT_EQ(deleted.bestScore(19), "19");
    EXPECT_EQ(deleted.bestScore(20), "21");
    EXPECT_EQ(deleted.bestScore(21), "22");
    EXPECT_EQ(deleted.bestScore(22), "22"); // the slot after the last paper keeps its old record
    EXPECT_EQ(historyAfterDelete(h, 29, 10).bestScore(29), "29");
    EXPECT_EQ(historyAfterDelete(h, 28, 10).bestScore(28), "29");
}

TEST(PaperRandomTest, FirstDrawOnAnEmptyKsdata)
{
    sessionfixture::Bank bank{{1}};
    const QString folder = bank.t.path();
    storeDrawnPaper(folder, paperOf(1), 0, "2026-12-12 15:00:01");

    const records::RandomPapers papers = records::readRandomPapers(folder);
    EXPECT_EQ(papers.lines.size(), 10);
    EXPECT_EQ(papers.count(), 1);
    EXPECT_EQ(papers.paper(20), paperOf(1));
    const ExamHistory h = records::readExamHistory(folder);
    EXPECT_EQ(h.time(20), "2026-12-12 15:00:01");
    EXPECT_EQ(h.bestScore(20), "0");
    EXPECT_EQ(records::readLines(bank.ksdata("288892.mxy")).size(), 91);
    EXPECT_TRUE(QFile::exists(bank.ksdata("182420.mxy")));
    EXPECT_EQ(records::readPaperWrongList(folder, 20), "");
}

TEST(PaperRandomTest, DrawsAndDeletionsKeepEachPapersRecordsTogether)
{
    sessionfixture::Bank bank{{1}};
    const QString folder = bank.t.path();
    records::writePaperWrongList(folder, 5, "0101");
    int count = 0;
    // Eleven draws; after each one the new paper's exam leaves a wrong list naming its number.
    for (int n = 1; n <= 11; ++n) {
        storeDrawnPaper(folder, paperOf(n), count, QStringLiteral("2026-12-12 15:00:%1").arg(n, 2, 10, QLatin1Char('0')));
        count = std::min(count + 1, 10);
        records::writePaperWrongList(folder, 20, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
    }
    records::RandomPapers papers = records::readRandomPapers(folder);
    EXPECT_EQ(papers.count(), 10);
    ExamHistory h = records::readExamHistory(folder);
    for (int s = 20; s < 30; ++s) {
        const int n = 31 - s; // slot 20 holds draw 11, slot 29 draw 2
        EXPECT_EQ(papers.paper(s), paperOf(n)) << s;
        EXPECT_EQ(h.time(s).right(2).toInt(), n) << s;
        EXPECT_EQ(records::readPaperWrongList(folder, s).toInt(), n) << s;
    }
    EXPECT_EQ(records::readPaperWrongList(folder, 5), "0101");

    // Delete the paper in slot 21 (draw 10).
    deleteStoredPaper(folder, 21, 10);
    papers = records::readRandomPapers(folder);
    h = records::readExamHistory(folder);
    EXPECT_EQ(papers.count(), 9);
    EXPECT_EQ(papers.lines.size(), 10); // nine papers and an empty line
    EXPECT_EQ(papers.paper(20), paperOf(11));
    for (int s = 21; s < 29; ++s) {
        const int n = 30 - s;
        EXPECT_EQ(papers.paper(s), paperOf(n)) << s;
        EXPECT_EQ(h.time(s).right(2).toInt(), n) << s;
        EXPECT_EQ(records::readPaperWrongList(folder, s).toInt(), n) << s;
    }
    EXPECT_EQ(records::readLines(bank.ksdata("288892.mxy")).size(), 91);
}

TEST(PaperRandomTest, AMissingWrongListIsNotInheritedByAnotherPaper)
{
    sessionfixture::Bank bank{{1}};
    const QString folder = bank.t.path();
    records::writeRandomPapers(folder, {paperOf(1), paperOf(2), ""});
    records::writePaperWrongList(folder, 20, "0102");
    // Slot 21 was never taken: no wrong list. Deleting slot 20 moves it down.
    deleteStoredPaper(folder, 20, 2);
    EXPECT_EQ(records::readPaperWrongList(folder, 20), "");
    EXPECT_EQ(records::readRandomPapers(folder).count(), 1);

    records::writePaperWrongList(folder, 20, "0102");
    QFile::remove(bank.ksdata("182421.mxy"));
    records::writePaperWrongList(folder, 22, "0999");
    // A draw with two stored papers: slot 21 has no list, so slot 22 must not keep its old one.
    records::writeRandomPapers(folder, {paperOf(1), paperOf(2), ""});
    storeDrawnPaper(folder, paperOf(3), 2, "2026-12-12 15:00:00");
    EXPECT_EQ(records::readPaperWrongList(folder, 21), "0102");
    EXPECT_EQ(records::readPaperWrongList(folder, 22), "");
    EXPECT_EQ(records::readPaperWrongList(folder, 20), "");
}

// A history that cannot be read stops the whole draw: the papers, the history and the wrong
// lists hang together by slot, so none of them is written, and the box names them.
TEST(PaperRandomTest, UnreadableHistoryStopsTheWholeDraw)
{
    sessionfixture::Bank bank{{1}};
    sessionfixture::Reports reports;
    const QString folder = bank.t.path();
    bank.t.mkdir("ksdata/288892.mxy"); // a folder where the history should be: unreadable
    const QStringList unsaved = storeDrawnPaper(folder, paperOf(1), 0, "2026-12-12 15:00:00");
    EXPECT_TRUE(reports.keys.contains("clickbotn"));
    EXPECT_EQ(records::readRandomPapers(folder).count(), 0);
    EXPECT_FALSE(QFile::exists(bank.ksdata("182420.mxy")));
    EXPECT_EQ(unsaved, QStringList({savefailure::folderInPlace(savefailure::score(), bank.ksdata("288892.mxy")),
                                    savefailure::heldBack(savefailure::randomPapers()),
                                    savefailure::heldBack(savefailure::paperWrongList())}));
}

// A draw whose records cannot be written (a full disk) names them all for the user and leaves
// the old ones.
TEST(PaperRandomTest, RecordsADrawCouldNotSaveAreNamed)
{
    sessionfixture::Bank bank{{1}};
    sessionfixture::Reports reports;
    const QString folder = bank.t.path();
    records::writeRandomPapers(folder, {paperOf(1), ""});
    const QByteArray before = bank.t.readBytes("ksdata/288891.mxy");
    textfile::failNextWriteAfter(0);
    const QStringList unsaved = storeDrawnPaper(folder, paperOf(2), 1, "2026-12-12 15:00:00");
    textfile::failNextWriteAfter(-1);
    EXPECT_EQ(unsaved, QStringList({savefailure::nameFor(savefailure::randomPapers(), RunError(RunError::DiskFull)),
                                    savefailure::nameFor(savefailure::score(), RunError(RunError::DiskFull)),
                                    savefailure::nameFor(savefailure::paperWrongList(), RunError(RunError::DiskFull))}));
    EXPECT_EQ(bank.t.readBytes("ksdata/288891.mxy"), before);
    EXPECT_TRUE(storeDrawnPaper(folder, paperOf(2), 1, "2026-12-12 15:00:01").isEmpty());
    EXPECT_TRUE(deleteStoredPaper(folder, 20, 2).isEmpty());
}
