/*
 * Builds the form that shows a person among the closest relatives: parents in the first section,
 * the person and partners in the second, children in the third. Adding a box to a section returns
 * its identifier, and the connections between boxes refer to these identifiers. A missing parent
 * or an empty children row gets a placeholder box, which has no connection. The local Form carries
 * the description, the callbacks and the person through one build.
 */
#include "core/forms/PersonRelationsFormBuilder.h"

#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <algorithm>

namespace {

using Connection = PersonRelationsFreeformControlsDescriptionConnection;

// Child leaves the switch for the final return, so every path returns a text.
QString placeholderText(PersonRelationsFormBuilder::Relative relative)
{
    switch (relative) {
    case PersonRelationsFormBuilder::Father:
        return L10n::core(QStringLiteral("_PersonRelations_AddFather"), QStringLiteral("CoreEdit"));
    case PersonRelationsFormBuilder::Mother:
        return L10n::core(QStringLiteral("_PersonRelations_AddMother"), QStringLiteral("CoreEdit"));
    case PersonRelationsFormBuilder::Partner:
        return L10n::core(QStringLiteral("_PersonRelations_AddPartner"), QStringLiteral("CoreEdit"));
    case PersonRelationsFormBuilder::Child:
        break;
    }
    return L10n::core(QStringLiteral("_PersonRelations_AddChild"), QStringLiteral("CoreEdit"));
}

// Lives only during one build. It holds the callbacks by reference, so whatever a box keeps for
// later has to be copied out of them.
struct Form
{
    std::shared_ptr<PersonRelationsFreeformControlsDescription> description =
        std::make_shared<PersonRelationsFreeformControlsDescription>();
    const PersonRelationsFormBuilder::Callbacks &callbacks;
    Person *root;

    FreeformControlsSectionDescription *section(const QString &identifier)
    {
        auto made = std::make_shared<FreeformControlsSectionDescription>(identifier);
        // Boxes side by side, wrapping into further rows when the bar is narrow.
        made->setControlsLayoutStrategies(
            {UserInterfaceLayoutStrategy::rows(12, 8, QMargins(10, 6, 10, 6))});
        // Taken before the move empties made; it is valid as long as the description holds the
        // section.
        FreeformControlsSectionDescription *raw = made.get();
        description->addSection(std::move(made));
        return raw;
    }
    // The person must not be null, as the gender is read from it. The returned identifier is what
    // connections use to name the box.
    QString addPerson(FreeformControlsSectionDescription *section, Person *person, int role)
    {
        const QString identifier = PersonRelationsFormBuilder::identifierForPerson(person);
        auto box = std::make_shared<FreeformControlsPersonBoxControlDescription>(identifier);
        box->setPerson(person);
        box->setRole(role);
        box->setPlatformBackgroundColor(CommonColorsHelper::colorForGender(person->gender()));
        box->setEditable(false);
        // The person the form is about gets neither click action nor menu; only relatives do.
        if (callbacks.openPerson && person != root) {
            // Copied into the lambda, because a click may come when the caller's Callbacks are
            // gone. The person is captured as a plain pointer and has to live as long as the box
            // can be clicked.
            auto open = callbacks.openPerson;
            box->setAction([open, person](FreeformControlsPersonBoxControlDescription *) { open(person); });
        }
        if (callbacks.menuItemsForRelative && person != root) {
            auto menu = callbacks.menuItemsForRelative;
            // Runs when the menu is asked for, not during the build.
            box->setMenuItemsProvider([menu, person] { return menu(person); });
        }
        section->addControlDescription(std::move(box));
        return identifier;
    }
    QString addPlaceholder(FreeformControlsSectionDescription *section,
                           PersonRelationsFormBuilder::Relative relative)
    {
        const QString identifier = PersonRelationsFormBuilder::identifierForPlaceholder(relative);
        auto box = std::make_shared<FreeformControlsPersonPlaceholderBoxControlDescription>(identifier);
        box->setPlaceholder(placeholderText(relative));
        // Takes the same role as the boxes of real children, so the children row has narrow boxes
        // either way.
        box->setRole(relative == PersonRelationsFormBuilder::Child ? 2 : 0);
        if (callbacks.addRelative) {
            auto add = callbacks.addRelative;
            // The callback gets the person the form is about, together with the kind of relative
            // to add.
            Person *person = root;
            box->setAction([add, person, relative](FreeformControlsPersonPlaceholderBoxControlDescription *) {
                add(person, relative);
            });
        }
        if (callbacks.menuItemsForPlaceholder) {
            auto menu = callbacks.menuItemsForPlaceholder;
            box->setMenuItemsProvider([menu, relative] { return menu(relative); });
        }
        section->addControlDescription(std::move(box));
        return identifier;
    }
};

} // namespace

// The identifier depends on the unique ID alone, so rebuilding the form gives a person the same
// one: the ID 42 gives person-42. Null gives an empty string.
QString PersonRelationsFormBuilder::identifierForPerson(const Person *person)
{
    return person ? QStringLiteral("person-") + person->uniqueID() : QString();
}

QString PersonRelationsFormBuilder::identifierForPlaceholder(Relative relative)
{
    // Indexed by the enum value, so the names have to stand in the order of Relative, and a new
    // relative needs an entry here.
    static const char *names[] = {"placeholder-father", "placeholder-mother", "placeholder-partner",
                                  "placeholder-child"};
    return QLatin1String(names[relative]);
}

// A null person gives a description without sections or connections. A person without any family
// gives the person's own box, three placeholders (father, mother, child) and no connections.
std::shared_ptr<PersonRelationsFreeformControlsDescription>
PersonRelationsFormBuilder::relationsDescriptionForPerson(Person *person, const Callbacks &callbacks)
{
    Form form{std::make_shared<PersonRelationsFreeformControlsDescription>(), callbacks, person};
    if (!person)
        return form.description;
    std::vector<PersonRelationsFreeformControlsDescriptionConnectionPtr> connections;
    // Joins two boxes and names the connection after both, so person-1 and person-2 give
    // person-1->person-2.
    auto line = [&](const QString &from, const QString &to) {
        connections.push_back(std::make_shared<Connection>(
            from + QStringLiteral("->") + to, Connection::StraightLines, QStringList{from},
            QStringList{to}));
    };

    // Parents: those of the first family the person is a child of.
    Family *parents = nullptr;
    // Calling front() on an empty list is undefined, hence the test; without a family both parents
    // become placeholders.
    if (!person->familiesWithPersonAsChild().empty())
        parents = static_cast<Family *>(person->familiesWithPersonAsChild().front());
    // The sections are added in the order parents, person, children, which is the order the form
    // lists them in.
    FreeformControlsSectionDescription *top = form.section(ParentsSection);
    Person *father = parents ? parents->man() : nullptr;
    Person *mother = parents ? parents->woman() : nullptr;
    // Each parent is handled alone: a family with only a mother gives a father placeholder
    // followed by her box, so the father's place always comes first.
    const QString fatherId = father ? form.addPerson(top, father, 0) : form.addPlaceholder(top, Father);
    const QString motherId = mother ? form.addPerson(top, mother, 0) : form.addPlaceholder(top, Mother);

    FreeformControlsSectionDescription *middle = form.section(PersonSection);
    const QString personId = form.addPerson(middle, person, 0);
    // Only real parents are joined to the person; a placeholder stands without a line.
    if (father)
        line(fatherId, personId);
    if (mother)
        line(motherId, personId);

    QStringList childIds;
    QList<Person *> seenPartners;
    for (BaseObject *object : person->familiesWithPersonAsParent()) {
        auto *family = static_cast<Family *>(object);
        Person *partner = family->partnerForPerson(person);
        // A family may have no partner, and one partner may appear in several families. Such a
        // partner gets one box and one line, as a second box would repeat the identifier.
        if (partner && !seenPartners.contains(partner)) {
            seenPartners.append(partner);
            // The box is added while the arguments are evaluated, and its identifier becomes the
            // far end of the line.
            line(personId, form.addPerson(middle, partner, 0));
        }
    }

    FreeformControlsSectionDescription *bottom = form.section(ChildrenSection);
    QList<Person *> seenChildren;
    // The children of all families share one section, family by family, each in the order the
    // family gives.
    for (BaseObject *object : person->familiesWithPersonAsParent()) {
        for (BaseObject *child : static_cast<Family *>(object)->allSortedChildsInFamily()) {
            auto *c = static_cast<Person *>(child);
            // A child listed in two of the person's families appears once, at the first position.
            if (seenChildren.contains(c))
                continue;
            seenChildren.append(c);
            childIds.append(form.addPerson(bottom, c, 2));
        }
    }
    // One bracket joins the person to all children. With a known father, no mother, one partner
    // and two children there are three connections: two lines and this bracket.
    if (childIds.isEmpty())
        form.addPlaceholder(bottom, Child);
    else
        connections.push_back(std::make_shared<Connection>(QStringLiteral("children"),
                                                           Connection::Bracket,
                                                           QStringList{personId}, childIds));
    // Handed over last, when every box that a connection names has been added.
    form.description->setConnections(std::move(connections));
    return form.description;
}
