#include "QuestionSetFiles.h"

#include "Cp936.h"
#include "QuestionLine.h"
#include "QuestionList.h"
#include "QuestionSetNames.h"
#include "RunError.h"
#include "TextFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <map>

namespace questionset {

namespace {

RunError invalid(const QString& what)
{
    return RunError(RunError::InvalidCall, QStringLiteral("Invalid question set: ") + what);
}

// The lines of a file as raw bytes, split at CR LF, lone CR or lone LF (as textfile reads);
// a final line end adds no empty line. In code page 936 the bytes CR and LF never occur
// inside a character, so each line keeps its exact bytes.
QList<QByteArray> rawLines(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw RunError(RunError::FileNotFound, RunError::describe(RunError::FileNotFound) + QStringLiteral(": ") + path);
    QFile f(path);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + QStringLiteral(": ") + path);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + QStringLiteral(": ") + path);

    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

// The files of one unit, read once per build however many of its questions the list names.
struct UnitFiles {
    QList<QByteArray> questionLines;
    QList<QByteArray> stepLines;
    std::vector<int> firstStep; // first step line of question q at index q - 1
    std::vector<int> stepCount;
};

UnitFiles loadUnit(const QString& dataPath, int unit)
{
    UnitFiles u;
    u.questionLines = rawLines(dataPath + questionFileName(20 + unit));
    u.stepLines = rawLines(dataPath + stepFileName(20 + unit));
    int next = 1;
    for (const QByteArray& raw : u.questionLines) {
        const QuestionLine line(cp936::decode(raw));
        const int c = line.isBlank() ? 0 : line.stepCount();
        u.firstStep.push_back(next);
        u.stepCount.push_back(c);
        next += std::max(c, 0);
    }
    return u;
}

} // namespace

std::vector<int16_t> build(const QString& dataPath, const QString& list, int setNumber, int unitCount)
{
    if (setNumber < FirstListSet || setNumber > LastListSet)
        throw invalid(QStringLiteral("set number %1 is not a list set").arg(setNumber));
    const int count = questionlist::listCount(list);
    if (count > questionlist::MaxSessionCodes)
        throw invalid(QStringLiteral("%1 codes, at most %2").arg(count).arg(questionlist::MaxSessionCodes));

    // Check every code and gather its lines before writing anything.
    std::map<int, UnitFiles> units;
    std::vector<int16_t> codes;
    codes.reserve(size_t(count));
    QByteArray questionOut;
    QByteArray stepOut;
    for (int i = 1; i <= count; ++i) {
        const QString text = questionlist::listCode(list, i);
        if (!questionlist::isCodeText(text))
            throw invalid(QStringLiteral("code %1 \"%2\" is not four digits").arg(i).arg(text));
        const int16_t code = questionlist::codeValue(text);
        const int u = code / 100;
        const int q = code % 100;
        if (u >= unitCount || u >= MaxUnits)
            throw invalid(QStringLiteral("code %1: the bank has no unit %2").arg(text).arg(u));
        auto it = units.find(u);
        if (it == units.end())
            it = units.emplace(u, loadUnit(dataPath, u)).first;
        const UnitFiles& uf = it->second;
        if (q < 1 || q > uf.questionLines.size() || uf.stepCount[size_t(q - 1)] < 1)
            throw invalid(QStringLiteral("code %1: unit %2 has no question %3").arg(text).arg(u).arg(q));
        const int first = uf.firstStep[size_t(q - 1)];
        const int steps = uf.stepCount[size_t(q - 1)];
        if (first + steps - 1 > uf.stepLines.size())
            throw invalid(QStringLiteral("code %1: the step file of unit %2 ends before its steps").arg(text).arg(u));

        codes.push_back(code);
        questionOut += uf.questionLines.at(q - 1);
        questionOut += "\r\n";
        for (int n = first; n < first + steps; ++n) {
            stepOut += uf.stepLines.at(n - 1);
            stepOut += "\r\n";
        }
    }

    textfile::writeBytes(dataPath + stepFileName(setNumber), stepOut);
    textfile::writeBytes(dataPath + questionFileName(setNumber), questionOut);
    return codes;
}

} // namespace questionset
