/*
 * Fits the shared list to persons and looks after the tree's start person in two places: a person
 * made in a tree without one takes that role, and the context menu can pass it to another.
 */
#include "LargeSectionedMultiColumnPersonListWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QMenu>

LargeSectionedMultiColumnPersonListWidget::LargeSectionedMultiColumnPersonListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(
          Traits{QStringLiteral("Person"), {1000, 400}, {1280, 720}, 0, true}, context,
          objectToSelectFirst, objectForHandlingPreferences, parent)
{
}

BaseObject *LargeSectionedMultiColumnPersonListWidget::createNewObject()
{
    Person *person = managedObjectContext()->createNewPerson();
    // A tree without start person gets the new person as its start.
    if (!managedObjectContext()->startPerson())
        managedObjectContext()->setStartPerson(person);
    return person;
}

QMenu *LargeSectionedMultiColumnPersonListWidget::menuForSelectedObjects(const ObjectList &objects)
{
    ManagedObjectContext *context = managedObjectContext();
    // The outer lambda holds objects by reference, so it must run before this method returns; the
    // inner one runs on a later click and copies the pointers instead.
    return standardMenuForSelectedObjects(
        objects, true, "_SectionedList_PersonList_DeletePerson",
        [this, context, &objects](QMenu *menu) {
            // With two rows selected, or with the present start person alone, the item is left
            // out.
            if (objects.size() != 1 ||
                objects.front()->value(QStringLiteral("isStartPerson")).toBool())
                return;
            auto *person = static_cast<Person *>(objects.front());
            menu->addAction(
                L10n::core(QStringLiteral("_SectionedList_PersonList_SetStartPersonMenuItem"),
                           QStringLiteral("CoreSectionedList")),
                this, [context, person] {
                    // The person may have been deleted between building the menu and the click, so
                    // the state is read at the click.
                    if (context && !person->isDeleted())
                        context->setStartPerson(person);
                });
        });
}

ALR_REGISTER_LARGE_LIST_WIDGET_NIB(LargeSectionedMultiColumnPersonListWidget)
