#pragma once
// The question panel as the editor sees it: the editor's PanelLink, forwarding to the
// program-wide panel (FrmTm::get()), which each call loads when it is not loaded. One object
// for the program's life, so the editor keeps it across the panel's re-creation per session.

#include "editor/PanelLink.h"

PanelLink& panelForEditor();
