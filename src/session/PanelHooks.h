#pragma once
// Windows that the question panel opens but that belong elsewhere: the leave action, the
// hand-in confirmation, the answer-peek warning, the demonstration player and the
// input-method menu. Each is installed by the part that builds it; an empty hook does nothing.

#include <QString>
#include <functional>

class FrmTm;

struct PanelHooks {
    // The leave action (exitLianXi): saves, unloads the editor and the panel, back home.
    std::function<void()> exitLianXi;
    // The first hand-in confirmation FrmEnd1, shown modally (hand-in button and time-out).
    std::function<void()> showHandIn;
    // The answer-peek warning FrmCZTS, shown modally (view-answer button).
    std::function<void()> showAnswerPeek;
    // Makes the demonstration player visible (which loads and starts it).
    std::function<void()> showDemoPlayer;
    // Closed by the exam clock's time-out before the paper is handed in: the answer-peek
    // warning (with its question, when open) and the demonstration player.
    std::function<void()> closeAnswerPeek;
    std::function<void()> closeDemoPlayer;
    // Input-method menu: filled while the panel sets itself up; the "EN" label and the
    // setting button beside it.
    std::function<void(FrmTm&)> fillImeMenu;
    std::function<void(FrmTm&)> imeLabelClicked;
    std::function<void(FrmTm&)> imeSettingClicked;
    // The platform message box with one OK button (the time-out message). Empty: a modal
    // QMessageBox.
    std::function<void(const QString& title, const QString& text)> showMessage;
};

PanelHooks& panelHooks();
