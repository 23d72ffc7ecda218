/*
 * Fits the shared list to places, with canAdd false and no createNewObject override, so the base
 * version, which returns null, stays in force; the two must change together.
 */
#include "LargeSectionedMultiColumnPlaceListWidget.h"

#include "core/model/ManagedObjectContext.h"

#include <QMenu>

LargeSectionedMultiColumnPlaceListWidget::LargeSectionedMultiColumnPlaceListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(
          Traits{QStringLiteral("Place"), {1050, 400}, {1050, 720}, 26, false}, context,
          objectToSelectFirst, objectForHandlingPreferences, parent)
{
}

QMenu *LargeSectionedMultiColumnPlaceListWidget::menuForSelectedObjects(const ObjectList &objects)
{
    // The false leaves the bookmark item out of the menu.
    return standardMenuForSelectedObjects(objects, false, "_SectionedList_PlaceList_DeletePlace");
}

ALR_REGISTER_LARGE_LIST_WIDGET_NIB(LargeSectionedMultiColumnPlaceListWidget)
