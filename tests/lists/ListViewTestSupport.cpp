#include "ListViewTestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QMenu>

QMenu *RecordingListViewHost::sectionedListViewMenuForSelectedObjects(SectionedListView *,
                                                                      const ObjectList &)
{
    ++menuRequests;
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("Edit"));
    return menu;
}

namespace ListViewTestSupport {

Person *addPerson(ManagedObjectContext &context, const QString &firstName, const QString &lastName,
                  int gender, const QString &birthDate)
{
    Person *p = context.createNewPerson();
    p->setFirstName(firstName);
    p->setLastName(lastName);
    p->setGender(gender);
    if (!birthDate.isEmpty())
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(birthDate);
    return p;
}

void prepareContext(ManagedObjectContext &context, const QString &databaseIdentifier)
{
    context.setDatabaseIdentifier(databaseIdentifier);
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
}

} // namespace ListViewTestSupport
