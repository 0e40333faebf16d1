/*
 * Holds each panel's fixed texts and indexes in one function-local static per BookKind. It builds
 * the start button's decision from a book's trimmed codes and flags: grouping goes to
 * countReviewGroups and the plan to launch::reviewPractice. Every message prompt begins with the
 * same three line breaks. The damaged and folder notes join a list's own text to a closing
 * instruction.
 */
#include "ListPanels.h"

#include "HomeLayout.h"

#include "formats/Columns.h"
#include "session/SaveFailure.h"

namespace listpanels {

namespace {

// This is the prefix of each prompt built here, matching the StartDecision::prompt rule.
const QString kBreaks = QStringLiteral("\r\n\r\n\r\n");

} // namespace

const ReviewList& reviewList(BookKind kind)
{
    // Both statics are built on the first call, their fields in the order ReviewList declares
    // them.
    static const ReviewList marked{BookKind::Marked,
                                   18,
                                   QStringLiteral("l20057"),
                                   22,
                                   23,
                                   40,
                                   41,
                                   QStringLiteral("收藏题目练习"),
                                   QStringLiteral("您还没有已收藏题目！"),
                                   QStringLiteral("您没有未复习的收藏题目！"),
                                   QStringLiteral("您没有已复习的收藏题目！"),
                                   QStringLiteral("收藏题目的记录已损坏，无法开始练习。"),
                                   QStringLiteral("收藏题目的记录已损坏，题数无法读出。"),
                                   QStringLiteral("收藏题目的记录文件的位置上有一个同名的文件夹，题数无法读出。")};
    static const ReviewList wrong{BookKind::Wrong,
                                  19,
                                  QStringLiteral("l20058"),
                                  24,
                                  25,
                                  42,
                                  43,
                                  QStringLiteral("错题复习"),
                                  QStringLiteral("您还没有错题记录！"),
                                  QStringLiteral("您还没有未复习的错题记录！"),
                                  QStringLiteral("您还没有已复习的错题记录！"),
                                  QStringLiteral("错题记录已损坏，无法开始复习。"),
                                  QStringLiteral("错题记录已损坏，题数无法读出。"),
                                  QStringLiteral("错题记录文件的位置上有一个同名的文件夹，题数无法读出。")};
    // Any kind other than Marked yields the wrong-answer list.
    return kind == BookKind::Marked ? marked : wrong;
}

Counts countReviewFlags(const ReviewedBook& book)
{
    // Codes and flags are trimmed exactly as decideStart trims them, so the counters and the start
    // see the same text.
    return countReviewGroups(columns::trim(book.codes), columns::trim(book.flags));
}

QString toggleFace(int button, bool on)
{
    // On adds 50 to the number: toggle 40 shows "l20090" when on and "l20040" when off.
    return homelayout::faceName(on ? button + 50 : button);
}

CounterGeometry notReviewedCounter(BookKind kind)
{
    // The two kinds share left and top and differ only in the counter's size.
    return kind == BookKind::Marked ? CounterGeometry{7140, 2385, 360, 195} : CounterGeometry{7140, 2385, 315, 180};
}

CounterGeometry reviewedCounter(BookKind kind)
{
    return kind == BookKind::Marked ? CounterGeometry{7140, 2835, 240, 195} : CounterGeometry{7140, 2835, 315, 180};
}

StartDecision decideStart(BookKind kind, int filter, const ReviewedBook& book)
{
    const ReviewList& list = reviewList(kind);
    StartDecision d;
    // A filter of 0 returns Nothing before the book is read: no message and no plan.
    if (filter == 0)
        return d;
    auto message = [&](const QString& text) {
        d.kind = StartDecision::Kind::Message;
        d.title = list.practiceTitle;
        d.prompt = kBreaks + text;
    };
    const QString codes = columns::trim(book.codes);
    const QString flags = columns::trim(book.flags);
    // With either part empty after trimming, the no-list message is shown whatever the filter.
    if (codes.isEmpty() || flags.isEmpty()) {
        message(list.noList);
        return d;
    }
    // The trimmed copies are passed, so the plan splits the same text the counters count.
    d.plan = launch::reviewPractice(kind, filter, ReviewedBook{codes, flags});
    if (d.plan.list.isEmpty()) {
        // Filter 1 picks the not-reviewed message; any other nonzero filter (2, or both bits as 3)
        // picks the reviewed one.
        message(filter == NotReviewed ? list.noNotReviewed : list.noReviewed);
        d.writesModeFirst = true;
        return d;
    }
    d.kind = StartDecision::Kind::Launch;
    // Codes the bank has lost since they were listed are left out with a notice; when it holds
    // none of the group, the group's own message follows the names.
    d.plan.title = list.practiceTitle;
    // Filter 1 gives the not-reviewed text, 2 the reviewed text, and any other value, such as 3
    // for both groups, the no-list text.
    d.plan.nothingLeft = filter == NotReviewed ? list.noNotReviewed : filter == Reviewed ? list.noReviewed : list.noList;
    return d;
}

StartDecision damagedStart(BookKind kind)
{
    const ReviewList& list = reviewList(kind);
    StartDecision d;
    d.kind = StartDecision::Kind::Message;
    d.title = list.practiceTitle;
    // The damaged text, one line break, then the clearing instructions.
    d.prompt = kBreaks + list.damaged + QStringLiteral("\r\n") + savefailure::howToClearBook();
    return d;
}

QString damagedNote(BookKind kind)
{
    return reviewList(kind).damagedCount + savefailure::howToClearBook();
}

QString folderNote(BookKind kind)
{
    return reviewList(kind).folderCount + QStringLiteral("把文件夹移走或改名后，可以重新记录。");
}

} // namespace listpanels
