#include "LeavePlan.h"

#include "SaveFailure.h"

#include "formats/DataPaths.h"
#include "formats/QuestionList.h"
#include "formats/UserRecords.h"

#include <QSet>
#include <algorithm>

namespace leave {

namespace {

int sessionCount(const SessionState& s)
{
    return std::clamp(int(s.questionCount), 0, MaxQuestions);
}

bool completedAt(const SessionState& s, int i)
{
    return i >= 1 && i <= sessionCount(s) && isCompleted(s.questionStatus[i - 1]);
}

// Character k (from 1) of the line becomes "T"; a shorter line is padded with "F" first.
void setT(QString& line, int k)
{
    if (k < 1)
        return;
    if (line.size() < k)
        line += QString(k - line.size(), QLatin1Char('F'));
    line[k - 1] = QLatin1Char('T');
}

QString sessionCode(const SessionState& s, int i)
{
    return questionlist::codeText(s.questionCodes[i - 1]);
}

} // namespace

ModeRules rulesFor(int sessionMode)
{
    ModeRules r;
    switch (sessionMode) {
    case unitDone:
        r.returnButton = 16;
        break;
    case unitNotDone:
        r.progress = Progress::UnitNotDone;
        r.returnButton = 16;
        break;
    case unitPractice:
        r.progress = Progress::WholeUnit;
        r.returnButton = 16;
        break;
    case markedAll:
        r.progress = Progress::FlagsByPosition;
        r.addsMarks = false;
        r.returnButton = 18;
        break;
    case markedNotReviewed:
        r.progress = Progress::FlagsByWalking;
        r.addsMarks = false;
        r.returnButton = 18;
        break;
    case markedReviewed:
        r.addsMarks = false;
        r.returnButton = 18;
        break;
    case wrongAll:
        r.progress = Progress::FlagsByPosition;
        r.flagsBook = BookKind::Wrong;
        r.returnButton = 19;
        break;
    case wrongNotReviewed:
        r.progress = Progress::FlagsByWalking;
        r.flagsBook = BookKind::Wrong;
        r.returnButton = 19;
        break;
    case wrongReviewed:
        r.returnButton = 19;
        break;
    case paperWrongReview:
        r.asksPaperList = true;
        break;
    default: // papers and anything unknown: marks only
        break;
    }
    return r;
}

bool someCompleted(const SessionState& s)
{
    for (int i = 1; i <= sessionCount(s); ++i)
        if (completedAt(s, i))
            return true;
    return false;
}

QStringList unitProgressAfter(const SessionState& s, const QStringList& linesAsRead)
{
    const ModeRules rules = rulesFor(s.sessionMode);
    const int unit = s.sessionMode == unitPractice ? s.fileOffset : s.sourceIndex;

    // The system's own file ends in an empty line; empty lines at the end hold nothing. The
    // lines of units past the bank's count are the user's progress on an earlier bank: kept.
    QStringList lines = linesAsRead;
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int wanted = std::max<int>(s.unitCount, unit + 1);
    while (lines.size() < wanted)
        lines.append(QString());
    if (unit < 0)
        return lines;

    QString& line = lines[unit];
    if (rules.progress == Progress::WholeUnit) {
        QString places;
        for (int i = 1; i <= sessionCount(s); ++i)
            places += completedAt(s, i) ? QLatin1Char('T') : QLatin1Char('F');
        line = places + line.mid(places.size());
    } else if (rules.progress == Progress::UnitNotDone) {
        for (int i = 1; i <= sessionCount(s); ++i)
            if (completedAt(s, i))
                setT(line, s.questionCodes[i - 1] % 100);
    }
    return lines;
}

std::vector<int> placesInList(const SessionState& s, const QString& codes, const std::function<bool(int)>& eligible)
{
    std::vector<int> places(size_t(sessionCount(s)), 0);
    const int count = questionlist::listCount(codes);
    int place = 1;
    for (int i = 1; i <= sessionCount(s); ++i) {
        const QString code = sessionCode(s, i);
        for (; place <= count; ++place) {
            if (eligible(place) && questionlist::listCode(codes, place) == code) {
                places[size_t(i - 1)] = place++;
                break;
            }
        }
    }
    return places;
}

QString flagsByPosition(const SessionState& s, const ReviewedBook& book)
{
    QString out = book.flags;
    const std::vector<int> places = placesInList(s, book.codes, [](int) { return true; });
    for (int i = 1; i <= sessionCount(s); ++i)
        if (completedAt(s, i))
            setT(out, places[size_t(i - 1)]);
    return out;
}

QString flagsByWalking(const SessionState& s, const ReviewedBook& book)
{
    QString out = book.flags;
    const std::vector<int> places =
        placesInList(s, book.codes, [&](int place) { return !book.isReviewed(place); });
    for (int i = 1; i <= sessionCount(s); ++i) {
        const int place = places[size_t(i - 1)];
        if (place < 1)
            continue;
        // A code beyond the last flag gets its flag now, the unflagged codes before it "F".
        if (out.size() < place)
            out += QString(place - out.size(), QLatin1Char('F'));
        if (completedAt(s, i))
            out[place - 1] = QLatin1Char('T');
    }
    return out;
}

bool someMarked(const SessionState& s)
{
    for (int i = 1; i <= sessionCount(s); ++i)
        if (isMarked(s.questionStatus[i - 1]))
            return true;
    return false;
}

void addMarks(const SessionState& s, ReviewedBook& book)
{
    QStringList marked;
    for (int i = 1; i <= sessionCount(s); ++i)
        if (isMarked(s.questionStatus[i - 1]))
            marked << sessionCode(s, i);
    book.addCodes(marked);
}

void removeDroppedMarks(const SessionState& s, ReviewedBook& book)
{
    for (int i = 1; i <= sessionCount(s); ++i)
        if (!isMarked(s.questionStatus[i - 1]))
            book.removeCode(sessionCode(s, i));
    book.fitFlags();
}

QString paperWrongListAfter(const SessionState& s, const QString& list)
{
    const std::vector<int> places = placesInList(s, list, [](int) { return true; });
    QSet<int> dropped;
    for (int i = 1; i <= sessionCount(s); ++i)
        if (completedAt(s, i))
            dropped.insert(places[size_t(i - 1)]);
    QString kept;
    for (int place = 1; place <= questionlist::listCount(list); ++place)
        if (!dropped.contains(place))
            kept += questionlist::listCode(list, place);
    return kept;
}

QString paperListQuestion()
{
    return QStringLiteral("本次答对的题目要从“错题复习”中去掉吗？\n"
                          "如果你认为掌握的还不太好，建议你点“否”，把它们保留在错题记录中。");
}

QStringList saveSession(const SessionState& s, const QString& programFolder, const std::function<bool()>& ask)
{
    const ModeRules rules = rulesFor(s.sessionMode);
    const bool progress = someCompleted(s);
    // Asked before anything is decided: the leave's records are replaced as one set.
    const bool dropFromPaperList = rules.asksPaperList && progress && ask && ask();
    // A record that cannot be decided (damaged, unreadable) is left out and named; the others
    // are replaced together.
    savefailure::SetSave save(datapaths::userFolder(programFolder));

    if (progress && (rules.progress == Progress::WholeUnit || rules.progress == Progress::UnitNotDone)) {
        save.decide(savefailure::progress(), [&](records::RecordSet& set) {
            const QStringList lines = records::readUnitProgress(programFolder);
            records::addUnitProgress(set, programFolder, unitProgressAfter(s, lines));
        });
    }

    const bool flagsByPlace = progress && rules.progress == Progress::FlagsByPosition;
    const bool flagsByWalk = progress && rules.progress == Progress::FlagsByWalking;
    auto updateFlags = [&](const ReviewedBook& book) {
        return flagsByPlace ? flagsByPosition(s, book) : flagsByWalking(s, book);
    };

    // The wrong book's list is not changed: only its flags.
    if ((flagsByPlace || flagsByWalk) && rules.flagsBook == BookKind::Wrong) {
        save.decide(savefailure::wrongAnswers(), [&](records::RecordSet& set) {
            // The flags are fitted to the book's codes: a session's flags beyond them (codes the
            // book no longer holds) would belong to no code.
            const ReviewedBook read = records::readBook(programFolder, BookKind::Wrong);
            ReviewedBook book{read.codes, updateFlags(read)};
            book.fitFlags();
            records::addBookFlags(set, programFolder, BookKind::Wrong, book.flags);
        });
    }

    // The marked book is written on every leave; an unchanged one leaves the file as it is.
    // A damaged book was read as empty at the start, so the session can only have marks of its
    // own for it: without any, the leave loses nothing and says nothing (the home page names
    // the damage).
    const bool marksOwnFlags = (flagsByPlace || flagsByWalk) && rules.flagsBook == BookKind::Marked;
    save.decide(savefailure::marks(), [&](records::RecordSet& set) {
        ReviewedBook book;
        try {
            book = records::readBook(programFolder, BookKind::Marked);
        } catch (const RunError& e) {
            if (e.number == RunError::BadFileFormat && !marksOwnFlags && !someMarked(s))
                return;
            throw;
        }
        if (marksOwnFlags)
            book.flags = updateFlags(book);
        if (rules.addsMarks)
            addMarks(s, book);
        removeDroppedMarks(s, book);
        records::addBook(set, programFolder, BookKind::Marked, book);
    });

    if (dropFromPaperList) {
        save.decide(savefailure::paperWrongList(), [&](records::RecordSet& set) {
            const QString list = records::readPaperWrongList(programFolder, s.sourceIndex);
            records::addPaperWrongList(set, programFolder, s.sourceIndex, paperWrongListAfter(s, list));
        });
    }
    return save.write(false);
}

} // namespace leave
