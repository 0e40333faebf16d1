#include "PressGuard.h"

#include "EventFilters.h"

#include "platform/LinkOpener.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QWidget>
#include <algorithm>
#include <chrono>

namespace pressguard {

namespace {

std::function<qint64()>& testClock()
{
    static std::function<qint64()> now;
    return now;
}

qint64 clockNow()
{
    if (testClock())
        return testClock()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isPopup(const QWidget* window)
{
    return window && window->windowType() == Qt::Popup;
}

class Guard : public QObject {
public:
    using QObject::QObject;

    void keepReadingTime(QWidget* window, int ms)
    {
        if (!reading_.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { reading_.remove(window); });
        reading_[window] = Reading{ms};
        if (window->isVisible())
            markShown(reading_[window]);
    }

    ClickInRun runOfClicks() const { return {runSerial_, pressSerial_}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            shown(widget);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!event->spontaneous())
                return false;
            noteInputTime(static_cast<QInputEvent*>(event)->timestamp());
            return judgeKey(event->type(), *static_cast<QKeyEvent*>(event), widget);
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
        noteInputTime(mouse->timestamp());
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

    // A window's reading time and when it last appeared: on the events' time line when an
    // input had been seen before, else on the steady clock only.
    struct Reading {
        int ms = 0;
        bool shown = false;
        bool onEventTime = false;
        quint64 shownAt = 0;
        qint64 shownClock = 0;
    };

    void shown(QWidget* widget)
    {
        shown_.insert(widget);
        if (!widget->isWindow())
            return;
        for (auto& windows : keysDown_)
            if (!windows.contains(widget))
                windows.append(widget);
        if (auto it = reading_.find(widget); it != reading_.end())
            markShown(*it);
    }

    void markShown(Reading& reading) const
    {
        reading.shown = true;
        reading.shownClock = clockNow();
        reading.onEventTime = haveInputTime_;
        // The latest input's time and the time the program has taken since: a window shown in
        // answer to a click appears on the time line just after that click's release.
        reading.shownAt = inputTime_ + quint64(std::max<qint64>(0, reading.shownClock - inputClock_));
    }

    void noteInputTime(quint64 time)
    {
        if (time == 0)
            return; // an event made without a time
        haveInputTime_ = true;
        inputTime_ = time;
        inputClock_ = clockNow();
    }

    bool judgeKey(QEvent::Type type, const QKeyEvent& key, QWidget* widget)
    {
        const int code = key.key();
        if (type == QEvent::KeyPress && !key.isAutoRepeat()) {
            keysDown_[code].clear();
            return false;
        }
        const auto it = keysDown_.find(code);
        if (it == keysDown_.end())
            return false; // went down before the guard saw it
        QWidget* window = widget->window();
        const bool dropped = std::any_of(it->begin(), it->end(), [window](const QPointer<QWidget>& w) { return w == window; });
        if (type == QEvent::KeyRelease && !key.isAutoRepeat())
            keysDown_.erase(it);
        return dropped;
    }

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
            return heldDropped_ || (widget->window() != heldWindow_ && !isPopup(widget->window()));
        }
        return runStart_.valid && appearedSinceRunStart(widget);
    }

    bool judgePress(const QMouseEvent& mouse, QWidget* widget)
    {
        const quint64 time = mouse.timestamp();
        const QPointF global = mouse.globalPosition();
        const bool continuesRun = runStart_.valid && withinInterval(last_.time, time) && near(last_.global, global);
        ++pressSerial_;
        bool dropped = false;
        if (continuesRun) {
            dropped = appearedSinceRunStart(widget);
        } else {
            runStart_ = {true, time, global, widget->window()};
            runSerial_ = pressSerial_;
            shown_.clear();
        }
        // The stronger rule wins: a window still in its reading time takes nothing.
        dropped = dropped || beforeReadingTimeIsOver(widget->window(), time);
        last_ = {true, time, global, widget->window()};
        held_ = true;
        heldDropped_ = dropped;
        heldButton_ = mouse.button();
        heldTime_ = time;
        heldWindow_ = widget->window();
        return dropped;
    }

    // Whether the widget is on another window than the run's first press reached, or it or
    // one of its parents was shown since that press. A pop-up belongs to the run.
    bool appearedSinceRunStart(const QWidget* widget) const
    {
        if (isPopup(widget->window()))
            return false;
        if (widget->window() != runStart_.window)
            return true;
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (shown_.contains(w))
                return true;
        }
        return false;
    }

    bool beforeReadingTimeIsOver(const QWidget* window, quint64 time) const
    {
        const auto it = reading_.constFind(window);
        if (it == reading_.constEnd() || !it->shown)
            return false;
        const qint64 ms = std::max(it->ms, QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const qint64 since = it->onEventTime ? qint64(time - it->shownAt) : clockNow() - it->shownClock;
        return since < ms;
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
    quint64 pressSerial_ = 0;
    quint64 runSerial_ = 0;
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
    // The latest input's own time, and the steady clock when it came.
    bool haveInputTime_ = false;
    quint64 inputTime_ = 0;
    qint64 inputClock_ = 0;
    QHash<const QObject*, Reading> reading_;
    // The keys held down, each with the windows shown since it went down.
    QHash<int, QList<QPointer<QWidget>>> keysDown_;
};

QPointer<Guard>& theGuard()
{
    static QPointer<Guard> guard;
    return guard;
}

} // namespace

QObject* filter()
{
    QPointer<Guard>& guard = theGuard();
    if (guard || !QCoreApplication::instance())
        return guard;
    guard = new Guard(QCoreApplication::instance());
    links::setClickSource([] {
        const ClickInRun click = runOfClicks();
        return std::make_pair(click.run, click.press);
    });
    return guard;
}

int runInterval()
{
    const int desktop = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return desktop + desktop / 4;
}

void keepReadingTime(QWidget* window, int ms)
{
    eventfilters::install();
    if (Guard* guard = theGuard())
        guard->keepReadingTime(window, ms);
}

ClickInRun runOfClicks()
{
    const Guard* guard = theGuard();
    return guard ? guard->runOfClicks() : ClickInRun{};
}

void setClock(std::function<qint64()> now)
{
    testClock() = std::move(now);
}

} // namespace pressguard
