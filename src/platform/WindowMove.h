#pragma once
// Requests to the window manager: the move of a window, as a press on its title bar would
// start it, whether a window asked to be maximised will be, a window left out of taskbars, and
// one kept above the others.

#include <QPoint>

class QWindow;

namespace windowmove {

// Asks the window manager to move window with the pointer while the left button is held, the
// button having been pressed at pressGlobal (screen position). The window keeps the point
// pressed under the pointer, however far the pointer went before this call. False where no
// window manager moves windows this way (the caller then moves it by hand).
bool start(QWindow* window, const QPoint& pressGlobal);

// Whether a window manager is there to maximise a window that asks for it. False on X11
// without a window manager (or with one that does not maximise): a window asking to be
// maximised keeps its size there. True on every other platform.
bool managerMaximises();

// Whether a window manager runs on X11 (false on every other platform).
bool managerRuns();

// Asks the window manager to leave the window out of taskbars and pagers (a window that floats
// over another one and takes no focus: chosen there, it could only be raised alone). Made before
// each show: a window manager drops the request when the window is hidden.
void keepOffTaskbar(QWindow* window);

// Asks the window manager to keep the window, about to be shown, above the other windows, without
// changing the toolkit's flags of a window it has made (the toolkit would make a new native
// window at the next show). Made before each show, as above.
void keepAboveWhenShown(QWindow* window);

} // namespace windowmove
