#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace testsupport {

namespace {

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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LocalHttpServer::onConnection()
{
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
    const qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("head", buffered);
        return;
    }
    socket->setProperty("head", QByteArray());
    const QList<QByteArray> lines = buffered.left(end).split('\n');
    HttpRequestRecord r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    const qsizetype q = r.target.indexOf('?');
    r.path = q < 0 ? r.target : r.target.left(q);
    r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray l = lines.at(i).trimmed();
        const qsizetype colon = l.indexOf(':');
        if (colon > 0)
            r.headers[l.left(colon).trimmed().toLower()] = l.mid(colon + 1).trimmed();
    }
    requests_.append(r);

    HttpAnswer a = handler_ ? handler_(r) : answers_.value(r.path, HttpAnswer{404, "not found"});
    if (a.kind == HttpAnswer::Kind::Never)
        return;
    if (a.delayMs > 0) {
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
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += a.kind == HttpAnswer::Kind::CutOff ? a.body.left(a.cutAfter) : a.body;
    socket->write(out);
    socket->disconnectFromHost(); // after the bytes are written
}

QString queryValue(const QByteArray& query, const QByteArray& key)
{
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
        keys.append(eq < 0 ? pair : pair.left(eq));
    }
    return keys;
}

} // namespace testsupport
