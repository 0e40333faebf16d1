#pragma once
// Keeping a window above the others and bringing a window to the front.
//
// One stacking record for the program holds the window last brought to the front and whether
// the windows' stacking may have changed since they were ordered with it in front: a window of
// the program shown, hidden, minimised or restored, the active window changed, or another
// program's window mapped, raised or moved on the X server (platform/OtherWindows). In an
// ordering the front window comes first, the windows kept on top over it, then the windows that
// block the others (the innermost modal one last) and an open pop-up menu.
//
// While a window that blocks the others (a modal window) is open, it and the windows it opened
// lie over every window of the program, the windows kept on top (the question panel) included:
//  - every such window is kept on top itself from before it is shown, so that a window manager
//    puts it in the layer of the windows kept on top, and is raised once shown;
//  - only the blocking windows are raised while one is open (a window manager may keep a box
//    with the window it belongs to, under a window kept on top that is raised after it);
//  - a press on any other window of the program (one the box blocks too: the press is read from
//    the X server, before the toolkit drops it) raises them again, since a window manager
//    raises the window clicked;
//  - another window of the program raised over them without a press (a window manager's raise
//    of a window chosen in a taskbar or a window list) raises them again.
// The activation goes to the innermost modal window where one is open, else to the front window;
// a window that takes no focus (the question panel) is never asked to take it. A blocking window
// that closes while it has the activation hands it back (to an outer blocking window, else to the
// front window), as a window manager would; without one the input focus would stay nowhere.
//
// A press on a window of the program while the stacking may have changed orders the windows
// again (the window pressed in front, or for a window kept on top, the front window under it),
// so that a click into the program brings its windows back over whatever came over them, with or
// without a window manager. A window that takes no focus (the question panel) that a taskbar or a
// window list asks the window manager to activate brings the front window forward with it, which
// takes the activation.

#include <QWidget>

namespace windows {

// Keeps the window above all other windows (position and size unchanged). Before the first
// show this only sets the flag. On a shown window it also tells the window system, without
// hiding the window, and raises it, unless a window that blocks the others is open; a window
// that already stayed on top is left where it is while the stacking record holds (nothing
// changed since the windows were last ordered).
void setTopmost(QWidget* window);
bool isTopmost(const QWidget* window);

// Brings the window to the top of the ordinary windows and activates it. The windows are raised
// again only when their stacking may have changed since they were last ordered with this window
// in front: a raise makes the X server uncover and repaint windows. The activation is always
// asked, since one asked by a click (the window system's, or the toolkit's own) may still be on
// its way.
void bringToFront(QWidget* window);
// The same for a window that is to stay in front while the user works in it, activated only
// when it does not have the focus: costs nothing when nothing changed.
void keepInFront(QWidget* window);

// The stacking record's application event filter, made once, when first asked for; it is
// installed with the program's other application filters, in their order (core/EventFilters).
// Making it starts following the X server (platform/OtherWindows): other programs' windows, the
// program's windows restacked, and every press on a window of the program.
QObject* stackingFilter();

} // namespace windows
