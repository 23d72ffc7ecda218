/*
 * Reuses the not-downloaded popover, changing just the item type the constructor accepts and the
 * nib name.
 */
#pragma once

#include "WelcomeWindowDatabasesiCloudAvailableFileWidget.h"

class AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView;

// The same for an older single-file database in the synchronised folder.
class WelcomeWindowDatabasesiCloudAvailableLegacyFileWidget : public WelcomeWindowDatabasesiCloudAvailableFileWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowDatabasesiCloudAvailableLegacyFileWidget(
        AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView *fileView);

    // The inherited loadNibNamed() compares against this override, so it builds the content for
    // this name.
    QString nibName() const override { return QStringLiteral("WelcomeWindowDatabasesiCloudAvailableLegacyFileWidget"); }
};
