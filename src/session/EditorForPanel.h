#pragma once
// The simulated editor window as the question panel sees it: the panel's EditorLink over the
// program-wide FrmMain (FrmMain::get()). One object for the program's life.

#include "EditorLink.h"

EditorLink& editorForPanel();

// Joins the editor window and the question panel both ways: the panel's EditorLink is the
// editor window, the editor's PanelLink the panel. Called once at start-up.
void joinEditorAndPanel();
