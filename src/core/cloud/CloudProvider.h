#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <vector>

// One person taking part in a share.
struct CloudShareParticipant
{
    enum Permission { PermissionUnknown = 0, PermissionNone = 1, PermissionReadOnly = 2, PermissionReadWrite = 3 };
    enum AcceptanceStatus { StatusUnknown = 0, StatusPending = 1, StatusAccepted = 2, StatusRemoved = 3 };
    enum Role { RolePrivateUser = 0, RoleOwner = 1, RolePublicUser = 2 };

    QString identifier;
    QString name;
    QString emailAddress;
    QString phoneNumber;
    int permission = PermissionReadWrite;
    int acceptanceStatus = StatusPending;
    int role = RolePrivateUser;
    bool isCurrentUser = false;

    bool operator==(const CloudShareParticipant &other) const { return identifier == other.identifier; }
};

// The share of one database: its link, who may use the link without an invitation (public
// permission, PermissionNone for invitations only) and its participants, the owner included.
struct CloudShare
{
    QUrl url;
    int publicPermission = CloudShareParticipant::PermissionNone;
    std::vector<CloudShareParticipant> participants;

    bool exists() const { return url.isValid() && !url.isEmpty(); }
};

// A database the provider keeps.
struct CloudDatabaseInfo
{
    QString zonePrefix;
    QString databaseName;
    QString databaseIdentifier;
    QString accountIdentifier;
    bool inSharedDatabase = false;
    bool readOnly = false;
    // Kept in the service's older container (databases of earlier versions).
    bool inLegacyContainer = false;
    qint64 byteSize = 0;

    bool isValid() const { return !zonePrefix.isEmpty(); }
};

// How a share measures against the provider's limits: one entry per measured item (a map with
// at least "name", "used" and "limit"), whether any limit is near, and texts to show.
struct CloudSharingLimits
{
    QVariantList usages;
    bool anyLimitApplies = false;
    QString message;
    QString recoverySuggestion;
};

// The service that keeps, synchronises and shares databases. Every operation is asynchronous:
// its completion runs later, on the main thread, with an empty Error on success. The program's
// provider (UnavailableCloudProvider) answers that nothing is available.
class CloudProvider : public QObject
{
    Q_OBJECT
public:
    enum AccountStatus { AccountCouldNotDetermine = 0, AccountAvailable = 1, AccountRestricted = 2, AccountNone = 3 };
    // Sync phases reported while a synchronisation runs.
    enum SyncPhase { SyncReceiving = 7, SyncSending = 8, SyncSendingAndReceiving = 9, SyncWaiting = 10 };

    using Completion = std::function<void(const Error &error)>;
    using ShareCompletion = std::function<void(const Error &error, const CloudShare &share)>;
    using DatabaseCompletion = std::function<void(const Error &error, const CloudDatabaseInfo &info)>;
    using ParticipantCompletion =
        std::function<void(const Error &error, const CloudShareParticipant &participant)>;
    using SyncProgress = std::function<void(int phase)>;

    explicit CloudProvider(QObject *parent = nullptr) : QObject(parent) {}
    ~CloudProvider() override = default;

    virtual bool isCompatible() const = 0;
    virtual bool isAvailable() const = 0;
    // Why nothing is available, for the user; empty while available.
    virtual QString notAvailableReason() const = 0;
    virtual int accountStatus() const = 0;
    virtual QString accountIdentifier() const = 0;
    // Databases of the current account, own and shared with the user.
    virtual std::vector<CloudDatabaseInfo> databases() const = 0;
    // A share of another user may be this large at most; 0 for no limit.
    virtual qint64 maximumShareableByteSize() const { return 0; }

    virtual void uploadDatabase(const QString &databaseIdentifier, const QString &name, qint64 byteSize,
                                DatabaseCompletion completion) = 0;
    // repairMode 0 for a plain synchronisation, 1 replace local, 2 replace remote, 3 verify.
    virtual void synchronizeDatabase(const QString &zonePrefix, int repairMode, SyncProgress progress,
                                     Completion completion) = 0;
    virtual void cancelSynchronization(const QString &zonePrefix) = 0;
    virtual void detachDatabase(const QString &zonePrefix, Completion completion) = 0;
    virtual void removeDatabase(const QString &zonePrefix, Completion completion) = 0;
    // Starts bringing a kept database to this computer (from the older container when legacy
    // is set); the completion tells whether the download could start. The database appears
    // in the databases folder once it has arrived.
    virtual void startDatabaseDownload(const QString &zonePrefix, bool legacy, Completion startCompletion) = 0;
    // Deletes everything the account keeps on the service (databases and shares).
    virtual void resetAllData(Completion completion) = 0;

    virtual void fetchShare(const QString &zonePrefix, ShareCompletion completion) = 0;
    virtual void createShare(const QString &zonePrefix, ShareCompletion completion) = 0;
    virtual void stopSharing(const QString &zonePrefix, Completion completion) = 0;
    virtual void lookUpParticipant(const QString &emailOrPhone, bool isPhoneNumber,
                                   ParticipantCompletion completion) = 0;
    virtual void addParticipant(const QString &zonePrefix, const CloudShareParticipant &participant,
                                ShareCompletion completion) = 0;
    virtual void removeParticipant(const QString &zonePrefix, const QString &participantIdentifier,
                                   ShareCompletion completion) = 0;
    virtual void setParticipantPermission(const QString &zonePrefix, const QString &participantIdentifier,
                                          int permission, ShareCompletion completion) = 0;
    virtual void setPublicPermission(const QString &zonePrefix, int permission, ShareCompletion completion) = 0;
    virtual void validateShareLink(const QUrl &url, std::function<void(bool valid)> completion) = 0;
    virtual void acceptShareLink(const QUrl &url, DatabaseCompletion completion) = 0;
    virtual void evaluateSharingLimits(const QString &zonePrefix,
                                       std::function<void(const Error &, const CloudSharingLimits &)> completion) = 0;

signals:
    void accountStatusChanged();
    void databasesChanged();
};
