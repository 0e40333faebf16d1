// The launch table: what each launcher sets, and launchSession carrying a plan through the
// builder and the session start.
#include "SessionFixture.h"

#include "formats/QuestionList.h"
#include "formats/TextFile.h"
#include "home/SessionLaunch.h"
#include "home/SessionStart.h"
#include "home/StartMessages.h"
#include "home/UnitPracticeStart.h"

#include <functional>

#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

// Copies the first n question statuses out of the shared session state into a vector of int, so a
// whole run can be compared with one EXPECT_EQ and printed on failure.
std::vector<int> statuses(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(sessionState().questionStatus[size_t(i)]);
    return v;
}

// Gathers the first n done flags of the shared session state in order, for comparison with a
// literal list such as {"T", "F", "F"}.
QStringList done(int n)
{
    QStringList v;
    for (int i = 0; i < n; ++i)
        v << sessionState().questionDone[size_t(i)];
    return v;
}

// Forty codes over a bank of two units of 20 one-step questions.
QString fortyCodes()
{
    QString l;
    // Alternates the two units and counts each one's questions up: i = 0 gives unit 0 question 1,
    // i = 1 gives unit 1 question 1, and i = 39 gives unit 1 question 20. That is why a paper
    // built from this list ends on code 120.
    for (int i = 0; i < 40; ++i)
        l += questionlist::codeText(i % 2, i / 2 + 1);
    return l;
}

} // namespace

// Each row states what one launcher is expected to set. The last check in the loop requires that
// file offset plus session mode equals the question-set number, because that sum picks the set's
// files.
TEST(SessionLaunch, TableRows)
{
    struct Case {
        const char* what;
        launch::Plan plan;
        int mode, offset, source, panel, set;
        std::optional<int> count;
    };
    const Case cases[] = {
        {"fixed paper 5", launch::fixedPaper(5, " 0001 "), fixedPaper, 5, 5, exam, 5, 40},
        {"stored random paper 25", launch::storedRandomPaper(25, "0001"), randomPaper, 11, 25, exam, 19, 40},
        {"new random paper", launch::newRandomPaper("0001"), randomPaper, 11, 20, exam, 19, 40},
        {"wrong questions of paper 7", launch::paperWrongReview(7, " 00010002 "), paperWrongReview, 17, 7, practice, 19, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan.sessionMode, c.mode) << c.what;
        EXPECT_EQ(c.plan.fileOffset, c.offset) << c.what;
        // sourceIndex is an optional int16_t, so the expected source is wrapped the same way. A
        // plan without a source would fail here.
        EXPECT_EQ(c.plan.sourceIndex, std::optional<int16_t>(int16_t(c.source))) << c.what;
        EXPECT_EQ(c.plan.panelMode, c.panel) << c.what;
        EXPECT_EQ(c.plan.setNumber, c.set) << c.what;
        // The plan's questionCount is turned into optional<int> to match the row. The
        // wrong-questions review row leaves it empty ({}), and papers carry 40.
        EXPECT_EQ(c.plan.questionCount ? std::optional<int>(*c.plan.questionCount) : std::nullopt, c.count) << c.what;
        EXPECT_EQ(c.plan.fileOffset + c.plan.sessionMode, c.set) << c.what;
    }
    // The list handed to a launcher is stored with its surrounding spaces trimmed.
    EXPECT_EQ(launch::fixedPaper(5, " 0001 ").list, "0001");
    EXPECT_EQ(launch::paperWrongReview(7, " 00010002 ").list, "00010002");
}

TEST(SessionLaunch, ReviewListsByFilter)
{
    // Three four-character codes with flags T, F, F. Filter 1 keeps the codes not reviewed (bbbb,
    // cccc), filter 2 keeps the reviewed one (aaaa), and filter 3 keeps all three.
    const ReviewedBook book{"aaaabbbbcccc", "TFF"};
    struct Case { int filter; int markedMode, wrongMode; QString list; QStringList done; };
    const Case cases[] = {
        {1, markedNotReviewed, wrongNotReviewed, "bbbbcccc", {"F", "F"}},
        {2, markedReviewed, wrongReviewed, "aaaa", {"T"}},
        {3, markedAll, wrongAll, "aaaabbbbcccc", {"T", "F", "F"}},
    };
    for (const Case& c : cases) {
        for (BookKind kind : {BookKind::Marked, BookKind::Wrong}) {
            const launch::Plan p = launch::reviewPractice(kind, c.filter, book);
            EXPECT_EQ(p.sessionMode, kind == BookKind::Marked ? c.markedMode : c.wrongMode);
            // Both book kinds and every filter land on set 19, so marked and wrong reviews share
            // one question-set number.
            EXPECT_EQ(p.sessionMode + p.fileOffset, 19);
            EXPECT_FALSE(p.sourceIndex.has_value());
            EXPECT_EQ(p.panelMode, practice);
            EXPECT_EQ(p.list, c.list) << c.filter;
            // The state is cleared and sized to the list before applyPlan, so the done flags read
            // back come only from this plan's flags.
            resetSessionState();
            sessionState().questionCount = int16_t(c.done.size());
            launch::applyPlan(sessionState(), p);
            EXPECT_EQ(done(int(c.done.size())), c.done) << c.filter;
        }
    }
    // Codes without a flag are played as not done; a flag other than "T" is not done either.
    const launch::Plan p = launch::reviewPractice(BookKind::Wrong, 3, ReviewedBook{"aaaabbbbcccc", "X"});
    resetSessionState();
    sessionState().questionCount = 3;
    launch::applyPlan(sessionState(), p);
    EXPECT_EQ(done(3), (QStringList{"F", "F", "F"}));
    EXPECT_EQ(statuses(3), (std::vector<int>{0, 0, 0}));

    // A book of 600 codes plays its first 500.
    QString big;
    // Codes run through up to 99 questions per unit (i / 99 for the unit, i % 99 + 1 for the
    // question), which gives 600 distinct codes.
    for (int i = 0; i < 600; ++i)
        big += questionlist::codeText(i / 99, i % 99 + 1);
    // Codes beyond the flags are not reviewed (a book without any flag is refused earlier as no list).
    EXPECT_EQ(questionlist::listCount(launch::reviewPractice(BookKind::Marked, 1, ReviewedBook{big, QString(3, 'T')}).list), 500);
    // With the first three flags T, filter 1 drops those three codes (12 characters). It then
    // keeps 500 codes, which are 2000 characters, so the list is big.mid(12, 2000).
    EXPECT_EQ(launch::reviewPractice(BookKind::Marked, 1, ReviewedBook{big, QString(3, 'T')}).list, big.mid(12, 2000));
    EXPECT_EQ(questionlist::listCount(launch::reviewPractice(BookKind::Marked, 1, ReviewedBook{big, QString(600, 'F')}).list), 500);
    EXPECT_EQ(questionlist::listCount(launch::reviewPractice(BookKind::Marked, 3, ReviewedBook{big, ""}).list), 500);
}

TEST(SessionLaunch, MarkedPracticeFromStartToHandOver)
{
    // Unit 0 has questions of 3, 5 and 2 steps. The marked book and its review flags are written
    // to ksdata so that the session start finds them.
    Bank b{{3, 5, 2}};
    b.t.writeLines("ksdata/288862.mxy", {"000100020003"});
    b.t.writeLines("ksdata/288872.mxy", {"TFF"});
    const ReviewedBook book{"000100020003", "TFF"};
    FakeWindows w;
    ASSERT_TRUE(launch::launchSession(launch::reviewPractice(BookKind::Marked, 3, book), w));
    const SessionState& s = sessionState();
    EXPECT_EQ(s.questionCount, 3);
    EXPECT_EQ(statuses(3), (std::vector<int>{6, 2, 2}));
    EXPECT_EQ(done(3), (QStringList{"T", "F", "F"}));
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_EQ(w.calls, (QStringList{"unloadHome", "panelAndEditor"}));
    EXPECT_EQ(s.firstStepLine[1], 4);
    EXPECT_EQ(s.firstStepLine[2], 9);
}

TEST(SessionLaunch, PapersStartFortyQuestionsThroughTheLogOn)
{
    // Two units of 20 questions each, the second with two steps per question. fortyCodes draws
    // from both, and every code it names exists.
    Bank b{std::vector<int>(20, 1), std::vector<int>(20, 2)};
    FakeWindows w;
    ASSERT_TRUE(launch::launchSession(launch::fixedPaper(3, fortyCodes()), w));
    const SessionState& s = sessionState();
    EXPECT_EQ(s.questionCount, 40);
    EXPECT_EQ(s.stepFilePath, b.data("288803.mxy"));
    EXPECT_EQ(s.sourceIndex, 3);
    EXPECT_EQ(s.panelMode.value(), exam);
    EXPECT_EQ(statuses(40), std::vector<int>(40, 0));
    EXPECT_EQ(done(40), QStringList(40, "F"));
    EXPECT_EQ(s.questionCodes[39], 120);
    // A paper unloads the home page and goes to the log-on, not to the panel and editor.
    EXPECT_EQ(w.calls, (QStringList{"unloadHome", "logon"}));
}

TEST(SessionLaunch, AnInvalidListIsRefusedBeforeTheHomePageGoes)
{
    // One unit of two one-step questions. Code 0009 names a question the unit lacks and is
    // reported under initshiti. The other two lists are valid codes but too few for a paper, and
    // are reported under startlianxi.
    Bank b{{1, 1}};
    struct Case { const char* what; launch::Plan plan; const char* key; };
    const Case cases[] = {
        {"a bank paper naming a question its unit lacks", launch::fixedPaper(2, "00010009"), "initshiti"},
        {"a short paper line", launch::fixedPaper(2, "00010002"), "startlianxi"},
        {"an empty paper line", launch::storedRandomPaper(21, ""), "startlianxi"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same session mode. Reports and FakeWindows are made inside the
        // loop, so every case's reports and calls are counted from nothing.
        beginSession(sessionState(), unitPractice, practice);
        Reports r;
        FakeWindows w;
        EXPECT_FALSE(launch::launchSession(c.plan, w)) << c.what;
        // Only the notice is shown. unloadHome never comes, so a refused launch leaves the home
        // page in place.
        EXPECT_EQ(w.calls, QStringList{"told"}) << c.what;
        EXPECT_EQ(w.titles, QStringList{"无法开始考试"}) << c.what;
        EXPECT_EQ(r.keys, QStringList{c.key}) << c.what;
    }
}

// A unit whose step file holds one step more than its question file says (the two files of
// different versions): question 3's extra line puts every later question of the unit on its
// neighbour's lines. A session that plays one of them is refused as a damaged bank, naming the
// first, in practice and in a paper; one that plays only the questions before it starts.
TEST(SessionLaunch, AUnitWhoseStepFileRunsOneStepLongRefusesTheQuestionsItMoves)
{
    struct Case {
        const char* what;
        std::function<bool(FakeWindows&)> start;
        bool starts;
        QString title;
        int16_t named;
    };
    // Builds a whole-unit practice of all 20 questions, none done, and starts it through
    // startLianXi directly rather than through launchSession.
    const auto wholeUnit = [](int unit) {
        return [unit](FakeWindows& w) {
            unitpractice::Plan p;
            p.unit = unit;
            p.kind = unitpractice::Plan::Kind::WholeUnit;
            p.sessionMode = unitPractice;
            p.questionCount = 20;
            p.progress = QString(20, QLatin1Char('F'));
            unitpractice::applyWholeUnit(sessionState(), p);
            return startLianXi(w);
        };
    };
    const auto plan = [](launch::Plan p) { return [p](FakeWindows& w) { return launch::launchSession(p, w); }; };
    // Codes 0001 to 0003 sit at or before the extra line and keep their own lines. In "after",
    // code 0005 lies past it and is the one named.
    const ReviewedBook before{"000100020003", "FFF"};
    const ReviewedBook after{"00030005", "FF"};
    const Case cases[] = {
        {"unit 1 practice", wholeUnit(0), false, "无法开始练习", 4},
        {"unit 2 practice", wholeUnit(1), true, {}, 0},
        {"marked practice of questions before the extra line", plan(launch::reviewPractice(BookKind::Marked, 3, before)),
         true, {}, 0},
        {"marked practice of a question after it", plan(launch::reviewPractice(BookKind::Marked, 3, after)), false,
         "无法开始练习", 5},
        {"fixed paper", plan(launch::fixedPaper(3, fortyCodes())), false, "无法开始考试", 4},
        {"stored random paper", plan(launch::storedRandomPaper(20, fortyCodes())), false, "无法开始考试", 4},
        {"a paper's wrong questions", plan(launch::paperWrongReview(3, "01010007")), false, "无法开始练习", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bank b{std::vector<int>(20, 1), std::vector<int>(20, 2)};
        QStringList steps = textfile::read(b.data("288820.mxy")).lines;
        steps.insert(3, stepLine(0, 3, 2)); // question 3 has two steps in this step file
        b.t.writeLines("wydata/288820.mxy", steps);
        Reports r;
        FakeWindows w;
        EXPECT_EQ(c.start(w), c.starts);
        if (c.starts) {
            EXPECT_TRUE(w.titles.isEmpty());
            continue;
        }
        EXPECT_EQ(w.calls, QStringList{"told"});
        EXPECT_EQ(w.titles, QStringList{c.title});
        // The prompt depends on paper or practice, told apart by the title, and names the first
        // shifted question the session plays. This is 4 for unit 0 and the papers, 5 and 7 for the
        // other lists.
        EXPECT_EQ(w.prompts, QStringList{startmessages::damagedPrompt(c.title == "无法开始考试", c.named)});
        EXPECT_EQ(r.keys.size(), 1);
    }
}
