// Step-line and step-text lookups.
#include "formats/StepText.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

// lookupLine counts lines from 1, and a step number past the end gives the last line, so on this
// three-line file both 4 and 999 give "line3".
TEST(StepLineLookup, LineNOrTheLastLine)
{
    TempFolder dir;
    dir.writeLines("s.mxy", {"line1", "line2", "line3"});
    const QString path = dir.file("s.mxy");
    EXPECT_EQ(stepfile::lookupLine(path, 1), QStringLiteral("line1"));
    EXPECT_EQ(stepfile::lookupLine(path, 3), QStringLiteral("line3"));
    EXPECT_EQ(stepfile::lookupLine(path, 4), QStringLiteral("line3"));
    EXPECT_EQ(stepfile::lookupLine(path, 999), QStringLiteral("line3"));
    // A step number below 1 reads nothing: the caller keeps its line.
    EXPECT_FALSE(stepfile::lookupLine(path, 0));
    // A negative step number is handled like 0: no line, rather than clamping to the first line.
    EXPECT_FALSE(stepfile::lookupLine(path, -5));
}

// A missing path, a zero-byte file and a folder at the path all give no line instead of throwing.
// The empty file has no last line, so step 1 has nothing to fall back on.
TEST(StepLineLookup, MissingEmptyAndUnreadableFilesGiveNoLine)
{
    TempFolder dir;
    dir.writeBytes("empty.mxy", {});
    dir.mkdir("folder.mxy");
    EXPECT_FALSE(stepfile::lookupLine(dir.file("missing.mxy"), 1));
    EXPECT_FALSE(stepfile::lookupLine(dir.file("empty.mxy"), 1));
    EXPECT_FALSE(stepfile::lookupLine(dir.file("folder.mxy"), 1));
}

// Split by the line-end rule, the bytes give lines "a", "b", "c", "", then the CP936 line. The
// lone CR ends "c", and the CRLF after it ends an empty line.
TEST(StepLineLookup, LineEndsAndCodePage)
{
    TempFolder dir;
    // CRLF, lone LF, lone CR, an empty line, a final line end; Chinese in CP936.
    QByteArray bytes = "a\r\nb\nc\r\r\n";
    bytes += QByteArray("\xcd\xf8\xd2\xb3") + "\r\n"; // 网页
    dir.writeBytes("s.mxy", bytes);
    const QString p = dir.file("s.mxy");
    EXPECT_EQ(stepfile::lookupLine(p, 2), QStringLiteral("b"));
    EXPECT_EQ(stepfile::lookupLine(p, 3), QStringLiteral("c"));
    // An empty line that exists comes back as an empty string, which is different from the no-line
    // result above.
    EXPECT_EQ(stepfile::lookupLine(p, 4), QString());
    EXPECT_EQ(stepfile::lookupLine(p, 5), QStringLiteral("网页"));
    // The final CRLF adds no sixth line, so step 6 falls back to the last line.
    EXPECT_EQ(stepfile::lookupLine(p, 6), QStringLiteral("网页"));
}

TEST(StepTextLookup, FieldsAsThePartGivesThem)
{
    TempFolder dir;
    QStringList lines;
    for (int i = 1; i <= 900; ++i)
        lines << QStringLiteral("%1文本%2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    dir.writeLines("288890.mxy", lines);
    const QString path = dir.file("288890.mxy");

    EXPECT_EQ(steptext::lookup(path, "007"), QStringLiteral("文本7"));
    EXPECT_EQ(steptext::lookup(path, "950"), QStringLiteral("文本900"));  // past the end: last line
    // Only "000" gives the empty text. "abc" and "" also read as 0, yet they give the last line's
    // text.
    EXPECT_EQ(steptext::lookup(path, "000"), QString());
    EXPECT_EQ(steptext::lookup(path, "0 1"), QStringLiteral("文本1"));    // blanks inside ignored
    EXPECT_EQ(steptext::lookup(path, "abc"), QStringLiteral("文本900"));  // 0 matches no line
    EXPECT_EQ(steptext::lookup(path, ""), QStringLiteral("文本900"));     // a short step line's field
    // "000" never opens the file; a missing file gives the empty text.
    EXPECT_EQ(steptext::lookup(dir.file("missing.mxy"), "000"), QString());
    // With a real step number, a missing file gives the empty text rather than an error.
    EXPECT_EQ(steptext::lookup(dir.file("missing.mxy"), "007"), QString());
}

TEST(StepTextLookup, ShortLinesAndChangesOnDisk)
{
    TempFolder dir;
    dir.writeLines("t.mxy", {"00", "003abc"});
    EXPECT_EQ(steptext::lookup(dir.file("t.mxy"), "001"), QString());
    EXPECT_EQ(steptext::lookup(dir.file("t.mxy"), "002"), QStringLiteral("abc"));
    // Every lookup sees the file as it is now.
    dir.writeLines("t.mxy", {"00", "002xyz"});
    // Results are not cached. After the file is rewritten, the same step gives the new text.
    EXPECT_EQ(steptext::lookup(dir.file("t.mxy"), "002"), QStringLiteral("xyz"));
}

// alternatives splits at the first '|' only, so later bars stay in the second part. Text without a
// bar gives itself as both parts, and a leading or trailing bar leaves that side empty.
TEST(StepTextLookup, Alternatives)
{
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"abc|xyz", "abc", "xyz"}, {"abc|xyz|123", "abc", "xyz|123"}, {"abc", "abc", "abc"},
        {"", "", ""},              {"|x", "", "x"},                   {"x|", "x", ""},
    };
    for (const Case& c : cases) {
        const steptext::Alternatives a = steptext::alternatives(QString::fromLatin1(c.text));
        EXPECT_EQ(a.first, QString::fromLatin1(c.first)) << c.text;
        EXPECT_EQ(a.second, QString::fromLatin1(c.second)) << c.text;
    }
    // firstAlternative gives the part before the first bar.
    EXPECT_EQ(steptext::firstAlternative("abc|ABC"), QStringLiteral("abc"));
}
