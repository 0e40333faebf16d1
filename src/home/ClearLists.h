#pragma once
// The clear buttons of the marked-question and wrong-answer panels, apart from their widgets:
// the confirmation text, and which codes and flags stay after the chosen group is removed.

#include "formats/ReviewedBook.h"

#include <QString>
#include <optional>

namespace clearlists {

struct Confirmation {
    QString title;
    QString prompt; // three line breaks, then the question
};
// The question for the filter (1 not reviewed, 2 reviewed, 3 both); empty for filter 0, which
// asks nothing.
std::optional<Confirmation> confirmation(BookKind kind, int filter);

struct Cleared {
    ReviewedBook kept;          // the list and flags lines written back
    bool zeroNotReviewed = false;
    bool zeroReviewed = false;
};
// What a confirmed clear leaves. Empty when nothing is to be written: filter 0, or the list or
// its flags line is empty (after trimming). Only the chosen group goes: a code without a
// flag counts as not reviewed (splitByReviewFlags); the kept group's flags are rewritten all
// "T" (reviewed kept) or all "F".
std::optional<Cleared> clearedBook(int filter, const ReviewedBook& book);

// Reads the book, and when the clear changes it writes both files (the list, then the flags,
// each as the file's only line). Returns what was written, or nothing. Throws RunError when a
// file exists but cannot be read or cannot be written, and RunError(321) for a damaged book,
// except for a clear of both groups, which writes the emptied book over it.
std::optional<Cleared> clearBook(const QString& programFolder, BookKind kind, int filter);

} // namespace clearlists
