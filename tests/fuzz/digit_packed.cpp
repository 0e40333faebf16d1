// The digit-packed product files (ver.txt, 288901.mxy): every line unpacked, and packing any
// text the code page has unpacks to the same text.
#include "FuzzSupport.h"
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = textfile::splitLines(cp936::decode(bytes));
    volatile long long sink = 0;
    for (qsizetype i = 0; i < lines.size() && i < 8; ++i) {
        int errors = 0;
        const QString line = lines.at(i).left(240);
        const QString text = digitpacked::unpackLine(line, [&](const RunError&) { ++errors; });
        fuzz::require(text.size() <= (line.size() + 5) / 6, "one character per group at most");
        fuzz::require(!text.contains(QChar(0)), "no group unpacks to a NUL character");
        sink = sink + text.size() + errors;
    }

    // Round trip of the decoded text, without the characters that have no code or code 0.
    QString text;
    for (const QChar c : cp936::decode(bytes.left(256))) {
        if (c == QChar(0xFFFD))
            continue;
        const std::optional<int> code = cp936::codeFromChar(c);
        if (code && *code != 0)
            text.append(c);
    }
    const QString packed = digitpacked::packLine(text);
    fuzz::require(packed.size() == text.size() * 6, "six digits per character");
    int errors = 0;
    fuzz::require(digitpacked::unpackLine(packed, [&](const RunError&) { ++errors; }) == text && errors == 0,
                  "packing then unpacking gives the text back");
    const QString allHigh = digitpacked::packLine(text, [](int) { return true; });
    fuzz::require(digitpacked::unpackLine(allHigh) == text, "the high offset unpacks the same");
    return 0;
}
