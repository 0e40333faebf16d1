#pragma once
// The picture cache's helper threads, from a thread pool of the toolkit's: they decode the
// files asked for ahead (the latest request replaces what an earlier one queued and no thread
// started), and run the packing jobs, which wait for the decodes: those are for what the
// candidate sees next. What a decode or a packing does is the cache's (the functions given).

#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace pictures {

class PictureHelpers {
public:
    // decode runs on a helper thread for each file taken from the queue.
    explicit PictureHelpers(std::function<void(const QString& path)> decode);
    ~PictureHelpers();
    PictureHelpers(const PictureHelpers&) = delete;
    PictureHelpers& operator=(const PictureHelpers&) = delete;

    // Queues the files (first ones first) in place of those queued before; files being decoded
    // now are not queued again.
    void request(const QStringList& paths);
    // The file will not be decoded ahead: taken out of the queue, and a decode of it under way
    // is waited for (its result is in the cache when this returns).
    void withdraw(const QString& path);
    // Queues a packing job for the file, in place of one queued for it before.
    void pack(const QString& path, std::function<void()> job);

    // Until nothing is queued or running; with a limit, at most that many milliseconds: true
    // when nothing was left.
    void waitIdle();
    bool waitIdleFor(int milliseconds);
    // Drops what is queued; with wait, also waits for the jobs under way.
    void clearQueues(bool wait);
    // Drops what is queued and ends the threads after the jobs under way (the application is
    // going away); a later request starts threads again.
    void stop();

private:
    struct PackJob {
        QString path;
        std::function<void()> run;
    };
    bool idleLocked() const;
    void startLocked();
    // A pool thread: runs jobs until none is left.
    void drain();

    std::function<void(const QString&)> decode_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::deque<QString> queue_;
    QStringList decoding_;
    std::deque<PackJob> packs_;
    int packing_ = 0;
    int draining_ = 0; // pool threads in drain()
    int threads_ = 1;
    QThreadPool pool_;
};

} // namespace pictures
