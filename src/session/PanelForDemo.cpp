/*
 * Answers the demonstration player only while FrmTm is loaded; both hand-back steps further
 * require takesDemoHandBack and otherwise do nothing.
 */
#include "PanelForDemo.h"

#include "FrmTm.h"

namespace panelfordemo {

namespace {

FrmTm* panelTakingHandBack()
{
    if (!FrmTm::isLoaded())
        return nullptr;
    FrmTm* panel = FrmTm::get();
    return panel->takesDemoHandBack() ? panel : nullptr;
}

} // namespace

QString taskText()
{
    return FrmTm::isLoaded() ? FrmTm::get()->taskText() : QString();
}

void armPanelReload()
{
    if (FrmTm* panel = panelTakingHandBack())
        panel->TimerREDO.setEnabled(true);
}

void showPanel()
{
    if (FrmTm* panel = panelTakingHandBack())
        panel->show();
}

} // namespace panelfordemo
