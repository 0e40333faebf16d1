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
    return px * PerPixel;
}

double fromPxY(int px)
{
    return px * PerPixel;
}

} // namespace twips
