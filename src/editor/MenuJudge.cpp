/*
 * Fills the popup model from the caption-file block chosen by the step's code and the current
 * menuNumber, shows it through the presenter and judges the chosen entry. fill reads menuNumber,
 * so each opener sets it first.
 */
#include "MenuJudge.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/ActionCode.h"

MenuBlock readProgramMenuBlock(int menuSet, int menuNumber)
{
    return MenuBlock::readFromProgramFolder(sessionState().programFolder, menuSet, menuNumber);
}

MenuJudge::MenuJudge(JudgeHost& host, MenuBlockReader reader)
    : host_(host)
    , reader_(std::move(reader))
{
}

void MenuJudge::fill(int menuSet)
{
    MenuBlock block;
    // block starts default-constructed, so with no reader the popup is filled from an empty block.
    errors::guardedSilent([&] {
        if (reader_)
            block = reader_(menuSet, host_.menuNumber());
    });
    // fill hides every entry first, so nothing from the previous opening survives.
    menu_.fill(block);
}

void MenuJudge::systemMenu()
{
    fill(actioncode::menuSetForExpected(host_.expectedCode()));
}

void MenuJudge::systemMenuR()
{
    fill(actioncode::menuSetForAlt(host_.altCode()));
}

bool MenuJudge::show(const std::optional<QPointF>& at)
{
    // Without a presenter no popup is shown and nothing can advance.
    if (!presenter_)
        return false;
    const std::optional<MenuChoice> choice = presenter_->popup(menu_, at);
    // No choice, or a choice that matches neither code, gives false.
    return choice && chooseEntry(choice->group, choice->element);
}

bool MenuJudge::openTitleMenu(int index, const QPointF& at)
{
    // Title index 0 opens menu number 1.
    host_.setMenuNumber(int16_t(index + 1));
    systemMenu();
    return show(at);
}

bool MenuJudge::openContextMenu(int menuNumber, bool alternative)
{
    host_.setMenuNumber(int16_t(menuNumber));
    if (alternative)
        systemMenuR();
    else
        systemMenu();
    return show(std::nullopt);
}

bool MenuJudge::chooseEntry(int group, int element)
{
    const MenuEntry& chosen = menu_.entry(group, element);
    // A hidden entry or a separator never advances, even when the code's digits would name it.
    if (!chosen.visible || chosen.isSeparator())
        return false;
    // Read after the opener has set it, so it is the menu just shown.
    const int n = host_.menuNumber();
    // The expected code first, then the alternative; one advance even when both match.
    if (actioncode::designatesEntry(host_.expectedCode(), n, group, element)
        || actioncode::designatesEntry(host_.altCode(), n, group, element)) {
        host_.doNext();
        return true;
    }
    return false;
}
