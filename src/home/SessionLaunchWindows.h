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

    // Tells the user about the start with the program's own one-answer message box, and
    // returns when it has been answered: why the start is refused (the home page then stays as
    // it is), or which questions of its list the start leaves out (the start then goes on).
    virtual void tell(const QString& title, const QString& prompt) = 0;
};
