/*
 * The minimise bar laid over the question panel: a child frame starting hidden, painted with a
 * picture drawn once at construction, with a top strip and a restore label in the middle.
 * Left-button presses on the body or strip drag the panel. The restore label shows a box border
 * while the mouse moves over it and emits restoreClicked on a release inside it. Moving or
 * pressing elsewhere on the bar clears the border, and a press on the strip also emits
 * stripPressed.
 */
#include "FrmZXH.h"

#include "PanelGeometry.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

FrmZXH::FrmZXH(QWidget* panel) : QFrame(panel), picture_(designPicture())
{
    setObjectName(QStringLiteral("FrmZXH"));
    setGeometry(0, 0, panel::design::BarWidthPx, panel::design::BarHeightPx);
    setMouseTracking(true);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 0, width(), 16);
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    Command2 = new QLabel(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAttribute(Qt::WA_TranslucentBackground);
    Command2->setMouseTracking(true);
    Command2->installEventFilter(this);
    Command2->setToolTip(QStringLiteral("还原"));
    placeRestoreButton();

    // The body and the top strip drag the panel with the left button. The filters installed
    // afterwards see each press first (the last installed filter runs first).
    WindowDrag::attach(this, panel);
    WindowDrag::attach(Label2, panel);
    installEventFilter(this);
    Label2->installEventFilter(this);
    hide();
}

void FrmZXH::placeRestoreButton()
{
    const QRectF r = panel::restoreButtonRect();
    const int w = twips::x(r.width());
    const int h = twips::y(r.height());
    // Centred on the bar's width, with its top and size converted from the design's twips: a bar
    // 60 px wide and a button 40 px wide gives x = 10.
    Command2->setGeometry((width() - w) / 2, twips::y(r.top()), w, h);
}

bool FrmZXH::restoreBorderShown() const
{
    // The frame shape is the hover state itself: Box while the mouse is over the label, NoFrame
    // otherwise.
    return Command2->frameShape() != QFrame::NoFrame;
}

void FrmZXH::setRestoreBorder(bool on)
{
    Command2->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

QPixmap FrmZXH::designPicture()
{
    QPixmap pm(panel::design::BarWidthPx, panel::design::BarHeightPx);
    // The pixmap matches the bar's design size, so paintEvent draws it at 0,0 over the frame's own
    // painting.
    pm.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Title strip, then a page with lines and a restore arrow in the middle.
    p.fillRect(QRect(0, 0, pm.width(), 16), QColor(0x1F, 0x5F, 0xB0));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, pm.width(), 16), Qt::AlignCenter, QStringLiteral("试题"));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(9, 21, 36, 32));
    p.setPen(QPen(QColor(0x1F, 0x5F, 0xB0), 2));
    QPainterPath arrow;
    arrow.moveTo(17, 44);
    arrow.lineTo(37, 28);
    arrow.moveTo(27, 28);
    arrow.lineTo(37, 28);
    arrow.lineTo(37, 38);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.setPen(QColor(0x60, 0x60, 0x60));
    // Using width - 1 and height - 1 keeps the one-pixel outline inside the pixmap.
    p.drawRect(QRect(0, 0, pm.width() - 1, pm.height() - 1));
    return pm;
}

void FrmZXH::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void FrmZXH::mouseMoveEvent(QMouseEvent* event)
{
    setRestoreBorder(false);
    QFrame::mouseMoveEvent(event);
}

void FrmZXH::mousePressEvent(QMouseEvent* event)
{
    setRestoreBorder(false);
    QFrame::mousePressEvent(event);
}

bool FrmZXH::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Command2) {
        if (event->type() == QEvent::MouseMove) {
            setRestoreBorder(true);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            // After a press on the label its release still arrives there even if the mouse moved
            // off, so only a release inside counts as a click.
            if (Command2->rect().contains(e->position().toPoint()))
                emit restoreClicked();
            return true;
        }
        // Swallowing the press stops it from reaching the bar beneath, where it would clear the
        // border and start a drag.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
    } else if (watched == this && event->type() == QEvent::MouseButtonPress) {
        setRestoreBorder(false);
    } else if (watched == Label2 && event->type() == QEvent::MouseButtonPress) {
        // The drag (installed before this filter) runs after it; the rest follows the press
        // whatever the button.
        setRestoreBorder(false);
        emit stripPressed();
    }
    // Other events fall through, so presses on the body and strip still reach the drag filters
    // installed earlier.
    return QFrame::eventFilter(watched, event);
}
