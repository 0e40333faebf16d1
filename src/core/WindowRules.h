#pragma once
// Rules that hold for every top-level window of the program. One application-wide event filter
// applies them to whatever window is shown, so that a window added later follows them without
// being named anywhere:
//  - A modal window blocks every other window of the program until it is answered. A window
//    manager may minimise it all the same (openbox draws a minimise button, and offers Iconify
//    in its window menu, whatever the window asks for); it would then keep blocking the
//    program out of sight, with nothing on screen to say why. It is shown again at once,
//    raised and active, so that it is back whenever a window it blocks is clicked.
//  - A window shown without a title of its own takes the program's title, so that the
//    desktop's window lists name every window of the program.

#include <QString>
#include <functional>

class QWidget;

namespace windowrules {

// Installs the rules on the application, once; later calls do nothing. Called at start, as
// soon as the application object exists.
void install();

// The title a window shown without one takes (empty: such a window stays untitled).
void setProgramTitle(const QString& title);

// Shows the window again where it is minimised (or hidden), raised and active.
void bringBack(QWidget* window);

// Closes every modal window of the program that is open, minimised or not, the innermost
// first, except those keep() names. Each is closed as its own close would close it (a message
// box answers its escape button); one that refuses a close is rejected. A window that will not
// go at all is left and the rest are still closed.
void closeModalWindows(const std::function<bool(const QWidget*)>& keep);

} // namespace windowrules
