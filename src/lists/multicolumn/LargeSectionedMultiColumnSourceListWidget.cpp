/*
 * Fits the shared list to sources: the constructor passes the traits, the overrides make a source
 * and build the menu, and the views are registered during static initialization under the class's
 * own name.
 */
#include "LargeSectionedMultiColumnSourceListWidget.h"

#include "core/model/ManagedObjectContext.h"

#include <QMenu>

// Minimal and default width are both 1200, so the two sizes differ only in height, 400 against
// 720.
LargeSectionedMultiColumnSourceListWidget::LargeSectionedMultiColumnSourceListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(
          Traits{QStringLiteral("Source"), {1200, 400}, {1200, 720}, 26, true}, context,
          objectToSelectFirst, objectForHandlingPreferences, parent)
{
}

BaseObject *LargeSectionedMultiColumnSourceListWidget::createNewObject()
{
    return managedObjectContext()->createNewSourceAndAssignDefaultTemplate(true);
}

QMenu *LargeSectionedMultiColumnSourceListWidget::menuForSelectedObjects(const ObjectList &objects)
{
    return standardMenuForSelectedObjects(objects, true, "_SectionedList_SourceList_DeleteSource");
}

ALR_REGISTER_LARGE_LIST_WIDGET_NIB(LargeSectionedMultiColumnSourceListWidget)
