#pragma once
// Font families named by the step files and the window designs ("宋体", "黑体", "楷体_GB2312",
// "隶书", "Times New Roman", "Fixedsys") stand for the installed font that draws them best
// here: a family that is installed stays as it is; the Chinese families fall back to the
// installed CJK faces (Song and Kai styles to the serif face, Hei to the sans face), the
// fixed-pitch ones to a monospaced face.

#include <QFont>
#include <QString>

namespace fontmap {

// The installed family that stands for `family`; the name itself when it is installed or
// when none of its stand-ins is.
QString installedFamily(const QString& family);

// A font of that family (mapped) at `points`; points at or below 0 give 9.
QFont font(const QString& family, double points);

// Design font sizes are points times scaleX (a scale not yet computed counts as 1).
double scaledPoints(double designPoints);

} // namespace fontmap
