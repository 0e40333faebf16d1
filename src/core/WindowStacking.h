#pragma once
// Keeping a window above the others and bringing a window to the front.

#include <QWidget>

namespace windows {

// Keeps the window above all other windows (position and size unchanged). Before the first
// show this only sets the flag; on a shown window it also tells the window system, without
// hiding the window, and raises it.
void setTopmost(QWidget* window);
bool isTopmost(const QWidget* window);

// Brings the window to the top of the ordinary windows and activates it.
void bringToFront(QWidget* window);
// The same for a window that is to stay in front while the user works in it: the windows are
// ordered again only when the stacking may have changed since the last ordering (a window shown
// or hidden, or activated by the window system), and the window is activated only when it does
// not have the focus. Costs nothing when nothing changed.
void keepInFront(QWidget* window);

} // namespace windows
