#include "PictureStore.h"

#include "core/PictureLoader.h"
#include "formats/RunError.h"

#include <QFileInfo>

std::optional<QSize> FilePictureStore::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    const qint64 bytes = info.size();
    const auto it = checked_.constFind(path);
    if (it != checked_.constEnd() && it->modified == modified && it->bytes == bytes)
        return it->size;
    Entry e{modified, bytes, std::nullopt};
    try {
        e.size = pictures::loadImage(path).size();
    } catch (const RunError&) {
        e.size = std::nullopt;
    }
    checked_.insert(path, e);
    return e.size;
}
