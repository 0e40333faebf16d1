#pragma once
// The files of a study session's question set in the data folder, and the table that maps a
// question to the step-file line of its first step.
//
// NN = fileOffset + sessionMode, written as two digits ("00" & NN, last two characters):
// step file "2888" & NN & ".mxy", question file "2888" & (NN + 50) & ".mxy". The step-text
// file is "288890.mxy".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace questionset {

// "00" & n, of which the last two characters remain (5 gives "05", 19 gives "19").
QString numberText(int n);

QString stepFileName(int setNumber);
QString questionFileName(int setNumber);

// Unit u's own set is FirstUnitSet + u; a question file's number is its set's plus
// QuestionFileOffset.
constexpr int FirstUnitSet = 20;
constexpr int QuestionFileOffset = 50;

// Full paths from the session's identity; dataPath ends in "/".
QString stepFilePath(const QString& dataPath, int fileOffset, int sessionMode);
QString questionFilePath(const QString& dataPath, int fileOffset, int sessionMode);
QString stepTextFilePath(const QString& dataPath);

// The first-step table from the question file's lines: entry 0 is 1, entry k is entry k - 1
// plus the step count of question line k. Building stops at the end of the lines, at the first
// line that is empty after trimming, after entry 499 (entries beyond are not stored), or when
// a sum would leave the 16-bit range (no later entry could be right).
std::vector<int16_t> firstStepLines(const QStringList& questionLines);

// The same from the question file; a missing or unreadable file gives the table {1}.
std::vector<int16_t> readFirstStepLines(const QString& questionFilePath);

// Step s (from 1) of a question whose first step is on line first.
inline int stepLineNumber(int firstStepLine, int step) { return firstStepLine + step - 1; }

// Whether a step line is step s (from 1) of the question with the code: every step line
// begins with its question's four-digit code and the last digit of its step number, so a
// block that a question file with other step counts places on another question's lines
// shows. The bytes form is for lines as the bank stores them (the five characters are ASCII).
bool isOwnStepLine(const QString& line, int code, int step);
bool isOwnStepLine(const QByteArray& line, int code, int step);

// The first step (from 1) of a question's block, count lines from line first (from 1) of the
// step file's lines, that is not the question's own; 0 when every one is. The block lies
// within the lines.
template <class Lines>
int firstStepNotOwn(const Lines& lines, int first, int count, int code)
{
    for (int n = 1; n <= count; ++n) {
        if (!isOwnStepLine(lines.at(first + n - 2), code, n))
            return n;
    }
    return 0;
}

// What is wrong with a question's step block: count lines from line first (from 1) of the step
// file's lines, each the question's own. Empty when the block is whole; otherwise a short
// English text (for the error log) saying what fails. The one rule of every reader that lays a
// question's steps out: the session start, the question sets built from lists, and the bank
// update before it installs a unit's files.
template <class Lines>
QString stepBlockProblem(const Lines& lines, int first, int count, int code)
{
    if (count < 1)
        return QStringLiteral("question %1 has no steps").arg(code, 4, 10, QLatin1Char('0'));
    if (first < 1 || first + count - 1 > int(lines.size()))
        return QStringLiteral("the step file ends before the steps of question %1").arg(code, 4, 10, QLatin1Char('0'));
    if (const int n = firstStepNotOwn(lines, first, count, code))
        return QStringLiteral("step line %1 is not step %2 of question %3")
            .arg(first + n - 1)
            .arg(n)
            .arg(code, 4, 10, QLatin1Char('0'));
    return QString();
}

} // namespace questionset
