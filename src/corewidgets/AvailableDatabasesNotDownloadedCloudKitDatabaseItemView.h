#pragma once

#include "AvailableDatabasesItemView.h"

// A database the cloud service keeps without a copy on this computer (own, or shared with the
// user by someone else). It can be downloaded or deleted on the service.
class AvailableDatabasesNotDownloadedCloudKitDatabaseItemView : public AvailableDatabasesItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesItemView::AvailableDatabasesItemView;

    void download();
    void deleteWithSafetyQuestion() override;

protected:
    QString detailText() const override;
    int paintTrailingMarks(QPainter &painter, const QRect &rect) override;
};
