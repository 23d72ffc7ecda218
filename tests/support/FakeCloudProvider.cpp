/*
 * Plays a cloud service by changing in-memory lists and answering through the event loop. An
 * operation is first logged in calls, then its outcome is decided by the failure switches, and its
 * completion runs from a zero timer, so callers meet the same asynchronous order as with a remote
 * service. Databases and shares are linked by zone prefix. Synchronisation is the exception: its
 * completion is parked until the test finishes or cancels it. Successful changes to the database
 * list are announced after the completion has run.
 */
#include "FakeCloudProvider.h"

#include "core/cloud/CloudKitCoordinator.h"

#include <QTimer>

namespace {
// Queues the functor for the event loop instead of calling it, so a test must let events run
// before it sees a completion. The context object ties the call to the provider's life: if the
// provider is destroyed first, the functor is dropped and its captured this is not used.
template <typename F>
void later(QObject *context, F &&f)
{
    QTimer::singleShot(0, context, std::forward<F>(f));
}
} // namespace

FakeCloudProvider *FakeCloudProvider::installInSharedCoordinator()
{
    auto fake = std::make_unique<FakeCloudProvider>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. It
    // is valid only as long as the coordinator keeps this provider.
    FakeCloudProvider *raw = fake.get();
    CloudKitCoordinator::sharedCloudKitCoordinator()->setProvider(std::move(fake));
    return raw;
}

void FakeCloudProvider::setFailing(const QString &operation, bool fails)
{
    if (fails)
        failing.insert(operation);
    else
        failing.remove(operation);
}

Error FakeCloudProvider::failureFor(const QString &operation) const
{
    // A default Error tests as false and means success here; callers rely on that with "if
    // (!error)".
    return failing.contains(operation)
               ? Error(ErrorDomain, 1, QStringLiteral("The %1 operation failed.").arg(operation))
               : Error();
}

QString FakeCloudProvider::notAvailableReason() const
{
    return available ? QString() : QStringLiteral("The fake service is switched off.");
}

void FakeCloudProvider::addDatabase(const CloudDatabaseInfo &info)
{
    keptDatabases.push_back(info);
    emit databasesChanged();
}

void FakeCloudProvider::changeAccount(const QString &identifier)
{
    // Stored before the signal, so a listener that reads accountIdentifier() already gets the new
    // account.
    account = identifier;
    emit accountStatusChanged();
}

void FakeCloudProvider::uploadDatabase(const QString &databaseIdentifier, const QString &name, qint64 byteSize,
                                       DatabaseCompletion completion)
{
    // Logged at the time of the call, so an upload that goes on to fail is listed as well.
    calls << QStringLiteral("upload");
    // The arguments are copied, since the caller's references may be gone when the timer fires.
    // The failure switch is read inside, so a switch flipped after the call but before the event
    // loop runs still takes effect.
    later(this, [=, this] {
        const Error error = failureFor(QStringLiteral("upload"));
        CloudDatabaseInfo info;
        if (!error) {
            // The number advances only on success and is shared with acceptShareLink: an upload
            // followed by an accepted link yields "zone-1" and then "shared-2".
            info.zonePrefix = QStringLiteral("zone-%1").arg(m_nextZone++);
            info.databaseName = name;
            info.databaseIdentifier = databaseIdentifier;
            info.accountIdentifier = account;
            info.byteSize = byteSize;
            keptDatabases.push_back(info);
        }
        // The list is already updated when the completion runs, and the signal follows it. On
        // failure the completion gets a default info and no signal is sent.
        completion(error, info);
        if (!error)
            emit databasesChanged();
    });
}

void FakeCloudProvider::synchronizeDatabase(const QString &, int repairMode, SyncProgress progress,
                                            Completion completion)
{
    calls << QStringLiteral("sync");
    lastRepairMode = repairMode;
    // Parked rather than queued: the synchronisation counts as running from here until finishSync
    // or cancelSynchronization. Starting another one replaces the parked completion.
    m_pendingSync = std::move(completion);
    // Copied now, so changing syncPhase after the call does not alter the phase this run reports.
    const int phase = syncPhase;
    later(this, [progress, phase] {
        if (progress)
            progress(phase);
    });
}

void FakeCloudProvider::finishSync(const Error &error)
{
    // Taken out and cleared before it is called, so that a completion which starts a new
    // synchronisation does not have its new entry wiped. The explicit null is needed because a
    // moved-from std::function has no specified state.
    Completion completion = std::move(m_pendingSync);
    m_pendingSync = nullptr;
    // An error passed by the test wins over the "sync" switch. With nothing pending the call has
    // no effect.
    if (completion)
        completion(error ? error : failureFor(QStringLiteral("sync")));
}

void FakeCloudProvider::cancelSynchronization(const QString &)
{
    calls << QStringLiteral("cancelSync");
    // The completion is dropped without being called, so a later finishSync() does nothing. A
    // progress report already queued still arrives.
    m_pendingSync = nullptr;
}

void FakeCloudProvider::detachDatabase(const QString &zonePrefix, Completion completion)
{
    // The log entry carries the zone, as in "detach:zone-1". The database stays in keptDatabases
    // and no change is announced.
    calls << QStringLiteral("detach:") + zonePrefix;
    later(this, [this, completion] { completion(failureFor(QStringLiteral("detach"))); });
}

void FakeCloudProvider::removeDatabase(const QString &zonePrefix, Completion completion)
{
    calls << QStringLiteral("remove:") + zonePrefix;
    later(this, [this, zonePrefix, completion] {
        const Error error = failureFor(QStringLiteral("remove"));
        if (!error) {
            // The share goes with its database, so no share is left under a removed zone. An
            // unknown prefix removes nothing but still completes without error and emits the
            // signal.
            std::erase_if(keptDatabases, [&](const CloudDatabaseInfo &info) { return info.zonePrefix == zonePrefix; });
            shares.erase(zonePrefix);
        }
        completion(error);
        if (!error)
            emit databasesChanged();
    });
}

void FakeCloudProvider::startDatabaseDownload(const QString &zonePrefix, bool legacy, Completion startCompletion)
{
    // The log tells the two kinds apart, but both obey the single "download" switch. Only the
    // start is answered; no progress or content follows.
    calls << (legacy ? QStringLiteral("downloadLegacy:") : QStringLiteral("download:")) + zonePrefix;
    later(this, [this, startCompletion] { startCompletion(failureFor(QStringLiteral("download"))); });
}

void FakeCloudProvider::resetAllData(Completion completion)
{
    calls << QStringLiteral("reset");
    later(this, [this, completion] {
        const Error error = failureFor(QStringLiteral("reset"));
        if (!error) {
            // Only the databases and shares are emptied. The zone counter runs on, so prefixes
            // handed out earlier are not used again.
            keptDatabases.clear();
            shares.clear();
        }
        completion(error);
        if (!error)
            emit databasesChanged();
    });
}

// Common ending of the share operations: it looks the share up when the timer fires, so the
// completion sees the state at that moment. A zone without a share is answered with an empty
// CloudShare and no error.
void FakeCloudProvider::answerShare(const QString &operation, const QString &zonePrefix, ShareCompletion completion)
{
    later(this, [this, operation, zonePrefix, completion] {
        const Error error = failureFor(operation);
        const auto it = shares.find(zonePrefix);
        completion(error, error || it == shares.end() ? CloudShare() : it->second);
    });
}

void FakeCloudProvider::fetchShare(const QString &zonePrefix, ShareCompletion completion)
{
    calls << QStringLiteral("fetchShare");
    answerShare(QStringLiteral("fetchShare"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::createShare(const QString &zonePrefix, ShareCompletion completion)
{
    calls << QStringLiteral("createShare");
    // The share is stored at once and only the answer is deferred. The switch is read here for the
    // change and again in answerShare for the reply, so a test should leave it alone until the
    // completion has run.
    if (!failing.contains(QStringLiteral("createShare"))) {
        CloudShare share;
        share.url = QUrl(QStringLiteral("https://share.example.org/s/%1").arg(zonePrefix));
        CloudShareParticipant owner;
        owner.identifier = QStringLiteral("owner");
        owner.name = QStringLiteral("Ada Owner");
        owner.role = CloudShareParticipant::RoleOwner;
        owner.acceptanceStatus = CloudShareParticipant::StatusAccepted;
        owner.isCurrentUser = true;
        share.participants.push_back(owner);
        // Replaces a share already stored for the zone, including its participants, with one that
        // has just the owner.
        shares[zonePrefix] = share;
    }
    answerShare(QStringLiteral("createShare"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::stopSharing(const QString &zonePrefix, Completion completion)
{
    calls << QStringLiteral("stopSharing");
    later(this, [this, zonePrefix, completion] {
        const Error error = failureFor(QStringLiteral("stopSharing"));
        if (!error)
            shares.erase(zonePrefix);
        completion(error);
    });
}

void FakeCloudProvider::lookUpParticipant(const QString &emailOrPhone, bool isPhoneNumber,
                                          ParticipantCompletion completion)
{
    calls << QStringLiteral("lookUp:") + emailOrPhone;
    later(this, [=, this] {
        // The switch comes first and gives code 1; only then is the directory searched, where a
        // miss gives code 2.
        Error error = failureFor(QStringLiteral("lookUp"));
        CloudShareParticipant found;
        if (!error) {
            const auto it = std::find_if(directory.begin(), directory.end(), [&](const CloudShareParticipant &p) {
                // Compares the text exactly, so a phone number written with other spacing is not
                // found.
                return isPhoneNumber ? p.phoneNumber == emailOrPhone : p.emailAddress == emailOrPhone;
            });
            if (it == directory.end())
                error = Error(ErrorDomain, 2, QStringLiteral("Nobody is known under %1.").arg(emailOrPhone));
            else
                found = *it;
        }
        completion(error, found);
    });
}

void FakeCloudProvider::addParticipant(const QString &zonePrefix, const CloudShareParticipant &participant,
                                       ShareCompletion completion)
{
    calls << QStringLiteral("addParticipant:") + participant.identifier;
    // The count test keeps operator[] from creating an empty share for an unknown zone.
    // Identifiers are not compared, so adding the same person twice lists them twice.
    if (!failing.contains(QStringLiteral("addParticipant")) && shares.count(zonePrefix))
        shares[zonePrefix].participants.push_back(participant);
    answerShare(QStringLiteral("addParticipant"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::removeParticipant(const QString &zonePrefix, const QString &participantIdentifier,
                                          ShareCompletion completion)
{
    calls << QStringLiteral("removeParticipant:") + participantIdentifier;
    // Drops each participant with this identifier; an unknown one leaves the share as it is and is
    // still answered without error.
    if (!failing.contains(QStringLiteral("removeParticipant")) && shares.count(zonePrefix))
        std::erase_if(shares[zonePrefix].participants,
                      [&](const CloudShareParticipant &p) { return p.identifier == participantIdentifier; });
    answerShare(QStringLiteral("removeParticipant"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::setParticipantPermission(const QString &zonePrefix, const QString &participantIdentifier,
                                                 int permission, ShareCompletion completion)
{
    // Logs target and value together: identifier "p1" with permission 2 becomes
    // "setParticipantPermission:p1=2".
    calls << QStringLiteral("setParticipantPermission:%1=%2").arg(participantIdentifier).arg(permission);
    // Iterates by reference, since a copy would leave the stored participant unchanged.
    if (!failing.contains(QStringLiteral("setParticipantPermission")) && shares.count(zonePrefix))
        for (CloudShareParticipant &p : shares[zonePrefix].participants)
            if (p.identifier == participantIdentifier)
                p.permission = permission;
    answerShare(QStringLiteral("setParticipantPermission"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::setPublicPermission(const QString &zonePrefix, int permission, ShareCompletion completion)
{
    calls << QStringLiteral("setPublicPermission:%1").arg(permission);
    if (!failing.contains(QStringLiteral("setPublicPermission")) && shares.count(zonePrefix))
        shares[zonePrefix].publicPermission = permission;
    answerShare(QStringLiteral("setPublicPermission"), zonePrefix, std::move(completion));
}

void FakeCloudProvider::validateShareLink(const QUrl &url, std::function<void(bool)> completion)
{
    calls << QStringLiteral("validate");
    // Decided at the time of the call, unlike acceptShareLink, which consults validLinks when its
    // timer fires.
    const bool valid = validLinks.contains(url.toString());
    later(this, [completion, valid] { completion(valid); });
}

void FakeCloudProvider::acceptShareLink(const QUrl &url, DatabaseCompletion completion)
{
    calls << QStringLiteral("accept");
    later(this, [=, this] {
        // The switch is named "acceptShare" while the log entry is "accept". A switched failure
        // (code 1) takes precedence over an unknown link (code 3).
        Error error = failureFor(QStringLiteral("acceptShare"));
        CloudDatabaseInfo info;
        if (!error && !validLinks.contains(url.toString()))
            error = Error(ErrorDomain, 3, QStringLiteral("The link is not valid."));
        if (!error) {
            // The new entry is marked as shared but gets no database or account identifier and no
            // size.
            info.zonePrefix = QStringLiteral("shared-%1").arg(m_nextZone++);
            info.databaseName = QStringLiteral("Shared Tree");
            info.inSharedDatabase = true;
            keptDatabases.push_back(info);
        }
        completion(error, info);
        if (!error)
            emit databasesChanged();
    });
}

void FakeCloudProvider::evaluateSharingLimits(
    const QString &, std::function<void(const Error &, const CloudSharingLimits &)> completion)
{
    calls << QStringLiteral("evaluateSharingLimits");
    later(this, [this, completion] {
        const Error error = failureFor(QStringLiteral("evaluateSharingLimits"));
        // On failure the limits are a default object, so the scripted ones do not leak into an
        // error answer.
        completion(error, error ? CloudSharingLimits() : limits);
    });
}
