/*
 * Serves set HTTP answers on a loopback port the system picks. Each connection collects its
 * request head across reads, parses it into a record that is kept, and takes its answer from the
 * handler if one is set, else from the per-path table, else a 404. The answer goes out at once or
 * after its delay, with the body sent whole, cut, in timed pieces or without end. Every body write
 * passes through sendBody, which is what bodyBytesSent counts.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace testsupport {

namespace {

// Only the status line's reason phrase depends on this; unlisted codes still go out, with the word
// "Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() : server_(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() and baseUrl() read back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 LocalHttpServer::port() const
{
    return server_->serverPort();
}

void LocalHttpServer::serve(const QByteArray& path, HttpAnswer answer)
{
    answers_[path] = std::move(answer);
}

void LocalHttpServer::setHandler(std::function<HttpAnswer(const HttpRequestRecord&)> handler)
{
    handler_ = std::move(handler);
}

QString LocalHttpServer::refusedUrl()
{
    // The port is bound, read and released, so nothing listens on it once the probe closes.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LocalHttpServer::onConnection()
{
    // One newConnection signal can stand for several sockets, so all pending ones are drained;
    // each is deleted once its peer disconnects.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadable(QTcpSocket* socket)
{
    // The whole head has to be there; requests carry no body.
    QByteArray buffered = socket->property("head").toByteArray() + socket->readAll();
    // A head that arrives in pieces waits in the socket's "head" property: "GET /
    // HTTP/1.1\r\nHost: x\r" and then "\n\r\n" is parsed only on the second read.
    const qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("head", buffered);
        return;
    }
    // Clearing the buffer lets a later request on the same socket start fresh; bytes after the
    // blank line are dropped.
    socket->setProperty("head", QByteArray());
    const QList<QByteArray> lines = buffered.left(end).split('\n');
    HttpRequestRecord r;
    // "GET /a?b=1 HTTP/1.1" gives method "GET", target "/a?b=1", path "/a" and query "b=1".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    const qsizetype q = r.target.indexOf('?');
    r.path = q < 0 ? r.target : r.target.left(q);
    r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray l = lines.at(i).trimmed();
        const qsizetype colon = l.indexOf(':');
        // Lines with no colon, or starting with one, are skipped; a repeated header name keeps its
        // last value.
        if (colon > 0)
            r.headers[l.left(colon).trimmed().toLower()] = l.mid(colon + 1).trimmed();
    }
    // Recorded before answering, so requests answered with Never are listed too.
    requests_.append(r);

    HttpAnswer a = handler_ ? handler_(r) : answers_.value(r.path, HttpAnswer{404, "not found"});
    if (a.kind == HttpAnswer::Kind::Never)
        return;
    if (a.delayMs > 0) {
        // The guard skips the delayed answer when the socket was deleted after a disconnect in the
        // meantime.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(a.delayMs, this, [this, guard, a] {
            if (guard)
                answer(guard, a);
        });
        return;
    }
    answer(socket, a);
}

void LocalHttpServer::answer(QTcpSocket* socket, const HttpAnswer& a)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    head += "Content-Type: " + a.contentType + "\r\n";
    if (!a.location.isEmpty())
        head += "Location: " + a.location + "\r\n";
    // Without Content-Length and with "Connection: close", the client finds the end of an Endless
    // body only when the connection closes.
    if (a.kind != HttpAnswer::Kind::Endless) {
        const qint64 length = a.announcedLength >= 0 ? a.announcedLength : a.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    switch (a.kind) {
    // Trickle and Endless return before disconnecting; their timer or bytesWritten handler decides
    // when the connection ends.
    case HttpAnswer::Kind::Trickle:
        startTrickle(socket, a);
        return;
    case HttpAnswer::Kind::Endless:
        startEndless(socket, a);
        return;
    case HttpAnswer::Kind::CutOff:
        sendBody(socket, a.body.left(a.cutAfter));
        break;
    default:
        sendBody(socket, a.body);
        break;
    }
    socket->disconnectFromHost(); // after the bytes are written
}

void LocalHttpServer::sendBody(QTcpSocket* socket, const QByteArray& bytes)
{
    // Counts bytes handed to the socket, not bytes the client has received.
    bodyBytesSent_ += bytes.size();
    socket->write(bytes);
}

void LocalHttpServer::startTrickle(QTcpSocket* socket, const HttpAnswer& a)
{
    auto* timer = new QTimer(socket);
    // The counter is shared so the timer's slot keeps its place between ticks. With a 5-byte body
    // and 2-byte pieces, ticks send 2, 2 and 1 bytes, and the fourth tick closes; the first piece
    // goes out only after one interval.
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = a.body;
    const int piece = qMax(1, a.trickleBytes);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, body, piece] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        sendBody(socket, body.mid(*sent, piece));
        *sent += piece;
    });
    timer->start(a.trickleMs);
}

void LocalHttpServer::startEndless(QTcpSocket* socket, const HttpAnswer& a)
{
    // More is written only when little is still waiting, so the server itself holds little.
    const QByteArray chunk = a.body.isEmpty() ? QByteArray(4096, 'x') : a.body.repeated(qMax<qsizetype>(1, 65536 / a.body.size()));
    auto more = [this, socket, chunk] {
        // Refills only while connected and while less than one chunk waits, so a client that stops
        // reading stops the writing.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size())
            sendBody(socket, chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

QString queryValue(const QByteArray& query, const QByteArray& key)
{
    // The first matching key wins; a key with no "=" gives "".
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QByteArray k = eq < 0 ? pair : pair.left(eq);
        if (k == key)
            return QUrl::fromPercentEncoding(eq < 0 ? QByteArray() : pair.mid(eq + 1));
    }
    return QString();
}

QList<QByteArray> queryKeys(const QByteArray& query)
{
    QList<QByteArray> keys;
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // An empty query yields one empty key; repeated keys are all kept.
        keys.append(eq < 0 ? pair : pair.left(eq));
    }
    return keys;
}

} // namespace testsupport
