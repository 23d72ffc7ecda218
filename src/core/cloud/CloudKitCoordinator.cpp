#include "core/cloud/CloudKitCoordinator.h"

#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/cloud/UnavailableCloudProvider.h"
#include "core/store/CoreDataPackageController.h"

#include <QDebug>

CloudKitCoordinator *CloudKitCoordinator::sharedCloudKitCoordinator()
{
    static CloudKitCoordinator *shared = new CloudKitCoordinator;
    return shared;
}

CloudKitCoordinator::CloudKitCoordinator()
{
    setProvider(nullptr);
}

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

Error CloudKitCoordinator::notAvailableError() const
{
    return Error(UnavailableCloudProvider::ErrorDomain, UnavailableCloudProvider::NotAvailableCode,
                 m_provider->notAvailableReason());
}

CloudKitCoordinatorDatabaseHandler *
CloudKitCoordinator::databaseHandlerForPackageController(CoreDataPackageController *controller)
{
    if (!controller)
        return nullptr;
    auto it = m_handlers.find(controller);
    if (it != m_handlers.end())
        return it->second.get();
    auto handler = std::make_unique<CloudKitCoordinatorDatabaseHandler>(this, controller);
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
    m_handlers.erase(it);
}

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

std::optional<CloudDatabaseInfo> CloudKitCoordinator::availableCloudKitDatabaseInfoForPackageControllerURL(
    const QUrl &url) const
{
    const auto controller = CoreDataPackageController::getPackageControllerForURL(url);
    if (!controller)
        return std::nullopt;
    return availableCloudKitDatabaseInfoForZonePrefix(
        controller->metadataValueForKey(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).toString());
}

void CloudKitCoordinator::startInitialUploadAndEnableCloudKitForCoreDataPackageController(
    CoreDataPackageController *controller, std::function<void(const Error &)> startCompletionHandler,
    CloudKitCoordinatorQuestionsDelegate *)
{
    CloudKitCoordinatorDatabaseHandler *handler = databaseHandlerForPackageController(controller);
    if (!handler || !handler->canEnableCloudKitSync()) {
        if (startCompletionHandler)
            startCompletionHandler(m_provider->isAvailable() ? Error() : notAvailableError());
        return;
    }
    const Error saved = controller->save();
    if (saved) {
        if (startCompletionHandler)
            startCompletionHandler(saved);
        return;
    }
    handler->initialUploadStarted();
    QPointer<CoreDataPackageController> guard(controller);
    m_provider->uploadDatabase(controller->databaseIdentifier(), controller->url().fileName(),
                               CoreDataPackageController::byteSizeOfPackageAtURL(controller->url()),
                               [this, guard](const Error &error, const CloudDatabaseInfo &info) {
                                   if (!guard)
                                       return;
                                   CloudKitCoordinatorDatabaseHandler *h = databaseHandlerForPackageController(guard);
                                   h->initialUploadFinished(error, info);
                                   handleFatalCloudKitError(error, h, 7);
                               });
    if (startCompletionHandler)
        startCompletionHandler(Error());
}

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

void CloudKitCoordinator::providerAccountStatusChanged()
{
    reevaluateAllHandlers();
    m_delegates.forEach([](CloudKitCoordinatorDelegate *d) { d->cloudKitAccountStatusHasChanged(); });
}

void CloudKitCoordinator::providerDatabasesChanged()
{
    reevaluateAllHandlers();
    m_delegates.forEach([](CloudKitCoordinatorDelegate *d) { d->cloudKitZonesHaveChanged(); });
}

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
        for (const auto &entry : m_handlers)
            stillThere = stillThere || entry.second.get() == handler;
        if (stillThere)
            handler->reevaluateState();
    }
}
