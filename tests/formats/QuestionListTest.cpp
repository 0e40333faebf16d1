// Question codes and lists: the text forms, counting, cutting, membership.
#include "formats/QuestionList.h"

#include <gtest/gtest.h>

using namespace questionlist;

TEST(QuestionList, CodeTextFromNumberAndFromUnitAndQuestion)
{
    struct Case { int code; QString text; };
    // Codes are zero-padded to four digits, and only the last four digits of a larger number are
    // kept, so 12345 gives "2345".
    for (const Case& c : {Case{7, "0007"}, Case{1203, "1203"}, Case{0, "0000"}, Case{102, "0102"}, Case{12345, "2345"}})
        EXPECT_EQ(codeText(c.code), c.text) << c.code;
    // The two-argument form is unit times 100 plus question: unit 12, question 3 gives 1203, shown
    // as "1203".
    EXPECT_EQ(codeText(0, 7), "0007");
    EXPECT_EQ(codeText(12, 3), "1203");
    EXPECT_EQ(codeText(2, 1), "0201");
}

TEST(QuestionList, CodeValueReadsLeadingDigitsOfFourCharacters)
{
    struct Case { QString text; int value; };
    // At most four characters are read, stopping at the first non-digit: "01a2" gives 1, a leading
    // blank gives 0, and "123456" gives 1234.
    for (const Case& c : {Case{"0102", 102}, Case{"0007", 7}, Case{"01a2", 1}, Case{"ab12", 0}, Case{"", 0},
                          Case{"123456", 1234}, Case{" 012", 0}})
        EXPECT_EQ(codeValue(c.text), c.value) << c.text.toStdString();
}

TEST(QuestionList, CountAndCodesIgnoreATrailingPartialCode)
{
    // The count is the length divided by four, rounded down, so 30 characters count 7 codes.
    EXPECT_EQ(listCount(""), 0);
    EXPECT_EQ(listCount("0101020"), 1);
    EXPECT_EQ(listCount(QString(30, '1')), 7);
    const QString list = "0101020303";
    EXPECT_EQ(listCode(list, 1), "0101");
    EXPECT_EQ(listCode(list, 2), "0203");
    // A trailing partial code is not counted but is still returned by position; positions start at
    // 1.
    EXPECT_EQ(listCode(list, 3), "03");
    EXPECT_EQ(listCode(list, 4), "");
    EXPECT_EQ(listCode(list, 0), "");
}

TEST(QuestionList, MembershipNeverStraddlesTwoCodes)
{
    EXPECT_TRUE(listSet("").isEmpty());
    const ListSet set = listSet("01010203");
    EXPECT_EQ(set.codes.size(), 2);
    EXPECT_FALSE(setHas(set, 102)); // "0102" lies across the two codes of the plain list
    // Codes match only at offsets that are multiples of four.
    EXPECT_FALSE(setHas(set, 1010));
    EXPECT_TRUE(setHas(set, 203));
    EXPECT_TRUE(setHas(set, 101));
    EXPECT_FALSE(listHas("01010203", "0102"));
    EXPECT_TRUE(listHas("01010203", "0203"));
    EXPECT_EQ(listIndexOf("010102030305", "0305"), 3);
}

TEST(QuestionList, CutKeepsFiveHundredCodes)
{
    QString list;
    // This builds 501 codes; the cut keeps the first 500, which is the first 2000 characters.
    for (int i = 0; i < 501; ++i)
        list += codeText(i % 20, i % 99 + 1);
    EXPECT_EQ(listCount(listCut(list)), 500);
    EXPECT_EQ(listCut(list), list.left(2000));
    EXPECT_EQ(listCut("0101"), "0101");
}

TEST(QuestionList, AppendAndRemoveAt)
{
    EXPECT_EQ(listAppend("0101", "0203"), "01010203");
    EXPECT_EQ(listRemoveAt("010102030305", 2), "01010305");
    EXPECT_EQ(listRemoveAt("010102030305", 1), "02030305");
    EXPECT_EQ(listRemoveAt("010102030305", 3), "01010203");
    // Positions start at 1, and a position of 0 or past the last code leaves the list unchanged.
    EXPECT_EQ(listRemoveAt("010102030305", 4), "010102030305");
    EXPECT_EQ(listRemoveAt("010102030305", 0), "010102030305");
}
