#pragma once

#include "core/forms/FreeformControlsBaseMenuItem.h"
#include "core/forms/PersonRelationsFreeformControlsDescription.h"

#include <functional>
#include <memory>

class Person;

// Builds the relations form of a person: the parents above (a placeholder box where the father
// or the mother is missing), the person with the partners in the middle, the children below (a
// placeholder box when there are none), and the lines between them: a straight line from each
// parent and each partner to the person, a bracket from the person to the children.
class PersonRelationsFormBuilder
{
public:
    enum Relative { Father, Mother, Partner, Child };

    struct Callbacks
    {
        // A box was clicked: show the person.
        std::function<void(Person *person)> openPerson;
        // A placeholder was clicked: add that relative to the person.
        std::function<void(Person *person, Relative relative)> addRelative;
        // The menus of a relative's box and of a placeholder; none without them.
        std::function<FreeformControlsMenuItems(Person *relative)> menuItemsForRelative;
        std::function<FreeformControlsMenuItems(Relative relative)> menuItemsForPlaceholder;
    };

    static inline const QString ParentsSection = QStringLiteral("Parents");
    static inline const QString PersonSection = QStringLiteral("Person");
    static inline const QString ChildrenSection = QStringLiteral("Children");

    // The identifier of a person's box.
    static QString identifierForPerson(const Person *person);
    static QString identifierForPlaceholder(Relative relative);

    static std::shared_ptr<PersonRelationsFreeformControlsDescription>
    relationsDescriptionForPerson(Person *person, const Callbacks &callbacks);
};
