/*
 * Builds the picture pop-up: a label inset 60 twips in a red window, which a one-shot timer
 * resizes around the picture and then raises and centres. While visible, it filters every
 * application event so that a modal window's show hides it.
 */
#include "FrmPicture.h"

#include "Twips.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

FrmPicture::FrmPicture(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmPicture"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(pal);
    // The automatic fill paints the red margin that surrounds the label.
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(twips::x(60), twips::y(60));
    // The label stays empty at 0 x 0 until setPicture gives it the picture's size.
    Image1->resize(0, 0);
    // A press on the picture reaches the window, which drags itself.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    WindowDrag::attach(this, this);

    resize(twips::x(120), twips::y(120));
    Timer1 = new FormTimer(this, 100, true);
    Timer1->onTick = [this] { Timer1_Timer(); };
}

void FrmPicture::setPicture(const QPixmap& picture)
{
    Image1->setPixmap(picture);
    Image1->resize(picture.size());
}

void FrmPicture::closeEvent(QCloseEvent* event)
{
    // Closed, the pop-up is only hidden, as the panel's own hide does.
    QWidget::closeEvent(event);
    // Only an accepted, spontaneous close (one from the window system) signals; a close made from
    // code does not.
    if (event->isAccepted() && event->spontaneous())
        emit hiddenByItself();
}

void FrmPicture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While shown, the pop-up watches for modal windows opening (removed again when hidden).
    qApp->installEventFilter(this);
}

void FrmPicture::hideEvent(QHideEvent* event)
{
    // Removed before the base hide, so a hidden pop-up stops seeing every event of the program.
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool FrmPicture::eventFilter(QObject* watched, QEvent* event)
{
    // watched != this keeps the pop-up's own show from hiding it.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal() && isVisible()) {
            hide();
            emit hiddenByItself();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmPicture::Timer1_Timer()
{
    // Adding 120 twips leaves 60 on each side, matching the label's offset.
    resize(Image1->width() + twips::x(120), Image1->height() + twips::y(120));
    windows::setTopmost(this);
    windows::centreOnScreen(this);
    // Switched off after its first run, so the window is laid out once each time the timer is
    // enabled.
    Timer1->setEnabled(false);
}
