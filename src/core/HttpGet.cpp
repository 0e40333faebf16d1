#include "HttpGet.h"

#include "ErrorGuard.h"
#include "formats/Columns.h"
#include "formats/Cp936.h"
#include "platform/HttpClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>

const QString HttpTimeoutText = QStringLiteral("error-timeout，网络状况不好，请重试！");

namespace {

const QString kRoutine = QStringLiteral("getHtmlStr");
constexpr int kPollMs = 10;
// The answers fetched here are short texts (the update manifest, the error report's reply).
constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

HttpClient*& injectedClient()
{
    static HttpClient* c = nullptr;
    return c;
}

HttpClient& client()
{
    static QtHttpClient qt;
    return injectedClient() ? *injectedClient() : qt;
}

} // namespace

void setHttpClient(HttpClient* c)
{
    injectedClient() = c;
}

QString getHtmlStr(const QString& address, int16_t timeoutSeconds, HttpErrors errors)
{
    // A failing statement is skipped; it is reported unless this is the error report's own GET.
    auto run = [&](auto&& statement) {
        if (errors == HttpErrors::Report)
            errors::guarded(kRoutine, statement);
        else
            errors::guardedSilent(statement);
    };

    std::unique_ptr<HttpRequest> request;
    run([&] { request = client().get(address, kMaxAnswerBytes); });

    // An error while asking for completion counts as "not complete yet".
    auto complete = [&] {
        bool done = false;
        errors::guardedSilent([&] { done = request && request->isComplete(); });
        return done;
    };

    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qint64(timeoutSeconds) * 1000;
    bool timedOut = false;

    // The wait: a nested event loop, woken every few milliseconds to look at the request and
    // the clock. Everything else (timers, input, other GETs) runs meanwhile.
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (complete()) {
            loop.quit();
        } else if (clock.elapsed() > limitMs) {
            timedOut = true;
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    poll.stop();

    if (timedOut)
        return HttpTimeoutText;

    // Only a whole answer with a success status is an answer: an error page, a cut-off or an
    // over-long body, a refused or failed request give no text at all.
    QString text;
    run([&] {
        if (!request || !request->isWhole())
            return;
        const int status = request->status();
        if (status >= 200 && status <= 299)
            text = columns::trim(cp936::decode(request->responseBody()));
    });
    return text;
}
