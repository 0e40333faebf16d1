#include "PanelSessionStart.h"

#include "EditorLink.h"
#include "FrmTm.h"

void showPanelAndEditorForSession()
{
    FrmTm* panel = FrmTm::openForSession(); // TimerREDO armed
    panel->TimKsModel.setEnabled(true);
    panel->show();
    if (EditorLink* editor = editorLink())
        editor->bringToFront();
}
