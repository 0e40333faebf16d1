#pragma once
// What the program learns of the windows' stacking from the X server, beyond what the toolkit
// tells it:
//  - Other programs' windows. Where no window manager runs, a window another program maps or
//    raises over the program's windows sends the program nothing (no focus moves, nothing of the
//    program's windows changes), and nothing but the program itself will ever bring its windows
//    back over it. The program therefore follows the stacking of the screen's top-level windows:
//    it is told when a window that is not its own (nor the frame a window manager put around one
//    of its own) is mapped, restacked, moved or resized. Menus and tool tips of other programs
//    (override-redirect windows) are left out: they go again by themselves.
//  - Its own windows restacked: a window manager raises a window that is clicked, or chosen in a
//    taskbar or window list, without the program asking.
//  - Requests to the window manager to activate one of the program's windows (a taskbar's, a
//    window list's).
//  - Every press of a mouse button on a window of the program, a window blocked by a modal one
//    included: the toolkit drops a press on a blocked window before any of its event filters.
// The program follows the screen on an X connection of its own, to the display the toolkit
// opened, so that the toolkit's connection sees nothing more than before; it knows its own
// windows by the X server's mark on every window its connection creates, and the window
// managers' frames around them by a set kept from the frames' own events. When that connection
// cannot be made or breaks, the program says so once (report) and tries again every few
// seconds; the presses are read from the toolkit's own connection and do not depend on it. On
// any other platform than X (the tests' offscreen one) nothing is watched.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace otherwindows {

struct Notices {
    // Another program's top-level window was mapped, raised, lowered, moved or resized.
    std::function<void()> changed;
    // A window of the program was raised or lowered on the screen (by the program itself too).
    std::function<void(QWidget* window)> restacked;
    // The window manager was asked to activate one of the program's windows (by a taskbar, a
    // window list, or the program itself).
    std::function<void(QWidget* window)> activationAsked;
    // A mouse button (not the wheel) was pressed on the window, whether or not the toolkit lets
    // the press through; told before the toolkit handles it.
    std::function<void(QWidget* window)> pressed;
    // The screen cannot be followed (why): told at each failed try until it returns true, so
    // that it is said once where it can be said at all.
    std::function<bool(const QString& why)> report;
};

// Starts following the screen (once the application's connection to the X server is up); a
// later call replaces the notices. Returns whether the program runs on X, where the presses are
// read at once and the screen is followed as soon as the watching connection is up.
bool watch(Notices notices);

// Whether the screen's stacking of other programs' windows is followed now.
bool following();

// The windows given, in the screen's stacking order, top first (the ones not on the screen left
// out); empty where the stacking cannot be read.
QList<QWidget*> stackedTopFirst(const QList<QWidget*>& windows);

} // namespace otherwindows
