/*
 * Paints a label's text either through QLabel or, when the text is plain and unadorned and its
 * glyphs are large enough that the raster painter would fill them as outlines, from an image drawn
 * once. Each paint builds a key of everything the drawing depends on (text, font, colour, size,
 * pixel ratio, flags, dpi, style, enabled state); the image is redrawn only when that key differs
 * from the one it was drawn for, and textDraws_ counts those redraws.
 */
#include "CachedTextLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

bool CachedTextLabel::plainText() const
{
    // AutoText counts as plain only when Qt would not take it for rich text; the rest lists the
    // QLabel features the cached drawing does not reproduce, so any one of them sends the paint to
    // QLabel.
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && !text().isEmpty() && pixmap().isNull() && picture().isNull() && !movie() && !buddy() &&
           frameWidth() == 0 && margin() == 0 && indent() <= 0 && styleSheet().isEmpty() &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           !(alignment() & Qt::TextWordWrap) && !wordWrap();
}

// The raster painter's rule: glyphs larger than this size are filled as outlines, smaller
// ones come from its glyph cache (and are blended with a gamma of their own).
bool CachedTextLabel::drawnAsOutlines(qreal ratio) const
{
    // Read once per process: a positive QT_MAX_CACHED_GLYPH_SIZE replaces the default of 64
    // pixels.
    static const int largestCached = [] {
        const int size = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return size > 0 ? size : 64;
    }();
    const QFont& f = font();
    // A pixel-sized font is taken as it is; a point size is converted at the label's vertical dpi,
    // e.g. 72 points at 96 dpi give 96 pixels, which at ratio 1 exceed 64 and so take the cached
    // path.
    const qreal pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
    return pixels * ratio > largestCached;
}

void CachedTextLabel::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    if (!plainText() || !drawnAsOutlines(ratio)) {
        QLabel::paintEvent(event);
        return;
    }
    // The flags and colour QLabel draws its plain text with.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Mirrors the alignment for right-to-left text and forces the direction, so the cached drawing
    // is laid out as QLabel's would be.
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    const Key key{text(),       font(),        option.palette.color(foregroundRole()), size(), ratio, flags,
                  logicalDpiX(), logicalDpiY(), style(), isEnabled()};
    if (!(key == key_)) {
        QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // The type is sized for the label's screen.
        image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        // If the image cannot be made, or the dots per metre do not round back to the label's dpi,
        // point-sized text drawn into it would come out at another size, so QLabel draws instead
        // and nothing is cached.
        if (image.isNull() || image.logicalDpiX() != logicalDpiX() || image.logicalDpiY() != logicalDpiY()) {
            QLabel::paintEvent(event);
            return;
        }
        // Starts transparent so only the text's coverage is kept, to be blended onto the label's
        // background at each copy.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(font());
        p.setLayoutDirection(layoutDirection());
        style()->drawItemText(&p, contentsRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
        p.end();
        image_ = image;
        key_ = key;
        ++textDraws_;
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}
