/*
 * Mirrors the share controller's public link permission in a pop-up and sends the user's choice
 * back to it. The controller holds the value: stateChanged locks the pop-up while the controller
 * is busy and reloads it through update afterwards. A choice runs through publicLinkPopupChanged,
 * which hands it to apply at once or only after the user has confirmed a warning. Errors from the
 * controller end at the shared coordinator.
 */
#include "welcome/CloudKitManageShareSheetPublicLinkSheet.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "platform/L10n.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitManageShareSheet.h"
#include "welcome/CloudKitSheetBars.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

CloudKitManageShareSheetPublicLinkSheet::CloudKitManageShareSheetPublicLinkSheet(CloudKitManageShareSheet *shareSheet,
                                                                                 QObject *parent)
    : BaseSheet(parent)
    , m_shareSheet(shareSheet)
{
}

QString CloudKitManageShareSheetPublicLinkSheet::titleForHeader() const
{
    return L10n::app(QStringLiteral("_CloudKitManageShareSheetPublicLinkSheet_Title"));
}

void CloudKitManageShareSheetPublicLinkSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(420, 70);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    m_popup = new QComboBox(content);
    // Each entry carries its permission as item data, so update and publicLinkPopupChanged find it
    // by value and do not depend on the order of the entries.
    m_popup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheetPublicLinkSheet_InvitedOnly")),
                     int(CloudShareParticipant::PermissionNone));
    m_popup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheetPublicLinkSheet_AnyoneReadOnly")),
                     int(CloudShareParticipant::PermissionReadOnly));
    m_popup->addItem(L10n::app(QStringLiteral("_CloudKitManageShareSheetPublicLinkSheet_AnyoneReadWrite")),
                     int(CloudShareParticipant::PermissionReadWrite));
    m_progress = CloudKitSheetBars::busyIndicator(content, 40);
    row->addWidget(m_popup, 1);
    row->addWidget(m_progress);
    setContentView(content);
    setBottomBarContentView(CloudKitSheetBars::doneBottomBar(this));
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // reloading the pop-up in update does not send the value back to the controller.
    connect(m_popup, &QComboBox::activated, this, &CloudKitManageShareSheetPublicLinkSheet::publicLinkPopupChanged);
    if (m_shareSheet && m_shareSheet->cloudKitManageShareController()) {
        CloudKitManageShareController *controller = m_shareSheet->cloudKitManageShareController();
        connect(controller, &CloudKitManageShareController::stateChanged, this,
                &CloudKitManageShareSheetPublicLinkSheet::stateChanged);
        // The signal reports later changes only, so the present state is applied by hand. This
        // must come after the pop-up and the progress bar are made, since stateChanged uses both.
        stateChanged(controller->state());
    }
}

void CloudKitManageShareSheetPublicLinkSheet::stateChanged(int state)
{
    const bool busy = state == CloudKitManageShareController::Busy;
    m_progress->setVisible(busy);
    m_popup->setEnabled(!busy);
    // While the controller is busy the pop-up keeps showing what the user chose; the controller's
    // value is read again once it has finished.
    if (!busy)
        update();
}

void CloudKitManageShareSheetPublicLinkSheet::update()
{
    if (!m_shareSheet || !m_popup)
        return;
    // A permission that no entry carries gives index -1, which leaves the pop-up without a
    // selection.
    m_popup->setCurrentIndex(m_popup->findData(m_shareSheet->cloudKitManageShareController()->sharePublicLinkPermission()));
}

void CloudKitManageShareSheetPublicLinkSheet::publicLinkPopupChanged()
{
    if (!m_shareSheet)
        return;
    const int chosen = m_popup->currentData().toInt();
    CloudKitManageShareController *controller = m_shareSheet->cloudKitManageShareController();
    if (!controller->needsToWarnAboutGoneParticipantsWhenChangingPublicLinkToPermission(chosen)) {
        apply(chosen);
        return;
    }
    // The answer arrives in a callback, and the sheet may be gone by then; the guarded pointer
    // turns null in that case.
    QPointer<CloudKitManageShareSheetPublicLinkSheet> self = this;
    const QString table = QStringLiteral("CoreCloudKit");
    CloudKitAlertHelper::showAlert(
        sheet(), L10n::core(QStringLiteral("_CloudKit_ChangePublicPermissionWarningAboutParticipantsMessage"), table),
        L10n::core(QStringLiteral("_CloudKit_ChangePublicPermissionWarningAboutParticipantsInformative"), table),
        {L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
         L10n::core(QStringLiteral("_Common_ChangeButton"), QStringLiteral("CoreCommon"))},
        [self, chosen](int button) {
            if (!self)
                return;
            // The number is the button's place in the list above: 0 is Cancel, 1 is Change.
            // Without a confirmation the pop-up must be set back, because it already shows the new
            // choice.
            if (button == 1)
                self->apply(chosen);
            else
                self->update();
        });
}

void CloudKitManageShareSheetPublicLinkSheet::apply(int permission)
{
    CloudKitManageShareController *controller = m_shareSheet->cloudKitManageShareController();
    // The callback captures the controller and not the sheet, so an error is still reported when
    // the sheet has closed in the meantime. The controller has to live until the answer comes.
    controller->alterSharePublicLinkPermission(permission, [controller](const Error &error) {
        CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(
            error, controller->cloudKitDatabaseHandler(), 100);
    });
}
