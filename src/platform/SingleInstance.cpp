#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(QString lockFilePath) : path_(std::move(lockFilePath))
{
    if (path_.isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty())
            dir = QDir::tempPath();
        path_ = dir + QStringLiteral("/webeditor-trainer.lock");
    }
}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

bool SingleInstanceLock::tryAcquire()
{
    if (held_)
        return true;
    if (fd_ < 0) {
        const QByteArray name = QFile::encodeName(path_);
        // No symlink following: the lock file is never a way to touch another file.
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0)
            fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd_ < 0)
            return true;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        held_ = true;
        return true;
    }
    if (errno == EWOULDBLOCK)
        return false;
    return true; // locking not supported here: no test can be made
}

void SingleInstanceLock::release()
{
    if (fd_ >= 0) {
        ::close(fd_); // closing the descriptor drops the lock
        fd_ = -1;
    }
    held_ = false;
}

bool anotherCopyRunning()
{
    static SingleInstanceLock lock;
    return !lock.tryAcquire();
}
