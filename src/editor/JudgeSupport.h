#pragma once
// Small helpers the judges share: the current step line, whole-number conversion, the stamp
// that ties a gesture to the step it began on, and the pointer shapes of drag steps.

#include "EditorScene.h"

#include "formats/StepLine.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace judging {

// The current step line (session state), read when an event arrives.
StepLine currentLine();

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

// Whether a release belongs to a gesture begun on another step; forgets the press.
bool pressWasOnAnotherStep(std::optional<StepStamp>& press);

// A pointer shape: a stock pointer by number (0 the control's default) or number 99 with a
// pointer file of the program folder.
struct PointerShape {
    int number = 0;
    QString file;

    bool operator==(const PointerShape&) const = default;
};

// The pointer a CursorSpec names: "S" the stock pointer numbered by its last two columns,
// "M" (or any other letter when otherLettersAreFiles) the program folder's file
// "ico" + the last two columns + ".CUR"; otherwise pointer 0.
PointerShape pointerOf(const CursorSpec& desc, bool otherLettersAreFiles);

// Gives a control the pointer (a file pointer keeps the control's last picture when the file
// names none).
void applyPointer(SceneControl& control, const PointerShape& pointer);

} // namespace judging
