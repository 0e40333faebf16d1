#pragma once
// Asynchronous HTTP GET, the stand-in for the desktop's HTTP component: a request is sent at
// once and polled for completion by the caller, which keeps the window events running.

#include <QByteArray>
#include <QString>
#include <memory>

class HttpRequest {
public:
    virtual ~HttpRequest() = default; // destroying a request that is still running aborts it
    // True once the answer is complete, or the request has failed, been refused or been
    // abandoned for its size.
    virtual bool isComplete() = 0;
    // The bytes received so far (the whole body once complete), whatever the HTTP status.
    virtual QByteArray responseBody() = 0;
    // The answer's HTTP status; 0 while no answer head has arrived or when none came.
    virtual int status() = 0;
    // True once complete when the whole body arrived without a network error: not cut off
    // before its announced length, not over the size limit.
    virtual bool isWhole() = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends a GET for url. A body longer than maxBytes (announced or received) ends the
    // request at once as not whole. Throws RunError(InvalidCall) when url is no http or https
    // address.
    virtual std::unique_ptr<HttpRequest> get(const QString& url, qint64 maxBytes) = 0;
};

// The client on Qt Network: one network access manager per request, no cache, no cookies.
// The body is taken from the socket as it arrives, so no more than the limit is ever held.
class QtHttpClient final : public HttpClient {
public:
    std::unique_ptr<HttpRequest> get(const QString& url, qint64 maxBytes) override;
};
