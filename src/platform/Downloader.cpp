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

} // namespace

DownloadResult QtDownloader::download(const QString& url, const QString& localPath, const DownloadLimits& limits,
                                      const DownloadWatch& watch)
{
    using Failure = DownloadResult::Failure;
    DownloadResult result;

    const QUrl u(url, QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.failure = Failure::BadAddress;
        return result;
    }
    // The temporary file beside the target; dropped unless committed.
    AtomicFile file(localPath);
    if (!file.open()) {
        result.failure = writeFailure(file.fault());
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(limits.stallMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadBuffer);

    QEventLoop loop;
    bool stopped = false;
    auto stop = [&](Failure why) {
        if (result.failure == Failure::None)
            result.failure = why;
        stopped = true;
        if (reply->isRunning())
            reply->abort();
        loop.quit();
    };
    auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    auto announced = [&]() -> qint64 {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    };
    // Takes what has arrived: into the file for a success status, dropped otherwise; the size
    // limit counts every byte either way.
    auto take = [&] {
        while (!stopped && reply->bytesAvailable() > 0) {
            const qint64 room = limits.maxBytes - result.bytesReceived + 1;
            const QByteArray chunk = reply->read(qMin(qMin(reply->bytesAvailable(), room), kReadBuffer));
            if (chunk.isEmpty())
                break;
            result.bytesReceived += chunk.size();
            if (result.bytesReceived > limits.maxBytes) {
                stop(Failure::TooLarge);
            } else if (isSuccess(status()) && !file.write(chunk)) {
                stop(writeFailure(file.fault()));
            } else if (watch.progress && isSuccess(status())) {
                watch.progress(result.bytesReceived, announced());
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        if (isSuccess(status()) && announced() > limits.maxBytes)
            stop(Failure::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(Failure::TimedOut); });
    if (limits.deadlineMs > 0)
        deadline.start(limits.deadlineMs);

    // The rate: each progress window must bring its minimum, or the rest of an announced body
    // when less than that is left. A trickle of a byte every few seconds ends at the first
    // window; a slow but steady connection goes on.
    QTimer pace;
    qint64 atWindowStart = 0;
    QObject::connect(&pace, &QTimer::timeout, &loop, [&] {
        take();
        if (stopped)
            return;
        qint64 need = limits.minProgressBytes;
        if (const qint64 total = announced(); total >= 0)
            need = qMin(need, total - atWindowStart);
        if (result.bytesReceived - atWindowStart < need)
            stop(Failure::TooSlow);
        atWindowStart = result.bytesReceived;
    });
    if (limits.progressWindowMs > 0 && limits.minProgressBytes > 0)
        pace.start(limits.progressWindowMs);

    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (watch.cancelled())
            stop(Failure::Cancelled);
    });
    if (watch.cancelled)
        cancelPoll.start(kCancelPollMs);

    if (!reply->isFinished() && !stopped) {
        if (watch.answering) {
            InputGate gate(watch.answering);
            loop.exec();
        } else {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    deadline.stop();
    pace.stop();
    cancelPoll.stop();
    take();
    result.status = status();

    if (result.failure != Failure::None)
        return result;
    if (reply->error() != QNetworkReply::NoError && result.status == 0) {
        result.failure = Failure::Network;
        return result;
    }
    if (!isSuccess(result.status)) {
        result.failure = Failure::Status;
        return result;
    }
    // A connection closed before the announced length is a cut-off answer.
    const qint64 length = announced();
    if (reply->error() != QNetworkReply::NoError || (length >= 0 && length != result.bytesReceived)) {
        result.failure = Failure::CutOff;
        return result;
    }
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
