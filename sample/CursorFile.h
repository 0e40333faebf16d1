#pragma once
// Windows pointer files (.CUR): a 6-byte header, one 16-byte directory entry holding the hot
// spot, then the picture as a 32-bit DIB with its AND mask.

#include <QByteArray>
#include <QImage>
#include <QPoint>

namespace cursorfile {

// image: 32 x 32 ARGB; pixels with alpha 0 are transparent.
QByteArray encode(const QImage& image, QPoint hotSpot);

// The pointers of the program folder: ico01.CUR ... by number.
QImage draw(int number, QPoint* hotSpot);
QList<int> numbers();

} // namespace cursorfile
