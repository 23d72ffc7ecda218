/*
 * Works out where one open database stands with the cloud and tells its delegates. reevaluateState
 * is the hub: it reads the zone prefix and account from the package's metadata, compares them with
 * the provider, and chooses the state. Sync, cancel, detach and the end of the initial upload
 * first change flags or metadata and then return to it. Provider callbacks check a shared alive
 * flag before they touch the handler, and those of a sync also check the number of their run.
 * After teardown no state changes any more.
 */
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/UnavailableCloudProvider.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

CloudKitCoordinatorDatabaseHandler::CloudKitCoordinatorDatabaseHandler(CloudKitCoordinator *coordinator,
                                                                       CoreDataPackageController *packageController)
    : m_coordinator(coordinator)
    , m_packageController(packageController)
{
    auto &center = NotificationCenter::defaultCenter();
    // A save or a change of URL can alter what isTemporary and the metadata say, so both lead to a
    // fresh evaluation.
    for (const QString &name : {CoreDataPackageControllerDidSave, CoreDataPackageControllerURLDidChange})
        center.addObserver(this, name, packageController, [this](const Notification &) { reevaluateState(); });
    reevaluateState();
}

CloudKitCoordinatorDatabaseHandler::~CloudKitCoordinatorDatabaseHandler()
{
    teardown();
}

void CloudKitCoordinatorDatabaseHandler::teardown()
{
    if (m_tornDown)
        return;
    // Set before the rest, so that setState and reevaluateState return at once from here on and
    // the destructor's second call does nothing.
    m_tornDown = true;
    *m_alive = false;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegates.clear();
    if (m_syncing && m_coordinator->provider())
        m_coordinator->provider()->cancelSynchronization(m_zoneGroup.zonePrefix);
    m_syncing = false;
}

void CloudKitCoordinatorDatabaseHandler::setState(int state)
{
    if (m_tornDown)
        return;
    m_state = state;
    // Flags such as syncing change without a new state: the delegates are told every time.
    m_delegates.forEach([this](CloudKitCoordinatorDatabaseHandlerDelegate *delegate) {
        delegate->cloudKitCoordinatorDatabaseHandlerDidChangeState(this);
    });
}

// The first matching check wins, so their order matters. With prefix "p", stored account "a" and
// provider account "b", the result is DifferentAccount (5), and the provider's list, which belongs
// to "b", is not consulted; otherwise the database would appear as GoneOnCloudKit (4).
void CloudKitCoordinatorDatabaseHandler::reevaluateState()
{
    if (m_tornDown)
        return;
    if (!m_packageController) {
        setState(NotSynchronized);
        return;
    }
    const QString prefix = m_packageController->metadataValueForKey(ZonePrefixMetadataKey).toString();
    if (prefix.isEmpty()) {
        // Drops the old prefix together with the shared and read-only flags, so nothing from an
        // earlier synchronisation remains after a detach.
        m_zoneGroup = CloudKitZoneGroup();
        setState(m_packageController->isTemporary() ? NeedsToBeSavedFirst : NotSynchronized);
        return;
    }
    m_zoneGroup.zonePrefix = prefix;
    CloudProvider *provider = m_coordinator->provider();
    if (!provider->isAvailable()) {
        setState(Waiting);
        return;
    }
    const QString account = m_packageController->metadataValueForKey(AccountMetadataKey).toString();
    // A database without a stored account is not held back here; the list lookup below decides.
    if (!account.isEmpty() && account != provider->accountIdentifier()) {
        setState(DifferentAccount);
        return;
    }
    const auto info = m_coordinator->availableCloudKitDatabaseInfoForZonePrefix(prefix);
    if (!info) {
        setState(GoneOnCloudKit);
        return;
    }
    m_zoneGroup.zonesAreInSharedDatabase = info->inSharedDatabase;
    m_zoneGroup.zonesAreReadOnly = info->readOnly;
    // During a sync the phase callback owns the state; a save in the middle must not turn Sending
    // into Idle.
    if (!m_syncing)
        setState(Idle);
}

bool CloudKitCoordinatorDatabaseHandler::canEnableCloudKitSync() const
{
    const CloudProvider *provider = m_coordinator->provider();
    return provider->isAvailable() && provider->accountStatus() == CloudProvider::AccountAvailable &&
           m_state == NotSynchronized && m_packageController && !m_packageController->isTemporary();
}

// Accepts states 6 to 10. Waiting (10) is included because it may remain from a time when the
// service was away; availability itself is asked afresh.
bool CloudKitCoordinatorDatabaseHandler::canSync() const
{
    return m_coordinator->provider()->isAvailable() && !m_syncing && m_state >= Idle && m_state <= Waiting;
}

bool CloudKitCoordinatorDatabaseHandler::canShare() const
{
    return m_coordinator->provider()->isAvailable() && m_state >= Idle && m_state <= Waiting;
}

void CloudKitCoordinatorDatabaseHandler::sync()
{
    if (!canSync())
        return;
    m_syncing = true;
    const int mode = m_repairMode;
    // The copied pointer keeps the flag readable after the handler is destroyed, so the callbacks
    // test it before any member.
    const auto alive = m_alive;
    // Tells runs apart. The first sync is run 1, cancelSync raises the number to 2 and the next
    // sync is run 3; a late completion of run 1 then differs from 3 and cannot clear m_syncing for
    // the new run.
    const auto generation = ++m_syncGeneration;
    // Comes before the provider call, so a phase reported during that call is not overwritten by
    // Waiting.
    setState(Waiting);
    m_coordinator->provider()->synchronizeDatabase(
        m_zoneGroup.zonePrefix, mode,
        [this, alive, generation](int phase) {
            if (*alive && m_syncing && generation == m_syncGeneration)
                setState(phase);
        },
        [this, alive, generation](const Error &error) {
            if (!*alive || generation != m_syncGeneration)
                return;
            // Must be cleared before reevaluateState, which leaves the state alone while m_syncing
            // is set. The repair mode lasts for one run only.
            m_syncing = false;
            m_repairMode = 0;
            if (!error.isUserCancelled())
                m_coordinator->handleFatalCloudKitError(error, this, 1);
            reevaluateState();
        });
}

void CloudKitCoordinatorDatabaseHandler::cancelSync()
{
    if (!m_syncing)
        return;
    // Raised before the provider is told, so a completion that arrives during the cancel call is
    // already out of date.
    ++m_syncGeneration;
    m_syncing = false;
    m_repairMode = 0;
    m_coordinator->provider()->cancelSynchronization(m_zoneGroup.zonePrefix);
    reevaluateState();
}

// Refused while a sync runs, since canRepair is canSync. Without andSync the mode stays stored
// until the next sync picks it up.
void CloudKitCoordinatorDatabaseHandler::enterRepairModeAndSync(int repairMode, bool andSync)
{
    if (repairMode < 1 || repairMode > 3 || !canRepair())
        return;
    m_repairMode = repairMode;
    if (andSync)
        sync();
}

QString CloudKitCoordinatorDatabaseHandler::localizedStateToDisplay() const
{
    if (m_state == NotSynchronized)
        return {};
    // Waiting also covers a sync that has just begun, so the reason is shown only if the service
    // is really unavailable.
    if (m_state == Waiting && !m_coordinator->provider()->isAvailable())
        return m_coordinator->notAvailableReasonToDisplayToUser();
    // The state number is part of the text key, for example _CloudKit_State_6 for Idle, so
    // renumbering the enum would select other texts.
    return L10n::core(QStringLiteral("_CloudKit_State_%1").arg(m_state), QStringLiteral("CoreCloudKit"));
}

void CloudKitCoordinatorDatabaseHandler::detachFromCloudKit()
{
    if (!m_packageController)
        return;
    // Copied now because the evaluation at the end empties m_zoneGroup.
    const QString prefix = m_zoneGroup.zonePrefix;
    cancelSync();
    m_packageController->setMetadataValue(QVariant(), ZonePrefixMetadataKey);
    m_packageController->setMetadataValue(QVariant(), AccountMetadataKey);
    const Error written = m_packageController->writeMetadataToPackage();
    m_coordinator->handleFatalCloudKitError(written, this, 2);
    if (!prefix.isEmpty()) {
        const auto alive = m_alive;
        m_coordinator->provider()->detachDatabase(prefix, [this, alive](const Error &error) {
            // The copy on the service may stay; the local database is free either way.
            if (*alive && !error.is(UnavailableCloudProvider::ErrorDomain, UnavailableCloudProvider::NotAvailableCode))
                m_coordinator->handleFatalCloudKitError(error, this, 3);
        });
    }
    m_anySharingLimitApplies = false;
    reevaluateState();
}

// The completion runs even if the handler has been torn down meanwhile; only the handler's own
// flag depends on m_alive.
void CloudKitCoordinatorDatabaseHandler::evalulateSharingLimitsWithCompletionHandler(
    std::function<void(const Error &, const QVariantList &, bool, const QString &, const QString &)> completion)
{
    const auto alive = m_alive;
    m_coordinator->provider()->evaluateSharingLimits(
        m_zoneGroup.zonePrefix, [this, alive, completion](const Error &error, const CloudSharingLimits &limits) {
            if (*alive && !error) {
                const bool changed = m_anySharingLimitApplies != limits.anyLimitApplies;
                m_anySharingLimitApplies = limits.anyLimitApplies;
                if (changed)
                    setState(m_state);
            }
            if (completion)
                completion(error, limits.usages, limits.anyLimitApplies, limits.message, limits.recoverySuggestion);
        });
}

void CloudKitCoordinatorDatabaseHandler::initialUploadStarted()
{
    setState(InitialUpload);
}

void CloudKitCoordinatorDatabaseHandler::initialUploadFinished(const Error &error, const CloudDatabaseInfo &info)
{
    if (m_tornDown)
        return;
    // The prefix and account are written before the evaluation, which reads them back. After a
    // failed upload nothing is written, so a database without a prefix returns to NotSynchronized.
    if (!error && info.isValid() && m_packageController) {
        m_packageController->setMetadataValue(info.zonePrefix, ZonePrefixMetadataKey);
        m_packageController->setMetadataValue(m_coordinator->provider()->accountIdentifier(), AccountMetadataKey);
        m_coordinator->handleFatalCloudKitError(m_packageController->writeMetadataToPackage(), this, 6);
    }
    reevaluateState();
}
