#pragma once

#include "AvailableDatabasesItemView.h"

// A current database package on this computer: its name, person and family counts, favourite
// mark and label colour, all read from the package's metadata.
class AvailableDatabasesLocalDatabaseItemView : public AvailableDatabasesItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesItemView::AvailableDatabasesItemView;

    void deleteWithSafetyQuestion() override;
    // Cloud requests, passed on to the list's delegates.
    void enableCloudKit();
    void detachCloudKit();
    void deleteCloudKitButKeepLocalCopy();
    void moveToiCloud();
    void moveFromiCloud();

    // "12 persons, 3 families" (singular forms for one).
    static QString countsText(int persons, int families);

protected:
    QString detailText() const override;
    int paintTrailingMarks(QPainter &painter, const QRect &rect) override;
};
