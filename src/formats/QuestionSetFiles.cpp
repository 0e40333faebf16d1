#include "QuestionSetFiles.h"

#include "Cp936.h"
#include "DataPaths.h"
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
    QList<QByteArray> questionLines; // without the blank lines that end the file
    QList<QByteArray> stepLines;
    std::vector<int> firstStep; // first step line of question q at index q - 1
    std::vector<int> stepCount;
};

// A unit file that cannot be read, named as the user finds it in the program folder.
struct UnitFileUnreadable {
    QString file;
    RunError error;
};

QList<QByteArray> unitFileLines(const QString& dataPath, const QString& name)
{
    try {
        return rawLines(dataPath + name);
    } catch (const RunError& e) {
        throw UnitFileUnreadable{datapaths::shownBankFileName(dataPath, dataPath + name), e};
    }
}

UnitFiles loadUnit(const QString& dataPath, int unit)
{
    UnitFiles u;
    u.questionLines = unitFileLines(dataPath, questionFileName(FirstUnitSet + unit));
    u.stepLines = unitFileLines(dataPath, stepFileName(FirstUnitSet + unit));
    int next = 1;
    for (const QByteArray& raw : u.questionLines) {
        const QuestionLine line(cp936::decode(raw));
        const int c = line.isBlank() ? 0 : line.stepCount();
        u.firstStep.push_back(next);
        u.stepCount.push_back(c);
        next += std::max(c, 0);
    }
    // Blank lines after the last question are no questions: a code past them is one the unit
    // does not hold, not a damaged one.
    while (!u.questionLines.isEmpty() && QuestionLine(cp936::decode(u.questionLines.last())).isBlank()) {
        u.questionLines.removeLast();
        u.firstStep.pop_back();
        u.stepCount.pop_back();
    }
    return u;
}

void checkListSet(int setNumber)
{
    if (setNumber < FirstListSet || setNumber > LastListSet)
        throw invalid(QStringLiteral("set number %1 is not a list set").arg(setNumber));
}

DamagedQuestion damaged(int16_t code, const QString& what)
{
    return DamagedQuestion(code, QStringLiteral("Invalid question set: code %1: %2").arg(questionlist::codeText(code), what));
}

// Appends question q of the unit (code) to the set: its line and its step block, each line
// of which must be its own.
void appendQuestion(PreparedSet& set, const UnitFiles& uf, int16_t code, int q)
{
    const int u = code / 100;
    const QString problem = stepBlockProblem(uf.stepLines, uf.firstStep[size_t(q - 1)], uf.stepCount[size_t(q - 1)], code);
    if (!problem.isEmpty())
        throw damaged(code, QStringLiteral("unit %1: %2").arg(u).arg(problem));
    const int first = uf.firstStep[size_t(q - 1)];
    const int steps = uf.stepCount[size_t(q - 1)];
    set.questionBytes += uf.questionLines.at(q - 1);
    set.questionBytes += "\r\n";
    for (int n = first; n < first + steps; ++n) {
        set.stepBytes += uf.stepLines.at(n - 1);
        set.stepBytes += "\r\n";
    }
}

} // namespace

PreparedSet prepare(const QString& dataPath, const QString& list, int unitCount)
{
    const int count = questionlist::listCount(list);
    if (count > questionlist::MaxSessionCodes)
        throw invalid(QStringLiteral("%1 codes, at most %2").arg(count).arg(questionlist::MaxSessionCodes));

    std::map<int, UnitFiles> units;
    std::map<int, size_t> unreadableAt; // unit -> its entry in set.unreadable
    PreparedSet set;
    set.codes.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const QString text = questionlist::listCode(list, i);
        if (!questionlist::isCodeText(text))
            throw invalid(QStringLiteral("code %1 \"%2\" is not four digits").arg(i).arg(text));
        const int16_t code = questionlist::codeValue(text);
        const int u = code / 100;
        const int q = code % 100;
        if (u >= unitCount || q < 1) {
            set.gone << text;
            continue;
        }
        if (u >= MaxUnits)
            throw damaged(code, QStringLiteral("unit %1 is past the %2 units that have sets").arg(u).arg(MaxUnits));
        if (const auto bad = unreadableAt.find(u); bad != unreadableAt.end()) {
            set.unreadable[bad->second].codes << text;
            continue;
        }
        auto it = units.find(u);
        if (it == units.end()) {
            try {
                it = units.emplace(u, loadUnit(dataPath, u)).first;
            } catch (const UnitFileUnreadable& e) {
                unreadableAt.emplace(u, set.unreadable.size());
                set.unreadable.push_back({u, e.file, e.error, {text}});
                continue;
            }
        }
        if (q > it->second.questionLines.size()) {
            set.gone << text;
            continue;
        }
        appendQuestion(set, it->second, code, q);
        set.codes.push_back(code);
        set.places.push_back(i);
    }
    return set;
}

void write(const QString& dataPath, const PreparedSet& set, int setNumber)
{
    checkListSet(setNumber);
    textfile::writeBytes(dataPath + stepFileName(setNumber), set.stepBytes);
    textfile::writeBytes(dataPath + questionFileName(setNumber), set.questionBytes);
}

std::vector<int16_t> build(const QString& dataPath, const QString& list, int setNumber, int unitCount)
{
    checkListSet(setNumber);
    const PreparedSet set = prepare(dataPath, list, unitCount);
    if (!set.gone.isEmpty())
        throw invalid(QStringLiteral("code %1: the bank does not hold it").arg(set.gone.first()));
    if (!set.unreadable.empty())
        throw set.unreadable.front().error;
    write(dataPath, set, setNumber);
    return set.codes;
}

} // namespace questionset
