#pragma once

#include "AvailableDatabasesItemView.h"

// A database in the synchronised folder whose files have not arrived on this computer yet.
class AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView : public AvailableDatabasesItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesItemView::AvailableDatabasesItemView;

    void downloadFromiCloudDrive();
    // The folder deletes its own files; the list offers no deleting before they arrived.
    void deleteWithSafetyQuestion() override {}

protected:
    QString detailText() const override;
};
