/*
 * Shows the controls of a synchronised database and turns clicks into calls on its database
 * handler. The constructor registers the view as the handler's delegate, buildContentView creates
 * the controls, and reported state changes come back through update, which reads the handler
 * afresh and sets texts, visibility and enabled states. The actions change no control themselves;
 * they check the handler again and leave the display to the next update. teardown ends the
 * registration and drops the handler, so later calls do nothing.
 */
#include "welcome/CloudKitControlWidgetCloudKitContentView.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/ProgressWindow.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitControlWidget.h"
#include "welcome/CloudKitDisplaySharingLimitsSheet.h"
#include "welcome/CloudKitManageShareSheet.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString appText(const QString &key)
{
    return L10n::app(key);
}
QString coreText(const QString &key, const QString &table)
{
    return L10n::core(key, table);
}
} // namespace

// The handler is taken once here and kept, so the view stays with it until teardown. Reports can
// arrive before loadContent has run; update then finds no sync button and returns.
CloudKitControlWidgetCloudKitContentView::CloudKitControlWidgetCloudKitContentView(CloudKitControlWidget *widget)
    : CloudKitControlWidgetBaseContentView(widget)
    , m_handler(widget ? widget->cloudKitDatabaseHandler() : nullptr)
{
    if (m_handler)
        m_handler->addDelegate(this);
}

CloudKitControlWidgetCloudKitContentView::~CloudKitControlWidgetCloudKitContentView()
{
    CloudKitControlWidgetCloudKitContentView::teardown();
}

// This flag is separate from the private one of the base class, so the base teardown still runs
// when called from here. The registration has to end before m_handler is cleared, because
// afterwards there is no pointer left to call removeDelegate on.
void CloudKitControlWidgetCloudKitContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_handler)
        m_handler->removeDelegate(this);
    m_handler = nullptr;
    CloudKitControlWidgetBaseContentView::teardown();
}

QWidget *CloudKitControlWidgetCloudKitContentView::buildContentView()
{
    auto *content = new QWidget;
    content->setFixedWidth(CloudKitControlWidget::ContentWidth);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(logoLabel(QStringLiteral("CloudKitLogoLarge"), 56, content), 0, Qt::AlignHCenter);
    m_stateMessage = textLabel(QString(), content);
    layout->addWidget(m_stateMessage);
    m_progress = new QProgressBar(content);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    layout->addWidget(m_progress);
    m_syncButton = button(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_SyncButton")), content);
    layout->addWidget(m_syncButton, 0, Qt::AlignHCenter);
    m_shareButton = button(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButton")), content);
    m_shareSubtitle = textLabel(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButtonSubtitle")), content);
    layout->addWidget(m_shareButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_shareSubtitle);
    m_limitsButton =
        button(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_DisplaySharingLimitsButton")), content);
    layout->addWidget(m_limitsButton, 0, Qt::AlignHCenter);
    m_deleteButton = button(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_DeleteButton")), content);
    layout->addWidget(m_deleteButton, 0, Qt::AlignHCenter);
    // The web viewer's help page does not exist here: its button and label stay hidden.
    m_webHelpButton = button(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_WebHelpButton")), content);
    m_webHelpLabel = textLabel(QString(), content);
    m_webHelpButton->hide();
    m_webHelpLabel->hide();
    m_repairButton = new QToolButton(content);
    m_repairButton->setText(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_RepairButton")));
    m_repairButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_repairButton);
    // Each entry pairs a menu text with the number handed to the handler: choosing the second
    // entry calls enterRepairMode(2).
    const struct {
        const char *key;
        int mode;
    } repairs[] = {{"_CloudKitControlWidgetCloudKitContentView_RepairReplaceLocal", 1},
                   {"_CloudKitControlWidgetCloudKitContentView_RepairReplaceCloud", 2},
                   {"_CloudKitControlWidgetCloudKitContentView_RepairVerify", 3}};
    for (const auto &repair : repairs) {
        // A copy for each pass, captured by value, because the action fires after the loop and its
        // table are gone.
        const int mode = repair.mode;
        menu->addAction(appText(QString::fromLatin1(repair.key)), this, [this, mode] { enterRepairMode(mode); });
    }
    m_repairButton->setMenu(menu);
    layout->addWidget(m_repairButton, 0, Qt::AlignHCenter);
    connect(m_syncButton, &QPushButton::clicked, this, &CloudKitControlWidgetCloudKitContentView::sync);
    connect(m_shareButton, &QPushButton::clicked, this, &CloudKitControlWidgetCloudKitContentView::share);
    connect(m_limitsButton, &QPushButton::clicked, this, &CloudKitControlWidgetCloudKitContentView::displaySharingLimits);
    connect(m_deleteButton, &QPushButton::clicked, this, &CloudKitControlWidgetCloudKitContentView::deleteOnCloudKit);
    // Needs every control above to exist, as update tests only m_syncButton before it uses the
    // others.
    update();
    return content;
}

// Hides QWidget::update, so a call through this type refreshes the controls instead of scheduling
// a repaint. The Ctrl key is read only during this call; pressing it later reveals the repair
// button at the next update, not at once.
void CloudKitControlWidgetCloudKitContentView::update()
{
    if (!m_syncButton || !m_handler)
        return;
    CloudKitCoordinatorDatabaseHandler *h = m_handler;
    const int state = h->state();
    m_syncButton->setEnabled(h->canSync());
    // Both ends count: state 6 and state 9 allow deleting, 5 and 10 do not.
    m_deleteButton->setEnabled(state >= 6 && state <= 9);
    m_shareButton->setEnabled(h->canShare());
    m_limitsButton->setEnabled(h->canShare());
    m_limitsButton->setVisible(h->anySharingLimitApplies());
    m_repairButton->setEnabled(h->canRepair());
    const QString message = h->localizedStateToDisplay();
    m_stateMessage->setText(message);
    m_stateMessage->setVisible(!message.isEmpty());
    const CloudKitZoneGroup zones = h->zoneGroup();
    if (zones.zonesAreInSharedDatabase)
        m_deleteButton->setText(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_StopSharingButton")));
    if (h->isCurrentlySyncing()) {
        // Equal ends of 0 make QProgressBar a busy indicator without a percentage; the range 0 to
        // 1 below ends that before the bar is hidden.
        m_progress->setRange(0, 0);
        m_progress->show();
        m_syncButton->setText(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_CancelSyncButton")));
        // Replaces the value set from canSync above, since the button now cancels: with canSync
        // false and canCancelSync true it is clickable.
        m_syncButton->setEnabled(h->canCancelSync());
    } else {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        m_progress->hide();
        m_syncButton->setText(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_SyncButton")));
        m_syncButton->setEnabled(h->canSync());
    }
    if (zones.zonesAreInSharedDatabase) {
        m_shareButton->setText(appText(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ViewShareParticipantsButton")));
        m_shareSubtitle->setText(appText(
            zones.zonesAreReadOnly
                ? QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButtonSubtitleForSharedDatabaseReadOnly")
                : QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButtonSubtitleForSharedDatabase")));
    }
    // Ctrl stands for the Command key of the repair modes.
    m_repairButton->setVisible(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

// Serves the one button under both of its titles. The handler is asked at the click, as the title
// may be out of date by then; canSync goes first, so cancelling happens only when no sync can
// start.
void CloudKitControlWidgetCloudKitContentView::sync()
{
    if (!m_handler)
        return;
    if (m_handler->canSync())
        m_handler->sync();
    else if (m_handler->canCancelSync())
        m_handler->cancelSync();
}

void CloudKitControlWidgetCloudKitContentView::cancel()
{
    if (m_handler && m_handler->canCancelSync())
        m_handler->cancelSync();
}

// Needs the widget for the window and the handler's package controller for the URL; with either
// missing, as after teardown, no sheet opens.
void CloudKitControlWidgetCloudKitContentView::share()
{
    CloudKitControlWidget *w = widget();
    if (!w || !m_handler || !m_handler->packageController())
        return;
    auto sheet = std::make_shared<CloudKitManageShareSheet>(m_handler->packageController()->url());
    sheet->openAsSheetModalForWindow(w->windowForSheets());
}

void CloudKitControlWidgetCloudKitContentView::displaySharingLimits()
{
    CloudKitControlWidget *w = widget();
    if (!w || !m_handler || !m_handler->packageController())
        return;
    auto sheet = std::make_shared<CloudKitDisplaySharingLimitsSheet>(m_handler->packageController()->url());
    sheet->openAsSheetModalForWindow(w->windowForSheets());
}

void CloudKitControlWidgetCloudKitContentView::enterRepairMode(int mode)
{
    if (m_handler)
        m_handler->enterRepairModeAndSync(mode, true);
}

// Runs through two callbacks, the alert's answer and the coordinator's completion. Neither
// captures a pointer to this view, so the view may be destroyed while the alert or the deletion is
// still open.
void CloudKitControlWidgetCloudKitContentView::deleteOnCloudKit()
{
    CloudKitControlWidget *w = widget();
    if (!w || !m_handler)
        return;
    // The handler is kept for the whole operation, even when this view goes.
    QPointer<CloudKitCoordinatorDatabaseHandler> handler = m_handler;
    // Weak like the handler's pointer: a window destroyed while the alert is up reads as null in
    // the callback instead of dangling.
    QPointer<QWidget> window = w->windowForSheets();
    // Chooses only the wording, stop sharing or delete; the removal below is the same call for
    // both.
    const bool shared = handler->zoneGroup().zonesAreInSharedDatabase;
    const QString table = QStringLiteral("CoreCloudKit");
    const QString message = coreText(shared ? QStringLiteral("_CloudKit_ReallyStopSharingDatabaseOnCloudKitMessage")
                                            : QStringLiteral("_CloudKit_ReallyDeleteDatabaseOnCloudKitMessage"),
                                     table);
    const QString informative = coreText(shared ? QStringLiteral("_CloudKit_ReallyStopSharingDatabaseOnCloudKitInformative")
                                                : QStringLiteral("_CloudKit_ReallyDeleteDatabaseOnCloudKitInformative"),
                                         table);
    const QString second = coreText(shared ? QStringLiteral("_Common_StopSharingButton") : QStringLiteral("_Common_DeleteButton"),
                                    QStringLiteral("CoreCommon"));
    CloudKitAlertHelper::showAlert(
        window, message, informative, {coreText(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), second},
        [handler, window](int button) {
            // Button indexes follow the list above, with Cancel at 0 and the confirming button at
            // 1. The handler is tested again because it may have gone in the meantime.
            if (button != 1 || !handler)
                return;
            // Shared ownership, since the completion callback below holds a copy that keeps the
            // progress window alive after this callback returns.
            auto progress = std::make_shared<ProgressWindow>(window);
            progress->setHeadlineTextString(appText(QStringLiteral("_CloudKit_ProgressWindow_DeletingFamilyTreeMessage")));
            progress->setInformativeTextString(appText(QStringLiteral("_CloudKit_ProgressWindow_DeletingFamilyTreeInformative")));
            progress->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("CloudKitLogo"), true, QSize(64, 64)));
            progress->setProgress(-1);
            progress->open();
            CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
            // The coordinator's record for this package URL comes first; without a record, or with
            // an empty prefix in it, the handler's own zone group supplies the prefix.
            QString prefix;
            if (handler->packageController()) {
                const auto info = coordinator->availableCloudKitDatabaseInfoForPackageControllerURL(
                    handler->packageController()->url());
                if (info)
                    prefix = info->zonePrefix;
            }
            if (prefix.isEmpty())
                prefix = handler->zoneGroup().zonePrefix;
            coordinator->removeCloudKitDatabaseOnCloudKitWithZonePrefix(prefix, [progress, coordinator](const Error &error) {
                progress->close();
                progress->teardown();
                coordinator->handleFatalCloudKitError(error, nullptr, 5);
            });
        });
}
