#pragma once
// The question panel as the demonstration player sees it: the task text it plays, and the
// hand-back when it ends or is cancelled (the panel's question load armed, the panel shown).
// Start-up installs these as the player's hooks.
//
// A hand-back that arrives when the paper is over does nothing: between the exam clock's
// time-out and the hand-in, and while the score report is up, the panel and a question load
// would come back over the scored paper.

#include <QString>

namespace panelfordemo {

// The panel's task text (RtbTM); empty when the panel is not loaded.
QString taskText();
// The panel's TimerREDO armed.
void armPanelReload();
// The panel shown again.
void showPanel();

} // namespace panelfordemo
