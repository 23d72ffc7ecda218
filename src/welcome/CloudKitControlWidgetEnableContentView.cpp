/*
 * Explains the service and offers two ways out of a purely local database: enabling
 * synchronisation or moving the file. The view listens to the shared coordinator from construction
 * to teardown, and its reports lead to update, which sets the message and both buttons. The two
 * actions take the widget and its handler afresh at each click, as the view stores neither the
 * handler nor its state.
 */
#include "welcome/CloudKitControlWidgetEnableContentView.h"

#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitControlWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CloudKitControlWidgetEnableContentView::CloudKitControlWidgetEnableContentView(CloudKitControlWidget *widget)
    : CloudKitControlWidgetBaseContentView(widget)
{
    // Reports may come before the content is built; update then returns at the missing m_message.
    CloudKitCoordinator::sharedCloudKitCoordinator()->addDelegate(this);
}

CloudKitControlWidgetEnableContentView::~CloudKitControlWidgetEnableContentView()
{
    CloudKitControlWidgetEnableContentView::teardown();
}

// The coordinator is shared and can outlive this view, so the registration must end here. The flag
// belongs to this class alone; the base keeps its own and still does its part.
void CloudKitControlWidgetEnableContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    CloudKitCoordinator::sharedCloudKitCoordinator()->removeDelegate(this);
    CloudKitControlWidgetBaseContentView::teardown();
}

QWidget *CloudKitControlWidgetEnableContentView::buildContentView()
{
    const QString table = QStringLiteral("WelcomeWindowStrings");
    auto *content = new QWidget;
    content->setFixedWidth(CloudKitControlWidget::ContentWidth);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(logoLabel(QStringLiteral("CloudKitLogoLarge"), 64, content), 0, Qt::AlignHCenter);
    layout->addWidget(textLabel(L10n::app(QStringLiteral("_CloudKitControlWidget_Title"), table), content, true));
    m_message = textLabel(QString(), content);
    layout->addWidget(m_message);
    m_enableButton = button(L10n::app(QStringLiteral("_CloudKitControlWidgetEnableContentView_EnableButton"), table), content);
    m_moveButton =
        button(L10n::app(QStringLiteral("_CloudKitControlWidgetEnableContentView_MoveToICloudDriveButton"), table), content);
    layout->addWidget(m_enableButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_moveButton, 0, Qt::AlignHCenter);
    connect(m_enableButton, &QPushButton::clicked, this, &CloudKitControlWidgetEnableContentView::enableCloudKit);
    connect(m_moveButton, &QPushButton::clicked, this, &CloudKitControlWidgetEnableContentView::moveToiCloudDrive);
    // Fills m_message, created empty above, and sets the buttons for the first time.
    update();
    return content;
}

void CloudKitControlWidgetEnableContentView::update()
{
    if (!m_message)
        return;
    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    // An empty reason counts as available. With a reason, the label shows it in place of the
    // explanation, and the enable button is disabled even if the handler would allow enabling.
    const QString reason = coordinator->notAvailableReasonToDisplayToUser();
    m_message->setText(reason.isEmpty()
                           ? L10n::core(QStringLiteral("_CloudKit_WhatIsCloudKitString"), QStringLiteral("CoreCloudKit"))
                           : reason);
    CloudKitCoordinatorDatabaseHandler *handler = widget() ? widget()->cloudKitDatabaseHandler() : nullptr;
    m_enableButton->setEnabled(handler && handler->canEnableCloudKitSync() && reason.isEmpty());
    m_moveButton->setEnabled(DatabasesManager::sharedDatabasesManager().iCloudAvailable());
}

void CloudKitControlWidgetEnableContentView::enableCloudKit()
{
    CloudKitControlWidget *w = widget();
    if (!w || !w->cloudKitDatabaseHandler())
        return;
    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    // The completion captures the coordinator, not the view, so it can still run after the view
    // has been replaced.
    coordinator->startInitialUploadAndEnableCloudKitForCoreDataPackageController(
        w->cloudKitDatabaseHandler()->packageController(),
        [coordinator](const Error &error) { coordinator->handleFatalCloudKitError(error, nullptr, 4); }, w);
}

void CloudKitControlWidgetEnableContentView::moveToiCloudDrive()
{
    CloudKitControlWidget *w = widget();
    if (!w || !w->cloudKitDatabaseHandler() || !w->cloudKitDatabaseHandler()->packageController())
        return;
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    // Asked again at the click, because update may have set the button some time ago.
    if (!manager.iCloudAvailable())
        return;
    QUrl newURL;
    const Error error = manager.moveDatabaseAtURLToiCloud(w->cloudKitDatabaseHandler()->packageController()->url(), &newURL);
    // A failed move is shown as itself: it is a file operation, not a cloud error.
    CloudKitAlertHelper::presentError(w->windowForSheets(), error);
    // Stays last, so nothing here touches this view after the widget has refreshed its content.
    w->updateContentView();
}
