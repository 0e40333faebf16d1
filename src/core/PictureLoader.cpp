/*
 * Reads picture files by their content and readies decoded images for the screen. loadImage maps
 * each failure to a RunError and, for PNG, decodes into an image from imageToFill. loadPicture and
 * loadDataPicture take the pixmap from the shared PictureCache instead of decoding on each call.
 */
#include "PictureLoader.h"

#include "PictureCache.h"
#include "SessionState.h"
#include "formats/RunError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace pictures {

void readyForScreen(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The first pixel that is not opaque decides: the image becomes a premultiplied copy
            // and the scan stops. A fully opaque image is scanned whole and only relabelled.
            if (qAlpha(line[x]) != 255) {
                image.convertTo(QImage::Format_ARGB32_Premultiplied);
                return;
            }
        }
    }
    // No copy is made: the bytes stay as they are, and every alpha byte is already 255.
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage loadImage(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw RunError(RunError::FileNotFound);
    if (info.isDir())
        throw RunError(RunError::PathFileAccess);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RunError(RunError::PathFileAccess);

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Pixels stay as stored, not turned by an orientation tag.
    reader.setAutoTransform(false);
    // The PNG decoder writes every pixel into an image of the size and format the header
    // gives, when it decodes to those (else it makes its own).
    QImage image;
    if (reader.format() == "png") {
        const QSize size = reader.size();
        const QImage::Format format = reader.imageFormat();
        // Otherwise image stays null and the reader makes its own image.
        if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid)
            image = imageToFill(size, format);
    }
    if (!reader.read(&image) || image.isNull())
        throw RunError(RunError::InvalidPicture);
    return image;
}

QImage imageToFill(QSize size, QImage::Format format)
{
    QImage image(size, format);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr qsizetype Large = 256 * 1024;
    // The threshold is 256 KiB: a 256 by 256 ARGB32 image, at 4 bytes a pixel, just qualifies.
    if (!image.isNull() && image.sizeInBytes() >= Large) {
        const uintptr_t page = 4096;
        const auto start = reinterpret_cast<uintptr_t>(image.bits());
        // Only whole pages inside the buffer are advised: a start of 0x1010 with 0x3000 bytes
        // gives first 0x2000 and end 0x4000, so one page.
        const uintptr_t first = (start + page - 1) & ~(page - 1);
        const uintptr_t end = (start + uintptr_t(image.sizeInBytes())) & ~(page - 1);
        // Only a hint: an older kernel refuses it, and the pages then fault in as they are written.
        if (end > first)
            (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#endif
    return image;
}

bool looksLoadable(const QString& path)
{
    const QFileInfo info(path);
    // Empty files are refused before any decoder is tried.
    if (path.isEmpty() || !info.isFile() || info.size() == 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Decoded whole: a few formats (TGA) accept almost any header.
    return reader.canRead() && !reader.read().isNull();
}

QPixmap loadPicture(const QString& path)
{
    QPixmap pixmap = PictureCache::shared().pixmap(path);
    if (pixmap.isNull())
        throw RunError(RunError::InvalidPicture);
    return pixmap;
}

QString dataPicturePath(const QString& name)
{
    // The parts are joined as they stand: no separator is added after dataPath.
    return sessionState().dataPath + name + QStringLiteral(".mxy");
}

QPixmap loadDataPicture(const QString& name)
{
    return loadPicture(dataPicturePath(name));
}

} // namespace pictures
