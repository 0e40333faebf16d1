#pragma once
// Keeping a window above the others and bringing a window to the front.

#include <QWidget>

namespace windows {

// Keeps the window above all other windows (position and size unchanged). Before the first
// show this only sets the flag; on a shown window it also tells the window system, without
// hiding the window, and raises it.
void setTopmost(QWidget* window);
bool isTopmost(const QWidget* window);

// Brings the window to the top of the ordinary windows and activates it. The windows are raised
// again only when their stacking may have changed since they were last ordered with this window
// in front (a window shown, hidden, minimised or restored, or activated by the window system):
// a raise makes the X server uncover and repaint windows. The activation is always asked, since
// one asked by a click (the window system's, or the toolkit's own) may still be on its way.
void bringToFront(QWidget* window);
// The same for a window that is to stay in front while the user works in it, activated only
// when it does not have the focus: costs nothing when nothing changed.
void keepInFront(QWidget* window);

// The stacking record's application event filter, made once, when first asked for; it is
// installed with the program's other application filters, in their order (core/EventFilters).
QObject* stackingFilter();

} // namespace windows
