/*
 * Converts the editor's twips to window pixels at the session's scale, and fetches pictures and
 * pointer files, turning load failures into empty values. SceneWidget draws one scene control.
 * apply copies a SceneControl's picture, caption, highlight and rectangle into it and repaints
 * only when one of them changed; a change of picture alone repaints only the area that differs.
 * The mouse handlers pass each event to optional callbacks and derive onClick from a left press
 * and release.
 */
#include "SceneView.h"

#include "core/PictureCache.h"
#include "core/PictureChange.h"
#include "core/PictureLoader.h"
#include "core/Pointers.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "formats/RunError.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <optional>
#include <utility>

namespace sceneview {

namespace {

// A scale that is zero or negative counts as 1, so the conversions never divide by zero.
double scaleOf(double s)
{
    return s > 0 ? s : 1.0;
}

// Files decoded once, again when their size or modification time changes.
template <class T>
struct FileCache {
    struct Entry {
        QDateTime modified;
        qint64 bytes = -1;
        T value{};
    };
    QHash<QString, Entry> entries;

    // An empty path or a path that is not a regular file returns an empty T and is not cached. A
    // cached value is reused only while both the modification time and the size match; otherwise
    // load runs again. A RunError from load is cached as an empty value, so a failing file is not
    // read again until it changes.
    template <class Load>
    T get(const QString& path, Load load)
    {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile())
            return T{};
        const QDateTime modified = info.lastModified();
        const qint64 bytes = info.size();
        const auto it = entries.constFind(path);
        if (it != entries.constEnd() && it->modified == modified && it->bytes == bytes)
            return it->value;
        Entry e{modified, bytes, T{}};
        try {
            e.value = load(path);
        } catch (const RunError&) {
            e.value = T{};
        }
        entries.insert(path, e);
        return e.value;
    }
};

} // namespace

int pxX(double twips)
{
    // Example at scaleX 2: 3000 twips / 30 = 100 px; lround rounds halves away from zero.
    return int(std::lround(twips / (15.0 * scaleOf(sessionState().scaleX))));
}

int pxY(double twips)
{
    return int(std::lround(twips / (15.0 * scaleOf(sessionState().scaleY))));
}

double twipsX(double px)
{
    // The inverse of pxX, without rounding: 100 px at scaleX 2 gives 3000 twips.
    return px * 15.0 * scaleOf(sessionState().scaleX);
}

double twipsY(double px)
{
    return px * 15.0 * scaleOf(sessionState().scaleY);
}

QRect rectPx(const SceneControl& c)
{
    // Edges are rounded, so that neighbouring controls meet without gaps.
    const int left = pxX(c.left);
    const int top = pxY(c.top);
    // Width and height are the rounded right and bottom edges minus the rounded left and top
    // edges, clamped at 0, so a negative size gives an empty rectangle.
    return QRect(left, top, std::max(0, pxX(c.left + c.width) - left), std::max(0, pxY(c.top + c.height) - top));
}

QPixmap picture(const QString& path)
{
    if (path.isEmpty())
        return {};
    try {
        return pictures::PictureCache::shared().pixmap(path);
    } catch (const RunError&) {
        return {};
    }
}

std::optional<QCursor> pointerFile(const QString& path)
{
    // One cache for the whole process, keyed by path; a pointer whose load throws RunError is
    // stored as an empty optional.
    static FileCache<std::optional<QCursor>> cache;
    return cache.get(path, [](const QString& p) { return std::optional<QCursor>(pointers::loadPointer(p)); });
}

QColor buttonTextColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

QColor highlightColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor highlightTextColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}

} // namespace sceneview

SceneWidget::SceneWidget(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    // Frames let mouse events through to whatever lies below them, and every control starts put
    // away until apply places it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    if (kind_ == Kind::Frame)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    windows::putAway(this);
}

void SceneWidget::setFramePen(const QColor& colour, int width, Qt::PenStyle style)
{
    penColour_ = colour;
    penWidth_ = width;
    penStyle_ = style;
    update();
}

void SceneWidget::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    // A pixmap set here has no path. A later apply with a non-empty picture reloads the layer,
    // while one with an empty picture keeps this pixmap.
    picturePath_.clear();
    update();
}

QSize SceneWidget::titleSize(const QString& caption) const
{
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    // Two pixels wider than the bounds of the text with its mnemonic; the height is one line of
    // the font.
    return QSize(r.width() + 2, fm.height());
}

void SceneWidget::apply(const SceneControl& c)
{
    bool repaint = false;
    // A new picture in the layer paints again only where it differs from the last one.
    std::optional<QRegion> pictureChange;
    if (kind_ == Kind::Picture && c.picture != picturePath_) {
        picturePath_ = c.picture;
        QPixmap next = sceneview::picture(c.picture);
        pictureChange = pictures::changedArea(*this, pixmap_, next);
        pixmap_ = std::move(next);
        repaint = true;
    }
    if (c.caption != caption_) {
        caption_ = c.caption;
        repaint = true;
        // A caption or highlight change drops the partial area, so the whole control repaints.
        pictureChange.reset();
    }
    if (c.highlighted != highlighted_) {
        highlighted_ = c.highlighted;
        repaint = true;
        pictureChange.reset();
    }
    QRect r = sceneview::rectPx(c);
    if (kind_ == Kind::MenuTitle) {
        // Measured again only when the caption changed or changeEvent cleared measured_ after a
        // font change.
        if (!measured_ || measuredCaption_ != caption_) {
            measuredSize_ = titleSize(caption_);
            measuredCaption_ = caption_;
            measured_ = true;
        }
        r.setSize(measuredSize_);
    }
    // A control the step does not show is put away, not hidden (windows::putAway).
    windows::placeOrPutAway(this, c.visible, r);
    if (kind_ == Kind::Picture) {
        // A layer whose picture covers it whole hides the window's picture there: the window
        // does not draw its own picture under it.
        const bool covers = !pixmap_.isNull() && !pixmap_.hasAlphaChannel() &&
                            pixmap_.width() >= r.width() && pixmap_.height() >= r.height();
        if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
            setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
    if (repaint) {
        if (pictureChange)
            update(*pictureChange);
        else
            update();
    }
}

void SceneWidget::paintEvent(QPaintEvent*)
{
    switch (kind_) {
    case Kind::HotSpot:
        return;
    case Kind::Picture: {
        if (pixmap_.isNull())
            return;
        QPainter p(this);
        p.drawPixmap(0, 0, pixmap_);
        return;
    }
    case Kind::Frame: {
        QPainter p(this);
        QPen pen(penColour_, penWidth_, penStyle_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Drawn inside the rectangle.
        const qreal half = penWidth_ / 2.0;
        // With a 2-pixel pen each edge moves in by 1 pixel, so the whole stroke stays within the
        // widget.
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
        return;
    }
    case Kind::MenuTitle: {
        QPainter p(this);
        p.setPen(highlighted_ ? sceneview::highlightTextColour() : sceneview::buttonTextColour());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, caption_);
        return;
    }
    case Kind::Block: {
        QPainter p(this);
        p.fillRect(rect(), sceneview::highlightColour());
        return;
    }
    }
}

void SceneWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        measured_ = false;
    QWidget::changeEvent(event);
}

void SceneWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    if (onPress)
        onPress(event);
}

void SceneWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no press of its own, and its release no click.
    leftPressed_ = false;
    if (onDoubleClick)
        onDoubleClick(event);
}

void SceneWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event);
}

void SceneWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the left press recorded on this control and a release inside its rectangle. It
    // is computed before onRelease runs.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    if (onRelease)
        onRelease(event);
    // The release may have laid out another step; the click still belongs to this control.
    if (click && onClick)
        onClick();
}
