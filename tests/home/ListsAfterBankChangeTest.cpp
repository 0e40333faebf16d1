// The user's lists after a bank update that took questions away or added some: a practice from
// a list starts with the questions the bank holds and names the ones it left out, a stored
// random paper is not started as a shorter exam, the start writes no record, and the leave
// keeps the lost codes with their flags in place.
#include "SessionFixture.h"

#include "formats/QuestionList.h"
#include "formats/UserRecords.h"
#include "home/ListPanels.h"
#include "home/PaperStart.h"
#include "home/RandomPapers.h"
#include "home/SessionLaunch.h"
#include "home/StartMessages.h"
#include "session/LeavePlan.h"

#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

// The bank the records were made on: unit 0 of 20 questions, unit 1 of 20, unit 2 of 10 (one
// step each). The update took unit 1's questions 19 and 20 away (smaller), or added a 21st to
// unit 0 (larger).
enum class Update { Smaller, Larger };

std::vector<int> questions(int n)
{
    return std::vector<int>(size_t(n), 1);
}

QString codes(int unit, int from, int to)
{
    QString l;
    for (int q = from; q <= to; ++q)
        l += questionlist::codeText(unit, q);
    return l;
}

// Forty codes of random paper 1: units 0 and 1 whole, so 0119 and 0120 among them.
QString randomPaper()
{
    return codes(0, 1, 20) + codes(1, 1, 20);
}

struct ChangedBank {
    Bank b;
    explicit ChangedBank(Update u)
        : b(u == Update::Smaller ? Bank{questions(20), questions(18), questions(10)}
                                 : Bank{questions(21), questions(20), questions(10)})
    {
        // The bank's own index: fixed paper 0 holds only questions every version has.
        b.t.writeLines("wydata/288891.mxy", {"0103", "202010", codes(0, 1, 18) + codes(1, 1, 18) + codes(2, 1, 4)});
        // The records of the earlier bank.
        b.t.writeLines("ksdata/288862.mxy", {"0005012000020119"});      // marked: 0005 0120 0002 0119
        b.t.writeLines("ksdata/288872.mxy", {"FTFF"});
        b.t.writeLines("ksdata/288863.mxy", {"00010119000201200102"}); // wrong: 0001 0119 0002 0120 0102
        b.t.writeLines("ksdata/288873.mxy", {"FFTFF"});
        b.t.writeLines("ksdata/182400.mxy", {"000101190003"});         // fixed paper 0's wrong list
        QStringList papers{randomPaper(), codes(0, 1, 20) + codes(2, 1, 10) + codes(1, 1, 10)};
        while (papers.size() < 10)
            papers << QString();
        b.t.writeLines("ksdata/288891.mxy", papers);                    // random papers 1 and 2
        QStringList history;
        for (int slot = 0; slot < 30; ++slot)
            history << (slot == 20 || slot == 21 ? "2026-12-14 08:52:00" : "您还未考试！") << "0" << "E";
        b.t.writeLines("ksdata/288892.mxy", history);
        b.t.writeLines("ksdata/182420.mxy", {"01200005"});             // random paper 1's wrong list
        b.t.writeLines("ksdata/182421.mxy", {"0001"});
    }

    // Every record of ksdata with its digest, to show that a start wrote none.
    QStringList records() const
    {
        QStringList out;
        const QDir dir(b.t.file("ksdata"));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QByteArray bytes = b.t.readBytes("ksdata/" + name);
            out << name + " " + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        }
        return out;
    }
};

// The five list starts of the home page as it makes them, and a stored paper's exam.
struct ListStart {
    const char* what;
    std::function<launch::Plan()> plan;
};

launch::Plan bookPlan(BookKind kind, int filter)
{
    return listpanels::decideStart(kind, filter, records::readBook(sessionState().programFolder, kind)).plan;
}

const ListStart starts[] = {
    {"标记题 开始练习 (not reviewed)", [] { return bookPlan(BookKind::Marked, listpanels::NotReviewed); }},
    {"标记题 开始练习 (reviewed: all of them lost)", [] { return bookPlan(BookKind::Marked, listpanels::Reviewed); }},
    {"错题本 开始练习 (both groups)", [] { return bookPlan(BookKind::Wrong, 3); }},
    {"冲刺试卷 错题复习", [] { return *paperstart::wrongReviewPlan(0); }},
    {"随机试卷一 错题复习", [] { return *paperstart::wrongReviewPlan(20); }},
    {"随机试卷一 开始考试", [] { return paperstart::paperPlan(20); }},
};

struct Outcome {
    bool starts;
    int count;          // session questions
    QString firstCode;  // of question 1
    QString title;      // of the notice; empty: none
    QString prompt;
};

Outcome run(const launch::Plan& plan)
{
    FakeWindows w;
    Outcome o;
    o.starts = launch::launchSession(plan, w);
    o.count = sessionState().questionCount;
    o.firstCode = questionlist::codeText(sessionState().questionCodes[0]);
    EXPECT_LE(w.titles.size(), 1) << "the user is told once";
    if (!w.titles.isEmpty()) {
        o.title = w.titles.first();
        o.prompt = w.prompts.first();
    }
    return o;
}

} // namespace

TEST(ListsAfterBankChange, ABankThatLostQuestionsStartsEachListWithTheRestAndNamesTheLost)
{
    using namespace startmessages;
    const Outcome expected[] = {
        {true, 2, "0005", "收藏题目练习", leftOutPrompt({"0119"}, 2)},
        {false, 0, "", "收藏题目练习",
         "\r\n\r\n本次练习的题目题库中都已经没有了：\r\n第2单元第20题（0220）。\r\n您没有已复习的收藏题目！"},
        {true, 3, "0001", "错题复习",
         "\r\n\r\n本次练习的5道题中，有2道题题库中已经没有了：\r\n第2单元第19题（0219）、第2单元第20题（0220）。\r\n"
         "这些题目跳过不练，它们的记录仍然保留；其余3道题照常练习。"},
        {true, 2, "0001", "错题复习", leftOutPrompt({"0119"}, 2)},
        {true, 1, "0005", "错题复习", leftOutPrompt({"0120"}, 1)},
        {false, 0, "", "无法开始考试", paperQuestionsGonePrompt({"0119", "0120"})},
    };
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i].what);
        ChangedBank bank(Update::Smaller);
        const QStringList before = bank.records();
        const Outcome got = run(starts[i].plan());
        const Outcome& want = expected[i];
        EXPECT_EQ(got.starts, want.starts);
        if (want.starts) {
            EXPECT_EQ(got.count, want.count);
            EXPECT_EQ(got.firstCode, want.firstCode);
        }
        EXPECT_EQ(got.title, want.title);
        EXPECT_EQ(got.prompt, want.prompt);
        EXPECT_EQ(bank.records(), before) << "the start writes no record";
    }
}

// A stored random paper whose questions are not all in the bank is no exam of 40 questions:
// its start is refused naming them, and deleting it frees its slot for the next paper.
TEST(ListsAfterBankChange, AStoredPaperWithLostQuestionsIsRefusedUntilDeleted)
{
    ChangedBank bank(Update::Smaller);
    FakeWindows w;
    EXPECT_FALSE(launch::launchSession(paperstart::paperPlan(20), w));
    EXPECT_EQ(w.calls, QStringList{"told"});
    EXPECT_EQ(w.prompts.first(),
              "\r\n\r\n题库中已经没有本套随机试卷的2道题：\r\n第2单元第19题（0219）、第2单元第20题（0220）。\r\n"
              "本套试卷无法开始考试。点“删除试卷”可以删去它，空出它的位置。");

    const QStringList unsaved = randompapers::deleteStoredPaper(sessionState().programFolder, 20, 2);
    EXPECT_TRUE(unsaved.isEmpty()) << unsaved.join(" ").toStdString();
    EXPECT_EQ(records::readRandomPapers(sessionState().programFolder).paper(20),
              codes(0, 1, 20) + codes(2, 1, 10) + codes(1, 1, 10));
    FakeWindows next;
    EXPECT_TRUE(launch::launchSession(paperstart::paperPlan(20), next));
    EXPECT_EQ(next.calls, (QStringList{"unloadHome", "logon"}));
    EXPECT_EQ(sessionState().questionCount, 40);
}

// On a bank that has gained questions every list starts whole, without a word.
TEST(ListsAfterBankChange, ABankThatGainedQuestionsStartsEveryListAsBefore)
{
    const Outcome expected[] = {
        {true, 3, "0005", {}, {}}, {true, 1, "0120", {}, {}}, {true, 5, "0001", {}, {}},
        {true, 3, "0001", {}, {}}, {true, 2, "0120", {}, {}}, {true, 40, "0001", {}, {}},
    };
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i].what);
        ChangedBank bank(Update::Larger);
        const QStringList before = bank.records();
        const Outcome got = run(starts[i].plan());
        EXPECT_EQ(got.starts, expected[i].starts);
        EXPECT_EQ(got.count, expected[i].count);
        EXPECT_EQ(got.firstCode, expected[i].firstCode);
        EXPECT_EQ(got.title, QString());
        EXPECT_EQ(bank.records(), before);
    }
}

// The leave after a practice that left codes out finds each question's own place in the list:
// the lost codes keep their places and flags, so a later bank that holds them again plays them
// with their flags.
TEST(ListsAfterBankChange, TheLeaveKeepsTheLostCodesWithTheirFlags)
{
    ChangedBank bank(Update::Smaller);
    SessionState& s = sessionState();
    const auto completeAndLeave = [&](std::initializer_list<int> completedQuestions) {
        for (int q : completedQuestions)
            s.questionStatus[size_t(q - 1)] = int16_t(s.questionStatus[size_t(q - 1)] | completed);
        return leave::saveSession(s, s.programFolder, [] { return true; });
    };

    // The wrong book, both groups: 0001 0002 0102 of 0001 0119 0002 0120 0102; questions 1 and 3
    // (0001 and 0102) completed.
    FakeWindows w;
    ASSERT_TRUE(launch::launchSession(bookPlan(BookKind::Wrong, 3), w));
    EXPECT_TRUE(completeAndLeave({1, 3}).isEmpty());
    EXPECT_EQ(records::readBook(s.programFolder, BookKind::Wrong).codes, "00010119000201200102");
    EXPECT_EQ(records::readBook(s.programFolder, BookKind::Wrong).flags, "TFTFT");

    // The marked book's not-reviewed group: 0005 0002 of 0005 0002 0119; 0002 completed.
    ASSERT_TRUE(launch::launchSession(bookPlan(BookKind::Marked, listpanels::NotReviewed), w));
    EXPECT_TRUE(completeAndLeave({2}).isEmpty());
    EXPECT_EQ(records::readBook(s.programFolder, BookKind::Marked).codes, "0005012000020119");
    EXPECT_EQ(records::readBook(s.programFolder, BookKind::Marked).flags, "FTTF");

    // Random paper 1's review plays 0005 of 0120 0005; answered right and taken off the list.
    ASSERT_TRUE(launch::launchSession(*paperstart::wrongReviewPlan(20), w));
    EXPECT_TRUE(completeAndLeave({1}).isEmpty());
    EXPECT_EQ(records::readPaperWrongList(s.programFolder, 20), "0120");

    // A later bank holds unit 1's questions 19 and 20 again: the wrong book plays all five, with
    // the flags the leave kept.
    QStringList q, st;
    for (int n = 1; n <= 20; ++n) {
        q << questionLine(1, n, 1);
        st << stepLine(1, n, 1);
    }
    bank.b.t.writeLines("wydata/288871.mxy", q);
    bank.b.t.writeLines("wydata/288821.mxy", st);
    FakeWindows again;
    ASSERT_TRUE(launch::launchSession(bookPlan(BookKind::Wrong, 3), again));
    EXPECT_EQ(again.titles, QStringList());
    EXPECT_EQ(s.questionCount, 5);
    QStringList done;
    for (int i = 0; i < 5; ++i)
        done << s.questionDone[size_t(i)];
    EXPECT_EQ(done, (QStringList{"T", "F", "T", "F", "T"}));
}
