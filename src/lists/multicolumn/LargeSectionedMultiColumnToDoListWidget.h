/*
 * Declares the to-do variant of the shared list, whose one override supplies the new object that
 * goes with canAdd being true.
 */
#pragma once

#include "LargeSectionedMultiColumnBaseListWidget.h"

// The large list of to-dos; without a context menu.
class LargeSectionedMultiColumnToDoListWidget : public LargeSectionedMultiColumnBaseListWidget
{
    Q_OBJECT
public:
    LargeSectionedMultiColumnToDoListWidget(ManagedObjectContext *context,
                                            BaseObject *objectToSelectFirst,
                                            PreferenceStore *objectForHandlingPreferences,
                                            QObject *parent = nullptr);

protected:
    BaseObject *createNewObject() override;
};
