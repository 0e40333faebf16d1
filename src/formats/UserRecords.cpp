#include "UserRecords.h"

#include "Columns.h"
#include "DataPaths.h"
#include "NumericValue.h"
#include "RunError.h"
#include "TextFile.h"

namespace records {

QStringList readLines(const QString& path)
{
    TextFile f = textfile::read(path);
    switch (f.status) {
    case ReadStatus::Ok:
        return f.lines;
    case ReadStatus::Missing:
        return {};
    case ReadStatus::Unreadable:
        break;
    }
    throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + QStringLiteral(": ") + path);
}

QString readFirstLine(const QString& path)
{
    const QStringList lines = readLines(path);
    return lines.isEmpty() ? QString() : lines.first();
}

void writeOneLine(const QString& path, const QString& line)
{
    textfile::write(path, {line});
}

QString readPaperWrongList(const QString& programFolder, int slot)
{
    return readFirstLine(datapaths::paperWrongListPath(programFolder, slot));
}

void writePaperWrongList(const QString& programFolder, int slot, const QString& list)
{
    writeOneLine(datapaths::paperWrongListPath(programFolder, slot), list);
}

QStringList readUnitProgress(const QString& programFolder)
{
    return readLines(datapaths::userFilePath(programFolder, UserFile::UnitProgress));
}

void writeUnitProgress(const QString& programFolder, const QStringList& unitLines)
{
    QStringList lines = unitLines;
    lines.append(QString());
    textfile::write(datapaths::userFilePath(programFolder, UserFile::UnitProgress), lines);
}

QString readImeSettingLine(const QString& programFolder)
{
    return readFirstLine(datapaths::userFilePath(programFolder, UserFile::ImeSetting));
}

bool imeSettingOnByValue(const QString& line)
{
    return numeric::value(line) != 0;
}

bool imeSettingOnExactly(const QString& line)
{
    return line == QStringLiteral("1");
}

void writeImeSetting(const QString& programFolder, bool on)
{
    writeOneLine(datapaths::userFilePath(programFolder, UserFile::ImeSetting),
                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

int RandomPapers::count() const
{
    int n = 0;
    while (n < lines.size() && n < MaxRandomPapers && !columns::trim(lines.at(n)).isEmpty())
        ++n;
    return n;
}

QString RandomPapers::paper(int slot) const
{
    const int k = slot - 19;
    if (lines.isEmpty() || k < 1)
        return {};
    return columns::trim(k <= lines.size() ? lines.at(k - 1) : lines.last());
}

RandomPapers readRandomPapers(const QString& programFolder)
{
    RandomPapers p;
    p.lines = readLines(datapaths::userFilePath(programFolder, UserFile::RandomPapers)).mid(0, RandomPaperLinesRead);
    return p;
}

void writeRandomPapers(const QString& programFolder, const QStringList& lines)
{
    textfile::write(datapaths::userFilePath(programFolder, UserFile::RandomPapers), lines);
}

} // namespace records
