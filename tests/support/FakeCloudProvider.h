/*
 * Declares a cloud provider whose state is open to the test: public fields script what the
 * overrides answer, and others record what was asked of them. The simple queries return those
 * fields directly, while the operations work on them and reply later through completions. Writing
 * a field directly is silent; the helper methods that add a database or change the account also
 * emit the matching signal.
 */
#pragma once

#include "core/cloud/CloudProvider.h"

#include <QSet>

#include <map>

// A cloud service in memory for tests: one account, scripted databases and shares, a
// directory of people to look up, and a failure switch per operation name ("upload", "sync",
// "detach", "remove", "download", "reset", "fetchShare", "createShare", "stopSharing", "lookUp", "addParticipant",
// "removeParticipant", "setParticipantPermission", "setPublicPermission", "acceptShare",
// "evaluateSharingLimits"). Completions run on the next event-loop turn; a synchronisation
// reports syncPhase and waits for finishSync().
class FakeCloudProvider : public CloudProvider
{
    Q_OBJECT
public:
    // Domain of the errors made here: code 1 is a switched failure, 2 a person missing from the
    // directory, 3 a link not in validLinks.
    static inline const QString ErrorDomain = QStringLiteral("FakeCloudErrorDomain");

    using CloudProvider::CloudProvider;

    // Makes a fake the shared coordinator's provider (setProvider(nullptr) restores the
    // program's); the coordinator owns it.
    static FakeCloudProvider *installInSharedCoordinator();

    // Affects only isAvailable() and the reason text; the operations still run when it is false.
    bool available = true;
    QString account = QStringLiteral("account-1");
    // Independent of available and account, so a test sets each of them for the situation it
    // needs.
    int status = AccountAvailable;
    qint64 maximumShareableSize = 0;
    int syncPhase = SyncSending;
    std::vector<CloudDatabaseInfo> keptDatabases;
    // Keyed by zone prefix; a zone with no entry is not shared.
    std::map<QString, CloudShare> shares;
    std::vector<CloudShareParticipant> directory;
    CloudSharingLimits limits;
    // Holds links in the form QUrl::toString() gives, because they are compared as strings.
    QSet<QString> validLinks;
    // Operations in this set fail until they are taken out again, not just once.
    QSet<QString> failing;
    // One entry per operation in call order, some with their argument after a colon. The plain
    // queries, such as databases(), are not logged.
    QStringList calls;

    void setFailing(const QString &operation, bool fails = true);
    Error failureFor(const QString &operation) const;
    void finishSync(const Error &error = Error());
    // Tests whether a completion is parked, so a synchronisation started with an empty completion
    // does not count as running.
    bool isSyncRunning() const { return bool(m_pendingSync); }
    void addDatabase(const CloudDatabaseInfo &info);
    void changeAccount(const QString &identifier);

    bool isCompatible() const override { return true; }
    bool isAvailable() const override { return available; }
    QString notAvailableReason() const override;
    int accountStatus() const override { return status; }
    QString accountIdentifier() const override { return account; }
    std::vector<CloudDatabaseInfo> databases() const override { return keptDatabases; }
    qint64 maximumShareableByteSize() const override { return maximumShareableSize; }

    void uploadDatabase(const QString &databaseIdentifier, const QString &name, qint64 byteSize,
                        DatabaseCompletion completion) override;
    void synchronizeDatabase(const QString &zonePrefix, int repairMode, SyncProgress progress,
                             Completion completion) override;
    void cancelSynchronization(const QString &zonePrefix) override;
    void detachDatabase(const QString &zonePrefix, Completion completion) override;
    void removeDatabase(const QString &zonePrefix, Completion completion) override;
    void startDatabaseDownload(const QString &zonePrefix, bool legacy, Completion startCompletion) override;
    void resetAllData(Completion completion) override;
    void fetchShare(const QString &zonePrefix, ShareCompletion completion) override;
    void createShare(const QString &zonePrefix, ShareCompletion completion) override;
    void stopSharing(const QString &zonePrefix, Completion completion) override;
    void lookUpParticipant(const QString &emailOrPhone, bool isPhoneNumber, ParticipantCompletion completion) override;
    void addParticipant(const QString &zonePrefix, const CloudShareParticipant &participant,
                        ShareCompletion completion) override;
    void removeParticipant(const QString &zonePrefix, const QString &participantIdentifier,
                           ShareCompletion completion) override;
    void setParticipantPermission(const QString &zonePrefix, const QString &participantIdentifier, int permission,
                                  ShareCompletion completion) override;
    void setPublicPermission(const QString &zonePrefix, int permission, ShareCompletion completion) override;
    void validateShareLink(const QUrl &url, std::function<void(bool)> completion) override;
    void acceptShareLink(const QUrl &url, DatabaseCompletion completion) override;
    void evaluateSharingLimits(const QString &zonePrefix,
                               std::function<void(const Error &, const CloudSharingLimits &)> completion) override;

    // Stays at -1 until the first synchronisation, which lets a test tell "not called" from a mode
    // that was passed.
    int lastRepairMode = -1;

private:
    void answerShare(const QString &operation, const QString &zonePrefix, ShareCompletion completion);
    // Non-empty exactly while a synchronisation waits to be finished or cancelled.
    Completion m_pendingSync;
    // Source of unique zone prefixes for uploads and accepted links; it is only ever increased.
    int m_nextZone = 1;
};
