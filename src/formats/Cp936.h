#pragma once
// The system's ANSI code page (936, simplified Chinese: GB2312 extended to GBK).
// Every bank file, record, log and HTTP answer is in it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace cp936 {

// Decodes bytes. A byte sequence that is no CP936 character becomes U+FFFD.
QString decode(const QByteArray& bytes);

// Encodes text. A character that CP936 cannot represent throws
// RunError(InvalidCall) naming it: nothing is dropped silently.
QByteArray encode(const QString& text);

// The character of one ANSI code (a byte below 0x80, or lead byte * 256 + trail byte);
// empty when the code is no character of the code page.
std::optional<QChar> charFromCode(int code);

// The ANSI code of one character (inverse of charFromCode); empty when it has none.
std::optional<int> codeFromChar(QChar ch);

} // namespace cp936
