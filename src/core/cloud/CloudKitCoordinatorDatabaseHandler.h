#pragma once

#include "core/cloud/CloudProvider.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/DelegateList.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CloudKitCoordinator;
class CloudKitCoordinatorDatabaseHandler;
class CoreDataPackageController;

class CloudKitCoordinatorDatabaseHandlerDelegate
{
public:
    virtual ~CloudKitCoordinatorDatabaseHandlerDelegate() = default;
    virtual void cloudKitCoordinatorDatabaseHandlerDidChangeState(CloudKitCoordinatorDatabaseHandler *handler) = 0;
};

// The zones of one database on the provider: its prefix and whether they belong to another
// user who shares them with this one (and then whether only for reading).
struct CloudKitZoneGroup
{
    QString zonePrefix;
    bool zonesAreInSharedDatabase = false;
    bool zonesAreReadOnly = false;
};

// The cloud state of one open database. States:
//   0 not synchronised, 1 checking, 2 must be saved first, 3 uploading for the first time,
//   4 gone on the provider, 5 kept under another account, 6 synchronised and idle,
//   7 receiving, 8 sending, 9 sending and receiving, 10 waiting for the service.
// The database's zone prefix and account are kept in its metadata.
class CloudKitCoordinatorDatabaseHandler : public QObject
{
    Q_OBJECT
public:
    enum State {
        NotSynchronized = 0,
        Checking = 1,
        NeedsToBeSavedFirst = 2,
        InitialUpload = 3,
        GoneOnCloudKit = 4,
        DifferentAccount = 5,
        Idle = 6,
        Receiving = 7,
        Sending = 8,
        SendingAndReceiving = 9,
        Waiting = 10
    };
    static inline const QString ZonePrefixMetadataKey = QStringLiteral("CloudKitZonePrefix");
    static inline const QString AccountMetadataKey = QStringLiteral("CloudKitAccountIdentifier");
    // Set on a database whose first download came from the service's older container.
    static inline const QString InitialDownloadIsFromLegacyContainerMetadataKey =
        QStringLiteral("CloudKitInitialDownloadIsFromLegacyContainer");

    CloudKitCoordinatorDatabaseHandler(CloudKitCoordinator *coordinator, CoreDataPackageController *packageController);
    ~CloudKitCoordinatorDatabaseHandler() override;
    void teardown();

    CoreDataPackageController *packageController() const { return m_packageController; }
    int state() const { return m_state; }
    CloudKitZoneGroup zoneGroup() const { return m_zoneGroup; }
    bool isOnCloudKit() const { return m_state == Checking || (m_state >= Idle && m_state <= Waiting); }

    void addDelegate(CloudKitCoordinatorDatabaseHandlerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(CloudKitCoordinatorDatabaseHandlerDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    bool canEnableCloudKitSync() const;
    bool isCurrentlySyncing() const { return m_syncing; }
    bool canSync() const;
    bool canCancelSync() const { return m_syncing; }
    void sync();
    void cancelSync();
    bool canShare() const;
    bool anySharingLimitApplies() const { return m_anySharingLimitApplies; }
    bool canRepair() const { return canSync(); }
    // 1 replaces the local data with the provider's, 2 the provider's with the local data,
    // 3 verifies both; sync starts it at once.
    void enterRepairModeAndSync(int repairMode, bool sync);
    int repairMode() const { return m_repairMode; }
    QString localizedStateToDisplay() const;
    void detachFromCloudKit();
    void evalulateSharingLimitsWithCompletionHandler(
        std::function<void(const Error &, const QVariantList &usages, bool anyLimitApplies, const QString &message,
                           const QString &recoverySuggestion)> completion);

    // Asks the provider again where the database stands.
    void reevaluateState();
    // Called by the coordinator when the initial upload starts and ends.
    void initialUploadStarted();
    void initialUploadFinished(const Error &error, const CloudDatabaseInfo &info);

private:
    void setState(int state);
    CloudKitCoordinator *m_coordinator;
    QPointer<CoreDataPackageController> m_packageController;
    DelegateList<CloudKitCoordinatorDatabaseHandlerDelegate> m_delegates;
    CloudKitZoneGroup m_zoneGroup;
    int m_state = NotSynchronized;
    int m_repairMode = 0;
    quint64 m_syncGeneration = 0;
    bool m_syncing = false;
    bool m_anySharingLimitApplies = false;
    bool m_tornDown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
