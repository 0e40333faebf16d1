// The user's records against banks that hold less than the records name: a unit with fewer
// questions, a unit gone from the index, a unit whose files are missing. No start and no leave
// in another unit changes what the bank does not hold, the unit panel reads only what the bank
// holds, and with the full bank back every learned question shows learned again. A list that
// names questions of a unit whose files are missing starts with the rest and names the unit's
// file; that unit's own practice and an exam are refused naming it.
#include "SessionFixture.h"

#include "formats/QuestionList.h"
#include "formats/UserRecords.h"
#include "home/ListPanels.h"
#include "home/PaperStart.h"
#include "home/SessionLaunch.h"
#include "home/SessionStart.h"
#include "home/StartMessages.h"
#include "home/UnitPanel.h"
#include "home/UnitPracticeStart.h"
#include "session/LeavePlan.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

// The full bank the records were made on: four units of 12, 10, 10 and 10 one-step questions.
const std::vector<int> fullBank{12, 10, 10, 10};

QString codes(int unit, int from, int to)
{
    QString l;
    for (int q = from; q <= to; ++q)
        l += questionlist::codeText(unit, q);
    return l;
}

// Writes the bank's unit files and index into the data folder: unit u with sizes[u] questions;
// the units of `withoutFiles` keep their place in the index but have no files; the files of
// units past the sizes are removed.
void install(Bank& b, const std::vector<int>& sizes, std::initializer_list<int> withoutFiles = {})
{
    QString counts;
    for (size_t u = 0; u < 26; ++u) {
        const QString q = QStringLiteral("wydata/2888%1.mxy").arg(70 + u);
        const QString s = QStringLiteral("wydata/2888%1.mxy").arg(20 + u);
        const bool files = u < sizes.size() && std::find(withoutFiles.begin(), withoutFiles.end(), int(u)) == withoutFiles.end();
        QFile::remove(b.t.file(q));
        QFile::remove(b.t.file(s));
        if (u < sizes.size())
            counts += QStringLiteral("%1").arg(sizes[u], 2, 10, QLatin1Char('0'));
        if (!files)
            continue;
        QStringList ql, sl;
        for (int n = 1; n <= sizes[u]; ++n) {
            ql << questionLine(int(u), n, 1);
            sl << stepLine(int(u), n, 1);
        }
        b.t.writeLines(q, ql);
        b.t.writeLines(s, sl);
    }
    b.t.writeLines("wydata/288891.mxy", {QStringLiteral("00%1").arg(sizes.size(), 2, 10, QLatin1Char('0')), counts});
    sessionState().unitCount = int16_t(sizes.size());
}

// The records made on the full bank: unit 1 Q12 and unit 4 Q3 learned (units counted from 1),
// the books and random paper 1 with its wrong list, naming questions of every unit.
struct Records {
    Bank b{{1}};
    Records()
    {
        install(b, fullBank);
        b.t.writeLines("ksdata/288893.mxy", {"FFFFFFFFFFFT", "TFFFFFFFFF", "", "FFTFFFFFFF", ""});
        b.t.writeLines("ksdata/288862.mxy", {"001203030102"});         // marked: 0012 0303 0102
        b.t.writeLines("ksdata/288872.mxy", {"FTF"});
        b.t.writeLines("ksdata/288863.mxy", {"0001030300120101"});     // wrong: 0001 0303 0012 0101
        b.t.writeLines("ksdata/288873.mxy", {"FFTF"});
        b.t.writeLines("ksdata/288891.mxy", {codes(0, 1, 10) + codes(1, 1, 10) + codes(2, 1, 10) + codes(3, 1, 10)});
        b.t.writeLines("ksdata/182420.mxy", {"03030001"});
    }

    // Every record of ksdata with its digest.
    QStringList digests() const
    {
        QStringList out;
        for (const QString& name : QDir(b.t.file("ksdata")).entryList(QDir::Files, QDir::Name))
            out << name + " " + QCryptographicHash::hash(b.t.readBytes("ksdata/" + name), QCryptographicHash::Md5).toHex();
        return out;
    }
    QStringList progress() const { return records::readUnitProgress(b.t.path()); }
};

// The unit panel's rows of units 1 to 4: the progress it shows.
QStringList shownRows()
{
    SessionState& s = sessionState();
    unitpanel::loadUnitTable(s);
    QStringList rows;
    for (int u = 0; u < 4; ++u)
        rows << s.unitTable[size_t(u)][4];
    return rows;
}

launch::Plan bookPlan(BookKind kind, int filter)
{
    return listpanels::decideStart(kind, filter, records::readBook(sessionState().programFolder, kind)).plan;
}

// A unit practice as the panel's start button makes it.
bool startUnit(int unit, int filter, FakeWindows& w)
{
    SessionState& s = sessionState();
    const unitpractice::Plan plan = unitpractice::planUnitPractice(s, unit, filter);
    unitpractice::applyUnitChoice(s, plan);
    if (plan.kind == unitpractice::Plan::Kind::Message) {
        w.tell(plan.title, plan.prompt);
        return false;
    }
    if (plan.kind == unitpractice::Plan::Kind::WholeUnit) {
        unitpractice::applyWholeUnit(s, plan);
        return startLianXi(w);
    }
    return launch::launchSession(unitpractice::listPlan(plan), w);
}

// Every start the home page makes from the records.
const std::pair<const char*, std::function<void(FakeWindows&)>> everyStart[] = {
    {"标记题 (not reviewed)", [](FakeWindows& w) { launch::launchSession(bookPlan(BookKind::Marked, listpanels::NotReviewed), w); }},
    {"标记题 (reviewed)", [](FakeWindows& w) { launch::launchSession(bookPlan(BookKind::Marked, listpanels::Reviewed), w); }},
    {"错题本 (both)", [](FakeWindows& w) { launch::launchSession(bookPlan(BookKind::Wrong, 3), w); }},
    {"随机试卷一 错题复习", [](FakeWindows& w) { launch::launchSession(*paperstart::wrongReviewPlan(20), w); }},
    {"随机试卷一 开始考试", [](FakeWindows& w) { launch::launchSession(paperstart::paperPlan(20), w); }},
    {"unit 1 whole", [](FakeWindows& w) { startUnit(0, unitpractice::filterAll, w); }},
    {"unit 1 learned", [](FakeWindows& w) { startUnit(0, unitpractice::filterDone, w); }},
    {"unit 4 not learned", [](FakeWindows& w) { startUnit(3, unitpractice::filterNotDone, w); }},
};

} // namespace

TEST(RecordsAfterBankChange, ProgressTheBankDoesNotHoldOutlivesStartsAndLeavesAndComesBackWithTheBank)
{
    const QStringList stored{"FFFFFFFFFFFT", "TFFFFFFFFF", "", "FFTFFFFFFF"};
    struct Case {
        const char* bank;
        std::vector<int> sizes;
        std::initializer_list<int> withoutFiles;
        QStringList shown; // the panel's rows of units 1 to 4 on that bank
    } cases[] = {
        {"unit 1 cut to 10 questions", {10, 10, 10, 10}, {}, {"FFFFFFFFFF", "TFFFFFFFFF", "FFFFFFFFFF", "FFTFFFFFFF"}},
        {"unit 4 gone from the index", {12, 10, 10}, {}, {"FFFFFFFFFFFT", "TFFFFFFFFF", "FFFFFFFFFF", ""}},
        {"unit 4 without its files", fullBank, {3}, {"FFFFFFFFFFFT", "TFFFFFFFFF", "FFFFFFFFFF", "FFTFFFFFFF"}},
        {"the full bank", fullBank, {}, {"FFFFFFFFFFFT", "TFFFFFFFFF", "FFFFFFFFFF", "FFTFFFFFFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        Records r;
        install(r.b, c.sizes, c.withoutFiles);
        const QStringList before = r.digests();

        // The home page's build and every start leave every record as it was.
        EXPECT_EQ(shownRows(), c.shown);
        EXPECT_EQ(r.digests(), before) << "the home page's build";
        for (const auto& [what, start] : everyStart) {
            FakeWindows w;
            start(w);
            EXPECT_EQ(r.digests(), before) << what;
        }

        // A leave of unit 2 (question 2 learned) writes unit 2's line alone.
        FakeWindows w;
        shownRows();
        ASSERT_TRUE(startUnit(1, unitpractice::filterAll, w));
        SessionState& s = sessionState();
        s.questionStatus[1] = int16_t(s.questionStatus[1] | completed);
        EXPECT_TRUE(leave::saveSession(s, s.programFolder, [] { return false; }).isEmpty());
        QStringList after = stored;
        after[1] = "TTFFFFFFFF";
        EXPECT_EQ(r.progress().mid(0, 4), after);

        // A leave of unit 1 (question 1 learned) keeps what its line holds past the bank's count.
        shownRows();
        ASSERT_TRUE(startUnit(0, unitpractice::filterAll, w));
        s.questionStatus[0] = int16_t(s.questionStatus[0] | completed);
        EXPECT_TRUE(leave::saveSession(s, s.programFolder, [] { return false; }).isEmpty());
        after[0] = "TFFFFFFFFFFT";
        EXPECT_EQ(r.progress().mid(0, 4), after);

        // The full bank back: every learned question shows learned.
        install(r.b, fullBank);
        QStringList shown = after;
        shown[2] = QString(10, 'F');
        EXPECT_EQ(shownRows(), shown);
        EXPECT_EQ(s.unitTable[0][3], "10");
        EXPECT_EQ(s.unitTable[3][3], "9");
    }
}

// A unit whose files are missing: a list practice leaves its questions out and names the unit
// and its file, a question listed twice is named and counted once; the unit's own practice and
// an exam that needs it are refused naming the file.
TEST(RecordsAfterBankChange, AUnitWithoutFilesIsNamedWithItsFile)
{
    const QString file = "第4单元的题目文件“wydata/288873.mxy”无法读取";
    const QString upgrade = "请升级或重新安装题库后再试。";
    const QString refusedPractice = "\r\n\r\n\r\n题库中" + file + "，无法开始练习。\r\n" + upgrade;
    struct Case {
        const char* what;
        std::function<bool(FakeWindows&)> start;
        bool starts;
        int count;
        QString title, prompt; // empty: no notice
    };
    const Case cases[] = {
        {"错题本: 0303 listed twice", [](FakeWindows& w) { return launch::launchSession(bookPlan(BookKind::Wrong, 3), w); },
         true, 3, "错题复习",
         "\r\n\r\n本次练习的4道题中，有1道题是第4单元的题目，这个单元的题目文件“wydata/288873.mxy”无法读取：\r\n"
         "第4单元第3题（0403）。\r\n这些题目跳过不练，它们的记录仍然保留；其余3道题照常练习。"},
        {"标记题 reviewed: all in unit 4",
         [](FakeWindows& w) { return launch::launchSession(bookPlan(BookKind::Marked, listpanels::Reviewed), w); }, false, 0,
         "收藏题目练习", "\r\n\r\n本次练习的题目都无法练习：\r\n" + file + "：第4单元第3题（0403）。\r\n" + upgrade},
        {"标记题 not reviewed: none in unit 4",
         [](FakeWindows& w) { return launch::launchSession(bookPlan(BookKind::Marked, listpanels::NotReviewed), w); }, true, 2,
         "", ""},
        {"随机试卷一 错题复习", [](FakeWindows& w) { return launch::launchSession(*paperstart::wrongReviewPlan(20), w); },
         true, 1, "错题复习",
         "\r\n\r\n本次练习的2道题中，有1道题是第4单元的题目，这个单元的题目文件“wydata/288873.mxy”无法读取：\r\n"
         "第4单元第3题（0403）。\r\n这些题目跳过不练，它们的记录仍然保留；其余1道题照常练习。"},
        {"随机试卷一 开始考试", [](FakeWindows& w) { return launch::launchSession(paperstart::paperPlan(20), w); }, false, 0,
         "无法开始考试", "\r\n\r\n\r\n题库中" + file + "，无法开始考试。\r\n" + upgrade},
        {"unit 4 whole", [](FakeWindows& w) { return startUnit(3, unitpractice::filterAll, w); }, false, 0, "无法开始练习",
         refusedPractice},
        {"unit 4 not learned", [](FakeWindows& w) { return startUnit(3, unitpractice::filterNotDone, w); }, false, 0,
         "无法开始练习", refusedPractice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records r;
        r.b.t.writeLines("ksdata/288863.mxy", {"00010303001203030101"}); // wrong: 0303 twice
        r.b.t.writeLines("ksdata/288873.mxy", {"FFTFF"});
        install(r.b, fullBank, {3});
        shownRows();
        const QStringList before = r.digests();
        Reports reports;
        FakeWindows w;
        EXPECT_EQ(c.start(w), c.starts);
        if (c.starts) {
            EXPECT_EQ(sessionState().questionCount, c.count);
        }
        EXPECT_EQ(w.titles, c.title.isEmpty() ? QStringList() : QStringList{c.title});
        EXPECT_EQ(w.prompts, c.prompt.isEmpty() ? QStringList() : QStringList{c.prompt});
        if (!c.prompt.isEmpty()) {
            EXPECT_FALSE(reports.keys.isEmpty()) << "the session log names the file";
        }
        EXPECT_EQ(r.digests(), before);
    }
}

// Lost codes are named once however often a list holds them, and codes no bank can hold by
// their own digits.
TEST(RecordsAfterBankChange, ALostCodeIsNamedOnceAndImpossibleCodesByTheirDigits)
{
    Records r;
    install(r.b, {10, 10, 10, 10});
    // 0012 twice (gone with unit 1's questions 11 and 12), 9950 (unit 100), 0000 (question 0).
    r.b.t.writeLines("ksdata/288863.mxy", {"001200010012995000000101"});
    r.b.t.writeLines("ksdata/288873.mxy", {"FFFFFF"});
    FakeWindows w;
    ASSERT_TRUE(launch::launchSession(bookPlan(BookKind::Wrong, 3), w));
    EXPECT_EQ(sessionState().questionCount, 2);
    EXPECT_EQ(w.prompts, QStringList{"\r\n\r\n本次练习的5道题中，有3道题题库中已经没有了：\r\n"
                                     "第1单元第12题（0112）、无效的题目编号（9950）、无效的题目编号（0000）。\r\n"
                                     "这些题目跳过不练，它们的记录仍然保留；其余2道题照常练习。"});

    using startmessages::questionName;
    const std::pair<QString, QString> names[] = {
        {"0000", "无效的题目编号（0000）"}, {"0100", "无效的题目编号（0100）"}, {"0001", "第1单元第1题（0101）"},
        {"9899", "第99单元第99题（9999）"}, {"9901", "无效的题目编号（9901）"}, {"9999", "无效的题目编号（9999）"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(questionName(code), name) << code.toStdString();
}
