#include "PictureStore.h"

#include "core/PictureCache.h"

#include <QCoreApplication>
#include <QTimer>

std::optional<QSize> FilePictureStore::load(const QString& path)
{
    return pictures::PictureCache::shared().size(path);
}

void FilePictureStore::prepareSoon(std::function<QStringList()> paths)
{
    pending_ = std::move(paths);
    // Without an event loop there is no "later": nothing is prepared.
    if (!pending_ || posted_ || !QCoreApplication::instance())
        return;
    posted_ = true;
    QTimer::singleShot(0, &context_, [this] {
        posted_ = false;
        const std::function<QStringList()> request = std::exchange(pending_, {});
        if (request)
            pictures::PictureCache::shared().prepare(request());
    });
}
