/*
 * Holds dropped pictures in two lists under mutex_ and frees them as a batch. The batch goes on
 * one timer shot, posted by the first retire after a release, or at once past the limit. The timer
 * is tied to context_, so a pending shot dies with this object.
 */
#include "PictureRelease.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace pictures {

namespace {

// How long the pictures wait: past the frame of the click that dropped them.
constexpr int kReleaseDelayMs = 50;

} // namespace

qint64 bytesOf(const QImage& image)
{
    return qint64(image.sizeInBytes());
}

qint64 bytesOf(const QPixmap& pixmap)
{
    // Estimated from depth: 800 by 600 at 32 bits gives 1,920,000 bytes.
    return qint64(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth()) / 8;
}

PictureRelease::PictureRelease(qint64 limitBytes) : limit_(limitBytes), context_(std::make_unique<QObject>()) {}

PictureRelease::~PictureRelease() = default;

void PictureRelease::retire(QPixmap pixmap)
{
    retire(pixmaps_, std::move(pixmap));
}

void PictureRelease::retire(QImage image)
{
    retire(images_, std::move(image));
}

template <class Picture>
void PictureRelease::retire(std::vector<Picture>& retired, Picture picture)
{
    // A shared picture keeps its memory through the other copy, so it is not held here.
    if (picture.isNull() || !picture.isDetached())
        return;
    std::vector<QPixmap> pixmaps; // what goes at once is freed after the lock
    std::vector<QImage> images;
    std::lock_guard lock(mutex_);
    bytes_ += bytesOf(picture);
    retired.push_back(std::move(picture));
    // The picture just added goes in the batch freed at once.
    if (bytes_ > limit_ || !QCoreApplication::instance()) {
        pixmaps.swap(pixmaps_);
        images.swap(images_);
        bytes_ = 0;
        return;
    }
    // posted_ keeps one shot pending at a time; releaseNow clears it.
    if (!posted_) {
        posted_ = true;
        QTimer::singleShot(kReleaseDelayMs, context_.get(), [this] { releaseNow(); });
    }
}

void PictureRelease::releaseNow()
{
    std::vector<QPixmap> pixmaps;
    std::vector<QImage> images;
    {
        std::lock_guard lock(mutex_);
        posted_ = false;
        pixmaps.swap(pixmaps_);
        images.swap(images_);
        bytes_ = 0;
    }
    // Freed here, without the lock.
}

void PictureRelease::setLimit(qint64 bytes)
{
    std::lock_guard lock(mutex_);
    limit_ = bytes;
}

} // namespace pictures
