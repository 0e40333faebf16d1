// The bank and settings loading steps of the home page build.
#include "SessionFixture.h"

#include "formats/UserRecords.h"
#include "home/BankLoading.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace sessionfixture;

// Each case starts a fresh bank with product number 12, so the module file matches only when it
// holds 12 after trimming; only a missing file raises a report, while an empty or different file
// just gives false.
TEST(BankLoading, ModuleNumberMustMatchTheProduct)
{
    struct Case { const char* what; std::optional<QByteArray> file; bool matches; int reports; };
    const Case cases[] = {
        {"same number", QByteArray("12\r\n"), true, 0},
        {"blanks around it", QByteArray(" 12 \r\n"), true, 0},
        {"another module", QByteArray("13\r\n"), false, 0},
        {"empty file", QByteArray(""), false, 0},
        {"missing file", std::nullopt, false, 1},
    };
    for (const Case& c : cases) {
        Bank b{};
        // Set again in each case, so a case cannot depend on what an earlier one left in the
        // session state.
        sessionState().productNumber = 12;
        if (c.file)
            b.t.writeBytes("wydata/288899.mxy", *c.file);
        Reports r;
        EXPECT_EQ(bankloading::bankModuleMatches(), c.matches) << c.what;
        EXPECT_EQ(r.keys.size(), c.reports) << c.what;
        if (c.reports) {
            EXPECT_EQ(r.keys.first(), "fengmaincsh");
        }
    }
}

TEST(BankLoading, VersionAndHeader)
{
    Bank b{};
    b.t.writeBytes("wydata/288895.mxy", " 2026.12 \r\n");
    // The returned line keeps its blanks, while the session keeps the trimmed version.
    EXPECT_EQ(bankloading::loadBankVersion(), " 2026.12 ");
    EXPECT_EQ(sessionState().bankVersion, "2026.12");

    struct Case { QByteArray header; int papers, units; };
    // The first two characters give the paper count and the next two the unit count: "0520" is 5
    // and 20, "05 7" is 5 and " 7" read as 7, and an empty header gives 0 and 0.
    for (const Case& c : {Case{"0520\r\n", 5, 20}, Case{"05 7\r\n", 5, 7}, Case{"", 0, 0}}) {
        b.t.writeBytes("wydata/288891.mxy", c.header);
        bankloading::loadBankHeader();
        EXPECT_EQ(sessionState().paperCount, c.papers) << c.header.constData();
        EXPECT_EQ(sessionState().unitCount, c.units) << c.header.constData();
    }

    // Missing bank files are reported and read as nothing.
    QFile::remove(b.data("288891.mxy"));
    QFile::remove(b.data("288895.mxy"));
    // With both files gone, each load raises one report, which gives the two identical keys
    // checked below.
    Reports r;
    bankloading::loadBankHeader();
    EXPECT_EQ(bankloading::loadBankVersion(), "");
    EXPECT_EQ(sessionState().bankVersion, "");
    EXPECT_EQ(sessionState().unitCount, 0);
    EXPECT_EQ(r.keys, (QStringList{"fengmaincsh", "fengmaincsh"}));
}

TEST(BankLoading, InputMethodSetting)
{
    struct Case { std::optional<QByteArray> file; bool on; };
    // Any value other than 0 counts as on, e.g. "2"; an empty line and a missing file both count
    // as off, and neither is reported.
    for (const Case& c : {Case{QByteArray("1\r\n"), true}, Case{QByteArray("0\r\n"), false}, Case{QByteArray("2\r\n"), true},
                          Case{QByteArray("\r\n"), false}, Case{std::nullopt, false}})
    {
        Bank b{};
        // The setting starts at the opposite of the expected value, so each case shows that the
        // load set it.
        sessionState().useInputMethod = !c.on;
        if (c.file)
            b.t.writeBytes("ksdata/288890.mxy", *c.file);
        Reports r;
        bankloading::loadImeSetting();
        EXPECT_EQ(sessionState().useInputMethod, c.on);
        EXPECT_TRUE(r.keys.isEmpty()); // a missing setting is the normal first run
    }
}

TEST(BankLoading, RandomPapersStopAtTheFirstEmptyLine)
{
    Bank b{};
    // The bank index shares the name 288891 and must not be taken for the random papers.
    b.t.writeLines("wydata/288891.mxy", {"0520", "X", "Y"});
    EXPECT_EQ(bankloading::loadRandomPapers().count, 0);

    // Builds a paper of 40 four-digit codes, two digits of k then two of the question, e.g.
    // paper(3) runs from "0301" to "0340", 160 characters in all.
    const auto paper = [](int k) {
        QString p;
        for (int q = 1; q <= 40; ++q)
            p += QStringLiteral("%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(q, 2, 10, QLatin1Char('0'));
        return p;
    };
    // The empty fourth line ends the read, so paper(4) after it is not counted; entries are
    // numbered from 1, and entries past the count stay empty.
    b.t.writeLines("ksdata/288891.mxy", {paper(1), paper(2), paper(3), "", paper(4)});
    bankloading::RandomPaperTable t = bankloading::loadRandomPapers();
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.entries[1], paper(1));
    EXPECT_EQ(t.entries[3], paper(3));
    EXPECT_EQ(t.entries[4], "");
    EXPECT_EQ(t.entries[5], "");

    // More papers than the draw keeps: a damaged file, no paper.
    QStringList many;
    // Twelve papers are more than the draw keeps, so the whole file is taken as damaged and no
    // paper is loaded.
    for (int i = 1; i <= 12; ++i)
        many << paper(i);
    b.t.writeLines("ksdata/288891.mxy", many);
    t = bankloading::loadRandomPapers();
    EXPECT_EQ(t.count, 0);
    records::damagedRecordsToTell();

    // An unreadable file is reported and holds no paper.
    QFile::remove(b.ksdata("288891.mxy"));
    // A folder in the file's place makes it unreadable, which is reported once and loads no paper.
    QDir().mkpath(b.ksdata("288891.mxy"));
    Reports r;
    EXPECT_EQ(bankloading::loadRandomPapers().count, 0);
    EXPECT_EQ(r.keys, QStringList{"fengmaincsh"});
}
