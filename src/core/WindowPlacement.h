#pragma once
// Where a window, or a full-screen window's content, is placed.

#include <QWidget>

namespace windows {

// Moves the window so that it is centred on its screen (the primary screen when it has none).
void centreOnScreen(QWidget* window);

// Moves a full-screen window's fixed-size content (its design picture with the controls on it)
// to the middle of the window, as the screens that fill the screen show theirs; called again
// when the window's size changes (maximising may arrive after the first show).
void centreInParent(QWidget* content);

} // namespace windows
