/*
 * Keeps a scrolling list of row widgets in step with what DatabasesManager reports, and passes
 * what the user does with them to the delegates. start() observes the change notification; each
 * one leads to reloadData, which sorts the infos and gives them to rebuildItems, which reuses,
 * creates and removes rows. Reloads wait while updates are suspended. Rows call back through the
 * itemView methods, which find the row's class with qobject_cast and choose the matching delegate
 * request. Files dropped on the list take the same way to the delegates.
 */
#include "AvailableDatabasesView.h"

#include "AvailableDatabasesItemView.h"
#include "AvailableDatabasesLocalDatabaseItemView.h"
#include "AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView.h"
#include "AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView.h"
#include "AvailableDatabasesViewConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/database/DatabasesManager.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/WindowTint.h"

#include <QCollator>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

// Builds an empty list: no database is read before start() or another call of reloadData.
AvailableDatabasesView::AvailableDatabasesView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_headerLabel = new QLabel(L10n::core("_StartupWindow_ListHeader", "CoreStartupWindow"), this);
    QFont headerFont = m_headerLabel->font();
    headerFont.setPixelSize(12);
    headerFont.setWeight(QFont::DemiBold);
    m_headerLabel->setFont(headerFont);
    m_headerLabel->setContentsMargins(22, 18, 22, 6);
    m_headerLabel->setForegroundRole(QPalette::PlaceholderText);
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 14, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(m_headerLabel, 1);
    m_settingsButton = new QToolButton(this);
    m_settingsButton->setObjectName(QStringLiteral("AvailableDatabasesViewSettingsButton"));
    m_settingsButton->setAutoRaise(true);
    m_settingsButton->setIcon(QIcon(QPixmap::fromImage(
        ImageCatalog::imageNamed(QStringLiteral("SectionedMultiColumnListViewContextMenuIcon"), QSize(16, 16)))));
    m_settingsButton->setIconSize(QSize(16, 16));
    m_settingsButton->setToolTip(L10n::core("_StartupWindow_ListSettingsButtonToolTip", "CoreStartupWindow"));
    connect(m_settingsButton, &QToolButton::clicked, this, &AvailableDatabasesView::showConfiguration);
    headerRow->addWidget(m_settingsButton, 0, Qt::AlignBottom);
    layout->addLayout(headerRow);

    // Registered before the request below, which names the class only by ClassName.
    AvailableDatabasesViewConfiguration::registerConfigurationClass();
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            AvailableDatabasesViewConfiguration::ClassName, nullptr, ConfigurationController::KeptForUserStoreType,
            QString());
    m_configuration = dynamic_cast<AvailableDatabasesViewConfiguration *>(configuration);
    // A configuration of another class is given back at once, because nothing would keep it for
    // teardown to return. The list then works without one: it sorts by name and the settings
    // button is disabled.
    if (!m_configuration && configuration)
        configuration->returnConfiguration();
    if (m_configuration)
        m_configuration->addDelegate(this);
    m_settingsButton->setEnabled(m_configuration != nullptr);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list lies on its owner's background.
    QPalette transparent = m_scrollArea->palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    transparent.setColor(QPalette::Base, Qt::transparent);
    m_scrollArea->setPalette(transparent);
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    // Has no parent yet; setWidget below hands it to the scroll area, which then owns it.
    m_itemsContainer = new QWidget;
    m_itemsContainer->setAutoFillBackground(false);
    m_itemsLayout = new QVBoxLayout(m_itemsContainer);
    m_itemsLayout->setContentsMargins(8, 0, 8, 12);
    m_itemsLayout->setSpacing(2);
    m_emptyLabel = new QLabel(L10n::core("_StartupWindow_NoDatabases", "CoreStartupWindow"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    m_emptyLabel->setContentsMargins(24, 40, 24, 40);
    // The label and the stretch stay last in the layout. rebuildItems inserts rows from index 0,
    // so they come before both, and the stretch pushes them to the top.
    m_itemsLayout->addWidget(m_emptyLabel);
    m_itemsLayout->addStretch(1);
    m_scrollArea->setWidget(m_itemsContainer);
    layout->addWidget(m_scrollArea, 1);

    m_suspensionTimer = new QTimer(this);
    m_suspensionTimer->setSingleShot(true);
    connect(m_suspensionTimer, &QTimer::timeout, this, [this] {
        // Cleared before the reload. The timer may fire a little early, and reloadData would then
        // still find updates suspended and only mark itself as pending again.
        m_suspendedUntil = QDateTime();
        if (m_reloadPendingAfterSuspension) {
            m_reloadPendingAfterSuspension = false;
            reloadData();
        }
    });
}

AvailableDatabasesView::~AvailableDatabasesView()
{
    teardown();
}

// Cuts all ties to the outside and runs once. m_tornDown is set first, so start and reloadData do
// nothing from here on. The configuration loses its delegate before it is returned, and the rows
// forget this list, so their later requests end in the row.
void AvailableDatabasesView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    stop();
    m_suspensionTimer->stop();
    m_delegates.clear();
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    for (AvailableDatabasesItemView *item : std::as_const(m_items))
        item->teardown();
}

// A repeated call reloads again but does not observe twice. The observer captures this, so stop()
// must run before the view goes away; teardown sees to that.
void AvailableDatabasesView::start()
{
    if (m_tornDown)
        return;
    if (!m_started) {
        m_started = true;
        NotificationCenter::defaultCenter().addObserver(
            this, AvailableDatabasesChangedNotification,
            [this](const Notification &) { reloadData(); });
    }
    reloadData();
}

void AvailableDatabasesView::stop()
{
    if (!m_started)
        return;
    m_started = false;
    NotificationCenter::defaultCenter().removeObserver(this);
}

// A date that has passed or is invalid changes nothing, not even a suspension already running. A
// later date replaces the former one and restarts the timer.
void AvailableDatabasesView::suspendUpdatesUntilDate(const QDateTime &date)
{
    const qint64 ms = QDateTime::currentDateTimeUtc().msecsTo(date);
    if (ms <= 0)
        return;
    m_suspendedUntil = date;
    // The timer takes an int of milliseconds. The cap of one day, 86,400,000, fits, while a far
    // date might not.
    m_suspensionTimer->start(int(qMin<qint64>(ms, 24 * 3600 * 1000)));
}

bool AvailableDatabasesView::areUpdatesSuspended() const
{
    return m_suspendedUntil.isValid() && QDateTime::currentDateTimeUtc() < m_suspendedUntil;
}

// Reads the databases anew and sorts them before the rows are touched. While updates are suspended
// it only sets a flag, so ten calls in that time end in one reload when the timer fires.
void AvailableDatabasesView::reloadData()
{
    if (m_tornDown)
        return;
    if (areUpdatesSuspended()) {
        m_reloadPendingAfterSuspension = true;
        return;
    }
    QList<DatabasesManagerDatabaseInfo> infos =
        DatabasesManager::sharedDatabasesManager().allDatabaseInfos();
    QCollator collator;
    // Numbers inside names compare by value, so "Tree 2" comes before "Tree 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool byDate = m_configuration
                        && m_configuration->sortOrder() == AvailableDatabasesViewConfiguration::SortByDateLastOpened;
    // Last opened: the order of the recently opened documents (most recent first), then, for
    // databases not among them, the last time the database was written.
    QHash<QString, int> recentRank;
    // Filled once before sorting, so that the comparisons look the dates up instead of working
    // them out again. The later of the two dates counts.
    QHash<QString, QDateTime> written;
    if (byDate) {
        const QStringList recent =
            UserDefaults::standardUserDefaults().stringArrayForKey(QStringLiteral("RecentDocumentURLs"));
        // The position in the recent list is the rank, with 0 as the most recent. Entries that are
        // not local files are left out but still use up their number, which does not disturb the
        // order.
        for (int i = 0; i < recent.size(); ++i) {
            const QUrl url(recent.at(i));
            if (url.isLocalFile())
                recentRank.insert(QFileInfo(url.toLocalFile()).absoluteFilePath(), i);
        }
        for (const DatabasesManagerDatabaseInfo &info : std::as_const(infos))
            written.insert(info.databasePath(), std::max(info.lastSaveDate(), info.fileModificationDate()));
    }
    const auto rankOf = [&](const DatabasesManagerDatabaseInfo &info) {
        // Both sides use the absolute path, so that the same file written differently still
        // matches. INT_MAX puts databases outside the recent list after all those in it.
        return recentRank.value(QFileInfo(info.databasePath()).absoluteFilePath(), INT_MAX);
    };
    // Favourites come first in either order. By date, rank decides next, then the later write
    // time, then the name. With X a favourite of no rank, Y of rank 0 and Z of rank 3, the result
    // is X, Y, Z. Databases equal in everything keep the order the manager gave.
    std::stable_sort(infos.begin(), infos.end(),
                     [&](const DatabasesManagerDatabaseInfo &a, const DatabasesManagerDatabaseInfo &b) {
                         if (a.isFavorite() != b.isFavorite())
                             return a.isFavorite();
                         if (byDate) {
                             const int ra = rankOf(a), rb = rankOf(b);
                             if (ra != rb)
                                 return ra < rb;
                             const QDateTime wa = written.value(a.databasePath()), wb = written.value(b.databasePath());
                             if (wa != wb)
                                 return wa > wb;
                         }
                         return collator.compare(a.name(), b.name()) < 0;
                     });
    rebuildItems(infos);
}

// The delegates show the settings; the button goes along as the place to attach them to.
void AvailableDatabasesView::showConfiguration()
{
    if (!m_configuration || m_tornDown)
        return;
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        return d->availableDatabasesViewWantsToDisplayConfigurationUIForObjectAttachedToView(this, m_configuration,
                                                                                          m_settingsButton);
    });
}

void AvailableDatabasesView::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                           const QVariant &, BaseConfiguration *)
{
    // Other properties do not affect the rows, so they cause no reload.
    if (propertyName == AvailableDatabasesViewConfiguration::SortOrderKey)
        reloadData();
}

namespace {

// Which item view shows a database; a row is reused only for the same kind.
enum class ItemKind { Local, LocalLegacy, CloudKit, LegacyCloudKit, ICloudDrive, LegacyICloudDrive };

// Whether the files are here is asked first. A downloaded database that syncs with CloudKit is
// therefore Local, and its type only matters for the cloud mark in its row. Among the rest,
// whatever CloudKit does not keep counts as iCloud Drive.
ItemKind itemKindOf(const DatabasesManagerDatabaseInfo &info)
{
    if (!info.isDownloaded()) {
        if (info.databaseType() == DatabasesManagerDatabaseInfo::SyncedWithCloudKit)
            return info.isInLegacyCloudKitContainer() ? ItemKind::LegacyCloudKit : ItemKind::CloudKit;
        return info.isLegacyDatabase() ? ItemKind::LegacyICloudDrive : ItemKind::ICloudDrive;
    }
    return info.isLegacyDatabase() ? ItemKind::LocalLegacy : ItemKind::Local;
}

// The kind must match too: when a database finishes downloading its kind changes, and it gets a
// new row of the right class. Databases without a path are told apart by their cloud zone prefix.
bool isSameDatabase(const DatabasesManagerDatabaseInfo &a, const DatabasesManagerDatabaseInfo &b)
{
    if (itemKindOf(a) != itemKindOf(b))
        return false;
    return a.databasePath().isEmpty() ? a.cloudKitZonePrefix() == b.cloudKitZonePrefix()
                                      : a.databasePath() == b.databasePath();
}

// The switch has no default branch, so compilers can warn when a new ItemKind is not handled.
// Local leaves it for the return at the end.
AvailableDatabasesItemView *newItemView(const DatabasesManagerDatabaseInfo &info, AvailableDatabasesView *list)
{
    switch (itemKindOf(info)) {
    case ItemKind::LocalLegacy:
        return new AvailableDatabasesLocalLegacyDatabaseItemView(info, list);
    case ItemKind::CloudKit:
        return new AvailableDatabasesNotDownloadedCloudKitDatabaseItemView(info, list);
    case ItemKind::LegacyCloudKit:
        return new AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView(info, list);
    case ItemKind::ICloudDrive:
        return new AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView(info, list);
    case ItemKind::LegacyICloudDrive:
        return new AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView(info, list);
    case ItemKind::Local:
        break;
    }
    return new AvailableDatabasesLocalDatabaseItemView(info, list);
}

} // namespace

// Matches each info with a former row and makes a new row only where none fits. With rows A, B, C
// and infos C, A, D, the rows C and A are kept, D is created and B is left over for removal. Kept
// rows retain their selection and progress indicator; m_items holds the former rows until the end.
void AvailableDatabasesView::rebuildItems(const QList<DatabasesManagerDatabaseInfo> &infos)
{
    // Rows of databases that are still there are kept (a popover may point at them).
    QList<AvailableDatabasesItemView *> kept;
    QList<AvailableDatabasesItemView *> previous = m_items;
    for (const DatabasesManagerDatabaseInfo &info : infos) {
        AvailableDatabasesItemView *item = nullptr;
        for (AvailableDatabasesItemView *candidate : std::as_const(previous)) {
            if (isSameDatabase(candidate->databaseInfo(), info)) {
                item = candidate;
                break;
            }
        }
        if (item) {
            // Taken out of the search, so that one row cannot stand for two infos.
            previous.removeOne(item);
            // Either branch ends an indicator shown until the next update. An unchanged row needs
            // listDidRefresh for that, as setDatabaseInfo is not called.
            if (!(item->databaseInfo() == info))
                item->setDatabaseInfo(info);
            else
                item->listDidRefresh();
        } else {
            item = newItemView(info, this);
        }
        kept.append(item);
    }
    // teardown comes first, so that no timer tick or click reaches the list from a row on its way
    // out. deleteLater waits for the event loop, because this reload may have started inside the
    // row's own mouse handler.
    for (AvailableDatabasesItemView *gone : std::as_const(previous)) {
        m_itemsLayout->removeWidget(gone);
        gone->teardown();
        gone->hide();
        gone->setParent(nullptr);
        gone->deleteLater();
    }
    for (int i = 0; i < kept.size(); ++i) {
        AvailableDatabasesItemView *item = kept.at(i);
        m_itemsLayout->removeWidget(item);
        // Inserting at i brings the row to its sorted place and gives a new row its parent. show()
        // must follow, since a widget without a parent would open as a window.
        m_itemsLayout->insertWidget(i, item);
        item->show();
    }
    m_items = kept;
    m_emptyLabel->setVisible(m_items.isEmpty());
}

// Turns an action into the delegate request for the row's class. A legacy CloudKit row passes both
// CloudKit casts, since its class derives from the other, so the flag picks the request; iCloud
// Drive rows work alike. An action that does not fit the row answers false without calling the
// delegate.
void AvailableDatabasesView::itemViewRequestsCloudAction(AvailableDatabasesItemView *item, CloudAction action)
{
    auto *local = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item);
    auto *cloudKit = qobject_cast<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *>(item);
    const bool legacyCloudKit = qobject_cast<AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView *>(item);
    auto *iCloud = qobject_cast<AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *>(item);
    const bool legacyICloud = qobject_cast<AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView *>(item);
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        switch (action) {
        case EnableCloudKit:
            return local && d->availableDatabasesViewWantsToEnableCloudKitOfLocalDatabaseItemView(this, local);
        case DetachCloudKit:
            return local && d->availableDatabasesViewWantsToDetachCloudKitOfLocalDatabaseItemView(this, local);
        case DeleteCloudKitButKeepLocalCopy:
            return local
                   && d->availableDatabasesViewWantsToDeleteCloudKitButKeepLocalCopyOfLocalDatabaseItemView(this, local);
        case MoveToiCloud:
            return local && d->availableDatabasesViewWantsToMoveLocalDatabaseItemViewToiCloud(this, local);
        case MoveFromiCloud:
            return local && d->availableDatabasesViewWantsToMoveLocalDatabaseItemViewFromiCloud(this, local);
        case DownloadFromCloudKit:
            if (!cloudKit)
                return false;
            return legacyCloudKit ? d->availableDatabasesViewWantsToDownloadDatabaseFromLegacyCloudKitOfItemView(this, cloudKit)
                                  : d->availableDatabasesViewWantsToDownloadDatabaseFromCloudKitOfItemView(this, cloudKit);
        case DeleteCloudKitDatabase:
            if (!cloudKit)
                return false;
            return legacyCloudKit ? d->availableDatabasesViewWantsToDeleteLegacyCloudKitDatabaseOfItemView(this, cloudKit)
                                  : d->availableDatabasesViewWantsToDeleteCloudKitDatabaseOfItemView(this, cloudKit);
        case DownloadFromiCloudDrive:
            if (!iCloud)
                return false;
            return legacyICloud ? d->availableDatabasesViewWantsToDownloadLegacyDatabaseFromiCloudDriveOfItemView(this, iCloud)
                                : d->availableDatabasesViewWantsToDownloadDatabaseFromiCloudDriveOfItemView(this, iCloud);
        }
        // Reached for a value that no case handles; rows pass the action as a plain int.
        return false;
    });
}

// Compares absolute paths, which does not resolve symbolic links. Rows without a local path are
// skipped, and a URL that is not a local file finds nothing.
AvailableDatabasesItemView *AvailableDatabasesView::itemViewForDatabaseURL(const QUrl &url) const
{
    if (!url.isLocalFile())
        return nullptr;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    for (AvailableDatabasesItemView *item : m_items)
        if (!item->databaseInfo().databasePath().isEmpty()
            && QFileInfo(item->databaseInfo().databasePath()).absoluteFilePath() == path)
            return item;
    return nullptr;
}

// Judges by the last suffix in any letter case and by what is on disk: "tree.old.GED" passes as a
// file, while an "alrpkg" must be a folder. A path that does not exist is refused.
bool AvailableDatabasesView::isAcceptableDropURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    if (!info.exists())
        return false;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("ged") || suffix == QLatin1String("gedcom"))
        return info.isFile();
    if (suffix == QLatin1String("alrpkg"))
        return info.isDir();
    if (suffix == QLatin1String("alr") || suffix == QLatin1String("alrsql"))
        return info.isFile();
    return false;
}

// The result says whether any URL was of an acceptable kind, not whether a delegate took it. Of a
// GEDCOM file and a picture dropped together, only the first is passed on and the answer is true.
bool AvailableDatabasesView::acceptDropOfURLs(const QList<QUrl> &urls)
{
    bool any = false;
    for (const QUrl &url : urls) {
        if (!isAcceptableDropURL(url))
            continue;
        any = true;
        askDelegates([&](AvailableDatabasesViewDelegate *d) {
            return d->availableDatabasesViewAcceptedDropOfFileAtURL(this, url);
        });
    }
    return any;
}

static bool hasAcceptableURL(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), &AvailableDatabasesView::isAcceptableDropURL);
}

// Qt sends moves and the drop only if the enter event is accepted. The action is set to copy
// whatever the source proposes, so that the source does not take the drop as a move and remove its
// file.
void AvailableDatabasesView::dragEnterEvent(QDragEnterEvent *event)
{
    if (hasAcceptableURL(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        m_dropHighlighted = true;
        update();
    } else {
        event->ignore();
    }
}

// Each move is answered anew with the same test; the highlight stays as dragEnterEvent set it.
void AvailableDatabasesView::dragMoveEvent(QDragMoveEvent *event)
{
    if (hasAcceptableURL(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AvailableDatabasesView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropHighlighted = false;
    update();
    QWidget::dragLeaveEvent(event);
}

void AvailableDatabasesView::dropEvent(QDropEvent *event)
{
    // No leave event follows a drop, so the highlight must be taken away here, for a refused drop
    // as well.
    m_dropHighlighted = false;
    update();
    if (!event->mimeData() || !acceptDropOfURLs(event->mimeData()->urls())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The frame is drawn only during an acceptable drag. Its 3 pixel line runs 3 pixels inside the
// edge and covers 1.5 to 4.5, so nothing of it is cut off.
void AvailableDatabasesView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_dropHighlighted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(tintColorIfAvailableOrDefaultColor(this), 3.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
}

// Leaves at most one row selected; null, or a row not in the list, clears the selection. Rows
// whose state stays the same do not repaint.
void AvailableDatabasesView::selectItem(AvailableDatabasesItemView *item)
{
    for (AvailableDatabasesItemView *candidate : std::as_const(m_items))
        candidate->setSelected(candidate == item);
}

void AvailableDatabasesView::itemViewWasClicked(AvailableDatabasesItemView *item)
{
    selectItem(item);
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        d->availableDatabasesViewDidClickItem(this, item);
        // The delegate method gives no answer of its own, so the click counts as handled.
        return true;
    });
}

void AvailableDatabasesView::itemViewWasDoubleClicked(AvailableDatabasesItemView *item)
{
    selectItem(item);
    const bool handled = askDelegates([&](AvailableDatabasesViewDelegate *d) {
        return d->availableDatabasesViewDidDoubleClickItem(this, item);
    });
    // Without a delegate that handles it, a double click still asks for the migration of a legacy
    // row. That comes back through itemViewWantsToMigrate as a second request; for other rows
    // nothing more happens.
    if (handled)
        return;
    if (auto *legacy = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(item))
        legacy->migrate();
}

void AvailableDatabasesView::itemViewWantsToOpen(AvailableDatabasesItemView *item)
{
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        return d->availableDatabasesViewWantsDatabaseToOpenForItemView(this, item);
    });
}

void AvailableDatabasesView::itemViewWantsToRename(AvailableDatabasesItemView *item)
{
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        return d->availableDatabasesViewWantsToRenameDatabaseOfItemView(this, item);
    });
}

// Chooses the request by the row's class and ignores other kinds. Rows that exist only in CloudKit
// ask for deletion through itemViewRequestsCloudAction instead.
void AvailableDatabasesView::itemViewWantsToDelete(AvailableDatabasesItemView *item)
{
    if (auto *legacy = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(item)) {
        askDelegates([&](AvailableDatabasesViewDelegate *d) {
            return d->availableDatabasesViewWantsToDeleteLocalLegacyDatabaseItemView(this, legacy);
        });
    } else if (auto *local = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item)) {
        askDelegates([&](AvailableDatabasesViewDelegate *d) {
            return d->availableDatabasesViewWantsToDeleteDatabaseOfLocalDatabaseItemView(this, local);
        });
    }
}

void AvailableDatabasesView::itemViewWantsToMigrate(AvailableDatabasesItemView *item)
{
    // The delegate method takes the legacy class, so a row of another kind ends here.
    auto *legacy = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(item);
    if (!legacy)
        return;
    askDelegates([&](AvailableDatabasesViewDelegate *d) {
        return d->availableDatabasesViewWantsToMigrateLocalLegacyDatabaseItemView(this, legacy);
    });
}
