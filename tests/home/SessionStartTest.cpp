// Question-set building and the session start: the set lines up with the start-line table,
// paths follow the question-set number, marks come from the MarkedBook, the hand-over follows
// the session mode, and an unusable set is refused instead of played.
#include "SessionFixture.h"

#include "core/PictureCache.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionList.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "home/QuestionSetBuilder.h"
#include "home/SessionStart.h"
#include "home/StartMessages.h"

#include "StepLineBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

// Sets up a session on question set nn whose question file has the given lines: question k
// has the code 0900 + k (unless codes are given) and its own step block, as many lines as its
// line says, up to the first blank line (and no more than a few thousand lines in all).
void prepareSession(Bank& b, int mode, int offset, int count, const QStringList& questionLines,
                    const QList<int>& codes = {})
{
    // Step lines are built for each question line in order until a blank line, the end of the
    // list, or 4000 step lines. Questions past a blank line get no code and no steps.
    SessionState& s = sessionState();
    QStringList steps;
    for (int k = 1; k <= questionLines.size() && steps.size() < 4000; ++k) {
        const QuestionLine line(questionLines.at(k - 1));
        if (line.isBlank())
            break;
        // By default question k gets code 900 + k, so its step lines carry unit 9 and question k.
        const int code = k <= codes.size() ? codes.at(k - 1) : 900 + k;
        s.questionCodes[size_t(k - 1)] = int16_t(code);
        for (int st = 1; st <= line.stepCount(); ++st)
            steps << stepLine(code / 100, code % 100, st);
    }
    // The step file is numbered by mode plus offset, for example 288819 for set 19. The question
    // file is 50 higher, 288869.
    b.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(mode + offset, 2, 10, QLatin1Char('0')), steps);
    beginSession(s, int16_t(mode), practice);
    // Offset and count are set after beginSession, so the case's own values are the ones the start
    // reads.
    s.fileOffset = int16_t(offset);
    s.questionCount = int16_t(count);
    b.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(mode + offset + 50, 2, 10, QLatin1Char('0')), questionLines);
}

// The prepared set of a list on the fixture's bank.
questionset::PreparedSet prepared(const QString& list)
{
    // Prepares the list against the fixture's data folder and unit count, as a launch would.
    return questionset::prepare(sessionState().dataPath, list, sessionState().unitCount);
}

} // namespace

TEST(InitShiTi, BuildsTheSetAndSetsCountAndCodes)
{
    // Unit 0 has questions of 3, 5 and 2 steps. List 00020001 plays question 2 (5 steps) and then
    // question 1 (3 steps), so set 19's step file holds 8 lines and question 1 starts at index 5.
    Bank b{{3, 5, 2}};
    ASSERT_TRUE(InitShiTi(prepared("00020001"), 19));
    const SessionState& s = sessionState();
    EXPECT_EQ(s.questionCount, 2);
    EXPECT_EQ(s.questionCodes[0], 2);
    EXPECT_EQ(s.questionCodes[1], 1);
    const QStringList steps = textfile::read(b.data("288819.mxy")).lines;
    ASSERT_EQ(steps.size(), 8);
    EXPECT_EQ(steps.first(), stepLine(0, 2, 1));
    EXPECT_EQ(steps.at(5), stepLine(0, 1, 1));
    EXPECT_EQ(textfile::read(b.data("288869.mxy")).lines, (QStringList{questionLine(0, 2, 5), questionLine(0, 1, 3)}));
}

TEST(InitShiTi, AFailedWriteIsReportedAndChangesNothing)
{
    Bank b{{3, 5, 2}};
    Reports r;
    // Values that a successful build would overwrite. They must survive the failed write.
    sessionState().questionCount = 7;
    sessionState().questionCodes[0] = 999;
    const questionset::PreparedSet set = prepared("00010002");
    // A write is made to fail partway. Neither set file may exist afterwards, so the set is only
    // ever written whole.
    textfile::failNextWriteAfter(5);
    EXPECT_FALSE(InitShiTi(set, 19));
    EXPECT_EQ(r.keys, QStringList{"initshiti"});
    EXPECT_EQ(sessionState().questionCount, 7);
    EXPECT_EQ(sessionState().questionCodes[0], 999);
    EXPECT_FALSE(QFile::exists(b.data("288819.mxy")));
    EXPECT_FALSE(QFile::exists(b.data("288869.mxy")));
}

TEST(SessionStart, EveryStepOfABuiltSetIsFoundThroughTheStartLineTable)
{
    // Three units of mixed sizes, and a list that plays question 0003 twice and mixes units out of
    // order.
    Bank b{{3, 5, 2}, {1, 4, 2, 6}, {2}};
    const QString list = "0003" "0102" "0001" "0201" "0104" "0003" "0002" "0101" "0103";
    ASSERT_TRUE(InitShiTi(prepared(list), 19));
    // markedAll with offset 10 reads set 19, the set InitShiTi has just written.
    beginSession(sessionState(), markedAll, practice);
    sessionState().fileOffset = 10;
    FakeWindows w;
    ASSERT_TRUE(startLianXi(w));

    const SessionState& s = sessionState();
    const QStringList steps = textfile::read(s.stepFilePath).lines;
    for (int q = 1; q <= questionlist::listCount(list); ++q) {
        const int code = questionlist::codeValue(questionlist::listCode(list, q));
        const int u = code / 100, n = code % 100;
        const int count = b.units[size_t(u)][size_t(n - 1)];
        for (int st = 1; st <= count; ++st) {
            // firstStepLine holds 1-based line numbers. A question's step st is on line
            // firstStepLine[q-1] + st - 1, read here at index line - 1.
            const int line = s.firstStepLine[size_t(q - 1)] + st - 1;
            ASSERT_LE(line, steps.size());
            EXPECT_EQ(steps.at(line - 1), stepLine(u, n, st)) << "question " << q << " step " << st;
        }
    }
}

TEST(SessionStart, StartLineTableFromTheQuestionFile)
{
    {
        Bank b{{1}};
        prepareSession(b, markedAll, 10, 3, {"    03a", "    05b", "    02c"});
        FakeWindows w;
        ASSERT_TRUE(startLianXi(w));
        const SessionState& s = sessionState();
        EXPECT_EQ((std::vector<int>{s.firstStepLine[0], s.firstStepLine[1], s.firstStepLine[2], s.firstStepLine[3]}),
                  (std::vector<int>{1, 4, 9, 11}));
        EXPECT_EQ(s.currentQuestionLine, "    02c");
    }
    {
        // A blank third line ends the table; later entries keep their earlier values.
        Bank b{{1}};
        prepareSession(b, markedAll, 10, 2, {"    05a", "    03b", "   ", "    12d"});
        sessionState().firstStepLine[3] = 99;
        FakeWindows w;
        ASSERT_TRUE(startLianXi(w));
        const SessionState& s = sessionState();
        EXPECT_EQ((std::vector<int>{s.firstStepLine[0], s.firstStepLine[1], s.firstStepLine[2], s.firstStepLine[3]}),
                  (std::vector<int>{1, 6, 9, 99}));
        EXPECT_EQ(s.currentQuestionLine, "   ");
    }
}

TEST(SessionStart, PathsFollowTheQuestionSetNumber)
{
    struct Case { int mode, offset; QString step, question; };
    const Case cases[] = {
        {unitPractice, 3, "288823.mxy", "288873.mxy"},
        {fixedPaper, 5, "288805.mxy", "288855.mxy"},
        {markedNotReviewed, 9, "288819.mxy", "288869.mxy"},
        {paperWrongReview, 17, "288819.mxy", "288869.mxy"},
    };
    for (const Case& c : cases) {
        Bank b{{1}};
        // One one-step question per case, so each start succeeds and only the mode and offset
        // differ.
        prepareSession(b, c.mode, c.offset, 1, {"    01x"});
        FakeWindows w;
        ASSERT_TRUE(startLianXi(w)) << c.mode;
        const SessionState& s = sessionState();
        EXPECT_EQ(s.stepFilePath, b.data(c.step));
        EXPECT_EQ(s.questionFilePath, b.data(c.question));
        // The step-text file has the same name whatever the set number.
        EXPECT_EQ(s.stepTextFilePath, b.data("288890.mxy"));
        EXPECT_EQ(s.currentQuestion, 1);
        EXPECT_EQ(s.currentStep, 1);
        EXPECT_EQ(s.minutesLeft, 50);
    }
}

// The hand-over follows the mode; a practice, which returns to the home page, has the page's
// pictures held decoded for that return, a paper has them given back.
TEST(SessionStart, HandOverByMode)
{
    struct Case { int mode, offset; QStringList calls; bool holdsHomePictures; };
    const Case cases[] = {
        {unitPractice, 0, {"unloadHome", "panelAndEditor"}, true},
        {fixedPaper, 5, {"unloadHome", "logon"}, false},
        {wrongAll, 7, {"unloadHome", "panelAndEditor"}, true},
        {randomPaper, 11, {"unloadHome", "logon"}, false},
        {paperWrongReview, 17, {"unloadHome", "panelAndEditor"}, true},
    };
    // The shared cache outlives each Bank. It is checked after every start and released at the
    // end, so later tests do not inherit the hold.
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    for (const Case& c : cases) {
        Bank b{{1}};
        prepareSession(b, c.mode, c.offset, 1, {"    01x"});
        sessionState().panelCloseAllowed = true; // left open by the previous session's leave
        FakeWindows w;
        ASSERT_TRUE(startLianXi(w));
        EXPECT_EQ(w.calls, c.calls) << c.mode;
        // Every start closes the panel to closing again, whatever the previous session left.
        EXPECT_FALSE(sessionState().panelCloseAllowed) << c.mode;
        EXPECT_EQ(cache.holdsKept(), c.holdsHomePictures) << c.mode;
    }
    cache.holdKept(false);
}

TEST(SessionStart, MarksComeFromTheMarkedBook)
{
    Bank b{{1}};
    // Four questions with codes 102, 305, 307 and 102 again. The book lists 0102 and 0305, with
    // spaces around the line.
    prepareSession(b, markedAll, 10, 4, QStringList(4, "    01x"), {102, 305, 307, 102});
    b.t.writeLines("ksdata/288862.mxy", {" 01020305 "});
    SessionState& s = sessionState();
    const int16_t status[] = {0, 4, 0, 4};
    for (int i = 0; i < 4; ++i)
        s.questionStatus[size_t(i)] = status[i];
    FakeWindows w;
    ASSERT_TRUE(startLianXi(w));
    // Each question whose code is in the book gets 2 added to its status (0 to 2, 4 to 6), the
    // repeated 102 included. Question 307 keeps its 0.
    EXPECT_EQ((std::vector<int>{s.questionStatus[0], s.questionStatus[1], s.questionStatus[2], s.questionStatus[3]}),
              (std::vector<int>{2, 6, 0, 6}));
}

TEST(SessionStart, AnUnreadableMarkedBookIsReportedAndCountsAsEmpty)
{
    Bank b{{1}};
    prepareSession(b, markedAll, 10, 1, {"    01x"}, {102});
    // A folder where the marked book should be makes it unreadable. The start still goes ahead,
    // with one report and no marks.
    QDir().mkpath(b.ksdata("288862.mxy"));
    Reports r;
    FakeWindows w;
    ASSERT_TRUE(startLianXi(w));
    EXPECT_EQ(r.keys, QStringList{"startlianxi"});
    EXPECT_EQ(sessionState().questionStatus[0], 0);
}

TEST(SessionStart, ADamagedMarkedBookIsReportedAndCountsAsEmpty)
{
    // A 4 MiB run of digits, plain text, an embedded space and a non-digit inside a code. Each
    // must be reported as a bad format.
    const QByteArray cases[] = {QByteArray(4 * 1024 * 1024, '1'), "OUTSIDE", "01020 30", "0102x305"};
    for (const QByteArray& list : cases) {
        SCOPED_TRACE(list.left(16).toStdString());
        Bank b{{1}};
        prepareSession(b, markedAll, 10, 1, {"    01x"}, {1111}); // its text is in the huge list
        b.t.writeBytes("ksdata/288862.mxy", list);
        b.t.writeBytes("ksdata/288872.mxy", "F");
        Reports r;
        FakeWindows w;
        ASSERT_TRUE(startLianXi(w));
        EXPECT_EQ(r.keys, QStringList{"startlianxi"});
        EXPECT_EQ(r.numbers, QList<int>{RunError::BadFileFormat});
        EXPECT_EQ(sessionState().questionStatus[0], 0);
        // The damaged book is left byte for byte as it was found.
        EXPECT_EQ(b.t.readBytes("ksdata/288862.mxy"), list);
    }
}

TEST(SessionStart, AnUnusableQuestionSetIsRefused)
{
    struct Case {
        const char* what;
        int mode, offset, count;
        QStringList lines; // empty: no question file
        bool writeFile;
        QString prompt;    // empty: the notice of a damaged bank
    };
    // Each unreadable-file prompt ends with this sentence. Cases with no prompt expect the
    // damaged-bank notice instead.
    const QString upgrade = "\r\n请升级或重新安装题库后再试。";
    const Case cases[] = {
        {"question file missing", markedAll, 10, 2, {}, false,
         "\r\n\r\n\r\n题库文件“wydata/288869.mxy”无法读取，无法开始练习。" + upgrade},
        {"a unit's own question file missing", unitPractice, 1, 1, {}, false,
         "\r\n\r\n\r\n题库中第2单元的题目文件“wydata/288871.mxy”无法读取，无法开始练习。" + upgrade},
        {"a paper's question file missing", fixedPaper, 3, 40, {}, false,
         "\r\n\r\n\r\n题库文件“wydata/288853.mxy”无法读取，无法开始考试。" + upgrade},
        {"fewer questions than the session", fixedPaper, 3, 40, QStringList(39, "    01x"), true},
        {"a blank line before the session's end", markedAll, 10, 3, {"    01x", "", "    01x"}, true},
        {"a set number beyond the unit sets", unitPractice, 20, 1, {"    01x"}, true},
        {"a session without questions", markedAll, 10, 0, {"    01x"}, true},
        {"step lines beyond 32767", markedAll, 10, 400, QStringList(400, "    99x"), true},
    };
    // A case either writes a question file through prepareSession or only sets mode, offset and
    // count, which leaves the file missing.
    for (const Case& c : cases) {
        Bank b{{1}};
        if (c.writeFile)
            prepareSession(b, c.mode, c.offset, c.count, c.lines);
        else {
            beginSession(sessionState(), int16_t(c.mode), practice);
            sessionState().fileOffset = int16_t(c.offset);
            sessionState().questionCount = int16_t(c.count);
        }
        SessionState& s = sessionState();
        // Values that a successful start would change. All of them must survive the refusal.
        s.currentQuestion = 9;
        s.firstStepLine[1] = 77;
        s.stepFilePath = "previous";
        s.panelCloseAllowed = true;
        Reports r;
        FakeWindows w;
        EXPECT_FALSE(startLianXi(w)) << c.what;
        EXPECT_EQ(w.calls, QStringList{"told"}) << c.what;
        // The title and the damaged-bank prompt depend on whether the mode is a paper.
        EXPECT_EQ(w.titles, QStringList{startmessages::refusedTitle(isPaper(c.mode))}) << c.what;
        const QString prompt = c.prompt.isEmpty() ? startmessages::damagedPrompt(isPaper(c.mode)) : c.prompt;
        EXPECT_EQ(w.prompts, QStringList{prompt}) << c.what;
        EXPECT_EQ(r.keys, QStringList{"startlianxi"}) << c.what;
        EXPECT_EQ(s.currentQuestion, 9) << c.what;
        EXPECT_EQ(s.firstStepLine[1], 77) << c.what;
        EXPECT_EQ(s.stepFilePath, "previous") << c.what;
        EXPECT_TRUE(s.panelCloseAllowed) << c.what;
    }
}

// A question whose step block the step file cuts short, whose block holds lines that are not its
// own (a step file one step longer than the question file says puts every later question on
// its neighbour's lines), or whose first step shows a picture that does not load, would play
// another question's screen or a blank one: refused, naming the question, like a missing
// question file. Only the pictures of a question's first step are checked.
TEST(SessionStart, AStepBlockThatIsNotTheQuestionsOwnOrAFirstStepPictureThatDoesNotLoadIsRefused)
{
    // Set 19: question 1 (0901) has two steps, question 2 (0902) three; question 2's first
    // step shows a background and a picture layer.
    const auto steps = [](const QString& layerPicture) {
        // Set 19's step lines: question 0901 has steps 1 and 2, and question 0902 has steps 1 to
        // 3. Only 0902's first step names pictures, a background 700001 and a layer whose file is
        // given.
        return QStringList{stepLine(9, 1, 1), stepLine(9, 1, 2),
                           testsupport::StepLineBuilder()
                               .owner(902, 1)
                               .code("A215")
                               .background("700001")
                               .image(2, 10, 10, layerPicture)
                               .str(),
                           stepLine(9, 2, 2), stepLine(9, 2, 3)};
    };
    // A small white PNG, written as both picture files, so the intact case loads every first-step
    // picture.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const auto pngOf = [&] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }();
    const std::optional<int16_t> none;
    struct Case {
        const char* what;
        std::function<void(Bank&)> damage;
        bool starts;
        std::optional<int16_t> named; // the question the refusal names
        QString unreadable;           // or the file it names as unreadable
    };
    const std::vector<Case> cases = {
        {"intact", [](Bank&) {}, true, none},
        {"step file missing", [](Bank& b) { QFile::remove(b.data("288819.mxy")); }, false, none, "wydata/288819.mxy"},
        {"last block cut short", [&](Bank& b) { b.t.writeLines("wydata/288819.mxy", steps("700002").mid(0, 4)); }, false, 902},
        {"a question without steps", [](Bank& b) { b.t.writeLines("wydata/288869.mxy", {"    02x", "    00x"}); }, false, 902},
        {"the step file one step longer for question 1",
         [&](Bank& b) {
             QStringList l = steps("700002");
             // An extra 0901 step at index 2 pushes 0902's block down one line, so the refusal
             // names 0902.
             l.insert(2, stepLine(9, 1, 3));
             b.t.writeLines("wydata/288819.mxy", l);
         },
         false, 902},
        {"the question file one step longer for question 1",
         [](Bank& b) { b.t.writeLines("wydata/288869.mxy", {"    03x", "    02x"}); }, false, 901},
        {"a line of another question inside a block",
         [&](Bank& b) {
             QStringList l = steps("700002");
             // Index 4 is 0902's last step, replaced by a line of question 0903.
             l[4] = stepLine(9, 3, 3);
             b.t.writeLines("wydata/288819.mxy", l);
         },
         false, 902},
        {"background missing", [](Bank& b) { QFile::remove(b.data("700001.mxy")); }, false, 902},
        {"picture layer empty", [](Bank& b) { b.t.writeBytes("wydata/700002.mxy", {}); }, false, 902},
        {"picture layer garbage", [](Bank& b) { b.t.writeBytes("wydata/700002.mxy", "this is not a picture\r\n"); }, false, 902},
        {"a later step's picture missing does not count",
         [&](Bank& b) {
             QStringList l = steps("700002");
             // Step 2's background 709999 is never written. Only first steps are checked, so the
             // start succeeds.
             l[3] = testsupport::StepLineBuilder().owner(902, 2).code("A215").background("709999").str();
             b.t.writeLines("wydata/288819.mxy", l);
         },
         true, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an intact set 19 and its two pictures before its own damage is
        // applied.
        Bank b{{1}};
        prepareSession(b, markedAll, 10, 2, {"    02x", "    03x"});
        b.t.writeLines("wydata/288819.mxy", steps("700002"));
        b.t.writeBytes("wydata/700001.mxy", pngOf);
        b.t.writeBytes("wydata/700002.mxy", pngOf);
        c.damage(b);
        Reports r;
        FakeWindows w;
        EXPECT_EQ(startLianXi(w), c.starts);
        if (c.starts) {
            EXPECT_EQ(w.calls, QStringList({"unloadHome", "panelAndEditor"}));
        } else {
            EXPECT_EQ(w.calls, QStringList{"told"});
            EXPECT_EQ(w.titles, QStringList{"无法开始练习"});
            // A missing file is named as unreadable. Any other damage names the question.
            EXPECT_EQ(w.prompts, QStringList{c.unreadable.isEmpty() ? startmessages::damagedPrompt(false, c.named)
                                                                     : startmessages::unreadableFilePrompt(false, c.unreadable)});
            EXPECT_EQ(r.keys, QStringList{"startlianxi"});
        }
    }
}
