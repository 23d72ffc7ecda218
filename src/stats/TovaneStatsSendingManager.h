#pragma once

#include "TovaneStatsURLConnectionDelegate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;
class QThread;
class TovaneStatsURLConnection;

// Packs the statistics files of earlier runs into one zip archive on a thread of its own,
// uploads every archive of the statistics folder and, when the server acknowledges one (a 2xx
// status and exactly "OK"), deletes it and the run files it holds. An archive left by an
// earlier pass is recognised by its entries, so its run files are not packed again. Also sends
// the deny notice. Main thread only, except the zipping, which works on its own copy of the
// file list and hands its result to the main thread.
class TovaneStatsSendingManager : public QObject, public TovaneStatsURLConnectionDelegate
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutInterval = 20000; // ms
    // Run files above this size are not packed (they are deleted with the archive);
    // archives above it are not uploaded.
    static constexpr qint64 MaxStatFileSize = 1024 * 1024;
    static constexpr qint64 MaxArchiveSize = 16 * 1024 * 1024;
    static constexpr int MaxArchivesPerPass = 20;

    // uploadURL is the address of the upload script; without a usable one (https, or http to
    // the loopback address) nothing is sent.
    explicit TovaneStatsSendingManager(const QUrl &uploadURL, QObject *parent = nullptr);
    ~TovaneStatsSendingManager() override;

    bool startSendingFiles(const QStringList &filesToSend, const QUrl &statsFolderURL);
    void stop();
    void sendDenyInfoWithCSVString(const QString &csvString);
    bool isSending() const { return m_isSending; }

    // Stops the pass, aborts uploads in flight and waits for the zipping thread to let go.
    void teardown();

    const QUrl &uploadURL() const { return m_uploadURL; }
    int timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(int milliseconds) { m_timeoutInterval = milliseconds; }
    int connectionCount() const { return int(m_connections.size()); }

    // Connection delegate
    void connection(TovaneStatsURLConnection *connection, const QByteArray &didReceiveData) override;
    void connectionDidFinishLoading(TovaneStatsURLConnection *connection) override;
    void connection(TovaneStatsURLConnection *connection, const Error &didFailWithError) override;

private:
    void startZipingThread();
    QStringList allZipFilesForSending() const;
    void sendingZipFilesToServer(quint64 pass, const QHash<QString, QStringList> &packedFiles);
    void endSendingPasses();
    void removeWorkingData();
    void connectionFinishedSucessfully(TovaneStatsURLConnection *connection);
    void zipFailed(quint64 pass);
    void connectionEnded(TovaneStatsURLConnection *connection);
    QNetworkRequest uploadRequest(const QString &fileName, qint64 length, bool cellular) const;
    void startConnection(const QByteArray &body, const QString &uploadName,
                         const QString &filePath, const QStringList &packedFilePaths,
                         bool cellular);

    QUrl m_uploadURL;
    QStringList m_filesToSend;
    QUrl m_baseStatsFolderURL;
    bool m_isSending = false;
    QPointer<QThread> m_zipThread;
    QList<QPointer<QThread>> m_allZipThreads; // also the stopped ones still finishing
    QList<TovaneStatsURLConnection *> m_connections;
    QNetworkAccessManager *m_network = nullptr;
    int m_timeoutInterval = DefaultTimeoutInterval;
    quint64 m_pass = 0;
    bool m_tornDown = false;
    bool m_acknowledged = false; // an upload of the pass was acknowledged
};
