#pragma once

#include "LargeSectionedMultiColumnBaseListWidget.h"

// The large list of places; places are made where they are used, so the list adds none.
class LargeSectionedMultiColumnPlaceListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    LargeSectionedMultiColumnPlaceListWidget(ManagedObjectContext *context,
                                             BaseObject *objectToSelectFirst,
                                             PreferenceStore *objectForHandlingPreferences,
                                             QObject *parent = nullptr);
    QMenu *menuForSelectedObjects(const ObjectList &objects) override;
};
