#pragma once
// Compressed copies of decoded pictures that the picture cache let go (see
// PictureCache::KeepScope), kept within their own byte budget: the least recently used copy
// goes first. A copy stands for one version of its file. Safe on any thread.

#include "PackedPicture.h"
#include "formats/FileStamp.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace pictures {

class PackedCopies {
public:
    explicit PackedCopies(qint64 budgetBytes) : budget_(budgetBytes) {}

    // A place in the order of use, taken when a picture leaves the decoded ones: its copy,
    // stored later by whichever helper thread packs it first, is as old as that moment.
    quint64 ticket();
    // Keeps the copy (not when it alone is over the budget), putting the least recently used
    // ones out while over it.
    void store(const QString& path, const FileStamp& stamp, PackedPicture packed, quint64 ticket);
    // The copy of this file version, now the most recently used; a copy of another version is
    // dropped.
    std::optional<PackedPicture> find(const QString& path, const FileStamp& stamp);
    // The picture's size when there is a copy of this file version.
    std::optional<QSize> size(const QString& path, const FileStamp& stamp) const;
    bool has(const QString& path, const FileStamp& stamp) const;
    void remove(const QString& path);
    void clear();
    qint64 bytes() const;

private:
    struct Copy {
        FileStamp stamp;
        PackedPicture packed;
        quint64 lastUse = 0;
    };
    void eraseLocked(QHash<QString, Copy>::iterator it);

    mutable std::mutex mutex_;
    QHash<QString, Copy> copies_;
    const qint64 budget_;
    qint64 bytes_ = 0;
    quint64 clock_ = 0;
};

} // namespace pictures
