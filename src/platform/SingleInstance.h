#pragma once
// The previous-instance test: a per-user lock file held with flock() for the life of the
// process. The kernel releases the lock when the process ends, however it ends, so a crashed
// copy never blocks the next start.

#include <QString>

class SingleInstanceLock {
public:
    // lockFilePath empty: "webeditor-trainer.lock" in the user's runtime folder.
    explicit SingleInstanceLock(QString lockFilePath = {});
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock without waiting. Returns false only when another holder has it; when the
    // lock file cannot be opened at all the test cannot be made and the start goes on (true).
    bool tryAcquire();
    bool isHeld() const { return held_; }
    void release();

    QString filePath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
    bool held_ = false;
};

// The lock of this program, held from the first call until the process ends.
// Returns true when another copy of the program holds it.
bool anotherCopyRunning();
