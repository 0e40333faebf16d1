#include "ProductInfo.h"

#include "ErrorGuard.h"
#include "SessionState.h"
#include "StartCheck.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/DigitPacked.h"
#include "formats/NumericValue.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kRoutine = QStringLiteral("readInfo");

// Reads a digit-packed file and stores its line k into entry k + shift (k from 1); lines
// beyond the table are reported and dropped. A file that cannot be opened is reported once.
void loadPacked(const QString& path, int shift)
{
    SessionState& s = sessionState();
    QStringList lines;
    if (!errors::guarded(kRoutine, [&] { lines = textfile::readOrThrow(path); }))
        return;
    for (int k = 1; k <= lines.size(); ++k) {
        errors::guarded(kRoutine, [&] {
            const int entry = k + shift;
            if (entry < 0 || entry >= ProductInfoEntries)
                throw RunError(RunError::SubscriptOutOfRange);
            s.productInfo[size_t(entry)] = digitpacked::unpackLine(
                lines.at(k - 1), [](const RunError& e) { errors::report(kRoutine, e); });
        });
    }
}

} // namespace

namespace productinfo {

std::array<QString, 41> defaults()
{
    std::array<QString, 41> d{};
    d[0] = QStringLiteral("Vemora");
    d[1] = QStringLiteral("http://www.example.com/");
    d[2] = QStringLiteral("http://www.example.com/study/");
    d[3] = QStringLiteral("http://im.example.com/chat?uin=10001");
    d[4] = QStringLiteral("http://im.example.com/chat?uin=10002");
    d[5] = QStringLiteral("http://www.example.com/news/");
    d[6] = QStringLiteral("http://www.example.com/faq/");
    d[7] = QStringLiteral("Vemora教育科技有限公司");
    d[8] = QStringLiteral("Veqo1");
    d[9] = QStringLiteral("Dorvan练习系统");
    d[10] = QStringLiteral("400-000-0000");
    d[11] = QStringLiteral("10001");
    d[12] = QStringLiteral("vemo");
    d[13] = QStringLiteral("http://www.example.com/download/");
    d[15] = QStringLiteral("vemo");
    d[16] = QStringLiteral("www.example.com");
    d[26] = QStringLiteral("2015");
    d[29] = QStringLiteral("&H666666");
    d[30] = QStringLiteral("240");
    d[31] = QStringLiteral("5040");
    d[32] = QStringLiteral("7440");
    d[33] = QStringLiteral("9930");
    d[34] = QStringLiteral("2");
    return d;
}

QString registryNumber(int productNumber)
{
    return (QStringLiteral("0") + QString::number(productNumber)).right(2);
}

} // namespace productinfo

void readInfo(Registry& registry)
{
    SessionState& s = sessionState();
    using columns::trim;

    // Built-in defaults.
    s.productInfo = productinfo::defaults();

    // ver.txt: line k into entry k.
    loadPacked(s.programFolder + QStringLiteral("/ver.txt"), 0);

    // Settings derived from the entries as they now stand.
    s.productNumber = 0;
    errors::guarded(kRoutine, [&] { s.productNumber = numeric::int16Of(s.productInfo[4]); });
    s.moduleName = trim(s.productInfo[1]);
    s.productTitle = trim(s.productInfo[2]);
    // A name that would lead out of the program folder names no data folder: nothing is read
    // or written through it (the start check then reports the damaged ver.txt).
    const bool dataFolderUsable = startcheck::usableFolderName(trim(s.productInfo[3]));
    s.dataPath = dataFolderUsable ? s.programFolder + QStringLiteral("/") + trim(s.productInfo[3]) + QStringLiteral("/")
                                  : QString();

    // Unit names 0..20.
    for (int u = 0; u <= 20; ++u)
        s.unitTable[size_t(u)][1] = trim(s.productInfo[size_t(u + 5)]);

    // 288901.mxy: line k into entry k - 1.
    if (dataFolderUsable)
        loadPacked(s.dataPath + QStringLiteral("288901.mxy"), -1);

    // Trim every entry.
    for (QString& e : s.productInfo)
        e = trim(e);

    // Program title.
    s.programTitle = applicationTitle(s);

    // First-run entry.
    if (!dataFolderUsable)
        return;
    const QString flagPath = datapaths::bankFilePath(s.dataPath, BankFile::FirstRunFlag);
    QStringList flag;
    if (!errors::guarded(kRoutine, [&] {
            if (!QFileInfo::exists(flagPath)) {
                flag = textfile::readOrThrow(flagPath); // a missing flag is reported
                return;
            }
            try {
                flag = records::readRecord(flagPath, records::RecordKind::FirstRunFlag);
            } catch (const RunError& e) {
                // A damaged flag is noted for the home page's word on damaged records and
                // never written over.
                if (e.number != RunError::BadFileFormat)
                    throw;
            }
        }))
        return;
    if (flag.isEmpty() || flag.first() != QStringLiteral("0"))
        return;
    const QString nn = productinfo::registryNumber(s.productNumber);
    const QString key = QStringLiteral("Software\\") + s.productInfo[15];
    QVariant path = QDir::toNativeSeparators(s.programFolder) + QString(72, QLatin1Char('*'));
    QVariant name = s.exeName + QString(36, QLatin1Char('*'));
    int32_t size = 0;
    SetRegValue(registry, HKEY_CURRENT_USER_ROOT, key, QStringLiteral("ProPath") + nn, RegSz, path, size);
    SetRegValue(registry, HKEY_CURRENT_USER_ROOT, key, QStringLiteral("ProName") + nn, RegSz, name, size);
    errors::guarded(kRoutine, [&] {
        try {
            records::writeRecord(flagPath, records::RecordKind::FirstRunFlag, {QStringLiteral("1")});
        } catch (const RunError& e) {
            records::noteUnsavedAtStart(flagPath, e);
            throw;
        }
    });
}
