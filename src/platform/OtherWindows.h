#pragma once
// What the program learns of other programs' windows from the X server. Where no window manager
// runs, a window another program maps or raises over the program's windows sends the program
// nothing (no focus moves, nothing of the program's windows changes), and nothing but the
// program itself will ever bring its windows back over it. The program therefore follows the
// stacking of the screen's top-level windows: it is told when a window that is not its own (nor
// the frame a window manager put around one of its own) is mapped, restacked, moved or resized.
// Menus and tool tips of other programs (override-redirect windows) are left out: they go again
// by themselves. The program follows the screen on an X connection of its own, so that the
// toolkit's connection sees nothing more than before. On any other platform than X (the tests'
// offscreen one) nothing is watched.

#include <functional>

class QWidget;

namespace otherwindows {

// Calls changed() from the event loop whenever another program's top-level window is mapped,
// raised, lowered, moved or resized, and activationAsked(window) when the window manager is asked
// to activate one of the program's windows (by a taskbar, a window list, or the program itself).
// The first call starts following the screen's top-level windows (once the application's
// connection to the X server is up); a later call replaces the functions. Returns whether the
// window system's stacking is followed.
bool watch(std::function<void()> changed, std::function<void(QWidget*)> activationAsked);

} // namespace otherwindows
