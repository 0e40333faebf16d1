#include "EditorJudges.h"

#include "core/SessionState.h"

EditorJudges::EditorJudges(JudgeHost& host, MenuBlockReader reader)
    : host_(host)
    , menus_(host, std::move(reader))
    , text_(host)
    , pointer_(host, menus_, text_)
    , drag_(host)
    , keys_(host)
{
}

void EditorJudges::setMenuPos()
{
    const SessionState& s = sessionState();
    bar_.setMenuPos(host_.menuBarLeft(), host_.menuBarTop(), s.scaleX, s.scaleY);
}

void EditorJudges::formClick()
{
    bar_.clearHighlight();
}

bool EditorJudges::menuTitleClick(int index)
{
    if (index < 0 || index >= MenuBar::TitleCount)
        return false;
    return menus_.openTitleMenu(index, bar_.dropPoint(index));
}
