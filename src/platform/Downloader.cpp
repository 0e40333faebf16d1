#include "Downloader.h"

#include "InputGate.h"
#include "formats/AtomicFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// What Qt holds of an answer before it is written out.
constexpr qint64 kReadBuffer = 256 * 1024;

// How often the caller's cancel is asked for.
constexpr int kCancelPollMs = 100;

// Why the target could not be written, as the caller tells it.
DownloadResult::Failure writeFailure(AtomicFile::Fault fault)
{
    switch (fault) {
    case AtomicFile::Fault::FolderInPlace:
        return DownloadResult::Failure::FolderInPlace;
    case AtomicFile::Fault::NameTooLong:
        return DownloadResult::Failure::NameTooLong;
    default:
        return DownloadResult::Failure::Write;
    }
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// An http or https address with a host.
bool isWebAddress(const QUrl& u)
{
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// One request on its way into the temporary file: the reply, the loop that waits for it and
// the limits that may end it early.
class Transfer {
public:
    using Failure = DownloadResult::Failure;

    Transfer(const QUrl& url, AtomicFile& file, const DownloadLimits& limits, const DownloadWatch& watch)
        : file_(file), limits_(limits), watch_(watch)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(limits.stallMs);
        reply_.reset(manager_.get(request));
        reply_->setReadBufferSize(kReadBuffer);
    }

    // Waits for the answer and says how it went: its status, the bytes taken, and why it
    // failed (Failure::None when the whole of a success answer is in the temporary file).
    DownloadResult run()
    {
        watchReply();
        startLimits();
        wait();
        stopLimits();
        take();
        result_.status = status();
        if (result_.failure == Failure::None)
            result_.failure = judgeAnswer();
        return result_;
    }

private:
    // Ends the wait; the first reason given is the one reported.
    void stop(Failure why)
    {
        if (result_.failure == Failure::None)
            result_.failure = why;
        stopped_ = true;
        if (reply_->isRunning())
            reply_->abort();
        loop_.quit();
    }

    int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    qint64 announced() const
    {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }

    // Takes what has arrived: into the file for a success status, dropped otherwise; the size
    // limit counts every byte either way.
    void take()
    {
        while (!stopped_ && reply_->bytesAvailable() > 0) {
            const qint64 room = limits_.maxBytes - result_.bytesReceived + 1;
            const QByteArray chunk = reply_->read(qMin(qMin(reply_->bytesAvailable(), room), kReadBuffer));
            if (chunk.isEmpty())
                break;
            result_.bytesReceived += chunk.size();
            if (result_.bytesReceived > limits_.maxBytes) {
                stop(Failure::TooLarge);
            } else if (isSuccess(status()) && !file_.write(chunk)) {
                stop(writeFailure(file_.fault()));
            } else if (watch_.progress && isSuccess(status())) {
                watch_.progress(result_.bytesReceived, announced());
            }
        }
    }

    // The answer's headers (an announced body over the limit ends it at once), its pieces and
    // its end.
    void watchReply()
    {
        QObject::connect(reply_.get(), &QNetworkReply::metaDataChanged, &loop_, [this] {
            if (isSuccess(status()) && announced() > limits_.maxBytes)
                stop(Failure::TooLarge);
        });
        QObject::connect(reply_.get(), &QNetworkReply::readyRead, &loop_, [this] { take(); });
        QObject::connect(reply_.get(), &QNetworkReply::finished, &loop_, &QEventLoop::quit);
    }

    // The rate: each progress window must bring its minimum, or the rest of an announced body
    // when less than that is left. A trickle of a byte every few seconds ends at the first
    // window; a slow but steady connection goes on.
    void checkPace()
    {
        take();
        if (stopped_)
            return;
        qint64 need = limits_.minProgressBytes;
        if (const qint64 total = announced(); total >= 0)
            need = qMin(need, total - atWindowStart_);
        if (result_.bytesReceived - atWindowStart_ < need)
            stop(Failure::TooSlow);
        atWindowStart_ = result_.bytesReceived;
    }

    // The deadline, the rate check and the caller's cancel, each when asked for.
    void startLimits()
    {
        deadline_.setSingleShot(true);
        deadline_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline_, &QTimer::timeout, &loop_, [this] { stop(Failure::TimedOut); });
        if (limits_.deadlineMs > 0)
            deadline_.start(limits_.deadlineMs);

        QObject::connect(&pace_, &QTimer::timeout, &loop_, [this] { checkPace(); });
        if (limits_.progressWindowMs > 0 && limits_.minProgressBytes > 0)
            pace_.start(limits_.progressWindowMs);

        QObject::connect(&cancelPoll_, &QTimer::timeout, &loop_, [this] {
            if (watch_.cancelled())
                stop(Failure::Cancelled);
        });
        if (watch_.cancelled)
            cancelPoll_.start(kCancelPollMs);
    }

    void stopLimits()
    {
        deadline_.stop();
        pace_.stop();
        cancelPoll_.stop();
    }

    // The nested loop: only the watch's answering window takes input meanwhile.
    void wait()
    {
        if (reply_->isFinished() || stopped_)
            return;
        if (watch_.answering) {
            InputGate gate(watch_.answering);
            loop_.exec();
        } else {
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }

    // An answer that ran to its end: refused or reset before any status, an error status, or
    // cut off before its announced length. A redirect whose new address could not be reached
    // (refused, or redirects without end) failed for the connection, not for the redirect.
    Failure judgeAnswer() const
    {
        const bool redirected = result_.status >= 300 && result_.status <= 399;
        if (reply_->error() != QNetworkReply::NoError && (result_.status == 0 || redirected))
            return Failure::Network;
        if (!isSuccess(result_.status))
            return Failure::Status;
        const qint64 length = announced();
        if (reply_->error() != QNetworkReply::NoError || (length >= 0 && length != result_.bytesReceived))
            return Failure::CutOff;
        return Failure::None;
    }

    AtomicFile& file_;
    const DownloadLimits& limits_;
    const DownloadWatch& watch_;
    QNetworkAccessManager manager_;
    std::unique_ptr<QNetworkReply> reply_;
    QEventLoop loop_;
    QTimer deadline_;
    QTimer pace_;
    QTimer cancelPoll_;
    DownloadResult result_;
    bool stopped_ = false;
    qint64 atWindowStart_ = 0;
};

// A whole answer in the temporary file replaces the target once the watch accepts it.
DownloadResult putInPlace(AtomicFile& file, const DownloadWatch& watch, DownloadResult result)
{
    using Failure = DownloadResult::Failure;
    if (watch.accept && !watch.accept(file.temporaryPath())) {
        result.failure = Failure::Refused;
        return result;
    }
    // Everything on disk before the rename: a full disk fails here, the old file kept.
    if (!file.commit()) {
        result.failure = writeFailure(file.fault());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

DownloadResult QtDownloader::download(const QString& url, const QString& localPath, const DownloadLimits& limits,
                                      const DownloadWatch& watch)
{
    using Failure = DownloadResult::Failure;
    DownloadResult result;

    const QUrl u(url, QUrl::TolerantMode);
    if (!isWebAddress(u)) {
        result.failure = Failure::BadAddress;
        return result;
    }
    // The temporary file beside the target; dropped unless committed.
    AtomicFile file(localPath);
    if (!file.open()) {
        result.failure = writeFailure(file.fault());
        return result;
    }
    result = Transfer(u, file, limits, watch).run();
    if (result.failure != Failure::None)
        return result;
    return putInPlace(file, watch, result);
}
