/*
 * Keeps packed picture copies per path under one mutex, with a running byte total checked against
 * the budget after each store. Each copy carries its file stamp, and lookups answer only when the
 * stamp matches. ticket and find draw from one counter, so eviction orders stored and found copies
 * together.
 */
#include "PackedCopies.h"

namespace pictures {

quint64 PackedCopies::ticket()
{
    std::lock_guard lock(mutex_);
    return ++clock_;
}

void PackedCopies::eraseLocked(QHash<QString, Copy>::iterator it)
{
    // Callers hold the mutex; the byte total drops by the copy's cost as it goes.
    bytes_ -= it->packed.cost();
    copies_.erase(it);
}

void PackedCopies::store(const QString& path, const FileStamp& stamp, PackedPicture packed, quint64 ticket)
{
    // A copy larger than the whole budget is refused before locking, and an existing copy for the
    // path is left as it is.
    if (packed.cost() > budget_)
        return;
    std::lock_guard lock(mutex_);
    // A copy replacing one for the same path first gives back that copy's bytes.
    if (const auto old = copies_.find(path); old != copies_.end())
        eraseLocked(old);
    bytes_ += packed.cost();
    copies_.insert(path, {stamp, std::move(packed), ticket});
    // A few copies at most: the oldest is found by looking at each.
    while (bytes_ > budget_) {
        // Eviction can remove the copy just stored when its ticket is the oldest use.
        auto oldest = copies_.begin();
        for (auto it = copies_.begin(); it != copies_.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        eraseLocked(oldest);
    }
}

std::optional<PackedPicture> PackedCopies::find(const QString& path, const FileStamp& stamp)
{
    std::lock_guard lock(mutex_);
    const auto it = copies_.find(path);
    if (it == copies_.end())
        return std::nullopt;
    if (!(it->stamp == stamp)) {
        eraseLocked(it);
        return std::nullopt;
    }
    it->lastUse = ++clock_;
    return it->packed;
}

std::optional<QSize> PackedCopies::size(const QString& path, const FileStamp& stamp) const
{
    std::lock_guard lock(mutex_);
    const auto it = copies_.constFind(path);
    if (it == copies_.constEnd() || !(it->stamp == stamp))
        return std::nullopt;
    return it->packed.size;
}

bool PackedCopies::has(const QString& path, const FileStamp& stamp) const
{
    std::lock_guard lock(mutex_);
    const auto it = copies_.constFind(path);
    return it != copies_.constEnd() && it->stamp == stamp;
}

void PackedCopies::remove(const QString& path)
{
    std::lock_guard lock(mutex_);
    if (const auto it = copies_.find(path); it != copies_.end())
        eraseLocked(it);
}

void PackedCopies::clear()
{
    std::lock_guard lock(mutex_);
    copies_.clear();
    bytes_ = 0;
}

qint64 PackedCopies::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

} // namespace pictures
