#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that records every request and answers as told: a request
// for a path in routes gets that route's answer, any other the mode's.
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    // Raw sends rawReply as it stands and then closes the connection; RawThenHang keeps it open.
    enum class Mode { Reply, Hang, Close, Raw, RawThenHang };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray headers;       // further header lines, each ending in "\r\n"
        QByteArray contentType = "application/octet-stream";
        bool withLength = true;   // without Content-Length the body ends with the connection
        bool hangHalfway = false; // sends the first half of the body, then nothing more
        // Above 0: sends the body one byte at a time, this many milliseconds apart (a server
        // that is never silent for long, yet slow), and closes once it is sent.
        int trickleMilliseconds = 0;
        int delayMilliseconds = 0; // the whole answer waits this long
    };

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool listen();
    QUrl baseUrl() const; // http://127.0.0.1:<port>/

    Mode mode = Mode::Reply;
    int status = 200;
    QByteArray replyBody = "OK";
    QByteArray rawReply;
    QMap<QByteArray, Route> routes; // by path as sent, or by the path alone
    // Asked first, for every request: answering true sends *route.
    std::function<bool(const Request &request, Route *route)> responder;
    QList<Request> requests;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
