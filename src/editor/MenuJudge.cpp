#include "MenuJudge.h"

#include "core/ErrorGuard.h"

namespace {

// Menu digit n, item-group digit x and entry digit y of a code; the remainder takes the sign
// of the code, so altCode -1 gives 0, 0 and -1, which no entry matches.
bool designates(int32_t code, int menuNumber, int group, int element)
{
    return (code / 100) % 10 == menuNumber && (code / 10) % 10 == group && code % 10 == element;
}

bool isContextMenuSet(int32_t thousands)
{
    return thousands == 3 || thousands == 4 || thousands == 5;
}

} // namespace

MenuJudge::MenuJudge(JudgeHost& host, MenuBlockReader reader)
    : host_(host)
    , reader_(std::move(reader))
{
}

int MenuJudge::menuSetOf(int32_t expectedCode)
{
    int set = expectedCode / 10000;
    if (expectedCode > 3000 && expectedCode < 4000)
        set = 3;
    if (expectedCode > 4000 && expectedCode < 5000)
        set = 4;
    if (expectedCode > 5000 && expectedCode < 6000)
        set = 5;
    return set;
}

int MenuJudge::altMenuSetOf(int32_t altCode)
{
    int set = altCode / 10000;
    if (isContextMenuSet(altCode / 1000))
        set = altCode / 1000;
    return set;
}

void MenuJudge::fill(int menuSet)
{
    QStringList lines;
    errors::guardedSilent([&] {
        if (reader_)
            lines = reader_(menuSet, host_.menuNumber());
    });
    menu_.fill(lines);
}

void MenuJudge::systemMenu()
{
    fill(menuSetOf(host_.expectedCode()));
}

void MenuJudge::systemMenuR()
{
    fill(altMenuSetOf(host_.altCode()));
}

bool MenuJudge::show(const std::optional<QPointF>& at)
{
    if (!presenter_)
        return false;
    const std::optional<MenuChoice> choice = presenter_->popup(menu_, at);
    return choice && chooseEntry(choice->group, choice->element);
}

bool MenuJudge::openTitleMenu(int index, const QPointF& at)
{
    host_.setMenuNumber(int16_t(index + 1));
    systemMenu();
    return show(at);
}

bool MenuJudge::openContextMenu(int32_t code, bool alternative)
{
    host_.setMenuNumber(int16_t((code / 100) % 10));
    if (alternative)
        systemMenuR();
    else
        systemMenu();
    return show(std::nullopt);
}

bool MenuJudge::chooseEntry(int group, int element)
{
    const MenuEntry& chosen = menu_.entry(group, element);
    if (!chosen.visible || chosen.isSeparator())
        return false;
    const int n = host_.menuNumber();
    if (designates(host_.expectedCode(), n, group, element) || designates(host_.altCode(), n, group, element)) {
        host_.doNext();
        return true;
    }
    return false;
}
