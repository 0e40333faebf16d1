#pragma once
// Opens a web link in the user's browser: only http and https addresses are handed to the
// desktop; anything else (a local file, a program, an empty text) opens nothing. Tests put
// their own opener in place so that no browser is started.

#include <QString>
#include <functional>

namespace links {

// Whether the text is an http or https address that would be opened.
bool isWebLink(const QString& link);

// Opens the link when it is a web link; returns whether it was handed on. When the desktop
// cannot open it (no browser), a message box names the address.
bool open(const QString& link);

// Replaces the desktop with an opener (tests); an empty function restores the desktop.
void setOpener(std::function<void(const QString&)> opener);

} // namespace links
