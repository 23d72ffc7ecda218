/*
 * Adds a person to the share by e-mail address or phone number, through the share sheet's
 * controller. invite() locks the form and runs two steps, a lookup and then, only if that
 * succeeds, the adding; an error in either step unlocks the form for another try. After success
 * this sheet closes first, and the share sheet then offers to send the invitation.
 */
#include "welcome/CloudKitManageShareSheetInviteSheet.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "platform/L10n.h"
#include "welcome/CloudKitManageShareSheet.h"
#include "welcome/CloudKitSheetBars.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

CloudKitManageShareSheetInviteSheet::CloudKitManageShareSheetInviteSheet(CloudKitManageShareSheet *shareSheet,
                                                                         QObject *parent)
    : BaseSheet(parent)
    , m_shareSheet(shareSheet)
{
}

QString CloudKitManageShareSheetInviteSheet::titleForHeader() const
{
    return L10n::app(QStringLiteral("_CloudKitManageShareSheetInviteSheet_Title"));
}

void CloudKitManageShareSheetInviteSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(440, 80);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    m_typePopup = new QComboBox(content);
    m_typePopup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheetInviteSheet_EmailAddress")), 0);
    // The item data, not the translated text, tells invite() which lookup to use: 1 selects the
    // phone number, anything else the e-mail address.
    m_typePopup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheetInviteSheet_PhoneNumber")), 1);
    m_textField = new QLineEdit(content);
    m_spinner = CloudKitSheetBars::busyIndicator(content, 40);
    m_spinner->hide();
    row->addWidget(m_typePopup);
    row->addWidget(m_textField, 1);
    row->addWidget(m_spinner);
    setContentView(content);

    auto *bar = new QWidget;
    bar->setFixedHeight(48);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), bar);
    m_inviteButton = new QPushButton(L10n::app(QStringLiteral("_CloudKitManageShareSheetInviteSheet_InviteButton")), bar);
    m_inviteButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_inviteButton);
    setBottomBarContentView(bar);
    connect(m_textField, &QLineEdit::textChanged, this, &CloudKitManageShareSheetInviteSheet::updateButtons);
    connect(m_inviteButton, &QPushButton::clicked, this, &CloudKitManageShareSheetInviteSheet::invite);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    // The field starts empty and has sent no change signal yet, so without this call the invite
    // button would start out enabled.
    updateButtons();
}

void CloudKitManageShareSheetInviteSheet::updateButtons()
{
    // Only the length counts, for both kinds of entry: "12345" keeps the button off, "123456"
    // turns it on.
    m_inviteButton->setEnabled(m_textField->text().size() > 5);
}

void CloudKitManageShareSheetInviteSheet::setFormEnabled(bool enabled)
{
    m_typePopup->setEnabled(enabled);
    m_textField->setEnabled(enabled);
    m_inviteButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
    m_spinner->setVisible(!enabled);
    // Unlocking has just enabled the invite button regardless of the text, so the length rule is
    // applied again.
    if (enabled)
        updateButtons();
}

void CloudKitManageShareSheetInviteSheet::invite()
{
    // The button's state doubles as a guard: it is off while a request runs and when the text is
    // too short, so a direct call does nothing then either.
    if (!m_shareSheet || !m_inviteButton->isEnabled())
        return;
    CloudKitManageShareController *controller = m_shareSheet->cloudKitManageShareController();
    setFormEnabled(false);
    QPointer<CloudKitManageShareSheetInviteSheet> self = this;
    auto lookedUp = [self, controller](const Error &error, const CloudShareParticipant &found) {
        // The controller is captured as a raw pointer and belongs to the share sheet, so that
        // sheet must still exist before the pointer is used.
        if (!self || !self->m_shareSheet)
            return;
        CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
        if (error) {
            self->setFormEnabled(true);
            coordinator->handleFatalCloudKitError(error, controller->cloudKitDatabaseHandler(), 18);
            return;
        }
        // The result is const, so the permission is set on a copy; the same copy is later used for
        // the invitation.
        CloudShareParticipant participant = found;
        participant.permission = CloudShareParticipant::PermissionReadWrite;
        controller->addParticipant(participant, [self, participant, coordinator](const Error &addError) {
            if (!self)
                return;
            if (addError) {
                self->setFormEnabled(true);
                coordinator->handleFatalCloudKitError(addError, nullptr, 19);
                return;
            }
            // Copied before close(), because this sheet may no longer exist afterwards; from there
            // on only local values are used.
            QPointer<CloudKitManageShareSheet> shareSheet = self->m_shareSheet;
            self->setModalSessionResult(1);
            self->close();
            if (shareSheet)
                shareSheet->sendInvitationToParticipant(participant);
        });
    };
    if (m_typePopup->currentData().toInt() == 1)
        controller->lookupParticipantForPhoneNumber(m_textField->text(), lookedUp);
    else
        controller->lookupParticipantForEmail(m_textField->text(), lookedUp);
}
