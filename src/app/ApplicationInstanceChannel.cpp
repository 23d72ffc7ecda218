/*
 * Passes file paths from a newly started process to one already running, over a local socket named
 * after the user and the data folder. The starting side connects, writes one JSON line and blocks
 * until an answer, a disconnect or the deadline; the listening side works from the event loop,
 * parses the line, calls the files handler and answers once. A start should try the hand-over
 * first and listen only when no instance runs, because listening may remove an existing socket of
 * that name.
 */
#include "app/ApplicationInstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {

const QByteArray OkAnswer = QByteArrayLiteral("ok\n");
// A request line is a few paths; anything far longer is not one of ours.
constexpr qint64 MaximumRequestBytes = 1 << 20;

} // namespace

QString ApplicationInstanceChannel::serverNameForDataFolder(const QString &dataFolder)
{
    // The newline keeps user id and path apart: without it, user 1 with "00/a" and user 100 with
    // "/a" would both give "100/a". The path is hashed as spelled, so callers must pass the same
    // spelling for one folder to get the same name.
    const QByteArray key = QByteArray::number(qulonglong(::getuid())) + '\n' + dataFolder.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("arborlore-%1").arg(QString::fromLatin1(digest.left(24)));
}

ApplicationInstanceChannel::ApplicationInstanceChannel(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

ApplicationInstanceChannel::~ApplicationInstanceChannel()
{
    teardown();
}

void ApplicationInstanceChannel::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_handler = nullptr;
    if (m_server) {
        // Accepted sockets are children of the server and go with it, so a done() that a handler
        // kept finds its guard null and does nothing.
        m_server->close();
        delete m_server;
    }
}

QByteArray ApplicationInstanceChannel::requestForFiles(const QStringList &files)
{
    QJsonObject object;
    object.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool ApplicationInstanceChannel::filesFromRequest(const QByteArray &line, QStringList *files)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (!document.isObject())
        return false;
    const QJsonValue value = document.object().value(QStringLiteral("files"));
    if (!value.isArray())
        return false;
    // Collected apart from the caller's list, which stays untouched when a later entry is refused.
    // One bad entry refuses the whole request, while an empty array is valid and gives an empty
    // list.
    QStringList result;
    for (const QJsonValue &entry : value.toArray()) {
        // Only absolute paths: the running process has another working folder.
        if (!entry.isString() || !entry.toString().startsWith(QLatin1Char('/')))
            return false;
        result << entry.toString();
    }
    if (files)
        *files = result;
    return true;
}

ApplicationInstanceChannel::HandOverResult
ApplicationInstanceChannel::handOverToRunningInstance(const QStringList &files,
                                                      int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(1000))
        return NoRunningInstance;
    socket.write(requestForFiles(files));
    if (!socket.waitForBytesWritten(1000))
        return NoAnswer;
    const QDeadlineTimer deadline(timeoutMilliseconds);
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        // Waits in slices of at most a second, so a timeout of 30000 takes about thirty rounds. A
        // slice that ends without data is no failure while the socket is still connected; a closed
        // connection ends the wait early.
        if (!socket.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)))) {
            if (socket.state() != QLocalSocket::ConnectedState)
                break;
            continue;
        }
        answer += socket.readAll();
    }
    return answer.startsWith(OkAnswer) ? HandedOver : NoAnswer;
}

bool ApplicationInstanceChannel::listen()
{
    if (m_tornDown)
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this,
                &ApplicationInstanceChannel::acceptConnection);
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(m_serverName))
        return true;
    // A socket left behind by a process that did not end cleanly: nobody answers on it.
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName);
}

bool ApplicationInstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

void ApplicationInstanceChannel::acceptConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("alrHandled").toBool())
                return;
            if (socket->bytesAvailable() > MaximumRequestBytes) {
                socket->abort();
                return;
            }
            // A line may arrive in several pieces; the bytes stay buffered until a later readyRead
            // completes it.
            if (!socket->canReadLine())
                return;
            // Set before the handler runs, since a handler that spins the event loop could let
            // more bytes in and start the same request again.
            socket->setProperty("alrHandled", true);
            QStringList files;
            if (!filesFromRequest(socket->readLine(MaximumRequestBytes), &files)) {
                socket->disconnectFromServer();
                return;
            }
            // The handler may call done() long after the other side has left and the socket was
            // deleted.
            QPointer<QLocalSocket> guard(socket);
            const auto done = [guard] {
                // Both the timer and the handler call this, in either order; the first one answers
                // and the second finds the property set.
                if (!guard || guard->property("alrAnswered").toBool())
                    return;
                guard->setProperty("alrAnswered", true);
                guard->write(OkAnswer);
                guard->flush();
                guard->disconnectFromServer();
            };
            // Opening may wait for an answer of the user; the start need not wait as long.
            QTimer::singleShot(AnswerDelayMilliseconds, socket, done);
            if (m_handler)
                m_handler(files, done);
            else
                done();
        });
    }
}
