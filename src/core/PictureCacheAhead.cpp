// The picture cache's decodes ahead: the files a window will need soon are decoded on the
// helper threads, and the GUI thread makes them pixmaps from the event loop.
#include "PictureCache.h"

#include "PictureLoader.h"
#include "formats/RunError.h"

#include <QCoreApplication>
#include <QObject>

namespace pictures {

void PictureCache::prepare(const QStringList& paths)
{
    // The files are checked before the lock is taken.
    QStringList wanted;
    std::vector<FileStamp> stamps;
    for (const QString& p : paths) {
        if (wanted.contains(p))
            continue;
        if (const std::optional<FileStamp> s = fileStamp(p)) {
            wanted << p;
            stamps.push_back(*s);
        }
    }
    QStringList queue;
    {
        std::lock_guard lock(mutex_);
        trimLocked();
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            const QString& p = wanted.at(i);
            if (Entry* e = currentEntry(p, stamps[size_t(i)]); e && e->decoded()) {
                touchLocked(p, *e);
                continue;
            }
            queue << p;
        }
    }
    helpers_.request(queue);
}

// A helper thread's decode: it never makes, keeps or drops a pixmap, and never trims
// (dropping may drop pixmaps): the GUI thread does at its next call.
void PictureCache::decodeAhead(const QString& path)
{
    // The stamp is taken before the read: a file changed during the decode gets a new stamp,
    // so the copy made here is never taken for the new content.
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return;
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.constFind(path);
        if (it != entries_.constEnd() && it->stamp == *stamp && it->decoded())
            return;
    }
    QImage image;
    bool decoded = true;
    try {
        image = unpackOrDecode(path, *stamp, decoded);
    } catch (const RunError&) {
        image = QImage();
    }
    readyForScreen(image);

    std::lock_guard lock(mutex_);
    ++(decoded ? decodes_ : unpacks_);
    if (image.isNull())
        return;
    Entry e;
    e.stamp = *stamp;
    e.size = image.size();
    e.cost = bytesOf(image);
    e.image = std::move(image);
    // An entry it replaces holds at most an image no pixmap was made of: freed here, on this
    // thread (retiring is for the GUI thread's frees).
    if (const auto old = entries_.find(path); old != entries_.end()) {
        if (old->listed)
            lru_.erase(old->use);
        entries_.erase(old);
    }
    Entry& in = *entries_.insert(path, std::move(e));
    touchLocked(path, in);
    if (!adoptPosted_ && QCoreApplication::instance()) {
        adoptPosted_ = true;
        QMetaObject::invokeMethod(context_.get(), [this] { adoptPrepared(); }, Qt::QueuedConnection);
    }
}

void PictureCache::adoptPrepared()
{
    std::lock_guard lock(mutex_);
    adoptPosted_ = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->image.isNull())
            continue;
        QPixmap p = QPixmap::fromImage(std::move(it->image));
        it->image = QImage();
        it->cost = bytesOf(p);
        it->hasPixmap = true;
        if (const auto old = pixmaps_.find(it.key()); old != pixmaps_.end())
            released_.retire(std::move(old->pixmap));
        pixmaps_.insert(it.key(), {it->stamp, p});
    }
    trimLocked();
}

void PictureCache::waitIdle()
{
    helpers_.waitIdle();
}

bool PictureCache::waitIdleFor(int milliseconds)
{
    return helpers_.waitIdleFor(milliseconds);
}

} // namespace pictures
