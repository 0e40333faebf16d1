// The first-run flag (the data folder's 288892): "0" until the first start has run, then "1".
// The reader either returns a flag (no lines, or "0"/"1" first) or refuses the file as damaged
// (RunError 321, nothing else). The start's write of "1" replaces a flag it read and reads back
// as "1"; a damaged flag is never written over and stays byte for byte as it was.
#include "FuzzSupport.h"
#include "formats/Columns.h"
#include "formats/RecordRules.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using records::RecordKind;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString flag = fuzz::putFile(QStringLiteral("flag/wydata/288892.mxy"), bytes);
    QStringList lines;
    const bool read = fuzz::readsOrRefuses([&] { lines = records::readRecord(flag, RecordKind::FirstRunFlag); },
                                           {RunError::BadFileFormat}, "a flag is refused only as damaged");
    records::damagedRecordsToTell();
    if (!read) {
        fuzz::keptByWriter(flag, bytes, [&] { records::writeRecord(flag, RecordKind::FirstRunFlag, {QStringLiteral("1")}); });
        records::damagedRecordsToTell();
        return 0;
    }
    const QString first = columns::trim(lines.value(0));
    fuzz::require(lines.isEmpty() || first == QStringLiteral("0") || first == QStringLiteral("1"), "a flag read is 0 or 1");
    records::writeRecord(flag, RecordKind::FirstRunFlag, {QStringLiteral("1")});
    fuzz::require(records::readRecord(flag, RecordKind::FirstRunFlag) == QStringList{QStringLiteral("1")}, "the flag reads as written");
    return 0;
}
