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
        Trickle, // announces the whole body, then sends it trickleBytes at a time every trickleMs, then closes
        Endless, // no announced length; repeats the body for as long as the client reads
    };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html";
    Kind kind = Kind::Normal;
    int delayMs = 0;   // the answer is sent this long after the request arrived
    int cutAfter = 0;  // CutOff: bytes of the body sent
    int trickleMs = 1000; // Trickle: pause between two pieces
    int trickleBytes = 1; // Trickle: bytes per piece
    qint64 announcedLength = -1; // Normal: the Content-Length sent in place of the body's size
    QByteArray location;         // sent as the Location header when not empty

    static HttpAnswer ok(QByteArray body) { return {200, std::move(body)}; }
    static HttpAnswer redirect(QByteArray to)
    {
        HttpAnswer a{302, {}};
        a.location = std::move(to);
        return a;
    }
    static HttpAnswer withStatus(int code, QByteArray body) { return {code, std::move(body)}; }
    static HttpAnswer never() { HttpAnswer a; a.kind = Kind::Never; return a; }
    static HttpAnswer cutOff(QByteArray body, int sendBytes)
    {
        HttpAnswer a{200, std::move(body)};
        a.kind = Kind::CutOff;
        a.cutAfter = sendBytes;
        return a;
    }
    // Sends the body whole but announces a longer (or shorter) one.
    static HttpAnswer announcing(qint64 length, QByteArray body)
    {
        HttpAnswer a{200, std::move(body)};
        a.announcedLength = length;
        return a;
    }
    static HttpAnswer trickle(QByteArray body, int everyMs)
    {
        HttpAnswer a{200, std::move(body)};
        a.kind = Kind::Trickle;
        a.trickleMs = everyMs;
        return a;
    }
    // A slow but steady sender: pieces of bytesPerPiece every everyMs.
    static HttpAnswer steady(QByteArray body, int bytesPerPiece, int everyMs)
    {
        HttpAnswer a = trickle(std::move(body), everyMs);
        a.trickleBytes = bytesPerPiece;
        return a;
    }
    // An endless body of the given status, made of the pattern repeated.
    static HttpAnswer endless(int status = 200, QByteArray pattern = QByteArray(4096, 'x'))
    {
        HttpAnswer a{status, std::move(pattern)};
        a.kind = Kind::Endless;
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
    // Body bytes handed to the sockets so far (all answers).
    qint64 bodyBytesSent() const { return bodyBytesSent_; }

    // An address on 127.0.0.1 where nothing listens (connections are refused).
    static QString refusedUrl();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpAnswer& a);
    void sendBody(QTcpSocket* socket, const QByteArray& bytes);
    void startTrickle(QTcpSocket* socket, const HttpAnswer& a);
    void startEndless(QTcpSocket* socket, const HttpAnswer& a);

    QTcpServer* server_;
    QMap<QByteArray, HttpAnswer> answers_;
    std::function<HttpAnswer(const HttpRequestRecord&)> handler_;
    QList<HttpRequestRecord> requests_;
    qint64 bodyBytesSent_ = 0;
};

// The value of one key of a query, percent-decoded as UTF-8 (empty when absent).
QString queryValue(const QByteArray& query, const QByteArray& key);
// The keys of a query in their order.
QList<QByteArray> queryKeys(const QByteArray& query);

} // namespace testsupport
