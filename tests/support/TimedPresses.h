#pragma once
// Presses and releases at screen points (the left button unless told), with timestamps the test
// chooses, handed in as the window system hands them (the toolkit makes its double-clicks from
// them, and every application-wide filter sees them). The test library's own clicks are always a double-click
// interval apart; these are not. Times are milliseconds from the object's start, which lies
// past every timestamp the test library has used; when the object goes, the test library's
// clock moves past the last time used, so that later clicks never read as double-clicks.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

class TimedPresses {
public:
    TimedPresses() : base_(QTest::lastMouseTimestamp + 100000) {}
    ~TimedPresses() { QTest::lastMouseTimestamp = base_ + latest_ + 10000; }
    TimedPresses(const TimedPresses&) = delete;
    TimedPresses& operator=(const TimedPresses&) = delete;

    // The centre of a widget on the screen.
    static QPoint centreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

    // A press at atMs and its release 20 ms later, at the screen point, given to the window.
    void click(QWidget* window, const QPoint& global, int atMs)
    {
        press(window, global, atMs);
        release(window, global, atMs + 20);
    }
    void press(QWidget* window, const QPoint& global, int atMs, Qt::MouseButton button = Qt::LeftButton)
    {
        send(window, global, button, button, QEvent::MouseButtonPress, atMs);
    }
    void release(QWidget* window, const QPoint& global, int atMs, Qt::MouseButton button = Qt::LeftButton)
    {
        send(window, global, Qt::NoButton, button, QEvent::MouseButtonRelease, atMs);
    }

private:
    void send(QWidget* window, const QPoint& global, Qt::MouseButtons held, Qt::MouseButton button, QEvent::Type type,
              int atMs)
    {
        window = window->window();
        latest_ = std::max(latest_, atMs);
        qt_handleMouseEvent(window->windowHandle(), window->mapFromGlobal(global), global, held, button, type,
                            Qt::NoModifier, base_ + atMs);
    }

    int base_;
    int latest_ = 0;
};

} // namespace testsupport
