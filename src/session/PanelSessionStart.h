#pragma once
// The question panel's side of a session start: a panel set up afresh with the session's
// button set and its question load armed, then the panel and the editor shown, in that order.
// The session start of the home page (and the log-on at its end) hands over through it.

void showPanelAndEditorForSession();
