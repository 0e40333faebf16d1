/*
 * Runs decodes and packing jobs on at most threads_ pool threads, which share one set of queues
 * under mutex_. request and pack add work and start drain loops; each loop takes decodes before
 * packing jobs and runs them with the lock released. withdraw, the idle waits and clearQueues
 * sleep on done_, which drain notifies after every job and again when it exits.
 */
#include "PictureHelpers.h"

#include <algorithm>
#include <chrono>

namespace pictures {

PictureHelpers::PictureHelpers(std::function<void(const QString&)> decode) : decode_(std::move(decode))
{
    // A few, so that a page's pictures are decoded side by side; one core stays with the GUI
    // thread.
    threads_ = std::clamp(QThread::idealThreadCount() - 1, 1, 3);
    // With an ideal count of 8 this is 3; with an ideal count of 1 or 2 it is 1.
    pool_.setMaxThreadCount(threads_);
}

PictureHelpers::~PictureHelpers()
{
    stop();
}

void PictureHelpers::stop()
{
    // With the queues emptied, each drain loop returns after its current job, so waitForDone does
    // not also run what was queued.
    clearQueues(true);
    pool_.waitForDone();
}

void PictureHelpers::request(const QStringList& paths)
{
    std::lock_guard lock(mutex_);
    queue_.clear();
    for (const QString& p : paths) {
        // Files in decoding_ are skipped, and a path listed twice keeps its first place.
        if (!decoding_.contains(p) && std::find(queue_.begin(), queue_.end(), p) == queue_.end())
            queue_.push_back(p);
    }
    startLocked();
}

void PictureHelpers::withdraw(const QString& path)
{
    std::unique_lock lock(mutex_);
    std::erase(queue_, path);
    done_.wait(lock, [&] { return !decoding_.contains(path); });
}

void PictureHelpers::pack(const QString& path, std::function<void()> job)
{
    std::lock_guard lock(mutex_);
    std::erase_if(packs_, [&](const PackJob& j) { return j.path == path; });
    packs_.push_back({path, std::move(job)});
    startLocked();
}

void PictureHelpers::startLocked()
{
    const int jobs = int(queue_.size() + packs_.size());
    // One more loop per pending job, up to threads_: with one loop running and two jobs queued,
    // draining_ goes from 1 to 2 and stops there.
    while (draining_ < threads_ && draining_ < jobs) {
        ++draining_;
        pool_.start([this] { drain(); });
    }
}

void PictureHelpers::drain()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!queue_.empty()) {
            const QString path = queue_.front();
            queue_.pop_front();
            // Listed so that request skips this path and withdraw waits for it.
            decoding_.append(path);
            lock.unlock();
            decode_(path);
            lock.lock();
            decoding_.removeOne(path);
        } else if (!packs_.empty()) {
            PackJob job = std::move(packs_.front());
            packs_.pop_front();
            ++packing_;
            lock.unlock();
            job.run();
            job.run = nullptr; // what the job holds goes on this thread
            lock.lock();
            --packing_;
        } else {
            break;
        }
        done_.notify_all();
    }
    // Decremented under the same lock that found both queues empty, so work queued after this sees
    // the lower count and starts a new loop.
    --draining_;
    done_.notify_all();
}

bool PictureHelpers::idleLocked() const
{
    return queue_.empty() && decoding_.isEmpty() && packs_.empty() && packing_ == 0;
}

void PictureHelpers::waitIdle()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return idleLocked(); });
}

bool PictureHelpers::waitIdleFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return idleLocked(); });
}

void PictureHelpers::clearQueues(bool wait)
{
    std::unique_lock lock(mutex_);
    queue_.clear();
    packs_.clear();
    if (wait)
        done_.wait(lock, [&] { return draining_ == 0; });
}

} // namespace pictures
