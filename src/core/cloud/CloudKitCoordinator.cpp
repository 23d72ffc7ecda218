/*
 * Stands between the application and an exchangeable CloudProvider, and keeps one database handler
 * per package controller. Requests are checked here and passed to the provider; its answers and
 * signals come back to refresh the handlers, then the databases list or the delegates. A provider
 * is in place from construction on, at least one that reports itself unavailable, so the methods
 * use m_provider without a null check. Handlers are created when first asked for and removed when
 * their controller is destroyed.
 */
#include "core/cloud/CloudKitCoordinator.h"

#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/cloud/UnavailableCloudProvider.h"
#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QDebug>

// The object is created at the first call and not deleted, so callbacks that capture `this` stay
// valid until the program ends.
CloudKitCoordinator *CloudKitCoordinator::sharedCloudKitCoordinator()
{
    static CloudKitCoordinator *shared = new CloudKitCoordinator;
    return shared;
}

// Passing null installs the unavailable provider, which gives m_provider its value before any
// other method can run.
CloudKitCoordinator::CloudKitCoordinator()
{
    setProvider(nullptr);
}

// The previous provider is destroyed by the assignment, and its signal connections go with it. The
// handlers are refreshed before the delegates are told, so that a delegate asking for a state gets
// the one under the new provider.
void CloudKitCoordinator::setProvider(std::unique_ptr<CloudProvider> provider)
{
    if (!provider)
        provider = std::make_unique<UnavailableCloudProvider>();
    m_provider = std::move(provider);
    connect(m_provider.get(), &CloudProvider::accountStatusChanged, this,
            &CloudKitCoordinator::providerAccountStatusChanged);
    connect(m_provider.get(), &CloudProvider::databasesChanged, this, &CloudKitCoordinator::providerDatabasesChanged);
    reevaluateAllHandlers();
    m_delegates.forEach([](CloudKitCoordinatorDelegate *d) { d->cloudKitAccountStatusHasChanged(); });
}

QString CloudKitCoordinator::notAvailableReasonToDisplayToUser() const
{
    return m_provider->isAvailable() ? QString() : m_provider->notAvailableReason();
}

// Builds the error without looking at availability; callers decide first whether it applies.
Error CloudKitCoordinator::notAvailableError() const
{
    return Error(UnavailableCloudProvider::ErrorDomain, UnavailableCloudProvider::NotAvailableCode,
                 m_provider->notAvailableReason());
}

// Creates the handler at the first request and returns the same one afterwards. The map keeps
// ownership, so the pointer is good only until the controller is destroyed or its handler removed.
CloudKitCoordinatorDatabaseHandler *
CloudKitCoordinator::databaseHandlerForPackageController(CoreDataPackageController *controller)
{
    if (!controller)
        return nullptr;
    auto it = m_handlers.find(controller);
    if (it != m_handlers.end())
        return it->second.get();
    auto handler = std::make_unique<CloudKitCoordinatorDatabaseHandler>(this, controller);
    // At the time of this signal only the QObject part of the controller is left, so the removal
    // uses the pointer as a map key. If the handler was already removed by hand, the lookup finds
    // nothing and the call does nothing.
    connect(controller, &QObject::destroyed, this,
            [this, controller] { removeDatabaseHandlerForPackageController(controller); });
    return m_handlers.emplace(controller, std::move(handler)).first->second.get();
}

void CloudKitCoordinator::removeDatabaseHandlerForPackageController(CoreDataPackageController *controller)
{
    auto it = m_handlers.find(controller);
    if (it == m_handlers.end())
        return;
    it->second->teardown();
    // A handler may be removed from inside one of its own callbacks.
    it->second.release()->deleteLater();
    // Must follow the release above, which leaves a null pointer in the entry that a walk over the
    // map would otherwise meet.
    m_handlers.erase(it);
}

// An empty prefix means that there is no cloud database to look for, so it is answered before it
// could match an entry whose own prefix is empty.
std::optional<CloudDatabaseInfo> CloudKitCoordinator::availableCloudKitDatabaseInfoForZonePrefix(
    const QString &zonePrefix) const
{
    if (zonePrefix.isEmpty())
        return std::nullopt;
    for (const CloudDatabaseInfo &info : m_provider->databases())
        if (info.zonePrefix == zonePrefix)
            return info;
    return std::nullopt;
}

// Covers only databases that already have a package controller. A closed one gives no result, as
// nothing is opened to read its metadata.
std::optional<CloudDatabaseInfo> CloudKitCoordinator::availableCloudKitDatabaseInfoForPackageControllerURL(
    const QUrl &url) const
{
    const auto controller = CoreDataPackageController::getPackageControllerForURL(url);
    if (!controller)
        return std::nullopt;
    return availableCloudKitDatabaseInfoForZonePrefix(
        controller->metadataValueForKey(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).toString());
}

// No end handler is passed, because the controller belongs to the caller and must not be given
// back when the upload ends.
void CloudKitCoordinator::startInitialUploadAndEnableCloudKitForCoreDataPackageController(
    CoreDataPackageController *controller, std::function<void(const Error &)> startCompletionHandler,
    CloudKitCoordinatorQuestionsDelegate *)
{
    startInitialUpload(controller, std::move(startCompletionHandler), nullptr);
}

// Checks the provider, then the package, then opens the database if need be. The start handler is
// called once on each of these ways out, with the error that stopped it, or else by
// startInitialUpload.
void CloudKitCoordinator::startInitialUploadAndEnableCloudKitForCoreDataPackageControllerAtURL(
    const QUrl &url, std::function<void(const Error &)> startCompletionHandler, CloudKitCoordinatorQuestionsDelegate *)
{
    const auto start = [startCompletionHandler](const Error &error) {
        if (startCompletionHandler)
            startCompletionHandler(error);
    };
    if (!m_provider->isAvailable()) {
        start(notAvailableError());
        return;
    }
    if (!url.isLocalFile() || !CoreDataPackageController::isValidCoreDataPackageAtURL(url)) {
        start(Error(UnavailableCloudProvider::ErrorDomain, NoDatabaseCode,
                    L10n::core(QStringLiteral("_CloudKit_NoDatabaseAtURLError"), QStringLiteral("CoreCloudKit"))));
        return;
    }
    // An open document's controller is shared; a closed database is opened only for the upload.
    CoreDataPackageController::Pointer controller = CoreDataPackageController::getOrCreatePackageControllerForURL(url);
    // Has to run once on every way out from here: directly when opening fails, otherwise as the
    // end handler of startInitialUpload. The lambda holds its own copy of the Pointer for as long
    // as the upload lasts.
    const auto giveBack = [controller] { CoreDataPackageController::removePackageController(controller.get()); };
    if (!controller->isCurrentlyOpen()) {
        if (const Error opened = controller->openSkippingMaintanenceFunctions(true)) {
            giveBack();
            start(opened);
            return;
        }
    }
    startInitialUpload(controller.get(), start, giveBack);
}

// Reports two moments. The start handler learns whether the upload could begin, not whether it
// succeeded; the end handler runs when nothing more will happen with the controller, also after an
// early failure. The outcome of the upload itself goes to the database handler.
void CloudKitCoordinator::startInitialUpload(CoreDataPackageController *controller,
                                             std::function<void(const Error &)> startCompletionHandler,
                                             std::function<void()> endHandler)
{
    const auto start = [startCompletionHandler](const Error &error) {
        if (startCompletionHandler)
            startCompletionHandler(error);
    };
    const auto end = [endHandler] {
        if (endHandler)
            endHandler();
    };
    CloudKitCoordinatorDatabaseHandler *handler = databaseHandlerForPackageController(controller);
    if (!handler || !handler->canEnableCloudKitSync()) {
        end();
        start(m_provider->isAvailable() ? Error() : notAvailableError());
        return;
    }
    // Saved before anything is sent, so that the size measured below and the package on disk
    // include the latest changes. If saving fails, no upload begins.
    if (const Error saved = controller->save()) {
        end();
        start(saved);
        return;
    }
    // Comes before the provider is called, because a provider may answer before uploadDatabase
    // returns, and the finish must not be noted ahead of the start.
    handler->initialUploadStarted();
    // The document can be closed while the upload runs. The guarded pointer then turns null and
    // the callback leaves the handler alone.
    QPointer<CoreDataPackageController> guard(controller);
    m_provider->uploadDatabase(controller->databaseIdentifier(), controller->url().fileName(),
                               CoreDataPackageController::byteSizeOfPackageAtURL(controller->url()),
                               [this, guard, end](const Error &error, const CloudDatabaseInfo &info) {
                                   if (guard) {
                                       // Looked up again rather than captured, since the handler
                                       // may have been removed and replaced in the meantime.
                                       CloudKitCoordinatorDatabaseHandler *h = databaseHandlerForPackageController(guard);
                                       h->initialUploadFinished(error, info);
                                       // Also called after a success; a null error makes it return
                                       // at once.
                                       handleFatalCloudKitError(error, h, 7);
                                   }
                                   // Done even if the controller is gone, as the upload may still
                                   // have changed which databases exist.
                                   DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
                                   end();
                               });
    start(Error());
}

// Clears the link in the local package first and tells the provider afterwards. An open database
// is changed through its controller, so that the metadata held in memory and the package agree; a
// closed one is changed in its package directly.
void CloudKitCoordinator::detachCloudKitForCoreDataPackageControllerAtURL(
    const QUrl &url, std::function<void(const Error &)> completionHandler)
{
    const auto complete = [completionHandler](const Error &error) {
        if (completionHandler)
            completionHandler(error);
    };
    const QString zoneKey = CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey;
    const QString accountKey = CloudKitCoordinatorDatabaseHandler::AccountMetadataKey;
    QString prefix;
    Error written;
    if (const auto open = CoreDataPackageController::getPackageControllerForURL(url)) {
        // Read before the key is cleared, because the provider needs the prefix at the end.
        prefix = open->metadataValueForKey(zoneKey).toString();
        open->setMetadataValue(QVariant(), zoneKey);
        open->setMetadataValue(QVariant(), accountKey);
        written = open->writeMetadataToPackage();
        // Searches the map instead of calling databaseHandlerForPackageController, which would
        // create a handler just to detach it.
        if (auto it = m_handlers.find(open.get()); it != m_handlers.end())
            it->second->reevaluateState();
    } else {
        prefix = PackageMetadata::readFromPackage(url.toLocalFile()).value(zoneKey).toString();
        written = PackageMetadata::updateInPackage(url.toLocalFile(), {{zoneKey, QVariant()}, {accountKey, QVariant()}});
    }
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    // If the package could not be written, the provider is not asked and the error is passed on.
    // Without a prefix there is nothing to detach at the provider, and the handler gets the empty
    // error of the successful write.
    if (written || prefix.isEmpty()) {
        complete(written);
        return;
    }
    m_provider->detachDatabase(prefix, complete);
}

void CloudKitCoordinator::startInitialDownloadOfCloudKitDatabaseWithZonePrefix(
    const QString &zonePrefix, std::function<void(const Error &)> startCompletionHandler)
{
    m_provider->startDatabaseDownload(zonePrefix, false, std::move(startCompletionHandler));
}

void CloudKitCoordinator::startDownloadOfLegacyCloudKitDatabaseWithZonePrefix(
    const QString &zonePrefix, std::function<void(const Error &)> startCompletionHandler)
{
    m_provider->startDatabaseDownload(zonePrefix, true, std::move(startCompletionHandler));
}

void CloudKitCoordinator::hardResetCloudKitWithCompletionHandler(std::function<void(const Error &)> completionHandler)
{
    // Handlers are refreshed after a failed reset as well, and before the completion handler runs,
    // so that it finds their states up to date.
    m_provider->resetAllData([this, completionHandler](const Error &error) {
        reevaluateAllHandlers();
        if (completionHandler)
            completionHandler(error);
    });
}

bool CloudKitCoordinator::canRemove() const
{
    return m_provider->isAvailable() && m_provider->accountStatus() == CloudProvider::AccountAvailable;
}

// Answers before it returns, in every case with an error and an empty URL.
void CloudKitCoordinator::migrateDatabaseFromiCloudToCloudKit(
    const QUrl &, CloudKitCoordinatorQuestionsDelegate *, std::function<void(const Error &, const QUrl &)> startCompletionHandler)
{
    // There is no synchronised folder to migrate from.
    if (startCompletionHandler)
        startCompletionHandler(notAvailableError(), QUrl());
}

void CloudKitCoordinator::removeCloudKitDatabaseOnCloudKitWithZonePrefix(
    const QString &zonePrefix, std::function<void(const Error &)> completionHandler)
{
    m_provider->removeDatabase(zonePrefix, [this, zonePrefix, completionHandler](const Error &error) {
        // Only a successful removal changes where a database stands. The handlers are matched by
        // prefix, so open databases of other zones are left alone.
        if (!error) {
            for (CloudKitCoordinatorDatabaseHandler *handler : handlers()) {
                if (handler->zoneGroup().zonePrefix == zonePrefix)
                    handler->reevaluateState();
            }
        }
        if (completionHandler)
            completionHandler(error);
    });
}

// Refuses a link without https or without a host at once, and leaves the question whether the
// share exists to the provider.
void CloudKitCoordinator::validateShareURL(const QUrl &url, std::function<void(bool)> completion)
{
    const bool wellFormed = url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
    if (!wellFormed) {
        if (completion)
            completion(false);
        return;
    }
    m_provider->validateShareLink(url, std::move(completion));
}

void CloudKitCoordinator::acceptShareURL(const QUrl &url,
                                         std::function<void(const Error &, const CloudDatabaseInfo &)> completion)
{
    m_provider->acceptShareLink(url, std::move(completion));
}

// Pasted text often carries spaces or a line break at its ends, hence the trimming. Strict mode
// makes a malformed link invalid instead of repairing it, so validateShareURL answers false.
void CloudKitCoordinator::validateShareURLString(const QString &string, std::function<void(bool)> completion)
{
    validateShareURL(QUrl(string.trimmed(), QUrl::StrictMode), std::move(completion));
}

// Refreshes the databases list before the completion handler runs, after a failure too, and passes
// on the error without the database's information.
void CloudKitCoordinator::acceptCKShareWithShareURLString(const QString &string,
                                                          std::function<void(const Error &)> completionHandler)
{
    acceptShareURL(QUrl(string.trimmed(), QUrl::StrictMode),
                   [completionHandler](const Error &error, const CloudDatabaseInfo &) {
                       DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
                       if (completionHandler)
                           completionHandler(error);
                   });
}

// Counts the error and notes the position whether or not a presenter is set. The log is written
// only when there is no presenter to show the error.
void CloudKitCoordinator::handleFatalCloudKitError(const Error &error, CloudKitCoordinatorDatabaseHandler *handler,
                                                   int debugPosition)
{
    if (error.isNull())
        return;
    ++m_fatalErrorCount;
    m_lastDebugPosition = debugPosition;
    if (m_errorPresenter)
        m_errorPresenter(error, handler, debugPosition);
    else
        qWarning() << "cloud error at" << debugPosition << error;
}

void CloudKitCoordinator::applicationDidFinishLaunching()
{
    // Nothing to start without a service; with one, open databases learn where they stand.
    if (!m_provider->isAvailable())
        return;
    reevaluateAllHandlers();
}

void CloudKitCoordinator::applicationWillTerminate()
{
    for (CloudKitCoordinatorDatabaseHandler *handler : handlers())
        handler->cancelSync();
}

// Handlers go first, so that a delegate reacting to the change reads their new states.
void CloudKitCoordinator::providerAccountStatusChanged()
{
    reevaluateAllHandlers();
    m_delegates.forEach([](CloudKitCoordinatorDelegate *d) { d->cloudKitAccountStatusHasChanged(); });
}

void CloudKitCoordinator::providerDatabasesChanged()
{
    reevaluateAllHandlers();
    // The databases list shows the service's databases too.
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    m_delegates.forEach([](CloudKitCoordinatorDelegate *d) { d->cloudKitZonesHaveChanged(); });
}

// Returns a copy of the pointers, so the map may change while a caller walks the list. The map
// still owns the handlers, and the list should not be kept.
std::vector<CloudKitCoordinatorDatabaseHandler *> CloudKitCoordinator::handlers() const
{
    std::vector<CloudKitCoordinatorDatabaseHandler *> all;
    for (const auto &[controller, handler] : m_handlers)
        all.push_back(handler.get());
    return all;
}

void CloudKitCoordinator::reevaluateAllHandlers()
{
    // A delegate told of a new state may close its database: walk a snapshot.
    for (CloudKitCoordinatorDatabaseHandler *handler : handlers()) {
        bool stillThere = false;
        // Compares addresses only, so a handler removed by an earlier step of this walk is skipped
        // without being used. One added during the walk is not visited.
        for (const auto &entry : m_handlers)
            stillThere = stillThere || entry.second.get() == handler;
        if (stillThere)
            handler->reevaluateState();
    }
}
