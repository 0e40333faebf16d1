// Session-state helpers shared by every window: status tests, code texts, working files.
#include "core/SessionState.h"

#include <gtest/gtest.h>

// The table gives the three tests for the values 0 to 7. A value counts as completed when it is 4
// or more, and as marked when its 2 bit is set. It counts as unfinished exactly when it is not
// completed; the 1 bit changes none of the three.
TEST(SessionState, StatusTests)
{
    // value: completed, marked, unfinished
    const bool table[8][3] = {
        {false, false, true}, {false, false, true}, {false, true, true},  {false, true, true},
        {true, false, false}, {true, false, false}, {true, true, false},  {true, true, false},
    };
    for (int v = 0; v < 8; ++v) {
        // Streaming v names the failing value in the message.
        EXPECT_EQ(isCompleted(int16_t(v)), table[v][0]) << v;
        EXPECT_EQ(isMarked(int16_t(v)), table[v][1]) << v;
        EXPECT_EQ(isUnfinished(int16_t(v)), table[v][2]) << v;
    }
}

TEST(SessionState, CodeTextAndWorkingFiles)
{
    // codeText pads with leading zeros to four digits and leaves a four-digit number as it is.
    EXPECT_EQ(codeText(5), QStringLiteral("0005"));
    EXPECT_EQ(codeText(1203), QStringLiteral("1203"));

    // Resetting first keeps fields left by another test out of the built paths.
    resetSessionState();
    SessionState& s = sessionState();
    s.dataPath = QStringLiteral("/p/bank/");
    struct Case {
        int16_t mode, offset;
        const char *step, *question;
    };
    // In every case the question file's number is the step file's plus 50. The mode and offset
    // pick the step number, e.g. fixedPaper with offset 3 gives 288803 and 288853.
    const Case cases[] = {
        {fixedPaper, 3, "/p/bank/288803.mxy", "/p/bank/288853.mxy"},
        {unitPractice, 5, "/p/bank/288825.mxy", "/p/bank/288875.mxy"},
        {markedAll, 10, "/p/bank/288819.mxy", "/p/bank/288869.mxy"},
        {fixedPaper, 0, "/p/bank/288800.mxy", "/p/bank/288850.mxy"},
    };
    for (const Case& c : cases) {
        beginSession(s, c.mode, practice);
        s.fileOffset = c.offset;
        buildSessionPaths(s);
        EXPECT_EQ(s.stepFilePath, QString::fromLatin1(c.step));
        EXPECT_EQ(s.questionFilePath, QString::fromLatin1(c.question));
        // The step-text file stays the same whatever the mode or offset.
        EXPECT_EQ(s.stepTextFilePath, QStringLiteral("/p/bank/288890.mxy"));
    }
    resetSessionState();
    EXPECT_EQ(sessionState().dataPath, QString());
    // Entry 499 shows the reset zeroes the statuses up to that index.
    EXPECT_EQ(sessionState().questionStatus[499], 0);
}
