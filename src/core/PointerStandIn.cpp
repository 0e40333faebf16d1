#include "PointerStandIn.h"

#include "EventFilters.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

namespace windows::pointer {

namespace {

class StandIn;

// The stand-ins at work; every one looks at the events through the stand-ins' one filter.
QList<QPointer<StandIn>>& standIns()
{
    static QList<QPointer<StandIn>> list;
    return list;
}

class StandIn : public QObject {
public:
    StandIn(QWidget* widget, const QPoint& spot) : QObject(widget), widget_(widget), spot_(spot)
    {
        if (widget->testAttribute(Qt::WA_SetCursor))
            own_ = widget->cursor();
        // Only while it stands in: any widget's pointer change in the window may change what
        // shows (cursor changes are rare; every other event passes at the cost of a compare).
        eventfilters::install();
        standIns().append(this);
        follow();
        QMetaObject::invokeMethod(this, &StandIn::follow, Qt::QueuedConnection);
    }

    // The widget's own pointer back; the stand-in goes.
    void end()
    {
        standIns().removeAll(this);
        if (widget_) {
            wearing_ = true;
            if (own_)
                widget_->setCursor(*own_);
            else
                widget_->unsetCursor();
            wearing_ = false;
        }
        widget_ = nullptr;
        setParent(nullptr);
        deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Changes that wearing a pointer brings about (the window's own among them) are not
        // looked at: they would undo or mistake it.
        if (!widget_ || wearing_)
            return false;
        if (watched == widget_) {
            if (event->type() == QEvent::Leave) {
                end(); // the pointer moved on: the toolkit now knows what lies under it
            } else if (event->type() == QEvent::CursorChange) {
                // Given a pointer of its own while away: kept for when it is placed.
                own_ = widget_->testAttribute(Qt::WA_SetCursor) ? std::optional(widget_->cursor()) : std::nullopt;
                follow();
            }
        } else if (event->type() == QEvent::CursorChange && watched->isWidgetType()
                   && static_cast<QWidget*>(watched)->window() == widget_->window()) {
            follow();
        }
        return false;
    }

private:
    void follow()
    {
        if (!widget_)
            return;
        QWidget* parent = widget_->parentWidget();
        if (!parent)
            return;
        QWidget* below = parent->childAt(spot_);
        const QCursor shape = (below ? below : parent)->cursor();
        wearing_ = true;
        widget_->setCursor(shape);
        wearing_ = false;
    }

    QPointer<QWidget> widget_;
    QPoint spot_; // in the parent
    std::optional<QCursor> own_;
    bool wearing_ = false;
};

class StandInsFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (standIns().isEmpty())
            return false;
        // Over a copy: a stand-in that ends leaves the list.
        const QList<QPointer<StandIn>> atWork = standIns();
        for (StandIn* s : atWork)
            if (s)
                s->eventFilter(watched, event);
        return false;
    }
};

StandIn* standInOf(QWidget* widget)
{
    for (QObject* child : widget->children())
        if (auto* s = dynamic_cast<StandIn*>(child))
            return s;
    return nullptr;
}

} // namespace

void standIn(QWidget* widget, const QRect& was)
{
    if (!widget->parentWidget() || !widget->underMouse() || standInOf(widget))
        return;
    new StandIn(widget, was.center());
}

void endStandIn(QWidget* widget)
{
    if (StandIn* s = standInOf(widget))
        s->end();
}

QObject* filter()
{
    static QPointer<StandInsFilter> filter;
    if (!filter && QCoreApplication::instance())
        filter = new StandInsFilter(QCoreApplication::instance());
    return filter;
}

} // namespace windows::pointer
