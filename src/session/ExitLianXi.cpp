/*
 * Carries out the panel's leave in a fixed order: stop the timers and put away the picture and
 * panel, save the session, unload the editor and the panel, then show the home page. Each outside
 * window is reached through leaveHooks first, falling back to a built-in default when a hook is
 * empty. Most steps run inside errors::guardedSilent, so a failing step is skipped and the rest
 * still run.
 */
#include "ExitLianXi.h"

#include "FrmTm.h"
#include "LeavePlan.h"
#include "PanelHooks.h"
#include "SaveFailure.h"
#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/HomePageLink.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "platform/SystemBox.h"

#include <QMessageBox>
#include <QPointer>

namespace {

bool askWithMessageBox(const QString& title, const QString& prompt)
{
    QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No);
    systembox::prepare(box);
    // No is the default button, so pressing Enter declines the wrong list.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

LeaveHooks& leaveHooks()
{
    static LeaveHooks hooks;
    return hooks;
}

void exitLianXi()
{
    SessionState& s = sessionState();
    const LeaveHooks& hooks = leaveHooks();
    // A QPointer goes null when the panel is destroyed; it is null from the start when the panel
    // was never loaded, so leaving never creates the panel.
    QPointer<FrmTm> panel = FrmTm::isLoaded() ? FrmTm::get() : nullptr;

    if (panel) {
        // The session's timers end before anything is asked or told: none may tick behind the
        // leave's question or message and act for a session that is going.
        panel->stopSessionTimers();
        errors::guardedSilent([&] { panel->hidePicture(); });
        errors::guardedSilent([&] { panel->minimise(); });
    } else {
        // With no panel, the picture window is hidden directly, and only when it is already
        // loaded.
        errors::guardedSilent([] {
            if (WindowInstance<FrmPicture>::isLoaded())
                WindowInstance<FrmPicture>::get()->setVisible(false);
        });
    }

    const QString title = applicationTitle(s);
    // The lambda is the question saveSession may ask about the paper's wrong list; the returned
    // list names the records that could not be saved, empty when all were saved.
    const QStringList unsaved = leave::saveSession(s, s.programFolder, [&] {
        const QString prompt = leave::paperListQuestion();
        return hooks.askYesNo ? hooks.askYesNo(title, prompt) : askWithMessageBox(title, prompt);
    });
    if (!unsaved.isEmpty())
        errors::guardedSilent([&] { hooks.tellUnsaved ? hooks.tellUnsaved(unsaved) : savefailure::tell(unsaved); });

    // Set before the panel's unload below, so the panel's close guard lets it close.
    s.panelCloseAllowed = true;

    if (hooks.unloadEditor)
        errors::guardedSilent([&] { hooks.unloadEditor(); });
    else
        FrmMain::unload();
    // The panel goes too; from here on no control of it is touched.
    FrmTm::unload();
    panel.clear();

    // The button to press comes from the session mode's rules; 0 means none, and then the home
    // page's return timer is not armed.
    s.returnButton = int16_t(leave::rulesFor(s.sessionMode).returnButton);
    if (s.returnButton != 0 && hooks.armHomeReturn)
        errors::guardedSilent([&] { hooks.armHomeReturn(); });
    // The hook comes first, then the start-up's HomePageLink; with neither, no home page is shown.
    if (hooks.showHomePage)
        errors::guardedSilent([&] { hooks.showHomePage(); });
    else if (HomePageLink* home = homePageLink())
        errors::guardedSilent([&] { home->show(); });
}

void installExitLianXi()
{
    // The panel reaches the leave through panelHooks().exitLianXi.
    panelHooks().exitLianXi = exitLianXi;
}
