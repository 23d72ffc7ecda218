#include "TovaneStatsSendingManager.h"

#include "StatsEndpoint.h"
#include "TovaneStats.h"
#include "TovaneStatsURLConnection.h"
#include "ZipFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <QUuid>

namespace {

Q_LOGGING_CATEGORY(lcStatsUpload, "arborlore.stats.upload")

QString newUniqueName(const QString &extension)
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QLatin1Char('.')
           + extension;
}

// Reads a whole file without buffering; null when it can't be read or is larger than maxSize.
QByteArray readSmallFile(const QString &path, qint64 maxSize, bool *readable)
{
    *readable = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    if (file.size() > maxSize)
        return {};
    QByteArray data = file.read(maxSize + 1);
    if (data.size() > maxSize || file.error() != QFileDevice::NoError)
        return {};
    *readable = true;
    return data;
}

struct ZipOutcome
{
    enum Result { Finished, Cancelled, Failed } result = Finished;
    quint64 entries = 0;
    // Every archive of the folder that is to be uploaded, with the run files it stands for
    // (deleted with it once the server has acknowledged it).
    QHash<QString, QStringList> archives;
    Error error;
};

// The run files an archive of an earlier pass holds, by its entry names. Only plain run-file
// names count, so an entry can't name a file outside the folder.
QStringList runFilesInArchive(const QString &archivePath, const QDir &folder)
{
    QStringList paths;
    ZipFile zip;
    if (zip.open(archivePath, ZipFile::Mode::Unzip))
        return paths;
    Error error;
    const QList<FileInZipInfo> infos = zip.listFileInZipInfos(&error);
    for (const FileInZipInfo &info : infos) {
        const QString &name = info.name;
        if (name.endsWith(QLatin1String(".stat.csv")) && !name.contains(QLatin1Char('/'))
            && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.')))
            paths.append(folder.filePath(name));
    }
    zip.close();
    return paths;
}

// Runs on the zipping thread: packs the files not yet held by an archive of an earlier pass
// (whose upload failed or never ended) into a new archive. It deletes no run file: they stay
// until the server has acknowledged the archive that holds them.
ZipOutcome zipStatFiles(const QStringList &files, const QString &folderPath,
                        const QString &archivePath)
{
    ZipOutcome outcome;
    const QDir folder(folderPath);
    QSet<QString> packedBefore;
    const QStringList earlier = folder.entryList({QStringLiteral("*.zip")},
                                                 QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : earlier) {
        const QString path = folder.filePath(name);
        const QStringList held = runFilesInArchive(path, folder);
        outcome.archives.insert(path, held);
        for (const QString &file : held)
            packedBefore.insert(QFileInfo(file).fileName());
    }

    ZipFile zip;
    Error error;
    QStringList consumed;
    for (const QString &path : files) {
        if (QThread::currentThread()->isInterruptionRequested()) {
            outcome.result = ZipOutcome::Cancelled;
            break;
        }
        if (packedBefore.contains(QFileInfo(path).fileName()))
            continue;
        bool readable = false;
        const QByteArray data = readSmallFile(
            path, TovaneStatsSendingManager::MaxStatFileSize, &readable);
        if (!readable) {
            // A file too large to send goes with the archive; one that can't be read now stays.
            const QFileInfo info(path);
            if (info.isFile() && info.size() > TovaneStatsSendingManager::MaxStatFileSize)
                consumed.append(path);
            continue;
        }
        if (data.isEmpty()) {
            consumed.append(path); // nothing to send: goes with the archive
            continue;
        }
        if (!zip.isOpen()) {
            error = zip.open(archivePath, ZipFile::Mode::Create);
            if (error)
                break;
        }
        error = zip.writeFileInZip(QFileInfo(path).fileName(), data,
                                   QDateTime::currentDateTime(), 9);
        if (error)
            break;
        consumed.append(path);
        ++outcome.entries;
    }
    if (zip.isOpen()) {
        const Error closeError = zip.close();
        if (!error)
            error = closeError;
    }
    if (outcome.result == ZipOutcome::Cancelled || error) {
        // Nothing half-made stays behind; the run files are untouched.
        QFile::remove(archivePath);
        if (error) {
            outcome.result = ZipOutcome::Failed;
            outcome.error = error;
        }
        return outcome;
    }
    if (outcome.entries > 0)
        outcome.archives.insert(archivePath, consumed);
    return outcome;
}

} // namespace

TovaneStatsSendingManager::TovaneStatsSendingManager(const QUrl &uploadURL, QObject *parent)
    : QObject(parent)
    , m_uploadURL(StatsEndpoint::isAllowedAddress(uploadURL) ? uploadURL : QUrl())
{
}

TovaneStatsSendingManager::~TovaneStatsSendingManager()
{
    teardown();
}

void TovaneStatsSendingManager::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    stop();
    const QList<TovaneStatsURLConnection *> connections = m_connections;
    m_connections.clear();
    for (TovaneStatsURLConnection *connection : connections)
        delete connection;
    // The zipping threads work on their own data and check for cancellation before each file,
    // so waiting here is short; it keeps their results from reaching a destroyed manager.
    for (const QPointer<QThread> &thread : std::as_const(m_allZipThreads)) {
        if (!thread)
            continue;
        thread->requestInterruption();
        thread->wait();
        delete thread.data();
    }
    m_allZipThreads.clear();
    delete m_network;
    m_network = nullptr;
}

bool TovaneStatsSendingManager::startSendingFiles(const QStringList &filesToSend,
                                                  const QUrl &statsFolderURL)
{
    if (m_tornDown || !m_uploadURL.isValid() || filesToSend.isEmpty()
        || !statsFolderURL.isLocalFile() || m_isSending)
        return false;
    m_isSending = true;
    m_filesToSend = filesToSend;
    m_baseStatsFolderURL = statsFolderURL;
    ++m_pass;
    startZipingThread();
    return true;
}

void TovaneStatsSendingManager::startZipingThread()
{
    const QStringList files = m_filesToSend;
    const QString folderPath = m_baseStatsFolderURL.toLocalFile();
    const QString archivePath = QDir(folderPath).filePath(newUniqueName(QStringLiteral("zip")));
    m_acknowledged = false;
    const quint64 pass = m_pass;

    QThread *thread = QThread::create([this, files, folderPath, archivePath, pass] {
        const ZipOutcome outcome = zipStatFiles(files, folderPath, archivePath);
        // Results go to the main thread; nothing here touches the component or any setting.
        switch (outcome.result) {
        case ZipOutcome::Cancelled:
            return;
        case ZipOutcome::Failed:
            qCWarning(lcStatsUpload).noquote()
                << QStringLiteral("Zip Exception: %1").arg(outcome.error.localizedDescription());
            qCWarning(lcStatsUpload, "Error creating zip file");
            QMetaObject::invokeMethod(this, [this, pass] { zipFailed(pass); },
                                      Qt::QueuedConnection);
            return;
        case ZipOutcome::Finished: {
            qCInfo(lcStatsUpload, "Zip Stats Files %llu",
                   static_cast<unsigned long long>(outcome.entries));
            const QHash<QString, QStringList> archives = outcome.archives;
            QMetaObject::invokeMethod(
                this, [this, pass, archives] { sendingZipFilesToServer(pass, archives); },
                Qt::QueuedConnection);
            return;
        }
        }
    });
    thread->setObjectName(QStringLiteral("zipStatsThread"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_zipThread = thread;
    m_allZipThreads.removeAll(QPointer<QThread>());
    m_allZipThreads.append(thread);
    thread->start(QThread::LowPriority);
}

void TovaneStatsSendingManager::stop()
{
    if (!m_isSending)
        return;
    if (m_zipThread)
        m_zipThread->requestInterruption();
    m_zipThread = nullptr;
    removeWorkingData();
    m_isSending = false;
}

void TovaneStatsSendingManager::removeWorkingData()
{
    m_filesToSend.clear();
    m_baseStatsFolderURL.clear();
}

void TovaneStatsSendingManager::endSendingPasses()
{
    m_zipThread = nullptr;
    removeWorkingData();
    // The send date is recorded only when the server acknowledged an upload of the pass; after
    // a failed pass the next run tries again.
    if (m_acknowledged) {
        if (TovaneStats *stats = TovaneStats::sharedStats())
            stats->updateLastSendDateToNow();
    }
    m_acknowledged = false;
    m_isSending = false;
}

void TovaneStatsSendingManager::zipFailed(quint64 pass)
{
    // The result of a pass that was stopped and replaced by a newer one has nothing to end.
    if (pass != m_pass && m_isSending)
        return;
    endSendingPasses();
}

QStringList TovaneStatsSendingManager::allZipFilesForSending() const
{
    if (!m_baseStatsFolderURL.isLocalFile())
        return {};
    const QDir folder(m_baseStatsFolderURL.toLocalFile());
    QStringList paths;
    const QStringList names = folder.entryList({QStringLiteral("*.zip")},
                                               QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names)
        paths.append(folder.filePath(name));
    return paths;
}

void TovaneStatsSendingManager::sendingZipFilesToServer(
    quint64 pass, const QHash<QString, QStringList> &packedFiles)
{
    if (pass != m_pass && m_isSending)
        return;
    if (!m_isSending || pass != m_pass) {
        // Stopped while zipping: the archive and its run files stay for a later pass.
        endSendingPasses();
        return;
    }
    const QStringList archives = allZipFilesForSending();
    int started = 0;
    for (const QString &path : archives) {
        if (started >= MaxArchivesPerPass)
            break;
        bool readable = false;
        const QByteArray data = readSmallFile(path, MaxArchiveSize, &readable);
        if (!readable || data.isEmpty())
            continue;
        startConnection(data, QFileInfo(path).fileName(), path, packedFiles.value(path), false);
        ++started;
    }
    if (started == 0)
        endSendingPasses();
}

QNetworkRequest TovaneStatsSendingManager::uploadRequest(const QString &fileName, qint64 length,
                                                         bool cellular) const
{
    Q_UNUSED(cellular) // there is no metered-network setting here
    QUrl url = m_uploadURL;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("filename"), fileName);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutInterval);
    // An upload goes only to the configured address, never where a reply redirects it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Content-Length", QByteArray::number(length));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      fileName.endsWith(QLatin1String(".csv"))
                          ? QByteArrayLiteral("text/csv; charset=utf-8")
                          : QByteArrayLiteral("application/zip"));
    return request;
}

void TovaneStatsSendingManager::startConnection(const QByteArray &body, const QString &uploadName,
                                                const QString &filePath,
                                                const QStringList &packedFilePaths, bool cellular)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    auto *connection = new TovaneStatsURLConnection(
        m_network, uploadRequest(uploadName, body.size(), cellular), body, this, this);
    connection->setFilePath(filePath);
    connection->setPackedFilePaths(packedFilePaths);
    m_connections.append(connection);
    connection->start();
}

void TovaneStatsSendingManager::sendDenyInfoWithCSVString(const QString &csvString)
{
    if (m_tornDown || !m_uploadURL.isValid())
        return;
    const QByteArray body = csvString.toUtf8();
    if (body.isEmpty())
        return;
    m_isSending = true;
    startConnection(body, newUniqueName(QStringLiteral("csv")), QString(), {}, true);
}

void TovaneStatsSendingManager::connection(TovaneStatsURLConnection *connection,
                                           const QByteArray &didReceiveData)
{
    if (!connection || didReceiveData.isEmpty())
        return;
    QByteArray data = connection->receivedData();
    const qsizetype room = TovaneStatsURLConnection::MaxReceivedDataSize - data.size();
    if (room <= 0)
        return;
    data.append(didReceiveData.left(room));
    connection->setReceivedData(data);
}

void TovaneStatsSendingManager::connectionDidFinishLoading(TovaneStatsURLConnection *connection)
{
    connectionFinishedSucessfully(connection);
}

void TovaneStatsSendingManager::connectionFinishedSucessfully(TovaneStatsURLConnection *connection)
{
    if (!m_connections.contains(connection))
        return;
    // Acknowledged only by a successful status with exactly "OK" as the body.
    const int status = connection->statusCode();
    const QByteArray &reply = connection->receivedData();
    if (status >= 200 && status < 300 && reply == "OK") {
        m_acknowledged = true;
        // The archive first: should the program end in between, the run files are sent again,
        // rather than an archive whose files are gone.
        const QString path = connection->filePath();
        if (!path.isEmpty() && QFileInfo::exists(path))
            QFile::remove(path);
        for (const QString &packed : connection->packedFilePaths())
            QFile::remove(packed);
    } else {
        qCInfo(lcStatsUpload) << "Upload not acknowledged, status" << status;
    }
    connectionEnded(connection);
}

void TovaneStatsSendingManager::connection(TovaneStatsURLConnection *connection,
                                           const Error &didFailWithError)
{
    if (!m_connections.contains(connection))
        return;
    qCInfo(lcStatsUpload) << "Upload failed:" << didFailWithError;
    connectionEnded(connection); // the archive stays for a later pass
}

void TovaneStatsSendingManager::connectionEnded(TovaneStatsURLConnection *connection)
{
    m_connections.removeAll(connection);
    connection->deleteLater();
    if (m_connections.isEmpty())
        endSendingPasses();
}
