/*
 * Reads the session state for the current step line and the step stamp, and turns doubles into
 * whole numbers by catching the RunError the numeric conversion throws. Also maps cursor
 * specifications to pointer shapes and puts them on scene controls.
 */
#include "JudgeSupport.h"

#include "core/Pointers.h"
#include "core/SessionState.h"
#include "formats/NumericValue.h"
#include "formats/RunError.h"

namespace judging {

StepLine currentLine()
{
    return StepLine(sessionState().currentStepLine);
}

std::optional<int32_t> whole32(double v)
{
    // An out-of-range value throws RunError; catching it gives nullopt, so the caller can skip the
    // assignment instead of failing.
    try {
        return numeric::toInt32(v);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

std::optional<int16_t> whole16(double v)
{
    try {
        return numeric::toInt16(v);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

StepStamp StepStamp::now()
{
    const SessionState& s = sessionState();
    return {s.currentQuestion, s.currentStep, s.currentStepLine};
}

bool pressWasOnAnotherStep(std::optional<StepStamp>& press)
{
    // With no recorded press the answer is false. Example: a press on step 3 and a release after
    // doNext moved to step 4 give different stamps, so true.
    const bool other = press && !(*press == StepStamp::now());
    // Always forgotten, so a later release without its own press is never judged against a stale
    // stamp.
    press.reset();
    return other;
}

PointerShape pointerOf(const CursorSpec& desc, bool otherLettersAreFiles)
{
    if (desc.isStock())
        return {desc.stockNumber(), {}};
    // Stock is tested first, so a stock spec stays stock even when otherLettersAreFiles is set.
    if (desc.isFile() || otherLettersAreFiles)
        return {pointers::Custom, pointers::programPointerPath(desc.lastTwo())};
    return {};
}

void applyPointer(SceneControl& control, const PointerShape& pointer)
{
    control.mousePointer = pointer.number;
    // An empty file name leaves mouseIcon as it was.
    if (!pointer.file.isEmpty())
        control.mouseIcon = pointer.file;
}

} // namespace judging
