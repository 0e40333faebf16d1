#pragma once
// Opens a web link in the user's browser: only http and https addresses are handed to the
// desktop; anything else (a local file, a program, an empty text) opens nothing. A folder is
// opened by its own call. Tests put their own opener in place so that no browser is started.

#include <QString>
#include <functional>

class QWidget;

namespace links {

// Whether the text is an http or https address that would be opened.
bool isWebLink(const QString& link);

// Opens the link when it is a web link; returns whether it was handed on. When the desktop
// cannot open it (no browser), a message box names the address.
bool open(const QString& link);

// Opens a folder of the computer in the desktop's file manager. When the desktop cannot open
// it (no file manager), a message box over the window from names the folder.
void openFolder(const QString& folder, QWidget* from = nullptr);

// Replaces the desktop with an opener (tests); an empty function restores the desktop.
void setOpener(std::function<void(const QString&)> opener);

} // namespace links
