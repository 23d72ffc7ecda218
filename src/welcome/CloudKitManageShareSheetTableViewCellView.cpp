/*
 * Builds one row for a share participant and turns its controls into requests. The controller
 * decides at construction what the row shows and permits, and the row keeps its own copy of the
 * participant for later calls. Permission changes and removals go to the controller, removal after
 * a confirmation, while resending an invitation goes to the sheet. Errors from the controller's
 * requests are passed to the shared coordinator.
 */
#include "welcome/CloudKitManageShareSheetTableViewCellView.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitManageShareSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

CloudKitManageShareSheetTableViewCellView::CloudKitManageShareSheetTableViewCellView(
    const CloudShareParticipant &participant, CloudKitManageShareController *controller,
    CloudKitManageShareSheet *sheet, QWidget *parent)
    : QWidget(parent)
    , m_participant(participant)
    , m_controller(controller)
    , m_sheet(sheet)
{
    setFixedHeight(RowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    m_imageLabel = new QLabel(this);
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("CloudKitParticipant"), QSize(28, 28), palette().color(QPalette::WindowText), devicePixelRatioF());
    m_imageLabel->setPixmap(QPixmap::fromImage(image));
    row->addWidget(m_imageLabel);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_nameLabel = new QLabel(displayNameForParticipant(participant), this);
    // The name is outside data: left to guess the format, the label would render a name that
    // contains tags as rich text instead of showing it literally.
    m_nameLabel->setTextFormat(Qt::PlainText);
    QFont font = m_nameLabel->font();
    font.setBold(controller->isCurrentParticipant(participant));
    m_nameLabel->setFont(font);
    m_statusLabel = new QLabel(controller->localizedParticipantAcceptanceStatusForParticipant(participant), this);
    QFont small = m_statusLabel->font();
    // The status is set at 85 percent of the label's usual size, so 12 points become 10.2.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_statusLabel->setFont(small);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_statusLabel);
    row->addLayout(texts, 1);

    m_permissionPopup = new QComboBox(this);
    m_permissionPopup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheet_PermissionReadOnly")),
                               int(CloudShareParticipant::PermissionReadOnly));
    m_permissionPopup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheet_PermissionReadWrite")),
                               int(CloudShareParticipant::PermissionReadWrite));
    // Only the two values 2 and 3 have an entry. For another permission findData gives -1 and the
    // pop-up has no selection.
    m_permissionPopup->setCurrentIndex(m_permissionPopup->findData(participant.permission));
    // Showing and changing are separate questions: a permission can be visible to the user and
    // still be locked.
    m_permissionPopup->setVisible(controller->canDisplayPermissionForParticipant(participant));
    const bool changeable = controller->canAlternatePermissionForParticipant(participant);
    m_permissionPopup->setEnabled(changeable);
    // A permission that cannot change shows no arrow.
    if (!changeable)
        m_permissionPopup->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
    // Connected to activated, which setCurrentIndex does not emit, so only a choice by the user
    // reaches permissionButtonDidChange.
    connect(m_permissionPopup, &QComboBox::activated, this,
            &CloudKitManageShareSheetTableViewCellView::permissionButtonDidChange);
    row->addWidget(m_permissionPopup);

    m_optionsButton = new QToolButton(this);
    m_optionsButton->setText(QStringLiteral("…"));
    // The button has no action of its own; in this mode a press opens the menu immediately.
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_optionsButton);
    menu->addAction(L10n::app(QStringLiteral("_CloudKitManageShareSheet_ResendInvitation")), this,
                    &CloudKitManageShareSheetTableViewCellView::resendInvitation);
    menu->addAction(L10n::app(QStringLiteral("_CloudKitManageShareSheet_RemoveParticipant")), this,
                    &CloudKitManageShareSheetTableViewCellView::removeParticipant);
    m_optionsButton->setMenu(menu);
    // The right to remove the participant governs the whole menu, so Resend Invitation disappears
    // together with Remove.
    m_optionsButton->setVisible(controller->canRemoveParticipant(participant));
    row->addWidget(m_optionsButton);
}

QString CloudKitManageShareSheetTableViewCellView::displayNameForParticipant(const CloudShareParticipant &participant)
{
    // A name made of spaces counts as missing: with the name "  " and an e-mail address present,
    // the address is shown. Only the name is trimmed; the other two are returned as they are.
    if (!participant.name.trimmed().isEmpty())
        return participant.name.trimmed();
    if (!participant.emailAddress.isEmpty())
        return participant.emailAddress;
    if (!participant.phoneNumber.isEmpty())
        return participant.phoneNumber;
    return L10n::core(QStringLiteral("_Common_NoNameAvailable"), QStringLiteral("CoreCommon"));
}

void CloudKitManageShareSheetTableViewCellView::permissionButtonDidChange()
{
    const int chosen = m_permissionPopup->currentData().toInt();
    // Picking the entry that is already selected emits activated as well, and this keeps it from
    // becoming a request.
    if (chosen == m_participant.permission)
        return;
    m_controller->setPermissionOfParticipant(m_participant, chosen, [](const Error &error) {
        CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(error, nullptr, 16);
    });
}

void CloudKitManageShareSheetTableViewCellView::removeParticipant()
{
    // The callback works on copies and never touches the row, which may be deleted while the alert
    // is open, for example when the list is rebuilt.
    CloudKitManageShareController *controller = m_controller;
    const CloudShareParticipant participant = m_participant;
    CloudKitAlertHelper::showAlert(
        window(), L10n::app(QStringLiteral("_CloudKitManageShareSheet_RemoveParticipantMessage")),
        L10n::app(QStringLiteral("_CloudKitManageShareSheet_RemoveParticipantInformative")),
        {L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
         L10n::core(QStringLiteral("_Common_RemoveButton"), QStringLiteral("CoreCommon"))},
        [controller, participant, sheet = m_sheet](int button) {
            // Button 1 is Remove, the second in the list. The guarded sheet pointer stands in for
            // the controller's lifetime here: once the sheet is gone, the answer is dropped and
            // the controller is not used.
            if (button != 1 || !sheet)
                return;
            controller->removeParticipant(participant, [](const Error &error) {
                CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(error, nullptr, 17);
            });
        });
}

void CloudKitManageShareSheetTableViewCellView::resendInvitation()
{
    // The sheet does the sending; if it no longer exists, the click has no effect.
    if (m_sheet)
        m_sheet->sendInvitationToParticipant(m_participant);
}
