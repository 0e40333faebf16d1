// Ending an exam without windows: the hand-in warning, the scoring, the records the score
// report writes, the requirement texts, the log-on's input rules and the wrong-question review.
#include "TestSupport.h"
#include <QDir>
#include <QFileInfo>
#include "core/SessionState.h"
#include "formats/Cp936.h"
#include "formats/ExamHistory.h"
#include "session/FrmLogon.h"
#include "session/ReviewLaunch.h"
#include "session/ScoreReport.h"

#include <gtest/gtest.h>

namespace {

// Builds one paper line from 40 consecutive codes. The tests treat each code as four characters,
// so paperOf(100).mid(4 * 37) begins at code 137 and the line ends at code 139.
QString paperOf(int first)
{
    QString list;
    for (int i = 0; i < 40; ++i)
        list += codeText(first + i);
    return list;
}

// Each test gets a temporary program folder and a fixed-paper exam of 40 questions with codes 100
// to 139. Records are written under ksdata and read back from there, while bank serves as the data
// path.
class ExamRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        folder.mkdir(QStringLiteral("ksdata"));
        folder.mkdir(QStringLiteral("bank"));
        s.programFolder = folder.path();
        // The trailing slash matters because later paths are built by plain concatenation, as in
        // s.dataPath + "288869.mxy".
        s.dataPath = folder.file(QStringLiteral("bank")) + QStringLiteral("/");
        // The third line is the first paper (codes 100 to 139) and the fourth is the second (200
        // to 239). Since fileOffset and sourceIndex are both 0, scoring reads the first paper,
        // which is why captions say 第1套 and wrong codes come from paperOf(100).
        folder.writeLines(QStringLiteral("bank/288891.mxy"),
                          {QStringLiteral("0202"), QStringLiteral("4040"), paperOf(100), paperOf(200)});
        beginSession(s, fixedPaper, exam);
        s.fileOffset = 0;
        s.sourceIndex = 0;
        s.questionCount = 40;
        for (int i = 0; i < 40; ++i)
            s.questionCodes[i] = int16_t(100 + i);
        // The start time gives recordExam something to write into the history, and after recording
        // the tests expect it reset to "-1".
        s.examStartTime = QStringLiteral("2026-01-02 03:04:05");
    }
    // The session state is shared by the whole process, so it is reset to stop one test's
    // questions leaking into the next.
    void TearDown() override { resetSessionState(); }

    // The record is decoded from code page 936 and split on CR LF. A file ending in CR LF
    // therefore yields a trailing empty entry.
    QStringList lines(const QString& name) const
    {
        return cp936::decode(folder.readBytes(QStringLiteral("ksdata/") + name)).split(QStringLiteral("\r\n"));
    }
    // Status 5 counts as completed and status 1 does not. For example, setCompleted(39) leaves
    // only question 40 wrong, which scores 97.5.
    void setCompleted(int count)
    {
        for (int i = 0; i < 40; ++i)
            s.questionStatus[i] = i < count ? 5 : 1;
    }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
};

} // namespace

// The check looks at all 40 statuses whatever questionCount says. The last case sets index 39 to 0
// with a count of 10 and still expects the warning.
TEST(HandInPrompt, WarnsForAnyUnvisitedOrMarkedQuestionOfFortyWhateverTheCount)
{
    struct Case {
        int question;
        int16_t status;
        int16_t count;
        bool warns;
    } cases[] = {
        {0, 1, 40, false}, {0, 5, 40, false}, {7, 0, 40, true},  {7, 4, 40, true}, {7, 2, 40, true},
        {7, 3, 40, true},  {7, 6, 40, true},  {7, 7, 40, true},  {39, 0, 10, true},
    };
    for (const Case& c : cases) {
        resetSessionState();
        SessionState& s = sessionState();
        s.questionCount = c.count;
        // The background alternates statuses 5 and 1, neither of which warns, so only the
        // overwritten question decides the result.
        for (int i = 0; i < 40; ++i)
            s.questionStatus[i] = (i % 2) ? 1 : 5;
        s.questionStatus[c.question] = c.status;
        EXPECT_EQ(scoring::hasUnsettledQuestion(s), c.warns) << c.question << " " << c.status;
        // The two prompts differ only by the warning line in front of the question.
        EXPECT_EQ(scoring::handInPrompt(s),
                  c.warns ? QStringLiteral("您还有题目未做或仍处于标识状态！\r\n\r\n您是否确定交卷?")
                          : QStringLiteral("\r\n您是否确定交卷?"));
    }
    resetSessionState();
}

// Each completed question is worth 2.5 of 100 points, and the wrong list is every code from the
// first uncompleted question on. For example, 39 completed gives 39 × 2.5 = 97.5 and the
// four-character list "0139".
TEST_F(ExamRecords, ScoresAndCaptionsByCompletedQuestions)
{
    struct Case {
        int completed;
        const char* caption;
        int wrongCodes;
    } cases[] = {{40, "第1套得分：100分", 0}, {39, "第1套得分：97.5分", 1}, {0, "第1套得分：0分", 40}};
    for (const Case& c : cases) {
        setCompleted(c.completed);
        const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
        EXPECT_EQ(r.scoreCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(r.wrongList, paperOf(100).mid(4 * c.completed));
        EXPECT_EQ(r.wrongList.size(), 4 * c.wrongCodes);
        // completed is indexed from 1, so index 1 is the first question.
        EXPECT_EQ(r.completed[1], c.completed >= 1);
    }
}

TEST_F(ExamRecords, RecordsBooksWrongListAndBestScore)
{
    setCompleted(37); // questions 38-40 wrong: codes 0137, 0138, 0139
    s.questionStatus[0] = 7;  // marked and completed
    s.questionStatus[38] = 3; // marked, wrong
    folder.writeLines(QStringLiteral("ksdata/288863.mxy"), {QStringLiteral("05000138")});
    folder.writeLines(QStringLiteral("ksdata/288873.mxy"), {QStringLiteral("TT")});
    folder.writeLines(QStringLiteral("ksdata/288862.mxy"), {QStringLiteral("0138")});
    QStringList history;
    for (int n = 1; n <= 90; ++n)
        history << (n == 2 ? QStringLiteral("95") : ExamHistory::defaultLine(n));
    folder.writeLines(QStringLiteral("ksdata/288892.mxy"), history);

    const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
    scoring::recordExam(s, r, QStringLiteral("2026-12-12 15:00:00"));

    // This exam's wrong list holds the three wrong codes in question order.
    EXPECT_EQ(lines(QStringLiteral("182400.mxy")).first(), QStringLiteral("013701380139"));
    // New wrong codes are appended to the existing book, and 0138, already there, is not added
    // again.
    EXPECT_EQ(lines(QStringLiteral("288863.mxy")).first(), QStringLiteral("0500013801370139"));
    // The flag line keeps one flag per code in the book: the old TT stays for 0500 and 0138, and F
    // is added for 0137 and 0139.
    EXPECT_EQ(lines(QStringLiteral("288873.mxy")).first(), QStringLiteral("TTFF"));
    // The marked book gains 0100 (question 1, status 7). Code 0138 is marked too but is already
    // listed.
    EXPECT_EQ(lines(QStringLiteral("288862.mxy")).first(), QStringLiteral("01380100"));
    // This flag file did not exist before, and it now holds one F for each of the marked book's
    // two codes.
    EXPECT_EQ(lines(QStringLiteral("288872.mxy")).first(), QStringLiteral("FF"));
    const QStringList h = lines(QStringLiteral("288892.mxy"));
    EXPECT_EQ(h.size(), 95); // 93 lines and one empty line, each ending in CR LF
    EXPECT_EQ(h.at(0), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(h.at(1), QStringLiteral("95")); // 92.5 is no better
    // The history held only 90 lines before recording, so the line at index 90 was added with the
    // not-yet-examined text.
    EXPECT_EQ(h.at(90), QStringLiteral("您还未考试！"));
    // The reset start time is what tells a later report of the same exam that its start has
    // already been recorded.
    EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));

    // A second report of the same exam: the time of the report, the best left alone.
    scoring::recordExam(s, r, QStringLiteral("2026-12-12 15:00:00"));
    // With the start time already "-1", the history's first line takes the report time passed in.
    EXPECT_EQ(lines(QStringLiteral("288892.mxy")).at(0), QStringLiteral("2026-12-12 15:00:00"));
    EXPECT_EQ(lines(QStringLiteral("288863.mxy")).first(), QStringLiteral("0500013801370139"));
}

// A full score empties the old wrong list, creates an empty book and lifts the stored best from
// its default to 100.
TEST_F(ExamRecords, FullScoreWritesAnEmptyWrongListAndRaisesTheBest)
{
    setCompleted(40);
    folder.writeLines(QStringLiteral("ksdata/182400.mxy"), {QStringLiteral("0101")});
    const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
    scoring::recordExam(s, r, QStringLiteral("now"));
    EXPECT_EQ(lines(QStringLiteral("182400.mxy")).first(), QString());
    EXPECT_EQ(lines(QStringLiteral("288892.mxy")).at(1), QStringLiteral("100"));
    EXPECT_EQ(lines(QStringLiteral("288863.mxy")).first(), QString());
}

// The wrong code 0639 exists only in ksdata's paper list and not in the bank's, so a random paper
// is read from ksdata. Its sourceIndex of 25 names both the wrong-list file and the history lines
// used.
TEST_F(ExamRecords, RandomPaperUsesItsSlotEverywhere)
{
    beginSession(s, randomPaper, exam);
    s.sourceIndex = 25;
    s.fileOffset = 17;
    QStringList papers;
    for (int k = 1; k <= 7; ++k)
        papers << paperOf(k * 100);
    folder.writeLines(QStringLiteral("ksdata/288891.mxy"), papers);
    setCompleted(39);

    const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
    EXPECT_EQ(r.scoreCaption, QStringLiteral("随机题得分：97.5分"));
    EXPECT_EQ(r.wrongList, QStringLiteral("0639"));
    scoring::recordExam(s, r, QStringLiteral("now"));
    EXPECT_EQ(lines(QStringLiteral("182425.mxy")).first(), QStringLiteral("0639"));
    const QStringList h = lines(QStringLiteral("288892.mxy"));
    // For sourceIndex 25 the time and the score sit at history indexes 75 and 76.
    EXPECT_EQ(h.at(75), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(h.at(76), QStringLiteral("97.5"));
}

TEST_F(ExamRecords, NothingIsRecordedOutsideAnExam)
{
    // A paper after the answer peek (the guides shown by a hint or not), a paper's review after
    // its hand-in, and the sessions that are never exams: the report's records are not theirs.
    struct Case {
        int16_t sessionMode;
        PanelMode panelMode;
        bool guides;
    };
    const Case cases[] = {
        {fixedPaper, practice, false},   {randomPaper, practice, false},       {fixedPaper, practice, true},
        {randomPaper, practice, true},   {unitPractice, exam, false},          {markedAll, practice, false},
        {paperWrongReview, practice, false}, {wrongAll, exam, false},
    };
    // Twenty completed questions and one marked wrong one mean an exam would have records to
    // write.
    setCompleted(20);
    s.questionStatus[30] = 3;
    for (const Case& c : cases) {
        beginSession(s, c.sessionMode, c.panelMode);
        s.guidesShown = c.guides;
        s.examStartTime = QStringLiteral("2026-01-02 03:04:05");
        const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
        // Both the empty returned list and the empty ksdata folder show that nothing was written.
        EXPECT_EQ(scoring::recordExam(s, r, QStringLiteral("now")), QStringList{}) << c.sessionMode << " " << c.panelMode;
        EXPECT_EQ(QDir(folder.file(QStringLiteral("ksdata"))).entryList(QDir::Files), QStringList{})
            << c.sessionMode << " " << c.panelMode;
        // Because nothing is recorded, the start time is kept for a later real report.
        EXPECT_EQ(s.examStartTime, QStringLiteral("2026-01-02 03:04:05"));
    }
}

TEST_F(ExamRecords, UnreadableHistoryIsNeverReplaced)
{
    setCompleted(40);
    folder.mkdir(QStringLiteral("ksdata/288892.mxy")); // a folder where the record should be
    const scoring::ExamResult r = scoring::scoreExam(s, scoring::paperListOf(s));
    scoring::recordExam(s, r, QStringLiteral("now"));
    // The folder standing in for the history is left in place, yet the start time below is still
    // reset.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("ksdata/288892.mxy"))).isDir());
    EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));
}

// Each line is a four-character code, a space, a digit and then the text. Bars in the text are
// kept, and a picture name before the text is dropped. Texts are numbered from 1 by line order.
TEST_F(ExamRecords, RequirementTextsKeepBarsAndSkipPictureNames)
{
    folder.writeLines(QStringLiteral("bank/q.mxy"),
                      {QStringLiteral("0001 3设置标题|保存"), QStringLiteral("0002 2picture9l0001看图做题")});
    const auto texts = scoring::requirementTexts(folder.file(QStringLiteral("bank/q.mxy")));
    EXPECT_EQ(texts[1], QStringLiteral("设置标题|保存"));
    EXPECT_EQ(texts[2], QStringLiteral("看图做题"));
    // A question with no line, like one read from a missing file, gives an empty text.
    EXPECT_EQ(texts[3], QString());
    EXPECT_EQ(scoring::requirementCaption(2, texts[2]), QStringLiteral("第2题： 看图做题"));
    EXPECT_EQ(scoring::requirementTexts(folder.file(QStringLiteral("bank/none.mxy")))[1], QString());
}

TEST(LogonRules, SeatAndIdCardNumbers)
{
    // Only the last two characters are kept and padded with a leading zero, and a blank entry
    // becomes "00".
    EXPECT_EQ(logon::seatNumberOf(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(logon::seatNumberOf(QStringLiteral("123")), QStringLiteral("23"));
    EXPECT_EQ(logon::seatNumberOf(QStringLiteral(" ")), QStringLiteral("00"));
    const QString def = logon::defaultIdCardNumber();
    ASSERT_EQ(def.size(), 18);
    // Short input replaces the tail of the 18-character default, so "123" keeps the default's
    // first 15 characters.
    EXPECT_EQ(logon::idCardNumberOf(QStringLiteral("123")), def.left(15) + QStringLiteral("123"));
    EXPECT_EQ(logon::idCardNumberOf(QString()), def);
    EXPECT_EQ(logon::idCardNumberOf(QStringLiteral("22010219800101001X")), QStringLiteral("22010219800101001X"));

    struct Key {
        QChar key;
        int length;
        bool accepted;
    } keys[] = {{QLatin1Char('0'), 0, true},  {QLatin1Char('9'), 17, true}, {QChar(8), 5, true},
                {QLatin1Char('x'), 16, false}, {QLatin1Char('x'), 17, true}, {QLatin1Char('X'), 17, true},
                {QLatin1Char('a'), 3, false},  {QLatin1Char(' '), 3, false}, {QLatin1Char('-'), 3, false},
                {QChar(22), 3, false}};
    // Digits and backspace (8) are accepted at any length shown, and x or X only as the 18th
    // character, at length 17. Letters, spaces, dashes and control character 22 are refused.
    for (const Key& k : keys)
        EXPECT_EQ(logon::acceptsIdKey(k.key, k.length), k.accepted) << int(k.key.unicode()) << " " << k.length;
}

// The first two digits of a code pick its unit: 0101 is read from the unit 1 files and 0002 from
// the unit 0 files. The wrong list's order decides the scratch set's order.
TEST_F(ExamRecords, WrongReviewBuildsTheScratchSetFromTheWrongList)
{
    // Each step line begins with its question's code and step digit.
    folder.writeLines(QStringLiteral("bank/288870.mxy"),
                      {QStringLiteral("0001 4甲一"), QStringLiteral("0002 3甲二"), QStringLiteral("0003 2甲三")});
    folder.writeLines(QStringLiteral("bank/288820.mxy"),
                      {QStringLiteral("00011a1"), QStringLiteral("00012a2"), QStringLiteral("00013a3"), QStringLiteral("00014a4"), QStringLiteral("00021b1"),
                       QStringLiteral("00022b2"), QStringLiteral("00023b3"), QStringLiteral("00031c1"), QStringLiteral("00032c2")});
    folder.writeLines(QStringLiteral("bank/288871.mxy"), {QStringLiteral("0101 2乙一")});
    folder.writeLines(QStringLiteral("bank/288821.mxy"), {QStringLiteral("01011d1"), QStringLiteral("01012d2")});
    s.unitCount = 2;
    s.sourceIndex = 3;
    folder.writeLines(QStringLiteral("ksdata/182403.mxy"), {QStringLiteral("01010002")});
    // The book lists 9999 and 0002, so only question 0002 of the wrong list counts as marked.
    folder.writeLines(QStringLiteral("ksdata/288862.mxy"), {QStringLiteral("9999 0002").remove(QLatin1Char(' '))});
    s.questionStatus.fill(5);

    review::prepareWrongReview(s);

    EXPECT_EQ(s.sessionMode, paperWrongReview);
    EXPECT_EQ(s.fileOffset, 17);
    EXPECT_EQ(s.sourceIndex, 3);
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_EQ(s.questionCount, 2);
    EXPECT_EQ(s.questionCodes[0], 101);
    EXPECT_EQ(s.questionCodes[1], 2);
    EXPECT_EQ(s.questionFilePath, s.dataPath + QStringLiteral("288869.mxy"));
    EXPECT_EQ(s.stepFilePath, s.dataPath + QStringLiteral("288819.mxy"));
    EXPECT_EQ(s.firstStepLine[0], 1);
    EXPECT_EQ(s.firstStepLine[1], 3);
    // Statuses are rebuilt from the book rather than kept from the fill of 5 above.
    EXPECT_EQ(s.questionStatus[0], 0);
    EXPECT_EQ(s.questionStatus[1], 2); // marked in the book
    EXPECT_EQ(s.questionDone[1], QStringLiteral("F"));
    EXPECT_EQ(s.minutesLeft, 50);
    // Step lines are copied by whole question, in wrong-list order, with a CR LF after each.
    EXPECT_EQ(cp936::decode(folder.readBytes(QStringLiteral("bank/288819.mxy"))),
              QStringLiteral("01011d1\r\n01012d2\r\n00021b1\r\n00022b2\r\n00023b3\r\n"));
    EXPECT_EQ(cp936::decode(folder.readBytes(QStringLiteral("bank/288869.mxy"))),
              QStringLiteral("0101 2乙一\r\n0002 3甲二\r\n"));
}

// The session fields show that a failing build leaves the fixed-paper exam of 40 questions
// untouched.
TEST_F(ExamRecords, WrongReviewOfABrokenListChangesNothing)
{
    s.unitCount = 1;
    s.sourceIndex = 3;
    folder.writeLines(QStringLiteral("ksdata/182403.mxy"), {QStringLiteral("0901")}); // unit 9 absent
    EXPECT_ANY_THROW(review::prepareWrongReview(s));
    EXPECT_EQ(s.sessionMode, fixedPaper);
    EXPECT_EQ(s.questionCount, 40);
}
