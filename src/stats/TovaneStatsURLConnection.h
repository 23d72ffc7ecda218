#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class TovaneStatsURLConnectionDelegate;

// One upload request of the statistics: sends its body, collects the reply and tells its
// delegate. filePath is the file to delete when the server acknowledges the upload.
// A reply that arrives with an HTTP status counts as loaded whatever the status; only a
// transport failure (no connection, time-out, aborted) is a failure.
class TovaneStatsURLConnection : public QObject
{
    Q_OBJECT
public:
    // The reply body is collected up to this many bytes; the rest is dropped (an
    // acknowledgement is two bytes).
    static constexpr qsizetype MaxReceivedDataSize = 1024;

    TovaneStatsURLConnection(QNetworkAccessManager *network, const QNetworkRequest &request,
                             const QByteArray &body, TovaneStatsURLConnectionDelegate *delegate,
                             QObject *parent = nullptr);
    ~TovaneStatsURLConnection() override;

    void start();
    // Aborts the request without telling the delegate.
    void cancel();
    void teardown();

    const QString &filePath() const { return m_filePath; }
    void setFilePath(const QString &filePath) { m_filePath = filePath; }
    const QByteArray &receivedData() const { return m_receivedData; }
    void setReceivedData(const QByteArray &data) { m_receivedData = data; }

    const QNetworkRequest &request() const { return m_request; }

private:
    void readAvailable();
    void replyFinished();

    QNetworkAccessManager *m_network;
    QNetworkRequest m_request;
    QByteArray m_body;
    TovaneStatsURLConnectionDelegate *m_delegate;
    QPointer<QNetworkReply> m_reply;
    QString m_filePath;
    QByteArray m_receivedData;
};
