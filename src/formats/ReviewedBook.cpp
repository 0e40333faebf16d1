#include "ReviewedBook.h"

#include "Columns.h"
#include "DataPaths.h"
#include "QuestionList.h"
#include "RecordRules.h"
#include "TextFile.h"
#include "RunError.h"
#include "UserRecords.h"

#include <optional>

using namespace questionlist;

int ReviewedBook::count() const
{
    return listCount(codes);
}

bool ReviewedBook::contains(const QString& code) const
{
    return listHas(codes, code);
}

bool ReviewedBook::isReviewed(int k) const
{
    return k >= 1 && k <= flags.size() && flags.at(k - 1) == QLatin1Char('T');
}

int ReviewedBook::addCodes(const QStringList& newCodes)
{
    int added = 0;
    for (const QString& c : newCodes) {
        // Only whole four-digit codes: anything else would shift every later code of the book.
        if (isCodeText(c) && !contains(c)) {
            codes = listAppend(codes, c);
            ++added;
        }
    }
    fitFlags();
    return added;
}

void ReviewedBook::removeAt(int k)
{
    if (k < 1 || k > count())
        return;
    codes = listRemoveAt(codes, k);
    if (k <= flags.size())
        flags.remove(k - 1, 1);
}

bool ReviewedBook::removeCode(const QString& code)
{
    const int k = listIndexOf(codes, code);
    if (k == 0)
        return false;
    removeAt(k);
    return true;
}

void ReviewedBook::setReviewed(int k)
{
    if (k < 1)
        return;
    if (flags.size() < k)
        flags += QString(k - flags.size(), QLatin1Char('F'));
    flags[k - 1] = QLatin1Char('T');
}

void ReviewedBook::fitFlags()
{
    const int n = count();
    if (flags.size() < n)
        flags += QString(n - flags.size(), QLatin1Char('F'));
    else
        flags.truncate(n);
}

ReviewSplit splitByReviewFlags(const QString& codes, const QString& flags)
{
    ReviewSplit s;
    const int places = int((codes.size() + 3) / 4); // whole codes and a trailing partial one
    for (int i = 1; i <= places; ++i) {
        const QString code = listCode(codes, i);
        if (i <= flags.size() && flags.at(i - 1) == QLatin1Char('T'))
            s.reviewed += code;
        else
            s.notReviewed += code;
    }
    return s;
}

ReviewCounts countReviewGroups(const QString& codes, const QString& flags)
{
    if (codes.isEmpty() || flags.isEmpty())
        return {};
    const ReviewSplit s = splitByReviewFlags(codes, flags);
    return {int((s.notReviewed.size() + 3) / 4), int((s.reviewed.size() + 3) / 4)};
}

bool isPlausibleBook(const ReviewedBook& book)
{
    return records::isBookPair(book.codes, book.flags);
}

namespace {

UserFile listFile(BookKind k)
{
    return k == BookKind::Marked ? UserFile::MarkedBook : UserFile::WrongBook;
}

UserFile flagsFile(BookKind k)
{
    return k == BookKind::Marked ? UserFile::MarkedFlags : UserFile::WrongFlags;
}

// The first line of a book file, trimmed, held to its file's rule (records::readRecord: a
// damaged file or a folder in its place is noted for the user and thrown).
QString readBookLine(const QString& path, records::RecordKind kind)
{
    return columns::trim(records::readRecord(path, kind).value(0));
}

} // namespace

namespace records {

ReviewedBook readBook(const QString& programFolder, BookKind kind)
{
    const QString listPath = datapaths::userFilePath(programFolder, listFile(kind));
    const QString flagsPath = datapaths::userFilePath(programFolder, flagsFile(kind));
    ReviewedBook b;
    // The flags file is read even when the list cannot be, so that a damage in both files is
    // noted for the user at once; the list's error is the one thrown.
    std::optional<RunError> listError;
    try {
        b.codes = readBookLine(listPath, RecordKind::BookList);
    } catch (const RunError& e) {
        listError = e;
    }
    try {
        b.flags = readBookLine(flagsPath, RecordKind::BookFlags);
    } catch (const RunError&) {
        if (!listError)
            throw;
    }
    if (listError)
        throw *listError;
    // Flags that do not match their list in number would belong to other codes.
    if (!isPlausibleBook(b))
        throw damagedRecord(flagsPath);
    return b;
}

namespace {

// The writers' rule: the pair in place is read first (a damaged one is never written over),
// and the pair to write keeps the book's rule with one flag for every code.
void holdToWritersRule(const QString& programFolder, BookKind kind, const ReviewedBook& book)
{
    (void)readBook(programFolder, kind);
    if (!isBookPair(book.codes, book.flags) || book.flags.size() != book.count())
        throw refusedWrite(datapaths::userFilePath(programFolder, flagsFile(kind)));
}

} // namespace

void addBook(RecordSet& set, const QString& programFolder, BookKind kind, const ReviewedBook& book)
{
    holdToWritersRule(programFolder, kind, book);
    set.addChecked(datapaths::userFilePath(programFolder, flagsFile(kind)), {book.flags});
    set.addChecked(datapaths::userFilePath(programFolder, listFile(kind)), {book.codes});
}

void addBookFlags(RecordSet& set, const QString& programFolder, BookKind kind, const QString& flags)
{
    holdToWritersRule(programFolder, kind, {readBook(programFolder, kind).codes, flags});
    set.addChecked(datapaths::userFilePath(programFolder, flagsFile(kind)), {flags});
}

void writeBook(const QString& programFolder, BookKind kind, const ReviewedBook& book)
{
    RecordSet set(datapaths::userFolder(programFolder));
    addBook(set, programFolder, kind, book);
    set.write();
}

void clearWholeBook(const QString& programFolder, BookKind kind)
{
    RecordSet set(datapaths::userFolder(programFolder));
    set.addChecked(datapaths::userFilePath(programFolder, flagsFile(kind)), {QString()});
    set.addChecked(datapaths::userFilePath(programFolder, listFile(kind)), {QString()});
    set.write();
}

void addToBook(RecordSet& set, const QString& programFolder, BookKind kind, const QStringList& codes)
{
    if (codes.isEmpty())
        return; // nothing to add: the book is neither read nor written
    ReviewedBook b = readBook(programFolder, kind);
    b.addCodes(codes);
    addBook(set, programFolder, kind, b);
}

void addToBook(const QString& programFolder, BookKind kind, const QStringList& codes)
{
    RecordSet set(datapaths::userFolder(programFolder));
    addToBook(set, programFolder, kind, codes);
    set.write();
}

} // namespace records
