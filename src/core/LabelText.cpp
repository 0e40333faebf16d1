#include "LabelText.h"

#include "Remembered.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QStyle>

namespace windows {

namespace {

// What a label's size for its text depends on.
struct TextFit {
    QString text;
    QFont font;
    const QStyle* style = nullptr;
    int format = 0;
    bool wordWrap = false;
    int margin = 0;
    int indent = 0;
    int frame = 0;
    int alignment = 0;
    QMargins contents;
    QSize minimum;
    QSize maximum;

    bool operator==(const TextFit& o) const
    {
        return text == o.text && font == o.font && style == o.style && format == o.format && wordWrap == o.wordWrap &&
               margin == o.margin && indent == o.indent && frame == o.frame && alignment == o.alignment &&
               contents == o.contents && minimum == o.minimum && maximum == o.maximum;
    }
};

size_t qHash(const TextFit& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.format, k.margin, k.indent, k.alignment);
}

} // namespace

void fitToText(QLabel* label)
{
    if (label->isWindow() || !label->pixmap().isNull() || label->layout()) {
        label->adjustSize();
        return;
    }
    static Remembered<TextFit, QSize> sizes(4096);
    const TextFit key{label->text(),
                      label->font(),
                      label->style(),
                      int(label->textFormat()),
                      label->wordWrap(),
                      label->margin(),
                      label->indent(),
                      label->frameWidth(),
                      int(label->alignment()),
                      label->contentsMargins(),
                      label->minimumSize(),
                      label->maximumSize()};
    label->resize(sizes.get(key, [label] {
        label->adjustSize();
        return label->size();
    }));
}

void growToShowText(QLabel* label)
{
    if (!label->wordWrap() || label->text().isEmpty())
        return;
    const int lack = label->heightForWidth(label->width()) - label->height();
    if (lack <= 0)
        return;
    QWidget* grown = label;
    while (true) {
        const int oldBottom = grown->y() + grown->height();
        if (grown->isWindow()) {
            const bool fixed = grown->minimumHeight() == grown->maximumHeight();
            if (fixed)
                grown->setFixedSize(grown->width(), grown->height() + lack);
            else
                grown->resize(grown->width(), grown->height() + lack);
            return;
        }
        grown->resize(grown->width(), grown->height() + lack);
        QWidget* parent = grown->parentWidget();
        for (QObject* o : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (sibling && sibling != grown && !sibling->isWindow() && sibling->y() >= oldBottom)
                sibling->move(sibling->x(), sibling->y() + lack);
        }
        grown = parent;
    }
}

namespace {

// A palette and a text colour: the key of the palettes setTextColour has made. The palette's
// cache key names its contents (two palettes of one key hold the same brushes); the colour is
// kept whole, so that two colours equal only in their channels stay apart.
struct ColouredPalette {
    qint64 palette;
    quint64 resolveMask;
    int group;
    QColor colour;
    bool operator==(const ColouredPalette&) const = default;
};

size_t qHash(const ColouredPalette& k, size_t seed = 0)
{
    return qHashMulti(seed, k.palette, k.resolveMask, k.group, quint64(k.colour.rgba64()));
}

} // namespace

void setTextColour(QWidget* widget, const QColor& colour)
{
    // A page gives many labels of one palette the same colour: the palette with the colour set
    // is made once and shared (a QPalette copy shares its brushes), rather than every label
    // copying and changing all the brushes of its own copy.
    static Remembered<ColouredPalette, QPalette> made(256);
    const QPalette& current = widget->palette();
    const ColouredPalette key{current.cacheKey(), quint64(current.resolveMask()), int(current.currentColorGroup()),
                              colour};
    widget->setPalette(made.get(key, [&] {
        QPalette p = current;
        p.setColor(QPalette::WindowText, colour);
        return p;
    }));
}

} // namespace windows
