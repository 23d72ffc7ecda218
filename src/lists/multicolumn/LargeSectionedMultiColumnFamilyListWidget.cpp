/*
 * Fits the shared list to the Family entity: the constructor passes fixed traits to the base
 * class, two overrides make a family and build the menu, and the last line registers the views
 * during static initialization.
 */
#include "LargeSectionedMultiColumnFamilyListWidget.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"

#include <QMenu>

// The last trait, canAdd, is true and relies on the createNewObject override below, since the base
// version returns null.
LargeSectionedMultiColumnFamilyListWidget::LargeSectionedMultiColumnFamilyListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(
          Traits{QStringLiteral("Family"), {1000, 400}, {1200, 720}, 26, true}, context,
          objectToSelectFirst, objectForHandlingPreferences, parent)
{
}

BaseObject *LargeSectionedMultiColumnFamilyListWidget::createNewObject()
{
    return managedObjectContext()->createNewFamily();
}

QMenu *LargeSectionedMultiColumnFamilyListWidget::menuForSelectedObjects(const ObjectList &objects)
{
    return standardMenuForSelectedObjects(objects, true, "_SectionedList_FamilyList_DeleteFamily");
}

ALR_REGISTER_LARGE_LIST_WIDGET_NIB(LargeSectionedMultiColumnFamilyListWidget)
