/*
 * Takes layout, buttons and actions unchanged from the base class and replaces just the
 * informative text, which the base fetches through a virtual call while it builds the content.
 */
#include "WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget.h"

#include "corewidgets/AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView.h"
#include "platform/L10n.h"

WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget::WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget(
    AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView *fileView)
    : WelcomeWindowDatabasesCloudKitAvailableFileWidget(fileView)
{
}

QString WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget::informativeText() const
{
    return L10n::app("_WelcomeWindow_CloudKitLegacyAvailableInformative", "WelcomeWindowStrings");
}
