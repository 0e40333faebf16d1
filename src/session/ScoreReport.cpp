/*
 * Works out how an exam ends from the session state, with no display: whether the hand-in prompt
 * must warn, the paper's question list, the score and its caption, the records an exam writes, and
 * the requirement text of each question. paperListOf reads the list, scoreExam scores over it, and
 * recordExam writes that result and then resets examStartTime. Only paperListOf, recordExam and
 * requirementTexts touch files.
 */
#include "ScoreReport.h"

#include "SaveFailure.h"

#include "core/ErrorGuard.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/ReviewedBook.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"

namespace scoring {

bool isSettled(int16_t status)
{
    // Being visited is not enough: a visited question that is still marked counts as unsettled,
    // and so does any question never visited.
    return (status & visited) != 0 && !isMarked(status);
}

bool hasUnsettledQuestion(const SessionState& s)
{
    // Status slots are 0-based, so question q reads slot q - 1. The scan stops at the first
    // unsettled question.
    for (int q = 1; q <= PaperQuestions; ++q)
        if (!isSettled(s.questionStatus[q - 1]))
            return true;
    return false;
}

QString handInPrompt(const SessionState& s)
{
    if (hasUnsettledQuestion(s))
        return QStringLiteral("您还有题目未做或仍处于标识状态！\r\n\r\n您是否确定交卷?");
    return QStringLiteral("\r\n您是否确定交卷?");
}

QString finalHandInPrompt()
{
    return QStringLiteral("按“交卷”后您将退出本场考试，并且不能重新登录!\r\n\r\n是否确定交卷?");
}

QString paperListOf(const SessionState& s)
{
    // The list starts empty and is assigned only when the read inside the guard completes, so a
    // failed read returns "".
    QString list;
    errors::guardedSilent([&] {
        if (s.sessionMode == randomPaper)
            list = records::readRandomPapers(s.programFolder).paper(s.sourceIndex);
        else
            list = bankfiles::readBankIndex(s.dataPath).paper(s.fileOffset);
    });
    return list;
}

QString scoreCaption(const SessionState& s, double score)
{
    if (s.sessionMode == randomPaper)
        return QStringLiteral("随机题得分：") + scoreText(score) + QStringLiteral("分");
    // fileOffset is 0-based: offset 0 is captioned 第1套.
    return QStringLiteral("第") + QString::number(s.fileOffset + 1) + QStringLiteral("套得分：") + scoreText(score)
        + QStringLiteral("分");
}

ExamResult scoreExam(const SessionState& s, const QString& paperList)
{
    ExamResult r;
    r.paperList = paperList;
    int done = 0;
    for (int i = 1; i <= PaperQuestions; ++i) {
        r.completed[i] = isCompleted(s.questionStatus[i - 1]);
        if (r.completed[i])
            ++done;
        else
            r.wrongList += columns::mid(paperList, 4 * i - 3, 4);
    }
    // All 40 questions completed give 100; 30 completed give 75.
    r.score = 2.5 * done;
    r.scoreCaption = scoreCaption(s, r.score);
    return r;
}

QStringList recordExam(SessionState& s, const ExamResult& result, const QString& now)
{
    // Asked at the write: the records are the exam's, and a paper that stopped being an exam
    // (the answer peek promised that its result counts nowhere) writes none.
    if (!isExam(s))
        return {};
    const QString folder = s.programFolder;
    // One set: a record that cannot be decided (damaged, unreadable) is left out and named, the
    // others are replaced together.
    savefailure::SetSave save(datapaths::userFolder(folder));

    QStringList marked;
    for (int i = 1; i <= s.questionCount && i <= MaxQuestions; ++i)
        if (isMarked(s.questionStatus[i - 1]))
            marked << codeText(s.questionCodes[i - 1]);
    save.decide(savefailure::marks(), [&](records::RecordSet& set) { records::addToBook(set, folder, BookKind::Marked, marked); });

    save.decide(savefailure::paperWrongList(), [&](records::RecordSet& set) {
        records::addPaperWrongList(set, folder, s.sourceIndex, result.wrongList);
    });

    QStringList wrong;
    // Only whole four-character codes are taken: a wrongList of 10 characters gives two codes and
    // drops the last two characters.
    for (int k = 0; k + 4 <= result.wrongList.size(); k += 4)
        wrong << result.wrongList.mid(k, 4);
    save.decide(savefailure::wrongAnswers(), [&](records::RecordSet& set) { records::addToBook(set, folder, BookKind::Wrong, wrong); });

    save.decide(savefailure::score(), [&](records::RecordSet& set) {
        ExamHistory history = records::readExamHistory(folder);
        // The history entry reads examStartTime here, so the reset to "-1" must come after it.
        history.recordExam(s.sourceIndex, s.examStartTime, result.score, now);
        records::addExamHistory(set, folder, history, ExamHistory::ReportSlots);
    });
    const QStringList unsaved = save.write(false);

    // The reset happens whether or not every record was saved; the returned names tell the caller
    // which records were not.
    s.examStartTime = QStringLiteral("-1");
    return unsaved;
}

std::array<QString, PaperQuestions + 1> requirementTexts(const QString& questionFilePath)
{
    std::array<QString, PaperQuestions + 1> texts;
    const TextFile file = textfile::read(questionFilePath);
    // Slot 0 stays empty, and questions past the file's last line keep an empty text.
    for (int i = 1; i <= PaperQuestions && i <= file.lines.size(); ++i) {
        const QString& line = file.lines.at(i - 1);
        texts[i] = columns::mid(line, 7, 7) == QStringLiteral("picture") ? columns::mid(line, 20)
                                                                          : columns::mid(line, 7);
    }
    return texts;
}

QString requirementCaption(int question, const QString& text)
{
    return QStringLiteral("第") + QString::number(question) + QStringLiteral("题： ") + text;
}

} // namespace scoring
