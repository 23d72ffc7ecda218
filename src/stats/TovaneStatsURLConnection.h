#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;
class TovaneStatsURLConnectionDelegate;

// One upload request of the statistics: sends its body, collects the reply and tells its
// delegate. filePath is the archive to delete when the server acknowledges the upload, and
// packedFilePaths the run files it holds, deleted with it.
// A reply that arrives whole with an HTTP status counts as loaded whatever the status
// (statusCode() tells it). A transport failure (no connection, time-out, aborted) is a failure,
// and so is a reply that was cut off or whose length does not add up, even after a good status.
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
    const QStringList &packedFilePaths() const { return m_packedFilePaths; }
    void setPackedFilePaths(const QStringList &paths) { m_packedFilePaths = paths; }
    const QByteArray &receivedData() const { return m_receivedData; }
    void setReceivedData(const QByteArray &data) { m_receivedData = data; }

    const QNetworkRequest &request() const { return m_request; }
    // The reply's HTTP status once loaded, 0 before or without one.
    int statusCode() const { return m_statusCode; }

private:
    void readAvailable();
    void replyFinished();
    // Empty when the reply arrived whole, else why it is not to be trusted.
    QString incompleteReason(QNetworkReply *reply) const;

    QNetworkAccessManager *m_network;
    QNetworkRequest m_request;
    QByteArray m_body;
    TovaneStatsURLConnectionDelegate *m_delegate;
    QPointer<QNetworkReply> m_reply;
    QString m_filePath;
    QStringList m_packedFilePaths;
    QByteArray m_receivedData;
    int m_statusCode = 0;
    qint64 m_bytesReceived = 0;
};
