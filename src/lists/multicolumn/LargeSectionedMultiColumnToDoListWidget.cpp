/*
 * Fits the shared list to to-dos by passing traits, making the new object and registering the
 * views; the menu method is not overridden, so the base version answers for selected rows.
 */
#include "LargeSectionedMultiColumnToDoListWidget.h"

#include "core/model/ManagedObjectContext.h"

LargeSectionedMultiColumnToDoListWidget::LargeSectionedMultiColumnToDoListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(
          Traits{QStringLiteral("ToDo"), {1200, 400}, {1200, 720}, 26, true}, context,
          objectToSelectFirst, objectForHandlingPreferences, parent)
{
}

BaseObject *LargeSectionedMultiColumnToDoListWidget::createNewObject()
{
    return managedObjectContext()->createNewToDo();
}

ALR_REGISTER_LARGE_LIST_WIDGET_NIB(LargeSectionedMultiColumnToDoListWidget)
