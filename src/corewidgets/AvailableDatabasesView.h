#pragma once

#include "AvailableDatabasesViewDelegate.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "platform/DelegateList.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

class AvailableDatabasesItemView;
class AvailableDatabasesViewConfiguration;
class QLabel;
class QToolButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The list of the user's databases: one item view per database the databases manager knows,
// favourites first, then by name or by the date last opened as the list's configuration says
// (its settings button asks the delegates to show it). While started it follows AvailableDatabasesChangedNotification
// (updates may be suspended for a while, e.g. right after a rename). Clicks, the items' requests
// and files dropped on the list go to the delegates. Call teardown() before releasing.
class AvailableDatabasesView : public QWidget, public ConfigurationDelegate
{
    Q_OBJECT
public:
    // Cloud requests of the item views.
    enum CloudAction {
        EnableCloudKit,
        DetachCloudKit,
        DeleteCloudKitButKeepLocalCopy,
        MoveToiCloud,
        MoveFromiCloud,
        DownloadFromCloudKit,
        DeleteCloudKitDatabase,
        DownloadFromiCloudDrive
    };

    explicit AvailableDatabasesView(QWidget *parent = nullptr);
    ~AvailableDatabasesView() override;
    void teardown();

    void addDelegate(AvailableDatabasesViewDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(AvailableDatabasesViewDelegate *delegate)
    {
        m_delegates.removeDelegate(delegate);
    }

    // Loads the list and follows changes; stop() leaves the list as it is and stops following.
    void start();
    void stop();
    bool isStarted() const { return m_started; }

    // Reads the databases again (unless updates are suspended; then once the suspension ends).
    void reloadData();
    void suspendUpdatesUntilDate(const QDateTime &date);
    bool areUpdatesSuspended() const;

    QList<AvailableDatabasesItemView *> itemViews() const { return m_items; }
    AvailableDatabasesViewConfiguration *configuration() const { return m_configuration; }
    QToolButton *settingsButton() const { return m_settingsButton; }
    // The settings button's action: the delegates are asked to show the configuration.
    void showConfiguration();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue, const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    AvailableDatabasesItemView *itemViewForDatabaseURL(const QUrl &url) const;

    // Files the list takes on a drop: GEDCOM files and databases (packages and older files).
    static bool isAcceptableDropURL(const QUrl &url);
    // Hands the acceptable files to the delegates; false when none was acceptable.
    bool acceptDropOfURLs(const QList<QUrl> &urls);

    // Called by the item views.
    void itemViewWasClicked(AvailableDatabasesItemView *item);
    void itemViewWasDoubleClicked(AvailableDatabasesItemView *item);
    void itemViewWantsToOpen(AvailableDatabasesItemView *item);
    void itemViewWantsToRename(AvailableDatabasesItemView *item);
    void itemViewWantsToDelete(AvailableDatabasesItemView *item);
    void itemViewWantsToMigrate(AvailableDatabasesItemView *item);
    void itemViewRequestsCloudAction(AvailableDatabasesItemView *item, CloudAction action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void rebuildItems(const QList<DatabasesManagerDatabaseInfo> &infos);
    void selectItem(AvailableDatabasesItemView *item);
    template<typename Fn>
    bool askDelegates(Fn &&fn) const
    {
        bool handled = false;
        m_delegates.forEach([&](AvailableDatabasesViewDelegate *d) { handled = fn(d) || handled; });
        return handled;
    }

    DelegateList<AvailableDatabasesViewDelegate> m_delegates;
    QList<AvailableDatabasesItemView *> m_items;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_itemsContainer = nullptr;
    QVBoxLayout *m_itemsLayout = nullptr;
    QLabel *m_headerLabel = nullptr;
    QToolButton *m_settingsButton = nullptr;
    AvailableDatabasesViewConfiguration *m_configuration = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QTimer *m_suspensionTimer = nullptr;
    QDateTime m_suspendedUntil;
    bool m_reloadPendingAfterSuspension = false;
    bool m_started = false;
    bool m_dropHighlighted = false;
    bool m_tornDown = false;
};
