/*
 * Declares the source variant of the shared list, which changes only the context menu and the
 * making of new objects.
 */
#pragma once

#include "LargeSectionedMultiColumnBaseListWidget.h"

// The large list of sources; a new source gets the default template.
class LargeSectionedMultiColumnSourceListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    LargeSectionedMultiColumnSourceListWidget(ManagedObjectContext *context,
                                              BaseObject *objectToSelectFirst,
                                              PreferenceStore *objectForHandlingPreferences,
                                              QObject *parent = nullptr);
    QMenu *menuForSelectedObjects(const ObjectList &objects) override;

protected:
    // Needed because the constructor passes canAdd as true; the base version returns null.
    BaseObject *createNewObject() override;
};
