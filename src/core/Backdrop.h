#pragma once
// A window's backdrop picture, painted without Qt filling the background first.

#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace windows {

// A window whose backdrop is a picture at its top-left corner: marked so that Qt does not fill
// its background before each paint, paintBackdrop then draws the picture, and the palette's
// window colour only where no opaque picture covers (the picture's pixels are written once).
void useBackdrop(QWidget* window);
void paintBackdrop(QWidget* window, const QRegion& region, const QPixmap& picture);

} // namespace windows
