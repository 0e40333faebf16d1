#pragma once
// Asynchronous HTTP GET, the stand-in for the desktop's HTTP component: a request is sent at
// once and polled for completion by the caller, which keeps the window events running.

#include <QByteArray>
#include <QString>
#include <memory>

class HttpRequest {
public:
    virtual ~HttpRequest() = default; // destroying a request that is still running aborts it
    // True once the answer is complete, or the request has failed or been refused.
    virtual bool isComplete() = 0;
    // The bytes received so far (the whole body once complete), whatever the HTTP status.
    virtual QByteArray responseBody() = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends a GET for url. Throws RunError(InvalidCall) when url is no http or https address.
    virtual std::unique_ptr<HttpRequest> get(const QString& url) = 0;
};

// The client on Qt Network: one network access manager per request, no cache, no cookies.
class QtHttpClient final : public HttpClient {
public:
    std::unique_ptr<HttpRequest> get(const QString& url) override;
};
