#include "PictureCache.h"

#include "PictureLoader.h"
#include "formats/RunError.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pictures {

namespace {

qint64 costOf(const QImage& image)
{
    return qint64(image.sizeInBytes());
}

qint64 costOf(const QPixmap& pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth()) / 8;
}

// The pixel format the screen takes a picture in, so that the pixmap is made without converting
// or scanning the pixels again: a picture with an alpha channel whose pixels are all opaque (as
// many are saved) is an opaque picture; one with transparency is premultiplied.
void readyForScreen(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                image.convertTo(QImage::Format_ARGB32_Premultiplied);
                return;
            }
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

} // namespace

PictureCache::PictureCache(qint64 budgetBytes, qint64 keptBudgetBytes)
    : budget_(budgetBytes), keptBudget_(keptBudgetBytes), context_(std::make_unique<QObject>())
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
        // Pixmaps and the decoders' plugins go with the application: the thread stops first.
        qAddPostRoutine([] { shared().shutDown(); });
        return true;
    }();
    (void)registered;
    return cache;
}

PictureCache::Entry* PictureCache::currentEntry(const QString& path, const FileStamp& stamp)
{
    const auto it = entries_.find(path);
    if (it == entries_.end())
        return nullptr;
    if (it->stamp == stamp)
        return &*it;
    entries_.erase(it);
    return nullptr;
}

void PictureCache::insertLocked(const QString& path, Entry e)
{
    e.lastUse = ++useClock_;
    entries_.insert(path, std::move(e));
}

qint64 PictureCache::heldBy(const QString& path, const Entry& e, const QString& handedOut) const
{
    // Most entries only remember a picture's size: they hold nothing (and are checked often).
    if (!e.hasPixmap && e.image.isNull())
        return 0;
    qint64 bytes = e.image.isNull() ? 0 : costOf(e.image);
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
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it)
        bytes += heldBy(it.key(), *it, handedOut);
    return bytes;
}

void PictureCache::trimLocked(const QString& handedOut)
{
    for (auto it = pixmaps_.begin(); it != pixmaps_.end();) {
        const auto e = entries_.constFind(it.key());
        if (e == entries_.constEnd() || !e->hasPixmap || !(e->stamp == it->stamp))
            it = pixmaps_.erase(it);
        else
            ++it;
    }
    // Pictures no window shows any more are kept only a little (a step back, a page shown
    // again); most of the budget is for the pictures prepared for what comes next.
    evictOldest(budget_ / 3, true, handedOut);
    evictOldest(budget_, false, handedOut);
}

void PictureCache::trimAfterHandOutLocked(const QString& path)
{
    // A page being built asks for many pictures in a row, and keeps them: the budget is
    // checked once, when the build is done.
    if (keepScopes_ > 0) {
        trimPending_ = true;
        return;
    }
    trimLocked(path);
}

void PictureCache::evictOldest(qint64 limit, bool shownOnly, const QString& handedOut)
{
    const auto counted = [&](const QString& path, const Entry& e) {
        if (!shownOnly)
            return heldBy(path, e, handedOut);
        return e.shown ? heldBy(path, e, handedOut) - (e.image.isNull() ? 0 : costOf(e.image)) : 0;
    };
    // One pass counts; the candidates then go least recently used first. Dropping one entry
    // changes no other entry's count.
    struct Candidate {
        quint64 lastUse;
        qint64 bytes;
        QString path;
    };
    std::vector<Candidate> candidates;
    qint64 held = 0;
    quint64 newest = 0;
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
        newest = std::max(newest, it->lastUse);
        if (const qint64 bytes = counted(it.key(), *it); bytes > 0) {
            held += bytes;
            candidates.push_back({it->lastUse, bytes, it.key()});
        }
    }
    if (held <= limit)
        return;
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
    // The newest entry always stays, even alone over the budget.
    for (const Candidate& c : candidates) {
        if (held <= limit || c.lastUse == newest)
            break;
        const auto it = entries_.find(c.path);
        held -= c.bytes;
        queuePackLocked(c.path, *it);
        pixmaps_.remove(c.path);
        entries_.erase(it);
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
    std::unique_lock lock(mutex_);
    if (keepScopes_ > 0)
        keep_.insert(path);
    // A decode of this file already under way is finished rather than started again.
    done_.wait(lock, [&] { return !decoding_.contains(path); });
    std::erase(queue_, path);
    if (Entry* e = currentEntry(path, *stamp)) {
        e->lastUse = ++useClock_;
        if (e->hasPixmap) {
            const auto shown = pixmaps_.constFind(path);
            if (shown != pixmaps_.constEnd() && shown->stamp == *stamp) {
                const QPixmap p = shown->pixmap;
                e->shown = true;
                trimAfterHandOutLocked(path);
                return p;
            }
        }
        if (!e->image.isNull()) {
            QImage image = std::move(e->image);
            e->image = QImage();
            QPixmap p = QPixmap::fromImage(std::move(image));
            e->cost = costOf(p);
            e->hasPixmap = true;
            e->shown = true;
            pixmaps_.insert(path, {*stamp, p});
            trimAfterHandOutLocked(path);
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
    e.cost = costOf(p);
    insertLocked(path, std::move(e));
    pixmaps_.insert(path, {*stamp, p});
    trimAfterHandOutLocked(path);
    return p;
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
        const auto k = kept_.constFind(path);
        if (k != kept_.constEnd() && k->stamp == *stamp)
            return k->packed.size;
    }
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
    e.cost = costOf(image);
    e.image = std::move(image);
    const QSize s = e.size;
    insertLocked(path, std::move(e));
    trimLocked();
    return s;
}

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
    {
        std::lock_guard lock(mutex_);
        trimLocked();
        queue_.clear();
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            const QString& p = wanted.at(i);
            if (decoding_.contains(p))
                continue;
            if (Entry* e = currentEntry(p, stamps[size_t(i)]); e && e->decoded()) {
                e->lastUse = ++useClock_;
                continue;
            }
            queue_.push_back(p);
        }
        if (queue_.empty())
            return;
        startThreadsLocked();
    }
    wake_.notify_all();
}

void PictureCache::startThreadsLocked()
{
    if (!threads_.empty())
        return;
    // One core stays with the GUI thread.
    const int count = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
    stop_ = false;
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { worker(); });
}

QImage PictureCache::unpackOrDecode(const QString& path, const FileStamp& stamp, bool& decoded)
{
    std::optional<PackedPicture> packed;
    {
        std::lock_guard lock(mutex_);
        packed = keptCopyLocked(path, stamp);
    }
    if (packed) {
        QImage image = unpack(*packed);
        if (!image.isNull()) {
            decoded = false;
            return image;
        }
        std::lock_guard lock(mutex_);
        kept_.remove(path);
    }
    decoded = true;
    return loadImage(path);
}

std::optional<PackedPicture> PictureCache::keptCopyLocked(const QString& path, const FileStamp& stamp)
{
    const auto it = kept_.find(path);
    if (it == kept_.end())
        return std::nullopt;
    if (!(it->stamp == stamp)) {
        kept_.erase(it);
        return std::nullopt;
    }
    it->lastUse = ++useClock_;
    return it->packed;
}

void PictureCache::storeKeptLocked(const QString& path, const FileStamp& stamp, PackedPicture packed, quint64 lastUse)
{
    if (packed.cost() > keptBudget_)
        return;
    kept_.insert(path, {stamp, std::move(packed), lastUse});
    qint64 bytes = keptBytesLocked();
    while (bytes > keptBudget_) {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        bytes -= oldest->packed.cost();
        kept_.erase(oldest);
    }
}

void PictureCache::queuePackLocked(const QString& path, const Entry& e)
{
    if (!keep_.contains(path))
        return;
    const auto k = kept_.constFind(path);
    if (k != kept_.constEnd() && k->stamp == e.stamp)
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
    std::erase_if(packQueue_, [&](const ToPack& t) { return t.path == path; });
    packQueue_.push_back({path, e.stamp, std::move(image), ++useClock_});
    startThreadsLocked();
    wake_.notify_one();
}

// A helper thread: decodes queued files into images, and packs pictures to keep. It never
// makes, keeps or drops a pixmap, and never trims (dropping may drop pixmaps): the GUI thread
// does at its next call.
void PictureCache::worker()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty() || !packQueue_.empty(); });
        if (stop_)
            return;
        if (queue_.empty()) {
            // Packing waits for the decodes: those are for what the candidate sees next.
            ToPack job = std::move(packQueue_.front());
            packQueue_.pop_front();
            ++packing_;
            lock.unlock();
            std::optional<PackedPicture> packed = pack(job.image);
            job.image = QImage();
            lock.lock();
            if (packed)
                storeKeptLocked(job.path, job.stamp, std::move(*packed), job.leftAt);
            --packing_;
            done_.notify_all();
            continue;
        }
        const QString path = queue_.front();
        queue_.pop_front();
        decoding_.append(path);
        lock.unlock();

        // The stamp is taken before the read: a file changed during the decode gets a new
        // stamp, so the copy made here is never taken for the new content.
        const std::optional<FileStamp> stamp = fileStamp(path);
        bool have = false;
        if (stamp) {
            lock.lock();
            const auto it = entries_.constFind(path);
            have = it != entries_.constEnd() && it->stamp == *stamp && it->decoded();
            lock.unlock();
        }
        QImage image;
        bool decoded = true;
        if (stamp && !have) {
            try {
                image = unpackOrDecode(path, *stamp, decoded);
            } catch (const RunError&) {
                image = QImage();
            }
            readyForScreen(image);
        }

        lock.lock();
        if (stamp && !have) {
            ++(decoded ? decodes_ : unpacks_);
            if (!image.isNull()) {
                Entry e;
                e.stamp = *stamp;
                e.size = image.size();
                e.cost = costOf(image);
                e.image = std::move(image);
                insertLocked(path, std::move(e));
                if (!adoptPosted_ && QCoreApplication::instance()) {
                    adoptPosted_ = true;
                    QMetaObject::invokeMethod(context_.get(), [this] { adoptPrepared(); }, Qt::QueuedConnection);
                }
            }
        }
        decoding_.removeOne(path);
        done_.notify_all();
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
        it->cost = costOf(p);
        it->hasPixmap = true;
        pixmaps_.insert(it.key(), {it->stamp, p});
    }
    trimLocked();
}

bool PictureCache::idleLocked() const
{
    return queue_.empty() && decoding_.isEmpty() && packQueue_.empty() && packing_ == 0;
}

void PictureCache::waitIdle()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return idleLocked(); });
}

bool PictureCache::waitIdleFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [&] { return idleLocked(); });
}

void PictureCache::clear()
{
    std::unique_lock lock(mutex_);
    queue_.clear();
    packQueue_.clear();
    done_.wait(lock, [&] { return decoding_.isEmpty() && packing_ == 0; });
    entries_.clear();
    pixmaps_.clear();
    kept_.clear();
    keep_.clear();
}

void PictureCache::shutDown()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        packQueue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    decoding_.clear();
    packing_ = 0;
    entries_.clear();
    pixmaps_.clear();
    kept_.clear();
    keep_.clear();
}

void PictureCache::setBudget(qint64 bytes)
{
    std::lock_guard lock(mutex_);
    budget_ = bytes;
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

qint64 PictureCache::keptBytesLocked() const
{
    qint64 bytes = 0;
    for (const Kept& k : kept_)
        bytes += k.packed.cost();
    return bytes;
}

qint64 PictureCache::keptBytes() const
{
    std::lock_guard lock(mutex_);
    return keptBytesLocked();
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
