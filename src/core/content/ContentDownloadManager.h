#pragma once

#include "core/content/ContentDownloadManagerPackageInformation.h"
#include "platform/Error.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>
#include <optional>

class ContentDownloadManager;

class ContentDownloadManagerDelegate
{
public:
    virtual ~ContentDownloadManagerDelegate() = default;
    // After any change of packages, downloads, states or progress.
    virtual void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *manager) = 0;
    // True when the delegate showed the error.
    virtual bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *manager, const Error &error) = 0;
    // The major version of the package this program uses; empty leaves the choice to others.
    virtual QString majorVersionForContentDownloadPackageWithIdentifier(const QString &identifier)
    {
        Q_UNUSED(identifier);
        return {};
    }
    virtual void contentDownloadManagerWillDeleteLocalAvailableDownload(
        ContentDownloadManager *manager, ContentDownloadManagerPackageInformationAvailableDownload *download)
    {
        Q_UNUSED(manager);
        Q_UNUSED(download);
    }
};

// The content packages the program can install (the geographic database), where they come from
// and which are installed. The catalogue is catalogue.json in the program's own content folder,
// so packages install without a network, or the file at CatalogueURLKey's https address. A package is used only after its file matched the
// catalogue's size and SHA-256; it is unpacked into a temporary folder under the unarchiver's
// rules and then renamed to <data folder>/Content/<identifier>/<major version>/, so a failed or
// cancelled download leaves nothing behind and an installed version intact. Installed packages
// are found again at start.
//
// Runs on the main thread; copies, checks and unpacks on a worker thread and reports on the main
// thread. A removed delegate is never called again.
class ContentDownloadManager : public QObject
{
    Q_OBJECT
public:
    inline static const QString ErrorDomain = QStringLiteral("ContentDownloadManager");
    enum ErrorCode { NoCatalogue = 1, BadCatalogue, CannotRead, SizeMismatch, ChecksumMismatch,
                     BadPackage, CannotInstall, CannotDelete, AddressNotAllowed, ServerFailed };
    // A user default naming the catalogue on an https server (empty: the local content folder).
    // Its packages are fetched from beside it, with no redirects followed.
    inline static const QString CatalogueURLKey = QStringLiteral("ContentDownloadCatalogueURL");

    explicit ContentDownloadManager(QObject *parent = nullptr);
    ~ContentDownloadManager() override;

    static ContentDownloadManager *sharedContentDownloadManager();

    // The folder holding catalogue.json and the package files; by default share/arborlore/content
    // next to the program's bin folder.
    void setLocalCatalogueFolder(const QString &folder);
    QString localCatalogueFolder() const { return m_catalogueFolder; }
    // Where installed packages go: <data folder>/Content by default.
    void setContentFolder(const QString &folder);
    QString contentFolder() const { return m_contentFolder; }

    void requeryAndRevalidatePackagesIfNecessary();
    void addDelegate(ContentDownloadManagerDelegate *delegate);
    void removeDelegate(ContentDownloadManagerDelegate *delegate);

    // Display order; nil (nullopt) lists every package. The same objects across calls.
    QVector<std::shared_ptr<ContentDownloadManagerPackageInformation>>
    packageInformationsForIdentifiers(const std::optional<QSet<QString>> &identifiers) const;
    // Empty while the packages are available; otherwise why none can be shown.
    QString anyValidPackageInformationUnavailableReason() const { return m_unavailableReason; }

    bool canDownloadAvailableDownloadToLocal(const ContentDownloadManagerPackageInformationAvailableDownload *download) const;
    void startDownloadToLocalOfAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download);
    void cancelDownloadToLocalOfAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download);
    void deleteLocalAvailableDownload(ContentDownloadManagerPackageInformationAvailableDownload *download);

    // The installed folder of the package in the major version this program uses, or "".
    QString installedFolderForPackageWithIdentifier(const QString &identifier) const;
    bool isPackageInstalled(const QString &identifier) const
    {
        return !installedFolderForPackageWithIdentifier(identifier).isEmpty();
    }

    // Stops fetching the catalogue from the server: the worker gives up within a tenth of a
    // second and the catalogue counts as not fetched (asked again the next time). Also done by
    // a newer query and by teardown().
    void cancelCatalogueRequery();
    // The longest fetching the catalogue (a small file) from a server may take in all, unless
    // set otherwise (tests). Package downloads have no such bound (they may be large) but are
    // cancellable.
    static constexpr int CatalogueDeadlineMilliseconds = 30000;
    void setCatalogueDeadline(int milliseconds) { m_catalogueDeadline = milliseconds; }

    // Stops running downloads (their partial files are removed) and forgets the delegates.
    void teardown();

private:
    struct Transfer;

    void requeryRemoteCatalogue(const QUrl &url);
    void applyCatalogue(const std::optional<QByteArray> &data, const QString &unavailable);
    QString sourceOf(const ContentDownloadManagerPackageInformationAvailableDownload *download) const;
    QString installFolderFor(const ContentDownloadManagerPackageInformationAvailableDownload *download) const;
    QString wantedMajorVersion(const QString &identifier) const;
    void notifyChanged();
    void reportError(const Error &error);
    void refreshLocalStates();

    QString m_catalogueFolder;
    QString m_contentFolder;
    QString m_unavailableReason;
    QUrl m_remoteCatalogue; // the catalogue's address once it was fetched from a server
    quint64 m_catalogueGeneration = 0;
    bool m_queried = false;
    QVector<std::shared_ptr<ContentDownloadManagerPackageInformation>> m_packages;
    QVector<ContentDownloadManagerDelegate *> m_delegates;
    QHash<const ContentDownloadManagerPackageInformationAvailableDownload *, std::shared_ptr<Transfer>> m_transfers;
    std::shared_ptr<Transfer> m_catalogueFetch; // while the catalogue is fetched from a server
    int m_catalogueDeadline = CatalogueDeadlineMilliseconds;
};
