#pragma once

#include "core/cloud/CloudProvider.h"
#include "core/database/Question.h"
#include "platform/DelegateList.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CloudKitCoordinator;
class CloudKitCoordinatorDatabaseHandler;
class CoreDataPackageController;

class CloudKitCoordinatorDelegate
{
public:
    virtual ~CloudKitCoordinatorDelegate() = default;
    virtual void cloudKitAccountStatusHasChanged() {}
    virtual void cloudKitZonesHaveChanged() {}
};

class CloudKitCoordinatorQuestionsDelegate
{
public:
    virtual ~CloudKitCoordinatorQuestionsDelegate() = default;
    virtual void cloudKitCoordinatorWantsToAskQuestion(CloudKitCoordinator *coordinator, const Question &question,
                                                       std::function<void(int answer)> completion) = 0;
};

// The program's door to cloud synchronisation and sharing, over a CloudProvider. The shared
// coordinator uses the UnavailableCloudProvider unless another provider is set (tests).
// Every cloud error that reaches a completion goes to handleFatalCloudKitError, which hands it
// to the error presenter the program sets (an alert), with the database handler, if any, and a
// number naming the place that failed.
class CloudKitCoordinator : public QObject
{
    Q_OBJECT
public:
    using ErrorPresenter =
        std::function<void(const Error &error, CloudKitCoordinatorDatabaseHandler *handler, int debugPosition)>;

    // Errors of the coordinator's own (domain UnavailableCloudProvider::ErrorDomain).
    static constexpr int NoDatabaseCode = 2;

    static CloudKitCoordinator *sharedCloudKitCoordinator();

    // Takes the provider (null restores the unavailable one); open handlers are re-evaluated.
    void setProvider(std::unique_ptr<CloudProvider> provider);
    CloudProvider *provider() const { return m_provider.get(); }

    bool systemVersionIsCompatible() const { return m_provider->isCompatible(); }
    bool isCloudKitAvailable() const { return m_provider->isAvailable(); }
    // Empty while the service is available.
    QString notAvailableReasonToDisplayToUser() const;

    void addDelegate(CloudKitCoordinatorDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(CloudKitCoordinatorDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    // The handler of an open database, made on first use and kept while the database is open.
    CloudKitCoordinatorDatabaseHandler *databaseHandlerForPackageController(CoreDataPackageController *controller);
    void removeDatabaseHandlerForPackageController(CoreDataPackageController *controller);

    std::vector<CloudDatabaseInfo> availableCloudKitDatabaseInfos() const { return m_provider->databases(); }
    std::optional<CloudDatabaseInfo> availableCloudKitDatabaseInfoForPackageControllerURL(const QUrl &url) const;
    std::optional<CloudDatabaseInfo> availableCloudKitDatabaseInfoForZonePrefix(const QString &zonePrefix) const;

    // The start completion runs once the upload has started (empty error) or could not start.
    void startInitialUploadAndEnableCloudKitForCoreDataPackageController(
        CoreDataPackageController *controller, std::function<void(const Error &)> startCompletionHandler,
        CloudKitCoordinatorQuestionsDelegate *questionDelegate);
    // The same for a database that need not be open (the welcome window's list): the package
    // is opened for the upload and given back once the upload has ended.
    void startInitialUploadAndEnableCloudKitForCoreDataPackageControllerAtURL(
        const QUrl &url, std::function<void(const Error &)> startCompletionHandler,
        CloudKitCoordinatorQuestionsDelegate *questionDelegate);
    // Ends the synchronisation of the database at the URL: the package forgets its zones at
    // once, then the service is told; the completion has the service's answer.
    void detachCloudKitForCoreDataPackageControllerAtURL(const QUrl &url,
                                                         std::function<void(const Error &)> completionHandler);
    // Start bringing a kept database here; the completion tells only whether it started.
    void startInitialDownloadOfCloudKitDatabaseWithZonePrefix(const QString &zonePrefix,
                                                              std::function<void(const Error &)> startCompletionHandler);
    void startDownloadOfLegacyCloudKitDatabaseWithZonePrefix(const QString &zonePrefix,
                                                             std::function<void(const Error &)> startCompletionHandler);
    // Deletes everything the account keeps on the service; open databases learn that their
    // zones are gone.
    void hardResetCloudKitWithCompletionHandler(std::function<void(const Error &)> completionHandler);
    // Whether databases can be removed from the service now.
    bool canRemove() const;
    // Moving a database out of the synchronised folder onto the service; not offered without
    // a synchronised folder.
    void migrateDatabaseFromiCloudToCloudKit(const QUrl &url, CloudKitCoordinatorQuestionsDelegate *questionDelegate,
                                             std::function<void(const Error &, const QUrl &)> startCompletionHandler);
    void removeCloudKitDatabaseOnCloudKitWithZonePrefix(const QString &zonePrefix,
                                                        std::function<void(const Error &)> completionHandler);
    void validateShareURL(const QUrl &url, std::function<void(bool valid)> completion);
    void acceptShareURL(const QUrl &url, std::function<void(const Error &, const CloudDatabaseInfo &)> completion);
    // The same for text the user typed or pasted (white space around it does not count).
    void validateShareURLString(const QString &string, std::function<void(bool valid)> completion);
    void acceptCKShareWithShareURLString(const QString &string, std::function<void(const Error &)> completionHandler);

    // A null error means nothing happened and is ignored.
    void handleFatalCloudKitError(const Error &error, CloudKitCoordinatorDatabaseHandler *handler, int debugPosition);
    void setErrorPresenter(ErrorPresenter presenter) { m_errorPresenter = std::move(presenter); }
    int fatalErrorCount() const { return m_fatalErrorCount; }
    int lastFatalErrorDebugPosition() const { return m_lastDebugPosition; }

    // Start-up and quit of the application.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    Error notAvailableError() const;

private:
    CloudKitCoordinator();
    void startInitialUpload(CoreDataPackageController *controller, std::function<void(const Error &)> startCompletionHandler,
                            std::function<void()> endHandler);
    void providerAccountStatusChanged();
    void providerDatabasesChanged();
    std::vector<CloudKitCoordinatorDatabaseHandler *> handlers() const;
    void reevaluateAllHandlers();

    std::unique_ptr<CloudProvider> m_provider;
    DelegateList<CloudKitCoordinatorDelegate> m_delegates;
    std::map<CoreDataPackageController *, std::unique_ptr<CloudKitCoordinatorDatabaseHandler>> m_handlers;
    ErrorPresenter m_errorPresenter;
    int m_fatalErrorCount = 0;
    int m_lastDebugPosition = -1;
};
