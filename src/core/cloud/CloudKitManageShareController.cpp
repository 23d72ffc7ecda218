/*
 * Keeps the sharing state of one database for a user interface and passes the user's changes to
 * the cloud provider. Each change first goes to Busy with a text, then sends the request with the
 * zone prefix from the database handler. The replies meet in applyShare, which stores the share,
 * derives the new state from it and runs the caller's completion. States are derived only between
 * start and stop. Participant lookups stand apart: their result goes straight to the caller and
 * leaves the state alone.
 */
#include "core/cloud/CloudKitManageShareController.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QRegularExpression>

namespace {
QString cloudText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreCloudKit"));
}
} // namespace

// Takes hold of the package for the controller's whole life; teardown gives it back, whether or
// not start was ever called.
CloudKitManageShareController::CloudKitManageShareController(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_packageController(CoreDataPackageController::getOrCreatePackageControllerForURL(url))
{
}

CloudKitManageShareController::~CloudKitManageShareController()
{
    teardown();
}

void CloudKitManageShareController::teardown()
{
    if (m_tornDown)
        return;
    // Stops while the package is still held, so slots that react to Stopped can still reach the
    // database handler.
    stop();
    m_tornDown = true;
    *m_alive = false;
    if (m_packageController) {
        // The raw pointer is needed for this call, so the own reference is released only
        // afterwards.
        CoreDataPackageController::removePackageController(m_packageController.get());
        m_packageController.reset();
    }
}

CloudProvider *CloudKitManageShareController::provider() const
{
    return CloudKitCoordinator::sharedCloudKitCoordinator()->provider();
}

// Looked up on each call instead of being stored, because the coordinator owns the handler and may
// remove it. Returns null after teardown, when the package is gone.
CloudKitCoordinatorDatabaseHandler *CloudKitManageShareController::cloudKitDatabaseHandler() const
{
    return m_packageController
               ? CloudKitCoordinator::sharedCloudKitCoordinator()->databaseHandlerForPackageController(
                     m_packageController.get())
               : nullptr;
}

QString CloudKitManageShareController::zonePrefix() const
{
    CloudKitCoordinatorDatabaseHandler *handler = cloudKitDatabaseHandler();
    return handler ? handler->zoneGroup().zonePrefix : QString();
}

// Does nothing if already started or torn down; after a stop it can be called again and loads the
// share anew.
void CloudKitManageShareController::start()
{
    if (m_started || m_tornDown)
        return;
    m_started = true;
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyLoadingShare"));
    const auto alive = m_alive;
    provider()->fetchShare(zonePrefix(), [this, alive](const Error &error, const CloudShare &share) {
        // Also checks m_started, so a share that arrives after stop is not applied.
        if (*alive && m_started)
            applyShare(error, share, nullptr);
    });
}

void CloudKitManageShareController::stop()
{
    if (!m_started)
        return;
    // Cleared before the signal, so a slot that calls stop again returns at once.
    m_started = false;
    setState(Stopped);
}

void CloudKitManageShareController::setState(int state)
{
    m_state = state;
    // The reason belongs to Busy alone and is dropped on leaving it, before listeners are told.
    if (state != Busy)
        m_busyReason.clear();
    emit stateChanged(state);
}

void CloudKitManageShareController::setBusy(const QString &reasonKey)
{
    // Set before the signal, so a slot can read the text for the new Busy state.
    m_busyReason = cloudText(reasonKey);
    m_state = Busy;
    emit stateChanged(Busy);
}

// On an error the last known share stays, and deriving the state from it again ends Busy with the
// state that fits that share. The completion runs last, so the caller already finds the new share
// and state; it may be null, as in start.
void CloudKitManageShareController::applyShare(const Error &error, const CloudShare &share,
                                               const Completion &completion)
{
    if (!error)
        m_share = share;
    updateStateFromShare();
    if (completion)
        completion(error);
}

void CloudKitManageShareController::updateStateFromShare()
{
    if (!m_started)
        return;
    if (!m_share.exists()) {
        // A limit of 0 or less means no limit. With a limit of 1000 a package of 1000 bytes is
        // still NotShared, and one of 1001 bytes is TooLargeToShare.
        const qint64 limit = provider()->maximumShareableByteSize();
        const qint64 size = m_packageController ? CoreDataPackageController::byteSizeOfPackageAtURL(m_url) : 0;
        setState(limit > 0 && size > limit ? TooLargeToShare : NotShared);
        return;
    }
    // Only the role counts: the owner's entry is passed over, while someone invited who has not
    // yet accepted already leads to WithParticipants.
    const bool othersPresent = std::any_of(m_share.participants.begin(), m_share.participants.end(),
                                           [](const CloudShareParticipant &p) {
                                               return p.role != CloudShareParticipant::RoleOwner;
                                           });
    if (othersPresent)
        setState(WithParticipants);
    else
        setState(m_share.publicPermission == CloudShareParticipant::PermissionNone ? InviteOnlyWithoutParticipants
                                                                                   : PublicLinkWithoutParticipants);
}

// Counts as the user's own unless the handler says that the zones lie in another user's shared
// database, so it is also true without a handler.
bool CloudKitManageShareController::isOwnShare() const
{
    CloudKitCoordinatorDatabaseHandler *handler = cloudKitDatabaseHandler();
    return !(handler && handler->zoneGroup().zonesAreInSharedDatabase);
}

bool CloudKitManageShareController::canInviteParticipants() const
{
    return isOwnShare() && m_share.exists() && m_state != Busy;
}

// Does not ask isOwnShare: someone who takes part in another user's share may pass on its public
// link too.
bool CloudKitManageShareController::canSendPublicLink() const
{
    return m_share.exists() && m_share.publicPermission != CloudShareParticipant::PermissionNone && m_state != Busy;
}

bool CloudKitManageShareController::canDisableSharing() const
{
    return isOwnShare() && m_share.exists();
}

bool CloudKitManageShareController::canAlterPublicLinkSetting() const
{
    return isOwnShare() && m_share.exists();
}

bool CloudKitManageShareController::canRemoveParticipant(const CloudShareParticipant &participant) const
{
    return isOwnShare() && participant.role != CloudShareParticipant::RoleOwner;
}

bool CloudKitManageShareController::canDisplayPermissionForParticipant(const CloudShareParticipant &participant) const
{
    return participant.role != CloudShareParticipant::RoleOwner;
}

// Stricter than canRemoveParticipant: a participant with RolePublicUser can be removed but not
// given a permission of their own.
bool CloudKitManageShareController::canAlternatePermissionForParticipant(const CloudShareParticipant &participant) const
{
    return isOwnShare() && participant.role == CloudShareParticipant::RolePrivateUser;
}

QString CloudKitManageShareController::localizedParticipantAcceptanceStatusForParticipant(
    const CloudShareParticipant &participant) const
{
    // The role is checked first, so the owner is shown as owner whatever the acceptance status
    // says.
    if (participant.role == CloudShareParticipant::RoleOwner)
        return cloudText(QStringLiteral("_CloudKitManageShareController_ParticipantStatusOwner"));
    switch (participant.acceptanceStatus) {
    case CloudShareParticipant::StatusPending:
        return cloudText(QStringLiteral("_CloudKitManageShareController_ParticipantStatusPending"));
    case CloudShareParticipant::StatusAccepted:
        return cloudText(QStringLiteral("_CloudKitManageShareController_ParticipantStatusAccepted"));
    case CloudShareParticipant::StatusRemoved:
        return cloudText(QStringLiteral("_CloudKitManageShareController_ParticipantStatusRemoved"));
    default:
        return cloudText(QStringLiteral("_CloudKitManageShareController_ParticipantStatusUnknown"));
    }
}

bool CloudKitManageShareController::needsToWarnAboutGoneParticipantsWhenChangingPublicLinkToPermission(
    int permission) const
{
    // Without a change, or with no public link so far, nobody can lose access through the link.
    if (permission == m_share.publicPermission || m_share.publicPermission == CloudShareParticipant::PermissionNone)
        return false;
    // Participants who came through the link lose it when the link is narrowed or closed.
    const bool anyPublicUser = std::any_of(m_share.participants.begin(), m_share.participants.end(),
                                           [](const CloudShareParticipant &p) {
                                               return p.role == CloudShareParticipant::RolePublicUser;
                                           });
    // Relies on the permission constants rising with the rights they give. Going from read-write
    // to a lower permission warns if at least one public user is present; going up from a lower
    // one does not.
    return anyPublicUser && (permission == CloudShareParticipant::PermissionNone || permission < m_share.publicPermission);
}

// The state is Busy until the reply; a failure leads back through applyShare to the state without
// a share.
void CloudKitManageShareController::enableSharingWithCompletionHandler(Completion completion)
{
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyEnablingSharing"));
    const auto alive = m_alive;
    provider()->createShare(zonePrefix(), [this, alive, completion](const Error &error, const CloudShare &share) {
        if (*alive)
            applyShare(error, share, completion);
    });
}

void CloudKitManageShareController::disableSharingWithCompletionHandler(Completion completion)
{
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyDisablingSharing"));
    const auto alive = m_alive;
    provider()->stopSharing(zonePrefix(), [this, alive, completion](const Error &error) {
        if (!*alive)
            return;
        // The reply brings no share, so an empty one is passed. On success it replaces the stored
        // share; on an error applyShare ignores it and sharing still shows as before.
        applyShare(error, CloudShare(), completion);
    });
}

void CloudKitManageShareController::alterSharePublicLinkPermission(int permission, Completion completion)
{
    // Checked before setBusy, so a value out of range neither reaches the provider nor changes the
    // state, and the completion runs at once.
    if (permission < CloudShareParticipant::PermissionNone || permission > CloudShareParticipant::PermissionReadWrite) {
        if (completion)
            completion(Error());
        return;
    }
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyChangingShare"));
    const auto alive = m_alive;
    provider()->setPublicPermission(zonePrefix(), permission,
                                    [this, alive, completion](const Error &error, const CloudShare &share) {
                                        if (*alive)
                                            applyShare(error, share, completion);
                                    });
}

// The provider finds the participant by identifier alone; the changes become visible here only
// through the share in the reply, not through the object passed in.
void CloudKitManageShareController::setPermissionOfParticipant(const CloudShareParticipant &participant,
                                                               int permission, Completion completion)
{
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyChangingShare"));
    const auto alive = m_alive;
    provider()->setParticipantPermission(zonePrefix(), participant.identifier, permission,
                                         [this, alive, completion](const Error &error, const CloudShare &share) {
                                             if (*alive)
                                                 applyShare(error, share, completion);
                                         });
}

void CloudKitManageShareController::removeParticipant(const CloudShareParticipant &participant, Completion completion)
{
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyChangingShare"));
    const auto alive = m_alive;
    // The list of participants is not edited here. If the reply's share has only the owner left,
    // the state moves from WithParticipants to one of the two states without participants.
    provider()->removeParticipant(zonePrefix(), participant.identifier,
                                  [this, alive, completion](const Error &error, const CloudShare &share) {
                                      if (*alive)
                                          applyShare(error, share, completion);
                                  });
}

void CloudKitManageShareController::addParticipant(const CloudShareParticipant &participant, Completion completion)
{
    setBusy(QStringLiteral("_CloudKitManageShareController_BusyChangingShare"));
    const auto alive = m_alive;
    // Hands over the whole participant, unlike the two methods above, which need only the
    // identifier of someone already in the share.
    provider()->addParticipant(zonePrefix(), participant,
                               [this, alive, completion](const Error &error, const CloudShare &share) {
                                   if (*alive)
                                       applyShare(error, share, completion);
                               });
}

Error CloudKitManageShareController::malformedLookupError()
{
    return Error(QStringLiteral("ArborloreCloudErrorDomain"), 2,
                 cloudText(QStringLiteral("_CloudKitManageShareController_MalformedLookupInfo")));
}

// Checks the shape only: exactly one @, no white space inside, and a dot with text on both sides
// in the part after the @. White space around the text is ignored by the pattern.
bool CloudKitManageShareController::isWellFormedEmailAddress(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return text.size() <= 254 && pattern.match(text.trimmed()).hasMatch();
}

// The pattern limits which characters may appear and how many, but it counts brackets and spaces
// too, so the digits are counted separately. "(12) 345-6" passes with 6 digits; "12 / 34 / 5" fits
// the pattern but fails with 5.
bool CloudKitManageShareController::isWellFormedPhoneNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9 ()./-]{6,24}$"));
    const QString trimmed = text.trimmed();
    int digits = 0;
    for (QChar c : trimmed)
        digits += c.isDigit() ? 1 : 0;
    return digits >= 6 && pattern.match(trimmed).hasMatch();
}

// Malformed text is answered at once, before this method returns, without asking the provider. The
// completion is called without a check, so it must be set.
void CloudKitManageShareController::lookupParticipantForEmail(const QString &email, ParticipantCompletion completion)
{
    if (!isWellFormedEmailAddress(email)) {
        completion(malformedLookupError(), CloudShareParticipant());
        return;
    }
    // Trimmed because the check above accepts surrounding white space. The flag is false for an
    // email address and true for a phone number.
    provider()->lookUpParticipant(email.trimmed(), false, std::move(completion));
}

void CloudKitManageShareController::lookupParticipantForPhoneNumber(const QString &phoneNumber,
                                                                    ParticipantCompletion completion)
{
    if (!isWellFormedPhoneNumber(phoneNumber)) {
        completion(malformedLookupError(), CloudShareParticipant());
        return;
    }
    provider()->lookUpParticipant(phoneNumber.trimmed(), true, std::move(completion));
}

QString CloudKitManageShareController::subjectToUseForSharingService() const
{
    // Takes the file name up to its first dot, so "Smith.2020.tree" gives "Smith".
    const QString name = m_url.fileName().section(QLatin1Char('.'), 0, 0);
    return cloudText(QStringLiteral("_CloudKitManageShareController_SharingServiceSubject")).arg(name);
}

// Without a share there is no link to pass on, so the list is empty.
QList<QUrl> CloudKitManageShareController::itemsToUseForSharingService() const
{
    if (!m_share.exists())
        return {};
    return {m_share.url};
}
