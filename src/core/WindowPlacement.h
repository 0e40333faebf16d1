#pragma once
// Where a window, or a full-screen window's content, is placed.

#include <QWidget>

#include <functional>

namespace windows {

// Moves the window so that it is centred on its screen (the primary screen when it has none).
void centreOnScreen(QWidget* window);

// Moves the window to `topLeft`, or as near to it as keeps the window out of the strips a window
// manager keeps for its own panels on the screen there (a taskbar): whole inside the work area
// on those sides. A window larger than the work area keeps its top-left corner in it.
void moveIntoWorkArea(QWidget* window, const QPoint& topLeft);
// The rectangle moved as little as keeps it whole inside the area (its top-left corner inside
// where it is larger).
QRect insideArea(const QRect& rect, const QRect& area);

// Moves a full-screen window's fixed-size content (its design picture with the controls on it)
// to the middle of the window, as the screens that fill the screen show theirs; called again
// when the window's size changes (maximising may arrive after the first show).
void centreInParent(QWidget* content);

// Shows a page that fills the screen: maximised where a window manager maximises it, else
// (X11 without a window manager) given the whole of its screen by the program itself.
void showFillingTheScreen(QWidget* window);
// What says whether a window manager maximises windows; tests put a stand-in in its place (an
// empty function restores the window system's answer).
void setManagerMaximises(std::function<bool()> answer);

} // namespace windows
