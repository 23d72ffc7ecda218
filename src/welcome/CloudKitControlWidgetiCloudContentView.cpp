/*
 * Shows how far a database in the synchronised folder has been transferred and offers to move it
 * out or to migrate it to CloudKit. A notification about the available databases leads to
 * databaseManagerDatabasesChanged, which rewrites the status line; both buttons go through
 * databaseURL to find the file. The observer is added in the constructor and removed in teardown.
 * Results of the two actions are reported by CloudKitAlertHelper, without this view.
 */
#include "welcome/CloudKitControlWidgetiCloudContentView.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitControlWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString welcomeText(const QString &key)
{
    return L10n::app(key, QStringLiteral("WelcomeWindowStrings"));
}
} // namespace

CloudKitControlWidgetiCloudContentView::CloudKitControlWidgetiCloudContentView(CloudKitControlWidget *widget)
    : CloudKitControlWidgetBaseContentView(widget)
{
    // The callback captures this, so the observer must be removed before the view dies. A
    // notification that arrives before loadContent finds no status label and is ignored.
    NotificationCenter::defaultCenter().addObserver(this, AvailableDatabasesChangedNotification,
                                                    [this](const Notification &) { databaseManagerDatabasesChanged(); });
}

CloudKitControlWidgetiCloudContentView::~CloudKitControlWidgetiCloudContentView()
{
    CloudKitControlWidgetiCloudContentView::teardown();
}

// Removes the observer once, whether the first call comes from outside or from the destructor, and
// then lets the base drop the widget link, which makes databaseURL return an empty URL.
void CloudKitControlWidgetiCloudContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    CloudKitControlWidgetBaseContentView::teardown();
}

QUrl CloudKitControlWidgetiCloudContentView::databaseURL() const
{
    CloudKitControlWidget *w = widget();
    if (!w || !w->cloudKitDatabaseHandler() || !w->cloudKitDatabaseHandler()->packageController())
        return {};
    return w->cloudKitDatabaseHandler()->packageController()->url();
}

QWidget *CloudKitControlWidgetiCloudContentView::buildContentView()
{
    auto *content = new QWidget;
    content->setFixedWidth(CloudKitControlWidget::ContentWidth);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(logoLabel(QStringLiteral("CloudKitLogoLarge"), 56, content), 0, Qt::AlignHCenter);
    m_statusLabel = textLabel(QString(), content, true);
    layout->addWidget(m_statusLabel);
    m_migrateLabel = textLabel(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_MigrateLabel")), content);
    m_migrateButton = button(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_MigrateButton")), content);
    m_moveFromButton = button(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_MoveFromButton")), content);
    layout->addWidget(m_migrateLabel);
    layout->addWidget(m_migrateButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_moveFromButton, 0, Qt::AlignHCenter);
    connect(m_migrateButton, &QPushButton::clicked, this, &CloudKitControlWidgetiCloudContentView::migrateToCloudKit);
    connect(m_moveFromButton, &QPushButton::clicked, this, &CloudKitControlWidgetiCloudContentView::moveFromiCloud);
    databaseManagerDatabasesChanged();
    // Decided once while building: later notifications change the status only, so these two stay
    // hidden until a new view is made. Moving out does not depend on this check and stays offered.
    if (!CloudKitCoordinator::sharedCloudKitCoordinator()->isCloudKitAvailable()) {
        m_migrateLabel->hide();
        m_migrateButton->hide();
    }
    return content;
}

void CloudKitControlWidgetiCloudContentView::databaseManagerDatabasesChanged()
{
    if (!m_statusLabel)
        return;
    // Downloading wins if both directions are reported. The percentage loses its fraction, so 42.9
    // is shown as 42; when neither transfer is still running, the in-sync text is used.
    const DatabasesManagerDatabaseInfo info = DatabasesManager::sharedDatabasesManager().databaseInfoForDatabaseURL(databaseURL());
    if (info.isDownloading() && !info.isDownloaded())
        m_statusLabel->setText(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_Downloading"))
                                   .arg(int(info.percentageDownloaded())));
    else if (info.isUploading() && !info.isUploaded())
        m_statusLabel->setText(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_Uploading"))
                                   .arg(int(info.percentageUploaded())));
    else
        m_statusLabel->setText(welcomeText(QStringLiteral("_CloudKitControlWidgetiCloudContentView_InSync")));
}

void CloudKitControlWidgetiCloudContentView::moveFromiCloud()
{
    CloudKitControlWidget *w = widget();
    if (!w)
        return;
    // Read before the alert and captured by value, so the answer applies to this file even when
    // the view has gone by then.
    const QUrl url = databaseURL();
    QPointer<QWidget> window = w->windowForSheets();
    CloudKitAlertHelper::showAlert(
        window, welcomeText(QStringLiteral("_WelcomeWindow_RemoveFromiCloudMessage")),
        welcomeText(QStringLiteral("_WelcomeWindow_RemoveFromiCloudInformative")),
        {L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
         welcomeText(QStringLiteral("_WelcomeWindow_iCloudRemoveButton"))},
        [url, window](int button) {
            // Index 1 is the remove button, second in the list; Cancel at 0 changes nothing.
            if (button != 1)
                return;
            const Error error = DatabasesManager::sharedDatabasesManager().moveDatabaseAtURLFromiCloud(url);
            CloudKitAlertHelper::presentError(window, error);
        });
}

void CloudKitControlWidgetiCloudContentView::migrateToCloudKit()
{
    CloudKitControlWidget *w = widget();
    if (!w)
        return;
    // Prefers the window of the view the widget is attached to and falls back to windowForSheets.
    // The pointer is weak, as the window may be destroyed before the migration reports back.
    QPointer<QWidget> window = w->attachedToView() ? w->attachedToView()->window() : w->windowForSheets();
    CloudKitCoordinator::sharedCloudKitCoordinator()->migrateDatabaseFromiCloudToCloudKit(
        databaseURL(), w, [window](const Error &error, const QUrl &) { CloudKitAlertHelper::presentError(window, error); });
}
