#pragma once
// The windows that carry a session started from the home page, and the way back: the question
// panel and the editor window receive the hand-over of every session start, and the panel's
// leave action returns to the home page, whose TimFH then opens the session's tab. Start-up
// wires them once.

#include "SessionLaunchWindows.h"

// The hand-over of a session start to the question panel and the editor window.
class PanelAndEditorWindows final : public SessionLaunchWindows {
public:
    // The home page unloads itself; nothing more to do here.
    void unloadHomePage() override {}
    // The simulated log-on screen of papers does not exist yet: paper sessions cannot be
    // started from the home page so far.
    void showLogon() override {}
    // A fresh question panel with TimerREDO and TimKsModel armed, then the panel and the
    // editor window shown, in that order.
    void showPanelAndEditor() override;
    // The home page tells the user itself.
    void refuseStart(const QString&, const QString&) override {}
};

// Gives the home page its session windows and the question panel its leave action and
// input-method menu, with the leave's way back to the home page.
void wireSessionWindows();
