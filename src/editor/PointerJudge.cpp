#include "PointerJudge.h"

#include "MenuJudge.h"
#include "TextJudge.h"
#include "formats/ActionCode.h"

PointerJudge::PointerJudge(JudgeHost& host, MenuJudge& menus, TextJudge& texts)
    : host_(host)
    , menus_(menus)
    , texts_(texts)
{
}

bool PointerJudge::label1DoubleClick(int button, int shift)
{
    // Only the left button double-clicks; another button's second press is a press.
    if (button != 1)
        return label1MouseDown(button, shift);
    press_ = judging::StepStamp::now();
    if (!judging::currentLine().code().isDoubleClick())
        return false;
    host_.doNext();
    return true;
}

bool PointerJudge::label1MouseDown(int button, int shift)
{
    press_ = judging::StepStamp::now();
    const ActionCode code = judging::currentLine().code();
    const bool pressPasses = (button == 2 && code.isRightPress())
        || (code.isButtonPress() && button == code.pressButton() && shift == code.pressShift());
    if (pressPasses) {
        host_.doNext();
        // A right press that passed its step goes on to the alternative test, which now reads the
        // next step's alternative code: a right-click-then-choose question shows its context menu
        // at once. The press itself completed one step; whatever is chosen in that menu is judged
        // as the next step's own action.
        if (button == 2)
            openAlternativeMenu();
        return true;
    }
    if (button == 2 && code.isContextMenu() && menus_.openContextMenu(code.contextMenuNumber(), false))
        return true;
    // The alternative code is read once the first menu has closed; had a choice in it completed
    // the step, this press would have ended above.
    return button == 2 && openAlternativeMenu();
}

bool PointerJudge::openAlternativeMenu()
{
    const int32_t alt = host_.altCode();
    if (alt != -1 && actioncode::opensContextMenu(alt))
        return menus_.openContextMenu(actioncode::menuDigit(alt), true);
    return false;
}

bool PointerJudge::label1MouseMove(int /*buttons*/, int /*shift*/)
{
    bool advanced = false;
    if (judging::currentLine().code().isHover()) {
        host_.doNext();
        advanced = true;
    }
    // Read again: after an advance this is the next step's line.
    const StepLine line = judging::currentLine();
    const QString third = line.codeText().mid(2, 1);
    if (third == QLatin1String("4") || third == QLatin1String("5"))
        judging::applyPointer(host_.scene().Label1, judging::pointerOf(line.cursorSpec(), false));
    return advanced;
}

bool PointerJudge::label1MouseUp(int button, int shift)
{
    if (judging::pressWasOnAnotherStep(press_))
        return false;
    const StepLine line = judging::currentLine();
    if (line.plainClickCounts() && shift == 0 && button == 1) {
        host_.doNext();
        return true;
    }
    if (line.code().isTypedThenClick() && texts_.holdsExpectedIgnoringCase(host_.scene().Text1.caption)) {
        host_.doNext();
        return true;
    }
    return false;
}
