/*
 * Judges a key release against the current step line. The key field, when present, gives the shift
 * and key number; otherwise the action code does. A match calls doNext once and returns true.
 */
#include "KeyJudge.h"

#include "JudgeSupport.h"
#include "KeyNumbers.h"

KeyJudge::KeyJudge(JudgeHost& host)
    : host_(host)
{
}

bool KeyJudge::formKeyUp(int keyCode, int shift)
{
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    const std::optional<KeySpec> keyField = line.keySpec();
    // A line with neither a key code nor a key field is not a key step.
    if (!code.isKey() && !keyField)
        return false;
    const int s = keyField ? keyField->shift : code.keyShift();
    const int k = keyField ? keyField->keyNumber : code.keyNumber();
    // Shift must match exactly: a step expecting Ctrl (2) rejects a release made with Ctrl and
    // Shift (3).
    if (keyCode != keys::keyCodeOfNumber(k) || shift != s)
        return false;
    host_.doNext();
    return true;
}
