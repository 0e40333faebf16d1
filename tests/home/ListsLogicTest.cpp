// The marked-question and wrong-answer panels without their window: counters, the start
// button's decision and what a clear keeps.
#include "SessionFixture.h"

#include "home/ClearLists.h"
#include "home/ListPanels.h"

#include <gtest/gtest.h>

using namespace listpanels;

namespace {

// Each code is four characters, so a group's size in codes is its string length divided by four,
// as the counter checks below rely on.
const QString A = "0101", B = "0203", C = "0307";

// Builds n distinct four-character codes joined into one string: the first pair is i / 99 and the
// second is i % 99 + 1, both zero-padded. For example, i = 0 gives "0001", i = 98 gives "0099" and
// i = 99 gives "0101", so n = 600 yields 2400 characters.
QString codes(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("%1%2").arg(i / 99, 2, 10, QLatin1Char('0')).arg(i % 99 + 1, 2, 10, QLatin1Char('0'));
    return s;
}

} // namespace

// One rule for the counters, the practice of a group and the clear: code i goes by flag i, a
// code beyond the last flag is not reviewed, a flag beyond the last code counts nowhere, and a
// list without flags (or flags without a list) is no list.
TEST(ListsLogicTest, CountersPracticeAndClearGroupTheCodesAlike)
{
    // A fourth code, so that one flag leaves three unflagged codes.
    const QString D = "0104";
    struct Case {
        QString codes, flags;
        QString notReviewed, reviewed; // the two groups; both empty: no list
    } cases[] = {
        {A + B + C, "TFF", B + C, A},
        {"0101010201030104", "TF", "010201030104", "0101"}, // three codes beyond the flags
        {A + B + C + D, "T", B + C + D, A},
        {A + B, " xTFT ", A, B},    // anything but "T" is not reviewed; extra flags add nothing
        {A, "TTTT", "", A},
        {A + B, "tT", A, B},
        {"", "TFF", "", ""},        // flags without a list
        {A + B, "", "", ""},        // a list without flags
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.codes + "/" + c.flags).toStdString());
        const ReviewedBook book{c.codes, c.flags};
        // Both expected groups empty marks a case where neither the start nor the clear may act.
        const bool noList = c.notReviewed.isEmpty() && c.reviewed.isEmpty();

        // Counters are in codes, not characters: "TFF" over A+B+C leaves B+C, 8 characters, so
        // notReviewed must be 2.
        const Counts n = countReviewFlags(book);
        EXPECT_EQ(n.notReviewed, c.notReviewed.size() / 4);
        EXPECT_EQ(n.reviewed, c.reviewed.size() / 4);

        // Each group is started on the marked book. An empty group must give a message box, never
        // a launch of an empty list.
        for (const auto& [filter, group] : {std::pair{NotReviewed, c.notReviewed}, std::pair{Reviewed, c.reviewed}}) {
            const StartDecision d = decideStart(BookKind::Marked, filter, book);
            if (group.isEmpty()) {
                EXPECT_EQ(d.kind, StartDecision::Kind::Message) << "filter " << filter;
            } else {
                // ASSERT rather than EXPECT, so that plan.list is only compared on a decision that
                // really launches.
                ASSERT_EQ(d.kind, StartDecision::Kind::Launch) << "filter " << filter;
                EXPECT_EQ(d.plan.list, group) << "filter " << filter;
            }
        }

        // Clearing one group keeps exactly the other, which the counters then count.
        const auto clearNot = clearlists::clearedBook(NotReviewed, book);
        // clearedBook returns nothing when there is no list, so both results must be empty exactly
        // in the noList cases.
        const auto clearRev = clearlists::clearedBook(Reviewed, book);
        ASSERT_EQ(bool(clearNot), !noList);
        ASSERT_EQ(bool(clearRev), !noList);
        if (noList)
            continue;
        EXPECT_EQ(clearNot->kept.codes, c.reviewed);
        EXPECT_EQ(clearRev->kept.codes, c.notReviewed);
        // The kept book is recounted, so the untouched group's counter must survive the clear
        // unchanged.
        EXPECT_EQ(countReviewFlags(clearNot->kept).reviewed, n.reviewed);
        EXPECT_EQ(countReviewFlags(clearRev->kept).notReviewed, n.notReviewed);
    }
}

TEST(ListsLogicTest, ToggleFacesAndDescriptors)
{
    // The face name adds 50 when the toggle is on: 40 becomes "l20090" and 43 becomes "l20093".
    EXPECT_EQ(toggleFace(40, false), "l20040");
    EXPECT_EQ(toggleFace(40, true), "l20090");
    EXPECT_EQ(toggleFace(43, true), "l20093");
    EXPECT_EQ(reviewList(BookKind::Marked).background, "l20057");
    EXPECT_EQ(reviewList(BookKind::Wrong).background, "l20058");
    EXPECT_EQ(notReviewedCounter(BookKind::Marked).width, 360);
    EXPECT_EQ(reviewedCounter(BookKind::Marked).width, 240);
    EXPECT_EQ(reviewedCounter(BookKind::Wrong).height, 180);
}

TEST(ListsLogicTest, StartDecisionByFilter)
{
    // A is flagged reviewed while B and C are not, so filter 1 selects B+C, filter 2 selects A and
    // filter 3 selects all three.
    const ReviewedBook abc{A + B + C, "TFF"};
    struct Case {
        BookKind kind;
        int filter;
        ReviewedBook book;
        StartDecision::Kind kind_;
        QString promptOrList;
        int mode, offset;
    } cases[] = {
        {BookKind::Marked, 0, abc, StartDecision::Kind::Nothing, "", 0, 0},
        {BookKind::Marked, 1, {"", "TFF"}, StartDecision::Kind::Message, "您还没有已收藏题目！", 0, 0},
        {BookKind::Wrong, 1, {A + B, ""}, StartDecision::Kind::Message, "您还没有错题记录！", 0, 0},
        {BookKind::Marked, 1, abc, StartDecision::Kind::Launch, B + C, 10, 9},
        {BookKind::Marked, 2, abc, StartDecision::Kind::Launch, A, 11, 8},
        {BookKind::Marked, 3, abc, StartDecision::Kind::Launch, A + B + C, 9, 10},
        {BookKind::Wrong, 1, abc, StartDecision::Kind::Launch, B + C, 13, 6},
        {BookKind::Wrong, 2, abc, StartDecision::Kind::Launch, A, 14, 5},
        {BookKind::Wrong, 3, abc, StartDecision::Kind::Launch, A + B + C, 12, 7},
        {BookKind::Marked, 2, {A + B, "FF"}, StartDecision::Kind::Message, "您没有已复习的收藏题目！", 11, 8},
        {BookKind::Wrong, 2, {A + B, "FF"}, StartDecision::Kind::Message, "您还没有已复习的错题记录！", 14, 5},
        {BookKind::Marked, 1, {A + B, "TT"}, StartDecision::Kind::Message, "您没有未复习的收藏题目！", 10, 9},
        {BookKind::Wrong, 1, {A + B, "TT"}, StartDecision::Kind::Message, "您还没有未复习的错题记录！", 13, 6},
        // A list longer than its flags: the unflagged codes are not reviewed.
        {BookKind::Marked, 3, {A + B + C, "T"}, StartDecision::Kind::Launch, A + B + C, 9, 10},
        {BookKind::Marked, 1, {A + B + C, "TF"}, StartDecision::Kind::Launch, B + C, 10, 9},
        {BookKind::Marked, 2, {A + B + C, "FF"}, StartDecision::Kind::Message, "您没有已复习的收藏题目！", 11, 8},
    };
    for (const Case& c : cases) {
        const StartDecision d = decideStart(c.kind, c.filter, c.book);
        SCOPED_TRACE((c.book.codes + "/" + c.book.flags + " F=" + QString::number(c.filter)).toStdString());
        // Checked first so that the prompt, title and plan fields below are read only for the
        // decision kind that fills them.
        ASSERT_EQ(d.kind, c.kind_);
        if (d.kind == StartDecision::Kind::Message) {
            // Every prompt carries three CR LF pairs before the text; the window shows these as
            // three line breaks.
            EXPECT_EQ(d.prompt, "\r\n\r\n\r\n" + c.promptOrList);
            EXPECT_EQ(d.title, c.kind == BookKind::Marked ? "收藏题目练习" : "错题复习");
        }
        if (d.kind == StartDecision::Kind::Launch) {
            EXPECT_EQ(d.plan.list, c.promptOrList);
        }
        // A message can still carry a mode and offset when writesModeFirst is set, as in the "FF"
        // and "TT" rows that report 11/8 or 10/9 without launching.
        if (d.kind == StartDecision::Kind::Launch || d.writesModeFirst) {
            EXPECT_EQ(d.plan.sessionMode, c.mode);
            EXPECT_EQ(d.plan.fileOffset, c.offset);
            EXPECT_EQ(d.plan.sessionMode + d.plan.fileOffset, 19);
        }
    }
}

TEST(ListsLogicTest, StartTakesTheFirst500CodesOfTheChosenGroup)
{
    const QString list = codes(600);
    // All 600 codes are flagged 'F', so filter 1 picks every one of them.
    const StartDecision d = decideStart(BookKind::Wrong, 1, {list, QString(600, 'F')});
    ASSERT_EQ(d.kind, StartDecision::Kind::Launch);
    // 500 codes of four characters each make 2000 characters, so the list is cut at code 500.
    EXPECT_EQ(d.plan.list, list.left(2000));
}

TEST(ListsLogicTest, ConfirmationTexts)
{
    // Filter 0 means neither toggle is chosen, so no confirmation is asked.
    EXPECT_FALSE(clearlists::confirmation(BookKind::Marked, 0));
    struct Case {
        BookKind kind;
        int filter;
        QString title, question;
    } cases[] = {
        {BookKind::Marked, 1, "清除收藏的题目", "您确实要清除未复习的收藏题目吗？"},
        {BookKind::Marked, 2, "清除收藏的题目", "您确实要清除已复习的收藏题目吗？"},
        {BookKind::Marked, 3, "清除收藏的题目", "您确实要清除全部收藏题目吗？"},
        {BookKind::Wrong, 1, "清除我的错题", "您确实要清除未学习的我的错题题目吗？"},
        {BookKind::Wrong, 2, "清除我的错题", "您确实要清除已学习的我的错题题目吗？"},
        {BookKind::Wrong, 3, "清除我的错题", "您确实要清除全部我的错题题目吗？"},
    };
    for (const Case& c : cases) {
        const auto q = clearlists::confirmation(c.kind, c.filter);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->title, c.title);
        // The confirmation uses the same three-CR-LF prefix as the start prompts.
        EXPECT_EQ(q->prompt, "\r\n\r\n\r\n" + c.question);
    }
}

TEST(ListsLogicTest, WhatAClearKeeps)
{
    struct Case {
        int filter;
        ReviewedBook book;
        bool writes;
        QString codes, flags;
        // These say whether the not-reviewed and reviewed counters must read zero after the clear.
        // Clearing one group zeroes only that group's counter, and filter 3 zeroes both.
        bool zeroNot, zeroRev;
    } cases[] = {
        {0, {A + B + C, "TFF"}, false, "", "", false, false},
        {1, {"", "TFF"}, false, "", "", false, false},
        {1, {A + B, ""}, false, "", "", false, false},
        {1, {A + B + C, "TFF"}, true, A, "T", true, false},
        {2, {A + B + C, "TFF"}, true, B + C, "FF", false, true},
        {3, {A + B + C, "TFF"}, true, "", "", true, true},
        // A code beyond the flags is not reviewed: clearing the reviewed group keeps it, and
        // a flag other than "T" is rewritten "F".
        {2, {A + B + C, "Tx"}, true, B + C, "FF", false, true},
        {2, {A + B + C, "T"}, true, B + C, "FF", false, true},
        {1, {A + B + C, "TT"}, true, A + B, "TT", true, false},
        {3, {A + B + C, "T"}, true, "", "", true, true},
        // A partial last code is kept as it stands; the flag count rounds half to even.
        {1, {A + "02", "TT"}, true, A + "02", "TT", true, false},         // 1.5 -> 2
        {1, {A + B + "02", "TTT"}, true, A + B + "02", "TT", true, false}, // 2.5 -> 2
        {1, {A + "0", "TT"}, true, A + "0", "T", true, false},             // 1.25 -> 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.book.codes + "/" + c.book.flags + " F=" + QString::number(c.filter)).toStdString());
        // An empty result means no write at all, as for filter 0, an empty list or missing flags.
        // Otherwise kept holds the codes and flags to write back.
        const auto r = clearlists::clearedBook(c.filter, c.book);
        ASSERT_EQ(bool(r), c.writes);
        if (!r)
            continue;
        EXPECT_EQ(r->kept.codes, c.codes);
        EXPECT_EQ(r->kept.flags, c.flags);
        EXPECT_EQ(r->zeroNotReviewed, c.zeroNot);
        EXPECT_EQ(r->zeroReviewed, c.zeroRev);
    }
}

// Unlike the pure clearedBook, clearBook reads and writes the two marked-book files under the
// bank's path.
TEST(ListsLogicTest, ClearRewritesBothFilesAsOneLine)
{
    sessionfixture::Bank bank{{1}};
    // The surrounding spaces are dropped on reading, since the kept list below is exactly B+C.
    bank.t.writeLines("ksdata/288862.mxy", {" " + A + B + C + " "});
    bank.t.writeLines("ksdata/288872.mxy", {"TFF"});
    ASSERT_TRUE(clearlists::clearBook(bank.t.path(), BookKind::Marked, 2));
    // Each file is rewritten as a single line ending in CR LF. Filter 2 keeps the two unreviewed
    // codes and rewrites their flags as "FF".
    EXPECT_EQ(bank.t.readBytes("ksdata/288862.mxy"), (B + C + "\r\n").toLatin1());
    EXPECT_EQ(bank.t.readBytes("ksdata/288872.mxy"), QByteArray("FF\r\n"));

    ASSERT_TRUE(clearlists::clearBook(bank.t.path(), BookKind::Marked, 3));
    // Clearing everything still leaves one empty line in each file rather than deleting it.
    EXPECT_EQ(bank.t.readBytes("ksdata/288862.mxy"), QByteArray("\r\n"));
    EXPECT_EQ(bank.t.readBytes("ksdata/288872.mxy"), QByteArray("\r\n"));

    // Missing files: nothing is written.
    EXPECT_FALSE(clearlists::clearBook(bank.t.path(), BookKind::Wrong, 3));
    // The failed clear creates neither of the wrong-answer book's files.
    EXPECT_FALSE(QFile::exists(bank.ksdata("288863.mxy")));
    EXPECT_FALSE(QFile::exists(bank.ksdata("288873.mxy")));
}
