#pragma once
// Opens a web link in the user's browser: only http and https addresses are handed to the
// desktop; anything else (a local file, a program, an empty text) opens nothing. A folder is
// opened by its own call. Tests put their own opener in place so that no browser is started.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>

class QWidget;

namespace links {

// Whether the text is an http or https address that would be opened.
bool isWebLink(const QString& link);

// Opens the link when it is a web link; returns whether it was handed on. When the desktop
// cannot open it (no browser), a message box names the address. A later click of the run of
// clicks that opened the link opens it no more (a double-click on a link opens it once).
bool open(const QString& link);

// Opens a folder of the computer in the desktop's file manager. When the desktop cannot open
// it (no file manager), a message box over the window from names the folder.
void openFolder(const QString& folder, QWidget* from = nullptr);

// Replaces the desktop with an opener (tests); an empty function restores the desktop.
void setOpener(std::function<void(const QString&)> opener);

// The click being handled, as the press guard numbers it (core/PressGuard): its run of clicks
// and the press itself. Installed with the guard; without it every open is handed on.
void setClickSource(std::function<std::pair<quint64, quint64>()> source);

} // namespace links
