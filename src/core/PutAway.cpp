#include "PutAway.h"

#include "PointerStandIn.h"

#include <QVariant>
#include <QWidget>

namespace windows {

namespace {

// Where a put-away widget lies: far beyond any window's top-left corner, so that a widget
// resized while away stays out of sight, and at no place a window gives a shown child.
constexpr QPoint kAway(-30000, -30000);

// The focus policy a put-away widget had while in sight, given back by place.
constexpr char kPolicyInSight[] = "windows.focusPolicyInSight";

} // namespace

void putAway(QWidget* widget)
{
    if (isPutAway(widget)) {
        if (widget->isHidden())
            widget->show();
        return;
    }
    if (QWidget* focus = widget->window()->focusWidget(); focus && (focus == widget || widget->isAncestorOf(focus)))
        widget->window()->setFocus(Qt::OtherFocusReason);
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setProperty(kPolicyInSight, int(widget->focusPolicy()));
        widget->setFocusPolicy(Qt::NoFocus);
    }
    const QRect was = widget->geometry();
    widget->move(kAway);
    if (widget->isHidden())
        widget->show();
    else
        pointer::standIn(widget, was);
}

void place(QWidget* widget, const QRect& at)
{
    pointer::endStandIn(widget);
    if (widget->geometry() != at)
        widget->setGeometry(at);
    if (const QVariant policy = widget->property(kPolicyInSight); policy.isValid()) {
        widget->setFocusPolicy(Qt::FocusPolicy(policy.toInt()));
        widget->setProperty(kPolicyInSight, QVariant());
    }
    if (widget->isHidden())
        widget->show();
}

void placeOrPutAway(QWidget* widget, bool shown, const QRect& at)
{
    if (shown)
        place(widget, at);
    else
        putAway(widget);
}

bool isPutAway(const QWidget* widget)
{
    return widget->pos() == kAway;
}

} // namespace windows
