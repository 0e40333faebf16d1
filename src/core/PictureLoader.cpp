#include "PictureLoader.h"

#include "PictureCache.h"
#include "SessionState.h"
#include "formats/RunError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace pictures {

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
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        throw RunError(RunError::InvalidPicture);
    return image;
}

bool looksLoadable(const QString& path)
{
    const QFileInfo info(path);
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
    return sessionState().dataPath + name + QStringLiteral(".mxy");
}

QPixmap loadDataPicture(const QString& name)
{
    return loadPicture(dataPicturePath(name));
}

} // namespace pictures
