#pragma once

#include "AvailableDatabasesNotDownloadedCloudKitDatabaseItemView.h"

// The same for a database kept in the service's older container; it is converted when it
// arrives.
class AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView
    : public AvailableDatabasesNotDownloadedCloudKitDatabaseItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesNotDownloadedCloudKitDatabaseItemView::AvailableDatabasesNotDownloadedCloudKitDatabaseItemView;

protected:
    QString detailText() const override;
};
