#include "ClearLists.h"

#include "formats/Columns.h"
#include "formats/RunError.h"

#include <cmath>

namespace clearlists {

namespace {

// The number of flags for a kept list: its length / 4, a half rounded to the even number (a
// partial last code counts as the part of a code it is).
int flagCount(const QString& list)
{
    return int(std::nearbyint(double(list.size()) / 4.0));
}

} // namespace

std::optional<Confirmation> confirmation(BookKind kind, int filter)
{
    const bool marked = kind == BookKind::Marked;
    QString question;
    switch (filter) {
    case 1:
        question = marked ? QStringLiteral("您确实要清除未复习的收藏题目吗？")
                          : QStringLiteral("您确实要清除未学习的我的错题题目吗？");
        break;
    case 2:
        question = marked ? QStringLiteral("您确实要清除已复习的收藏题目吗？")
                          : QStringLiteral("您确实要清除已学习的我的错题题目吗？");
        break;
    case 3:
        question = marked ? QStringLiteral("您确实要清除全部收藏题目吗？") : QStringLiteral("您确实要清除全部我的错题题目吗？");
        break;
    default:
        return std::nullopt;
    }
    return Confirmation{marked ? QStringLiteral("清除收藏的题目") : QStringLiteral("清除我的错题"),
                        QStringLiteral("\r\n\r\n\r\n") + question};
}

std::optional<Cleared> clearedBook(int filter, const ReviewedBook& book)
{
    if (filter < 1 || filter > 3)
        return std::nullopt;
    const QString codes = columns::trim(book.codes);
    const QString flags = columns::trim(book.flags);
    if (codes.isEmpty() || flags.isEmpty())
        return std::nullopt;
    // A code beyond the last flag is not reviewed, here as on the counters and in practice.
    const ReviewSplit split = splitByReviewFlags(codes, flags);
    Cleared c;
    switch (filter) {
    case 1:
        c.kept.codes = columns::trim(split.reviewed);
        c.kept.flags = QString(flagCount(c.kept.codes), QLatin1Char('T'));
        c.zeroNotReviewed = true;
        break;
    case 2:
        c.kept.codes = columns::trim(split.notReviewed);
        c.kept.flags = QString(flagCount(c.kept.codes), QLatin1Char('F'));
        c.zeroReviewed = true;
        break;
    default:
        c.zeroNotReviewed = c.zeroReviewed = true;
        break;
    }
    return c;
}

std::optional<Cleared> clearBook(const QString& programFolder, BookKind kind, int filter)
{
    if (filter < 1 || filter > 3)
        return std::nullopt;
    ReviewedBook book;
    try {
        book = records::readBook(programFolder, kind);
    } catch (const RunError& e) {
        // A damaged book cannot be split into its groups, but clearing all of it needs no
        // reading: the user has confirmed that the whole list goes.
        if (e.number != RunError::BadFileFormat || filter != 3)
            throw;
        records::clearWholeBook(programFolder, kind);
        Cleared all;
        all.zeroNotReviewed = all.zeroReviewed = true;
        return all;
    }
    const std::optional<Cleared> c = clearedBook(filter, book);
    if (c)
        records::writeBook(programFolder, kind, c->kept);
    return c;
}

} // namespace clearlists
