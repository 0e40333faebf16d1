/*
 * Derives the panel's texts from the session state and a question line: the title by session mode,
 * the padded question code, the done mark, the task text, and the clock and unreadable-file
 * captions. These are pure functions; the window only places the results.
 */
#include "PanelText.h"

#include "formats/Columns.h"
#include "formats/QuestionLine.h"

namespace panel {

namespace {

TaskText taskText(const QString& line, bool breakLines)
{
    const QuestionLine q(line);
    TaskText t;
    t.hasPicture = q.hasPicture();
    if (t.hasPicture)
        t.pictureId = q.picture().text();
    // The picture form's text and the demonstration's text are shown as stored.
    t.text = breakLines || t.hasPicture ? q.taskText() : columns::mid(line, 7);
    return t;
}

} // namespace

QString shownCode(int code)
{
    // Code 23 becomes 123, then "0000123" is cut to "0123".
    return (QStringLiteral("0000") + QString::number(code + 100)).right(4);
}

QString doneText(const QString& questionDone)
{
    return questionDone == QLatin1String("F") ? QStringLiteral("(未完成)") : QStringLiteral("(已完成)");
}

std::optional<QString> panelTitle(const SessionState& s, int q)
{
    // Out-of-range q returns before any per-question array is indexed.
    if (q < 1 || q > MaxQuestions)
        return std::nullopt;
    const QString m = s.moduleName.left(2);
    const QString n = QString::number(q);
    const QString count = QString::number(s.questionCount);
    const QString code = shownCode(s.questionCodes[q - 1]);
    // A question completed in this session stays "(已完成)" when it is loaded again, as the
    // editor wrote it at the completion, although it was not done when the session started.
    const QString done =
        isCompleted(s.questionStatus[q - 1]) ? QStringLiteral("(已完成)") : doneText(s.questionDone[q - 1]);
    // For question 3 of 40 with code 5 and not done, this is "3/40(0105)(未完成)", shared by the
    // review-style modes.
    const QString ofCount = n + QStringLiteral("/") + count + QStringLiteral("(") + code + QStringLiteral(")") + done;

    switch (s.sessionMode) {
    case fixedPaper:
        // With fileOffset 0 and q = 3 this gives M + " 1套第3题(0105)", with no count or done mark.
        return m + QStringLiteral(" ") + QString::number(s.fileOffset + 1) + QStringLiteral("套第") + n
               + QStringLiteral("题(") + code + QStringLiteral(")");
    case paperWrongReview:
        return m + QStringLiteral(" 错") + QString::number(s.sourceIndex + 1) + QStringLiteral("-") + ofCount;
    case unitDone:
        return m + QStringLiteral(" 已") + ofCount;
    case unitNotDone:
        return m + QStringLiteral(" 未") + ofCount;
    case randomPaper:
        return m + QStringLiteral(" 随") + QString::number(s.sourceIndex - 19) + QStringLiteral("-") + n
               + QStringLiteral("(") + code + QStringLiteral(")");
    case markedAll:
    case markedNotReviewed:
    case markedReviewed:
        return m + QStringLiteral(" 藏") + ofCount;
    case wrongAll:
    case wrongNotReviewed:
    case wrongReviewed:
        return m + QStringLiteral(" 复") + ofCount;
    case unitPractice:
        return m + QStringLiteral(" ") + QString::number(s.fileOffset + 1) + QStringLiteral("单元") + n
               + QStringLiteral("/") + count + QStringLiteral("题") + done;
    // Any mode not listed yields nullopt, so the caller keeps the current caption.
    default:
        return std::nullopt;
    }
}

TaskText loadedTaskText(const QString& line)
{
    return taskText(line, true);
}

TaskText demoTaskText(const QString& line)
{
    return taskText(line, false);
}

QString clockCaption(int minutesLeft)
{
    // For example, 12 gives "剩余12分钟".
    return QStringLiteral("剩余") + QString::number(minutesLeft) + QStringLiteral("分钟");
}

QString unreadableQuestionText(int q)
{
    return QStringLiteral("第") + QString::number(q) + QStringLiteral("题的题目文件无法读取，请检查题库。");
}

} // namespace panel
