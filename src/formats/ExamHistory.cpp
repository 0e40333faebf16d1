/*
 * Keeps the exam history as a fixed list of 100 texts, each preset to its default, so every slot's
 * three lines exist whether or not the file held them. fromLines lays the read lines over those
 * defaults. recordExam updates a slot's time line and best-score line. fileLines produces what is
 * written back. readExamHistory and writeExamHistory wrap these calls with the ksdata path and a
 * RecordSet.
 */
#include "ExamHistory.h"

#include "DataPaths.h"
#include "NumericValue.h"
#include "RunError.h"
#include "TextFile.h"
#include "UserRecords.h"

namespace {

int firstLineOf(int slot)
{
    if (slot < 0 || 3 * slot + 3 > ExamHistory::MaxLines)
        throw RunError(RunError::SubscriptOutOfRange);
    return 3 * slot + 1;
}

} // namespace

ExamHistory::ExamHistory()
{
    lines_.reserve(MaxLines);
    for (int n = 1; n <= MaxLines; ++n)
        lines_.append(defaultLine(n));
}

QString ExamHistory::defaultLine(int n)
{
    // n Mod 3 picks the line's role: n = 1 is a time, 2 a score, 3 the third line, and 4 a time
    // again.
    switch (n % 3) {
    case 1: return QStringLiteral("您还未考试！");
    case 2: return QStringLiteral("0");
    default: return QStringLiteral("E");
    }
}

ExamHistory ExamHistory::fromLines(const QStringList& fileLines)
{
    ExamHistory h;
    // File lines past MaxLines are ignored; a shorter file leaves the remaining defaults in place.
    // An empty line in the file replaces its default with empty text.
    for (int i = 0; i < fileLines.size() && i < MaxLines; ++i)
        h.lines_[i] = fileLines.at(i);
    return h;
}

QString ExamHistory::line(int n) const
{
    if (n < 1 || n > MaxLines)
        throw RunError(RunError::SubscriptOutOfRange);
    return lines_.at(n - 1);
}

void ExamHistory::setLine(int n, const QString& text)
{
    if (n < 1 || n > MaxLines)
        throw RunError(RunError::SubscriptOutOfRange);
    lines_[n - 1] = text;
}

QString ExamHistory::time(int slot) const
{
    return line(firstLineOf(slot));
}

QString ExamHistory::bestScore(int slot) const
{
    return line(firstLineOf(slot) + 1);
}

void ExamHistory::recordExam(int slot, const QString& examStartTime, double score, const QString& now)
{
    const int n = firstLineOf(slot);
    if (examStartTime == QStringLiteral("-1")) {
        setLine(n, now);
        return;
    }
    setLine(n, examStartTime);
    // Only a strictly higher score replaces the best: an old "97.5" against 98 becomes "98", while
    // an equal score leaves the line as it was.
    if (numeric::value(line(n + 1)) < score)
        setLine(n + 1, scoreText(score));
}

QStringList ExamHistory::fileLines(int slotCount) const
{
    // slotCount 31 writes 93 lines; slotCount 40 is capped at 100 lines, which ends partway
    // through slot 33.
    const int n = std::min(3 * slotCount, int(MaxLines));
    QStringList out = lines_.mid(0, n);
    out.append(QString());
    return out;
}

QString scoreText(double score)
{
    // The 'g' format with 15 significant digits drops trailing zeros, so 97.5 gives "97.5" and 100
    // gives "100"; very large values switch to exponent form, as 1e15 gives "1e+15".
    return QString::number(score, 'g', 15);
}

namespace records {

ExamHistory readExamHistory(const QString& programFolder)
{
    return ExamHistory::fromLines(
        readRecord(datapaths::userFilePath(programFolder, UserFile::ExamHistory), RecordKind::ExamHistory));
}

void writeExamHistory(const QString& programFolder, const ExamHistory& history, int slotCount)
{
    // A set rooted at the ksdata folder and holding only the history, so it is written through the
    // same set.write path that addExamHistory feeds when callers bundle records.
    RecordSet set(datapaths::userFolder(programFolder));
    addExamHistory(set, programFolder, history, slotCount);
    set.write();
}

void addExamHistory(RecordSet& set, const QString& programFolder, const ExamHistory& history, int slotCount)
{
    set.add(datapaths::userFilePath(programFolder, UserFile::ExamHistory), RecordKind::ExamHistory,
            history.fileLines(slotCount));
}

} // namespace records
