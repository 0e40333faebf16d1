#pragma once
// exitLianXi: the question panel's leave action (its button CmdGN(5), shown outside exams).
// It hides the picture pop-up, collapses the panel to its bar, saves what the session changed
// (LeavePlan: unit progress, review flags, marks, and on request a paper's wrong list; a record
// that could not be saved is named to the user), stops
// the panel's timers, opens the panel's close guard, unloads the editor and the panel, and
// hands over to the home page: for unit, marked and wrong-question sessions the home page
// presses the button of the session's tab (returnButton) 100 ms after it is up. Nothing
// fails out of it: a failing step is skipped and leaving always reaches the home page.

#include <QString>
#include <QStringList>
#include <functional>

// What the leave uses of windows outside the session library, wired at program start
// (tests install fakes). An empty hook does nothing, except where a default is named.
struct LeaveHooks {
    // Unloads the simulated editor window. Empty: FrmMain's own unload.
    std::function<void()> unloadEditor;
    // Enables the home page's TimFH (loading the home page first when it is not loaded).
    std::function<void()> armHomeReturn;
    // Shows the home page modeless (loading it first). Empty: the start-up's HomePageLink.
    std::function<void()> showHomePage;
    // The question about a paper's wrong list: the system's Yes/No box, No the default.
    // Returns true for Yes. Empty: a modal QMessageBox.
    std::function<bool(const QString& title, const QString& prompt)> askYesNo;
    // Tells the user which records could not be saved. Empty: savefailure::tell.
    std::function<void(const QStringList& records)> tellUnsaved;
};

LeaveHooks& leaveHooks();

void exitLianXi();

// Installs exitLianXi as the question panel's leave action.
void installExitLianXi();
