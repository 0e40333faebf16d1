#pragma once
// Pictures the picture cache drops on the GUI thread, freed once the event loop has gone on,
// not inside the click or paint that dropped them: freeing a screen-sized picture hands its
// memory back to the system, which costs. Past a limit's worth waiting (the cache's budget),
// they go at once; so they do with no application to run the event loop.

#include <QImage>
#include <QPixmap>

#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace pictures {

// The bytes a picture's pixels take.
qint64 bytesOf(const QImage& image);
qint64 bytesOf(const QPixmap& pixmap);

class PictureRelease {
public:
    explicit PictureRelease(qint64 limitBytes);
    ~PictureRelease();
    PictureRelease(const PictureRelease&) = delete;
    PictureRelease& operator=(const PictureRelease&) = delete;

    // Takes a dropped picture to free later; one held elsewhere too (a window shows it) is
    // not freed by dropping it here and is let go of at once. GUI thread.
    void retire(QPixmap pixmap);
    void retire(QImage image);
    // Frees every picture waiting now.
    void releaseNow();
    void setLimit(qint64 bytes);

private:
    template <class Picture>
    void retire(std::vector<Picture>& retired, Picture picture);

    std::mutex mutex_;
    std::vector<QPixmap> pixmaps_;
    std::vector<QImage> images_;
    qint64 bytes_ = 0;
    qint64 limit_;
    bool posted_ = false;
    std::unique_ptr<QObject> context_; // a queued release dies with this
};

} // namespace pictures
