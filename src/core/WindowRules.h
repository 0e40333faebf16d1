#pragma once
// Rules that hold for every top-level window of the program. One application-wide event filter
// applies them to whatever window is shown, so that a window added later follows them without
// being named anywhere:
//  - A window that blocks the others until it is answered stays in reach. Such a window is a
//    modal one, or the one window an input gate lets input through to during a wait (the
//    update window while it downloads, platform/InputGate). A window manager may minimise it
//    all the same (openbox draws a minimise button, and offers Iconify in its window menu,
//    whatever the window asks for), or minimise the window it belongs to and it with it; it
//    would then keep blocking the program out of sight, with nothing on screen to say why. It
//    is shown again at once with the windows it belongs to, raised and active, so that it is
//    back whenever a window it blocks is clicked. One request to the window system brings each
//    window back.
//  - A dialog (a modal window, or a window of the dialog type) belongs to the window it is
//    shown over: shown without an owner, or with one that is hidden or a side window, it is
//    made transient for the window the user works in (the active window; when that is hidden,
//    the window that was active before it; before any window was active, the one shown last),
//    so that the window manager keeps it above that window, and minimises and restores the two
//    together. A side window (the question panel, which floats over the editor) gives its
//    dialogs to the window it floats over, and is left out of the desktop's taskbars (chosen
//    there, a window that takes no focus could only be raised alone, over the window it floats
//    over or not). A dialog the program did not place itself is
//    centred on the window it belongs to, or on the screen when it belongs to none (a box
//    shown before any window, such as the second copy's notice). A dialog that blocks the
//    others lies over the windows kept on top too (the question panel): core/WindowStacking
//    keeps every window that blocks the others on top and raises them last. A blocking dialog
//    shown while that window is minimised brings it back (the rule below).
//  - Every window carries the program's window class, fixed by the first window the program
//    creates: it is set when the rules are installed, before any window.
//  - A window shown without a title of its own takes the program's title, so that the
//    desktop's window lists name every window of the program.
//  - A press acts on what the user saw when making it: a window or page that has just appeared
//    under the pointer does not take the rest of a quick run of clicks begun on what was there
//    before, a window that asks for a reading time takes no press before it, and a key held
//    since before a window was shown does not act on it (PressGuard.h).

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace windowrules {

// The program's window class and desktop file name: plain Latin-1 as a window class must be,
// never the (Chinese) title. The application's display name stays unset: on X11 the toolkit
// appends it to every window title ("重要提示 — <program title>"), where it pushes the window's
// own title out.
inline constexpr const char* kWindowClass = "webeditor-trainer";

// Names the program's window class and installs the program's application event filters, the
// rules' among them (core/EventFilters). Called at start, as soon as the application object
// exists and before any window is created.
void install();

// The rules' application event filter, made once, when first asked for.
QObject* filter();

// Marks a window that floats over the window the user works in, beside its work (the question
// panel over the editor): a dialog opened from it belongs to the window it floats over, the
// one worked in or shown before it, and is centred on that one.
void markSideWindow(QWidget* window);

// The title a window shown without one takes (empty: such a window stays untitled).
void setProgramTitle(const QString& title);

// Whether the window blocks input to the program's other windows now: a shown top-level
// window that is modal or that an input gate lets input through to alone.
bool blocksInput(const QWidget* window);

// The window this one is transient for (its owner), as a widget of the program; null when it
// has none or its owner is no widget of the program.
QWidget* ownerOf(const QWidget* window);

// Shows the window again where it is minimised (or hidden), raised and active.
void bringBack(QWidget* window);

// Closes every modal window of the program that is open, minimised or not, the innermost
// first, except those keep() names. Each is closed as its own close would close it (a message
// box answers its escape button); one that refuses a close is rejected. A window that will not
// go at all is left and the rest are still closed.
void closeModalWindows(const std::function<bool(const QWidget*)>& keep);

} // namespace windowrules
