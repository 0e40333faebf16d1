// Question-set file names, the first-step table and question lines.
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace questionset;

// Each row's step file number is 288800 plus fileOffset plus sessionMode, and its question file is
// 50 above that. For example, unit 3 practice gives 3 + 20 = 23, so 288823 and 288873.
TEST(QuestionSetNames, WorkingFileNamesForUnitsPapersAndLists)
{
    struct Case {
        int fileOffset;
        int sessionMode;
        const char* step;
        const char* question;
    };
    // Every list-session row sums to 19, so all of those rows share 288819 and 288869 whatever
    // their split between offset and mode.
    const Case cases[] = {
        {3, 20, "/d/288823.mxy", "/d/288873.mxy"},  // unit 3 practice
        {7, 0, "/d/288807.mxy", "/d/288857.mxy"},   // paper slot 7
        {0, 0, "/d/288800.mxy", "/d/288850.mxy"},   // paper slot 0
        {17, 2, "/d/288819.mxy", "/d/288869.mxy"},  // list sessions: fileOffset = 19 - mode
        {14, 5, "/d/288819.mxy", "/d/288869.mxy"},
        {13, 6, "/d/288819.mxy", "/d/288869.mxy"},
        {11, 8, "/d/288819.mxy", "/d/288869.mxy"},
        {10, 9, "/d/288819.mxy", "/d/288869.mxy"},
        {5, 14, "/d/288819.mxy", "/d/288869.mxy"},
    };
    for (const Case& c : cases) {
        // Tags any failure with "offset+mode" so the failing row can be told apart.
        SCOPED_TRACE(testing::Message() << c.fileOffset << "+" << c.sessionMode);
        EXPECT_EQ(stepFilePath("/d/", c.fileOffset, c.sessionMode), QString::fromLatin1(c.step));
        EXPECT_EQ(questionFilePath("/d/", c.fileOffset, c.sessionMode), QString::fromLatin1(c.question));
    }
    // The step-text file takes no offset or mode, so it is one fixed number beside the folder.
    EXPECT_EQ(stepTextFilePath("/d/"), QStringLiteral("/d/288890.mxy"));
    // Two digits: the last two characters of "00" & n.
    EXPECT_EQ(numberText(5), QStringLiteral("05"));
    EXPECT_EQ(numberText(19), QStringLiteral("19"));
    // 105 gives "00105", and its last two characters are "05", so any hundreds digit is dropped.
    EXPECT_EQ(numberText(105), QStringLiteral("05"));
}

TEST(FirstStepTable, SumsStepCountsAndStopsAtBlankLine)
{
    const QStringList lines = {QStringLiteral("000105第一题"), QStringLiteral("000203第二题"),
                               QStringLiteral("000312第三题")};
    const std::vector<int16_t> table = firstStepLines(lines);
    // The table opens with 1 and adds each line's two-digit step count (the characters after the
    // four-digit code): 1, 1 + 5 = 6, 6 + 3 = 9, 9 + 12 = 21. That gives one entry more than there
    // are lines.
    EXPECT_EQ(table, (std::vector<int16_t>{1, 6, 9, 21}));
    // Step 2 of question 3 is line 10.
    EXPECT_EQ(stepLineNumber(table[2], 2), 10);

    const QStringList withBlank = {lines[0], lines[1], QStringLiteral("   "), lines[2]};
    // The all-space line ends the table, so the third question after it adds nothing.
    EXPECT_EQ(firstStepLines(withBlank), (std::vector<int16_t>{1, 6, 9}));

    // Letters in the count columns count as 0; a short line too.
    EXPECT_EQ(firstStepLines({QStringLiteral("0001ab"), QStringLiteral("01")}), (std::vector<int16_t>{1, 1, 1}));
}

TEST(FirstStepTable, HoldsAtMost500EntriesAndStopsBeforeOverflow)
{
    QStringList many;
    for (int i = 0; i < 600; ++i)
        many << QStringLiteral("000102题");
    const std::vector<int16_t> table = firstStepLines(many);
    // The leading 1 plus 499 lines fill the 500 entries, and the last 101 lines are ignored.
    ASSERT_EQ(table.size(), 500u);
    EXPECT_EQ(table[499], 1 + 2 * 499);

    QStringList huge;
    for (int i = 0; i < 400; ++i)
        huge << QStringLiteral("000199题");
    const std::vector<int16_t> big = firstStepLines(huge);
    // 1 + 99 * k stays within 32767 up to k = 330.
    ASSERT_EQ(big.size(), 331u);
    EXPECT_EQ(big.back(), 1 + 99 * 330);
}

TEST(FirstStepTable, ReadsTheQuestionFile)
{
    testsupport::TempFolder dir;
    dir.writeLines("288873.mxy", {QStringLiteral("000105一"), QStringLiteral("000203二")});
    EXPECT_EQ(readFirstStepLines(dir.file("288873.mxy")), (std::vector<int16_t>{1, 6, 9}));
    // A missing file yields only the leading 1, as an empty question list would.
    EXPECT_EQ(readFirstStepLines(dir.file("missing.mxy")), (std::vector<int16_t>{1}));
}

TEST(QuestionLineTest, PlainAndPictureForms)
{
    const QuestionLine plain(QStringLiteral("000107新建站点|命名为 web"));
    EXPECT_EQ(plain.stepCount(), 7);
    EXPECT_FALSE(plain.hasPicture());
    // In the plain form, each '|' in the text after the six-character prefix becomes a line break.
    EXPECT_EQ(plain.taskText(), QStringLiteral("新建站点\n命名为 web"));

    const QuestionLine pic(QStringLiteral("000103picture712345按图|操作"));
    EXPECT_EQ(pic.stepCount(), 3);
    EXPECT_TRUE(pic.hasPicture());
    EXPECT_EQ(pic.picture().text(), QStringLiteral("712345"));
    // In the picture form, "picture" and a six-character id follow the prefix, and the text after
    // them keeps its '|' as stored.
    EXPECT_EQ(pic.taskText(), QStringLiteral("按图|操作")); // shown as stored

    EXPECT_TRUE(QuestionLine(QStringLiteral("   ")).isBlank());
    EXPECT_EQ(QuestionLine(QStringLiteral("00")).stepCount(), 0);
    // A line too short for the count columns has no steps and no task text.
    EXPECT_EQ(QuestionLine(QStringLiteral("00")).taskText(), QString());
}

TEST(PictureIdTest, KeepMarkerAndUnsafeNamesNameNoFile)
{
    EXPECT_EQ(PictureId(QStringLiteral("700001")).fileIn("/d/"), QStringLiteral("/d/700001.mxy"));
    EXPECT_TRUE(PictureId(QStringLiteral("888888")).keepsCurrent());
    // The keep marker names no file, and neither does an empty id or an id with a slash, a
    // backslash or "..".
    for (const char* bad : {"888888", "", "../a1", "ab/cde", "ab\\cd", "a..b"})
        EXPECT_FALSE(PictureId(QString::fromLatin1(bad)).fileIn("/d/").has_value()) << bad;
}
