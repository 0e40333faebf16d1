#pragma once
// Small helpers the judges share: the step's code read as text and as a number, the columns
// of the current step line, whole-number conversion, and the stamp that ties a gesture to
// the step it began on.

#include <QString>
#include <cstdint>
#include <optional>

namespace judging {

// The current step line (session state).
const QString& stepLine();

// Characters from..to (1-based, inclusive) of the current step line; short lines give less.
QString columns(int from, int to);
// Their numeric value as a whole number; 0 when it does not fit in 32 bits.
int32_t valueOf(int from, int to);

// The ActionCode (columns 8-11) as text and as its numeric value.
inline QString codeText() { return columns(8, 11); }
inline int32_t codeValue() { return valueOf(8, 11); }

// A value rounded to the nearest whole number (halves to the even one); empty when it does not
// fit, as an overflowing assignment is skipped.
std::optional<int32_t> whole32(double v);
std::optional<int16_t> whole16(double v);

// The step a gesture began on: a release or click is judged only against the step its press
// was made on, so one gesture never completes two steps.
struct StepStamp {
    int16_t question = 0;
    int16_t step = 0;
    QString line;

    static StepStamp now();
    bool operator==(const StepStamp&) const = default;
};

// A pointer shape: a stock pointer by number (0 the control's default) or number 99 with a
// pointer file of the program folder.
struct PointerShape {
    int number = 0;
    QString file;

    bool operator==(const PointerShape&) const = default;
};

// Pointer of a five-column CursorSpec: "S" a stock pointer numbered by the last two columns,
// "M" (or any letter when otherLettersAreFiles) the file "ico" + the last two columns + ".CUR"
// of the program folder; any other letter gives pointer 0.
PointerShape pointerOf(const QString& spec, bool otherLettersAreFiles);

} // namespace judging
