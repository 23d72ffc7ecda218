#pragma once

#include "AvailableDatabasesItemView.h"

// An older single-file database on this computer; it is converted before it opens.
class AvailableDatabasesLocalLegacyDatabaseItemView : public AvailableDatabasesItemView
{
    Q_OBJECT
public:
    using AvailableDatabasesItemView::AvailableDatabasesItemView;

    void migrate();
    void deleteWithSafetyQuestion() override;

protected:
    QString detailText() const override;
};
