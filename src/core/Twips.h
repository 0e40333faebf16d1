#pragma once
// Design coordinates are twips at 15 twips per pixel. A design x or width becomes
// twips * scaleX / 15 logical pixels, a design y or height twips * scaleY / 15.

#include <QRect>
#include <cmath>

namespace twips {

constexpr double PerPixel = 15.0;

inline int toPx(double designTwips, double scale) { return int(std::lround(designTwips * scale / PerPixel)); }

// With the session state's scaleX / scaleY.
int x(double designTwips);
int y(double designTwips);
QRect rect(double left, double top, double width, double height);

// Pixels back to design twips.
double fromPxX(int px);
double fromPxY(int px);

} // namespace twips
