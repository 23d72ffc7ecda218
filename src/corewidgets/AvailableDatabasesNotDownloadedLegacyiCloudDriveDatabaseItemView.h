#pragma once

#include "AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView.h"

// The same for an older single-file database in the synchronised folder.
class AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView
    : public AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView::AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView;
};
