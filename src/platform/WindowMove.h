#pragma once
// Requests to the window manager: the move of a window, as a press on its title bar would
// start it, and whether a window asked to be maximised will be.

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

} // namespace windowmove
