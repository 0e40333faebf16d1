#include "SessionWindows.h"

#include "FrmFengmian.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"

void PanelAndEditorWindows::showPanelAndEditor()
{
    FrmTm* panel = FrmTm::openForSession();
    panel->TimKsModel.setEnabled(true);
    panel->show();
    FrmMain::get()->Show();
}

void wireSessionWindows()
{
    static PanelAndEditorWindows windows;
    FrmFengmian::setSessionWindows(&windows);
    installExitLianXi();
    imemenu::installImeMenu();
    // TimFH of the home page, which is loaded for it when it is not loaded.
    leaveHooks().armHomeReturn = [] { WindowInstance<FrmFengmian>::get()->TimFH->setEnabled(true); };
}
