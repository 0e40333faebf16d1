#include "Twips.h"

#include "SessionState.h"

namespace twips {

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
    const double s = sessionState().scaleX;
    return s == 0 ? 0 : px * PerPixel / s;
}

double fromPxY(int px)
{
    const double s = sessionState().scaleY;
    return s == 0 ? 0 : px * PerPixel / s;
}

} // namespace twips
