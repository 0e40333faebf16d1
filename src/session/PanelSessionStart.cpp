#include "PanelSessionStart.h"

#include "EditorLink.h"
#include "FrmTm.h"

void showPanelAndEditorForSession()
{
    FrmTm* panel = FrmTm::openForSession(); // TimerREDO armed, the session's button set shown
    panel->show();
    if (EditorLink* editor = editorLink())
        editor->bringToFront();
}
