/*
 * Turns left-button drags on a handle widget into moves of a window, through an event filter that
 * attach installs. A press records where the pointer and the window were, and nothing moves until
 * the pointer has gone the drag distance. Then begin hands the move to the window system, or
 * switches to moving the window by hand on each later move. The flags shared by the filter and
 * begin say which phase is live, and a release or a move without the left button ends it.
 */
#include "WindowDrag.h"

#include "platform/WindowMove.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace {

// A function-local static lets setSystemMove and startSystemMove share one replaceable mover;
// while it is empty, windowmove::start is used.
WindowDrag::SystemMove& systemMove()
{
    static WindowDrag::SystemMove move;
    return move;
}

} // namespace

void WindowDrag::setSystemMove(SystemMove move)
{
    systemMove() = std::move(move);
}

bool WindowDrag::startSystemMove(QWindow* window, const QPoint& pressGlobal)
{
    // A null window counts as failure, so beginMove falls back to moving by hand.
    return window && (systemMove() ? systemMove()(window, pressGlobal) : windowmove::start(window, pressGlobal));
}

bool WindowDrag::farEnough(const QPoint& press, const QPoint& now)
{
    // Manhattan length: a press at (10,10) and a pointer at (13,12) give 5.
    return (now - press).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

WindowDrag* WindowDrag::attach(QWidget* handle, QWidget* window)
{
    if (!handle)
        return nullptr;
    return new WindowDrag(handle, window ? window : handle->window());
}

WindowDrag::WindowDrag(QWidget* handle, QWidget* window) : QObject(handle), handle_(handle), window_(window)
{
    handle_->installEventFilter(this);
}

void WindowDrag::begin(const QPoint& global)
{
    pressed_ = false;
    // Once the system has the move, pressed_ and manual_ are both false, so later moves pass
    // straight through.
    bySystem_ = beginMove(window_, windowStart_, pressGlobal_, global);
    manual_ = !bySystem_;
}

bool WindowDrag::beginMove(QWidget* window, const QPoint& windowStart, const QPoint& pressGlobal, const QPoint& now)
{
    // Either way the point pressed stays under the pointer: the window system is told where
    // the button went down, and a window moved by hand makes up the way the pointer went
    // before the move began.
    if (startSystemMove(window->windowHandle(), pressGlobal))
        return true;
    // Window at (100,50), press at (110,60), pointer now at (116,60): the window goes to (106,50).
    window->move(windowStart + (now - pressGlobal));
    return false;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != handle_ || !window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        manual_ = false;
        bySystem_ = false;
        pressGlobal_ = e->globalPosition().toPoint();
        windowStart_ = window_->pos();
        // Returning true consumes the press, so the handle does not act on it too.
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressed_ && !manual_)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        if (!(e->buttons() & Qt::LeftButton)) {
            // The release went elsewhere: nothing is dragged any more.
            pressed_ = manual_ = false;
            return false;
        }
        if (manual_) {
            window_->move(windowStart_ + (global - pressGlobal_));
        } else if (farEnough(pressGlobal_, global)) {
            begin(global);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a release that ends a pending press or a move by hand is consumed.
        if (!(pressed_ || manual_) || e->button() != Qt::LeftButton)
            return false;
        pressed_ = manual_ = false;
        return true;
    }
    default:
        return false;
    }
}
