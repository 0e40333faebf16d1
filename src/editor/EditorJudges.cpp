/*
 * Builds every judge over one shared JudgeHost. The host is either an EngineJudgeHost owned here
 * for a given engine, or one supplied from outside. Declaration order matters: engineHost_ exists
 * before host_ binds to it, and menus_ and text_ exist before pointer_ takes them. Only the engine
 * constructor installs the setMenuPos and formClick hooks, and the destructor removes them, so the
 * engine never calls into destroyed judges.
 */
#include "EditorJudges.h"

#include "EditorEngine.h"

#include "core/SessionState.h"

EditorJudges::EditorJudges(EditorEngine& engine, MenuBlockReader reader)
    : engineHost_(std::make_unique<EngineJudgeHost>(engine))
    , engine_(&engine)
    , host_(*engineHost_)
    , menus_(host_, std::move(reader))
    , text_(host_)
    , pointer_(host_, menus_, text_)
    , drag_(host_)
    , keys_(host_)
{
    engine.hooks.setMenuPos = [this] { setMenuPos(); };
    engine.hooks.formClick = [this] { formClick(); };
}

EditorJudges::EditorJudges(JudgeHost& host, MenuBlockReader reader)
    : host_(host)
    , menus_(host_, std::move(reader))
    , text_(host_)
    , pointer_(host_, menus_, text_)
    , drag_(host_)
    , keys_(host_)
{
}

EditorJudges::~EditorJudges()
{
    if (engine_) {
        engine_->hooks.setMenuPos = nullptr;
        engine_->hooks.formClick = nullptr;
    }
}

void EditorJudges::setMenuPos()
{
    // The scale comes from the global session, not from the engine's own SessionState.
    const SessionState& s = sessionState();
    bar_.setMenuPos(host_.scene(), host_.menuBarLeft(), host_.menuBarTop(), s.scaleX, s.scaleY);
}

void EditorJudges::formClick()
{
    MenuBar::clearHighlight(host_.scene());
}

void EditorJudges::menuTitleMouseMove(int index)
{
    MenuBar::highlight(host_.scene(), index);
}

bool EditorJudges::menuTitleClick(int index)
{
    // Out-of-range indexes open nothing; a valid title's popup drops from the point MenuBar
    // computes beneath it.
    if (index < 0 || index >= MenuBar::TitleCount)
        return false;
    return menus_.openTitleMenu(index, MenuBar::dropPoint(host_.scene(), index));
}
