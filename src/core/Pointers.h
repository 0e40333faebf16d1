#pragma once
// Mouse pointers: the stock shapes by their classic numbers, and pointer pictures loaded from
// ".CUR" files (or any picture file) with the hot spot the file records.

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

namespace pointers {

// Classic pointer numbers: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size, 6 size NE-SW,
// 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop,
// 13 arrow and hourglass, 14 arrow and question mark, 15 size all, 99 custom (the pointer picture).
constexpr int Default = 0;
constexpr int Custom = 99;

// The shape of a stock pointer number 1 to 15; none for 0, 99 and numbers outside the table.
// The icon pointer (4) has no toolkit shape: Qt::BitmapCursor, drawn by stockPointer.
std::optional<Qt::CursorShape> stockShape(int number);

// The pointer of a stock number 1 to 15, the icon pointer drawn; none as stockShape.
std::optional<QCursor> stockPointer(int number);

// A pointer picture and its hot spot.
struct PointerPicture {
    QImage image;
    QPoint hotSpot;
};

// Reads a pointer file. A cursor file (".CUR" content) gives the first picture with the hot
// spot of its directory entry (kept inside the picture); an icon or any other picture gives
// its centre. Throws RunError 53, 75 or 481 as pictures::loadImage.
PointerPicture readPointerFile(const QString& path);

// The pointer of a pointer file (same errors).
QCursor loadPointer(const QString& path);

// Gives the widget the pointer of a MousePointer value: 0 the default (the parent's), 1 to 15
// the stock shape, 99 the custom pointer when there is one (else the default). Any other number
// throws RunError 380 (invalid property value) and leaves the widget's pointer unchanged.
void apply(QWidget* widget, int mousePointer, const std::optional<QCursor>& custom = std::nullopt);

// The program folder's pointer file "ico" & nn & ".CUR" (nn as the two characters given).
QString programPointerPath(const QString& nn);

} // namespace pointers
