/*
 * Shows a database that exists only in the cloud service, so its marks are just the cloud. Both
 * requests go to the list as cloud actions.
 */
#include "AvailableDatabasesNotDownloadedCloudKitDatabaseItemView.h"

#include "AvailableDatabasesView.h"
#include "platform/L10n.h"

#include <QPainter>

void AvailableDatabasesNotDownloadedCloudKitDatabaseItemView::download()
{
    passCloudRequestToList(AvailableDatabasesView::DownloadFromCloudKit);
}

// Takes the cloud path, because itemViewWantsToDelete on the list acts only on the two kinds of
// downloaded rows.
void AvailableDatabasesNotDownloadedCloudKitDatabaseItemView::deleteWithSafetyQuestion()
{
    passCloudRequestToList(AvailableDatabasesView::DeleteCloudKitDatabase);
}

QString AvailableDatabasesNotDownloadedCloudKitDatabaseItemView::detailText() const
{
    return databaseInfo().isSharedDatabaseInSharedZone()
               ? L10n::core("_StartupWindow_NotDownloadedSharedCloudKitDetail", "CoreStartupWindow")
               : L10n::core("_StartupWindow_NotDownloadedCloudKitDetail", "CoreStartupWindow");
}

int AvailableDatabasesNotDownloadedCloudKitDatabaseItemView::paintTrailingMarks(QPainter &painter, const QRect &rect)
{
    return paintCloudMark(painter, rect.right(), rect.center().y());
}
