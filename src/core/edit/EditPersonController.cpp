/*
 * Drives the person editor: it lays out the cards, titles and placeholders, and changes the tree
 * when relatives are added, linked or unlinked or a person is deleted. The methods work on the
 * person the current content provider shows, so person() is the shared starting point and gives
 * null when something else, or nothing, is shown. Tree changes run inside performUndoableChange,
 * so the new person, the family and the links between them form one undo step. Choosing an
 * existing relative goes through the editor's delegate and finishes in a callback, which checks
 * again that the controller and the shown person are still the same. The relations view at the top
 * feeds user actions back into these methods through callbacks, and is refilled in place when
 * persons, families or their events change.
 */
#include "core/edit/EditPersonController.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/Question.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/PersonRelationsFormBuilder.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/web/CoreNetworkServices.h"

#include <QPointer>

#include <algorithm>

namespace {

// These identifiers key the section list, the default card map and the column choice below, so the
// three methods have to go on sharing them.
const QString HeaderSection = QStringLiteral("Header");
const QString MainSection = QStringLiteral("Main");
const QString AdditionalSection = QStringLiteral("Additional");

} // namespace

// Configuration

QStringList EditPersonControllerConfiguration::allAvailableSectionIdentifiers() const
{
    return {HeaderSection, MainSection, AdditionalSection};
}

QHash<QString, QStringList>
EditPersonControllerConfiguration::defaultSectionIdentifierToContentControllerClassNamesMap() const
{
    // The names are keys for createContentControllerForClassName, not necessarily C++ classes: the
    // parents, partners and children entries all become EditPersonRelativesContentController with
    // a different Relation. Names that method doesn't compare itself, such as
    // EditNotesContentController, go on to createSharedEditContentController. A new card needs an
    // entry here and a way to be created there.
    return {
        {HeaderSection, {QStringLiteral("EditPersonHeaderContentController")}},
        {MainSection,
         {QStringLiteral("EditPersonNamesContentController"),
          QStringLiteral("EditPersonEventsContentController"),
          QStringLiteral("EditPersonFactsContentController"),
          QStringLiteral("EditPersonParentsContentController"),
          QStringLiteral("EditPersonPartnersContentController"),
          QStringLiteral("EditPersonChildrenContentController")}},
        {AdditionalSection,
         {QStringLiteral("EditPersonFamilySearchContentController"),
          QStringLiteral("EditNotesContentController"),
          QStringLiteral("EditSourceRelationsContentController"),
          QStringLiteral("EditMediaContentController"),
          QStringLiteral("EditLabelsContentController"),
          QStringLiteral("EditToDosContentController"),
          QStringLiteral("EditPersonGroupsContentController")}},
    };
}

QList<int> EditPersonControllerConfiguration::allAvailableColumnsForSectionIdentifier(
    const QString &section) const
{
    // The header has the single column 0; Main, Additional and any other identifier get two
    // columns.
    if (section == HeaderSection)
        return {0};
    return {0, 1};
}

QHash<QString, int> EditPersonControllerConfiguration::defaultPreferredColumns() const
{
    // Every card named here sits by default in Main or Additional, the sections that offer column
    // 1. A header card must not be given column 1, because its section has only column 0.
    return {{QStringLiteral("EditPersonFamilySearchContentController"), 1},
            {QStringLiteral("EditPersonParentsContentController"), 1},
            {QStringLiteral("EditPersonPartnersContentController"), 1},
            {QStringLiteral("EditPersonChildrenContentController"), 1},
            {QStringLiteral("EditMediaContentController"), 1},
            {QStringLiteral("EditLabelsContentController"), 1},
            {QStringLiteral("EditPersonGroupsContentController"), 1}};
}

// Runs from every EditPersonController constructor, so the static flag makes the second and later
// calls return without registering again. The flag is set before the registrations, so a nested
// call would return too.
void EditPersonControllerConfiguration::registerClass()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ConfigurationController::registerConfigurationClass(
        QStringLiteral("EditPersonControllerConfiguration"),
        [] { return new EditPersonControllerConfiguration; });
    // The title is passed as a function, so the text is looked up when it is asked for and not at
    // registration.
    registerConfigureableController(
        {QStringLiteral("EditPersonController"),
         QStringLiteral("EditPersonControllerConfiguration"),
         [] { return coreEditText(QStringLiteral("_EditPerson_EditorTitle")); }});
}

// Controller

EditPersonController::EditPersonController(ManagedObjectContext *context,
                                           CoreDataPackageController *packageController,
                                           QObject *parent)
    : BaseEditController(context, packageController, parent)
{
    EditPersonControllerConfiguration::registerClass();
}

// Null when there is no provider, no root object or a root that isn't a Person. The entity check
// is what justifies the static_cast, which checks nothing at run time. Callers test for null
// before they touch the tree.
Person *EditPersonController::person() const
{
    BaseObject *root = currentContentProvider() ? currentContentProvider()->rootObject() : nullptr;
    return root && root->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(root)
                                                                  : nullptr;
}

QString EditPersonController::localizedTitleForRootObject(BaseObject *root)
{
    if (root && root->isKindOfEntity(QStringLiteral("Person"))) {
        const QString name = static_cast<Person *>(root)->fullName();
        // A person without a name gets the general editor title, as does a missing root, so the
        // title doesn't come out blank.
        if (!name.isEmpty())
            return name;
    }
    return coreEditText(QStringLiteral("_EditPerson_EditorTitle"));
}

QString EditPersonController::titlePlatformIconForRootObject(BaseObject *root)
{
    Q_UNUSED(root)
    return QStringLiteral("EditPersonMaskIcon");
}

// Turns the names from the configuration into cards. The order of the comparisons doesn't matter,
// as the names differ, but the shared creation has to stay last as the fallback.
BaseEditContentControllerPtr
EditPersonController::createContentControllerForClassName(const QString &name)
{
    using R = EditPersonRelativesContentController;
    if (name == QLatin1String("EditPersonHeaderContentController"))
        return std::make_shared<EditPersonHeaderContentController>(this);
    if (name == QLatin1String("EditPersonNamesContentController"))
        return std::make_shared<EditPersonNamesContentController>(this);
    if (name == QLatin1String("EditPersonEventsContentController"))
        return std::make_shared<EditPersonEventsContentController>(this);
    if (name == QLatin1String("EditPersonFactsContentController"))
        return std::make_shared<EditPersonFactsContentController>(this);
    if (name == QLatin1String("EditPersonParentsContentController"))
        return std::make_shared<R>(this, R::Parents);
    if (name == QLatin1String("EditPersonPartnersContentController"))
        return std::make_shared<R>(this, R::Partners);
    if (name == QLatin1String("EditPersonChildrenContentController"))
        return std::make_shared<R>(this, R::Children);
    // The FamilySearch card comes with the network library; without it there is none.
    if (name == QLatin1String("EditPersonFamilySearchContentController")) {
        CoreNetworkServices *network = CoreNetworkServices::instance();
        // May be null, so the caller has to cope with a configured card that isn't created.
        return network ? network->newPersonFamilySearchContentController(this) : nullptr;
    }
    return createSharedEditContentController(this, name);
}

QString EditPersonController::placeholderTitle() const
{
    // Tells an empty database from one where nobody is selected. Without a context the second text
    // is used.
    if (managedObjectContext() && !managedObjectContext()->anyPersonInContextPresent())
        return coreEditText(QStringLiteral("_EditPersonController_NoPersonsPlaceholder_Title"));
    return coreEditText(QStringLiteral("_EditPersonController_NoPersonSelectedPlaceholder_Title"));
}

QString EditPersonController::placeholderMessage() const
{
    if (managedObjectContext() && !managedObjectContext()->anyPersonInContextPresent())
        return coreEditText(QStringLiteral("_EditPersonController_NoPersonsPlaceholder_Message"));
    // With persons in the database the title is enough, so the message is empty.
    return {};
}

QString EditPersonController::placeholderButtonText() const
{
    return coreEditText(
        QStringLiteral("_EditPersonController_NoPersonsPlaceholder_AddPersonButton"));
}

std::function<void()> EditPersonController::placeholderButtonAction()
{
    // The function holds a bare this, so it must not be called after the controller is gone.
    return [this] { addNewPerson(); };
}

Person *EditPersonController::addNewPerson()
{
    Person *created = nullptr;
    // The lambda fills created by reference and the value is used straight after the call, so the
    // change has to run before performUndoableChange returns. If it fails, the editor keeps its
    // present content and the caller gets null.
    if (!performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddPersonAction")),
                               [&] { created = managedObjectContext()->createNewPerson(); }))
        return nullptr;
    setNewContentProviderWithRootObject(created, {}, true);
    return created;
}

// Finds the first family with the person as child whose father or mother role is empty, or null if
// all are filled or there are none. The shown person is used without a null check, so callers must
// have made sure there is one.
Family *EditPersonController::familyAsChildLackingRole(bool father) const
{
    Person *child = person();
    for (BaseObject *f : child->familiesWithPersonAsChild()) {
        auto *family = static_cast<Family *>(f);
        if (!(father ? family->man() : family->woman()))
            return family;
    }
    return nullptr;
}

// Puts the parent into a family the child already has, if the role is free there. With a
// mother-only family, a father joins it and the two become a couple; with both roles taken, a
// second family is created with the child and the father alone. It opens no undo step itself, so
// it has to be called inside performUndoableChange.
void EditPersonController::assignParent(Person *parent, bool father)
{
    Person *child = person();
    Family *family = familyAsChildLackingRole(father);
    if (!family) {
        family = managedObjectContext()->createNewFamily();
        family->addChildToFamily(child);
    }
    if (father)
        family->setMan(parent);
    else
        family->setWoman(parent);
}

// Shared by addNewFather and addNewMother. Returns null when no person is shown or when the change
// didn't run, since parent is set only inside it.
Person *EditPersonController::addNewParent(bool father)
{
    Person *child = person();
    if (!child)
        return nullptr;
    Person *parent = nullptr;
    const QString action = father ? coreEditText(QStringLiteral("_EditPerson_AddFatherAction"))
                                  : coreEditText(QStringLiteral("_EditPerson_AddMotherAction"));
    performUndoableChange(action, [&] {
        parent = managedObjectContext()->createNewPerson();
        parent->setGender(father ? Person::Male : Person::Female);
        // A father usually carries the child's family name.
        if (father)
            parent->setLastName(child->lastName());
        assignParent(parent, father);
    });
    return parent;
}

Person *EditPersonController::addNewFather(QObject *sender)
{
    Q_UNUSED(sender)
    return addNewParent(true);
}

Person *EditPersonController::addNewMother(QObject *sender)
{
    Q_UNUSED(sender)
    return addNewParent(false);
}

// Looks only at the last family the root is a parent in. Given F1 (root alone) and F2 (root and
// partner), a call that needs a free role creates F3 and doesn't go back to F1, while a call for a
// child takes F2. It may create a family, so it belongs inside performUndoableChange.
Family *EditPersonController::lastFamilyAsParentOrNew(Person *root, bool needsFreePartnerRole)
{
    const ObjectList families = root->familiesWithPersonAsParent();
    Family *family = families.empty() ? nullptr : static_cast<Family *>(families.back());
    // The root fills one of the roles, so a family with both man and woman has no room for another
    // partner. For a new child a full family is just right, which is why the caller chooses.
    if (family && needsFreePartnerRole && family->man() && family->woman())
        family = nullptr;
    if (!family) {
        family = managedObjectContext()->createNewFamily();
        // Anyone not marked female takes the man's role, including a person of unset gender.
        // addNewPartner makes the same split when it picks the partner's gender, so the two have
        // to change together.
        if (root->gender() == Person::Female)
            family->setWoman(root);
        else
            family->setMan(root);
    }
    return family;
}

Person *EditPersonController::addNewPartner(QObject *sender)
{
    Q_UNUSED(sender)
    Person *root = person();
    if (!root)
        return nullptr;
    Person *partner = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddPartnerAction")), [&] {
        partner = managedObjectContext()->createNewPerson();
        const bool rootIsWoman = root->gender() == Person::Female;
        partner->setGender(rootIsWoman ? Person::Male : Person::Female);
        Family *family = lastFamilyAsParentOrNew(root, true);
        // The partner gets whichever role the root left open. For a female root in a new family,
        // man is empty and the partner becomes the man; for a male root, man is taken and the
        // partner becomes the woman.
        if (!family->man())
            family->setMan(partner);
        else
            family->setWoman(partner);
    });
    return partner;
}

Person *EditPersonController::addNewChild(QObject *sender)
{
    Q_UNUSED(sender)
    Person *root = person();
    if (!root)
        return nullptr;
    Person *child = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddChildAction")), [&] {
        child = managedObjectContext()->createNewPerson();
        Family *family = lastFamilyAsParentOrNew(root, false);
        Person *father = family->man();
        // The name comes from the family's man, who may be the root or the partner. In a family
        // with only a mother it comes from the root.
        child->setLastName(father ? father->lastName() : root->lastName());
        family->addChildToFamily(child);
    });
    // The new child is edited next: its editor opens in editing mode.
    if (child)
        requestEditForObject(child, true);
    return child;
}

void EditPersonController::selectExistingFather(QObject *sender)
{
    selectExistingParent(true, sender);
}

void EditPersonController::selectExistingMother(QObject *sender)
{
    selectExistingParent(false, sender);
}

// Leaves out the person and the parents from all families they are a child in, so neither the
// person nor a present parent can be chosen. A role may be empty, hence the null test in the loop.
void EditPersonController::selectExistingParent(bool father, QObject *sender)
{
    Person *child = person();
    if (!child)
        return;
    QList<Person *> excluded{child};
    for (BaseObject *f : child->familiesWithPersonAsChild())
        for (Person *parent : {static_cast<Family *>(f)->man(), static_cast<Family *>(f)->woman()})
            if (parent)
                excluded.append(parent);
    const QString action = father ? coreEditText(QStringLiteral("_EditPerson_ChooseFatherAction"))
                                  : coreEditText(QStringLiteral("_EditPerson_ChooseMotherAction"));
    selectExistingRelative(excluded, action, sender, [this, father](Person *, Person *chosen) {
        assignParent(chosen, father);
    });
}

void EditPersonController::selectExistingPartner(QObject *sender)
{
    Person *root = person();
    if (!root)
        return;
    QList<Person *> excluded{root};
    // partnerForPerson gives null for a family in which the root is the only parent, so such
    // families add nothing to the list.
    for (BaseObject *f : root->familiesWithPersonAsParent())
        if (Person *partner = static_cast<Family *>(f)->partnerForPerson(root))
            excluded.append(partner);
    selectExistingRelative(excluded, coreEditText(QStringLiteral("_EditPerson_ChoosePartnerAction")), sender,
                           [this](Person *r, Person *chosen) { assignPartner(r, chosen); });
}

void EditPersonController::selectExistingChild(QObject *sender)
{
    Person *root = person();
    if (!root)
        return;
    // Covers the children of every family the root is a parent in, not just the last one, although
    // assignChild adds to the last.
    QList<Person *> excluded{root};
    for (BaseObject *f : root->familiesWithPersonAsParent())
        for (BaseObject *child : static_cast<Family *>(f)->children())
            excluded.append(static_cast<Person *>(child));
    // A parent of the person cannot become their child.
    for (BaseObject *f : root->familiesWithPersonAsChild())
        for (Person *parent : {static_cast<Family *>(f)->man(), static_cast<Family *>(f)->woman()})
            if (parent)
                excluded.append(parent);
    selectExistingRelative(excluded, coreEditText(QStringLiteral("_EditPerson_ChooseChildAction")), sender,
                           [this](Person *r, Person *chosen) { assignChild(r, chosen); });
}

// Common path for choosing a father, mother, partner or child: the delegate lets the user pick,
// and assign then makes the link in one undo step. The assign functions hold a bare this, which
// works because the callback runs them only after self has shown that the controller still exists.
void EditPersonController::selectExistingRelative(const QList<Person *> &excluded, const QString &action,
                                                  QObject *sender,
                                                  std::function<void(Person *root, Person *chosen)> assign)
{
    Person *root = person();
    if (!root || isReadOnly())
        return;
    QPointer<EditPersonController> self(this);
    sendRequest([&](EditControllerDelegate *d) {
        // The outer lambda captures by reference and is meant for use during this call. The inner
        // one captures copies, because the user may answer long after this method has returned and
        // its locals are gone.
        return d->editControllerWantsUserInterfaceToSelectPerson(
            this, excluded, sender, [self, root, excluded, action, assign](Person *chosen) {
                // The tree changes only once the user has chosen, and only if all still holds.
                if (!self || !chosen || excluded.contains(chosen) || chosen->isDeleted() || root->isDeleted()
                    || self->person() != root)
                    return;
                // By now the shown person is known to be root. That matters for assignParent,
                // which takes the child from person() and not from its arguments.
                self->performUndoableChange(action, [&] { assign(root, chosen); });
            });
    });
}

// Uses the same family and role choice as addNewPartner, but leaves the chosen person's gender as
// it is.
void EditPersonController::assignPartner(Person *root, Person *partner)
{
    Family *family = lastFamilyAsParentOrNew(root, true);
    if (!family->man())
        family->setMan(partner);
    else
        family->setWoman(partner);
}

void EditPersonController::assignChild(Person *root, Person *child)
{
    lastFamilyAsParentOrNew(root, false)->addChildToFamily(child);
}

// Builds two items, one to create a new relative and one to choose an existing person. The list is
// empty on a read-only database or with no person shown, so callers can use it without checking
// first.
FreeformControlsMenuItems
EditPersonController::menuItemsForAddingRelative(PersonRelationsFormBuilder::Relative relative, QObject *sender)
{
    FreeformControlsMenuItems items;
    if (isReadOnly() || !person())
        return items;
    QPointer<EditPersonController> self(this);
    // The view that opened the menu may be destroyed before an item is used; the QPointer then
    // reads as null and no dangling sender is passed on.
    QPointer<QObject> view(sender);
    Person *root = person();
    // Each item acts on the person for whom the menu was made, and only while it is shown.
    auto shown = [self, root]() -> EditPersonController * {
        return self && self->person() == root && !root->isDeleted() ? self.data() : nullptr;
    };
    auto addNew = [shown, relative](FreeformControlsMenuItem *) {
        EditPersonController *c = shown();
        if (!c)
            return;
        switch (relative) {
        case PersonRelationsFormBuilder::Father:
            c->addNewFather();
            break;
        case PersonRelationsFormBuilder::Mother:
            c->addNewMother();
            break;
        case PersonRelationsFormBuilder::Partner:
            c->addNewPartner();
            break;
        case PersonRelationsFormBuilder::Child:
            c->addNewChild();
            break;
        }
    };
    auto chooseExisting = [shown, relative, view](FreeformControlsMenuItem *) {
        EditPersonController *c = shown();
        if (!c)
            return;
        switch (relative) {
        case PersonRelationsFormBuilder::Father:
            c->selectExistingFather(view);
            break;
        case PersonRelationsFormBuilder::Mother:
            c->selectExistingMother(view);
            break;
        case PersonRelationsFormBuilder::Partner:
            c->selectExistingPartner(view);
            break;
        case PersonRelationsFormBuilder::Child:
            c->selectExistingChild(view);
            break;
        }
    };
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditPerson_AddNewPersonMenuItem")), addNew));
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditPerson_AddExistingPersonMenuItem")), chooseExisting));
    return items;
}

namespace {

// A family that joins fewer than two persons and records nothing of its own says nothing any
// more once a relationship has gone from it.
bool isLeftOver(const Family *family)
{
    // A root with one child counts 2 and the family stays; take the child away and 1 is left, so
    // the family may go. Both partners without children also count 2.
    const size_t members = (family->man() ? 1 : 0) + (family->woman() ? 1 : 0) + family->children().size();
    if (members >= 2)
        return false;
    // A family with, say, a marriage event or a note is kept even with one member or none, since
    // removing it would lose that record.
    for (const char *key : {"events", "notes", "sourceRelations", "mediaRelations"})
        if (!family->toMany(QLatin1String(key)).empty())
            return false;
    return true;
}

} // namespace

// Writes the relationship only when it returns true; on false the caller's variable is left
// untouched and must not be read. Parents are tested first, then partners, then children, so a
// person linked in more than one way is reported by the first match.
bool EditPersonController::relationshipToPerson(const Person *relative, Relationship *relationship) const
{
    Person *root = person();
    if (!root || !relative || relative == root)
        return false;
    for (BaseObject *f : root->familiesWithPersonAsChild()) {
        auto *family = static_cast<Family *>(f);
        if (family->man() == relative || family->woman() == relative) {
            *relationship = ParentRelationship;
            return true;
        }
    }
    for (BaseObject *f : root->familiesWithPersonAsParent()) {
        auto *family = static_cast<Family *>(f);
        if (family->partnerForPerson(root) == relative) {
            *relationship = PartnerRelationship;
            return true;
        }
    }
    for (BaseObject *f : root->familiesWithPersonAsParent()) {
        const ObjectList &children = static_cast<Family *>(f)->children();
        if (std::find(children.begin(), children.end(), relative) != children.end()) {
            *relationship = ChildRelationship;
            return true;
        }
    }
    return false;
}

// Undoes the given link in all families that hold it, as one undo step. Returns false, with no
// undo step, when a person is missing, deleted or the same as the root, when the database is
// read-only, or when no such link exists.
bool EditPersonController::removeRelationship(Person *relative, Relationship relationship)
{
    Person *root = person();
    if (!root || !relative || relative == root || relative->isDeleted() || isReadOnly())
        return false;
    // The families are gathered before anything changes, because the removals below alter the very
    // lists being walked here.
    std::vector<Family *> families;
    const ObjectList &candidates =
        relationship == ParentRelationship ? root->familiesWithPersonAsChild() : root->familiesWithPersonAsParent();
    for (BaseObject *f : candidates) {
        auto *family = static_cast<Family *>(f);
        const ObjectList &children = family->children();
        // For a parent the relative must hold a role in a family where the root is a child; for a
        // partner, the other role beside the root; for a child, a place among the family's
        // children.
        const bool joins = relationship == ParentRelationship
                               ? family->man() == relative || family->woman() == relative
                           : relationship == PartnerRelationship
                               ? family->partnerForPerson(root) == relative
                               : std::find(children.begin(), children.end(), relative) != children.end();
        if (joins)
            families.push_back(family);
    }
    if (families.empty())
        return false;
    return performUndoableChange(coreEditText(QStringLiteral("_EditPerson_RemoveRelationshipAction")), [&] {
        for (Family *family : families) {
            if (relationship == ChildRelationship) {
                family->removeChildFromFamily(relative);
            } else if (relationship == ParentRelationship && family->children().size() > 1) {
                // The brothers and sisters keep their parent: the person leaves the family,
                // staying the child of the other parent only.
                Person *other = family->man() == relative ? family->woman() : family->man();
                // Keeps the remaining parent in the same role. If the mother is removed, other is
                // the father and otherIsMan is true, so a newly created family gets him as its
                // man.
                const bool otherIsMan = other && family->man() == other;
                family->removeChildFromFamily(root);
                // Without a second parent the person just leaves the family and gets no new one in
                // its place.
                if (other) {
                    Family *single = nullptr;
                    // Looks for a family where the other parent already stands alone, so that
                    // repeated removals don't pile up one-parent families. The loop runs to the
                    // end, so the last match is used.
                    for (BaseObject *f : other->familiesWithPersonAsParent()) {
                        auto *candidate = static_cast<Family *>(f);
                        if (!candidate->partnerForPerson(other) && candidate != family)
                            single = candidate;
                    }
                    if (!single) {
                        single = managedObjectContext()->createNewFamily();
                        if (otherIsMan)
                            single->setMan(other);
                        else
                            single->setWoman(other);
                    }
                    single->addChildToFamily(root);
                }
                // No left-over check is needed here: the family had at least two children, so
                // after the root leaves, one child and the relative remain, which is already 2
                // members.
                continue;
            } else {
                // Reached for a partner, or for a parent whose only child in the family is the
                // root. The role is emptied and the children stay, so removing a partner also
                // takes that person away as a parent of the children in this family.
                if (family->man() == relative)
                    family->setMan(nullptr);
                if (family->woman() == relative)
                    family->setWoman(nullptr);
            }
            // With an only child and two parents, removing one leaves 2 members and the family
            // stays. With a single parent only the child is left, so the family goes unless it has
            // records of its own.
            if (isLeftOver(family))
                managedObjectContext()->removeFamily(family);
        }
    });
}

void EditPersonController::deleteCurrentPerson()
{
    deletePerson(person());
}

// Works for any person, not just the shown one. The tree is changed only in the answer callback,
// so the person still exists when this method returns without an answer yet.
void EditPersonController::deletePerson(Person *target)
{
    if (!target || target->isDeleted() || isReadOnly())
        return;
    const QString name = target->fullName().isEmpty()
                             ? coreEditText(QStringLiteral("_EditPerson_Unnamed"))
                             : target->fullName();
    Question question(
        coreEditText(QStringLiteral("_EditPersonController_DeletePersonQuestion")).arg(name));
    // The four counts go into one arg call, which fills all the places in a single pass; chained
    // calls would scan text already put in. Their order has to match the numbered places in the
    // translated text.
    question.setInformative(
        coreEditText(QStringLiteral("_EditPersonController_DeletePersonInformative"))
            .arg(coreEditCount(QStringLiteral("_EditCount_Events"), qint64(target->events().size())),
                 coreEditCount(QStringLiteral("_EditCount_Facts"), qint64(target->facts().size())),
                 coreEditCount(QStringLiteral("_EditCount_Notes"),
                               qint64(target->toMany(QStringLiteral("notes")).size())),
                 coreEditCount(QStringLiteral("_EditCount_MediaLinks"),
                               qint64(target->toMany(QStringLiteral("mediaRelations")).size()))));
    question.setOkButtonTitle(coreEditText(QStringLiteral("_EditPersonController_DeleteButton")));
    question.setCancelButtonTitle(
        coreEditText(QStringLiteral("_EditPersonController_CancelButton")));
    question.setIconName(QStringLiteral("EditPersonMaskIcon"));
    question.setQuestionIdentifierToTrackDoNotAskAgain(
        QStringLiteral("EditPersonController_DeletePerson"));
    QPointer<EditPersonController> self(this);
    // The answer may come later, so the controller and the target are checked again. Any answer
    // other than OK leaves the tree as it is.
    askQuestion(question, [self, target](int answer) {
        if (!self || answer != Question::OKAnswer || target->isDeleted())
            return;
        self->performUndoableChange(
            coreEditText(QStringLiteral("_EditPerson_DeletePersonAction")),
            [&] { self->managedObjectContext()->removePerson(target, true); });
    });
}

// Builds the relations view for the shown person, or gives null without one. What the user can do
// there is decided now: on a read-only database only openPerson is set, and the callbacks for
// adding and for menus stay empty.
FreeformControlsDescriptionPtr EditPersonController::makeTopFreeformControlsDescription()
{
    Person *root = person();
    if (!root)
        return nullptr;
    // The callbacks can outlive the controller, as the description is handed out. Those that use
    // this directly test this pointer first.
    QPointer<QObject> alive(this);
    PersonRelationsFormBuilder::Callbacks callbacks;
    callbacks.openPerson = [this, alive](Person *person) {
        if (alive && person && !person->isDeleted())
            requestEditForObject(person, false, QString(), QVariantMap());
    };
    if (!isReadOnly()) {
        callbacks.addRelative = [this, alive](Person *, PersonRelationsFormBuilder::Relative relative) {
            if (!alive)
                return;
            switch (relative) {
            case PersonRelationsFormBuilder::Father:
                addNewFather();
                break;
            case PersonRelationsFormBuilder::Mother:
                addNewMother();
                break;
            case PersonRelationsFormBuilder::Partner:
                addNewPartner();
                break;
            case PersonRelationsFormBuilder::Child:
                addNewChild();
                break;
            }
        };
    }
    if (!isReadOnly()) {
        QPointer<EditPersonController> self(this);
        callbacks.menuItemsForPlaceholder = [self](PersonRelationsFormBuilder::Relative relative) {
            // No sender is passed, so choosing an existing person from this menu sends the request
            // without a source view.
            return self ? self->menuItemsForAddingRelative(relative) : FreeformControlsMenuItems();
        };
        callbacks.menuItemsForRelative = [self, root](Person *relative) {
            FreeformControlsMenuItems items;
            Relationship relationship;
            // The order of the tests matters: relationship has no value until relationshipToPerson
            // returns true, and the items below copy it. Someone who is not a parent, partner or
            // child of the root gets an empty menu.
            if (!self || self->person() != root || !self->relationshipToPerson(relative, &relationship))
                return items;
            items.push_back(std::make_shared<FreeformControlsMenuItem>(
                coreEditText(QStringLiteral("_EditList_OpenRowMenuItem")), [self, relative](FreeformControlsMenuItem *) {
                    if (self && !relative->isDeleted())
                        self->requestEditForObject(relative, false);
                }));
            items.push_back(std::make_shared<FreeformControlsMenuItem>(
                coreEditText(QStringLiteral("_EditPerson_RemoveRelationshipMenuItem")),
                [self, root, relative, relationship](FreeformControlsMenuItem *) {
                    // The menu may still be open after the editor has moved on, and
                    // removeRelationship works on person(). Without this test the link would be
                    // looked for on a different root.
                    if (self && self->person() == root)
                        self->removeRelationship(relative, relationship);
                }));
            return items;
        };
    }
    return PersonRelationsFormBuilder::relationsDescriptionForPerson(root, callbacks);
}

// Refreshes the relations view by filling the existing description with new content, so whoever
// holds the description keeps the same object. Does nothing if the provider shows no relations
// description.
void EditPersonController::updateTopFreeformControlsDescription(const QSet<BaseObject *> &changed)
{
    EditControllerContentProvider *provider = currentContentProvider();
    auto *shown = provider ? dynamic_cast<PersonRelationsFreeformControlsDescription *>(
                                 provider->topFreeformControlsDescription().get())
                           : nullptr;
    if (!shown)
        return;
    // One changed person, family or person event is enough to rebuild, even if it belongs to
    // someone outside the view. Changes to other kinds, such as notes alone, skip the work.
    const bool relevant = std::any_of(changed.begin(), changed.end(), [](BaseObject *object) {
        return object->isKindOfEntity(QStringLiteral("Person"))
               || object->isKindOfEntity(QStringLiteral("Family"))
               || object->isKindOfEntity(QStringLiteral("PersonEvent"));
    });
    if (!relevant)
        return;
    auto fresh = std::dynamic_pointer_cast<PersonRelationsFreeformControlsDescription>(
        makeTopFreeformControlsDescription());
    // Null when no person is shown any more; the old content is then left alone.
    if (!fresh)
        return;
    // The sections are copied out before fresh is emptied, which keeps them alive, and fresh gives
    // them up before shown takes them, so they are not listed in two descriptions at once. fresh
    // itself ends with this method.
    std::vector<FreeformControlsSectionDescriptionPtr> sections = fresh->sections();
    fresh->setSections({});
    shown->setConnections(fresh->connections());
    shown->setSections(std::move(sections));
}
