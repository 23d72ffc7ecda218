#pragma once

#include "core/cloud/CloudProvider.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class CloudKitCoordinatorDatabaseHandler;
class CoreDataPackageController;

// The share of one synchronised database. state:
//   1 busy (busyReasonString says why), 2 not shared yet, 3 too large to share,
//   4 shared by invitation without participants, 5 shared by public link without
//   participants, 6 shared with participants;
//   0 before start and after stop.
// Operations report their errors to their completion; the callers hand them to the
// coordinator's fatal-error handling.
class CloudKitManageShareController : public QObject
{
    Q_OBJECT
public:
    enum State { Stopped = 0, Busy = 1, NotShared = 2, TooLargeToShare = 3, InviteOnlyWithoutParticipants = 4,
                 PublicLinkWithoutParticipants = 5, WithParticipants = 6 };
    using Completion = std::function<void(const Error &)>;
    using ParticipantCompletion = std::function<void(const Error &, const CloudShareParticipant &)>;

    explicit CloudKitManageShareController(const QUrl &localCoreDataPackageControllerURL, QObject *parent = nullptr);
    ~CloudKitManageShareController() override;
    void start();
    void stop();
    void teardown();

    int state() const { return m_state; }
    QString busyReasonString() const { return m_busyReason; }
    const CloudShare &representatitiveShare() const { return m_share; }
    std::vector<CloudShareParticipant> allParticipants() const { return m_share.participants; }
    CloudKitCoordinatorDatabaseHandler *cloudKitDatabaseHandler() const;
    int sharePublicLinkPermission() const { return m_share.publicPermission; }

    bool isOwnShare() const;
    bool canInviteParticipants() const;
    bool canSendPublicLink() const;
    bool canDisableSharing() const;
    bool canAlterPublicLinkSetting() const;
    bool isCurrentParticipant(const CloudShareParticipant &participant) const { return participant.isCurrentUser; }
    bool canRemoveParticipant(const CloudShareParticipant &participant) const;
    bool canDisplayPermissionForParticipant(const CloudShareParticipant &participant) const;
    bool canAlternatePermissionForParticipant(const CloudShareParticipant &participant) const;
    QString localizedParticipantAcceptanceStatusForParticipant(const CloudShareParticipant &participant) const;
    // Switching to invitations only (or to read-only) takes the link from participants who
    // joined through it.
    bool needsToWarnAboutGoneParticipantsWhenChangingPublicLinkToPermission(int permission) const;

    void enableSharingWithCompletionHandler(Completion completion);
    void disableSharingWithCompletionHandler(Completion completion);
    void alterSharePublicLinkPermission(int permission, Completion completion);
    void setPermissionOfParticipant(const CloudShareParticipant &participant, int permission, Completion completion);
    void removeParticipant(const CloudShareParticipant &participant, Completion completion);
    // Only well-formed addresses and numbers reach the provider.
    void lookupParticipantForEmail(const QString &email, ParticipantCompletion completion);
    void lookupParticipantForPhoneNumber(const QString &phoneNumber, ParticipantCompletion completion);
    void addParticipant(const CloudShareParticipant &participant, Completion completion);

    // For sending the link: the subject and the items (the link).
    QString subjectToUseForSharingService() const;
    QList<QUrl> itemsToUseForSharingService() const;

    static bool isWellFormedEmailAddress(const QString &text);
    static bool isWellFormedPhoneNumber(const QString &text);
    static Error malformedLookupError();

signals:
    void stateChanged(int state);

private:
    void setState(int state);
    void setBusy(const QString &reasonKey);
    void applyShare(const Error &error, const CloudShare &share, const Completion &completion);
    void updateStateFromShare();
    QString zonePrefix() const;
    CloudProvider *provider() const;

    QUrl m_url;
    std::shared_ptr<CoreDataPackageController> m_packageController;
    CloudShare m_share;
    int m_state = Stopped;
    QString m_busyReason;
    bool m_started = false;
    bool m_tornDown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
