// Every record of the user's state against the damages a file can suffer: content no writer
// writes (random bytes under the size cap, readable junk, values out of range, too many
// entries) and a folder in the record's place. Each is refused by its reader (never shown as
// data), named for the user with its file, and kept byte for byte through the save that would
// write it, whose failure names it. A read-only record that is valid keeps its mode when the
// save replaces it, the books' pairs included.
#include "TestSupport.h"
#include "core/SessionState.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "home/DamagedRecords.h"
#include "home/HelpPages.h"
#include "home/RandomPapers.h"
#include "session/LeavePlan.h"
#include "session/SaveFailure.h"
#include "session/ScoreReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

// A paper of 40 codes: unit 1, questions 1 to 40.
QString paper()
{
    QString p;
    for (int q = 1; q <= 40; ++q)
        p += QStringLiteral("01%1").arg(q, 2, 10, QLatin1Char('0'));
    return p;
}

QByteArray randomBytes(int n, quint32 seed)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (char& c : b)
        c = char(rng.bounded(256));
    return b;
}

QByteArray linesOf(const QStringList& lines)
{
    return textfile::encodeLines(lines);
}

// The hand-in of fixed paper 1 (slot 0): the first half completed, question 1 marked.
QStringList handIn(const QString& folder)
{
    SessionState s;
    s.programFolder = folder;
    beginSession(s, fixedPaper, exam);
    s.sourceIndex = 0;
    s.fileOffset = 0;
    s.questionCount = 40;
    s.examStartTime = QStringLiteral("2026-12-13 10:00:00");
    for (int i = 0; i < 40; ++i) {
        s.questionCodes[size_t(i)] = int16_t(101 + i);
        s.questionStatus[size_t(i)] = i < 20 ? 4 : 0;
    }
    s.questionStatus[0] = 6;
    return scoring::recordExam(s, scoring::scoreExam(s, paper()), QStringLiteral("2026-12-13 10:30:00"));
}

QStringList unitLeave(const QString& folder)
{
    return leave::saveSession(testsupport::markedUnitPractice(), folder, [] { return true; });
}

QStringList imeTicked(const QString& folder)
{
    QStringList unsaved;
    savefailure::attempt(unsaved, savefailure::imeSetting(), [&] { records::writeImeSetting(folder, true); });
    return unsaved;
}

QStringList paperDrawn(const QString& folder)
{
    return randompapers::storeDrawnPaper(folder, paper(), 0, QStringLiteral("2026-12-13 10:00:00"));
}

struct Kind {
    const char* name;
    QString file;           // inside the program folder
    QString record;         // the name the saves give it
    bool toldAtStart;       // named in the damaged-records box
    std::function<void(const QString&)> read;            // the reader the program uses
    std::function<QStringList(const QString&)> save;     // a save that would write it (none: no session writes it)
    QMap<QString, QByteArray> valid;                     // valid records the save rewrites (read-only case)
    QByteArray outOfRange, tooMany;
    bool book = false; // a book's file: the saves name the book without its file
};

QList<Kind> kinds()
{
    const QString k = QStringLiteral("ksdata/");
    const QByteArray history = linesOf(ExamHistory().fileLines(ExamHistory::ReportSlots));
    QStringList manyHistory;
    for (int n = 1; n <= ExamHistory::MaxLines + 3; ++n)
        manyHistory << ExamHistory::defaultLine(n);
    QStringList elevenPapers;
    for (int i = 0; i < 11; ++i)
        elevenPapers << paper().left(156) + QStringLiteral("09%1").arg(i + 50);
    const auto readBook = [](BookKind b) { return [b](const QString& f) { records::readBook(f, b); }; };
    return {
        {"unit progress", k + "288893.mxy", savefailure::progress(), true,
         [](const QString& f) { records::readUnitProgress(f); }, unitLeave, {{k + "288893.mxy", "FF\r\n\r\n"}},
         QByteArray(100, 'T') + "\r\n\r\n", QByteArray("F\r\n").repeated(102)},
        {"exam history", k + "288892.mxy", savefailure::score(), true,
         [](const QString& f) { records::readExamHistory(f); }, handIn, {{k + "288892.mxy", history}},
         linesOf({"2026-13-45 25:61:00", "250", "E"}), linesOf(manyHistory)},
        {"random papers", k + "288891.mxy", savefailure::randomPapers(), true,
         [](const QString& f) { records::readRandomPapers(f); }, paperDrawn, {{k + "288891.mxy", linesOf({paper().left(156) + "0201", ""})}},
         linesOf({paper().left(156) + "0101"}), linesOf(elevenPapers)},
        {"paper wrong list", k + "182400.mxy", savefailure::paperWrongList(), true,
         [](const QString& f) { records::readPaperWrongList(f, 0); }, handIn, {{k + "182400.mxy", "0101\r\n"}},
         QByteArray("0101").repeated(41) + "\r\n", QByteArray(60000, '1') + "\r\n"},
        {"input-method setting", k + "288890.mxy", savefailure::imeSetting(), true,
         [](const QString& f) { records::readImeSettingLine(f); }, imeTicked, {{k + "288890.mxy", "0\r\n"}},
         "1e999\r\n", "1\r\n0\r\n"},
        {"marked flags", k + "288872.mxy", savefailure::marks(), true, readBook(BookKind::Marked), unitLeave,
         {{k + "288862.mxy", "0101\r\n"}, {k + "288872.mxy", "F\r\n"}}, "FTQ\r\n", QByteArray(MaxBookChars + 1, 'T') + "\r\n", true},
        {"wrong flags", k + "288873.mxy", savefailure::wrongAnswers(), true, readBook(BookKind::Wrong), handIn,
         {{k + "288863.mxy", "0101\r\n"}, {k + "288873.mxy", "F\r\n"}}, "FTQ\r\n", QByteArray(MaxBookChars + 1, 'T') + "\r\n", true},
        {"marked list", k + "288862.mxy", savefailure::marks(), true, readBook(BookKind::Marked), unitLeave,
         {{k + "288862.mxy", "0101\r\n"}, {k + "288872.mxy", "F\r\n"}}, "01x1\r\n", QByteArray(MaxBookChars + 4, '1') + "\r\n", true},
        {"wrong list", k + "288863.mxy", savefailure::wrongAnswers(), true, readBook(BookKind::Wrong), handIn,
         {{k + "288863.mxy", "0101\r\n"}, {k + "288873.mxy", "F\r\n"}}, "01x1\r\n", QByteArray(MaxBookChars + 4, '1') + "\r\n", true},
        {"notice", k + "170100.mxy", QStringLiteral("公告"), true,
         [](const QString& f) { helppages::readNotice(f); }, {}, {}, "text\x01\r\n", QByteArray(records::MaxNoticeBytes + 1, 'a')},
    };
}

struct Damage {
    const char* name;
    std::function<QByteArray(const Kind&)> bytes; // null: a folder in the record's place
};

QList<Damage> damages()
{
    return {
        {"random bytes", [](const Kind&) { return randomBytes(5000, 47); }},
        {"readable junk", [](const Kind&) { return QByteArray("xyz\r\n"); }},
        {"out of range", [](const Kind& k) { return k.outOfRange; }},
        {"too many entries", [](const Kind& k) { return k.tooMany; }},
        {"a folder", {}},
    };
}

} // namespace

TEST(DamagedRecordKinds, AreRefusedNamedAndKeptThroughTheSaveThatWouldWriteThem)
{
    for (const Kind& kind : kinds()) {
        for (const Damage& damage : damages()) {
            if (QLatin1String(kind.name) == QLatin1String("notice") && QLatin1String(damage.name) == QLatin1String("readable junk"))
                continue; // any readable text is a notice: its server writes it
            SCOPED_TRACE(std::string(kind.name) + ", " + damage.name);
            records::damagedRecordsToTell();
            TempFolder t;
            t.mkdir(QStringLiteral("ksdata"));
            const bool folder = !damage.bytes;
            const QByteArray bytes = folder ? QByteArray() : damage.bytes(kind);
            if (folder)
                t.mkdir(kind.file);
            else
                t.writeBytes(kind.file, bytes);
            const QString path = t.file(kind.file);

            // Refused by its reader: nothing of it is shown.
            EXPECT_EQ(testsupport::errorNumberOf([&] { kind.read(t.path()); }), folder ? RunError::FolderInPlace : RunError::BadFileFormat);

            // Named once, with its file, where the program tells damaged records.
            const QStringList told = records::damagedRecordsToTell();
            if (kind.toldAtStart) {
                EXPECT_EQ(told, QStringList{path});
                const QString box = damagedrecords::message(told);
                EXPECT_TRUE(box.contains(QStringLiteral("“") + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QStringLiteral("”中的：\n") +
                                         damagedrecords::recordName(path) + QStringLiteral("（") + QFileInfo(path).fileName() + QStringLiteral("）")))
                    << box.toStdString();
                EXPECT_EQ(box.contains(QStringLiteral("同名的文件夹")), folder) << box.toStdString();
            }

            // The save that would write it names it and leaves it as it was.
            if (kind.save) {
                const QStringList unsaved = kind.save(t.path());
                const QString said = savefailure::message(unsaved);
                EXPECT_TRUE(said.contains(kind.record)) << said.toStdString();
                EXPECT_TRUE(said.contains(folder ? QStringLiteral("同名的文件夹") : QStringLiteral("已损坏"))) << said.toStdString();
                EXPECT_FALSE(said.contains(QStringLiteral("磁盘"))) << said.toStdString();
                EXPECT_TRUE(said.contains(QDir::toNativeSeparators(path)) || (!folder && kind.book)) << said.toStdString();
            }
            if (folder)
                EXPECT_TRUE(QFileInfo(path).isDir());
            else
                EXPECT_EQ(t.readBytes(kind.file), bytes);
        }
    }
    records::damagedRecordsToTell();
}

TEST(DamagedRecordKinds, AValidReadOnlyRecordKeepsItsModeWhenReplaced)
{
    constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    for (const Kind& kind : kinds()) {
        if (!kind.save)
            continue;
        SCOPED_TRACE(kind.name);
        TempFolder t;
        t.mkdir(QStringLiteral("ksdata"));
        for (auto it = kind.valid.begin(); it != kind.valid.end(); ++it) {
            t.writeBytes(it.key(), it.value());
            ASSERT_TRUE(QFile::setPermissions(t.file(it.key()), readOnly));
        }
        const QStringList unsaved = kind.save(t.path());
        EXPECT_TRUE(unsaved.isEmpty()) << savefailure::message(unsaved).toStdString();
        for (auto it = kind.valid.begin(); it != kind.valid.end(); ++it) {
            EXPECT_NE(t.readBytes(it.key()), it.value()) << it.key().toStdString() << " was not saved";
            // Owner, group and others (the "user" flags tell what this process may do).
            EXPECT_EQ(int(QFileInfo(t.file(it.key())).permissions() & 0x7077), int(readOnly & 0x7077)) << it.key().toStdString();
        }
    }
}

TEST(DamagedRecordKinds, WhatTheWritersWriteReadsBack)
{
    // Valid records as the system writes them, old forms included, still read.
    TempFolder t;
    t.mkdir(QStringLiteral("ksdata"));
    const QString k = QStringLiteral("ksdata/");
    QStringList history = ExamHistory().fileLines(ExamHistory::PaperSlots); // 90 lines and an empty one
    history[0] = QStringLiteral("2026-12-13 10:00:00");
    history[1] = QStringLiteral("97.5");
    t.writeBytes(k + "288892.mxy", linesOf(history));
    t.writeBytes(k + "288891.mxy", linesOf({paper(), "", "", ""}));
    t.writeBytes(k + "182400.mxy", "\r\n");
    t.writeBytes(k + "182401.mxy", " 01020103 \r\n");
    t.writeBytes(k + "288893.mxy", linesOf({"TFT", "", QString(99, QLatin1Char('F')), ""}));
    t.writeBytes(k + "288890.mxy", "1\r\n");
    t.writeBytes(k + "288862.mxy", "01010102\r\n");
    t.writeBytes(k + "288872.mxy", "TF\r\n");
    t.writeLines(k + "170100.mxy", {QStringLiteral("通知◎第二行"), QStringLiteral("255"), QStringLiteral("http://www.example.com/")});
    EXPECT_EQ(records::readExamHistory(t.path()).bestScore(0), QStringLiteral("97.5"));
    EXPECT_EQ(records::readExamHistory(t.path()).time(30), QString()); // the shorter file's empty line
    EXPECT_EQ(records::readRandomPapers(t.path()).count(), 1);
    EXPECT_EQ(records::readPaperWrongList(t.path(), 0), QString());
    EXPECT_EQ(records::readPaperWrongList(t.path(), 1), QStringLiteral(" 01020103 "));
    EXPECT_EQ(records::readUnitProgress(t.path()).size(), 4);
    EXPECT_EQ(records::readImeSettingLine(t.path()), QStringLiteral("1"));
    EXPECT_EQ(records::readBook(t.path(), BookKind::Marked).flags, QStringLiteral("TF"));
    EXPECT_EQ(helppages::readNotice(t.path()).link, QStringLiteral("http://www.example.com/"));
    // The notice as its download stores it: the server's bytes, ending in the end-of-file mark.
    t.writeBytes(k + "170100.mxy", textfile::encodeLines({QStringLiteral("通知"), QStringLiteral("255")}) + "http://www.example.com/\x1A");
    EXPECT_EQ(helppages::readNotice(t.path()).link, QStringLiteral("http://www.example.com/"));
    EXPECT_EQ(helppages::readNotice(t.path()).caption, QStringLiteral("通知"));
    // A hand-in over the shorter history writes it whole, and it still reads.
    EXPECT_EQ(handIn(t.path()), QStringList());
    EXPECT_EQ(records::readExamHistory(t.path()).bestScore(0), QStringLiteral("97.5"));
    EXPECT_EQ(records::readExamHistory(t.path()).time(0), QStringLiteral("2026-12-13 10:00:00"));
    EXPECT_TRUE(records::damagedRecordsToTell().isEmpty());
}

// The books' pairs against the damages of a pair: each is named where the program tells damaged
// records (the file under its folder) and kept byte for byte by a hand-in and a leave that would
// write the book.
TEST(DamagedRecordKinds, ADamagedBookPairIsNamedAndKeptByTheSaves)
{
    struct Case {
        const char* what;
        QByteArray list, flags; // null: a folder in the file's place
        bool flagsNamed;         // the flags file is the one named (else the list)
    } cases[] = {
        {"junk after whole codes", "01010102xyz\r\n", "FF\r\n", false},
        {"readable junk", "xyz\r\n", "FF\r\n", false},
        {"a code cut short", "0101010\r\n", "FF\r\n", false},
        {"flags longer than the codes", "01010102\r\n", "FFT\r\n", true},
        {"flags shorter than the codes", "01010102\r\n", "T\r\n", true},
        {"a folder in the list's place", QByteArray(), "FF\r\n", false},
        {"a folder in the flags' place", "01010102\r\n", QByteArray(), true},
    };
    for (const BookKind book : {BookKind::Marked, BookKind::Wrong}) {
        const QString list = book == BookKind::Marked ? "ksdata/288862.mxy" : "ksdata/288863.mxy";
        const QString flags = book == BookKind::Marked ? "ksdata/288872.mxy" : "ksdata/288873.mxy";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(book == BookKind::Marked ? "marked: " : "wrong: ") + c.what);
            records::damagedRecordsToTell();
            TempFolder t;
            t.mkdir(QStringLiteral("ksdata"));
            const auto put = [&](const QString& file, const QByteArray& bytes) {
                if (bytes.isNull())
                    t.mkdir(file);
                else
                    t.writeBytes(file, bytes);
            };
            put(list, c.list);
            put(flags, c.flags);
            const QString named = t.file(c.flagsNamed ? flags : list);
            EXPECT_NE(testsupport::errorNumberOf([&] { records::readBook(t.path(), book); }), 0);
            const QStringList told = records::damagedRecordsToTell();
            EXPECT_EQ(told, QStringList{named});
            const QString box = damagedrecords::message(told);
            EXPECT_TRUE(box.contains(damagedrecords::recordName(named) + QStringLiteral("（") + QFileInfo(named).fileName() + QStringLiteral("）")))
                << box.toStdString();

            for (const auto& save : {handIn, unitLeave})
                save(t.path());
            for (const auto& [file, bytes] : {std::pair{list, c.list}, std::pair{flags, c.flags}}) {
                if (bytes.isNull())
                    EXPECT_TRUE(QFileInfo(t.file(file)).isDir()) << file.toStdString();
                else
                    EXPECT_EQ(t.readBytes(file), bytes) << file.toStdString();
            }
        }
    }
    records::damagedRecordsToTell();
}
