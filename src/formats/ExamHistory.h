#pragma once
// The exam history (ksdata 288892): three lines per paper slot s, lines 3s + 1 to 3s + 3:
// the time of the slot's last exam ("yyyy-mm-dd hh:mm:ss", default "您还未考试！"), the best
// score so far ("0", "97.5", "100"; default "0") and a third line kept as read (default "E").

#include <QString>
#include <QStringList>

class ExamHistory {
public:
    static constexpr int MaxLines = 100;     // lines a reader prepares and reads at most
    static constexpr int ReportSlots = 31;   // slots 0-30, written by the score report
    static constexpr int PaperSlots = 30;    // slots 0-29, written by the random-paper changes

    // 100 lines of defaults.
    ExamHistory();

    // The default of line n (from 1): n Mod 3 = 1 "您还未考试！", 2 "0", 0 "E".
    static QString defaultLine(int n);

    // Lines from the file laid over the defaults (at most MaxLines).
    static ExamHistory fromLines(const QStringList& fileLines);

    // Line n (1 to MaxLines).
    QString line(int n) const;
    void setLine(int n, const QString& text);

    // The slot's lines. Slots 0 to 32 fit in the 100 lines; others throw RunError(9).
    QString time(int slot) const;
    QString bestScore(int slot) const;

    // Records an exam of the slot: the time line takes examStartTime and the best score takes
    // the new score when the number the old best begins with is lower. When examStartTime is
    // "-1" (the score does not count) the time line takes now and the best is kept.
    void recordExam(int slot, const QString& examStartTime, double score, const QString& now);

    // Lines 1 to 3 * slotCount followed by one empty line, as the file is written.
    QStringList fileLines(int slotCount) const;

private:
    QStringList lines_;
};

// A score as the shortest decimal text with a point: "0", "2.5", "97.5", "100".
QString scoreText(double score);

namespace records {

// Reads the history over the defaults; a missing file gives all defaults. Throws as
// readRecord: 75 when the file exists but cannot be read, 321 when it is damaged (larger than
// any history the system writes).
ExamHistory readExamHistory(const QString& programFolder);

class RecordSet;

// Writes slots 0 to slotCount - 1 (three lines each) and one empty line; addExamHistory adds
// them to a set of records replaced together.
void writeExamHistory(const QString& programFolder, const ExamHistory& history, int slotCount);
void addExamHistory(RecordSet& set, const QString& programFolder, const ExamHistory& history, int slotCount);

} // namespace records
