/*
 * Draws a line edit's panel through the application's style once for each distinct look, into a
 * transparent pixmap kept in panels_ under that look, and copies that pixmap at later paints.
 * Every other primitive, and any panel smaller than 8 pixels either way, without a frame option or
 * without a paint device, goes straight to the application's style.
 */
#include "BoxStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>

// Hashes every field that PanelLook's equality compares, so two equal looks always fall into the
// same bucket.
size_t qHash(const BoxStyle::PanelLook& k, size_t seed)
{
    return qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.direction, k.lineWidth, k.midLineWidth,
                      k.features, k.palette, k.group, k.ratio);
}

// The proxy is given a new style made from the application style's name, not the application's
// style object itself.
BoxStyle::BoxStyle() : QProxyStyle(QApplication::style()->name())
{
}

void BoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // A panel too small for its frame may be drawn past its edges: the style draws it there.
    constexpr int kSmallest = 8;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.width() < kSmallest ||
        option->rect.height() < kSmallest || !painter->device()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // The rect's position is left out of the key because the panel is drawn at the origin and
    // placed by drawPixmap, so two boxes of one size and state share one pixmap.
    const PanelLook look{option->rect.size(),    int(option->state),   int(option->direction),
                         frame->lineWidth,       frame->midLineWidth,  int(frame->features),
                         option->palette.cacheKey(), int(option->palette.currentColorGroup()), ratio};
    const QPixmap panel = panels_.get(look, [&] {
        ++panelsDrawn_;
        // Sized in device pixels and marked with the ratio: a 100x20 box at ratio 2 gives a 200x40
        // pixmap that drawPixmap lays down as 100x20.
        QPixmap p(option->rect.size() * ratio);
        p.setDevicePixelRatio(ratio);
        p.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        // Moves the copied option to the origin so the panel lands at the pixmap's top-left,
        // wherever the box sits on its widget.
        at.rect.moveTopLeft(QPoint(0, 0));
        QPainter pp(&p);
        QProxyStyle::drawPrimitive(element, &at, &pp, widget);
        return p;
    });
    painter->drawPixmap(option->rect.topLeft(), panel);
}
