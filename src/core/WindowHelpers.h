#pragma once
// Helpers that every window shares: keeping a window above all others, bringing a window to
// the front, centring it on the screen, and dragging a window that has no title bar.

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QWindow;

namespace windows {

// Keeps the window above all other windows (position and size unchanged). Before the first
// show this only sets the flag; on a shown window it also tells the window system, without
// hiding the window, and raises it.
void setTopmost(QWidget* window);
bool isTopmost(const QWidget* window);

// Brings the window to the top of the ordinary windows and activates it.
void bringToFront(QWidget* window);
// The same for a window that is to stay in front while the user works in it: the windows are
// ordered again only when the stacking may have changed since the last ordering (a window shown
// or hidden, or activated by the window system), and the window is activated only when it does
// not have the focus. Costs nothing when nothing changed.
void keepInFront(QWidget* window);

// Moves the window so that it is centred on its screen (the primary screen when it has none).
void centreOnScreen(QWidget* window);

// Moves a full-screen window's fixed-size content (its design picture with the controls on it)
// to the middle of the window, as the screens that fill the screen show theirs; called again
// when the window's size changes (maximising may arrive after the first show).
void centreInParent(QWidget* content);

// The label sized to its text, as QLabel::adjustSize does. The size is measured once per text,
// font and the label's other settings that its size depends on (text layout is costly, and a
// page built again shows the same captions).
void fitToText(QLabel* label);

// A window whose backdrop is a picture at its top-left corner: marked so that Qt does not fill
// its background before each paint, paintBackdrop then draws the picture, and the palette's
// window colour only where no opaque picture covers (the picture's pixels are written once).
void useBackdrop(QWidget* window);
void paintBackdrop(QWidget* window, const QRegion& region, const QPixmap& picture);

// A child that a click shows and hides stays shown to Qt and is put away out of sight, beyond
// its parent's top-left corner, instead of hidden: Qt asks the X server where the pointer is
// whenever a child of a shown window is shown (for its enter and leave events), a round trip
// that would block the click. `place` brings it back with the geometry `at`; `placeOrPutAway`
// does one or the other; `isPutAway` says whether it is out of sight.
// Put away, the widget keeps its contents and cannot be clicked. It takes no focus: the focus
// it or a child held goes to its window, and its own focus policy is kept for `place` to give
// back. A pointer that rested on it takes the shape of what now lies where it lay (the widget
// at the middle of its old place), not waiting for the pointer to move, and keeps following it
// until the pointer moves (core/PointerStandIn.h).
// To Qt, and so to assistive tools, a put-away widget is still shown: `isVisible()` stays true
// (ask `isPutAway`), and accessibility lists it with its last text (a label's caption, a text
// box's value) at its far-off place.
void putAway(QWidget* widget);
void place(QWidget* widget, const QRect& at);
void placeOrPutAway(QWidget* widget, bool shown, const QRect& at);
bool isPutAway(const QWidget* widget);

// The colour a label's text is drawn in, in every state. Set through the palette: a style
// sheet would give each label a style of its own, far costlier to build.
void setTextColour(QWidget* widget, const QColor& colour);

// Called before the application object exists: one pixel of a window is one pixel of the
// screen at any display density. Qt's own high-DPI scaling (from the desktop's scale or from
// the scale variables of the environment) is turned off, so that windows keep their design
// size in screen pixels and pictures are never stretched; the windows apply the layout scale
// (the screen's twips per pixel over 15) to positions and font sizes instead.
void keepScreenPixels();
// Called once the application object exists: puts the scaling variables of the environment
// back as they were, so that programs started from here (the browser) scale as the desktop says.
void restoreScalingEnvironment();

} // namespace windows

// Drags a frameless window by the left button on a handle (a title label, the window itself,
// a picture). The drag begins once the pointer has moved by the platform's drag distance with
// the button held, so that a click, however short, never starts one: a move handed to the
// window system after the button is already up would leave the window following the pointer.
// The window system moves the window when it can (platform/WindowMove); where it cannot, the
// window follows the pointer until the button is released. Either way the point pressed stays
// under the pointer, the way to the drag distance included. Other buttons do nothing.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    // Installs the drag on handle, moving window (handle's top-level window when null).
    // The drag object is a child of handle and lives as long as it.
    static WindowDrag* attach(QWidget* handle, QWidget* window = nullptr);

    // Whether the last drag was handed to the window system (false: moved by hand).
    bool lastDragBySystem() const { return bySystem_; }
    // Whether a press is waiting for the pointer to move, or the window follows it by hand.
    bool pressed() const { return pressed_; }
    bool movingByHand() const { return manual_; }

    // What hands a move to the window system, given where the button was pressed; tests put a
    // recorder in its place (an empty function restores the window system's).
    using SystemMove = std::function<bool(QWindow*, const QPoint& pressGlobal)>;
    static void setSystemMove(SystemMove move);
    // Hands a move of window to the window system (through the recorder when one is set), the
    // button having been pressed at pressGlobal; false where the window system cannot move it.
    static bool startSystemMove(QWindow* window, const QPoint& pressGlobal);
    // Whether the pointer has gone far enough from the press for a drag to begin.
    static bool farEnough(const QPoint& press, const QPoint& now);
    // Begins the move of window once the pointer is far enough (window at windowStart, pointer
    // pressed at pressGlobal, now at now): hands it to the window system, or, where that cannot
    // move it, puts the window where it follows the pointer and returns false (the caller then
    // moves it by hand). The point pressed stays under the pointer.
    static bool beginMove(QWidget* window, const QPoint& windowStart, const QPoint& pressGlobal, const QPoint& now);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowDrag(QWidget* handle, QWidget* window);
    void begin(const QPoint& global);
    QWidget* handle_;
    QPointer<QWidget> window_;
    bool pressed_ = false;
    bool manual_ = false;
    bool bySystem_ = false;
    QPoint pressGlobal_;
    QPoint windowStart_;
};
