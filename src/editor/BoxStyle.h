#pragma once
// The style of the editor's answer and rename boxes: the application's own style, with the
// box's panel (its background and frame) drawn once for each look and copied after that. The
// style strokes the frame's rounded, antialiased outline at every paint of a box, a good part
// of the time a step that shows a box takes between the click and the frame.

#include "core/Remembered.h"

#include <QPixmap>
#include <QProxyStyle>

class BoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The application's style draws everything but the copies.
    BoxStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // Panels drawn by the application's style so far (not those copied), for tests.
    int panelsDrawn() const { return panelsDrawn_; }

    // What a line edit's panel looks like: its size, state and palette (the palette's cache
    // key names its contents; the colour group says which of them the style reads).
    struct PanelLook {
        QSize size;
        int state;
        int direction;
        int lineWidth;
        int midLineWidth;
        int features;
        qint64 palette;
        int group;
        qreal ratio;
        bool operator==(const PanelLook&) const = default;
    };

private:
    mutable Remembered<PanelLook, QPixmap> panels_{64};
    mutable int panelsDrawn_ = 0;
};

size_t qHash(const BoxStyle::PanelLook& k, size_t seed = 0);
