#include "PressGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QWidget>
#include <algorithm>

namespace pressguard {

namespace {

class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            shown_.insert(watched);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        if (!event->spontaneous())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // An event that a child ignored reaches its parents as copies: judged once.
        const Seen seen{event->type(), mouse->timestamp(), mouse->globalPosition(), mouse->button()};
        if (seen == lastSeen_)
            return lastDropped_;
        lastSeen_ = seen;
        lastDropped_ = judge(event->type(), *mouse, widget);
        return lastDropped_;
    }

private:
    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 time = 0;
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        bool operator==(const Seen&) const = default;
    };

    bool judge(QEvent::Type type, const QMouseEvent& mouse, QWidget* widget)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
            return judgePress(mouse, widget);
        case QEvent::MouseButtonDblClick:
            // Widgets are given the second press of a double-click as this event alone.
            if (held_ && heldTime_ == mouse.timestamp())
                return heldDropped_;
            return judgePress(mouse, widget);
        case QEvent::MouseMove:
            return held_ && heldDropped_ && (mouse.buttons() & heldButton_);
        default:
            break;
        }
        // A release.
        if (held_ && mouse.button() == heldButton_) {
            held_ = false;
            return heldDropped_ || widget->window() != heldWindow_;
        }
        return runStart_.valid && appearedSinceRunStart(widget);
    }

    bool judgePress(const QMouseEvent& mouse, QWidget* widget)
    {
        const quint64 time = mouse.timestamp();
        const QPointF global = mouse.globalPosition();
        const bool continuesRun = runStart_.valid && withinInterval(last_.time, time) && near(last_.global, global);
        bool dropped = false;
        if (continuesRun) {
            dropped = appearedSinceRunStart(widget);
        } else {
            runStart_ = {true, time, global, widget->window()};
            shown_.clear();
        }
        last_ = {true, time, global, widget->window()};
        held_ = true;
        heldDropped_ = dropped;
        heldButton_ = mouse.button();
        heldTime_ = time;
        heldWindow_ = widget->window();
        return dropped;
    }

    // Whether the widget is on another window than the run's first press reached, or it or
    // one of its parents was shown since that press.
    bool appearedSinceRunStart(const QWidget* widget) const
    {
        if (widget->window() != runStart_.window)
            return true;
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (shown_.contains(w))
                return true;
        }
        return false;
    }

    static bool withinInterval(quint64 before, quint64 now)
    {
        const qint64 gap = qint64(now - before);
        return gap >= 0 && gap <= runInterval();
    }

    static bool near(const QPointF& a, const QPointF& b)
    {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const qreal distance = std::max(hints->mouseDoubleClickDistance(), hints->startDragDistance());
        return qAbs(a.x() - b.x()) <= distance && qAbs(a.y() - b.y()) <= distance;
    }

    struct Press {
        bool valid = false;
        quint64 time = 0;
        QPointF global;
        QPointer<QWidget> window;
    };
    Press runStart_;
    Press last_;
    // Widgets shown since the run's first press. Only compared by address: an entry whose
    // widget has gone can only match a widget made and shown since, which belongs here too.
    QSet<const void*> shown_;
    bool held_ = false;
    bool heldDropped_ = false;
    Qt::MouseButton heldButton_ = Qt::NoButton;
    quint64 heldTime_ = 0;
    QPointer<QWidget> heldWindow_;
    Seen lastSeen_;
    bool lastDropped_ = false;
};

} // namespace

void install()
{
    static QPointer<Guard> guard;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new Guard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

int runInterval()
{
    const int desktop = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return desktop + desktop / 4;
}

} // namespace pressguard
