#pragma once

#include "WelcomeWindowDatabasesCloudKitAvailableFileWidget.h"

class AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView;

// The same for a database in the service's older container; it is converted when it arrives.
class WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget : public WelcomeWindowDatabasesCloudKitAvailableFileWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget(
        AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView *fileView);

    QString nibName() const override { return QStringLiteral("WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget"); }

protected:
    QString informativeText() const override;
};
