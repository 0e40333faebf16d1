// The question panel's display-free decisions: titles, task texts, the unfinished list,
// navigation, marks, picker pages, the exam clock, button sets and docking.
#include "session/PanelClock.h"
#include "session/PanelCommands.h"
#include "session/PanelGeometry.h"
#include "session/PanelPicker.h"
#include "session/PanelText.h"

#include <gtest/gtest.h>
#include <vector>

using namespace panel;

namespace {

// The fixture points s at the shared session state and resets it both before and after each test,
// so a test's changes cannot reach the next one.
class PanelLogic : public ::testing::Test {
protected:
    void SetUp() override { resetSessionState(); }
    void TearDown() override { resetSessionState(); }
    SessionState& s = sessionState();
};

} // namespace

TEST(PanelText, QuestionLineForms)
{
    struct Case {
        const char* line;
        bool picture;
        const char* id;
        const char* loaded;  // text of a question load
        const char* demo;    // text of a demonstration request
    };
    // Each line starts with six characters that are dropped; the text begins at the seventh. For
    // "0001031" that leaves "1", and "000103" leaves nothing. Only a lowercase "picture" after the
    // prefix marks a picture: its id runs up to the first non-ASCII character, and the rest is the
    // task text.
    const Case cases[] = {
        {"0001 3打开站点", false, "", "打开站点", "打开站点"},
        {"0001 3第一行|第二行", false, "", "第一行\n第二行", "第一行|第二行"},
        {"0001 3a||b|", false, "", "a\n\nb\n", "a||b|"},
        {"0001 3picturel30001看图|设置背景", true, "l30001", "看图|设置背景", "看图|设置背景"},
        {"0001 3Picturel30001看图|x", false, "", "Picturel30001看图\nx", "Picturel30001看图|x"},
        {"0001 3PICTURE", false, "", "PICTURE", "PICTURE"},
        {"0001 3picturel3", true, "l3", "", ""},
        {"0001 3picture", true, "", "", ""},
        {"0001 3pictur", false, "", "pictur", "pictur"},
        {"0001 ", false, "", "", ""},
        {"", false, "", "", ""},
        {"000103", false, "", "", ""},
        {"0001031", false, "", "1", "1"},
    };
    // The same line goes through both readers. They differ only in the text: the loaded form turns
    // each '|' into a newline, so "a||b|" becomes "a", empty, "b", empty. The demonstration form
    // keeps the bars.
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const TaskText t = loadedTaskText(line);
        EXPECT_EQ(t.hasPicture, c.picture) << c.line;
        EXPECT_EQ(t.pictureId, QString::fromUtf8(c.id)) << c.line;
        EXPECT_EQ(t.text, QString::fromUtf8(c.loaded)) << c.line;
        const TaskText d = demoTaskText(line);
        EXPECT_EQ(d.hasPicture, c.picture) << c.line;
        EXPECT_EQ(d.pictureId, QString::fromUtf8(c.id)) << c.line;
        EXPECT_EQ(d.text, QString::fromUtf8(c.demo)) << c.line;
    }
}

// Traced from the cases below, shownCode adds 100 and keeps four digits, so code 1105 shows as
// "1205". doneText reports unfinished only for the exact string "F"; empty, lowercase or padded
// values all read as done.
TEST(PanelText, ShownCodeAndDoneText)
{
    EXPECT_EQ(shownCode(1), QStringLiteral("0101"));
    EXPECT_EQ(shownCode(0), QStringLiteral("0100"));
    EXPECT_EQ(shownCode(1105), QStringLiteral("1205"));
    // 9950 plus 100 is 10050, and only its last four digits remain.
    EXPECT_EQ(shownCode(9950), QStringLiteral("0050")); // cut to the last four digits
    EXPECT_EQ(doneText(QStringLiteral("F")), QStringLiteral("(未完成)"));
    EXPECT_EQ(doneText(QStringLiteral("T")), QStringLiteral("(已完成)"));
    EXPECT_EQ(doneText(QString()), QStringLiteral("(已完成)"));
    EXPECT_EQ(doneText(QStringLiteral("f")), QStringLiteral("(已完成)"));
    EXPECT_EQ(doneText(QStringLiteral("F ")), QStringLiteral("(已完成)"));
}

// One set of numbers serves every mode. fileOffset 3 shows as "4套" or "4单元", and sourceIndex 22 as
// "错23". The code 1 appears as "(0101)". The module name "网页制作" is cut to its first two
// characters.
TEST_F(PanelLogic, TitleForEverySessionMode)
{
    s.moduleName = QStringLiteral("网页制作");
    s.questionCount = 40;
    s.fileOffset = 3;
    s.sourceIndex = 22;
    s.questionCodes[6] = 1;      // question 7: unit 0, question 1
    s.questionDone[6] = QStringLiteral("F");
    struct Case {
        int16_t mode;
        const char* title;
    };
    const Case cases[] = {
        {fixedPaper, "网页 4套第7题(0101)"},
        {paperWrongReview, "网页 错23-7/40(0101)(未完成)"},
        {unitDone, "网页 已7/40(0101)(未完成)"},
        {unitNotDone, "网页 未7/40(0101)(未完成)"},
        {randomPaper, "网页 随3-7(0101)"},
        {markedAll, "网页 藏7/40(0101)(未完成)"},
        {markedNotReviewed, "网页 藏7/40(0101)(未完成)"},
        {markedReviewed, "网页 藏7/40(0101)(未完成)"},
        {wrongAll, "网页 复7/40(0101)(未完成)"},
        {wrongNotReviewed, "网页 复7/40(0101)(未完成)"},
        {wrongReviewed, "网页 复7/40(0101)(未完成)"},
        {unitPractice, "网页 4单元7/40题(未完成)"},
    };
    // Each case starts a fresh session in practice before asking for the title of question 7, so
    // only the mode changes from case to case.
    for (const Case& c : cases) {
        beginSession(s, c.mode, practice);
        const auto title = panelTitle(s, 7);
        ASSERT_TRUE(title.has_value()) << c.mode;
        EXPECT_EQ(*title, QString::fromUtf8(c.title)) << c.mode;
    }
    // These modes have no title form, so panelTitle gives no value rather than an empty string.
    for (int16_t other : {1, 3, 4, 7, 15, 19, 21, -1}) {
        beginSession(s, other, practice);
        EXPECT_FALSE(panelTitle(s, 7).has_value()) << other;
    }
    // A question that was done when the session started, and a module name of one character.
    beginSession(s, unitPractice, practice);
    // With fileOffset 0 the unit shows as 1. A one-character module name is kept whole.
    s.fileOffset = 0;
    s.questionDone[6] = QStringLiteral("T");
    s.moduleName = QStringLiteral("W");
    EXPECT_EQ(*panelTitle(s, 7), QStringLiteral("W 1单元7/40题(已完成)"));
    // A question completed in this session keeps "(已完成)" when it is loaded again.
    s.questionDone[6] = QStringLiteral("F");
    // Any status of 4 or more reads as completed, even though questionDone still holds "F" from
    // the start of the session.
    for (int16_t status : {4, 5, 6, 7}) {
        s.questionStatus[6] = status;
        EXPECT_EQ(*panelTitle(s, 7), QStringLiteral("W 1单元7/40题(已完成)")) << status;
    }
    // Status 3 is below 4, so with questionDone "F" the title falls back to unfinished.
    s.questionStatus[6] = 3;
    EXPECT_EQ(*panelTitle(s, 7), QStringLiteral("W 1单元7/40题(未完成)"));
    // Question numbers are 1-based. Both 0 and 501 are out of range and give no title.
    EXPECT_FALSE(panelTitle(s, 0).has_value());
    EXPECT_FALSE(panelTitle(s, 501).has_value());
}

// A question is listed as unfinished when its status is below 4. Only the first questionCount
// entries are looked at.
TEST_F(PanelLogic, UnfinishedList)
{
    s.questionCount = 6;
    // Statuses 0, 1, 3 and 2 sit at positions 1, 2, 4 and 6. The 4 and the 7 count as done, so
    // those positions are left out.
    s.questionStatus = {0, 1, 4, 3, 7, 2};
    EXPECT_EQ(unfinishedList(s), QStringLiteral("未完成的题目 1 2 4 6"));
    s.questionStatus = {4, 5, 6, 7, 4, 5};
    EXPECT_EQ(unfinishedList(s), QStringLiteral("未完成的题目"));
    s.questionStatus[6] = 0; // beyond the session: not listed
    EXPECT_EQ(unfinishedList(s), QStringLiteral("未完成的题目"));
    s.questionCount = 0;
    EXPECT_EQ(unfinishedList(s), QStringLiteral("未完成的题目"));
    s.questionCount = 500;
    s.questionStatus.fill(4);
    // A full 500-question session checks that the last slot is still read. Index 499 is listed as
    // question 500.
    s.questionStatus[499] = 1;
    EXPECT_EQ(unfinishedList(s), QStringLiteral("未完成的题目 500"));
}

// previousQuestion stops at 1 and nextQuestion stops at count. A button is enabled only when
// moving would change the question, so a one-question session has both disabled.
TEST(PanelCommands, Navigation)
{
    struct Case {
        int q, count, previous, next;
        bool previousEnabled, nextEnabled;
    };
    const Case cases[] = {
        {1, 10, 1, 2, false, true},
        {5, 10, 4, 6, true, true},
        {10, 10, 9, 10, true, false},
        {1, 1, 1, 1, false, false},
        {40, 40, 39, 40, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previousQuestion(c.q, c.count), c.previous) << c.q << "/" << c.count;
        EXPECT_EQ(nextQuestion(c.q, c.count), c.next) << c.q << "/" << c.count;
        const NavigationButtons b = navigationButtons(c.q, c.count);
        EXPECT_EQ(b.previousEnabled, c.previousEnabled) << c.q << "/" << c.count;
        EXPECT_EQ(b.nextEnabled, c.nextEnabled) << c.q << "/" << c.count;
    }
    // A number outside the session is brought back into it.
    EXPECT_EQ(clampQuestion(0, 10), 1);
    EXPECT_EQ(clampQuestion(-3, 10), 1);
    EXPECT_EQ(clampQuestion(11, 10), 10);
    // An empty session still gives question 1.
    EXPECT_EQ(clampQuestion(3, 0), 1);
    // A number past the end is clamped first, so the next question from 12 of 10 is 10, not 11 or
    // 13.
    EXPECT_EQ(nextQuestion(12, 10), 10);
}

// The table shows the status as bit flags: 1 for visited, 2 for marked and 4 for completed.
// Marking sets 2 and unmarking clears it. The mark button shows only while 2 is clear.
TEST(PanelCommands, MarkAndUnmark)
{
    // status: after mark, after unmark, mark button visible
    const int table[8][3] = {
        {2, 0, 1}, {3, 1, 1}, {2, 0, 0}, {3, 1, 0}, {6, 4, 1}, {7, 5, 1}, {6, 4, 0}, {7, 5, 0},
    };
    for (int16_t v = 0; v < 8; ++v) {
        EXPECT_EQ(markedStatus(v), table[v][0]) << v;
        EXPECT_EQ(unmarkedStatus(v), table[v][1]) << v;
        EXPECT_EQ(markButtonVisible(v), table[v][2] == 1) << v;
    }
    // Mark and unmark are inverse on a visited, completed question.
    EXPECT_EQ(unmarkedStatus(markedStatus(5)), 5);
    // Values that are no status combination are left alone.
    EXPECT_EQ(markedStatus(8), 8);
    // 8 and -1 fall outside the eight combinations and come back unchanged from both functions.
    EXPECT_EQ(unmarkedStatus(8), 8);
    EXPECT_EQ(markedStatus(-1), -1);
}

// Practice faces follow the command's index: Previous is 0 and gives "l01000", while Unmark is 11
// and gives "l01011". In an exam, Mark and Unmark take their own faces.
TEST(PanelCommands, FacesByIndexAndTheExamsMarkFaces)
{
    struct Case {
        Command command;
        SessionKind kind;
        const char* face;
    };
    const Case cases[] = {
        {Command::Previous, SessionKind::Practice, "l01000"}, {Command::Mark, SessionKind::Practice, "l01003"},
        {Command::Unmark, SessionKind::Practice, "l01011"},   {Command::Mark, SessionKind::Exam, "l01053"},
        {Command::Unmark, SessionKind::Exam, "l01054"},       {Command::AnswerPeek, SessionKind::Exam, "l01010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faceName(c.command, c.kind), QLatin1String(c.face)) << int(c.command);
}

TEST(PanelCommands, EachSessionHasTheCommandsOfItsKind)
{
    // An exam is a paper in exam mode; every other session, a paper after the answer peek or in
    // its review included, is practice, whatever panelMode a stale state holds.
    struct Case {
        int16_t sessionMode, panelMode;
        SessionKind kind;
    };
    // Exam needs both a paper mode and panelMode exam. unitPractice, markedAll and the paper
    // review stay Practice even when panelMode says exam.
    const Case cases[] = {
        {fixedPaper, exam, SessionKind::Exam},           {randomPaper, exam, SessionKind::Exam},
        {fixedPaper, practice, SessionKind::Practice},   {randomPaper, practice, SessionKind::Practice},
        {unitPractice, practice, SessionKind::Practice}, {unitPractice, exam, SessionKind::Practice},
        {markedAll, practice, SessionKind::Practice},    {wrongNotReviewed, exam, SessionKind::Practice},
        {paperWrongReview, exam, SessionKind::Practice}, {unitDone, 0, SessionKind::Practice},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sessionKind(c.sessionMode, c.panelMode), c.kind) << c.sessionMode << " " << c.panelMode;

    // The two kinds swap three commands of the bottom row. The six shared commands exist in both
    // kinds but are not part of the bottom row, so the set never reports them as visible.
    const Command examOnly[] = {Command::HandIn, Command::CandidateInfo, Command::AnswerPeek};
    const Command practiceOnly[] = {Command::Leave, Command::Hint, Command::Demonstration};
    for (const SessionKind kind : {SessionKind::Practice, SessionKind::Exam}) {
        const bool exam = kind == SessionKind::Exam;
        const ButtonSet set = buttonSet(kind);
        EXPECT_EQ(set.unfinishedBoxVisible, !exam);
        for (const Command c : examOnly) {
            EXPECT_EQ(hasCommand(kind, c), exam) << int(c);
            EXPECT_EQ(set.visible(c), exam) << int(c);
        }
        for (const Command c : practiceOnly) {
            EXPECT_EQ(hasCommand(kind, c), !exam) << int(c);
            EXPECT_EQ(set.visible(c), !exam) << int(c);
        }
        for (const Command c : {Command::Previous, Command::Next, Command::Redo, Command::Mark, Command::Picker,
                                Command::Unmark}) {
            EXPECT_TRUE(hasCommand(kind, c)) << int(c);
            EXPECT_FALSE(set.visible(c)) << int(c); // not of the bottom row
        }
    }
    // Commands are indexed 0 to 11, so 12 and -1 map to no command.
    EXPECT_EQ(commandAt(8), Command::HandIn);
    EXPECT_EQ(commandAt(11), Command::Unmark);
    EXPECT_EQ(commandAt(12), std::nullopt);
    EXPECT_EQ(commandAt(-1), std::nullopt);
}

// A page holds 40 buttons, and the last page is (count - 1) / 40. For 500 questions that is 499 /
// 40 = 12. Page 12 starts at 12 x 40 + 1 = 481 and shows 20 buttons. A page past the end, or a
// negative one, is clamped into 0 to lastPage.
TEST_F(PanelLogic, PickerPagesByQuestionCount)
{
    struct Case {
        int count, page;      // asked
        int shownPage, lastPage, shown, firstCaption;
        bool paging;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, false},
        {25, 0, 0, 0, 25, 1, false},
        {40, 0, 0, 0, 40, 1, false},
        {41, 0, 0, 1, 40, 1, true},
        {41, 1, 1, 1, 1, 41, true},
        {41, 2, 1, 1, 1, 41, true},     // clamped to the last page
        {80, 1, 1, 1, 40, 41, true},
        {81, 2, 2, 2, 1, 81, true},
        {500, 12, 12, 12, 20, 481, true},
        {500, 13, 12, 12, 20, 481, true},
        {40, -1, 0, 0, 40, 1, false},
    };
    for (const Case& c : cases) {
        s.questionCount = int16_t(c.count);
        const PickerPage p = pickerPage(s, c.page);
        EXPECT_EQ(p.page, c.shownPage) << c.count << " p" << c.page;
        EXPECT_EQ(p.lastPage, c.lastPage) << c.count;
        EXPECT_EQ(p.shownCount, c.shown) << c.count << " p" << c.page;
        EXPECT_EQ(p.pagingVisible, c.paging) << c.count;
        // All 40 buttons are checked on every page. Those past shownCount must be hidden, and the
        // visible ones number their questions on from the page's first caption.
        for (int i = 1; i <= 40; ++i) {
            const PickerButton& b = p.buttons[i - 1];
            EXPECT_EQ(b.visible, i <= c.shown) << c.count << " p" << c.page << " b" << i;
            if (b.visible) {
                EXPECT_EQ(b.caption, QString::number(c.firstCaption + i - 1));
            }
        }
        // pickerLastPage gives the same last page from the count alone. For a count of 0 it gives
        // 0.
        EXPECT_EQ(pickerLastPage(c.count), c.lastPage) << c.count;
    }
    // Button 7 on page 2 stands for question 87.
    EXPECT_EQ(pickedQuestion(2, 7), 87);
}

TEST_F(PanelLogic, PickerFacesByStatus)
{
    // The face ignores the completed bit. A marked status (2, 3, 6, 7) shows one face. Otherwise a
    // visited status (1, 5) shows a second face, and an unvisited one (0, 4) the third.
    const char* faces[8] = {"l01030", "l01031", "l01032", "l01032", "l01030", "l01031", "l01032", "l01032"};
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(pickerFace(v), QString::fromLatin1(faces[v])) << v;
    s.questionCount = 3;
    s.questionStatus[0] = 5; // completed and visited, not marked: shows as visited
    s.questionStatus[1] = 2; // marked, never visited
    // The built page takes each button's face from the status of its question, so question 3,
    // still at status 0, keeps the unvisited face.
    const PickerPage p = pickerPage(s, 0);
    EXPECT_EQ(p.buttons[0].face, QStringLiteral("l01031"));
    EXPECT_EQ(p.buttons[1].face, QStringLiteral("l01032"));
    EXPECT_EQ(p.buttons[2].face, QStringLiteral("l01030"));
}

// The bar is rounded from frame x (50 - minutes) / 50. A tick shows the minutes it is given and
// hands back one less, except the tick at 1, which shows 0 and times out.
TEST(PanelClock, TicksOfAPaper)
{
    const int frame = 137; // PTime's width in pixels
    // Tick k shows 51 - k minutes with (k - 1) / 50 of the bar; the last one, the time-out,
    // shows no minute left and the whole bar.
    ClockTick t = clockTick(SessionKind::Exam, 50, frame);
    EXPECT_FALSE(t.stop);
    EXPECT_EQ(t.caption, QStringLiteral("剩余50分钟"));
    EXPECT_EQ(t.barWidth, 0);
    EXPECT_EQ(t.minutesAfter, 49);
    EXPECT_FALSE(t.timeOut);

    // This is the second tick: one fiftieth of the bar is filled.
    t = clockTick(SessionKind::Exam, 49, frame);
    EXPECT_EQ(t.caption, QStringLiteral("剩余49分钟"));
    EXPECT_EQ(t.barWidth, 3); // 137 / 50 = 2.74
    EXPECT_EQ(t.minutesAfter, 48);
    EXPECT_FALSE(t.timeOut);

    t = clockTick(SessionKind::Exam, 2, frame);
    EXPECT_EQ(t.caption, QStringLiteral("剩余2分钟"));
    EXPECT_EQ(t.barWidth, 132); // 137 x 48 / 50 = 131.52
    EXPECT_FALSE(t.timeOut);

    t = clockTick(SessionKind::Exam, 1, frame);
    EXPECT_EQ(t.caption, QStringLiteral("剩余0分钟"));
    EXPECT_EQ(t.barWidth, frame);
    EXPECT_EQ(t.minutesAfter, 0);
    EXPECT_TRUE(t.timeOut);

    // Fifty ticks from the start reach the time-out exactly once, on the last.
    int minutes = ExamMinutes;
    // Each tick is fed the minutesAfter of the one before, as the panel's timer would do.
    int timeOuts = 0;
    for (int k = 1; k <= 50; ++k) {
        const ClockTick tick = clockTick(SessionKind::Exam, minutes, frame);
        EXPECT_EQ(tick.caption, clockCaption(k == 50 ? 0 : 51 - k));
        EXPECT_EQ(tick.timeOut, k == 50) << k;
        timeOuts += tick.timeOut;
        minutes = tick.minutesAfter;
    }
    EXPECT_EQ(timeOuts, 1);
}

// Outside an exam, a tick leaves the minutes as they are, shows no caption and never times out.
// This holds even at 1 minute, where an exam would end.
TEST(PanelClock, OutsideExamsTheClockOnlyStops)
{
    // Every session that is not a paper, and a paper out of exam mode (the answer peek, the
    // review, or no session begun yet): the clock stops, even at its last minute.
    struct Case {
        int16_t sessionMode, panelMode;
    };
    std::vector<Case> cases{{fixedPaper, practice}, {randomPaper, practice}, {fixedPaper, 0}, {randomPaper, 0}};
    for (int16_t mode : {2, 5, 6, 9, 10, 11, 12, 13, 14, 20})
        cases.push_back({mode, exam});
    for (const Case& c : cases) {
        for (const int minutes : {50, 1}) {
            const ClockTick t = clockTick(sessionKind(c.sessionMode, c.panelMode), minutes, 137);
            EXPECT_TRUE(t.stop) << c.sessionMode << " " << c.panelMode;
            EXPECT_FALSE(t.timeOut) << c.sessionMode << " " << c.panelMode;
            EXPECT_EQ(t.minutesAfter, minutes) << c.sessionMode << " " << c.panelMode;
            EXPECT_TRUE(t.caption.isEmpty()) << c.sessionMode << " " << c.panelMode;
        }
    }
    // clockBarWidth is the rounding both ends rely on: nothing at 50 minutes left, the whole frame
    // at none.
    EXPECT_EQ(clockBarWidth(137, 50), 0);
    EXPECT_EQ(clockBarWidth(137, 0), 137);
}

// The docked panel's bottom-right corner meets the editor's: 112 + 800 - 332 = 580 and 84 + 600 -
// 242 = 442. The minimised panel sits at the editor's bottom-left, at y = 84 + 600 - 58 = 626.
TEST(PanelGeometry, DockedAndMinimisedRectangles)
{
    // An 800 x 600 editor at 112, 84 (a 1024 x 768 screen) with the 332 x 242 panel.
    const QRect editor(112, 84, 800, 600);
    EXPECT_EQ(dockedRect(editor, QSize(332, 242)), QRect(580, 442, 332, 242));
    EXPECT_EQ(dockedRect(editor, QSize(332, 242)).bottomRight(), editor.bottomRight());
    EXPECT_EQ(minimisedRect(editor, QSize(54, 58)), QRect(112, 626, 54, 58));
    // A maximised editor at the screen's corner.
    EXPECT_EQ(dockedRect(QRect(0, 0, 800, 600), QSize(332, 242)), QRect(468, 358, 332, 242));
}

// Places are given as QRectF in the panel's own units. Equal rectangles mean the exam and practice
// commands swap in the same slot.
TEST(PanelGeometry, ButtonPlaces)
{
    // Both bottom-row sets share three places; mark and unmark share one.
    EXPECT_EQ(commandRect(8), commandRect(5));
    EXPECT_EQ(commandRect(9), commandRect(6));
    EXPECT_EQ(commandRect(10), commandRect(7));
    EXPECT_EQ(commandRect(11), commandRect(3));
    EXPECT_EQ(commandRect(4), QRectF(4110, 15, 720, 330));
    EXPECT_EQ(commandRect(7), QRectF(3930, 2355, 870, 330));
    // Picker grid and its three buttons below it.
    EXPECT_EQ(pickerButtonRect(1), QRectF(60, 150, 450, 450));
    EXPECT_EQ(pickerButtonRect(40), QRectF(4380, 1590, 450, 450));
    // The close button is centred between the other two: (840 + 3315 + 825) / 2 - 825 / 2 =
    // 2077.5.
    EXPECT_EQ(pickerCloseRect(), QRectF(2077.5, 2580, 825, 330));
    EXPECT_EQ(pickerPreviousRect(), QRectF(840, 2580, 825, 330));
    EXPECT_EQ(pickerNextRect(), QRectF(3315, 2580, 825, 330));
    // The input-method setting button shares the right edge of the label.
    EXPECT_EQ(imeSettingRect().right(), imeLabelRect().right());
    EXPECT_EQ(imeSettingRect().left(), 4605);
}
