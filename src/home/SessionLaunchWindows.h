#pragma once
// The window side of a session start. The session start decides what happens; the windows
// that carry it out (the home page, the simulated log-on, the question panel and the editor)
// implement this hand-over. Tests use a fake that records the calls.

#include <QString>

class SessionLaunchWindows {
public:
    virtual ~SessionLaunchWindows() = default;

    // Unloads the home page: its window and form-level state go; it is created again when the
    // session ends. Called from inside one of its own handlers, so the deletion is deferred.
    virtual void unloadHomePage() = 0;

    // Papers (session modes 0 and 8): shows the simulated log-on screen FrmLogon modeless.
    virtual void showLogon() = 0;

    // Every other mode: enables the question panel's TimerREDO, then shows the
    // question panel FrmTm and the editor FrmMain, in that order, modeless.
    virtual void showPanelAndEditor() = 0;

    // The session cannot start (its question set is unusable): tells the user with the program's
    // own message box. The home page stays as it is.
    virtual void refuseStart(const QString& title, const QString& prompt) = 0;
};
