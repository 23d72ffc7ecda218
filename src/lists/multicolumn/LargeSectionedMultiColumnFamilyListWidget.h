/*
 * Declares the family variant of the shared list; its two overrides are reached through the base
 * class's virtual methods, while selecting, searching and deleting stay with the base class.
 */
#pragma once

#include "LargeSectionedMultiColumnBaseListWidget.h"

// The large list of families.
class LargeSectionedMultiColumnFamilyListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    LargeSectionedMultiColumnFamilyListWidget(ManagedObjectContext *context,
                                              BaseObject *objectToSelectFirst,
                                              PreferenceStore *objectForHandlingPreferences,
                                              QObject *parent = nullptr);
    QMenu *menuForSelectedObjects(const ObjectList &objects) override;

protected:
    BaseObject *createNewObject() override;
};
