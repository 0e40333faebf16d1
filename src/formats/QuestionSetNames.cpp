/*
 * Names the question-set files from two-digit set numbers, turns question lines into the table of
 * first step lines, and tells whether a step line belongs to a given question and step.
 */
#include "QuestionSetNames.h"

#include "DataPaths.h"
#include "QuestionLine.h"
#include "QuestionList.h"
#include "TextFile.h"

#include <cstdlib>

namespace questionset {

QString numberText(int n)
{
    // Keeps the last two characters, so 123 gives "23" and -5 gives "-5".
    return (QStringLiteral("00") + QString::number(n)).right(2);
}

QString stepFileName(int setNumber)
{
    return QStringLiteral("2888") + numberText(setNumber) + QStringLiteral(".mxy");
}

QString questionFileName(int setNumber)
{
    return QStringLiteral("2888") + numberText(setNumber + QuestionFileOffset) + QStringLiteral(".mxy");
}

QString stepFilePath(const QString& dataPath, int fileOffset, int sessionMode)
{
    return dataPath + stepFileName(fileOffset + sessionMode);
}

QString questionFilePath(const QString& dataPath, int fileOffset, int sessionMode)
{
    return dataPath + questionFileName(fileOffset + sessionMode);
}

QString stepTextFilePath(const QString& dataPath)
{
    return datapaths::bankFilePath(dataPath, BankFile::StepTexts);
}

std::vector<int16_t> firstStepLines(const QStringList& questionLines)
{
    constexpr int Entries = 500;
    std::vector<int16_t> table;
    table.push_back(1);
    for (const QString& line : questionLines) {
        if (int(table.size()) >= Entries)
            break;
        const QuestionLine q(line);
        if (q.isBlank())
            break;
        // The sum is taken in int before narrowing: starting from 1, step counts 3 and 2 give
        // entries 4 and 6.
        const int next = int(table.back()) + q.stepCount();
        if (next < -32768 || next > 32767)
            break;
        table.push_back(int16_t(next));
    }
    return table;
}

namespace {

QString stepLinePrefix(int code, int step)
{
    // Only the step's last digit is kept, so step 12 expects the same fifth character, '2', as
    // step 2.
    return questionlist::codeText(code) + QChar(QLatin1Char(char('0' + std::abs(step) % 10)));
}

} // namespace

bool isOwnStepLine(const QString& line, int code, int step)
{
    return line.startsWith(stepLinePrefix(code, step));
}

bool isOwnStepLine(const QByteArray& line, int code, int step)
{
    return line.startsWith(stepLinePrefix(code, step).toLatin1());
}

std::vector<int16_t> readFirstStepLines(const QString& questionFilePath)
{
    const TextFile f = textfile::read(questionFilePath);
    // A failed read passes an empty line list, so the table is just {1}.
    return firstStepLines(f.ok() ? f.lines : QStringList());
}

} // namespace questionset
