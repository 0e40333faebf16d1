/*
 * Reads the bank's index and identity files from the data folder through textfile::readOrThrow and
 * picks fixed-width fields out of the index lines. The readers only load lines; the BankIndex
 * accessors parse lines on each call with columns::mid and numeric::int16Of, so they work on any
 * BankIndex whose lines hold the file's lines.
 */
#include "BankIndex.h"

#include "Columns.h"
#include "DataPaths.h"
#include "NumericValue.h"
#include "TextFile.h"

namespace {

QString header(const BankIndex& b)
{
    return columns::trim(b.lines.isEmpty() ? QString() : b.lines.first());
}

QString firstLineOf(const QString& path)
{
    const QStringList lines = textfile::readOrThrow(path);
    return lines.isEmpty() ? QString() : lines.first();
}

} // namespace

int16_t BankIndex::paperCount() const
{
    return numeric::int16Of(columns::mid(header(*this), 1, 2));
}

int16_t BankIndex::unitCount() const
{
    return numeric::int16Of(columns::mid(header(*this), 3, 2));
}

int16_t BankIndex::unitQuestionCount(int unit) const
{
    if (unit < 0 || lines.size() < 2)
        return 0;
    return numeric::int16Of(columns::mid(lines.at(1), 2 * unit + 1, 2));
}

QString BankIndex::paper(int p) const
{
    const int n = p + 3;
    if (lines.isEmpty() || p < 0)
        return {};
    return columns::trim(n <= lines.size() ? lines.at(n - 1) : lines.last());
}

namespace bankfiles {

BankIndex readBankIndex(const QString& dataPath)
{
    BankIndex b;
    b.lines = textfile::readOrThrow(datapaths::bankFilePath(dataPath, BankFile::BankIndex));
    return b;
}

QString readBankVersionLine(const QString& dataPath)
{
    return firstLineOf(datapaths::bankFilePath(dataPath, BankFile::BankVersion));
}

QString readBankModuleLine(const QString& dataPath)
{
    return firstLineOf(datapaths::bankFilePath(dataPath, BankFile::BankModuleId));
}

} // namespace bankfiles
