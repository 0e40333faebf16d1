#include "HttpClient.h"

#include "formats/RunError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

class QtHttpRequest final : public HttpRequest {
public:
    explicit QtHttpRequest(const QUrl& url)
    {
        QNetworkRequest req(url);
        req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        reply_.reset(manager_.get(req));
    }

    ~QtHttpRequest() override
    {
        if (reply_ && reply_->isRunning())
            reply_->abort();
    }

    bool isComplete() override { return reply_->isFinished(); }

    QByteArray responseBody() override
    {
        // Keep what was read before, so repeated calls see the whole body.
        body_.append(reply_->readAll());
        return body_;
    }

private:
    QNetworkAccessManager manager_;
    std::unique_ptr<QNetworkReply> reply_;
    QByteArray body_;
};

} // namespace

std::unique_ptr<HttpRequest> QtHttpClient::get(const QString& url)
{
    const QUrl u(url, QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw RunError(RunError::InvalidCall, RunError::describe(RunError::InvalidCall) + ": " + url);
    return std::make_unique<QtHttpRequest>(u);
}
