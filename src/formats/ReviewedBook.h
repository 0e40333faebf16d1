#pragma once
// The marked-question book (ksdata 288862) and the wrong-answer book (288863), each a one-line
// question list, with its review flags (288872 / 288873): one character per code of the book,
// in the same order, "T" when the question was answered right in a review of that book,
// anything else (written "F") not reviewed.
//
// Writers keep one flag per code: after any change the flags are padded with "F" to the book's
// code count and a longer flags line is cut. A code occurs at most once in a book.

#include <QString>
#include <QStringList>

enum class BookKind {
    Marked,
    Wrong,
};

struct ReviewSplit {
    QString notReviewed; // codes whose flag is not "T", in list order
    QString reviewed;    // codes whose flag is "T", in list order
};

struct ReviewedBook {
    QString codes; // the question list
    QString flags; // the review flags

    int count() const;
    bool contains(const QString& code) const;
    // Flag k (from 1) is "T"; a position beyond the flags line is not reviewed.
    bool isReviewed(int k) const;

    // Appends, in order, every code not yet in the book; the book is tested as it grows, so a
    // code given twice is added once; a text that is not four digits is never added. Then fits the flags (new codes get "F"). Returns the
    // number of codes added.
    int addCodes(const QStringList& codes);
    // Removes code k (from 1) and the flag at its position (when the flags line reaches it).
    void removeAt(int k);
    // Removes the code equal to the text with its flag; false when it is not in the book.
    bool removeCode(const QString& code);
    // Sets flag k to "T", padding a short flags line with "F" first so that the "T" lands on
    // its own code.
    void setReviewed(int k);
    // One flag per code: padded with "F" to the code count, cut when longer.
    void fitFlags();
};

// Splits a list by its flags: code i goes to the reviewed list when flag i is "T" and to the
// not-reviewed list otherwise. A code beyond the last flag has not been reviewed, so it goes
// to the not-reviewed list (the counters, the practice and the clear all use this split); a
// flag beyond the last code adds nothing. A trailing partial code goes by its flag like a
// whole one.
ReviewSplit splitByReviewFlags(const QString& codes, const QString& flags);

// The two groups' sizes in codes, counted from the same split. A book without a list or
// without flags is no book: both are 0.
struct ReviewCounts {
    int notReviewed = 0;
    int reviewed = 0;
};
ReviewCounts countReviewGroups(const QString& codes, const QString& flags);

// The largest book the system can write: every code a bank can name (units 00-99, questions
// 01-99), each once. Flags are one per code.
constexpr int MaxBookCodes = 100 * 99;
constexpr int MaxBookChars = MaxBookCodes * 4;

// Whether a book's lines can be read: whole codes, flags of "T" and "F" only, one flag per
// code (what every writer writes), neither longer than the largest book (records::isBookPair).
bool isPlausibleBook(const ReviewedBook& book);

namespace records {

class RecordSet;

// Reads the book and its flags, writing nothing (the start settled the folder; first lines,
// trimmed; a missing file is empty). Each file is read by records::readRecord (RunError 75 when it cannot be read, 58 for
// a folder in its place, 321 when damaged, each noted for the user); a pair whose flags do not
// match the list in number (isPlausibleBook) is damaged in its flags file. Both files are read
// before an error is thrown, so that every damaged file of the pair is noted at once (the
// list's error thrown first). A damaged book is never built upon: its callers write nothing
// over it.
ReviewedBook readBook(const QString& programFolder, BookKind kind);

// The writers' rule of a book, held in one place: adds the book's flags and list to the set
// (replaced together: after a kill at any instant both files are from the same write). The
// pair in place is read first (readBook's errors thrown: a damaged book is never written
// over), and the pair written must keep the book's rule with one flag for every code, so that
// a writer that loses the flags is refused (RunError 5). Nothing is added when it throws.
void addBook(RecordSet& set, const QString& programFolder, BookKind kind, const ReviewedBook& book);
// The same for the flags alone, the list in place kept as it is.
void addBookFlags(RecordSet& set, const QString& programFolder, BookKind kind, const QString& flags);
// addBook as a set of its own, written at once.
void writeBook(const QString& programFolder, BookKind kind, const ReviewedBook& book);

// Empties the whole book, both files, on the user's word: whatever the files in place hold,
// a damaged book too, which cannot be split into what to keep.
void clearWholeBook(const QString& programFolder, BookKind kind);

// Reads the book, adds the codes (ReviewedBook::addCodes) and adds the book to the set.
// When either file cannot be read or is damaged nothing is added and readBook's error is
// thrown. No codes: nothing is read or added (a score without marks loses nothing).
void addToBook(RecordSet& set, const QString& programFolder, BookKind kind, const QStringList& codes);
// The same as a set of its own, written at once.
void addToBook(const QString& programFolder, BookKind kind, const QStringList& codes);

} // namespace records
