// A damaged record other than a book (larger than any file the system writes, or, for the unit
// progress, holding what no writer of it writes) is refused as the books are: not read, named
// in the error (321) and noted once for the user, and left as it is. A folder in a record's
// place is named as such.
#include "formats/Cp936.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>

using testsupport::TempFolder;

namespace {

QByteArray randomBytes(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(20261213);
    for (char& c : b)
        c = char(rng.bounded(256));
    return b;
}

struct Kind {
    const char* name;
    QString file; // below the program folder
    std::function<void(const QString& programFolder)> read;
};

QList<Kind> kinds()
{
    return {
        {"unit progress", "ksdata/288893.mxy", [](const QString& p) { records::readUnitProgress(p); }},
        {"random papers", "ksdata/288891.mxy", [](const QString& p) { records::readRandomPapers(p); }},
        {"exam history", "ksdata/288892.mxy", [](const QString& p) { records::readExamHistory(p); }},
        {"input-method setting", "ksdata/288890.mxy", [](const QString& p) { records::readImeSettingLine(p); }},
        {"paper wrong list", "ksdata/182420.mxy", [](const QString& p) { records::readPaperWrongList(p, 20); }},
    };
}

// The error the function throws (number 0 when none).
RunError errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RunError& e) {
        return e;
    }
    return {};
}

} // namespace

TEST(DamagedRecord, AnOversizedRecordIsNotReadButNamedOnceAndKept)
{
    records::damagedRecordsToTell(); // what earlier tests of this program noted
    for (const Kind& k : kinds()) {
        for (const QByteArray& content : {randomBytes(records::MaxSmallRecordBytes + 1), QByteArray("TF\r\n").repeated(100000)}) {
            TempFolder t;
            t.writeBytes(k.file, content);
            const QString path = t.file(k.file);
            const RunError error = errorOf([&] { k.read(t.path()); });
            EXPECT_EQ(error.number, RunError::BadFileFormat) << k.name;
            EXPECT_EQ(error.path, path) << k.name;
            EXPECT_EQ(t.readBytes(k.file), content) << k.name;
            EXPECT_EQ(records::damagedRecordsToTell(), QStringList{path}) << k.name;
            // Read again: already noted, not told twice.
            EXPECT_EQ(testsupport::errorNumberOf([&] { k.read(t.path()); }), RunError::BadFileFormat) << k.name;
            EXPECT_TRUE(records::damagedRecordsToTell().isEmpty()) << k.name;
        }
    }
}

// A record holding what no writer of it writes is damaged: the unit progress holds T and F, at
// most 99 to a unit; a paper's wrong list digits, at most a paper's 40 codes; the history a
// date, a best score up to 100 and "E" per slot; the input-method setting a number.
TEST(DamagedRecord, ARecordHoldingWhatNoWriterWritesIsDamaged)
{
    records::damagedRecordsToTell();
    const auto progress = [](const QString& p) { records::readUnitProgress(p); };
    const auto wrongList = [](const QString& p) { records::readPaperWrongList(p, 1); };
    const auto history = [](const QString& p) { records::readExamHistory(p); };
    const auto ime = [](const QString& p) { records::readImeSettingLine(p); };
    const auto historyOf = [](const QStringList& lines) { return textfile::encodeLines(lines); };
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const QString&)> read;
        QByteArray content;
        bool damaged;
    };
    const Case cases[] = {
        {"progress as written", "ksdata/288893.mxy", progress, "TTFFF\r\nFFFFF\r\n\r\n", false},
        {"progress with empty lines", "ksdata/288893.mxy", progress, "\r\n\r\nTF\r\n", false},
        {"progress of random bytes", "ksdata/288893.mxy", progress, randomBytes(5000), true},
        {"progress with a letter", "ksdata/288893.mxy", progress, "TTFFF\r\nTTxFF\r\n", true},
        {"progress with blanks", "ksdata/288893.mxy", progress, "TTF F\r\n", true},
        {"progress of digits", "ksdata/288893.mxy", progress, "11001\r\n", true},
        // Lines past the 26 the leave reads are held to the rule too: no writer writes other.
        {"progress past the unit lines", "ksdata/288893.mxy", progress, QByteArray("F\r\n").repeated(26) + "garbage\r\n", true},
        {"progress of a unit longer than any", "ksdata/288893.mxy", progress, QByteArray(100, 'T') + "\r\n", true},
        {"progress of the longest unit", "ksdata/288893.mxy", progress, QByteArray(99, 'T') + "\r\n\r\n", false},
        // As many unit lines as a bank can have, and the writers' empty last line; one more unit
        // line is more than any writer writes (written back, it would end one line longer).
        {"progress of the most units", "ksdata/288893.mxy", progress, QByteArray("F\r\n").repeated(100) + "\r\n", false},
        {"progress of one unit more", "ksdata/288893.mxy", progress, QByteArray("F\r\n").repeated(101), true},
        {"wrong list as written", "ksdata/182401.mxy", wrongList, "010102030405\r\n", false},
        {"empty wrong list", "ksdata/182401.mxy", wrongList, "", false},
        {"wrong list with blanks around it", "ksdata/182401.mxy", wrongList, "  01010203 \r\n", false},
        // A trailing part of a code is not a code, as in the books.
        {"wrong list with a trailing part of a code", "ksdata/182401.mxy", wrongList, "01010203040\r\n", false},
        {"wrong list of random bytes", "ksdata/182401.mxy", wrongList, randomBytes(5000), true},
        {"wrong list with a letter in a code", "ksdata/182401.mxy", wrongList, "01010x03\r\n", true},
        {"wrong list with a blank in a code", "ksdata/182401.mxy", wrongList, "0101 203\r\n", true},
        {"wrong list of a whole paper", "ksdata/182401.mxy", wrongList, QByteArray("0101").repeated(40) + "\r\n", false},
        {"wrong list longer than a paper", "ksdata/182401.mxy", wrongList, QByteArray("0101").repeated(41) + "\r\n", true},
        {"history as the score report writes it", "ksdata/288892.mxy", history, historyOf({"2026-12-13 09:05:00", "97.5", "E", "您还未考试！", "0", "E", ""}), false},
        {"history with an impossible date", "ksdata/288892.mxy", history, historyOf({"2026-02-30 09:05:00", "97.5", "E"}), true},
        {"history with a best score over 100", "ksdata/288892.mxy", history, historyOf({"2026-12-13 09:05:00", "102.5", "E"}), true},
        {"history with letters for the best", "ksdata/288892.mxy", history, historyOf({"2026-12-13 09:05:00", "xyz", "E"}), true},
        {"history with another third line", "ksdata/288892.mxy", history, historyOf({"2026-12-13 09:05:00", "0", "F"}), true},
        {"ime setting on", "ksdata/288890.mxy", ime, "1\r\n", false},
        {"ime setting of letters", "ksdata/288890.mxy", ime, "on\r\n", true},
    };
    for (const Case& c : cases) {
        TempFolder t;
        t.writeBytes(c.file, c.content);
        const int error = testsupport::errorNumberOf([&] { c.read(t.path()); });
        EXPECT_EQ(error, c.damaged ? RunError::BadFileFormat : 0) << c.name;
        EXPECT_EQ(records::damagedRecordsToTell().size(), c.damaged ? 1 : 0) << c.name;
        EXPECT_EQ(t.readBytes(c.file), c.content) << c.name;
    }
}

TEST(DamagedRecord, AFolderInARecordsPlaceIsNamedAsSuch)
{
    for (const Kind& k : kinds()) {
        TempFolder t;
        t.mkdir(k.file);
        const RunError error = errorOf([&] { k.read(t.path()); });
        EXPECT_EQ(error.number, RunError::FolderInPlace) << k.name;
        EXPECT_EQ(error.path, t.file(k.file)) << k.name;
        EXPECT_TRUE(QFileInfo(t.file(k.file)).isDir()) << k.name;
    }
}

// A notice as its download stores it (text from the server in the code page, ending in the
// DOS end-of-file mark) is a notice; the download only replaces a notice with one, never with
// an empty answer, and never a damaged notice (records::mayReplaceWith, the rule every record
// write keeps).
TEST(DamagedRecord, ARecordArrivingWholeIsHeldToItsKindsRule)
{
    records::damagedRecordsToTell(); // what earlier tests noted
    TempFolder t;
    t.mkdir("ksdata");
    const QString notice = t.file("ksdata/170100.mxy");
    const QByteArray served = cp936::encode(QStringLiteral("新版题库已发布◎请升级\r\n255\r\nhttp://www.example.com/\r\n")) + '\x1A';
    t.writeBytes("served", served);
    EXPECT_TRUE(records::mayReplaceWith(notice, records::RecordKind::Notice, t.file("served")));
    t.writeBytes("ksdata/170100.mxy", served);
    EXPECT_EQ(records::readRecord(notice, records::RecordKind::Notice).value(2), QStringLiteral("http://www.example.com/"));
    EXPECT_TRUE(records::damagedRecordsToTell().isEmpty());

    struct Case {
        const char* what;
        QByteArray inPlace; // null: no record in place
        QByteArray stored;
        bool replaces;
    } cases[] = {
        {"a notice over none", QByteArray(), "text\r\n", true},
        {"a control character inside", QByteArray(), "te\x1Axt\r\n", false},
        {"the mark followed by more", QByteArray(), "text\x1A\r\nmore", false},
        {"a notice over a damaged one", "text\x01\r\n", "text\r\n", false},
        {"larger than any notice", QByteArray(), QByteArray(records::MaxNoticeBytes + 1, 'a'), false},
        {"an answer with nothing in it", QByteArray(), QByteArray(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(notice);
        if (!c.inPlace.isNull())
            t.writeBytes("ksdata/170100.mxy", c.inPlace);
        t.writeBytes("served", c.stored);
        EXPECT_EQ(records::mayReplaceWith(notice, records::RecordKind::Notice, t.file("served")), c.replaces);
        // Only a record in place is ever noted as damaged, never what arrived.
        EXPECT_EQ(records::damagedRecordsToTell(), c.inPlace.isNull() ? QStringList() : QStringList{notice});
    }

    // A writer's own lines are held to the rule as well.
    t.writeBytes("ksdata/288890.mxy", "1\r\n");
    EXPECT_EQ(testsupport::errorNumberOf([&] {
                  records::writeRecord(t.file("ksdata/288890.mxy"), records::RecordKind::ImeSetting, {"x"});
              }),
              RunError::InvalidCall);
    EXPECT_EQ(t.readBytes("ksdata/288890.mxy"), QByteArray("1\r\n"));
}

// The kinds of record the ksdata folder holds, by file name: what an update may put there.
TEST(DamagedRecord, KsdataFilesAreKnownByName)
{
    using records::RecordKind;
    EXPECT_EQ(records::kindOfUserFile("288893.mxy"), RecordKind::UnitProgress);
    EXPECT_EQ(records::kindOfUserFile("170100.mxy"), RecordKind::Notice);
    EXPECT_EQ(records::kindOfUserFile("288873.mxy"), RecordKind::BookFlags);
    EXPECT_EQ(records::kindOfUserFile("288862.MXY"), RecordKind::BookList);
    EXPECT_EQ(records::kindOfUserFile("182429.mxy"), RecordKind::PaperWrongList);
    for (const char* other : {"288895.mxy", "20261213230000.txt", "1824x1.mxy", "288893.txt", "evil.dll", "182400"})
        EXPECT_FALSE(records::kindOfUserFile(QString::fromLatin1(other)).has_value()) << other;
}

// The session log is appended to, never through a symbolic link in its place: the file the
// link leads to (outside the program's folder) stays as it was. Record writes replace a link
// by renaming and leave its target alone too.
TEST(DamagedRecord, NoWriteFollowsALinkOutOfTheFolder)
{
    TempFolder outside, t;
    t.mkdir("ksdata");
    outside.writeBytes("target.txt", "outside\r\n");
    const QString log = t.file("ksdata/20261213230000.txt");
    ASSERT_TRUE(QFile::link(outside.file("target.txt"), log));
    EXPECT_EQ(testsupport::errorNumberOf([&] { textfile::append(log, {"entry"}); }), RunError::PathFileAccess);
    EXPECT_EQ(outside.readBytes("target.txt"), QByteArray("outside\r\n"));

    outside.writeBytes("progress.mxy", "TF\r\n");
    ASSERT_TRUE(QFile::link(outside.file("progress.mxy"), t.file("ksdata/288893.mxy")));
    records::writeUnitProgress(t.path(), {"TT"});
    EXPECT_EQ(outside.readBytes("progress.mxy"), QByteArray("TF\r\n"));
    EXPECT_FALSE(QFileInfo(t.file("ksdata/288893.mxy")).isSymLink());
    EXPECT_EQ(t.readBytes("ksdata/288893.mxy"), QByteArray("TT\r\n\r\n"));

    // A plain log file is appended to.
    QFile::remove(log);
    textfile::append(log, {"entry"});
    textfile::append(log, {"next"});
    EXPECT_EQ(t.readBytes("ksdata/20261213230000.txt"), QByteArray("entry\r\nnext\r\n"));
}
