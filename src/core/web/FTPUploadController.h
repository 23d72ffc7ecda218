#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// What the uploader tells the sheet that runs it. Every call comes on the main thread.
class FTPUploadControllerDelegateProtocol
{
public:
    using Answer = std::function<void(bool)>;
    virtual ~FTPUploadControllerDelegateProtocol() = default;
    virtual void uploadedBytes(quint64 sentBytes, quint64 totalBytes) { Q_UNUSED(sentBytes) Q_UNUSED(totalBytes) }
    // The server's certificate is not trusted: its SHA-256 fingerprint ("AB:CD:…") and the pin
    // that trusts it. Answering true goes on with that certificate pinned, false cancels.
    virtual void continueUploadForServerWithNotTrustedCertificate(const QString &server, const QString &fingerprint,
                                                                  const QString &pinnedPublicKey, Answer answer)
    {
        Q_UNUSED(server) Q_UNUSED(fingerprint) Q_UNUSED(pinnedPublicKey)
        answer(false);
    }
    // A file could not be sent; answering true tries again from that file, false cancels.
    virtual void resumeUploadAfterError(const Error &error, Answer answer)
    {
        Q_UNUSED(error)
        answer(false);
    }
    virtual void uploadFinishedIn(double seconds) { Q_UNUSED(seconds) }
    virtual void uploadCanceled() {}
    virtual void uploadFailedWithError(const Error &error) { Q_UNUSED(error) }
};

// Uploads the contents of a folder to an FTP server, or over explicit FTPS (TLS required for
// the login and every transfer). The files are sent one after another on a worker thread
// through libcurl, which makes the server's missing folders; progress, questions and the end
// come to the delegate on the main thread. The user name and password are given to libcurl
// apart from the address, which never holds them. A certificate the system does not trust is
// shown to the delegate; once accepted it is pinned by its public key, and a server that later
// shows another key is asked about again. Main thread only (apart from its own worker).
class FTPUploadController : public QObject
{
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("FTPUploadController");
    enum ErrorCode { InvalidServerCode = 1, ReadFileCode = 2, TransferCode = 3, LoginCode = 4 };
    // Progress reports from the worker come at most this often.
    static constexpr int ProgressIntervalMilliseconds = 100;

    explicit FTPUploadController(QObject *parent = nullptr);
    ~FTPUploadController() override;
    void teardown();

    void setFtpUploadControllerDelegate(FTPUploadControllerDelegateProtocol *delegate) { m_delegate = delegate; }
    FTPUploadControllerDelegateProtocol *ftpUploadControllerDelegate() const { return m_delegate; }
    void setUser(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    void setUseTLS(bool useTLS) { m_useTLS = useTLS; }
    bool useTLS() const { return m_useTLS; }
    void setFtpServer(const QUrl &server) { m_server = server; }
    QUrl ftpServer() const { return m_server; }
    void setRelativePath(const QString &path) { m_relativePath = path; }
    // "sha256//<base64>" of a certificate the user accepted earlier for this server, or empty.
    void setPinnedPublicKey(const QString &pin) { m_pinnedPublicKey = pin; }
    QString pinnedPublicKey() const { return m_pinnedPublicKey; }

    // The server address from what the user typed: "ftp://" put in front unless it is there,
    // ":<port>" behind when the port is above 0. An address with a user, a password, a path,
    // a query or a fragment, or without a host, is refused (an empty URL and the error).
    static QUrl serverURLFromText(const QString &serverText, const QString &portText, Error *error = nullptr);
    // The address of a file below the server and the relative path (each part percent-encoded;
    // a path starting with "/" is taken from the server's root).
    static QString urlForFile(const QUrl &server, const QString &relativePath, const QString &file);

    // Starts uploading every file below the folder; ends with uploadFinishedIn, uploadCanceled
    // or uploadFailedWithError. Does nothing while an upload runs.
    void uploadFilesAtURL(const QString &folderPath);
    void cancelUpload();
    bool isUploading() const { return m_uploading; }

private:
    struct Outcome;
    void startWorkerAtFile(int index);
    void workerDidEnd(const Outcome &outcome);
    void finishWithCancel();
    void joinWorker();

    FTPUploadControllerDelegateProtocol *m_delegate = nullptr;
    QString m_user;
    QString m_password;
    bool m_useTLS = true;
    QUrl m_server;
    QString m_relativePath;
    QString m_pinnedPublicKey;

    QString m_folder;
    QStringList m_files;
    QList<quint64> m_sizes;
    quint64 m_totalBytes = 0;
    qint64 m_startedMs = 0;
    bool m_uploading = false;
    bool m_tornDown = false;
    std::thread m_worker;
    std::shared_ptr<std::atomic_bool> m_cancel;
    int m_generation = 0;
};
