#pragma once
// Decoded pictures shared by every window: each file is decoded once while it stays the same
// on disk (same size, modification and change time), the decoded pictures are kept within a
// byte budget (least recently used first out; the budget bounds what only the cache keeps),
// and pictures that will be needed soon can be decoded ahead on helper threads.
//
// Every member is called on the GUI thread. The helper threads only decode files into QImage
// and packs or unpacks QImage; pixmaps are made, handed out and dropped on the GUI thread. A
// prepared or kept picture is used only when its file is still the one it was decoded from;
// otherwise the file is decoded again as it is now. The helper threads are PictureHelpers, the
// compressed copies PackedCopies; pictures the cache drops are freed by PictureRelease once the
// event loop has gone on, not inside the click that dropped them. The decodes ahead are in
// PictureCacheAhead.cpp, the kept pictures in PictureCacheKept.cpp.

#include "PackedCopies.h"
#include "PictureHelpers.h"
#include "PictureRelease.h"
#include "formats/FileStamp.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QObject;

namespace pictures {

class PictureCache {
public:
    // About three 800 x 600 screens besides what the windows show: room for the next step's
    // pictures; of pictures no window shows any more, a third of it (see trimLocked).
    static constexpr qint64 DefaultBudget = 6ll * 1024 * 1024;

    // Compressed copies of the pictures to keep (see KeepScope): the drawn pictures of a home
    // page take well under half of it.
    static constexpr qint64 DefaultKeptBudget = 2ll * 1024 * 1024;

    explicit PictureCache(qint64 budgetBytes = DefaultBudget, qint64 keptBudgetBytes = DefaultKeptBudget);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The cache every window uses.
    static PictureCache& shared();

    // The file's picture as it is on disk now. Throws RunError 53, 75 or 481 as
    // pictures::loadImage; a failure is not remembered.
    QPixmap pixmap(const QString& path);

    // The picture's size in pixels, from a decoded copy when there is one, else from the
    // file's header (decoding it only when the header does not tell); empty when the file is
    // not a picture that loads.
    std::optional<QSize> size(const QString& path);

    // The file's picture when it is decoded already and the file unchanged; empty otherwise.
    // Decodes nothing and counts as no use (the budget's order stays).
    std::optional<QPixmap> ready(const QString& path);

    // Queues the files for decoding on the helper threads, first ones first; files already decoded and unchanged,
    // or already queued, are skipped. Earlier requests not yet started are dropped: only the
    // latest ones matter.
    void prepare(const QStringList& paths);

    // While one lives (GUI thread), the pictures handed out are ones a page will show again: the
    // home page, built anew after every session. The budget is checked when the last one ends. When the budget drops such a picture, the
    // helper threads keep a compressed copy (within the kept budget, least recently used out
    // first; pictures that do not compress to half are not kept), and a later request while
    // the file is unchanged unpacks it instead of decoding the file.
    class KeepScope {
    public:
        explicit KeepScope(PictureCache& cache = shared());
        ~KeepScope();
        KeepScope(const KeepScope&) = delete;
        KeepScope& operator=(const KeepScope&) = delete;

    private:
        PictureCache& cache_;
    };

    // While on, the pictures handed out under a KeepScope stay decoded when no window shows
    // them any more: the budget neither counts nor drops them, and no compressed copy is made.
    // A practice holds them, so that the return to the home page finds them ready to show
    // instead of unpacking every one; turned off (a paper, whose memory at its first question
    // matters more), they are held to the budget again and kept compressed as they leave it.
    void holdKept(bool hold);
    bool holdsKept() const;

    // Waits until the helper threads have nothing queued or running (benchmarks and tests); with
    // a limit, at most that many milliseconds: true when it became idle.
    void waitIdle();
    bool waitIdleFor(int milliseconds);

    // Drops every decoded picture (the budget stays).
    void clear();
    // Stops the helper threads after their current decodes and drops every picture: the
    // application is going away. A later prepare starts them again.
    void shutDown();

    void setBudget(qint64 bytes);
    qint64 budget() const;
    // Bytes of the decoded pictures that only the cache keeps now (a picture a window shows
    // too counts for nothing: dropping it would free nothing).
    qint64 bytesHeld() const;
    // Bytes of the compressed copies kept.
    qint64 keptBytes() const;
    // Decodes done so far (on either thread), for tests and benchmarks; a kept copy unpacked
    // is not a decode.
    int decodeCount() const;
    int unpackCount() const;

    // The pictures that belong with what is shown now (the current question's): once shown,
    // they are not held to the share of the budget that pictures no window shows get, and
    // other pictures go first when the budget is short. Replaces the earlier group.
    void setGroup(const QStringList& paths);

private:
    // One file: its size, and once decoded its image until it is made a pixmap (kept in
    // pixmaps_). An entry holding pixels is in the order of use (lru_).
    struct Entry {
        FileStamp stamp;
        QImage image;
        QSize size;
        bool hasPixmap = false;
        bool shown = false; // handed out at least once
        bool decoded() const { return hasPixmap || !image.isNull(); }
        bool listed = false;
        std::list<QString>::iterator use;
        qint64 cost = 0;
    };
    struct Shown {
        FileStamp stamp;
        QPixmap pixmap;
    };

    // A helper thread's decode of a file asked for ahead.
    void decodeAhead(const QString& path);
    // The picture of this file version: unpacked from its kept copy when there is one, else
    // decoded (throws as loadImage). Called without the lock.
    QImage unpackOrDecode(const QString& path, const FileStamp& stamp, bool& decoded);
    // GUI thread, under the lock: an entry leaving the cache is queued for packing when it is
    // one to keep and not kept yet.
    void queuePackLocked(const QString& path, const Entry& e);
    // GUI thread, from the event loop: the images the helper threads prepared become pixmaps,
    // so that a click finds them ready to draw.
    void adoptPrepared();
    // Under the lock: the entry when it matches the stamp, else null (a stale entry is
    // removed; a stale pixmap goes at the next trim).
    Entry* currentEntry(const QString& path, const FileStamp& stamp);
    void insertLocked(const QString& path, Entry e);
    // The entry was used now: the most recently used, and the one the budget never drops.
    void touchLocked(const QString& path, Entry& e);
    void eraseLocked(QHash<QString, Entry>::iterator it);
    qint64 heldBy(const QString& path, const Entry& e, const QString& handedOut = {}) const;
    qint64 heldLocked(const QString& handedOut = {}) const;
    // GUI thread: drops the least recently used pictures while over the budget, and pixmaps
    // whose entry is gone or stale.
    void trimLocked(const QString& handedOut = {});
    // After a picture is handed out: trims now, or while a KeepScope lives once it ends. A
    // picture handed out again (added false) adds no pixels: the budget is checked after the
    // click that asked for it has drawn.
    void trimAfterHandOutLocked(const QString& path, bool added);
    // Drops least recently used entries while the bytes counted are over limit: the pictures
    // only the cache keeps, or of those only the ones shown before and not in the group.
    void evictOldest(qint64 limit, bool shownOnly, const QString& handedOut);

    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
    QHash<QString, Shown> pixmaps_; // GUI thread only
    std::list<QString> lru_;        // entries holding pixels, least recently used first
    QString newest_;
    qint64 budget_;
    int decodes_ = 0;
    int unpacks_ = 0;
    QSet<QString> keep_;
    QSet<QString> group_;
    int keepScopes_ = 0;
    bool holdKept_ = false;
    bool trimPending_ = false;
    bool trimPosted_ = false;
    bool adoptPosted_ = false;
    PictureRelease released_;
    PackedCopies kept_;
    std::unique_ptr<QObject> context_; // queued adoptions and budget checks die with the cache
    PictureHelpers helpers_;           // last: its threads stop before the rest goes
};

} // namespace pictures
