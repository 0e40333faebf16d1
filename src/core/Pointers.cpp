#include "Pointers.h"

#include "PictureLoader.h"
#include "SessionState.h"
#include "formats/FileStamp.h"
#include "formats/RunError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>
#include <algorithm>

namespace pointers {

std::optional<Qt::CursorShape> stockShape(int number)
{
    switch (number) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 4: return Qt::BitmapCursor; // the "icon" pointer: drawn by stockPointer
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

namespace {

// The hot spot recorded in a cursor file's first directory entry, if the file is a cursor file:
// header (reserved 0, type 2, count), then entries of 16 bytes whose bytes 4-5 and 6-7 hold the
// hot spot's x and y.
std::optional<QPoint> cursorHotSpot(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = f.read(6 + 16);
    if (head.size() < 6 + 16)
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    if (qFromLittleEndian<quint16>(b) != 0 || qFromLittleEndian<quint16>(b + 2) != 2
        || qFromLittleEndian<quint16>(b + 4) == 0)
        return std::nullopt;
    const uchar* entry = b + 6;
    return QPoint(qFromLittleEndian<quint16>(entry + 4), qFromLittleEndian<quint16>(entry + 6));
}

} // namespace

PointerPicture readPointerFile(const QString& path)
{
    PointerPicture p;
    p.image = pictures::loadImage(path);
    if (const std::optional<QPoint> hot = cursorHotSpot(path))
        p.hotSpot = QPoint(std::min(hot->x(), p.image.width() - 1), std::min(hot->y(), p.image.height() - 1));
    else
        p.hotSpot = QPoint(p.image.width() / 2, p.image.height() / 2);
    return p;
}

QCursor loadPointer(const QString& path)
{
    // The pages give one pointer file to many controls: it is read once while it stays the
    // same on disk. A file that does not load is tried again at each call.
    struct Kept {
        FileStamp stamp;
        QCursor cursor;
    };
    static QHash<QString, Kept> kept;
    static const bool registered = [] {
        qAddPostRoutine([] { kept.clear(); }); // the pointers' pixmaps go with the application
        return true;
    }();
    (void)registered;
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (stamp) {
        const auto it = kept.constFind(path);
        if (it != kept.constEnd() && it->stamp == *stamp)
            return it->cursor;
    }
    const PointerPicture p = readPointerFile(path);
    QCursor cursor(QPixmap::fromImage(p.image), p.hotSpot.x(), p.hotSpot.y());
    if (stamp) {
        if (kept.size() >= 16)
            kept.clear();
        kept.insert(path, {*stamp, cursor});
    }
    return cursor;
}

void apply(QWidget* widget, int mousePointer, const std::optional<QCursor>& custom)
{
    if (!widget)
        return;
    if (mousePointer == Default || (mousePointer == Custom && !custom)) {
        widget->unsetCursor();
        return;
    }
    if (mousePointer == Custom) {
        widget->setCursor(*custom);
        return;
    }
    const std::optional<QCursor> stock = stockPointer(mousePointer);
    if (!stock)
        throw RunError(380, QStringLiteral("Invalid property value"));
    widget->setCursor(*stock);
}

QCursor iconPointer()
{
    // A small hollow square inside a larger one, black with a white outline, hot spot at the
    // centre: the classic "icon" pointer, which the desktop's pointer themes no longer carry.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto square = [&image](int from, int to, QRgb colour) {
        for (int i = from; i <= to; ++i) {
            image.setPixel(i, from, colour);
            image.setPixel(i, to, colour);
            image.setPixel(from, i, colour);
            image.setPixel(to, i, colour);
        }
    };
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    square(7, 23, white);
    square(8, 22, black);
    square(9, 21, white);
    square(12, 18, white);
    square(13, 17, black);
    square(14, 16, white);
    return QCursor(QPixmap::fromImage(image), 15, 15);
}

std::optional<QCursor> stockPointer(int number)
{
    const std::optional<Qt::CursorShape> shape = stockShape(number);
    if (!shape)
        return std::nullopt;
    if (*shape == Qt::BitmapCursor)
        return iconPointer();
    return QCursor(*shape);
}

QString programPointerPath(const QString& nn)
{
    return sessionState().programFolder + QStringLiteral("/ico") + nn + QStringLiteral(".CUR");
}

} // namespace pointers
