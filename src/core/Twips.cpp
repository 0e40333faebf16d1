/*
 * Converts design twips to pixels with the session's layout scale, and reads the primary screen's
 * twips per pixel.
 */
#include "Twips.h"

#include "SessionState.h"

#include <QGuiApplication>
#include <QScreen>

namespace twips {

QPointF screenTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // No screen or a non-positive dpi would divide by zero, so the 96 dpi value is returned.
    if (!screen || screen->logicalDotsPerInchX() <= 0 || screen->logicalDotsPerInchY() <= 0)
        return QPointF(PerPixel, PerPixel);
    return QPointF(1440.0 / screen->logicalDotsPerInchX(), 1440.0 / screen->logicalDotsPerInchY());
}

int x(double designTwips)
{
    return toPx(designTwips, sessionState().scaleX);
}

int y(double designTwips)
{
    return toPx(designTwips, sessionState().scaleY);
}

QRect rect(double left, double top, double width, double height)
{
    return QRect(x(left), y(top), x(width), y(height));
}

double fromPxX(int px)
{
    // Uses 15 alone, without the scale, as in toPx, where the scale cancels.
    return px * PerPixel;
}

double fromPxY(int px)
{
    return px * PerPixel;
}

} // namespace twips
