#pragma once
// Shared by the tests that run the whole road (home page, panel, editor, leaving): letting
// queued deletions happen, and closing every window and hook so the next test starts clean.

#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/HomePageLink.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "home/FrmFengmian.h"
#include "home/ProgramWiring.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/PanelHooks.h"

#include <QCoreApplication>
#include <QEvent>

namespace mainroad {

// Runs pending events and deferred deletions a few times over.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Unloads the session windows and the home page and clears every hook the road installs.
inline void tearDown()
{
    sessionState().panelCloseAllowed = true;
    if (FrmTm::isLoaded())
        FrmTm::unload();
    if (FrmMain::isLoaded())
        FrmMain::unload();
    if (WindowInstance<FrmFengmian>::isLoaded())
        WindowInstance<FrmFengmian>::unload();
    if (WindowInstance<FrmPicture>::isLoaded())
        WindowInstance<FrmPicture>::unload();
    settle();
    program::unwireWindows();
    errors::setReportHook(nullptr);
    setEndProgramHandler({});
    resetSessionState();
}

} // namespace mainroad
