#pragma once
// Design coordinates are twips at 15 twips per pixel. A design x or width times scaleX gives
// screen twips; the screen has 15 * scaleX twips per pixel, so a window keeps its design pixel
// size at any density. The screen's twips per pixel come from its dots per inch (1440 twips
// to the inch): 15 at 96 dpi, 12 at 120 dpi (scale 0.8, where font sizes shrink to keep their
// pixel size). The program's screens report 96 dpi on every desktop (windows::keepScreenPixels,
// which also turns Qt's own scaling off: a pixel is a screen pixel), so its scale is 1; a
// screen of another density is met only where that rule is not made (a test of the scale).

#include <QPointF>
#include <QRect>
#include <cmath>

namespace twips {

constexpr double PerPixel = 15.0;

// Design twips to pixels: screen twips (design * scale) over the screen's twips per pixel
// (15 * scale). A scale not yet computed (0) counts as 1.
inline int toPx(double designTwips, double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    return int(std::lround(designTwips * s / (PerPixel * s)));
}

// The primary screen's twips per pixel, horizontally and vertically: 1440 over its logical
// dots per inch; 15 when there is no screen.
QPointF screenTwipsPerPixel();

// With the session state's scaleX / scaleY.
int x(double designTwips);
int y(double designTwips);
QRect rect(double left, double top, double width, double height);

// Pixels back to design twips.
double fromPxX(int px);
double fromPxY(int px);

} // namespace twips
