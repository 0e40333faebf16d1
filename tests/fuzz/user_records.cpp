// Every ksdata record: the input's first byte picks the record, the rest is its file. What is
// read must survive the record's own writer: written back and read again it reads the same.
#include "FuzzSupport.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/QuestionList.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"

namespace {

const QString& program()
{
    static const QString folder = [] {
        const QString f = fuzz::scratchFolder() + QStringLiteral("/program");
        QDir().mkpath(f + QStringLiteral("/ksdata"));
        return f;
    }();
    return folder;
}

// Runs a writer; false when the text holds a character the code page lacks (the writer
// refuses it and leaves the old record, which is checked by the caller).
template <class Write>
bool written(Write write)
{
    try {
        write();
        return true;
    } catch (const RunError& e) {
        fuzz::require(e.number == RunError::InvalidCall, "a record write only refuses unencodable text");
        return false;
    }
}

void book(BookKind kind, const QByteArray& codes, const QByteArray& flags, uint8_t op)
{
    const QString& p = program();
    fuzz::putFile(QStringLiteral("program/ksdata/") + datapaths::nameOf(kind == BookKind::Marked ? UserFile::MarkedBook : UserFile::WrongBook) + QStringLiteral(".mxy"), codes);
    fuzz::putFile(QStringLiteral("program/ksdata/") + datapaths::nameOf(kind == BookKind::Marked ? UserFile::MarkedFlags : UserFile::WrongFlags) + QStringLiteral(".mxy"), flags);
    ReviewedBook b;
    try {
        b = records::readBook(p, kind);
    } catch (const RunError& e) {
        fuzz::require(e.number == RunError::BadFileFormat, "a readable book is refused only as damaged");
        return;
    }
    fuzz::require(isPlausibleBook(b), "a book read is one the system could have written");
    const ReviewSplit split = splitByReviewFlags(b.codes, b.flags);
    fuzz::require(split.reviewed.size() + split.notReviewed.size() == b.codes.size(), "a split puts every code in one group");
    const int before = b.count();
    switch (op % 4) {
    case 0: b.addCodes({QStringLiteral("0101"), QStringLiteral("0101"), b.codes.left(4), QStringLiteral("x")}); break;
    case 1: b.removeAt(1 + op / 4 % 8); break;
    case 2: b.setReviewed(1 + op / 4 % 8); b.fitFlags(); break;
    default: b.removeCode(b.codes.mid(4, 4)); b.fitFlags(); break;
    }
    if (op % 4 == 0 || op % 4 == 2 || op % 4 == 3)
        fuzz::require(b.flags.size() == b.count(), "one flag per code after a change");
    fuzz::require(b.count() <= before + 2, "at most the new codes are added");
    if (written([&] { records::writeBook(p, kind, b); })) {
        const ReviewedBook again = records::readBook(p, kind);
        fuzz::require(again.codes == columns::trim(b.codes) && again.flags == columns::trim(b.flags), "a book reads as written");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = fuzz::bytesOf(data + 1, size - 1);
    const QString& p = program();
    try {
        switch (data[0] % 8) {
        case 0:
        case 1: {
            const QList<QByteArray> parts = fuzz::pieces(rest, 3);
            book(data[0] % 8 == 0 ? BookKind::Marked : BookKind::Wrong, parts.value(0), parts.value(1),
                 uint8_t(parts.value(2).isEmpty() ? 0 : parts.value(2).at(0)));
            break;
        }
        case 2: {
            fuzz::putFile(QStringLiteral("program/ksdata/288892.mxy"), rest);
            ExamHistory h = records::readExamHistory(p);
            const int slot = int(data[0] / 8) % ExamHistory::ReportSlots;
            try {
                h.recordExam(slot, h.line(1), double(data[0] % 41) * 2.5, QStringLiteral("2026-01-01 08:00:00"));
            } catch (const RunError&) {
                // a best score beyond every range ("1E999"): the score report names the record
                // as not saved and leaves it
            }
            if (written([&] { records::writeExamHistory(p, h, ExamHistory::ReportSlots); })) {
                const ExamHistory again = records::readExamHistory(p);
                for (int n = 1; n <= 3 * ExamHistory::ReportSlots; ++n)
                    fuzz::require(again.line(n) == h.line(n), "the history reads as written");
            }
            break;
        }
        case 3: {
            fuzz::putFile(QStringLiteral("program/ksdata/288893.mxy"), rest);
            QStringList units = records::readUnitProgress(p);
            while (!units.isEmpty() && units.last().isEmpty())
                units.removeLast();
            if (written([&] { records::writeUnitProgress(p, units); })) {
                QStringList again = records::readUnitProgress(p);
                fuzz::require(!again.isEmpty() && again.last().isEmpty(), "progress ends in an empty line");
                again.removeLast();
                fuzz::require(again == units, "the progress reads as written");
            }
            break;
        }
        case 4: {
            fuzz::putFile(QStringLiteral("program/ksdata/288890.mxy"), rest);
            const QString line = records::readImeSettingLine(p);
            try {
                volatile bool on = records::imeSettingOnByValue(line);
                (void)on;
            } catch (const RunError&) {
                // a number beyond every range ("1e999"): the home page's reading reports it
            }
            records::writeImeSetting(p, records::imeSettingOnExactly(line));
            fuzz::require(records::imeSettingOnExactly(records::readImeSettingLine(p)) == records::imeSettingOnExactly(line),
                          "the setting reads as written");
            break;
        }
        case 5: {
            fuzz::putFile(QStringLiteral("program/ksdata/288891.mxy"), rest);
            const records::RandomPapers r = records::readRandomPapers(p);
            fuzz::require(r.count() <= records::MaxRandomPapers && r.lines.size() <= records::RandomPaperLinesRead,
                          "random papers stay within their bounds");
            for (int slot = 18; slot <= 31; ++slot)
                (void)questionlist::listCount(r.paper(slot));
            if (written([&] { records::writeRandomPapers(p, r.lines); }))
                fuzz::require(records::readRandomPapers(p).lines == r.lines, "the papers read as written");
            break;
        }
        default: {
            const int slot = int(data[0] / 8) % 32;
            fuzz::putFile(QStringLiteral("program/ksdata/1824") + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')) +
                              QStringLiteral(".mxy"),
                          rest);
            const QString list = records::readPaperWrongList(p, slot);
            if (written([&] { records::writePaperWrongList(p, slot, list); }))
                fuzz::require(records::readPaperWrongList(p, slot) == list, "the paper's wrong list reads as written");
            break;
        }
        }
    } catch (const RunError&) {
        fuzz::require(false, "a readable record never throws");
    }
    return 0;
}
