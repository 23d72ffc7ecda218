#pragma once

// A main window over a sample tree or a 10 000-person tree whose database is signed in to the
// test service, for the tests of the views a FamilySearch person shows.

#include "FamilySearchTestAlerts.h"

#include <QPushButton>

namespace FamilySearchTesting {

using ::openAlert;
using ::pressAlertButton;
using ::runEventLoop;

struct SignedInWindow : FamilySearchWindow
{
    explicit SignedInWindow(Tree tree = Sample, bool signIn = true)
        : FamilySearchWindow(Options{true, tree, QStringLiteral("FamilySearch"), QSize(1200, 800)})
    {
        if (signIn)
            signInDirectly();
    }
    // A local person linked to the FamilySearch person (the first of the tree, or one made).
    Person *linkPerson(const QString &familySearchID, int index = 0)
    {
        const ObjectList persons = context->allPersonsInContext();
        Person *person = persons.size() > size_t(index) ? static_cast<Person *>(persons.at(index)) : context->createNewPerson();
        person->setFamilySearchID(familySearchID);
        commitSetUp();
        return person;
    }
};

} // namespace FamilySearchTesting
