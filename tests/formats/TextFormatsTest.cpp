// The text formats every bank file and record goes through: the code page, lines, numbers,
// columns and digit-packed text.
#include "formats/Columns.h"
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/FileStamp.h"
#include "formats/NumericValue.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

// encode and decode are exact inverses on each pair. ASCII characters stay one byte each, as in
// "A1 " and "(&F)", and empty text maps to empty bytes.
TEST(Cp936, EncodesAndDecodesKnownBytes)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("网页制作"), QByteArray("\xCD\xF8\xD2\xB3\xD6\xC6\xD7\xF7")},
        {QStringLiteral("，。！（）"), QByteArray("\xA3\xAC\xA1\xA3\xA3\xA1\xA3\xA8\xA3\xA9")},
        {QStringLiteral("A1 文件(&F)"), QByteArray("A1 \xCE\xC4\xBC\xFE(&F)")},
        {QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp936::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp936::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

// A character outside the code page throws InvalidCall instead of being dropped or replaced. Both
// a single UTF-16 unit and a surrogate pair are checked; the FAIL line is reached only if no error
// is thrown.
TEST(Cp936, UnencodableCharacterIsAnErrorNotADrop)
{
    for (const QString& text : {QStringLiteral("ab\u0E01cd"), QStringLiteral("x\U0001F600")}) {
        try {
            cp936::encode(text);
            FAIL() << "no error for " << text.toStdString();
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, RunError::InvalidCall);
        }
    }
}

// Each broken sequence becomes one U+FFFD, and decoding goes on, so the "B" between the two bad
// bytes is kept.
TEST(Cp936, BrokenBytesDecodeToReplacementAndTheRestSurvives)
{
    // A lone lead byte in the middle and one cut off at the end.
    EXPECT_EQ(cp936::decode(QByteArray("A\xFF" "B\xCD")), QStringLiteral("A\uFFFDB\uFFFD"));
}

// codeFromChar returns the two-byte code as one int with the lead byte high. charFromCode gives no
// value for a code the table lacks, for a negative code, or for one above 16 bits.
TEST(Cp936, CharacterCodes)
{
    EXPECT_EQ(cp936::codeFromChar(QChar(0x7F51)), 0xCDF8); // 网
    EXPECT_EQ(cp936::charFromCode(0xCDF8), QChar(0x7F51));
    EXPECT_EQ(cp936::charFromCode(65), QChar('A'));
    EXPECT_FALSE(cp936::charFromCode(0x8100).has_value());
    EXPECT_FALSE(cp936::charFromCode(-5).has_value());
    EXPECT_FALSE(cp936::charFromCode(0x1FFFF).has_value());
}

// read ends a line at CRLF, a lone CR or a lone LF, and a final line end adds no empty line. LF
// followed by CR counts as two ends, "\r\n" alone is one empty line, and an empty file gives no
// lines but still reads Ok.
TEST(TextFile, LineEndsAndFinalLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR: two line ends
        {"\r\n", {""}},
        {"", {}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        dir.writeBytes("f.mxy", c.bytes);
        const TextFile f = textfile::read(dir.file("f.mxy"));
        EXPECT_EQ(f.status, ReadStatus::Ok);
        EXPECT_EQ(f.lines, c.lines) << c.bytes.toStdString();
    }
}

// readLine counts lines from 1; asking past the last line throws InputPastEnd.
TEST(TextFile, LinesAreDecodedAndAddressedFromOne)
{
    TempFolder dir;
    dir.writeBytes("q.mxy", "0001\xCD\xF8\xD2\xB3\r\nsecond\r\n");
    EXPECT_EQ(textfile::readLine(dir.file("q.mxy"), 1), QStringLiteral("0001网页"));
    EXPECT_EQ(textfile::readLine(dir.file("q.mxy"), 2), QStringLiteral("second"));
    try {
        textfile::readLine(dir.file("q.mxy"), 3);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number, RunError::InputPastEnd);
    }
}

// read reports a missing path and a folder in the file's place as different statuses. readOrThrow
// turns these into FileNotFound and PathFileAccess.
TEST(TextFile, MissingIsToldApartFromUnreadable)
{
    TempFolder dir;
    dir.mkdir("folder.mxy");
    EXPECT_EQ(textfile::read(dir.file("none.mxy")).status, ReadStatus::Missing);
    EXPECT_EQ(textfile::read(dir.file("folder.mxy")).status, ReadStatus::Unreadable);
    try {
        textfile::readOrThrow(dir.file("none.mxy"));
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number, RunError::FileNotFound);
    }
    try {
        textfile::readOrThrow(dir.file("folder.mxy"));
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number, RunError::PathFileAccess);
    }
}

// Every line, including the last and an empty one, is written with CRLF. append adds after the
// existing bytes without rewriting them.
TEST(TextFile, WritesCp936WithCrlf)
{
    TempFolder dir;
    textfile::write(dir.file("w.mxy"), {QStringLiteral("网页"), QString(), QStringLiteral("x")});
    EXPECT_EQ(dir.readBytes("w.mxy"), QByteArray("\xCD\xF8\xD2\xB3\r\n\r\nx\r\n"));
    textfile::append(dir.file("w.mxy"), {QStringLiteral("y")});
    EXPECT_EQ(dir.readBytes("w.mxy"), QByteArray("\xCD\xF8\xD2\xB3\r\n\r\nx\r\ny\r\n"));
}

// failNextWriteAfter arms a failure for the next write. The throw leaves the old bytes in place,
// and an unencodable character is caught before anything is written. The directory listing then
// shows no temporary file, and the following write succeeds because the failure applies once.
TEST(TextFile, InterruptedOrImpossibleRewriteLeavesTheOldFile)
{
    TempFolder dir;
    dir.writeBytes("rec.mxy", "old content\r\n");

    textfile::failNextWriteAfter(3);
    EXPECT_THROW(textfile::write(dir.file("rec.mxy"), {QStringLiteral("new content")}), RunError);
    EXPECT_EQ(dir.readBytes("rec.mxy"), QByteArray("old content\r\n"));

    // A character the code page lacks fails before anything is written.
    EXPECT_THROW(textfile::write(dir.file("rec.mxy"), {QStringLiteral("\u0E01")}), RunError);
    EXPECT_EQ(dir.readBytes("rec.mxy"), QByteArray("old content\r\n"));

    // No leftovers beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rec.mxy"});

    // The next write goes through.
    textfile::write(dir.file("rec.mxy"), {QStringLiteral("new content")});
    EXPECT_EQ(dir.readBytes("rec.mxy"), QByteArray("new content\r\n"));
}

// The file stamp stays equal only when identical bytes are skipped. Text of the same encoded size
// but different bytes is still written, so the check compares content, not length.
TEST(TextFile, RewriteWithTheSameContentLeavesTheFileAsItIs)
{
    TempFolder dir;
    const QString path = dir.file("p.mxy");
    textfile::write(path, {QStringLiteral("第一行"), "2"});
    const std::optional<FileStamp> before = fileStamp(path);
    ASSERT_TRUE(before);

    textfile::write(path, {QStringLiteral("第一行"), "2"});
    EXPECT_EQ(fileStamp(path), before) << "same bytes: not rewritten";

    // Same size, other bytes; and a longer content: both written.
    textfile::write(path, {QStringLiteral("第二行"), "2"});
    EXPECT_NE(fileStamp(path), before);
    EXPECT_EQ(textfile::read(path).line(1), QStringLiteral("第二行"));
    textfile::write(path, {QStringLiteral("第二行"), "2", "3"});
    EXPECT_EQ(textfile::read(path).count(), 3);
}

// A missing parent folder gives PathNotFound, and the folder is not created.
TEST(TextFile, WriteIntoMissingFolderIsAnError)
{
    TempFolder dir;
    try {
        textfile::write(dir.file("nofolder/rec.mxy"), {QStringLiteral("x")});
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number, RunError::PathNotFound);
    }
}

// value reads the leading number and skips blanks, tabs and newlines inside it ("1 2" gives 12).
// It stops at the first other character, such as a letter, a comma or a Chinese character. E and D
// both mark an exponent, and "&H" and "&O" start hex and octal. "&HFFFF" gives -1 while "&H666666"
// keeps 6710886; an unknown "&" prefix gives 0.
TEST(NumericValue, LeadingNumberOfAText)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1 2", 12},          {"12A45", 12},        {"1E3", 1000},       {"1D2", 100},
        {"&H666666", 6710886}, {"&HFFFF", -1},       {"&H10", 16},        {"&O17", 15},
        {"A215", 0},          {"", 0},              {"  -3.5", -3.5},    {"+7", 7},
        {"\t4\n2", 42},       {".5", 0.5},          {"1.5e-1", 0.15},    {"1E", 1},
        {"0020", 20},         {"-", 0},             {"&", 0},            {"&X12", 0},
        {"3.", 3},            {"1,000", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numeric::value(QString::fromUtf8(c.text)), c.value) << c.text;
    // A Chinese character ends the number.
    EXPECT_DOUBLE_EQ(numeric::value(QStringLiteral("12网3")), 12);
}

// toInt16 rounds half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range check applies
// after rounding, so 32767.4 passes, but 32767.5 rounds to 32768 and -32768.6 rounds to -32769,
// and both throw Overflow.
TEST(NumericValue, WholeNumbersRoundHalfToEvenAndOverflow)
{
    struct Case {
        double v;
        int16_t expected;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                          {32767, 32767}, {-32768, -32768}, {32767.4, 32767}};
    for (const Case& c : cases)
        EXPECT_EQ(numeric::toInt16(c.v), c.expected) << c.v;
    for (double v : {32767.5, 32768.0, -32768.6, 1e9}) {
        try {
            numeric::toInt16(v);
            FAIL() << v;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, RunError::Overflow);
        }
    }
    // int16Of reads the leading number, 12.5, and then rounds it to even, giving 12.
    EXPECT_EQ(numeric::int16Of(QStringLiteral("12.5xyz")), 12);
    // toInt32 uses the same rounding: 6710886.5 gives 6710886 because 6710886 is even.
    EXPECT_EQ(numeric::toInt32(6710886.5), 6710886);
    EXPECT_THROW(numeric::toInt32(3e9), RunError);
}

// Positions count characters from 1, not CP936 bytes. Columns 5 and 6 are the two Chinese
// characters after "0001". A field running past the end is cut short, a start past the end gives
// empty text, and start 0 throws.
TEST(Columns, CountedInCharactersFromOne)
{
    const QString line = QStringLiteral("0001网页制作ab");
    EXPECT_EQ(columns::mid(line, 5, 2), QStringLiteral("网页"));
    EXPECT_EQ(columns::mid(line, 9, 5), QStringLiteral("ab"));  // short field
    EXPECT_EQ(columns::mid(line, 20, 3), QString());            // beyond the end
    EXPECT_EQ(columns::mid(line, 7), QStringLiteral("制作ab"));
    EXPECT_EQ(columns::left(line, 4), QStringLiteral("0001"));
    EXPECT_EQ(columns::right(line, 3), QStringLiteral("作ab"));
    EXPECT_THROW(columns::mid(line, 0, 1), RunError);
    // trim removes spaces only: the trailing tab stays because a space sits after it.
    EXPECT_EQ(columns::trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
}

// Each six-digit group is a CP936 code plus one of two offsets, 310000 or 620000. So 310065 and
// 620066 give "A" and "B", and 0xCDF8 (52728) + 310000 gives 362728. Zero groups, code 0 and
// non-numeric groups produce nothing and report no error. A short last group or an invalid code is
// reported once and skipped.
TEST(DigitPacked, UnpacksGroupsWithEitherOffset)
{
    struct Case {
        QString packed;
        QString text;
        int errors;
    };
    const Case cases[] = {
        {"310065620066", "AB", 0},                        // low then high offset
        {"362728", QStringLiteral("网"), 0},              // 0xCDF8 + 310000
        {"672728310065", QStringLiteral("网A"), 0},       // high offset for a Chinese character
        {"000000310065000000", "A", 0},                   // zero groups stand for nothing
        {"310065310000310066", "AB", 0},                  // code 0 stands for nothing too, no NUL
        {"", "", 0},
        {"310065620", "A", 1},                            // short last group: no character
        {"310065999999310066", "AB", 1},                  // invalid code reported and skipped
        {"310065abcdef310066", "AB", 0},                  // a group without a number is 0: nothing
    };
    for (const Case& c : cases) {
        int errors = 0;
        // The callback is called once per reported error; counting the calls checks how many
        // groups were rejected.
        const QString text = digitpacked::unpackLine(c.packed, [&](const RunError&) { ++errors; });
        EXPECT_EQ(text, c.text) << c.packed.toStdString();
        EXPECT_EQ(errors, c.errors) << c.packed.toStdString();
    }
}

TEST(DigitPacked, PackRoundTrips)
{
    const QString text = QStringLiteral("网页制作（模块）A1");
    const QString packed = digitpacked::packLine(text);
    // Each character packs to exactly one six-digit group, Chinese or ASCII.
    EXPECT_EQ(packed.size(), text.size() * 6);
    EXPECT_EQ(digitpacked::unpackLine(packed), text);
    EXPECT_THROW(digitpacked::packLine(QStringLiteral("\u0E01")), RunError);
}
