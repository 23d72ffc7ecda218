/*
 * Uploads a folder to an FTP server through libcurl, one file after another on a worker thread,
 * while the controller and its delegate stay on the controller's thread. Each start copies the
 * settings into a Job, shares a cancel flag with the worker and raises a generation number. The
 * worker queues progress and a final Outcome back, and these count only while their generation is
 * current. workerDidEnd() turns the outcome into a delegate call; after an untrusted certificate
 * or a passing failure the delegate's answer restarts the work at the same file or cancels it.
 */
#include "FTPUploadController.h"

#include "WebSiteWriter.h"

#include "platform/L10n.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSslCertificate>
#include <QSslKey>

#include <curl/curl.h>

#include <algorithm>
#include <type_traits>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// libcurl is opened with the first upload controller rather than with the program: it brings
// TLS, Kerberos, LDAP and SSH libraries that nothing else needs. Without it every handle is
// missing and an upload fails as one that libcurl could not start.
struct Curl
{
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
};

// Loads once, and all or nothing: if one function is missing the whole table comes back empty, so
// a test of easyInit is enough for callers. The language lets one thread run the initialiser while
// others wait.
const Curl &libcurl()
{
    static const Curl loaded = [] {
        // Asks for major version 4 of the library. The QLibrary object goes out of scope here, but
        // its destructor does not unload, so the resolved addresses stay good.
        QLibrary library(QStringLiteral("curl"), 4);
        if (!library.load())
            return Curl();
        const auto resolve = [&library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        Curl c;
        decltype(&::curl_global_init) globalInit = nullptr;
        if (!resolve(globalInit, "curl_global_init") || !resolve(c.easyInit, "curl_easy_init")
            || !resolve(c.easyCleanup, "curl_easy_cleanup") || !resolve(c.easySetopt, "curl_easy_setopt")
            || !resolve(c.easyPerform, "curl_easy_perform") || !resolve(c.easyGetinfo, "curl_easy_getinfo")
            || !resolve(c.easyStrerror, "curl_easy_strerror"))
            return Curl();
        globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return loaded;
}

struct CurlHandle
{
    CURL *curl = libcurl().easyInit ? libcurl().easyInit() : nullptr;
    ~CurlHandle()
    {
        if (curl)
            libcurl().easyCleanup(curl);
    }
};

// What the worker needs, copied so that it never touches the controller.
struct Job
{
    QUrl server;
    QString relativePath;
    QString user;
    QString password;
    QString pin;
    bool useTLS = true;
    QString folder;
    QStringList files;
    QList<quint64> sizes;
    int startIndex = 0;
    // The listed sizes of the files before startIndex, so progress goes on from there after a
    // restart.
    quint64 bytesBefore = 0;
    quint64 totalBytes = 0;
    std::shared_ptr<std::atomic_bool> cancel;
};

// Handed to both libcurl callbacks as user data. file points at the QFile of the current loop turn
// and is null between transfers; base counts the bytes of the files already done.
struct TransferState
{
    const Job *job = nullptr;
    QFile *file = nullptr;
    quint64 base = 0;
    QElapsedTimer sinceReport;
    std::function<void(quint64)> report;
};

size_t readFromFile(char *buffer, size_t size, size_t count, void *userData)
{
    auto *state = static_cast<TransferState *>(userData);
    const qint64 read = state->file->read(buffer, qint64(size * count));
    // 0 at the end of the file tells libcurl that the data is complete; a failed read, -1, must
    // become the abort code, as a cast would make it a huge count.
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

int transferProgress(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploadedNow)
{
    auto *state = static_cast<TransferState *>(userData);
    // Looked at in each call, before the report interval, so a cancel does not wait for the next
    // report. A non-zero return makes easyPerform() end with CURLE_ABORTED_BY_CALLBACK.
    if (state->job->cancel->load())
        return 1;
    if (!state->sinceReport.isValid() || state->sinceReport.elapsed() >= FTPUploadController::ProgressIntervalMilliseconds) {
        state->sinceReport.restart();
        state->report(state->base + quint64(std::max<curl_off_t>(0, uploadedNow)));
    }
    return 0;
}

void setCommonOptions(CURL *curl, bool useTLS)
{
    // Keeps libcurl from using signals for its timeouts, which does not go with worker threads.
    libcurl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    libcurl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that sends nothing for a minute has gone away.
    libcurl().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Below 1 byte a second for 60 seconds ends the transfer with a timeout, which
    // isFinalFailure() does not list, so the user may resume.
    libcurl().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    libcurl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // With TLS wanted, CURLUSESSL_ALL makes the transfer fail rather than go on in plain text;
    // without it login and files travel unencrypted.
    libcurl().easySetopt(curl, CURLOPT_USE_SSL, useTLS ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
}

bool isCertificateFailure(CURLcode code)
{
    // A changed server key counts here too, so a pin that no longer matches leads back to the
    // question about trust.
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH
           || code == CURLE_SSL_CACERT_BADFILE || code == CURLE_SSL_ISSUER_ERROR;
}

// Failures that trying again cannot mend.
bool isFinalFailure(CURLcode code)
{
    return code == CURLE_LOGIN_DENIED || code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL
           || code == CURLE_USE_SSL_FAILED || code == CURLE_REMOTE_ACCESS_DENIED
           || code == CURLE_COULDNT_RESOLVE_HOST;
}

// The server turned the login down: a refused login, or the "530 Not logged in" answer that
// servers give to a wrong user name or password whatever command it comes back to.
bool isRefusedLogin(CURLcode code, long serverReply)
{
    return code == CURLE_LOGIN_DENIED || (code == CURLE_REMOTE_ACCESS_DENIED && serverReply == 530);
}

Error transferError(CURLcode code, long serverReply, const char *detail, const QString &file)
{
    if (isRefusedLogin(code, serverReply)) {
        // Not a matter of the file: the user name or the password is not the server's.
        Error error(FTPUploadController::ErrorDomain, FTPUploadController::LoginCode,
                    text("_FTPUpload_LoginRefused"));
        error.setUserInfoValue(QStringLiteral("curlCode"), int(code));
        return error;
    }
    QString reason = QString::fromUtf8(detail).trimmed();
    if (reason.isEmpty())
        reason = libcurl().easyStrerror ? QString::fromUtf8(libcurl().easyStrerror(code))
                                        : QStringLiteral("libcurl is not available");
    const int errorCode = FTPUploadController::TransferCode;
    Error error(FTPUploadController::ErrorDomain, errorCode, text("_FTPUpload_TransferError").arg(file, reason));
    error.setUserInfoValue(QStringLiteral("curlCode"), int(code));
    return error;
}

// Connects once without checking the certificate, and without the user's login, only to read
// the certificate the server shows: its fingerprint and the pin of its public key.
bool readServerCertificate(const QUrl &server, QString *fingerprint, QString *pin)
{
    CurlHandle handle;
    if (!handle.curl)
        return false;
    CURL *curl = handle.curl;
    QUrl root = server;
    root.setPath(QStringLiteral("/"));
    const QByteArray url = root.toString(QUrl::FullyEncoded).toUtf8();
    libcurl().easySetopt(curl, CURLOPT_URL, url.constData());
    // Has to come before the timeouts below, as it would put its 30 second connect timeout over
    // the 15 seconds wanted here.
    setCommonOptions(curl, true);
    libcurl().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    libcurl().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    libcurl().easySetopt(curl, CURLOPT_CERTINFO, 1L);
    libcurl().easySetopt(curl, CURLOPT_NOBODY, 1L);
    libcurl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    libcurl().easySetopt(curl, CURLOPT_TIMEOUT, 30L);
    // The result is not looked at: the certificate arrives with the TLS handshake, so it can be
    // read even if the login that follows is refused.
    libcurl().easyPerform(curl);
    curl_certinfo *info = nullptr;
    if (libcurl().easyGetinfo(curl, CURLINFO_CERTINFO, &info) != CURLE_OK || !info || info->num_of_certs < 1)
        return false;
    QByteArray pem;
    // Entry 0 is the server's own certificate. The items read "name:value", and the one named Cert
    // carries the PEM text after its 5 character prefix.
    for (curl_slist *item = info->certinfo[0]; item; item = item->next) {
        const QByteArray field(item->data);
        if (field.startsWith("Cert:"))
            pem = field.mid(5);
    }
    const QSslCertificate certificate(pem, QSsl::Pem);
    if (certificate.isNull())
        return false;
    // The fingerprint covers the whole certificate, the pin just the public key in DER form, which
    // is what CURLOPT_PINNEDPUBLICKEY compares. A certificate renewed with the same key therefore
    // still matches the pin.
    const QByteArray publicKey = certificate.publicKey().toDer();
    if (publicKey.isEmpty())
        return false;
    *fingerprint = QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
    *pin = QStringLiteral("sha256//")
           + QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toBase64());
    return true;
}

} // namespace

// How a worker ended. fileIndex is where a restart begins; error goes with Recoverable and Failed,
// fingerprint and pin with Untrusted.
struct FTPUploadController::Outcome
{
    enum Kind { Finished, Canceled, Untrusted, Recoverable, Failed };
    Kind kind = Finished;
    int fileIndex = 0;
    Error error;
    QString fingerprint;
    QString pin;
};

FTPUploadController::FTPUploadController(QObject *parent)
    : QObject(parent)
{
    // Loads the library ahead of any worker, so that libcurl's global set-up, which must precede
    // the first handle, does not run on a worker thread.
    libcurl();
}

FTPUploadController::~FTPUploadController()
{
    teardown();
}

void FTPUploadController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Cleared first so that nothing reaches the delegate any more; the flag must be set before the
    // join, or this would wait for the whole upload.
    m_delegate = nullptr;
    if (m_cancel)
        m_cancel->store(true);
    joinWorker();
    m_password.clear();
}

// Blocks until the worker ends. Needed before m_worker is assigned or destroyed, since a
// std::thread that is still joinable then terminates the program.
void FTPUploadController::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

QUrl FTPUploadController::serverURLFromText(const QString &serverText, const QString &portText, Error *error)
{
    QString address = serverText.trimmed();
    if (!address.startsWith(QLatin1String("ftp://")))
        address.prepend(QStringLiteral("ftp://"));
    // Text that is not a positive number converts to 0 or less and is left out, so the default
    // port applies.
    if (portText.trimmed().toInt() > 0)
        address += QLatin1Char(':') + portText.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // A login, folder, query or fragment in the address is refused: user, password and folder are
    // separate settings, and urlForFile() puts the path together itself.
    const bool acceptable = url.isValid() && url.scheme() == QLatin1String("ftp") && !url.host().isEmpty()
                            && url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/"))
                            && !url.hasQuery() && !url.hasFragment() && serverText.trimmed().size() > 0;
    if (acceptable)
        return url;
    if (error)
        *error = Error(ErrorDomain, InvalidServerCode, text("_FTPUpload_InvalidServer").arg(serverText.trimmed()));
    return QUrl();
}

QString FTPUploadController::urlForFile(const QUrl &server, const QString &relativePath, const QString &file)
{
    // Folder "/www/my site" and file "img/a b.jpg" give the path
    // "/%2F/www/my%20site/img/a%20b.jpg". Each part is encoded by itself, so a # or ? in a name
    // stays part of the name.
    QUrl base = server;
    base.setPath(QString());
    QString url = base.toString(QUrl::FullyEncoded);
    QStringList parts;
    const QString path = QDir::fromNativeSeparators(relativePath.trimmed());
    // The path of an FTP address is relative to the login folder; "%2F" reaches the root.
    if (path.startsWith(QLatin1Char('/')))
        parts << QStringLiteral("%2F");
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    for (const QString &part : file.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    url += QLatin1Char('/') + parts.join(QLatin1Char('/'));
    return url;
}

void FTPUploadController::uploadFilesAtURL(const QString &folderPath)
{
    if (m_uploading || m_tornDown)
        return;
    m_folder = folderPath;
    m_files.clear();
    m_sizes.clear();
    m_totalBytes = 0;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    QDir root(folderPath);
    while (it.hasNext()) {
        it.next();
        const QString relative = root.relativeFilePath(it.filePath());
        // The marker that tells this program its own export folders is for the folder on this
        // computer only; visitors of the web site have no use for it.
        if (relative == WebSiteWriter::MarkerFileName)
            continue;
        m_files << relative;
    }
    // Sorted before the sizes are taken: m_sizes runs parallel to m_files, and a restart relies on
    // an index meaning the same file.
    m_files.sort();
    for (const QString &file : std::as_const(m_files)) {
        const quint64 size = quint64(QFileInfo(root.filePath(file)).size());
        m_sizes << size;
        m_totalBytes += size;
    }
    m_uploading = true;
    m_startedMs = QDateTime::currentMSecsSinceEpoch();
    startWorkerAtFile(0);
}

void FTPUploadController::startWorkerAtFile(int index)
{
    joinWorker();
    m_cancel = std::make_shared<std::atomic_bool>(false);
    const int generation = ++m_generation;
    auto job = std::make_shared<Job>();
    job->server = m_server;
    job->relativePath = m_relativePath;
    job->user = m_user;
    job->password = m_password;
    job->pin = m_useTLS ? m_pinnedPublicKey : QString();
    job->useTLS = m_useTLS;
    job->folder = m_folder;
    job->files = m_files;
    job->sizes = m_sizes;
    job->startIndex = index;
    // With sizes 100, 200 and 300, a restart at index 2 begins at 300 bytes.
    for (int i = 0; i < index && i < m_sizes.size(); ++i)
        job->bytesBefore += m_sizes.at(i);
    job->totalBytes = m_totalBytes;
    job->cancel = m_cancel;

    // Posts to the controller's thread; the controller joins the worker before it goes away,
    // and Qt drops what is still queued for a deleted object.
    const auto post = [this, generation](std::function<void()> fn) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, fn] {
                // Checked on the controller's thread at delivery: what an earlier worker queued is
                // dropped once a restart, cancel or teardown has come.
                if (generation == m_generation && !m_tornDown)
                    fn();
            },
            Qt::QueuedConnection);
    };

    m_worker = std::thread([this, job, post] {
        Outcome outcome;
        CurlHandle handle;
        if (!handle.curl) {
            outcome.kind = Outcome::Failed;
            outcome.error = transferError(CURLE_FAILED_INIT, 0, "", QString());
            post([this, outcome] { workerDidEnd(outcome); });
            return;
        }
        CURL *curl = handle.curl;
        char errorBuffer[CURL_ERROR_SIZE];
        const QByteArray user = job->user.toUtf8();
        const QByteArray password = job->password.toUtf8();
        const QByteArray pin = job->pin.toUtf8();
        setCommonOptions(curl, job->useTLS);
        // libcurl keeps the address of this buffer and of state below, without copying; both have
        // to live as long as transfers run.
        libcurl().easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        libcurl().easySetopt(curl, CURLOPT_USERNAME, user.constData());
        libcurl().easySetopt(curl, CURLOPT_PASSWORD, password.constData());
        if (!pin.isEmpty()) {
            // The user trusted this very key; the system's certificate authorities play no part.
            libcurl().easySetopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.constData());
            libcurl().easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            libcurl().easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        }
        libcurl().easySetopt(curl, CURLOPT_UPLOAD, 1L);
        libcurl().easySetopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        libcurl().easySetopt(curl, CURLOPT_READFUNCTION, readFromFile);
        libcurl().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, transferProgress);
        // Progress calls are off by default; without them a cancel would not be noticed during a
        // transfer.
        libcurl().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        const quint64 total = job->totalBytes;
        TransferState state;
        state.job = job.get();
        state.base = job->bytesBefore;
        state.report = [post, total, this](quint64 sent) {
            post([this, sent, total] {
                if (m_delegate)
                    m_delegate->uploadedBytes(std::min(sent, total), total);
            });
        };
        libcurl().easySetopt(curl, CURLOPT_READDATA, &state);
        libcurl().easySetopt(curl, CURLOPT_XFERINFODATA, &state);

        outcome.kind = Outcome::Finished;
        // One handle serves all files, which lets libcurl keep the connection and its login
        // between them.
        for (int i = job->startIndex; i < job->files.size(); ++i) {
            if (job->cancel->load()) {
                outcome.kind = Outcome::Canceled;
                break;
            }
            const QString relative = job->files.at(i);
            QFile file(QDir(job->folder).filePath(relative));
            if (!file.open(QIODevice::ReadOnly)) {
                outcome.kind = Outcome::Failed;
                outcome.fileIndex = i;
                outcome.error = Error(ErrorDomain, ReadFileCode, text("_FTPUpload_ReadError").arg(relative));
                break;
            }
            state.file = &file;
            const QByteArray url = urlForFile(job->server, job->relativePath, relative).toUtf8();
            libcurl().easySetopt(curl, CURLOPT_URL, url.constData());
            libcurl().easySetopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(job->sizes.value(i)));
            errorBuffer[0] = 0;
            const CURLcode code = libcurl().easyPerform(curl);
            state.file = nullptr;
            if (code == CURLE_OK) {
                state.base += job->sizes.value(i);
                state.report(state.base);
                continue;
            }
            outcome.fileIndex = i;
            // Cancel is tested first, so that a failure arriving together with it is not shown as
            // an error.
            if (code == CURLE_ABORTED_BY_CALLBACK || job->cancel->load()) {
                outcome.kind = Outcome::Canceled;
            } else if (job->useTLS && isCertificateFailure(code)
                       && readServerCertificate(job->server, &outcome.fingerprint, &outcome.pin)) {
                // Only a certificate that could be read leads to the question; otherwise the
                // branch below ends in Failed.
                outcome.kind = Outcome::Untrusted;
            } else {
                long serverReply = 0;
                libcurl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &serverReply);
                outcome.kind = isFinalFailure(code) || isCertificateFailure(code) ? Outcome::Failed : Outcome::Recoverable;
                outcome.error = transferError(code, serverReply, errorBuffer, relative);
            }
            break;
        }
        post([this, outcome] { workerDidEnd(outcome); });
    });
}

// Runs on the controller's thread. The join is short, as queueing this call is the worker's last
// step.
void FTPUploadController::workerDidEnd(const Outcome &outcome)
{
    joinWorker();
    const int generation = m_generation;
    QPointer<FTPUploadController> self(this);
    // An answer counts only while nothing else happened to the upload.
    const auto answered = [self, generation](std::function<void()> yes) {
        // The answer may come much later, even after the controller is gone, hence the QPointer. A
        // second answer does nothing: a restart or cancel has raised the generation by then.
        return [self, generation, yes](bool goOn) {
            if (!self || self->m_generation != generation || !self->m_uploading)
                return;
            if (goOn)
                yes();
            else
                self->finishWithCancel();
        };
    };
    switch (outcome.kind) {
    case Outcome::Finished: {
        // Reset before the delegate is told, so that it can start another upload from the call.
        m_uploading = false;
        const double seconds = double(QDateTime::currentMSecsSinceEpoch() - m_startedMs) / 1000.0;
        if (m_delegate)
            m_delegate->uploadFinishedIn(seconds);
        break;
    }
    case Outcome::Canceled:
        finishWithCancel();
        break;
    case Outcome::Untrusted: {
        const int index = outcome.fileIndex;
        const QString pin = outcome.pin;
        const auto goOn = answered([self, index, pin] {
            self->m_pinnedPublicKey = pin;
            self->startWorkerAtFile(index);
        });
        if (m_delegate)
            m_delegate->continueUploadForServerWithNotTrustedCertificate(m_server.host(), outcome.fingerprint, pin, goOn);
        else
            goOn(false);
        break;
    }
    case Outcome::Recoverable: {
        // The upload still counts as running while the answer is awaited: a new one is ignored,
        // and cancelUpload() can end it. Without a delegate it is cancelled.
        const int index = outcome.fileIndex;
        const auto goOn = answered([self, index] { self->startWorkerAtFile(index); });
        if (m_delegate)
            m_delegate->resumeUploadAfterError(outcome.error, goOn);
        else
            goOn(false);
        break;
    }
    case Outcome::Failed:
        m_uploading = false;
        if (m_delegate)
            m_delegate->uploadFailedWithError(outcome.error);
        break;
    }
}

void FTPUploadController::cancelUpload()
{
    if (!m_uploading)
        return;
    // Just sets the flag; uploadCanceled() follows when the outcome arrives. If the last file is
    // through before the worker sees it, the upload reports as finished instead.
    if (m_worker.joinable() && m_cancel && !m_cancel->load()) {
        // The worker stops at its next progress call and reports the cancel.
        m_cancel->store(true);
        return;
    }
    // No worker means that a question to the delegate is open, so the cancel is completed here.
    if (!m_worker.joinable())
        finishWithCancel();
}

void FTPUploadController::finishWithCancel()
{
    if (!m_uploading)
        return;
    if (m_cancel)
        m_cancel->store(true);
    joinWorker();
    // Makes queued reports and late answers stale before the delegate hears of the cancel.
    ++m_generation;
    m_uploading = false;
    if (m_delegate)
        m_delegate->uploadCanceled();
}
