// Writing a question set from a list: order, repeats, exact bytes, codes the bank does not
// hold (left out by prepare, refused by build), and refusal of any code whose files would
// misalign the set.
#include "formats/QuestionSetFiles.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

using testsupport::errorNumberOf;

// Unit 0: questions with 3, 5 and 2 steps; unit 1: questions with 1 and 4 steps. Lines carry
// Chinese text in code page 936, trailing blanks and (in unit 0) LF-only line ends, so any
// change of bytes shows.
struct Bank {
    TempFolder t;
    QString dataPath() const { return t.path() + "/"; }
    QByteArray bytes(const QString& name) const { return t.readBytes(name); }
    bool exists(const QString& name) const { return QFile::exists(t.file(name)); }

    Bank()
    {
        t.writeBytes("288870.mxy", QByteArray("0001") + "03" + "\xCE\xC4\xB1\xBE" "one \r\n"
                                   + "000105" + "two|line\r\n" + "000202picture123456three  \r\n");
        // Each step line begins with its question's code and step digit.
        const char* const owners[] = {"00011", "00012", "00013", "00021", "00022",
                                      "00023", "00024", "00025", "00031", "00032"};
        QByteArray steps;
        for (int n = 1; n <= 10; ++n)
            steps += QByteArray(owners[n - 1]) + "U0S" + QByteArray::number(n) + " \xB0\xA1 " + QByteArray(n, ' ') + "\n";
        t.writeBytes("288820.mxy", steps);
        t.writeBytes("288871.mxy", "    01u1q1\r\n    04u1q2\r\n");
        t.writeBytes("288821.mxy", "01011U1S1\r\n01021U1S2\r\n01022U1S3\r\n01023U1S4\r\n01024U1S5\r\n");
    }
    // Raw lines of a fixture file (the fixture uses CR LF or LF).
    QList<QByteArray> lines(const QString& name) const
    {
        QByteArray b = bytes(name);
        b.replace("\r\n", "\n");
        QList<QByteArray> l = b.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

QByteArray joined(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace

TEST(QuestionSetFiles, CopiesQuestionLinesAndStepBlocksInListOrder)
{
    Bank b;
    const auto q0 = b.lines("288870.mxy");
    const auto s0 = b.lines("288820.mxy");
    const auto q1 = b.lines("288871.mxy");
    const auto s1 = b.lines("288821.mxy");

    const std::vector<int16_t> codes = questionset::build(b.dataPath(), "000200010102", 19, 2);
    EXPECT_EQ(codes, (std::vector<int16_t>{2, 1, 102}));
    EXPECT_EQ(b.bytes("288869.mxy"), joined({q0[1], q0[0], q1[1]}));
    EXPECT_EQ(b.bytes("288819.mxy"), joined(s0.mid(3, 5) + s0.mid(0, 3) + s1.mid(1, 4)));

    // The third question of unit 0 is lines 9 and 10 of its step file.
    questionset::build(b.dataPath(), "0003", 7, 2);
    EXPECT_EQ(b.bytes("288807.mxy"), joined(s0.mid(8, 2)));
    EXPECT_EQ(b.bytes("288857.mxy"), joined({q0[2]}));
}

TEST(QuestionSetFiles, RepeatsEmptyListsAndPartialCodes)
{
    Bank b;
    const auto s0 = b.lines("288820.mxy");
    const auto q0 = b.lines("288870.mxy");

    EXPECT_EQ(questionset::build(b.dataPath(), "00030003", 19, 1).size(), 2u);
    EXPECT_EQ(b.bytes("288819.mxy"), joined(s0.mid(8, 2) + s0.mid(8, 2)));
    EXPECT_EQ(b.bytes("288869.mxy"), joined({q0[2], q0[2]}));

    EXPECT_TRUE(questionset::build(b.dataPath(), "", 19, 1).empty());
    EXPECT_TRUE(b.exists("288819.mxy"));
    EXPECT_EQ(b.bytes("288819.mxy"), "");
    EXPECT_EQ(b.bytes("288869.mxy"), "");

    // Ten characters are two codes; the last two characters are no code.
    EXPECT_EQ(questionset::build(b.dataPath(), "0001000200", 19, 1), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(b.bytes("288869.mxy"), joined({q0[0], q0[1]}));
}

TEST(QuestionSetFiles, AFixedPaperLeavesTheScratchSetAlone)
{
    Bank b;
    b.t.writeBytes("288819.mxy", "scratch steps\r\n");
    b.t.writeBytes("288869.mxy", "scratch questions\r\n");
    questionset::build(b.dataPath(), "0001", 7, 1);
    EXPECT_TRUE(b.exists("288807.mxy"));
    EXPECT_TRUE(b.exists("288857.mxy"));
    EXPECT_EQ(b.bytes("288819.mxy"), "scratch steps\r\n");
    EXPECT_EQ(b.bytes("288869.mxy"), "scratch questions\r\n");
}

TEST(QuestionSetFiles, AnInvalidCodeWritesNothing)
{
    struct Case {
        const char* what;
        QString list;
        int set;
        int unitCount;
        int error;
    };
    const Case cases[] = {
        {"question 0", "00010000", 19, 2, RunError::InvalidCall},
        {"question beyond the unit", "00010004", 19, 2, RunError::InvalidCall},
        {"unit beyond the bank", "00010201", 19, 2, RunError::InvalidCall},
        {"unit files missing", "00010201", 19, 3, RunError::FileNotFound},
        {"unit beyond the twenty unit sets", "2001", 19, 30, RunError::InvalidCall},
        {"not four digits", "0001 002", 19, 2, RunError::InvalidCall},
        {"a unit set", "0001", 20, 2, RunError::InvalidCall},
        {"a negative set", "0001", -1, 2, RunError::InvalidCall},
        {"more than 500 codes", QString("0001").repeated(501), 19, 2, RunError::InvalidCall},
    };
    for (const Case& c : cases) {
        Bank b;
        b.t.writeBytes("288819.mxy", "old steps\r\n");
        b.t.writeBytes("288869.mxy", "old questions\r\n");
        EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), c.list, c.set, c.unitCount); }), c.error) << c.what;
        EXPECT_EQ(b.bytes("288819.mxy"), "old steps\r\n") << c.what;
        EXPECT_EQ(b.bytes("288869.mxy"), "old questions\r\n") << c.what;
    }
}

TEST(QuestionSetFiles, IncompleteUnitFilesAreRefused)
{
    {
        Bank b; // the step file ends inside question 3's block
        b.t.writeBytes("288820.mxy", joined(b.lines("288820.mxy").mid(0, 9)));
        EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "0001", 19, 1); }), 0);
        EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "0003", 19, 1); }), RunError::InvalidCall);
    }
    {
        Bank b; // a blank question line or one without a step count is no question
        b.t.writeBytes("288870.mxy", "000103a\r\n   \r\n0001xxb\r\n");
        EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "0002", 19, 1); }), RunError::InvalidCall);
        EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "0003", 19, 1); }), RunError::InvalidCall);
    }
}

TEST(QuestionSetFiles, AFailedWriteKeepsTheOldSet)
{
    Bank b;
    b.t.writeBytes("288819.mxy", "old steps\r\n");
    textfile::failNextWriteAfter(5);
    EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "0001", 19, 1); }), RunError::DiskFull);
    EXPECT_EQ(b.bytes("288819.mxy"), "old steps\r\n");
}

// A list kept from an earlier bank: prepare leaves out, in list order, the codes whose unit or
// question the bank lacks, and gives each held code its place in the list; build refuses them.
TEST(QuestionSetFiles, CodesTheBankDoesNotHoldAreLeftOutWithTheirPlaces)
{
    Bank b;
    b.t.writeBytes("288871.mxy", "    01u1q1\r\n    04u1q2\r\n   \r\n\r\n"); // blank lines end the unit
    b.t.writeBytes("288819.mxy", "old steps\r\n");
    const questionset::PreparedSet set = questionset::prepare(b.dataPath(), "0004010203020103000201990000", 2);
    EXPECT_EQ(set.codes, (std::vector<int16_t>{102, 2}));
    EXPECT_EQ(set.places, (std::vector<int>{2, 5}));
    EXPECT_EQ(set.gone, (QStringList{"0004", "0302", "0103", "0199", "0000"}));
    EXPECT_EQ(b.bytes("288819.mxy"), "old steps\r\n"); // prepare writes nothing

    questionset::write(b.dataPath(), set, 19);
    EXPECT_EQ(b.bytes("288869.mxy"), joined({b.lines("288871.mxy")[1], b.lines("288870.mxy")[1]}));
    EXPECT_EQ(b.bytes("288819.mxy"), joined(b.lines("288821.mxy").mid(1, 4) + b.lines("288820.mxy").mid(3, 5)));

    EXPECT_EQ(errorNumberOf([&] { questionset::build(b.dataPath(), "01020103", 19, 2); }), RunError::InvalidCall);
}

// Each step line begins with its question's code and step digit: a question file and a step
// file that disagree on a question's step count (a bank whose files come from two versions)
// place later questions on their neighbours' lines, and the first such question is named.
TEST(QuestionSetFiles, AStepBlockOfAnotherQuestionIsRefusedNamingTheQuestion)
{
    struct Case {
        const char* what;
        QByteArray steps;   // unit 0's step file
        QByteArray questions; // unit 0's question file; empty: the fixture's
        QString list;
        int named;          // 0: the set is prepared
    };
    const QByteArray own = "00011\r\n00012\r\n00013\r\n00021\r\n00022\r\n00023\r\n00024\r\n00025\r\n00031\r\n00032\r\n";
    const Case cases[] = {
        {"the files agree", own, {}, "000300010002", 0},
        {"one step more in the step file for question 1",
         "00011\r\n00012\r\n00013\r\n00014\r\n00021\r\n00022\r\n00023\r\n00024\r\n00025\r\n00031\r\n00032\r\n", {},
         "00010002", 2},
        {"question 1 still whole when only later ones move",
         "00011\r\n00012\r\n00013\r\n00014\r\n00021\r\n00022\r\n00023\r\n00024\r\n00025\r\n00031\r\n00032\r\n", {},
         "0001", 0},
        {"one step fewer in the question file for question 2", own,
         "    03a\r\n    04b\r\n    02c\r\n", "0003", 3},
        {"a line of another question inside the block",
         "00011\r\n00012\r\n00013\r\n00021\r\n00022\r\n00033\r\n00024\r\n00025\r\n00031\r\n00032\r\n", {},
         "00010002", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bank b;
        b.t.writeBytes("288820.mxy", c.steps);
        if (!c.questions.isEmpty())
            b.t.writeBytes("288870.mxy", c.questions);
        int named = 0;
        try {
            questionset::prepare(b.dataPath(), c.list, 1);
        } catch (const questionset::DamagedQuestion& e) {
            named = e.code;
            EXPECT_EQ(e.number, RunError::InvalidCall);
        }
        EXPECT_EQ(named, c.named);
    }
}
