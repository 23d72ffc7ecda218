/*
 * Builds the family editor from cards and carries out the changes they offer. The configuration
 * lists class names by section, the controller turns each name into a card, and the cards read the
 * family from their root object. Buttons and menus lead back to the controller, which changes the
 * model inside performUndoableChange(). Menus, person selection and questions can answer after the
 * editor has moved on, so their callbacks check again that the controller, and the family they
 * were made for, still apply.
 */
#include "core/edit/EditFamilyController.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/Question.h"
#include "core/dates/DateParser.h"
#include "core/edit/EditFormBuilder.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QPointer>

#include <algorithm>

namespace {

// The cast is unchecked, so the entity name is tested first. Null and objects of another entity
// both give null, which lets callers pass whatever root object they have.
Family *asFamily(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Family"))
               ? static_cast<Family *>(object)
               : nullptr;
}

} // namespace

// Configuration

QStringList EditFamilyControllerConfiguration::allAvailableSectionIdentifiers() const
{
    return {QStringLiteral("Header"), QStringLiteral("Main"), QStringLiteral("Additional")};
}

QHash<QString, QStringList>
EditFamilyControllerConfiguration::defaultSectionIdentifierToContentControllerClassNamesMap() const
{
    // The keys must match the section identifiers above, and the values are the names that
    // createContentControllerForClassName() compares. The first four cards are built there by
    // name; the five under Additional fall through to the shared cards.
    return {
        {QStringLiteral("Header"), {QStringLiteral("EditFamilyHeaderContentController")}},
        {QStringLiteral("Main"),
         {QStringLiteral("EditFamilyBaseEditParentContentController"),
          QStringLiteral("EditFamilyChildRelationsContentController"),
          QStringLiteral("EditFamilyEventsContentController")}},
        {QStringLiteral("Additional"),
         {QStringLiteral("EditNotesContentController"),
          QStringLiteral("EditSourceRelationsContentController"),
          QStringLiteral("EditMediaContentController"),
          QStringLiteral("EditLabelsContentController"),
          QStringLiteral("EditToDosContentController")}},
    };
}

QList<int> EditFamilyControllerConfiguration::allAvailableColumnsForSectionIdentifier(
    const QString &section) const
{
    // The header is limited to column 0. Any other section name, even an unknown one, gets columns
    // 0 and 1.
    if (section == QLatin1String("Header"))
        return {0};
    return {0, 1};
}

void EditFamilyControllerConfiguration::registerClass()
{
    // Each new controller calls this, but the static flag lets only the first call register. It is
    // set before registering, so a call made during registration returns at once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ConfigurationController::registerConfigurationClass(
        QStringLiteral("EditFamilyControllerConfiguration"),
        [] { return new EditFamilyControllerConfiguration; });
    // The title is passed as a function, so its text is looked up when asked for and not fixed at
    // registration.
    registerConfigureableController(
        {QStringLiteral("EditFamilyController"),
         QStringLiteral("EditFamilyControllerConfiguration"),
         [] { return coreEditText(QStringLiteral("_EditFamily_EditorTitle")); }});
}

// Cards

void EditFamilyHeaderContentController::configureHeader()
{
    Family *family = asFamily(rootObject());
    if (!family)
        return;
    const QString name = family->objectDescription();
    setLargeTitle(name.isEmpty() ? coreEditText(QStringLiteral("_EditFamily_Unnamed")) : name);
    const QString married = DateParser::displayStringForDateString(family->cachedMarriageDate());
    // Both subtitles are written on every pass, with an empty string when there is nothing to
    // show. A marriage date or the last child that has been removed therefore leaves no old text
    // behind.
    setSubtitle(0,
                married.isEmpty()
                    ? QString()
                    : coreEditText(QStringLiteral("_EditFamily_MarriedFormat")).arg(married),
                true);
    const int children = int(family->children().size());
    setSubtitle(
        1, children ? coreEditText(QStringLiteral("_EditFamily_ChildrenCountFormat")).arg(children)
                    : QString());
}

// Adds the partners to what the base class observes, so changes to their own data count for the
// header too. Children are left out because the header shows only how many there are.
QSet<BaseObject *> EditFamilyHeaderContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditHeaderContentController::observedObjects();
    if (Family *family = asFamily(rootObject())) {
        if (family->man())
            objects.insert(family->man());
        if (family->woman())
            objects.insert(family->woman());
    }
    return objects;
}

// The relation name is empty here, where the children's card passes "children": the partners are
// two single references, so objectsForRows() has to gather them.
EditFamilyBaseEditParentContentController::EditFamilyBaseEditParentContentController(
    BaseEditController *c)
    : EditFamilyMembersContentController(
          c, QStringLiteral("EditFamilyBaseEditParentContentController"), QString(),
          coreEditText(QStringLiteral("_EditCard_Partners")), QStringLiteral("EditFamilyMaskIcon"))
{
}

// Gives zero to two rows, the man before the woman. A missing partner is skipped and not added as
// null, because configureRow() uses the row's object without a test.
ObjectList EditFamilyBaseEditParentContentController::objectsForRows() const
{
    ObjectList partners;
    if (Family *family = asFamily(rootObject())) {
        if (family->man())
            partners.push_back(family->man());
        if (family->woman())
            partners.push_back(family->woman());
    }
    return partners;
}

void EditFamilyBaseEditParentContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *partner = static_cast<Person *>(row->object());
    Family *family = asFamily(rootObject());
    // Rows hold only the family's man or woman, so whoever is not the man is labelled as the
    // woman.
    const QString role = family && family->man() == partner
                             ? coreEditText(QStringLiteral("_EditFamily_Man"))
                             : coreEditText(QStringLiteral("_EditFamily_Woman"));
    row->setTexts(partner->fullName(),
                  DateParser::displayStringForDateString(partner->cachedBirthDate()), role);
    row->setPlatformIcon(partner->objectIcon());
}

void EditFamilyBaseEditParentContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditFamilyController *>(editController());
    Family *family = asFamily(rootObject());
    // With both roles filled there is nobody to add, so the button is taken away. It must be
    // cleared explicitly, since an earlier pass may have set it: with only a man the button shows,
    // and once a woman is added the next pass removes it.
    if (!controller || !family || (family->man() && family->woman())) {
        setBarControlsDescription(nullptr);
        return;
    }
    // The bar may outlive the controller. The QPointer turns null when the controller is
    // destroyed, and the menu is then empty.
    QPointer<EditFamilyController> guard(controller);
    setBarControlsDescription(EditFormBuilder::barWithMenuButtons(
        controller,
        {{QStringLiteral("addPartner"),
          coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsPartnerMenuItem")),
          [guard] { return guard ? guard->menuItemsForAddingPartner() : FreeformControlsMenuItems(); }}}));
}

// Used for partners and children alike. A row without an object and a read-only editor both refuse
// removal.
bool EditFamilyMembersContentController::canRemoveRow(const BaseEditListContentControllerRow *row) const
{
    return row && row->object() && editController() && !editController()->isReadOnly();
}

// Asks canRemoveRow() again, so a call that did not come through an enabled control is refused
// too. The card does not say whether the person is a partner or a child; removePersonFromFamily()
// finds that out.
void EditFamilyMembersContentController::removeRow(BaseEditListContentControllerRow *row)
{
    if (auto *controller = qobject_cast<EditFamilyController *>(editController()); controller && canRemoveRow(row))
        controller->removePersonFromFamily(static_cast<Person *>(row->object()));
}

QString EditFamilyMembersContentController::removeRowTitle(const BaseEditListContentControllerRow *) const
{
    return coreEditText(QStringLiteral("_EditPerson_RemoveRelationshipMenuItem"));
}

// Naming the "children" relation is enough for the base class to list the rows, so this card has
// no objectsForRows() of its own.
EditFamilyChildRelationsContentController::EditFamilyChildRelationsContentController(
    BaseEditController *c)
    : EditFamilyMembersContentController(
          c, QStringLiteral("EditFamilyChildRelationsContentController"),
          QStringLiteral("children"), coreEditText(QStringLiteral("_EditCard_Children")),
          QStringLiteral("EditFamilyMaskIcon"))
{
}

void EditFamilyChildRelationsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *child = static_cast<Person *>(row->object());
    row->setTexts(child->fullName(),
                  DateParser::displayStringForDateString(child->cachedBirthDate()), QString());
    row->setPlatformIcon(child->objectIcon());
}

// A family can take any number of children, so the button is set on every pass and not cleared as
// it is for partners. On a read-only editor the menu behind it comes back empty.
void EditFamilyChildRelationsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditFamilyController *>(editController());
    if (!controller)
        return;
    QPointer<EditFamilyController> guard(controller);
    setBarControlsDescription(EditFormBuilder::barWithMenuButtons(
        controller,
        {{QStringLiteral("addChild"),
          coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsChildMenuItem")),
          [guard] { return guard ? guard->menuItemsForAddingChild() : FreeformControlsMenuItems(); }}}));
}

// Proposes a marriage until the family has one, and an engagement after that. A family with no
// events gets Marriage; one with a marriage gets Engagement, even if it already has an engagement.
// Without a family the answer is Engagement as well.
QString EditFamilyEventsContentController::nextEventTypeIdentifier() const
{
    Family *family = asFamily(rootObject());
    if (family &&
        !family->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage")))
        return QStringLiteral("_FamilyEvent_Marriage");
    return QStringLiteral("_FamilyEvent_Engagement");
}

// Controller

EditFamilyController::EditFamilyController(ManagedObjectContext *context,
                                           CoreDataPackageController *packageController,
                                           QObject *parent)
    : BaseEditController(context, packageController, parent)
{
    EditFamilyControllerConfiguration::registerClass();
}

// Null when nothing is shown or the root object is not a family. The actions below start from this
// and must test it.
Family *EditFamilyController::family() const
{
    return asFamily(currentContentProvider() ? currentContentProvider()->rootObject() : nullptr);
}

// A missing root, another entity and a family without a description all fall back to the editor's
// general title, whereas the header shows the text for an unnamed family.
QString EditFamilyController::localizedTitleForRootObject(BaseObject *root)
{
    Family *family = asFamily(root);
    const QString name = family ? family->objectDescription() : QString();
    return name.isEmpty() ? coreEditText(QStringLiteral("_EditFamily_EditorTitle")) : name;
}

QString EditFamilyController::titlePlatformIconForRootObject(BaseObject *root)
{
    Q_UNUSED(root)
    return QStringLiteral("EditFamilyMaskIcon");
}

// Names that belong to this editor are tried first and the rest go to the shared factory. A new
// family card needs a branch here as well as its entry in the configuration.
BaseEditContentControllerPtr
EditFamilyController::createContentControllerForClassName(const QString &name)
{
    if (name == QLatin1String("EditFamilyHeaderContentController"))
        return std::make_shared<EditFamilyHeaderContentController>(this);
    if (name == QLatin1String("EditFamilyBaseEditParentContentController"))
        return std::make_shared<EditFamilyBaseEditParentContentController>(this);
    if (name == QLatin1String("EditFamilyChildRelationsContentController"))
        return std::make_shared<EditFamilyChildRelationsContentController>(this);
    if (name == QLatin1String("EditFamilyEventsContentController"))
        return std::make_shared<EditFamilyEventsContentController>(this);
    return createSharedEditContentController(this, name);
}

// Tells an empty database apart from one where no family is selected. Without a context it can't
// know, and uses the second text.
QString EditFamilyController::placeholderTitle() const
{
    if (managedObjectContext() && !managedObjectContext()->anyFamilyInContextPresent())
        return coreEditText(QStringLiteral("_EditFamilyController_NoFamiliesPlaceholder_Title"));
    return coreEditText(QStringLiteral("_EditFamilyController_NoFamilySelectedPlaceholder_Title"));
}

QString EditFamilyController::placeholderButtonText() const
{
    return coreEditText(
        QStringLiteral("_EditFamilyController_NoFamiliesPlaceholder_AddFamilyButton"));
}

std::function<void()> EditFamilyController::placeholderButtonAction()
{
    // The function keeps a plain pointer to the controller, so it may be called only while the
    // controller exists.
    return [this] { addNewFamily(); };
}

Family *EditFamilyController::addNewFamily()
{
    Family *created = nullptr;
    // The new family is shown only after the change has succeeded; a refused change returns null
    // and leaves the current content in place.
    if (!performUndoableChange(coreEditText(QStringLiteral("_EditFamily_AddFamilyAction")),
                               [&] { created = managedObjectContext()->createNewFamily(); }))
        return nullptr;
    setNewContentProviderWithRootObject(created, {}, true);
    return created;
}

Person *EditFamilyController::addNewPartner()
{
    Family *f = family();
    // Both roles filled means there is no free place, so no person is created that would belong to
    // nobody.
    if (!f || (f->man() && f->woman()))
        return nullptr;
    Person *partner = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddPartnerAction")), [&] {
        partner = managedObjectContext()->createNewPerson();
        // The free role decides the gender, man first. With neither set the new person is male and
        // becomes the man; with a man present the new person is female and becomes the woman.
        // Creating and linking share one change, so one undo takes back both.
        if (!f->man()) {
            partner->setGender(Person::Male);
            f->setMan(partner);
        } else {
            partner->setGender(Person::Female);
            f->setWoman(partner);
        }
    });
    return partner;
}

Person *EditFamilyController::addNewChild()
{
    Family *f = family();
    if (!f)
        return nullptr;
    // Stays null if the change is refused, which is what the test before requestEditForObject()
    // relies on.
    Person *child = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddChildAction")), [&] {
        child = managedObjectContext()->createNewPerson();
        // The last name comes from the man, or from the woman if there is no man. With neither
        // partner the child starts without one.
        Person *namer = f->man() ? f->man() : f->woman();
        if (namer)
            child->setLastName(namer->lastName());
        f->addChildToFamily(child);
    });
    // The new child is edited next, in its own editor and in editing mode.
    if (child)
        requestEditForObject(child, true);
    return child;
}

void EditFamilyController::selectExistingPartner(QObject *sender)
{
    selectExistingPerson(false, sender);
}

void EditFamilyController::selectExistingChild(QObject *sender)
{
    selectExistingPerson(true, sender);
}

void EditFamilyController::selectExistingPerson(bool asChild, QObject *sender)
{
    Family *f = family();
    if (!f || isReadOnly() || (!asChild && f->man() && f->woman()))
        return;
    // People already in the family are excluded, so a partner can't be picked as a child of the
    // same family or a child picked twice.
    QList<Person *> excluded;
    for (BaseObject *member : f->allPersonsInFamily())
        excluded.append(static_cast<Person *>(member));
    QPointer<EditFamilyController> self(this);
    sendRequest([&](EditControllerDelegate *d) {
        // The choice may arrive much later, so the callback keeps a QPointer to the controller and
        // a copy of the exclusions. It does nothing if the controller is gone, nobody was chosen,
        // either object was deleted, or another family is now shown.
        return d->editControllerWantsUserInterfaceToSelectPerson(
            this, excluded, sender, [self, f, asChild, excluded](Person *chosen) {
                if (!self || !chosen || chosen->isDeleted() || f->isDeleted() || self->family() != f
                    || excluded.contains(chosen))
                    return;
                if (asChild) {
                    self->performUndoableChange(coreEditText(QStringLiteral("_EditPerson_ChooseChildAction")),
                                                [&] { f->addChildToFamily(chosen); });
                    return;
                }
                // The missing partner may have been added while the selection was open, so the
                // roles are tested again before one is filled.
                if (f->man() && f->woman())
                    return;
                self->performUndoableChange(coreEditText(QStringLiteral("_EditPerson_ChoosePartnerAction")), [&] {
                    // As for a new partner, the man's role is filled first. The chosen person
                    // keeps their own gender; only the family's reference is set.
                    if (!f->man())
                        f->setMan(chosen);
                    else
                        f->setWoman(chosen);
                });
            });
    });
}

FreeformControlsMenuItems EditFamilyController::menuItemsForAddingPartner()
{
    return menuItemsForAdding(false);
}

FreeformControlsMenuItems EditFamilyController::menuItemsForAddingChild()
{
    return menuItemsForAdding(true);
}

// Returns no items without a family or on a read-only editor. It doesn't test for a free partner
// role: addNewPartner() and selectExistingPerson() do that themselves and then change nothing.
FreeformControlsMenuItems EditFamilyController::menuItemsForAdding(bool asChild)
{
    FreeformControlsMenuItems items;
    Family *shownFamily = family();
    if (!shownFamily || isReadOnly())
        return items;
    QPointer<EditFamilyController> self(this);
    // A menu can stay open while the editor turns to another family. This returns the controller
    // only if it still shows the family the menu was made for, so a late click can't change a
    // different one.
    auto shown = [self, shownFamily]() -> EditFamilyController * {
        return self && self->family() == shownFamily && !shownFamily->isDeleted() ? self.data() : nullptr;
    };
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditPerson_AddNewPersonMenuItem")), [shown, asChild](FreeformControlsMenuItem *) {
            if (EditFamilyController *c = shown())
                asChild ? void(c->addNewChild()) : void(c->addNewPartner());
        }));
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditPerson_AddExistingPersonMenuItem")), [shown, asChild](FreeformControlsMenuItem *) {
            if (EditFamilyController *c = shown())
                c->selectExistingPerson(asChild, nullptr);
        }));
    return items;
}

bool EditFamilyController::removePersonFromFamily(Person *person)
{
    Family *f = family();
    if (!f || !person || isReadOnly())
        return false;
    const ObjectList &children = f->children();
    // Worked out before the change, because the list is held by reference and removing the child
    // alters it.
    const bool isChild = std::find(children.begin(), children.end(), person) != children.end();
    // A person outside the family ends here, so no empty undo step is made.
    if (!isChild && f->man() != person && f->woman() != person)
        return false;
    return performUndoableChange(coreEditText(QStringLiteral("_EditPerson_RemoveRelationshipAction")), [&] {
        if (isChild)
            f->removeChildFromFamily(person);
        // These are separate tests and not alternatives, so every link the person has to this
        // family goes in the same undo step.
        if (f->man() == person)
            f->setMan(nullptr);
        if (f->woman() == person)
            f->setWoman(nullptr);
    });
}

void EditFamilyController::deleteCurrentFamily()
{
    deleteFamily(family());
}

// The target need not be the family shown. Null, deleted families and a read-only editor are
// turned away before any question is asked.
void EditFamilyController::deleteFamily(Family *target)
{
    if (!target || target->isDeleted() || isReadOnly())
        return;
    const QString name = target->objectDescription().isEmpty()
                             ? coreEditText(QStringLiteral("_EditFamily_Unnamed"))
                             : target->objectDescription();
    Question question(
        coreEditText(QStringLiteral("_EditFamilyController_DeleteFamilyQuestion")).arg(name));
    // Each arg() fills the lowest numbered placeholder left, so the order here is fixed by the
    // text: events, notes, media, children. A family with 2 events, 1 note, no media and 3
    // children fills them with 2, 1, 0 and 3.
    question.setInformative(
        coreEditText(QStringLiteral("_EditFamilyController_DeleteFamilyInformative"))
            .arg(target->events().size())
            .arg(target->toMany(QStringLiteral("notes")).size())
            .arg(target->toMany(QStringLiteral("mediaRelations")).size())
            .arg(target->children().size()));
    question.setOkButtonTitle(coreEditText(QStringLiteral("_EditPersonController_DeleteButton")));
    question.setCancelButtonTitle(
        coreEditText(QStringLiteral("_EditPersonController_CancelButton")));
    question.setIconName(QStringLiteral("EditFamilyMaskIcon"));
    // The identifier is the same for every family, so a choice stored under it is not tied to one
    // of them.
    question.setQuestionIdentifierToTrackDoNotAskAgain(
        QStringLiteral("EditFamilyController_DeleteFamily"));
    QPointer<EditFamilyController> self(this);
    // The answer may come after the editor has closed or the family was deleted another way, so
    // both are checked again. Any answer other than OK leaves the family alone.
    askQuestion(question, [self, target](int answer) {
        if (!self || answer != Question::OKAnswer || target->isDeleted())
            return;
        self->performUndoableChange(coreEditText(QStringLiteral("_EditFamily_DeleteFamilyAction")),
                                    [&] { self->managedObjectContext()->removeFamily(target); });
    });
}
