#pragma once
// A small HTTP/1.1 server on 127.0.0.1 inside the test process, run by the same event loop
// as the code under test (which pumps events while it waits). Answers are set per path; every
// request is recorded.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

struct HttpAnswer {
    enum class Kind {
        Normal,  // status line, headers, the whole body, then the connection is closed
        Never,   // the request is read and never answered; the connection stays open
        CutOff,  // announces the whole body, sends cutAfter bytes of it, then closes
    };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html";
    Kind kind = Kind::Normal;
    int delayMs = 0;   // the answer is sent this long after the request arrived
    int cutAfter = 0;  // CutOff: bytes of the body sent

    static HttpAnswer ok(QByteArray body) { return {200, std::move(body)}; }
    static HttpAnswer withStatus(int code, QByteArray body) { return {code, std::move(body)}; }
    static HttpAnswer never() { HttpAnswer a; a.kind = Kind::Never; return a; }
    static HttpAnswer cutOff(QByteArray body, int sendBytes)
    {
        HttpAnswer a{200, std::move(body)};
        a.kind = Kind::CutOff;
        a.cutAfter = sendBytes;
        return a;
    }
};

struct HttpRequestRecord {
    QByteArray method;
    QByteArray target;  // path and query exactly as sent
    QByteArray path;    // target without the query
    QByteArray query;   // after "?", still percent-encoded
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>", no closing "/".
    QString baseUrl() const;
    QString url(const QString& pathAndQuery) const { return baseUrl() + pathAndQuery; }
    quint16 port() const;

    // The answer for one path (query ignored); other paths get 404 "not found".
    void serve(const QByteArray& path, HttpAnswer answer);
    // An answer computed per request (takes precedence over serve()).
    void setHandler(std::function<HttpAnswer(const HttpRequestRecord&)> handler);

    const QList<HttpRequestRecord>& requests() const { return requests_; }

    // An address on 127.0.0.1 where nothing listens (connections are refused).
    static QString refusedUrl();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpAnswer& a);

    QTcpServer* server_;
    QMap<QByteArray, HttpAnswer> answers_;
    std::function<HttpAnswer(const HttpRequestRecord&)> handler_;
    QList<HttpRequestRecord> requests_;
};

// The value of one key of a query, percent-decoded as UTF-8 (empty when absent).
QString queryValue(const QByteArray& query, const QByteArray& key);
// The keys of a query in their order.
QList<QByteArray> queryKeys(const QByteArray& query);

} // namespace testsupport
