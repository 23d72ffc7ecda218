/*
 * Shows a downloaded database in the older format, with a fixed detail text. Migrating and
 * deleting are passed to the list, which asks its delegates.
 */
#include "AvailableDatabasesLocalLegacyDatabaseItemView.h"

#include "AvailableDatabasesView.h"
#include "platform/L10n.h"

// Also called by the list when no delegate handled a double click.
void AvailableDatabasesLocalLegacyDatabaseItemView::migrate()
{
    if (listView())
        listView()->itemViewWantsToMigrate(this);
}

void AvailableDatabasesLocalLegacyDatabaseItemView::deleteWithSafetyQuestion()
{
    if (listView())
        listView()->itemViewWantsToDelete(this);
}

QString AvailableDatabasesLocalLegacyDatabaseItemView::detailText() const
{
    return L10n::core("_StartupWindow_LegacyDatabaseDetail", "CoreStartupWindow");
}
