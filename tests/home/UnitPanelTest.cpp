// The unit panel's logic: the progress as the bank reads it and the progress file, button captions,
// pages, the chart and the automatic choice.
#include "home/UnitPanel.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/TextFile.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <optional>
#include <gtest/gtest.h>

using namespace unitpanel;

namespace {

std::array<int, ProgressLines> countsOf(std::initializer_list<int> c)
{
    std::array<int, ProgressLines> a{};
    int i = 0;
    for (int v : c)
        a[size_t(i++)] = v;
    return a;
}

// A program folder with a data folder, ksdata and the given bank index and progress.
struct UnitFixture {
    testsupport::TempFolder dir;
    QStringList reports;

    UnitFixture()
    {
        resetSessionState();
        SessionState& s = sessionState();
        s.programFolder = dir.path();
        s.dataPath = dir.path() + "/data/";
        dir.mkdir("data");
        dir.mkdir("ksdata");
        errors::setReportHook([this](const QString& key, int n, const QString&) { reports << key + ":" + QString::number(n); });
    }
    ~UnitFixture() { errors::setReportHook({}); }
};

} // namespace

TEST(UnitProgressTest, NormalisesEachLineToItsUnitCount)
{
    struct Case {
        int count;
        QString stored;
        QString expected;
    } cases[] = {
        {5, "TTF", "TTFFF"},
        {5, "TTTTTTT", "TTTTT"},
        {0, "TTF", ""},
        {3, "", "FFF"},
        // A unit of more than 42 questions gets every place at once.
        {45, "", QString(45, 'F')},
        {50, "TT", "TT" + QString(48, 'F')},
        {99, "TFT", "TFT" + QString(96, 'F')},
    };
    for (const Case& c : cases) {
        const QStringList lines = normaliseProgress(countsOf({c.count}), {c.stored});
        ASSERT_EQ(lines.size(), ProgressLines);
        EXPECT_EQ(lines[0], c.expected) << c.count << " " << c.stored.toStdString();
    }
}

TEST(UnitProgressTest, ReadsAtMost26StoredLinesAndFillsMissingOnes)
{
    QStringList stored;
    for (int i = 0; i < 30; ++i)
        stored << "T";
    std::array<int, ProgressLines> counts{};
    counts.fill(2);
    QStringList lines = normaliseProgress(counts, stored.mid(0, ProgressLines));
    EXPECT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[25], "TF");

    lines = normaliseProgress(counts, {"TT", "", "T"});
    EXPECT_EQ(lines[0], "TT");
    EXPECT_EQ(lines[1], "FF");
    EXPECT_EQ(lines[2], "TF");
    EXPECT_EQ(lines[3], "FF");
}

TEST(UnitProgressTest, RowsHoldCountNotDoneAndTrimmedLine)
{
    const UnitRow r = rowOf("TTFFF");
    EXPECT_EQ(r.count, "5");
    EXPECT_EQ(r.notDone, "3");
    EXPECT_EQ(r.progress, "TTFFF");
    const UnitRow e = rowOf("");
    EXPECT_EQ(e.count, "0");
    EXPECT_EQ(e.notDone, "0");
}

// The table shows each stored line up to its unit's count; the file keeps what the bank does
// not hold (questions past a count, units the index no longer lists) and is not written.
TEST(UnitTableTest, LoadShowsEachLineUpToItsUnitsCountAndWritesNothing)
{
    struct Case {
        const char* what;
        QStringList index;
        int unitCount;
        std::optional<QStringList> stored; // none: no progress file
        QStringList rows;                  // column 4 of rows 0 to 3
        QStringList notDone;               // column 3 of rows 0 to 3
    } cases[] = {
        {"shorter and longer lines", {"0003", "050304"}, 3, QStringList{"TTF", "TTTTTTT"},
         {"TTFFF", "TTT", "FFFF", ""}, {"3", "0", "4", ""}},
        {"a unit gone from the index", {"0002", "0503"}, 2, QStringList{"TTF", "FFT", "FFTFF", "T"},
         {"TTFFF", "FFT", "", ""}, {"3", "2", "", ""}},
        {"a unit with fewer questions", {"0002", "0402"}, 2, QStringList{"FFFFT", "TT"},
         {"FFFF", "TT", "", ""}, {"4", "0", "", ""}},
        {"no progress file", {"0001", "04"}, 1, std::nullopt, {"FFFF", "", "", ""}, {"4", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFixture f;
        SessionState& s = sessionState();
        s.unitCount = int16_t(c.unitCount);
        f.dir.writeLines("data/288891.mxy", c.index);
        if (c.stored)
            f.dir.writeLines("ksdata/288893.mxy", *c.stored);
        const QByteArray before = c.stored ? f.dir.readBytes("ksdata/288893.mxy") : QByteArray();

        loadUnitTable(s);

        QStringList rows, notDone;
        for (int u = 0; u < 4; ++u) {
            rows << s.unitTable[size_t(u)][4];
            notDone << s.unitTable[size_t(u)][3];
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(notDone, c.notDone);
        EXPECT_EQ(QFileInfo::exists(f.dir.file("ksdata/288893.mxy")), c.stored.has_value());
        if (c.stored)
            EXPECT_EQ(f.dir.readBytes("ksdata/288893.mxy"), before);
        EXPECT_TRUE(f.reports.isEmpty());
    }
}

TEST(UnitTableTest, StoredProgressSurvivesAnUnreadableBankIndex)
{
    UnitFixture f;
    SessionState& s = sessionState();
    s.unitCount = 2;
    const QByteArray progress = "TTF\r\nT\r\n";
    f.dir.writeBytes("ksdata/288893.mxy", progress);

    // No bank index at all, then one without its counts line.
    loadUnitTable(s);
    EXPECT_EQ(f.dir.readBytes("ksdata/288893.mxy"), progress);
    EXPECT_EQ(s.unitTable[0][2], "0");
    EXPECT_FALSE(f.reports.isEmpty());

    f.dir.writeLines("data/288891.mxy", {"0002"});
    loadUnitTable(s);
    EXPECT_EQ(f.dir.readBytes("ksdata/288893.mxy"), progress);
}

TEST(UnitTableTest, UnreadableProgressFileIsLeftAlone)
{
    UnitFixture f;
    SessionState& s = sessionState();
    s.unitCount = 1;
    f.dir.writeLines("data/288891.mxy", {"0001", "04"});
    f.dir.mkdir("ksdata/288893.mxy"); // a folder in place of the file cannot be read

    loadUnitTable(s);

    EXPECT_TRUE(QFileInfo(f.dir.file("ksdata/288893.mxy")).isDir());
    EXPECT_EQ(f.reports, QStringList{"fengmaincsh:58"}); // a folder has the record's name
}

TEST(FitUnitCaptionTest, EveryCaptionSpans25Columns)
{
    const QString eleven = QString(11, QChar(0x6587)); // 文 x 11
    const QString twelve = QString(12, QChar(0x6587));
    struct Case {
        int n;
        QString name;
        QString expected;
    } cases[] = {
        {3, eleven, "3." + eleven + " "},             // reaches 24 with the last one, then a space
        {10, twelve, "10." + QString(11, QChar(0x6587))}, // reaches 25 with the eleventh
        {3, "ab", "3.ab" + QString(21, ' ')},
        {1, "ab" + QString(11, QChar(0x6587)), "1.ab" + QString(10, QChar(0x6587)) + " "}, // 24, Chinese next: space
        {1, "abc" + QString(10, QChar(0x6587)) + "d", "1.abc" + QString(10, QChar(0x6587))}, // 25
        {2, "a" + QString(10, QChar(0x6587)) + "xyz", "2.a" + QString(10, QChar(0x6587)) + "xy"}, // 23, then x reaches 24, y appended
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitUnitCaption(c.n, c.name), c.expected) << c.name.toStdString();
}

TEST(UnitPagesTest, PageButtonsAndVisibleUnitsByUnitCount)
{
    const PageButtons eight = pageButtons(8);
    EXPECT_EQ(eight.firstCaption, "1-8单元");
    EXPECT_EQ(eight.secondCaption, "");
    EXPECT_FALSE(eight.secondEnabled);
    const UnitPage p8 = pageOfUnit(0, 8);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(p8.unitVisible[size_t(k)], k < 8) << k; // 58 and 59 hidden

    const PageButtons fifteen = pageButtons(15);
    EXPECT_EQ(fifteen.firstCaption, "1-10单元");
    EXPECT_EQ(fifteen.secondCaption, "11-15单元");
    EXPECT_TRUE(fifteen.secondEnabled);
    const UnitPage p15 = pageOfUnit(10, 15); // the second page: units 11 to 15
    EXPECT_EQ(p15.firstFace, "l20046");
    EXPECT_EQ(p15.secondFace, "l20086");
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(p15.unitVisible[size_t(k)], k >= 10 && k < 15) << k;
    const UnitPage first = pageOfUnit(9, 15);
    EXPECT_EQ(first.firstFace, "l20086");
    EXPECT_EQ(first.secondFace, "l20046");

    // A bank with more units than buttons shows 20 at most.
    EXPECT_EQ(pageButtons(25).secondCaption, "11-20单元");
    EXPECT_TRUE(pageOfUnit(19, 25).unitVisible[19]);
}

TEST(UnitChartTest, BarsAndCounts)
{
    const Chart c = chartOf({29, 12});
    EXPECT_EQ(c.countText, "29题");
    EXPECT_EQ(c.doneText, "17题");
    EXPECT_EQ(c.notDoneText, "12题");
    EXPECT_NEAR(c.notDoneHeight, 12.0 / 29 * 3570, 1e-9);
    EXPECT_NEAR(c.doneHeight, 17.0 / 29 * 3570, 1e-9);

    const Chart empty = chartOf({0, 0});
    EXPECT_EQ(empty.countText, "0题");
    EXPECT_EQ(empty.doneHeight, 0);
    EXPECT_EQ(empty.notDoneHeight, 0);
}

TEST(UnitChartTest, SummaryAddsTheBanksUnits)
{
    resetSessionState();
    SessionState& s = sessionState();
    s.unitCount = 2;
    s.unitTable[0][2] = "5";
    s.unitTable[0][3] = "3";
    s.unitTable[1][2] = "4";
    s.unitTable[1][3] = "1";
    s.unitTable[2][2] = "9"; // not a unit of the bank
    const Progress p = bankProgress(s);
    EXPECT_EQ(p.count, 9);
    EXPECT_EQ(p.notDone, 4);
}

TEST(UnitFilterTest, ChosenFilterShowsItsHighlightedFace)
{
    EXPECT_EQ(filterFace(37, 0), "l20087");
    EXPECT_EQ(filterFace(38, 0), "l20038");
    EXPECT_EQ(filterFace(39, 2), "l20089");
    EXPECT_EQ(filterFace(37, 2), "l20037");
}

TEST(AutomaticChoiceTest, FirstUnitAboveAFifthNotDone)
{
    struct Case {
        std::vector<std::pair<int, int>> units; // count, notDone
        int expected;
    } cases[] = {
        {{{10, 1}, {10, 2}, {4, 1}, {10, 9}}, 52},  // shares 0.1, 0.2, 0.25: the third unit
        {{{10, 1}, {5, 1}, {10, 0}}, 52},           // none above 0.2: the last unit
        {{{10, 1}, {0, 0}, {10, 9}}, 51},           // a unit without questions stops the search
        {{}, 49},                                   // no units: the summary
    };
    for (const Case& c : cases) {
        resetSessionState();
        SessionState& s = sessionState();
        s.unitCount = int16_t(c.units.size());
        for (size_t u = 0; u < c.units.size(); ++u) {
            s.unitTable[u][2] = QString::number(c.units[u].first);
            s.unitTable[u][3] = QString::number(c.units[u].second);
        }
        EXPECT_EQ(automaticChoice(s), c.expected);
    }
}

TEST(AutomaticChoiceTest, StaysWithinTheUnitButtons)
{
    resetSessionState();
    SessionState& s = sessionState();
    s.unitCount = 25;
    for (int u = 0; u < 25; ++u) {
        s.unitTable[size_t(u)][2] = "10";
        s.unitTable[size_t(u)][3] = u < 22 ? "0" : "10";
    }
    EXPECT_EQ(automaticChoice(s), 69);
}
