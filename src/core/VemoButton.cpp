#include "VemoButton.h"

#include "Pointers.h"
#include "SessionState.h"
#include "TextMeasures.h"
#include "formats/RunError.h"
#include "platform/PointerProbe.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;

// Screen twips per pixel: 15 times the layout scale (a scale not yet set counts as 1).
double twipsPerPixel(double scale)
{
    return 15.0 * (scale > 0 ? scale : 1.0);
}

} // namespace

int VemoButton::centredOffsetTwips(int buttonTwips, int captionTwips)
{
    // (W - w) / 2 rounded to the nearest whole number, a half going to the even one.
    const int d = buttonTwips - captionTwips;
    int n;
    if (d % 2 == 0) {
        n = d / 2;
    } else {
        const int lower = (d - 1) / 2; // floor(d / 2) for an odd d of either sign
        n = (lower % 2 == 0) ? lower : lower + 1;
    }
    return (n / 15) * 15; // C++ division truncates toward zero
}

VemoButton::VemoButton(QWidget* parent, int index)
    : QWidget(parent), index_(index), poll_(this, PollMs, true)
{
    foreColor_ = palette().color(QPalette::ButtonText);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    poll_.onTick = [this] { pollTick(); };
    frame_ = isEnabled() ? Normal : Disabled;
    placeCaption(false);
}

void VemoButton::setForeColor(const QColor& colour)
{
    foreColor_ = colour;
    update();
}

void VemoButton::setCaption(const QString& text)
{
    caption_ = text;
    placeCaption(false);
}

void VemoButton::setFontBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void VemoButton::setFontSize(double points)
{
    if (!(points > 0))
        throw RunError(380, QStringLiteral("Invalid property value"));
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void VemoButton::setMousePointer(int number)
{
    pointers::apply(this, number, mouseIcon_);
    mousePointer_ = number;
}

void VemoButton::setMouseIcon(const std::optional<QCursor>& pointer)
{
    mouseIcon_ = pointer;
    if (mousePointer_ == pointers::Custom)
        pointers::apply(this, mousePointer_, mouseIcon_);
}

void VemoButton::setPicture(const QPixmap& strip)
{
    picture_ = strip;
    update();
}

QSize VemoButton::captionSize() const
{
    // The button measures its caption at every paint and placement.
    return textmeasures::drawnSize(font(), caption_, CaptionFlags);
}

QRect VemoButton::captionRect() const
{
    return QRect(captionPos_, captionSize());
}

void VemoButton::placeCaption(bool pressed)
{
    const SessionState& s = sessionState();
    const double tx = twipsPerPixel(s.scaleX);
    const double ty = twipsPerPixel(s.scaleY);
    const QSize label = captionSize();
    double left = centredOffsetTwips(int(std::lround(width() * tx)), int(std::lround(label.width() * tx)));
    double top = centredOffsetTwips(int(std::lround(height() * ty)), int(std::lround(label.height() * ty)));
    if (pressed) {
        left += tx; // one screen pixel right and down
        top += ty;
    }
    captionPos_ = QPoint(int(std::lround(left / tx)), int(std::lround(top / ty)));
    update();
}

void VemoButton::showFrame(Frame frame)
{
    if (frame_ == frame)
        return;
    frame_ = frame;
    update();
}

void VemoButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!picture_.isNull()) {
        // The frame is chosen by its index in the strip, so the face stays right whatever size
        // the button has been given; one frame is never drawn with a part of its neighbour.
        const int frameWidth = picture_.width() / 4;
        const QRect source(int(frame_) * frameWidth, 0, std::min(frameWidth, width()), height());
        p.drawPixmap(QPoint(0, 0), picture_, source);
    }
    if (!caption_.isEmpty()) {
        p.setPen(foreColor_);
        p.setFont(font());
        p.drawText(captionRect(), CaptionFlags, caption_);
    }
}

void VemoButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    showFrame(Pressed);
    placeCaption(true);
    poll_.setEnabled(true);
}

void VemoButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (frame_ == Normal) {
        showFrame(Hover);
        placeCaption(false);
    }
    poll_.setEnabled(true);
}

void VemoButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    showFrame(Normal);
    placeCaption(false);
    poll_.setEnabled(false);
    // Last statement: the handler may hide, disable or delete the button.
    emit Click(index_);
}

void VemoButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCaption(false);
}

void VemoButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        showFrame(testAttribute(Qt::WA_ForceDisabled) ? Disabled : Normal);
    QWidget::changeEvent(event);
}

void VemoButton::pollTick()
{
    // A resting face has nothing to return from: the poll stops without asking the window
    // system where the pointer is (every new button polls once).
    if (frame_ != Hover && frame_ != Pressed) {
        poll_.setEnabled(false);
        return;
    }
    if (pointerprobe::widgetAtPointer() == this)
        return;
    // A disabled button keeps its disabled frame: only hover and pressed return to normal.
    if (frame_ == Hover || frame_ == Pressed) {
        showFrame(Normal);
        placeCaption(false);
    }
    poll_.setEnabled(false);
}
