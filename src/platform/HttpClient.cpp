/*
 * Sends a GET through Qt Network with caching off and collects the answer's body in memory, capped
 * at maxBytes. Each QtHttpRequest owns its own access manager and reply. The reply's
 * metaDataChanged and readyRead signals drive checkAnnounced and take, which move bytes out of
 * Qt's bounded read buffer into body_. Once the cap is passed, giveUp marks the request too long,
 * frees the body and aborts the reply; from then on isComplete is true and isWhole false.
 * QtHttpClient::get checks the address before any request exists.
 */
#include "HttpClient.h"

#include "formats/RunError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// What Qt holds of an answer before the request has taken it.
constexpr qint64 kReadBuffer = 256 * 1024;

class QtHttpRequest final : public HttpRequest {
public:
    QtHttpRequest(const QUrl& url, qint64 maxBytes) : maxBytes_(maxBytes)
    {
        QNetworkRequest req(url);
        req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // reply_ is declared after manager_, so it is destroyed first, while the manager that made
        // it still exists.
        reply_.reset(manager_.get(req));
        reply_->setReadBufferSize(kReadBuffer);
        QObject::connect(reply_.get(), &QNetworkReply::metaDataChanged, reply_.get(), [this] { checkAnnounced(); });
        QObject::connect(reply_.get(), &QNetworkReply::readyRead, reply_.get(), [this] { take(); });
    }

    ~QtHttpRequest() override
    {
        if (reply_ && reply_->isRunning())
            reply_->abort();
    }

    // tooLong_ alone counts as complete, without waiting for the aborted reply to finish.
    bool isComplete() override { return tooLong_ || reply_->isFinished(); }

    QByteArray responseBody() override
    {
        take();
        return body_;
    }

    int status() override { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    bool isWhole() override
    {
        if (!isComplete() || tooLong_)
            return false;
        take();
        if (tooLong_ || reply_->error() != QNetworkReply::NoError)
            return false;
        // A connection closed before the announced length is a cut-off answer.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // Without a Content-Length header, any complete body counts as whole. With one, 500
        // announced and 480 stored is a cut-off answer.
        return !length.isValid() || length.toLongLong() == body_.size();
    }

private:
    // A body announced longer than the limit is refused before any of it is read.
    void checkAnnounced()
    {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes_)
            giveUp();
    }

    void take()
    {
        if (tooLong_)
            return;
        // The +1 lets one byte past the cap be read so that the overflow is seen. With maxBytes
        // 100 and 90 stored, room is 11, and reaching 101 bytes calls giveUp.
        const qint64 room = maxBytes_ - body_.size() + 1;
        body_.append(reply_->read(qMin(reply_->bytesAvailable(), room)));
        if (body_.size() > maxBytes_)
            giveUp();
    }

    void giveUp()
    {
        tooLong_ = true;
        body_.clear();
        body_.squeeze();
        if (reply_->isRunning())
            reply_->abort();
    }

    QNetworkAccessManager manager_;
    std::unique_ptr<QNetworkReply> reply_;
    QByteArray body_;
    qint64 maxBytes_;
    bool tooLong_ = false;
};

} // namespace

std::unique_ptr<HttpRequest> QtHttpClient::get(const QString& url, qint64 maxBytes)
{
    const QUrl u(url, QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw RunError(RunError::InvalidCall, RunError::describe(RunError::InvalidCall) + ": " + url);
    return std::make_unique<QtHttpRequest>(u, maxBytes);
}
