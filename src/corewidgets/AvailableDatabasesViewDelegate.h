#pragma once

#include <QUrl>

class AvailableDatabasesView;
class BaseConfiguration;
class QWidget;
class AvailableDatabasesItemView;
class AvailableDatabasesLocalDatabaseItemView;
class AvailableDatabasesLocalLegacyDatabaseItemView;
class AvailableDatabasesNotDownloadedCloudKitDatabaseItemView;
class AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView;

// What the database list reports to its owner (the welcome window): clicks on items, the
// requests of the items (open, rename, delete, migrate, usually passed on from their info
// popovers) and files dropped on the list. Operations answer true when they handled the request.
class AvailableDatabasesViewDelegate
{
public:
    virtual ~AvailableDatabasesViewDelegate() = default;

    virtual void availableDatabasesViewDidClickItem(AvailableDatabasesView * /*view*/,
                                                    AvailableDatabasesItemView * /*item*/)
    {
    }
    // False leaves the double click to the list (an older database is then migrated).
    virtual bool availableDatabasesViewDidDoubleClickItem(AvailableDatabasesView * /*view*/,
                                                          AvailableDatabasesItemView * /*item*/)
    {
        return false;
    }
    virtual bool
    availableDatabasesViewWantsDatabaseToOpenForItemView(AvailableDatabasesView * /*view*/,
                                                         AvailableDatabasesItemView * /*item*/)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToMigrateLocalLegacyDatabaseItemView(
        AvailableDatabasesView * /*view*/, AvailableDatabasesLocalLegacyDatabaseItemView * /*item*/)
    {
        return false;
    }
    virtual bool
    availableDatabasesViewWantsToRenameDatabaseOfItemView(AvailableDatabasesView * /*view*/,
                                                          AvailableDatabasesItemView * /*item*/)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDeleteDatabaseOfLocalDatabaseItemView(
        AvailableDatabasesView * /*view*/, AvailableDatabasesLocalDatabaseItemView * /*item*/)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDeleteLocalLegacyDatabaseItemView(
        AvailableDatabasesView * /*view*/, AvailableDatabasesLocalLegacyDatabaseItemView * /*item*/)
    {
        return false;
    }
    // The list's settings button: show the configuration object attached to the view.
    virtual bool availableDatabasesViewWantsToDisplayConfigurationUIForObjectAttachedToView(
        AvailableDatabasesView * /*view*/, BaseConfiguration * /*object*/,
        QWidget * /*attachedToView*/)
    {
        return false;
    }
    // Only files the list accepts reach this (AvailableDatabasesView::isAcceptableDropURL).
    virtual bool availableDatabasesViewAcceptedDropOfFileAtURL(AvailableDatabasesView * /*view*/,
                                                               const QUrl & /*url*/)
    {
        return false;
    }

    // Cloud requests of a database on this computer.
    virtual bool availableDatabasesViewWantsToEnableCloudKitOfLocalDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDetachCloudKitOfLocalDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDeleteCloudKitButKeepLocalCopyOfLocalDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *)
    {
        return false;
    }
    // Requests of a database only the cloud service keeps (the legacy forms: its older container).
    virtual bool availableDatabasesViewWantsToDownloadDatabaseFromCloudKitOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDownloadDatabaseFromLegacyCloudKitOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDeleteCloudKitDatabaseOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDeleteLegacyCloudKitDatabaseOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *)
    {
        return false;
    }
    // The synchronised folder.
    virtual bool availableDatabasesViewWantsToMoveLocalDatabaseItemViewToiCloud(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToMoveLocalDatabaseItemViewFromiCloud(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDownloadDatabaseFromiCloudDriveOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *)
    {
        return false;
    }
    virtual bool availableDatabasesViewWantsToDownloadLegacyDatabaseFromiCloudDriveOfItemView(
        AvailableDatabasesView *, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *)
    {
        return false;
    }
};
