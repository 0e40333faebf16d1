#include "PictureCache.h"

#include "PictureLoader.h"
#include "formats/RunError.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pictures {

namespace {

// How long the budget check waits after a click or paint handed out a picture that was ready.
constexpr int kTrimDelayMs = 50;

} // namespace

PictureCache::PictureCache(qint64 budgetBytes, qint64 keptBudgetBytes)
    : budget_(budgetBytes),
      released_(budgetBytes),
      kept_(keptBudgetBytes),
      context_(std::make_unique<QObject>()),
      helpers_([this](const QString& path) { decodeAhead(path); })
{
}

PictureCache::~PictureCache()
{
    shutDown();
}

PictureCache& PictureCache::shared()
{
#ifdef __GLIBC__
    // Decoded pictures are large and come and go: each one gets memory of its own, handed back
    // to the system when it is freed, instead of leaving holes in the heap that the process
    // keeps (glibc would otherwise raise this threshold to the largest block freed so far).
    static const bool ownMemory = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)ownMemory;
#endif
    static PictureCache cache;
    static const bool registered = [] {
        // Pixmaps and the decoders' plugins go with the application: the threads stop first.
        qAddPostRoutine([] { shared().shutDown(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void PictureCache::touchLocked(const QString& path, Entry& e)
{
    newest_ = path;
    if (!e.decoded())
        return;
    if (e.listed) {
        lru_.splice(lru_.end(), lru_, e.use);
    } else {
        e.use = lru_.insert(lru_.end(), path);
        e.listed = true;
    }
}

void PictureCache::eraseLocked(QHash<QString, Entry>::iterator it)
{
    if (it->listed)
        lru_.erase(it->use);
    released_.retire(std::move(it->image));
    entries_.erase(it);
}

PictureCache::Entry* PictureCache::currentEntry(const QString& path, const FileStamp& stamp)
{
    const auto it = entries_.find(path);
    if (it == entries_.end())
        return nullptr;
    if (it->stamp == stamp)
        return &*it;
    eraseLocked(it);
    return nullptr;
}

void PictureCache::insertLocked(const QString& path, Entry e)
{
    if (const auto old = entries_.find(path); old != entries_.end())
        eraseLocked(old);
    e.listed = false;
    Entry& in = *entries_.insert(path, std::move(e));
    touchLocked(path, in);
}

qint64 PictureCache::heldBy(const QString& path, const Entry& e, const QString& handedOut) const
{
    // Most entries only remember a picture's size: they hold nothing (and are checked often).
    if (!e.hasPixmap && e.image.isNull())
        return 0;
    // A held picture is kept whatever the budget (see holdKept).
    if (holdKept_ && keep_.contains(path))
        return 0;
    qint64 bytes = e.image.isNull() ? 0 : bytesOf(e.image);
    if (e.hasPixmap) {
        // A pixmap that a window shows too stays in memory whatever the cache does: only one
        // the cache alone keeps counts. The one being handed out counts (its caller may drop it).
        const auto shown = pixmaps_.constFind(path);
        if (shown != pixmaps_.constEnd() && (path == handedOut || shown->pixmap.isDetached()))
            bytes += e.cost;
    }
    return bytes;
}

qint64 PictureCache::heldLocked(const QString& handedOut) const
{
    qint64 bytes = 0;
    for (const QString& path : lru_)
        bytes += heldBy(path, *entries_.constFind(path), handedOut);
    return bytes;
}

void PictureCache::trimLocked(const QString& handedOut)
{
    for (auto it = pixmaps_.begin(); it != pixmaps_.end();) {
        const auto e = entries_.constFind(it.key());
        if (e == entries_.constEnd() || !e->hasPixmap || !(e->stamp == it->stamp)) {
            released_.retire(std::move(it->pixmap));
            it = pixmaps_.erase(it);
        } else {
            ++it;
        }
    }
    // Pictures no window shows any more are kept only a little (a step back, a page shown
    // again); most of the budget is for the pictures prepared for what comes next.
    evictOldest(budget_ / 3, true, handedOut);
    evictOldest(budget_, false, handedOut);
}

void PictureCache::trimAfterHandOutLocked(const QString& path, bool added)
{
    // A page being built asks for many pictures in a row, and keeps them: the budget is
    // checked once, when the build is done.
    if (keepScopes_ > 0) {
        trimPending_ = true;
        return;
    }
    // Handing out a picture the cache already had ready is most steps' click: the cost of
    // going through the cache's pictures is left to the event loop, once the frame is out.
    if (!added && QCoreApplication::instance()) {
        if (!trimPosted_) {
            trimPosted_ = true;
            QTimer::singleShot(kTrimDelayMs, context_.get(), [this] {
                std::lock_guard lock(mutex_);
                trimPosted_ = false;
                trimLocked();
            });
        }
        return;
    }
    trimLocked(path);
}

void PictureCache::evictOldest(qint64 limit, bool shownOnly, const QString& handedOut)
{
    const auto counted = [&](const QString& path, const Entry& e) -> qint64 {
        if (!shownOnly)
            return heldBy(path, e, handedOut);
        if (!e.shown || group_.contains(path))
            return 0;
        return std::max<qint64>(0, heldBy(path, e, handedOut) - (e.image.isNull() ? 0 : bytesOf(e.image)));
    };
    // Only entries holding pixels are in the order of use; dropping one changes no other
    // entry's count.
    qint64 held = 0;
    for (const QString& path : lru_)
        held += counted(path, *entries_.constFind(path));
    // The group's pictures go last, and the newest entry always stays, even alone over the
    // budget.
    for (const bool groupRound : {false, true}) {
        for (auto at = lru_.begin(); at != lru_.end() && held > limit;) {
            const QString path = *at++;
            if (path == newest_ || group_.contains(path) != groupRound)
                continue;
            const auto it = entries_.find(path);
            const qint64 bytes = counted(path, *it);
            if (bytes <= 0)
                continue;
            held -= bytes;
            queuePackLocked(path, *it);
            if (const auto shown = pixmaps_.find(path); shown != pixmaps_.end()) {
                released_.retire(std::move(shown->pixmap));
                pixmaps_.erase(shown);
            }
            eraseLocked(it);
        }
    }
}

QPixmap PictureCache::pixmap(const QString& path)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp) {
        // Not a regular file: the loader gives the error it stands for.
        (void)loadImage(path);
        throw RunError(RunError::PathFileAccess);
    }
    // A decode of this file already under way is finished rather than started again.
    helpers_.withdraw(path);
    std::unique_lock lock(mutex_);
    if (keepScopes_ > 0)
        keep_.insert(path);
    if (Entry* e = currentEntry(path, *stamp)) {
        touchLocked(path, *e);
        if (e->hasPixmap) {
            const auto shown = pixmaps_.constFind(path);
            if (shown != pixmaps_.constEnd() && shown->stamp == *stamp) {
                const QPixmap p = shown->pixmap;
                e->shown = true;
                trimAfterHandOutLocked(path, false);
                return p;
            }
        }
        if (!e->image.isNull()) {
            QImage image = std::move(e->image);
            e->image = QImage();
            QPixmap p = QPixmap::fromImage(std::move(image));
            e->cost = bytesOf(p);
            e->hasPixmap = true;
            e->shown = true;
            pixmaps_.insert(path, {*stamp, p});
            trimAfterHandOutLocked(path, true);
            return p;
        }
    }
    lock.unlock();
    bool decoded = false;
    QImage image = unpackOrDecode(path, *stamp, decoded);
    readyForScreen(image);
    const QSize size = image.size();
    QPixmap p = QPixmap::fromImage(std::move(image));
    lock.lock();
    ++(decoded ? decodes_ : unpacks_);
    Entry e;
    e.stamp = *stamp;
    e.size = size;
    e.hasPixmap = true;
    e.shown = true;
    e.cost = bytesOf(p);
    insertLocked(path, std::move(e));
    if (const auto old = pixmaps_.find(path); old != pixmaps_.end())
        released_.retire(std::move(old->pixmap));
    pixmaps_.insert(path, {*stamp, p});
    trimAfterHandOutLocked(path, true);
    return p;
}

std::optional<QPixmap> PictureCache::ready(const QString& path)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto shown = pixmaps_.constFind(path);
    if (shown == pixmaps_.constEnd() || shown->stamp != *stamp)
        return std::nullopt;
    const auto e = entries_.constFind(path);
    if (e == entries_.constEnd() || !e->hasPixmap || e->stamp != *stamp)
        return std::nullopt;
    return shown->pixmap;
}

std::optional<QSize> PictureCache::size(const QString& path)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (Entry* e = currentEntry(path, *stamp))
            return e->size;
    }
    if (const std::optional<QSize> s = kept_.size(path, *stamp))
        return s;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(false);
        const QSize s = reader.size();
        if (s.isValid() && !s.isEmpty()) {
            // Remembered (it costs the budget nothing) until the file changes.
            std::lock_guard lock(mutex_);
            Entry e;
            e.stamp = *stamp;
            e.size = s;
            insertLocked(path, std::move(e));
            return s;
        }
    }
    // The header does not tell: the picture is decoded, and kept for its display.
    QImage image;
    try {
        image = loadImage(path);
    } catch (const RunError&) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    ++decodes_;
    Entry e;
    e.stamp = *stamp;
    e.size = image.size();
    e.cost = bytesOf(image);
    e.image = std::move(image);
    const QSize s = e.size;
    insertLocked(path, std::move(e));
    trimLocked();
    return s;
}

void PictureCache::setGroup(const QStringList& paths)
{
    std::lock_guard lock(mutex_);
    group_ = QSet<QString>(paths.begin(), paths.end());
}

void PictureCache::clear()
{
    helpers_.clearQueues(true);
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
        pixmaps_.clear();
        lru_.clear();
        newest_.clear();
        keep_.clear();
    }
    kept_.clear();
    released_.releaseNow();
}

void PictureCache::shutDown()
{
    clear();
    helpers_.stop();
}

void PictureCache::setBudget(qint64 bytes)
{
    std::lock_guard lock(mutex_);
    budget_ = bytes;
    released_.setLimit(bytes);
    trimLocked();
}

qint64 PictureCache::budget() const
{
    std::lock_guard lock(mutex_);
    return budget_;
}

qint64 PictureCache::bytesHeld() const
{
    std::lock_guard lock(mutex_);
    return heldLocked();
}

int PictureCache::decodeCount() const
{
    std::lock_guard lock(mutex_);
    return decodes_;
}

int PictureCache::unpackCount() const
{
    std::lock_guard lock(mutex_);
    return unpacks_;
}

} // namespace pictures
