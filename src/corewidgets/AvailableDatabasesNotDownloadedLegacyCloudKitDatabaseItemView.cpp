/*
 * Changes only the detail text; the list recognises this class and picks the legacy requests.
 */
#include "AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView.h"

#include "platform/L10n.h"

QString AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView::detailText() const
{
    return L10n::core("_StartupWindow_NotDownloadedLegacyCloudKitDetail", "CoreStartupWindow");
}
