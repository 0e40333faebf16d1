// The notice record (ksdata 170100): the banner's text as its server sends it. The reader
// either returns lines that are a notice (records::isWellFormed) or refuses the file as damaged
// (RunError 321, nothing else). A file the reader takes may replace a notice when it arrives by
// download, unless it is empty (an answer with nothing in it), and one it refuses may not
// (records::mayReplaceWith, the download's rule); a damaged notice is never written over and
// stays byte for byte as it was. A notice read and written back reads the same.
#include "FuzzSupport.h"
#include "formats/RecordRules.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using records::RecordKind;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString stored = fuzz::putFile(QStringLiteral("notice/served"), bytes);
    const QString notice = fuzz::scratchFolder() + QStringLiteral("/notice/ksdata/170100.mxy");
    QFile::remove(notice);
    const bool arrives = records::mayReplaceWith(notice, RecordKind::Notice, stored);

    fuzz::putFile(QStringLiteral("notice/ksdata/170100.mxy"), bytes);
    QStringList lines;
    const bool read = fuzz::readsOrRefuses([&] { lines = records::readRecord(notice, RecordKind::Notice); },
                                           {RunError::BadFileFormat}, "a notice is refused only as damaged");
    records::damagedRecordsToTell();
    fuzz::require(arrives == (read && !bytes.isEmpty()), "the download takes what the reader reads, unless it is empty");
    if (!read) {
        fuzz::require(!records::mayReplaceWith(notice, RecordKind::Notice, stored), "a damaged notice is not replaced");
        fuzz::keptByWriter(notice, bytes, [&] { records::writeRecord(notice, RecordKind::Notice, {QStringLiteral("x")}); });
        records::damagedRecordsToTell();
        return 0;
    }
    fuzz::require(records::isWellFormed(RecordKind::Notice, lines), "a notice read is one its server could send");
    // Written back (unless a character the code page lacks makes the writer refuse it), it reads
    // the same.
    try {
        records::writeRecord(notice, RecordKind::Notice, lines);
    } catch (const RunError& e) {
        fuzz::require(e.number == RunError::InvalidCall, "a notice's write only refuses unencodable text");
        return 0;
    }
    fuzz::require(records::readRecord(notice, RecordKind::Notice) == lines, "a notice reads as written");
    return 0;
}
