// The picture cache's kept pictures: the ones a page shows again (KeepScope), held decoded
// while holdKept is on, else kept as compressed copies (PackedCopies) when the budget drops
// them, and unpacked instead of decoded when asked for again.
#include "PictureCache.h"

#include "PictureLoader.h"

namespace pictures {

QImage PictureCache::unpackOrDecode(const QString& path, const FileStamp& stamp, bool& decoded)
{
    if (const std::optional<PackedPicture> packed = kept_.find(path, stamp)) {
        QImage image = unpack(*packed);
        if (!image.isNull()) {
            decoded = false;
            return image;
        }
        kept_.remove(path);
    }
    decoded = true;
    return loadImage(path);
}

void PictureCache::queuePackLocked(const QString& path, const Entry& e)
{
    if (!keep_.contains(path) || kept_.has(path, e.stamp))
        return;
    QImage image = e.image;
    if (image.isNull()) {
        // A raster pixmap hands out its pixels without copying them.
        const auto shown = pixmaps_.constFind(path);
        if (shown != pixmaps_.constEnd() && shown->stamp == e.stamp)
            image = shown->pixmap.toImage();
    }
    if (image.isNull())
        return;
    const quint64 ticket = kept_.ticket();
    helpers_.pack(path, [this, path, stamp = e.stamp, image = std::move(image), ticket]() mutable {
        std::optional<PackedPicture> packed = pack(image);
        image = QImage();
        if (packed)
            kept_.store(path, stamp, std::move(*packed), ticket);
    });
}

void PictureCache::holdKept(bool hold)
{
    std::lock_guard lock(mutex_);
    if (holdKept_ == hold)
        return;
    holdKept_ = hold;
    if (!hold)
        trimLocked();
}

bool PictureCache::holdsKept() const
{
    std::lock_guard lock(mutex_);
    return holdKept_;
}

qint64 PictureCache::keptBytes() const
{
    return kept_.bytes();
}

PictureCache::KeepScope::KeepScope(PictureCache& cache) : cache_(cache)
{
    std::lock_guard lock(cache_.mutex_);
    ++cache_.keepScopes_;
}

PictureCache::KeepScope::~KeepScope()
{
    std::lock_guard lock(cache_.mutex_);
    if (--cache_.keepScopes_ == 0 && cache_.trimPending_) {
        cache_.trimPending_ = false;
        cache_.trimLocked();
    }
}

} // namespace pictures
