#pragma once

#include "LargeSectionedMultiColumnBaseListWidget.h"

// The large list of persons; a new person becomes the start person of a tree that has none.
class LargeSectionedMultiColumnPersonListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    LargeSectionedMultiColumnPersonListWidget(ManagedObjectContext *context,
                                              BaseObject *objectToSelectFirst,
                                              PreferenceStore *objectForHandlingPreferences,
                                              QObject *parent = nullptr);
    QMenu *menuForSelectedObjects(const ObjectList &objects) override;

protected:
    BaseObject *createNewObject() override;
};
