/*
 * Answers the cloud interface without keeping any state of its own. Queries return fixed values
 * directly, while operations hand their answer to a completion that runs after the call has
 * returned. The two sides agree: isAvailable() is false, and the reason text is the one the
 * operations' errors carry. Since nothing here ever changes, neither of the inherited signals is
 * emitted by this class.
 */
#pragma once

#include "core/cloud/CloudProvider.h"

// The provider of this platform: there is no cloud service. Nothing is compatible or
// available, the account cannot be determined, no database is kept, and every operation
// answers the not-available error without contacting anything.
class UnavailableCloudProvider : public CloudProvider
{
    Q_OBJECT
public:
    // Domain and code together identify this error, so callers can recognise it without comparing
    // the localized text.
    static inline const QString ErrorDomain = QStringLiteral("ArborloreCloudErrorDomain");
    static constexpr int NotAvailableCode = 1;

    using CloudProvider::CloudProvider;

    bool isCompatible() const override { return false; }
    bool isAvailable() const override { return false; }
    QString notAvailableReason() const override;
    // Value 0, could not determine, rather than AccountNone (3), which would claim that the
    // account had been looked up.
    int accountStatus() const override { return AccountCouldNotDetermine; }
    QString accountIdentifier() const override { return {}; }
    std::vector<CloudDatabaseInfo> databases() const override { return {}; }

    void uploadDatabase(const QString &, const QString &, qint64, DatabaseCompletion completion) override;
    void synchronizeDatabase(const QString &, int, SyncProgress, Completion completion) override;
    // Nothing runs that could be stopped. A completion already queued by synchronizeDatabase()
    // still arrives, with the not-available error and not a cancellation.
    void cancelSynchronization(const QString &) override {}
    void detachDatabase(const QString &, Completion completion) override;
    void removeDatabase(const QString &, Completion completion) override;
    void startDatabaseDownload(const QString &, bool, Completion startCompletion) override;
    void resetAllData(Completion completion) override;
    void fetchShare(const QString &, ShareCompletion completion) override;
    void createShare(const QString &, ShareCompletion completion) override;
    void stopSharing(const QString &, Completion completion) override;
    void lookUpParticipant(const QString &, bool, ParticipantCompletion completion) override;
    void addParticipant(const QString &, const CloudShareParticipant &, ShareCompletion completion) override;
    void removeParticipant(const QString &, const QString &, ShareCompletion completion) override;
    void setParticipantPermission(const QString &, const QString &, int, ShareCompletion completion) override;
    void setPublicPermission(const QString &, int, ShareCompletion completion) override;
    void validateShareLink(const QUrl &, std::function<void(bool)> completion) override;
    void acceptShareLink(const QUrl &, DatabaseCompletion completion) override;
    void evaluateSharingLimits(const QString &,
                               std::function<void(const Error &, const CloudSharingLimits &)> completion) override;

    // Builds a new Error on each call; the queued lambdas call it when they run, so the text is
    // looked up then.
    Error notAvailableError() const;
};
