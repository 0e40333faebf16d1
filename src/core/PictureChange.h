#pragma once
// Where a window's picture changes when it shows another one. The screens of a task mostly
// differ in a menu, a dialog or a few controls; the rest stays the same pixel for pixel, so
// only the part that differs needs painting again and sending to the display.

#include <QImage>
#include <QPixmap>
#include <QRegion>

class QWidget;

namespace pictures {

// The region, in tiles of `tile` pixels (rows and columns of tiles joined into rectangles),
// that covers every pixel where `to` differs from `from`. Empty when they are the same
// picture. Covers the whole of both pictures when either is null, when their sizes, formats
// or colour tables differ, and when the changes are so many or so scattered that one
// rectangle paints faster than the pieces.
QRegion changedRegion(const QImage& from, const QImage& to, int tile = 32);

// The region to paint again where a window or layer shows `to` in place of `from`, drawn at
// the same place. The regions of the pairs of pictures shown one after the other are
// remembered, so that a step shown again (after 重做本题, or a step back) does not compare its
// pictures again; a pixmap is named by its cache key, which a new decode of the same file
// changes. GUI thread.
QRegion changedArea(const QPixmap& from, const QPixmap& to);

// The same for a widget that draws the pictures at its top-left corner, one device pixel a
// picture pixel; where scaling is at work (a device pixel ratio that is not 1), the whole widget.
QRegion changedArea(const QWidget& where, const QPixmap& from, const QPixmap& to);

// The pairs of pixmaps compared so far by changedArea (not those it remembered), for tests and
// benchmarks.
int changedAreaComparisons();

} // namespace pictures
