#include "RecordRules.h"

#include "Columns.h"
#include "DataPaths.h"
#include "ExamHistory.h"
#include "QuestionList.h"
#include "ReviewedBook.h"
#include "UserRecords.h"

#include <QDate>
#include <QSet>
#include <QTime>

namespace records {

namespace {

constexpr int MaxUnits = 100;                      // units a code can name (00-99)
constexpr int MaxUnitQuestions = 99;               // questions a code can name in a unit (01-99)
constexpr int PaperCodes = 40;                     // codes of every paper

bool onlyChars(const QString& text, QLatin1Char a, QLatin1Char b)
{
    for (const QChar c : text) {
        if (c != a && c != b)
            return false;
    }
    return true;
}

bool onlyDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Lines after `kept` are empty (what a reader of the first lines may meet after them).
bool restEmpty(const QStringList& lines, int kept)
{
    for (int i = kept; i < lines.size(); ++i) {
        if (!lines.at(i).isEmpty())
            return false;
    }
    return true;
}

bool isUnitProgress(const QStringList& lines)
{
    // Unit lines, then the empty line the writers end with: as many unit lines as the bank can
    // have, not counting that last line (a longer file the writers would write back longer
    // still, and refuse at the next read).
    const qsizetype units = lines.size() - (!lines.isEmpty() && lines.last().isEmpty() ? 1 : 0);
    if (units > MaxUnits)
        return false;
    for (const QString& l : lines) {
        if (l.size() > MaxUnitQuestions || !onlyChars(l, QLatin1Char('T'), QLatin1Char('F')))
            return false;
    }
    return true;
}

bool isExamHistory(const QStringList& lines)
{
    if (lines.size() > ExamHistory::MaxLines)
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        const int n = i + 1;
        bool ok = false;
        switch (n % 3) {
        case 1:
            // A time line may also be empty: a shorter history's final empty line, read over
            // the defaults, is written back in its place.
            ok = l.isEmpty() || l == ExamHistory::defaultLine(n) || isHistoryTime(l);
            break;
        case 2:
            ok = isHistoryScore(l);
            break;
        default:
            ok = l == ExamHistory::defaultLine(n);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// A drawn paper: 40 different four-digit codes.
bool isDrawnPaper(const QString& line)
{
    if (line.size() != PaperCodes * 4 || !onlyDigits(line))
        return false;
    QSet<QString> seen;
    for (int k = 0; k < PaperCodes; ++k) {
        const QString code = line.mid(4 * k, 4);
        if (seen.contains(code))
            return false;
        seen.insert(code);
    }
    return true;
}

bool isRandomPapers(const QStringList& lines)
{
    if (lines.size() > RandomPaperLinesRead)
        return false;
    int papers = 0;
    for (const QString& l : lines) {
        if (l.isEmpty())
            continue;
        if (!isDrawnPaper(l) || ++papers > MaxRandomPapers)
            return false;
    }
    return true;
}

bool isPaperWrongList(const QStringList& lines)
{
    const QString list = lines.value(0);
    // The score report writes the codes of a 40-question paper's incomplete questions, cut
    // from the paper's list (digits, a short list's last code perhaps cut short); the readers
    // trim blanks around it.
    // Only the first line is ever read.
    return list.size() <= PaperCodes * 4 && onlyDigits(list.trimmed());
}

bool isImeSetting(const QStringList& lines)
{
    const QString line = columns::trim(lines.value(0));
    return restEmpty(lines, 1) && line.size() <= 9 && onlyDigits(line);
}

// Text as a server sends it for the banner: every byte decoded to a character, no control
// characters but tabs, and the end-of-file mark as the file's very last character.
bool isNotice(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView l = lines.at(i);
        if (i == lines.size() - 1 && l.endsWith(QChar(EndOfFileMark)))
            l.chop(1);
        for (const QChar c : l) {
            if (c == QChar(0xFFFD) || (c.category() == QChar::Other_Control && c != QLatin1Char('\t')))
                return false;
        }
    }
    return true;
}

bool isFirstRunFlag(const QStringList& lines)
{
    const QString flag = columns::trim(lines.value(0));
    return lines.isEmpty() || flag == QLatin1String("0") || flag == QLatin1String("1");
}

} // namespace

qint64 maxRecordBytes(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Notice:
        return MaxNoticeBytes;
    case RecordKind::BookList:
    case RecordKind::BookFlags:
        return MaxBookChars + 4096; // the book's one line with room for blanks
    default:
        return MaxSmallRecordBytes;
    }
}

std::optional<RecordKind> kindOfUserFile(const QString& fileName)
{
    if (!fileName.endsWith(QLatin1String(".mxy"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString name = fileName.chopped(4);
    static const struct {
        UserFile file;
        RecordKind kind;
    } named[] = {
        {UserFile::UnitProgress, RecordKind::UnitProgress}, {UserFile::ExamHistory, RecordKind::ExamHistory},
        {UserFile::RandomPapers, RecordKind::RandomPapers}, {UserFile::ImeSetting, RecordKind::ImeSetting},
        {UserFile::NoticeRecord, RecordKind::Notice},       {UserFile::MarkedBook, RecordKind::BookList},
        {UserFile::WrongBook, RecordKind::BookList},        {UserFile::MarkedFlags, RecordKind::BookFlags},
        {UserFile::WrongFlags, RecordKind::BookFlags},
    };
    for (const auto& n : named) {
        if (name == datapaths::nameOf(n.file))
            return n.kind;
    }
    // A paper slot's wrong list: "1824" and two digits.
    if (name.size() == 6 && name.startsWith(QLatin1String("1824")) && onlyDigits(name))
        return RecordKind::PaperWrongList;
    return std::nullopt;
}

bool isBookListLine(const QString& codes)
{
    return codes.size() <= MaxBookChars && codes.size() % 4 == 0 && questionlist::isCodeList(codes);
}

bool isBookPair(const QString& codes, const QString& flags)
{
    // No flags at all (a missing flags file) leaves every code not reviewed: nothing is given
    // to a code that is not its own.
    return isBookListLine(codes) && isBookFlagsLine(flags) && (flags.isEmpty() || flags.size() == codes.size() / 4);
}

bool isBookFlagsLine(const QString& flags)
{
    return flags.size() <= MaxBookChars && onlyChars(flags, QLatin1Char('T'), QLatin1Char('F'));
}

bool isHistoryTime(const QString& text)
{
    static const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    if (text.size() != format.size() || text.at(10) != QLatin1Char(' '))
        return false;
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).isValid() &&
           QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss")).isValid();
}

bool isHistoryScore(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString part = point < 0 ? QString() : text.mid(point + 1);
    if (whole.isEmpty() || whole.size() > 3 || !onlyDigits(whole) || (point >= 0 && (part.isEmpty() || part.size() > 15 || !onlyDigits(part))))
        return false;
    return text.toDouble() <= 100;
}

bool isWellFormed(RecordKind kind, const QStringList& lines)
{
    switch (kind) {
    case RecordKind::UnitProgress: return isUnitProgress(lines);
    case RecordKind::ExamHistory: return isExamHistory(lines);
    case RecordKind::RandomPapers: return isRandomPapers(lines);
    case RecordKind::PaperWrongList: return isPaperWrongList(lines);
    case RecordKind::ImeSetting: return isImeSetting(lines);
    case RecordKind::Notice: return isNotice(lines);
    case RecordKind::FirstRunFlag: return isFirstRunFlag(lines);
    // A book is read through its first line only.
    case RecordKind::BookList: return isBookListLine(columns::trim(lines.value(0)));
    case RecordKind::BookFlags: return isBookFlagsLine(columns::trim(lines.value(0)));
    }
    return false;
}

} // namespace records
