#pragma once
// A label whose plain text is drawn once into a transparent image and then copied on every
// paint. Large type (the editor's 72-point success message) is too big for the glyph cache of
// Qt's raster painter: each paint would turn every glyph into an outline and fill it again,
// several milliseconds per paint. The copy gives the same pixels: the text is drawn by the
// style as QLabel draws it, and an opaque colour drawn at a coverage onto a transparent image,
// then blended onto the background, comes to what drawing it there directly gives.
// Type small enough for the glyph cache, and anything but plain text without frame, margin,
// indent or access key, is drawn by QLabel.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>

class CachedTextLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // How often the text was drawn into the image (for tests).
    int textDraws() const { return textDraws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Key {
        QString text;
        QFont font;
        QColor colour;
        QSize size;
        qreal ratio = 0;
        int flags = 0;
        int dpiX = 0;
        int dpiY = 0;
        const QStyle* style = nullptr;
        bool enabled = true;
        bool operator==(const Key&) const = default;
    };

    bool plainText() const;
    bool drawnAsOutlines(qreal ratio) const;

    Key key_;
    QImage image_;
    int textDraws_ = 0;
};
