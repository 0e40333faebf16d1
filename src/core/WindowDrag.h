#pragma once
// Dragging a frameless window by a handle.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QWindow;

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
