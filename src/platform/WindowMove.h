#pragma once
// Hands the move of a window to the window manager, as a press on its title bar would.

#include <QPoint>

class QWindow;

namespace windowmove {

// Asks the window manager to move window with the pointer while the left button is held, the
// button having been pressed at pressGlobal (screen position). The window keeps the point
// pressed under the pointer, however far the pointer went before this call. False where no
// window manager moves windows this way (the caller then moves it by hand).
bool start(QWindow* window, const QPoint& pressGlobal);

} // namespace windowmove
