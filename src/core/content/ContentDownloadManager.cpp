/*
 * Offers content packages listed in a JSON catalogue, taken from a local folder or a server, and
 * installs or deletes them under the content folder. A requery parses the catalogue into package
 * objects, and their local flags come from the manifests found on disk. A download runs on a
 * background task that fetches, checks and unpacks into a staging folder; its completion handler
 * renames the result into place. Workers and manager share a Transfer, whose flag carries a cancel
 * to the worker. Delegates choose the major version and hear of changes, deletions and errors.
 */
#include "core/content/ContentDownloadManager.h"

#include "core/database/BackgroundTask.h"
#include "core/database/DatabasesManager.h"
#include "core/database/ZipArchive.h"
#include "core/web/WebAddress.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>

namespace {

// The operand is widened before the shift because 2 << 30 is 2^31, one more than a 32-bit int can
// hold. The result is 2 GiB.
constexpr qint64 kMaximumPackageSize = qint64(2) << 30;
constexpr qint64 kMaximumUnpackedSize = qint64(8) << 30;
// 1 MiB. It bounds the catalogue, local or remote, and also the manifest read from an unpacked
// package.
constexpr qint64 kMaximumCatalogueSize = 1 << 20;
constexpr int kMaximumEntryCount = 1000;
// A server that sends nothing for this long is given up.
constexpr int kTransferTimeoutMs = 30000;

// Decides whether a text from outside may become part of a path. "GeographicDatabase" passes;
// "../x" fails on its first character, "a/b" on the slash, and "a..b" passes the pattern but fails
// the second test. An empty text fails, since one leading letter or digit is required.
bool isPlainName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
    return name.match(text).hasMatch() && !text.contains(QLatin1String(".."));
}

// Errors made here share the manager's domain. Throughout this code an Error that tests true is a
// failure and a default-constructed one means success, hence the "if (Error e = ...)" form.
Error error(int code, const QString &text) { return Error(ContentDownloadManager::ErrorDomain, code, text); }

// Packages the program knows get a translated title; others keep the title the catalogue gave,
// passed in as fallback.
QString packageTitle(const QString &identifier, const QString &fallback)
{
    if (identifier == QLatin1String("GeographicDatabase"))
        return L10n::core(QStringLiteral("_GeographicDatabaseTitle"), QStringLiteral("CoreContentDownloadManager"));
    return fallback;
}

// The texts of the worker's failures, looked up on the main thread.
struct Messages {
    QString sourceMissing, cannotWrite, damaged, badPackage, serverFailed;
    explicit Messages(const QString &title)
        : sourceMissing(L10n::core(QStringLiteral("_DownloadSourceMissing"), QStringLiteral("CoreContentDownloadManager")).arg(title))
        , cannotWrite(L10n::core(QStringLiteral("_DownloadCannotWrite"), QStringLiteral("CoreContentDownloadManager")))
        , damaged(L10n::core(QStringLiteral("_DownloadDamaged"), QStringLiteral("CoreContentDownloadManager")).arg(title))
        , badPackage(L10n::core(QStringLiteral("_DownloadBadPackage"), QStringLiteral("CoreContentDownloadManager")).arg(title))
        , serverFailed(L10n::core(QStringLiteral("_DownloadServerFailed"), QStringLiteral("CoreContentDownloadManager")).arg(title))
    {
    }
};

// Fetches url on the calling worker thread, handing each piece of the body to sink. Redirects
// are not followed, a server that stays silent is given up, as is one that has not finished
// within deadline milliseconds (0: no deadline, for packages of any size), and a body larger
// than cap fails. progress gets the bytes so far and the announced total (-1 when unknown); sink
// or progress answering false stops the transfer with their error.
Error httpFetch(const QUrl &url, qint64 cap, const QString &failure, const QString &tooLarge,
                const std::function<Error(QByteArrayView)> &sink,
                const std::function<bool(qint64, qint64)> &progress, int deadline = 0)
{
    if (!WebAddress::isAllowedAddress(url))
        return error(ContentDownloadManager::AddressNotAllowed, failure);
    // Created inside the function because a network manager must be used on the thread it lives
    // on, here the worker. The local event loop below turns the asynchronous reply into a blocking
    // call.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = network.get(request);
    Error result;
    bool stopped = false;
    qint64 received = 0, total = -1;
    QEventLoop loop;
    auto stop = [&](const Error &e) {
        if (stopped)
            return;
        // Set before abort(), which emits finished, so that slots run from within it already see
        // the transfer as stopped. The guard above also keeps the first error when several checks
        // fail in turn.
        stopped = true;
        result = e;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // Tested as soon as the headers arrive, so the body of an error page does not reach sink.
        // An unfollowed redirect ends here too, as its status is not 200.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            stop(error(ContentDownloadManager::ServerFailed, failure));
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        total = length.isValid() ? length.toLongLong() : -1;
        // An announced length over the cap ends the transfer before the body is read. The
        // announcement may be missing or wrong, so the bytes received are counted as well.
        if (total > cap)
            stop(error(ContentDownloadManager::SizeMismatch, tooLarge));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (stopped)
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // Checked before sink is called, so the piece that crosses the cap is not handed on.
        if (received > cap)
            return stop(error(ContentDownloadManager::SizeMismatch, tooLarge));
        if (Error e = sink(chunk))
            return stop(e);
        if (!progress(received, total))
            stop(Error::userCancelled());
    });
    // A cancel is noticed also while the server sends nothing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!progress(received, total))
            stop(Error::userCancelled());
    });
    // Ten calls a second repeat the last byte count while nothing arrives, so progress must cope
    // with unchanged values.
    poll.start(100);
    QTimer overall;
    overall.setSingleShot(true);
    // Catches a server that keeps sending a few bytes at a time: each one restarts the transfer
    // timeout, which would then not end the request.
    QObject::connect(&overall, &QTimer::timeout, &loop,
                     [&] { stop(error(ContentDownloadManager::ServerFailed, failure)); });
    if (deadline > 0)
        overall.start(deadline);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, and the loop would then wait
    // forever.
    if (!reply->isFinished())
        loop.exec();
    // When stop() ended the transfer, result already holds the reason. abort() also leaves an
    // error on the reply, and without the stopped test that error would replace a cancel or a size
    // failure.
    if (!stopped && reply->error() != QNetworkReply::NoError)
        result = error(ContentDownloadManager::ServerFailed, failure);
    else if (!stopped && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        result = error(ContentDownloadManager::ServerFailed, failure);
    // Deleted directly, which is possible because the event loop has been left and no slot of the
    // reply is running. It goes before the network manager that made it.
    delete reply;
    return result;
}

// The package file as it arrives: written to target and hashed, never beyond the announced size.
struct PackageWriter {
    QFile out;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 done = 0;
    qint64 announced = 0;
    // Held by reference, so the messages must outlive the writer. In fetchAndUnpack they belong to
    // the caller.
    const Messages &m;
    PackageWriter(const QString &target, qint64 size, const Messages &messages)
        : out(target), announced(size), m(messages)
    {
    }
    Error open()
    {
        // NewOnly makes opening fail when the target exists, so an existing file is not
        // overwritten.
        return out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ? Error()
                                                                   : error(ContentDownloadManager::CannotInstall, m.cannotWrite);
    }
    Error write(QByteArrayView data)
    {
        // Counted before the comparison, so data beyond the announced size is neither hashed nor
        // written. For a local copy this is the only size limit while copying; a server transfer
        // is also capped in httpFetch.
        done += data.size();
        if (done > announced)
            return error(ContentDownloadManager::SizeMismatch, m.damaged);
        hash.addData(data);
        // A short write, as on a full disk, counts as a failure.
        if (out.write(data.data(), data.size()) != data.size())
            return error(ContentDownloadManager::CannotInstall, m.cannotWrite);
        return {};
    }
};

// Copies the package file from the content folder into the writer.
Error copyLocal(const QString &source, PackageWriter &writer, const std::function<bool(double)> &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return error(ContentDownloadManager::CannotRead, writer.m.sourceMissing);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    while (true) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return error(ContentDownloadManager::CannotRead, writer.m.sourceMissing);
        if (n == 0)
            return {};
        if (Error e = writer.write(QByteArrayView(buffer.constData(), n)))
            return e;
        // The division needs an announced size above zero, which applyCatalogue ensures by
        // dropping entries whose size is zero or less. A cancel is noticed after each buffer of up
        // to 256 KiB.
        if (!progress(double(writer.done) / double(writer.announced)))
            return Error::userCancelled();
    }
}

// Fetches the package (from the content folder, or from the server when source is an http(s)
// address) to target, then checks size and SHA-256 and unpacks it into unpackFolder.
Error fetchAndUnpack(const QString &source, const QString &target, const QString &unpackFolder,
                     const ContentDownloadManagerPackageInformationAvailableDownload &download,
                     const Messages &m, const std::function<bool(double)> &progress)
{
    PackageWriter writer(target, download.size, m);
    if (Error e = writer.open())
        return e;
    // Only an http or https scheme leads to the network; any other source is opened as a local
    // file path.
    const QUrl url(source);
    Error fetched;
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        fetched = httpFetch(url, download.size, m.serverFailed, m.damaged,
                            [&](QByteArrayView data) { return writer.write(data); },
                            [&](qint64 received, qint64 total) {
                                // Without a usable total the fraction is unknown and -1 is passed
                                // on, the value that stands for indeterminate progress throughout.
                                return progress(total > 0 ? double(received) / double(total) : -1);
                            });
    } else {
        fetched = copyLocal(source, writer, progress);
    }
    if (fetched)
        return fetched;
    // Closing flushes QFile's buffer, so that the unpacker, which is given only the path, finds
    // the bytes in the file.
    writer.out.close();
    // The writer refuses only too many bytes; this finds too few. With 1000 announced and 900
    // received, no write has failed, but the package is incomplete.
    if (writer.done != download.size)
        return error(ContentDownloadManager::SizeMismatch, m.damaged);
    // toHex() gives lower-case digits, and applyCatalogue has lower-cased the expected value, so a
    // plain comparison is enough. It has to come before unpacking.
    if (QString::fromLatin1(writer.hash.result().toHex()) != download.sha256)
        return error(ContentDownloadManager::ChecksumMismatch,
                     m.damaged);
    // Switches the display to indeterminate for the unpacking, and is the last look at the cancel
    // flag before it. The unpacker gets no progress callback, so a later cancel is acted on only
    // after this function returns.
    if (!progress(-1))
        return Error::userCancelled();
    if (!QDir().mkpath(unpackFolder))
        return error(ContentDownloadManager::CannotInstall,
                     m.cannotWrite);
    // The larger of the two sizes plus 1 MiB of slack. A 10 MiB package that unpacks to 40 MiB may
    // grow to 41 MiB; if the catalogue leaves out unpackedSize, it is 0 here and the cap is 11
    // MiB.
    const qint64 cap = std::max(download.unpackedSize, download.size) + (qint64(1) << 20);
    if (ZipArchive::unzipToFolder(target, unpackFolder, kMaximumEntryCount, cap))
        return error(ContentDownloadManager::BadPackage, m.badPackage);
    // The archive holds one folder named like the package, with its manifest.
    const QString packageFolder = QDir(unpackFolder).filePath(download.packageIdentifier);
    QFile manifestFile(QDir(packageFolder).filePath(QStringLiteral("manifest.json")));
    QJsonObject manifest;
    if (manifestFile.size() <= kMaximumCatalogueSize && manifestFile.open(QIODevice::ReadOnly))
        manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
    // A missing, oversized or malformed manifest leaves the object empty and fails here as well.
    // Both values must be JSON strings: a majorVersion written as the number 1 reads as an empty
    // string and does not match.
    if (manifest.value(QStringLiteral("identifier")).toString() != download.packageIdentifier
        || manifest.value(QStringLiteral("majorVersion")).toString() != download.majorVersion)
        return error(ContentDownloadManager::BadPackage,
                     m.badPackage);
    return {};
}

} // namespace

struct ContentDownloadManager::Transfer {
    // Atomic because the main thread sets it while the worker reads it. The object is held by
    // shared pointer on both sides, so the flag outlives whichever lets go first.
    std::atomic<bool> cancelled{false};
};

QString ContentDownloadManagerPackageInformationAvailableDownload::localizedTitle() const
{
    return packageTitle(packageIdentifier, title);
}

QString ContentDownloadManagerPackageInformationAvailableDownload::localizedSubTitleIncludingDownloadSizes() const
{
    const QLocale locale;
    // The three texts are filled in by one arg() call, which replaces the markers in a single
    // pass. A "%2" inside the catalogue's version text therefore stays as it is.
    return L10n::core(QStringLiteral("_DownloadSizes"), QStringLiteral("CoreContentDownloadManager"))
        .arg(version, locale.formattedDataSize(size), locale.formattedDataSize(unpackedSize));
}

ContentDownloadManager::ContentDownloadManager(QObject *parent)
    : QObject(parent)

    , m_catalogueFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/arborlore/content"))
    , m_contentFolder(DatabasesManager::dataFolderPath() + QStringLiteral("/Content"))
{
}

// Workers still running are not waited for. They are told to stop, and their handlers find the
// QPointer empty.
ContentDownloadManager::~ContentDownloadManager() { teardown(); }

ContentDownloadManager *ContentDownloadManager::sharedContentDownloadManager()
{
    // The application object owns the manager. When it deletes it, the QPointer becomes null, and
    // a later call makes a new manager instead of returning a dangling pointer.
    static QPointer<ContentDownloadManager> shared;
    if (!shared)
        shared = new ContentDownloadManager(QCoreApplication::instance());
    return shared;
}

void ContentDownloadManager::setLocalCatalogueFolder(const QString &folder)
{
    m_catalogueFolder = folder;
    // Only marks the list as out of date. The packages known so far stay until the next requery
    // reads the catalogue again.
    m_queried = false;
}

void ContentDownloadManager::setContentFolder(const QString &folder)
{
    m_contentFolder = folder;
    m_queried = false;
}

void ContentDownloadManager::addDelegate(ContentDownloadManagerDelegate *delegate)
{
    // Null and repeated delegates are ignored, so each is told once per event. The list holds
    // plain pointers and owns nothing: a delegate must be removed before it is destroyed.
    if (delegate && !m_delegates.contains(delegate))
        m_delegates.append(delegate);
}

void ContentDownloadManager::removeDelegate(ContentDownloadManagerDelegate *delegate)
{
    m_delegates.removeAll(delegate);
}

// The first delegate with a non-empty answer decides, in the order they were added. An empty
// result means that nobody has a preference.
QString ContentDownloadManager::wantedMajorVersion(const QString &identifier) const
{
    for (ContentDownloadManagerDelegate *delegate : m_delegates) {
        const QString major = delegate->majorVersionForContentDownloadPackageWithIdentifier(identifier);
        if (!major.isEmpty())
            return major;
    }
    return {};
}

void ContentDownloadManager::requeryAndRevalidatePackagesIfNecessary()
{
    // Once the catalogue has been queried, later calls only look at the disk again. The flag is
    // cleared by the folder setters and by a failed remote fetch.
    if (m_queried) {
        refreshLocalStates();
        return;
    }
    m_queried = true;
    m_unavailableReason.clear();
    // What a download or delete that broke off (the program ended) left behind.
    if (m_transfers.isEmpty()) {
        // Done only while no transfer is registered, because a running download works in such an
        // .incoming- folder. QDir::Hidden is needed where a leading dot hides a name.
        const QDir content(m_contentFolder);
        for (const QString &name : content.entryList({QStringLiteral(".incoming-*"), QStringLiteral(".deleting-*")},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(content.filePath(name)).removeRecursively();
    }
    // Cleared before either kind of query: while it is set, sourceOf resolves package files
    // against the server instead of the local folder.
    m_remoteCatalogue.clear();
    const QString address = UserDefaults::standardUserDefaults().stringForKey(CatalogueURLKey).trimmed();
    if (!address.isEmpty()) {
        // StrictMode leaves a malformed address invalid instead of repairing it.
        requeryRemoteCatalogue(QUrl(address, QUrl::StrictMode));
        return;
    }
    QFile file(QDir(m_catalogueFolder).filePath(QStringLiteral("catalogue.json")));
    QByteArray data;
    if (file.size() <= kMaximumCatalogueSize && file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // A file that is missing, too large or unreadable was not opened, and is passed on as "no
    // data" rather than as empty data. Both end with the unavailable text.
    applyCatalogue(file.isOpen() ? std::optional<QByteArray>(data) : std::nullopt,
                   L10n::core(QStringLiteral("_CatalogueUnavailable"), QStringLiteral("CoreContentDownloadManager")));
}

void ContentDownloadManager::requeryRemoteCatalogue(const QUrl &url)
{
    const QString table = QStringLiteral("CoreContentDownloadManager");
    // The old list goes at once, so packages from the previous catalogue are not offered while the
    // new one is loading.
    m_packages.clear();
    if (!WebAddress::isAllowedAddress(url)) {
        m_unavailableReason = L10n::core(QStringLiteral("_CatalogueAddressNotAllowed"), table)
                                  .arg(url.toDisplayString(QUrl::RemoveUserInfo));
        refreshLocalStates();
        return;
    }
    // The loading text uses the same field as a failure text; applyCatalogue clears it when the
    // fetch ends.
    m_unavailableReason = L10n::core(QStringLiteral("_CatalogueLoading"), table);
    const QString failed = L10n::core(QStringLiteral("_CatalogueDownloadFailed"), table).arg(url.host());
    // Each fetch remembers its number. If a second query starts while the first is running, the
    // first completes with an old number and its result is dropped, even if it had finished before
    // the cancel reached it.
    const quint64 generation = ++m_catalogueGeneration;
    cancelCatalogueRequery();
    m_catalogueFetch = std::make_shared<Transfer>();
    // Shared by the two lambdas: the worker appends to it and the completion handler reads it
    // afterwards.
    auto data = std::make_shared<QByteArray>();
    QPointer<ContentDownloadManager> self(this);
    BackgroundTask::run(
        [url, data, failed, fetch = m_catalogueFetch, deadline = m_catalogueDeadline]() {
            return httpFetch(url, kMaximumCatalogueSize, failed, failed,
                             [data](QByteArrayView chunk) {
                                 data->append(chunk);
                                 return Error();
                             },
                             [fetch](qint64, qint64) { return !fetch->cancelled; }, deadline);
        },
        [self, generation, data, url, failed](const Error &e) {
            if (!self || generation != self->m_catalogueGeneration)
                return; // a newer query or a teardown came in between
            // Set before applyCatalogue, which notifies the delegates; they may ask at once
            // whether a package can be downloaded, and the answer depends on this address.
            self->m_remoteCatalogue = url;
            if (e)
                self->m_queried = false; // asked again the next time the list is shown
            self->applyCatalogue(e ? std::nullopt : std::optional<QByteArray>(*data), failed);
        });
    refreshLocalStates();
}

// Rebuilds the package list from catalogue text; no value means that the catalogue could not be
// obtained. The loop below simply finds no entries when the document is missing or not an object.
void ContentDownloadManager::applyCatalogue(const std::optional<QByteArray> &data, const QString &unavailable)
{
    m_unavailableReason.clear();
    QVector<std::shared_ptr<ContentDownloadManagerPackageInformation>> packages;
    QJsonParseError parseError{};
    QJsonDocument document;
    if (data)
        document = QJsonDocument::fromJson(*data, &parseError);
    if (!data || parseError.error != QJsonParseError::NoError || !document.isObject())
        m_unavailableReason = unavailable;
    for (const QJsonValue &value : document[QStringLiteral("packages")].toArray()) {
        const QJsonObject o = value.toObject();
        auto download = std::make_shared<ContentDownloadManagerPackageInformationAvailableDownload>();
        download->packageIdentifier = o[QStringLiteral("identifier")].toString();
        download->majorVersion = o[QStringLiteral("majorVersion")].toString();
        download->version = o[QStringLiteral("version")].toString().left(40);
        download->title = o[QStringLiteral("title")].toString().left(200);
        download->fileName = o[QStringLiteral("file")].toString();
        // JSON numbers arrive as doubles, which are exact for whole numbers up to 2^53, far above
        // the limits used here. A missing number reads as 0: that rejects the entry for size but
        // is accepted for unpackedSize.
        download->size = qint64(o[QStringLiteral("size")].toDouble());
        download->unpackedSize = qint64(o[QStringLiteral("unpackedSize")].toDouble());
        download->sha256 = o[QStringLiteral("sha256")].toString().toLower();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
        // Identifier and major version become the install folder, and the file name is joined to
        // the catalogue's location, so they are tested before any path is built from them.
        if (!isPlainName(download->packageIdentifier) || !digits.match(download->majorVersion).hasMatch()
            || !isPlainName(download->fileName) || download->size <= 0 || download->size > kMaximumPackageSize
            || download->unpackedSize < 0 || download->unpackedSize > kMaximumUnpackedSize
            || !hex.match(download->sha256).hasMatch())
            continue; // an entry that fails validation is not offered
        const QString wanted = wantedMajorVersion(download->packageIdentifier);
        // If a delegate wants "2", entries for "1" are left out; without a preference all major
        // versions are kept.
        if (!wanted.isEmpty() && wanted != download->majorVersion)
            continue;
        // Entries with the same identifier become downloads of one package, which takes its title
        // from the first of them.
        std::shared_ptr<ContentDownloadManagerPackageInformation> package;
        for (const auto &p : packages)
            if (p->identifier == download->packageIdentifier)
                package = p;
        if (!package) {
            package = std::make_shared<ContentDownloadManagerPackageInformation>();
            package->identifier = download->packageIdentifier;
            package->localizedTitle = packageTitle(package->identifier, download->title);
            if (package->identifier == QLatin1String("GeographicDatabase")) {
                package->localizedSubTitle = L10n::core(QStringLiteral("_GeographicDatabaseSubTitle"),
                                                        QStringLiteral("CoreContentDownloadManager"));
                // A mask image: the view draws it in the label colour of the appearance.
                package->platformIcon =
                    ImageCatalog::imageNamed(QStringLiteral("VirtualGlobeMaskIcon"), QSize(64, 64));
                package->platformIconIsMask = true;
            }
            packages.append(package);
        }
        package->availableDownloads.append(download);
    }
    // Also covers a catalogue that parsed well but whose entries were all left out; a reason set
    // earlier is kept.
    if (packages.isEmpty() && m_unavailableReason.isEmpty())
        m_unavailableReason = unavailable;
    m_packages = packages;
    refreshLocalStates();
}

// A package counts as local when its install folder holds a manifest.json, for example
// GeographicDatabase/1/manifest.json in the content folder. One being downloaded does not count,
// even if an earlier copy is present. Delegates are notified whether or not a flag changed.
void ContentDownloadManager::refreshLocalStates()
{
    for (const auto &package : std::as_const(m_packages))
        for (const auto &download : std::as_const(package->availableDownloads))
            download->m_local = !download->m_downloading
                                && QFileInfo::exists(QDir(installFolderFor(download.get())).filePath(QStringLiteral("manifest.json")));
    notifyChanged();
}

QVector<std::shared_ptr<ContentDownloadManagerPackageInformation>>
ContentDownloadManager::packageInformationsForIdentifiers(const std::optional<QSet<QString>> &identifiers) const
{
    // No value asks for every package, while an empty set asks for none. The result shares the
    // manager's objects rather than copying them.
    if (!identifiers)
        return m_packages;
    QVector<std::shared_ptr<ContentDownloadManagerPackageInformation>> result;
    for (const auto &package : m_packages)
        if (identifiers->contains(package->identifier))
            result.append(package);
    return result;
}

QString ContentDownloadManager::installFolderFor(const ContentDownloadManagerPackageInformationAvailableDownload *download) const
{
    // The path holds the major version only, so another release of the same major version takes
    // the place of the installed one.
    return QDir(m_contentFolder).filePath(download->packageIdentifier + QLatin1Char('/') + download->majorVersion);
}

// Needs no catalogue: it relies on the delegates' wish and the disk alone, with major version "1"
// when nobody has a preference. An empty string means not installed, or a name that isPlainName
// refuses.
QString ContentDownloadManager::installedFolderForPackageWithIdentifier(const QString &identifier) const
{
    if (!isPlainName(identifier))
        return {};
    QString major = wantedMajorVersion(identifier);
    if (major.isEmpty())
        major = QStringLiteral("1");
    const QString folder = QDir(m_contentFolder).filePath(identifier + QLatin1Char('/') + major);
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("manifest.json"))) ? folder : QString();
}

bool ContentDownloadManager::canDownloadAvailableDownloadToLocal(
    const ContentDownloadManagerPackageInformationAvailableDownload *download) const
{
    if (!download)
        return false;
    // The server is not asked here. A package file missing there shows up as a failed download.
    if (!m_remoteCatalogue.isEmpty())
        return true;
    return QFileInfo(QDir(m_catalogueFolder).filePath(download->fileName)).isFile();
}

QString ContentDownloadManager::sourceOf(const ContentDownloadManagerPackageInformationAvailableDownload *download) const
{
    // File names are plain names, so the package lies beside the catalogue on the same server.
    if (!m_remoteCatalogue.isEmpty())
        return m_remoteCatalogue.resolved(QUrl(download->fileName)).toString();
    return QDir(m_catalogueFolder).filePath(download->fileName);
}

void ContentDownloadManager::startDownloadToLocalOfAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download)
{
    // Requests for a download already running, already installed or without a source are ignored
    // silently, with no error to the delegates.
    if (!download || download->m_downloading || download->m_local || !canDownloadAvailableDownloadToLocal(download))
        return;
    auto transfer = std::make_shared<Transfer>();
    m_transfers.insert(download, transfer);
    download->m_downloading = true;
    download->m_progress = -1;
    notifyChanged();

    const QString source = sourceOf(download);
    const QString installFolder = installFolderFor(download);
    // Lies inside the content folder so that the final step can be a rename, which cannot move a
    // folder to another file system. The random part keeps a restarted download apart from a
    // cancelled one that is still cleaning up.
    const QString staging = QDir(m_contentFolder).filePath(QStringLiteral(".incoming-")
                                                           + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The worker reads this copy, as the main thread goes on changing the original.
    const ContentDownloadManagerPackageInformationAvailableDownload copy = *download;
    const Messages m(download->localizedTitle());
    QPointer<ContentDownloadManager> self(this);
    auto reportProgress = [self, transfer, download](double value) {
        BackgroundTask::postToMainThread([self, transfer, download, value] {
            if (!self || transfer->cancelled || !self->m_transfers.contains(download))
                return;
            download->m_progress = value;
            self->notifyChanged();
        });
    };
    BackgroundTask::run(
        [=]() -> Error {
            if (!QDir().mkpath(staging))
                return error(CannotInstall, m.cannotWrite);
            // Lower than any value that can be passed, so the first report gets through, even an
            // indeterminate -1.
            double reported = -2;
            Error e = fetchAndUnpack(source, staging + QStringLiteral("/package.zip"),
                                     staging + QStringLiteral("/unpacked"), copy, m, [&](double value) {
                                         if (transfer->cancelled)
                                             return false;
                                         // Posts to the main thread only for a step of at least
                                         // one percent, and -1 only once in a row. After 0.004 was
                                         // reported, 0.010 is held back (0.006 more) and 0.015 is
                                         // sent (0.011 more).
                                         if (value < 0 ? reported != -1 : value - reported >= 0.01) {
                                             reported = value;
                                             reportProgress(value);
                                         }
                                         return true;
                                     });
            if (e || transfer->cancelled)
                QDir(staging).removeRecursively();
            return e;
        },
        [self, transfer, download, staging, installFolder, m, copy](const Error &workError) {
            // Put into place here, on the main thread, so that a cancel before this point always
            // wins and leaves nothing behind.
            if (!self || transfer->cancelled || self->m_transfers.value(download) != transfer) {
                // Reached when the manager is gone, the download was cancelled, or a newer
                // transfer has taken its place. Flags and map entry are left alone, as they may
                // already belong to that newer transfer.
                QDir(staging).removeRecursively();
                return;
            }
            Error e = workError;
            if (!e) {
                // An installed version is moved aside first and comes back when the rename fails.
                QDir().mkpath(QFileInfo(installFolder).path());
                const QString aside = staging + QStringLiteral("/previous");
                const bool hadPrevious = QFileInfo::exists(installFolder);
                // The old version has to leave first, since a folder cannot be renamed onto one
                // that has content. If this move fails, the installed version stays where it is.
                if (hadPrevious && !QDir().rename(installFolder, aside))
                    e = error(CannotInstall, m.cannotWrite);
                else if (!QDir().rename(staging + QStringLiteral("/unpacked/") + copy.packageIdentifier, installFolder)) {
                    if (hadPrevious)
                        QDir().rename(aside, installFolder);
                    e = error(CannotInstall, m.cannotWrite);
                }
            }
            // Also deletes the package file and, after a successful install, the previous version
            // that was moved aside.
            QDir(staging).removeRecursively();
            self->m_transfers.remove(download);
            download->m_downloading = false;
            download->m_progress = -1;
            // Comes after the downloading flag is cleared, because a download in progress is not
            // marked as local. The error follows last, when the state shown to the delegates is
            // settled.
            self->refreshLocalStates();
            if (e && !e.isUserCancelled())
                self->reportError(e);
        });
}

void ContentDownloadManager::cancelDownloadToLocalOfAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download)
{
    // Taking the entry out of the map makes the completion handler treat its result as stale, and
    // lets the same download be started again at once.
    const auto transfer = m_transfers.take(download);
    if (!transfer)
        return;
    transfer->cancelled = true; // the worker stops at its next step and removes what it wrote
    download->m_downloading = false;
    download->m_progress = -1;
    refreshLocalStates();
}

void ContentDownloadManager::deleteLocalAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download)
{
    if (!download || !download->m_local)
        return;
    for (ContentDownloadManagerDelegate *delegate : QVector<ContentDownloadManagerDelegate *>(m_delegates))
        if (m_delegates.contains(delegate))
            delegate->contentDownloadManagerWillDeleteLocalAvailableDownload(this, download);
    const QString folder = installFolderFor(download);
    // Renamed first, so that a half-deleted folder is never taken for an installed package.
    const QString doomed = QDir(m_contentFolder).filePath(QStringLiteral(".deleting-")
                                                          + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // If the rename works but the removal does not, the error is shown although the package no
    // longer counts as installed. What remains under the .deleting- name is cleared by a later
    // full requery.
    if (!QDir().rename(folder, doomed) || !QDir(doomed).removeRecursively()) {
        refreshLocalStates();
        reportError(error(CannotDelete, L10n::core(QStringLiteral("_DeleteFailed"), QStringLiteral("CoreContentDownloadManager"))
                                            .arg(download->localizedTitle())));
        return;
    }
    refreshLocalStates();
}

void ContentDownloadManager::notifyChanged()
{
    // A delegate may remove itself (or another) while being told.
    for (ContentDownloadManagerDelegate *delegate : QVector<ContentDownloadManagerDelegate *>(m_delegates))
        if (m_delegates.contains(delegate))
            delegate->contentDownloadManagerPackagesHaveBeenChanged(this);
}

void ContentDownloadManager::reportError(const Error &e)
{
    // Delegates are asked in turn until one answers true, so an error is displayed once. If none
    // takes it, it goes to the log.
    for (ContentDownloadManagerDelegate *delegate : QVector<ContentDownloadManagerDelegate *>(m_delegates))
        if (m_delegates.contains(delegate) && delegate->contentDownloadManagerWantsToDisplayError(this, e))
            return;
    qWarning("ContentDownloadManager: %s", qPrintable(e.localizedDescription()));
}

void ContentDownloadManager::cancelCatalogueRequery()
{
    if (m_catalogueFetch)
        m_catalogueFetch->cancelled = true; // the worker stops within a tenth of a second
    // Drops only the manager's share; the worker holds its own and can still read the flag.
    m_catalogueFetch.reset();
}

void ContentDownloadManager::teardown()
{
    cancelCatalogueRequery();
    for (const auto &transfer : std::as_const(m_transfers))
        transfer->cancelled = true;
    // With the map empty, completion handlers that still run find no matching transfer and just
    // remove their staging folders.
    m_transfers.clear();
    m_delegates.clear();
    ++m_catalogueGeneration; // a catalogue still being fetched is dropped
}
