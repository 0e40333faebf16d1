/*
 * Maps each BankFile and UserFile to its fixed file name and builds paths by plain concatenation.
 * bankFilePath adds no separator, so dataPath must already end in "/". userFolder appends
 * "/ksdata/" itself, so programFolder must not end in one. The two enums share several names, such
 * as 288891 for both the bank index and the random papers, so the kind of enum passed decides
 * which folder a path points into.
 */
#include "DataPaths.h"

#include <QDir>
#include <QFileInfo>

namespace datapaths {

QString nameOf(BankFile f)
{
    switch (f) {
    case BankFile::StepTexts: return QStringLiteral("288890");
    case BankFile::BankIndex: return QStringLiteral("288891");
    case BankFile::FirstRunFlag: return QStringLiteral("288892");
    case BankFile::BankVersion: return QStringLiteral("288895");
    case BankFile::BankModuleId: return QStringLiteral("288899");
    case BankFile::ProductInfo: return QStringLiteral("288901");
    }
    // Reached only for a value outside the listed enumerators, for example a cast integer; the
    // empty name then yields a path ending in just ".mxy".
    return {};
}

QString nameOf(UserFile f)
{
    switch (f) {
    case UserFile::ImeSetting: return QStringLiteral("288890");
    case UserFile::RandomPapers: return QStringLiteral("288891");
    case UserFile::ExamHistory: return QStringLiteral("288892");
    case UserFile::UnitProgress: return QStringLiteral("288893");
    case UserFile::Manifest: return QStringLiteral("288895");
    case UserFile::MarkedBook: return QStringLiteral("288862");
    case UserFile::WrongBook: return QStringLiteral("288863");
    case UserFile::MarkedFlags: return QStringLiteral("288872");
    case UserFile::WrongFlags: return QStringLiteral("288873");
    case UserFile::NoticeRecord: return QStringLiteral("170100");
    }
    return {};
}

QString bankFilePath(const QString& dataPath, BankFile f)
{
    return dataPath + nameOf(f) + QStringLiteral(".mxy");
}

QString shownBankFileName(const QString& dataPath, const QString& path)
{
    // Takes the last folder name of dataPath and the file part of path, joined with "/" whatever
    // the platform.
    return QDir(dataPath).dirName() + QLatin1Char('/') + QFileInfo(path).fileName();
}

QString userFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/ksdata/");
}

QString userFilePath(const QString& programFolder, UserFile f)
{
    return userFolder(programFolder) + nameOf(f) + QStringLiteral(".mxy");
}

QString paperWrongListPath(const QString& programFolder, int slot)
{
    // The slot is padded to two characters by prefixing "0" and keeping the last two: slot 7 gives
    // "07" and "182407.mxy", slot 12 gives "12", and slot 112 also gives "12".
    const QString nn = (QStringLiteral("0") + QString::number(slot)).right(2);
    return userFolder(programFolder) + QStringLiteral("1824") + nn + QStringLiteral(".mxy");
}

} // namespace datapaths
