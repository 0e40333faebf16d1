#include "Downloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// What Qt holds of an answer before it is written out.
constexpr qint64 kReadBuffer = 256 * 1024;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

DownloadResult QtDownloader::download(const QString& url, const QString& localPath, const DownloadLimits& limits)
{
    using Failure = DownloadResult::Failure;
    DownloadResult result;

    const QUrl u(url, QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.failure = Failure::BadAddress;
        return result;
    }
    if (!QFileInfo(localPath).absoluteDir().exists()) {
        result.failure = Failure::Write;
        return result;
    }
    // The temporary file beside the target; dropped unless committed.
    QSaveFile file(localPath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        result.failure = Failure::Write;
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
            } else if (isSuccess(status()) && file.write(chunk) != chunk.size()) {
                stop(Failure::Write);
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (isSuccess(status()) && length.isValid() && length.toLongLong() > limits.maxBytes)
            stop(Failure::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(Failure::TimedOut); });
    deadline.start(limits.deadlineMs);

    if (!reply->isFinished() && !stopped)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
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
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError || (length.isValid() && length.toLongLong() != result.bytesReceived)) {
        result.failure = Failure::CutOff;
        return result;
    }
    // Everything on disk before the rename: a full disk fails here, the old file kept.
    if (!file.flush() || !file.commit()) {
        result.failure = Failure::Write;
        return result;
    }
    result.ok = true;
    return result;
}
