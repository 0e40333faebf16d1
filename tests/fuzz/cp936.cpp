// The CP936 codec: decoding any bytes, and every decoded character encodes back to bytes that
// decode to the same text. Text from the input taken as UTF-16 either encodes or is refused.
#include "FuzzSupport.h"
#include "formats/Cp936.h"
#include "formats/RunError.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = cp936::decode(bytes);
    fuzz::require(text.size() <= bytes.size(), "at most one character per byte");
    if (!text.contains(QChar(0xFFFD))) {
        try {
            fuzz::require(cp936::decode(cp936::encode(text)) == text, "decoded text encodes back to itself");
        } catch (const RunError&) {
            fuzz::require(false, "decoded text always encodes");
        }
    }
    for (qsizetype i = 0; i < text.size() && i < 32; ++i) {
        if (text.at(i) == QChar(0xFFFD) || text.at(i).isSurrogate())
            continue;
        const std::optional<int> code = cp936::codeFromChar(text.at(i));
        fuzz::require(code.has_value(), "a decoded character has a code");
        fuzz::require(cp936::charFromCode(*code) == text.at(i), "the code gives the character back");
    }

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const QString wide = QString::fromStdU16String(units);
    try {
        const QByteArray encoded = cp936::encode(wide);
        fuzz::require(encoded.size() <= wide.toUtf8().size() * 2, "encoding stays small");
    } catch (const RunError&) {
        // a character the code page lacks is refused, never dropped
    }
    return 0;
}
