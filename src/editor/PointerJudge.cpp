#include "PointerJudge.h"

#include "MenuJudge.h"
#include "TextJudge.h"

namespace {

bool opensContextMenu(int32_t code)
{
    const int32_t thousands = code / 1000;
    return thousands == 3 || thousands == 4 || thousands == 5;
}

} // namespace

PointerJudge::PointerJudge(JudgeHost& host, MenuJudge& menus, TextJudge& texts)
    : host_(host)
    , menus_(menus)
    , texts_(texts)
{
}

bool PointerJudge::isPlainClickCode(int32_t v)
{
    return v != 2 && v != 3 && (v < 3000 || v > 6000) && v < 9000 && !(v >= 20 && v < 60);
}

bool PointerJudge::label1DoubleClick(int button, int shift)
{
    // Only the left button double-clicks; another button's second press is a press.
    if (button != 1)
        return label1MouseDown(button, shift);
    press_ = judging::StepStamp::now();
    if (judging::codeValue() != 2)
        return false;
    host_.doNext();
    return true;
}

bool PointerJudge::label1MouseDown(int button, int shift)
{
    press_ = judging::StepStamp::now();
    const int32_t v = judging::codeValue();
    if (button == 2 && v == 3) {
        host_.doNext();
        return true;
    }
    if (v / 1000 == 9 && v != 9999 && button == v % 100 && shift == (v % 1000) / 100) {
        host_.doNext();
        return true;
    }
    if (button == 2 && opensContextMenu(v) && menus_.openContextMenu(v, false))
        return true;
    // The alternative code is read now: the first menu may have changed the step, but then
    // this press has already completed a step.
    const int32_t alt = host_.altCode();
    if (button == 2 && alt != -1 && opensContextMenu(alt))
        return menus_.openContextMenu(alt, true);
    return false;
}

bool PointerJudge::label1MouseMove(int /*buttons*/, int /*shift*/)
{
    bool advanced = false;
    if (judging::codeText() == QLatin1String("0030")) {
        host_.doNext();
        advanced = true;
    }
    // Read again: after an advance this is the next step's code.
    const QString third = judging::codeText().mid(2, 1);
    if (third == QLatin1String("4") || third == QLatin1String("5"))
        label1Pointer_ = judging::pointerOf(judging::columns(101, 105), false);
    return advanced;
}

bool PointerJudge::label1MouseUp(int button, int shift)
{
    const bool stale = press_ && !(*press_ == judging::StepStamp::now());
    press_.reset();
    if (stale)
        return false;
    const int32_t v = judging::codeValue();
    if (isPlainClickCode(v) && shift == 0 && button == 1 && judging::columns(86, 86) != QLatin1String("R")) {
        host_.doNext();
        return true;
    }
    if (v == 26 && texts_.holdsExpectedIgnoringCase(host_.text1())) {
        host_.doNext();
        return true;
    }
    return false;
}
