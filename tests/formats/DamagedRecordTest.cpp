// A damaged record other than a book (larger than any file the system writes, or, for the unit
// progress, holding what no writer of it writes) is refused as the books are: not read, named
// in the error (321) and noted once for the user, and left as it is. A folder in a record's
// place is named as such.
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/RunError.h"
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

TEST(DamagedRecord, UnitProgressHoldingAnythingButTAndFIsDamaged)
{
    records::damagedRecordsToTell();
    struct Case {
        const char* name;
        QByteArray content;
        bool damaged;
    };
    const Case cases[] = {
        {"as written", "TTFFF\r\nFFFFF\r\n\r\n", false},
        {"empty lines", "\r\n\r\nTF\r\n", false},
        {"random bytes", randomBytes(5000), true},
        {"a letter", "TTFFF\r\nTTxFF\r\n", true},
        {"blanks", "TTF F\r\n", true},
        {"digits", "11001\r\n", true},
        // Only the 26 unit lines are read.
        {"past the unit lines", QByteArray("F\r\n").repeated(26) + "garbage\r\n", false},
    };
    for (const Case& c : cases) {
        TempFolder t;
        t.writeBytes("ksdata/288893.mxy", c.content);
        const int error = testsupport::errorNumberOf([&] { records::readUnitProgress(t.path()); });
        EXPECT_EQ(error, c.damaged ? RunError::BadFileFormat : 0) << c.name;
        EXPECT_EQ(records::damagedRecordsToTell().size(), c.damaged ? 1 : 0) << c.name;
        EXPECT_EQ(t.readBytes("ksdata/288893.mxy"), c.content) << c.name;
    }
}

TEST(DamagedRecord, APaperWrongListThatIsNoCodeListIsDamaged)
{
    records::damagedRecordsToTell();
    struct Case {
        const char* name;
        QByteArray content;
        bool damaged;
    };
    const Case cases[] = {
        {"as written", "010102030405\r\n", false},
        {"empty", "", false},
        {"blanks around the list", "  01010203 \r\n", false},
        // A trailing part of a code is not a code, as in the books.
        {"trailing part of a code", "01010203040\r\n", false},
        {"random bytes", randomBytes(5000), true},
        {"a letter in a code", "01010x03\r\n", true},
        {"a blank in a code", "0101 203\r\n", true},
    };
    for (const Case& c : cases) {
        TempFolder t;
        t.writeBytes("ksdata/182401.mxy", c.content);
        const int error = testsupport::errorNumberOf([&] { records::readPaperWrongList(t.path(), 1); });
        EXPECT_EQ(error, c.damaged ? RunError::BadFileFormat : 0) << c.name;
        EXPECT_EQ(records::damagedRecordsToTell().size(), c.damaged ? 1 : 0) << c.name;
        EXPECT_EQ(t.readBytes("ksdata/182401.mxy"), c.content) << c.name;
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
