#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// Where the browser comes back after a sign-in: a small HTTP listener on 127.0.0.1 at a free
// port. Only a GET of "/" whose query holds a "code" or an "error" is an answer: the browser
// gets the return page and answerReceived() is emitted with the address it asked for. Anything
// else (another path, another method, a request without either) is answered 404 and changes
// nothing, so a stray request (a favicon, a page probing ports) cannot end a sign-in. A request
// that does not fit in a few kilobytes, or that does not arrive within a few seconds, is dropped.
//
// finish() stops taking connections at once; the answers already written still reach their
// browsers, and the listener deletes itself once they have (or after a few seconds).
class FamilySearchBrowserReturnListener : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaximumRequestBytes = 16 * 1024;
    static constexpr int RequestTimeoutMilliseconds = 10000;

    explicit FamilySearchBrowserReturnListener(QObject *parent = nullptr);
    ~FamilySearchBrowserReturnListener() override;

    bool listen();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // The text of the page the browser shows after the answer.
    void setReturnPageText(const QString &text) { m_returnPageText = text; }
    void finish();

Q_SIGNALS:
    // The browser's answer: http://127.0.0.1:<port>/?<query as sent>.
    void answerReceived(const QUrl &url);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, int status, const QByteArray &reason, const QByteArray &html);
    void drop(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers; // the open connections and what each sent so far
    QString m_returnPageText;
    bool m_finishing = false;
};
