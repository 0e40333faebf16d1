#include "WindowHelpers.h"

#include "PointerStandIn.h"
#include "Remembered.h"
#include "platform/WindowMove.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QMouseEvent>
#include <QEvent>
#include <QFont>
#include <QStyle>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <iterator>
#include <optional>
#include <vector>

namespace windows {

namespace {

// What the program last asked of the window system's stacking, and whether it may have changed
// since: a window shown or hidden, or the active window changed. While it holds, ordering the
// windows the same way again asks nothing of the X server (a raise brings back a configure
// event, an activation waits for the server's answer).
class Stacking : public QObject {
public:
    QPointer<QWidget> front; // brought to the front, topmost windows raised over it
    bool stale = true;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        QWidget* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            stale = true;
            break;
        case QEvent::WindowActivate:
            // A window manager raises the window it activates: over the front one, unless it
            // is the front one or stays on top anyway.
            if (window != front && !isTopmost(window))
                stale = true;
            break;
        case QEvent::WindowDeactivate:
            // Another program's window became the active one (and may cover ours).
            if (!QApplication::activeWindow())
                stale = true;
            break;
        default:
            break;
        }
        return false;
    }
};

Stacking* stacking()
{
    static QPointer<Stacking> record;
    if (!record && qApp) {
        record = new Stacking;
        record->setParent(qApp);
        qApp->installEventFilter(record);
    }
    return record;
}

// Activating a window waits for the window system's answer: asked only of a window that does
// not have the focus, unless always.
void activate(QWidget* window, bool always)
{
    if (!always && QApplication::activeWindow() == window && window->windowHandle() &&
        QGuiApplication::focusWindow() == window->windowHandle())
        return;
    window->activateWindow();
}

void orderWindows(QWidget* window, bool alwaysActivate)
{
    window->raise();
    activate(window, alwaysActivate);
    if (!isTopmost(window)) {
        // An ordinary window comes to the top of the ordinary windows only. Where the window
        // system does not keep windows that stay on top above the others (X without a window
        // manager), raise them again, a modal one last.
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != window && w != modal && w->isVisible() && isTopmost(w))
                w->raise();
        }
        if (modal && modal != window && modal->isVisible() && isTopmost(modal))
            modal->raise();
    }
    if (Stacking* record = stacking()) {
        record->front = window;
        record->stale = false;
    }
}

} // namespace

void setTopmost(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    Stacking* record = stacking();
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
        if (QWindow* handle = window->windowHandle()) {
            // setWindowFlags() would hide a shown window and make it lose its place; change
            // the widget's record and the native window's flags instead.
            window->overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
        if (record)
            record->stale = true;
    } else if (record && !record->stale) {
        // Already over the others since the stacking was last ordered.
        return;
    }
    if (window->isVisible())
        window->raise();
}

bool isTopmost(const QWidget* window)
{
    return window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void bringToFront(QWidget* window)
{
    if (window)
        orderWindows(window->window(), true);
}

void keepInFront(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    Stacking* record = stacking();
    if (record && !record->stale && record->front == window)
        activate(window, false);
    else
        orderWindows(window, false);
}

void centreOnScreen(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void centreInParent(QWidget* content)
{
    if (!content || !content->parentWidget())
        return;
    const QWidget* parent = content->parentWidget();
    content->move((parent->width() - content->width()) / 2, (parent->height() - content->height()) / 2);
}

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

void useBackdrop(QWidget* window)
{
    window->setAttribute(Qt::WA_OpaquePaintEvent);
}

void paintBackdrop(QWidget* window, const QRegion& region, const QPixmap& picture)
{
    QPainter p(window);
    QRegion uncovered = region;
    if (!picture.isNull() && !picture.hasAlphaChannel())
        uncovered -= QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const QRect& r : uncovered)
        p.fillRect(r, window->palette().color(QPalette::Window));
    if (picture.isNull())
        return;
    // A rectangle at a time: copied line by line as it is, where a clip of many rectangles
    // would blend the picture span by span.
    const QRect pictureRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const QRect& r : region) {
        const QRect part = r & pictureRect;
        if (part.isEmpty())
            continue;
        p.setClipRect(part);
        p.drawPixmap(0, 0, picture);
    }
}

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

namespace {

// Qt reads these when the application object is made. The first turns its scaling off; a
// scale factor of the others would still scale every window.
constexpr const char* kScalingVariables[] = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                             "QT_AUTO_SCREEN_SCALE_FACTOR"};

std::vector<std::optional<QByteArray>>& savedScalingVariables()
{
    static std::vector<std::optional<QByteArray>> saved;
    return saved;
}

} // namespace

void keepScreenPixels()
{
    auto& saved = savedScalingVariables();
    saved.clear();
    for (const char* name : kScalingVariables)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : kScalingVariables) {
        if (qstrcmp(name, "QT_ENABLE_HIGHDPI_SCALING") != 0)
            qunsetenv(name);
    }
}

void restoreScalingEnvironment()
{
    auto& saved = savedScalingVariables();
    for (size_t i = 0; i < saved.size() && i < std::size(kScalingVariables); ++i) {
        if (saved[i])
            qputenv(kScalingVariables[i], *saved[i]);
        else
            qunsetenv(kScalingVariables[i]);
    }
    saved.clear();
}

} // namespace windows

namespace {

WindowDrag::SystemMove& systemMove()
{
    static WindowDrag::SystemMove move;
    return move;
}

} // namespace

void WindowDrag::setSystemMove(SystemMove move)
{
    systemMove() = std::move(move);
}

bool WindowDrag::startSystemMove(QWindow* window, const QPoint& pressGlobal)
{
    return window && (systemMove() ? systemMove()(window, pressGlobal) : windowmove::start(window, pressGlobal));
}

bool WindowDrag::farEnough(const QPoint& press, const QPoint& now)
{
    return (now - press).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

WindowDrag* WindowDrag::attach(QWidget* handle, QWidget* window)
{
    if (!handle)
        return nullptr;
    return new WindowDrag(handle, window ? window : handle->window());
}

WindowDrag::WindowDrag(QWidget* handle, QWidget* window) : QObject(handle), handle_(handle), window_(window)
{
    handle_->installEventFilter(this);
}

void WindowDrag::begin(const QPoint& global)
{
    pressed_ = false;
    bySystem_ = beginMove(window_, windowStart_, pressGlobal_, global);
    manual_ = !bySystem_;
}

bool WindowDrag::beginMove(QWidget* window, const QPoint& windowStart, const QPoint& pressGlobal, const QPoint& now)
{
    // Either way the point pressed stays under the pointer: the window system is told where
    // the button went down, and a window moved by hand makes up the way the pointer went
    // before the move began.
    if (startSystemMove(window->windowHandle(), pressGlobal))
        return true;
    window->move(windowStart + (now - pressGlobal));
    return false;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != handle_ || !window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        manual_ = false;
        bySystem_ = false;
        pressGlobal_ = e->globalPosition().toPoint();
        windowStart_ = window_->pos();
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressed_ && !manual_)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        if (!(e->buttons() & Qt::LeftButton)) {
            // The release went elsewhere: nothing is dragged any more.
            pressed_ = manual_ = false;
            return false;
        }
        if (manual_) {
            window_->move(windowStart_ + (global - pressGlobal_));
        } else if (farEnough(pressGlobal_, global)) {
            begin(global);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(pressed_ || manual_) || e->button() != Qt::LeftButton)
            return false;
        pressed_ = manual_ = false;
        return true;
    }
    default:
        return false;
    }
}
