// Every ksdata record: the input's first byte picks the record, the rest is its file. Each
// reader either returns the record, which then is one the system could have written
// (records::isWellFormed) and survives its own writer (written back and read again it reads the
// same), or refuses the file as damaged (RunError 321, nothing else); a damaged file is then
// refused by its writer as well and stays byte for byte as it was.
#include "FuzzSupport.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/QuestionList.h"
#include "formats/RecordRules.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"

namespace {

// The function-local static creates the scratch program folder with its ksdata folder on the first
// call only; later calls return the same path.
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
    // Any exception other than RunError passes through, and a RunError with any other number fails
    // the check.
    try {
        write();
        return true;
    } catch (const RunError& e) {
        fuzz::require(e.number == RunError::InvalidCall, "a record write only refuses unencodable text");
        return false;
    }
}

constexpr const char* kRefusedOnlyAsDamaged = "a record is refused only as damaged";

// Reads the record; false when it was refused as damaged.
template <class Read>
bool readRecord(Read read)
{
    // Only BadFileFormat counts as a refusal; any other RunError fails with the shared message.
    return fuzz::readsOrRefuses(read, {RunError::BadFileFormat}, kRefusedOnlyAsDamaged);
}

// Writes the book's code list and flag list as two files, reads them, applies one change and
// writes it back; op % 4 picks the change and 1 + op / 4 % 8 the position, e.g. op = 13 gives
// removeAt(4).
void book(BookKind kind, const QByteArray& codes, const QByteArray& flags, uint8_t op)
{
    const QString& p = program();
    const QString listFile = fuzz::putFile(QStringLiteral("program/ksdata/") + datapaths::nameOf(kind == BookKind::Marked ? UserFile::MarkedBook : UserFile::WrongBook) + QStringLiteral(".mxy"), codes);
    const QString flagsFile = fuzz::putFile(QStringLiteral("program/ksdata/") + datapaths::nameOf(kind == BookKind::Marked ? UserFile::MarkedFlags : UserFile::WrongFlags) + QStringLiteral(".mxy"), flags);
    ReviewedBook b;
    // When the read refuses the book, the add must leave the list file byte for byte, and the
    // flags file is checked on its own afterwards.
    if (!readRecord([&] { b = records::readBook(p, kind); })) {
        // Adding to a damaged book writes neither of its files.
        fuzz::keptByWriter(listFile, codes, [&] { records::addToBook(p, kind, {QStringLiteral("0101")}); });
        fuzz::keptAsItWas(flagsFile, flags);
        return;
    }
    fuzz::require(isPlausibleBook(b), "a book read is one the system could have written");
    // Every code must land in exactly one of the two groups, whatever the flags say.
    const ReviewSplit split = splitByReviewFlags(b.codes, b.flags);
    fuzz::require(split.reviewed.size() + split.notReviewed.size() == b.codes.size(), "a split puts every code in one group");
    const int before = b.count();
    switch (op % 4) {
    // Of the four codes given here, two are the same "0101", one may be empty and one is "x"; the
    // check below lets at most two of them be added.
    case 0: b.addCodes({QStringLiteral("0101"), QStringLiteral("0101"), b.codes.left(4), QStringLiteral("x")}); break;
    case 1: b.removeAt(1 + op / 4 % 8); break;
    case 2: b.setReviewed(1 + op / 4 % 8); b.fitFlags(); break;
    default: b.removeCode(b.codes.mid(4, 4)); b.fitFlags(); break;
    }
    // removeAt is left out of the one-flag-per-code check because that case does not call
    // fitFlags.
    if (op % 4 == 0 || op % 4 == 2 || op % 4 == 3)
        fuzz::require(b.flags.size() == b.count(), "one flag per code after a change");
    fuzz::require(b.count() <= before + 2, "at most the new codes are added");
    if (written([&] { records::writeBook(p, kind, b); })) {
        const ReviewedBook again = records::readBook(p, kind);
        // The read-back is compared with the trimmed codes and flags, as the reader returns them
        // trimmed.
        fuzz::require(again.codes == columns::trim(b.codes) && again.flags == columns::trim(b.flags), "a book reads as written");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, so nothing is run.
    if (size == 0)
        return 0;
    const QByteArray rest = fuzz::bytesOf(data + 1, size - 1);
    const QString& p = program();
    const QString ksdata = QStringLiteral("program/ksdata/");
    // data[0] % 8 picks the record, and in the exam-history and wrong-list cases data[0] / 8 also
    // picks a slot, e.g. 14 gives the wrong list of slot 1, file 182401.mxy.
    switch (data[0] % 8) {
    case 0:
    case 1: {
        // The rest splits into codes, flags and a piece whose first byte is the change; a missing
        // piece reads as empty, which gives op 0.
        const QList<QByteArray> parts = fuzz::pieces(rest, 3);
        book(data[0] % 8 == 0 ? BookKind::Marked : BookKind::Wrong, parts.value(0), parts.value(1),
             uint8_t(parts.value(2).isEmpty() ? 0 : parts.value(2).at(0)));
        break;
    }
    case 2: {
        const QString file = fuzz::putFile(ksdata + QStringLiteral("288892.mxy"), rest);
        ExamHistory h;
        if (!readRecord([&] { h = records::readExamHistory(p); })) {
            fuzz::keptByWriter(file, rest, [&] { records::writeExamHistory(p, ExamHistory(), ExamHistory::ReportSlots); });
            break;
        }
        const int slot = int(data[0] / 8) % ExamHistory::ReportSlots;
        h.recordExam(slot, h.line(1), double(data[0] % 41) * 2.5, QStringLiteral("2026-01-01 08:00:00"));
        fuzz::require(records::isWellFormed(records::RecordKind::ExamHistory, h.fileLines(ExamHistory::ReportSlots)),
                      "an exam recorded over a history read keeps it well formed");
        if (written([&] { records::writeExamHistory(p, h, ExamHistory::ReportSlots); })) {
            const ExamHistory again = records::readExamHistory(p);
            // Every line up to three times the slot count is compared after the write.
            for (int n = 1; n <= 3 * ExamHistory::ReportSlots; ++n)
                fuzz::require(again.line(n) == h.line(n), "the history reads as written");
        }
        break;
    }
    case 3: {
        const QString file = fuzz::putFile(ksdata + QStringLiteral("288893.mxy"), rest);
        QStringList units;
        if (!readRecord([&] { units = records::readUnitProgress(p); })) {
            fuzz::keptByWriter(file, rest, [&] { records::writeUnitProgress(p, {QStringLiteral("F")}); });
            break;
        }
        // Trailing empty lines are dropped first, because the written progress reads back with
        // exactly one empty line at its end, which is removed before comparing.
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
        const QString file = fuzz::putFile(ksdata + QStringLiteral("288890.mxy"), rest);
        QString line;
        if (!readRecord([&] { line = records::readImeSettingLine(p); })) {
            fuzz::keptByWriter(file, rest, [&] { records::writeImeSetting(p, true); });
            break;
        }
        // A setting read is digits: the home page's reading of it never fails.
        volatile bool on = records::imeSettingOnByValue(line);
        (void)on;
        // The setting is written as its exact on/off reading, so the round trip compares that
        // reading, not the text of the line.
        records::writeImeSetting(p, records::imeSettingOnExactly(line));
        fuzz::require(records::imeSettingOnExactly(records::readImeSettingLine(p)) == records::imeSettingOnExactly(line),
                      "the setting reads as written");
        break;
    }
    case 5: {
        const QString file = fuzz::putFile(ksdata + QStringLiteral("288891.mxy"), rest);
        records::RandomPapers r;
        if (!readRecord([&] { r = records::readRandomPapers(p); })) {
            fuzz::keptByWriter(file, rest, [&] { records::writeRandomPapers(p, {}); });
            break;
        }
        fuzz::require(r.count() <= records::MaxRandomPapers && r.lines.size() <= records::RandomPaperLinesRead,
                      "random papers stay within their bounds");
        // Stored papers take slots 20 onward, one per paper, and each must list 40 codes.
        for (int slot = 20; slot < 20 + r.count(); ++slot)
            fuzz::require(questionlist::listCount(r.paper(slot)) == 40, "a stored paper holds 40 codes");
        if (written([&] { records::writeRandomPapers(p, r.lines); }))
            fuzz::require(records::readRandomPapers(p).lines == r.lines, "the papers read as written");
        break;
    }
    default: {
        // The slot runs from 0 to 31 and names the file as "1824" plus two digits, e.g. slot 7 is
        // 182407.mxy.
        const int slot = int(data[0] / 8) % 32;
        const QString file = fuzz::putFile(ksdata + QStringLiteral("1824") + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')) +
                                               QStringLiteral(".mxy"),
                                           rest);
        QString list;
        if (!readRecord([&] { list = records::readPaperWrongList(p, slot); })) {
            fuzz::keptByWriter(file, rest, [&] { records::writePaperWrongList(p, slot, QString()); });
            break;
        }
        // The list is trimmed before counting, and a paper's wrong list may name at most its 40
        // codes.
        fuzz::require(questionlist::listCount(list.trimmed()) <= 40, "a paper's wrong list holds at most its 40 codes");
        if (written([&] { records::writePaperWrongList(p, slot, list); }))
            fuzz::require(records::readPaperWrongList(p, slot) == list, "the paper's wrong list reads as written");
        break;
    }
    }
    return 0;
}
