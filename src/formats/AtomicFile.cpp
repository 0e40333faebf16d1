/*
 * Replaces a file in one step. open creates an exclusive temporary beside the target with a random
 * six-character suffix, write appends to it, and commit syncs, closes and renames it over the
 * target. Any failure records a Fault, mapped from errno where there is one, and cancel closes and
 * deletes the temporary. The destructor also runs cancel, so an abandoned or failed write leaves
 * the target as it was. Calls go open, then write as often as needed, then commit.
 */
#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMark = QStringLiteral(".wtmp-");
constexpr int kRandomChars = 6;

QString randomChars()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < kRandomChars; ++i)
        s.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]));
    return s;
}

// The longest name the folder's file system takes, in bytes.
qint64 nameLimitOf(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or it fails; 255 bytes is then assumed.
    return limit > 0 ? limit : 255;
}

// The file's name, cut so that the temporary's whole name fits the limit.
QString temporaryBase(const QString& name, qint64 limit)
{
    // With a 255-byte limit the base gets 255 - 6 - 6 = 243 bytes.
    const qint64 room = limit - QFile::encodeName(kMark).size() - kRandomChars;
    QString base = name;
    while (!base.isEmpty() && QFile::encodeName(base).size() > room)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base;
}

} // namespace

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::isTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.*\\.wtmp-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

bool AtomicFile::fail(Fault fault)
{
    fault_ = fault;
    cancel();
    return false;
}

bool AtomicFile::failWithErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return fail(Fault::FolderMissing);
    case EISDIR:
        return fail(Fault::FolderInPlace);
    case ENAMETOOLONG:
        return fail(Fault::NameTooLong);
    case EACCES:
    case EPERM:
    case EROFS:
        return fail(Fault::PermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return fail(Fault::DiskFull);
    default:
        return fail(Fault::Other);
    }
}

bool AtomicFile::open()
{
    cancel();
    fault_ = Fault::None;
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(Fault::FolderMissing);
    const QByteArray target = QFile::encodeName(path_);
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return fail(Fault::FolderInPlace);
    const qint64 limit = nameLimitOf(folder);
    // A name that is itself too long is refused before any temporary is tried.
    if (QFile::encodeName(info.fileName()).size() > limit)
        return fail(Fault::NameTooLong);
    const QString base = folder + QLatin1Char('/') + temporaryBase(info.fileName(), limit) + kMark;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = base + randomChars();
        // O_EXCL refuses an existing name, so only EEXIST leads to another random suffix, up to
        // 100 tries.
        fd_ = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = candidate;
            // The new file keeps the old one's permissions.
            if (exists)
                (void)::fchmod(fd_, st.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            return failWithErrno(errno);
    }
    return fail(Fault::Other);
}

bool AtomicFile::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return fault_ == Fault::None ? fail(Fault::Other) : false;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failWithErrno(errno);
        }
        // A write that moves no bytes would never finish the loop, so it counts as a full disk.
        if (n == 0)
            return fail(Fault::DiskFull);
        done += n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return fault_ == Fault::None ? fail(Fault::Other) : false;
    // Syncing before the rename makes the data reach the disk before the target's name points to
    // it.
    if (::fsync(fd_) != 0)
        return failWithErrno(errno);
    const int fd = fd_;
    // fd_ is cleared before close, so after a failing close cancel does not close it again but
    // still deletes the temporary.
    fd_ = -1;
    if (::close(fd) != 0)
        return failWithErrno(errno);
    // rename(2) replaces the file in one step; a folder in its place is refused (EISDIR).
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        return failWithErrno(errno);
    // After the rename the temporary name no longer exists; clearing it keeps cancel, and so the
    // destructor, from unlinking that name.
    temporary_.clear();
    return true;
}

void AtomicFile::cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}
