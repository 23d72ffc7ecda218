/*
 * Collects the bytes of each connection in m_buffers until a whole request has arrived, records
 * it, and then picks an answer. The responder is asked first, then routes are searched, and mode
 * decides when neither has an answer. One request per connection is served: the generated headers
 * announce "Connection: close". All work runs in socket and timer callbacks, so an event loop must
 * be running in the server's thread.
 */
#include "support/FakeHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

// Connections with this as their context last until the QObject base is destroyed, later than the
// members. Without the disconnect, a socket closing along with m_server would run the lambda that
// touches m_buffers.
FakeHttpServer::~FakeHttpServer()
{
    // Connections still open (a hanging answer) close with the server, after the buffers are gone.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        QObject::disconnect(socket, nullptr, this, nullptr);
}

// Port 0 lets the system choose a free port, so servers can run side by side. baseUrl() has a
// usable port only after this has succeeded.
bool FakeHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

void FakeHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The buffer goes with the connection, so a later socket at the same address cannot
        // inherit old bytes. deleteLater is needed because the socket is still emitting this
        // signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// May run several times for one request, as TCP can deliver it in pieces; it returns early until
// headers and body are complete.
void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With the blank line found at 40 and a Content-Length of 5, the request is complete at 40 + 4
    // + 5 = 49 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    requests.append(request);

    Route answered;
    const bool responderAnswered = responder && responder(request, &answered);
    auto route = routes.constFind(request.target);
    if (route == routes.cend()) // a route for the path answers whatever the query
        route = routes.constFind(request.target.left(request.target.indexOf('?')));
    // Points into a local variable or into routes, so the delayed answers below copy what they
    // need instead of capturing it.
    const Route *chosen = responderAnswered ? &answered : route != routes.cend() ? &route.value() : nullptr;
    if (chosen) {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(chosen->status) + " Status\r\n";
        reply += "Content-Type: " + chosen->contentType + "\r\nConnection: close\r\n" + chosen->headers;
        if (chosen->withLength)
            reply += "Content-Length: " + QByteArray::number(chosen->body.size()) + "\r\n";
        reply += "\r\n";
        // Of the special behaviours the first that applies wins: a trickled answer ignores
        // hangHalfway and delayMilliseconds, and one that hangs halfway ignores the delay.
        if (chosen->trickleMilliseconds > 0) {
            socket->write(reply);
            socket->flush();
            // As a child of the socket the timer dies with it if the client leaves early.
            auto *timer = new QTimer(socket);
            const QByteArray body = chosen->body;
            // Shared, because the lambda cannot change its own captured copies. A body of 3 bytes
            // at 10 ms is sent at about 10, 20 and 30 ms, and the connection closes at about 40.
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(body.mid((*sent)++, 1));
                socket->flush();
            });
            timer->start(chosen->trickleMilliseconds);
            return;
        }
        if (chosen->hangHalfway) {
            // A 5-byte body sends 2 bytes while Content-Length, if sent, still promises 5, so the
            // client goes on waiting.
            socket->write(reply + chosen->body.left(chosen->body.size() / 2));
            socket->flush();
            return;
        }
        if (chosen->delayMilliseconds > 0) {
            const QByteArray whole = reply + chosen->body;
            // With the socket as context, the call is dropped if the socket is deleted before the
            // delay ends.
            QTimer::singleShot(chosen->delayMilliseconds, socket, [socket, whole] {
                socket->write(whole);
                socket->disconnectFromHost();
            });
            return;
        }
        socket->write(reply + chosen->body);
        socket->disconnectFromHost();
        return;
    }
    switch (mode) {
    case Mode::Hang:
        return;
    case Mode::Close:
        // abort() drops the connection at once, and the disconnected handler removes this socket's
        // entry from m_buffers. The buffer reference above must not be used after this.
        socket->abort();
        return;
    case Mode::Raw:
    case Mode::RawThenHang:
        socket->write(rawReply);
        socket->flush();
        if (mode == Mode::Raw)
            socket->disconnectFromHost();
        return;
    case Mode::Reply:
        break;
    }
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    reply += "Content-Type: text/plain\r\nConnection: close\r\n";
    reply += "Content-Length: " + QByteArray::number(replyBody.size()) + "\r\n\r\n";
    reply += replyBody;
    socket->write(reply);
    socket->disconnectFromHost();
}
