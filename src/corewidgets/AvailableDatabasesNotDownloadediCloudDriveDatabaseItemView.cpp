/*
 * Shows a database still to arrive from iCloud Drive and passes its download request to the list,
 * which tells legacy rows apart by class.
 */
#include "AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView.h"

#include "AvailableDatabasesView.h"
#include "platform/L10n.h"

void AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView::downloadFromiCloudDrive()
{
    passCloudRequestToList(AvailableDatabasesView::DownloadFromiCloudDrive);
}

QString AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView::detailText() const
{
    return L10n::core("_StartupWindow_NotDownloadediCloudDriveDetail", "CoreStartupWindow");
}
