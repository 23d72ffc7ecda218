/*
 * Receives the browser's redirect on a local port and hands its query on as a URL. Each connection
 * gets a buffer in m_buffers, onReadyRead() collects bytes there until the header is complete, and
 * respond() writes one reply and closes. The "answered" property separates sockets whose reply is
 * on its way from those still waiting, which finish() and later reads rely on. A socket leaves
 * through drop(), and the last one to go after finish() deletes the listener.
 */
#include "FamilySearchBrowserReturnListener.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {

// How long the listener stays once finished, for answers still on their way to a browser.
constexpr int LingerMilliseconds = 5000;

} // namespace

FamilySearchBrowserReturnListener::FamilySearchBrowserReturnListener(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FamilySearchBrowserReturnListener::onNewConnection);
}

FamilySearchBrowserReturnListener::~FamilySearchBrowserReturnListener()
{
    m_server.close();
    const QList<QTcpSocket *> sockets = m_buffers.keys();
    // Emptied and disconnected before abort(), whose disconnected signal would otherwise call
    // drop() on a socket that is being deleted here.
    m_buffers.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool FamilySearchBrowserReturnListener::listen()
{
    // Port 0 lets the system choose a free port, which port() reports afterwards.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void FamilySearchBrowserReturnListener::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_server.close();
    // Requests not yet answered are not waited for; written answers are.
    const QList<QTcpSocket *> sockets = m_buffers.keys();
    // Walks a copy of the keys, because drop() removes entries from m_buffers during the loop.
    for (QTcpSocket *socket : sockets)
        if (socket->property("answered").toBool())
            socket->disconnectFromHost();
        else
            drop(socket);
    if (m_buffers.isEmpty())
        deleteLater();
    else
        QTimer::singleShot(LingerMilliseconds, this, &QObject::deleteLater);
}

void FamilySearchBrowserReturnListener::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_finishing) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // A connection that never sends a whole request is not kept open for good.
        QTimer::singleShot(RequestTimeoutMilliseconds, socket, [this, socket] { drop(socket); });
    }
}

void FamilySearchBrowserReturnListener::drop(QTcpSocket *socket)
{
    // Removing the entry doubles as the guard: the timeout, the disconnect and finish() may each
    // ask for the same socket, and only the first call finds it.
    if (!m_buffers.remove(socket))
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (m_finishing && m_buffers.isEmpty())
        deleteLater();
}

void FamilySearchBrowserReturnListener::respond(QTcpSocket *socket, int status, const QByteArray &reason,
                                                const QByteArray &html)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    reply += "Content-Type: text/html; charset=utf-8\r\n";
    reply += "Content-Length: " + QByteArray::number(html.size()) + "\r\n";
    reply += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    reply += html;
    socket->setProperty("answered", true);
    socket->write(reply);
    // Closes once everything written has gone out.
    socket->disconnectFromHost();
}

void FamilySearchBrowserReturnListener::onReadyRead(QTcpSocket *socket)
{
    auto found = m_buffers.find(socket);
    if (found == m_buffers.end() || socket->property("answered").toBool())
        return;
    QByteArray &buffer = found.value();
    // Reads at most one byte beyond the limit, which is enough to notice an oversized request.
    // With 16000 bytes held, no more than 385 are taken.
    buffer.append(socket->read(MaximumRequestBytes + 1 - buffer.size()));
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > MaximumRequestBytes)
            drop(socket);
        return;
    }
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QByteArray method = requestLine.value(0);
    const QUrl target = QUrl::fromEncoded(requestLine.value(1), QUrl::StrictMode);
    const QUrlQuery query(target);
    // "GET /?code=abc HTTP/1.1" passes: three parts, a relative target, path "/" and a code. An
    // absolute target in the request line does not.
    const bool isAnswer = !m_finishing && requestLine.size() == 3 && method == "GET" && target.isValid()
                          && target.isRelative() && target.path() == QLatin1String("/")
                          && (query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("error")));
    if (!isAnswer) {
        respond(socket, 404, "Not Found",
                "<html><head><title>404</title></head><body>Not found.</body></html>");
        return;
    }
    const QByteArray title = QCoreApplication::applicationName().toHtmlEscaped().toUtf8();
    respond(socket, 200, "OK",
            "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>"
                + m_returnPageText.toHtmlEscaped().toUtf8() + "</p></body></html>");
    // The reply is written before the signal, so a receiver that calls finish() at once still lets
    // the page reach the browser. The query is passed on in encoded form, keeping escaped
    // characters escaped.
    QUrl answer(QStringLiteral("http://127.0.0.1:%1/").arg(port()));
    answer.setQuery(target.query(QUrl::FullyEncoded), QUrl::StrictMode);
    Q_EMIT answerReceived(answer);
}
