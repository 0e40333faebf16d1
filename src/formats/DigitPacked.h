#pragma once
// Digit-packed text: every line packs one line of text as six-digit decimal groups, one per
// character. A group's number minus an offset (620000 when the number is above it, else
// 310000) is the character's CP936 code; a group of value 0, or whose code is 0, stands
// for nothing.

#include <QString>
#include <QStringList>
#include <functional>

#include "RunError.h"

namespace digitpacked {

constexpr int HighOffset = 620000;
constexpr int LowOffset = 310000;

// Unpacks one line. A group whose code is no character is passed to onError (a RunError
// InvalidCall) and contributes nothing; the rest of the line is still unpacked.
QString unpackLine(const QString& line, const std::function<void(const RunError&)>& onError = {});

// Packs one line of text. useHigh chooses the offset per character; the default alternates
// so that both offsets appear. Throws RunError(InvalidCall) for a character CP936 lacks.
QString packLine(const QString& text, const std::function<bool(int index)>& useHigh = {});

QStringList packLines(const QStringList& lines);

} // namespace digitpacked
