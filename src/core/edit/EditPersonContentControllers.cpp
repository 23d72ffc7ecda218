/*
 * Fills the cards of a person's edit pane: the header, the names and gender form, and the lists of
 * events, facts and relatives. Each card reads its root object afresh when it is configured and
 * turns it into titles, rows and form controls. List cards take their rows from objectsForRows(),
 * fill them in configureRow() and set up placeholder and add buttons in configureCard(). Changes
 * go back through the edit controller, as undoable changes or as requests to its delegate.
 * Callbacks that may run later hold the controller in a QPointer and test it before use. Cards
 * whose text comes from neighbouring objects also name those objects for observation.
 */
#include "core/edit/EditPersonContentControllers.h"

#include "core/dates/DateParser.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditPersonController.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsNotesControlDescription.h"
#include "core/forms/FreeformControlsSourceRelationsControlDescription.h"
#include "core/edit/EditControllerDelegate.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/model/SourceRelation.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/FamilyEvent.h"
#include "core/model/PersonEvent.h"

#include <QPointer>

#include <algorithm>

namespace {

// Gives null for a null object and for one of another entity, such as a Family root, so callers
// test the result instead of checking the entity themselves. The static_cast is valid only because
// the entity test comes first.
Person *asPerson(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Person"))
               ? static_cast<Person *>(object)
               : nullptr;
}

// The default branch covers Person::UnknownGender and any number not listed, so a stored value
// outside the enum still gets a text. The gender menu, the viewing label and the role in a
// parent's row share these words.
QString genderText(int gender)
{
    switch (gender) {
    case Person::Male:
        return coreEditText(QStringLiteral("_EditPerson_GenderMale"));
    case Person::Female:
        return coreEditText(QStringLiteral("_EditPerson_GenderFemale"));
    case Person::Intersex:
        return coreEditText(QStringLiteral("_EditPerson_GenderIntersex"));
    default:
        return coreEditText(QStringLiteral("_EditPerson_GenderUnknown"));
    }
}

// Child leaves the switch and takes the return below it, so a value outside the enum also ends
// with a title. With no default branch, a compiler can warn when a new Relative has no case.
QString addRelativeTitle(PersonRelationsFormBuilder::Relative relative)
{
    switch (relative) {
    case PersonRelationsFormBuilder::Father:
        return coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsFatherMenuItem"));
    case PersonRelationsFormBuilder::Mother:
        return coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsMotherMenuItem"));
    case PersonRelationsFormBuilder::Partner:
        return coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsPartnerMenuItem"));
    case PersonRelationsFormBuilder::Child:
        break;
    }
    return coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsChildMenuItem"));
}

// The cast is unchecked: the caller must pass an Event. An event without a type gives an empty
// string.
QString eventTypeName(BaseObject *event)
{
    ConclusionType *type = static_cast<Event *>(event)->conclusionType();
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

// What an event's citations label says: the first source cited and how many more.
QString eventCitationsText(const BaseObject *event)
{
    // With no citations the label's text is the invitation to add one. With three, the first
    // source is named and the number passed is 3 - 1 = 2, the ones not named.
    const ObjectList &relations = event->toMany(QStringLiteral("sourceRelations"));
    if (relations.empty())
        return coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddButton"));
    // A citation can lack its source; a general word for a citation then stands in for the
    // source's description.
    BaseObject *source = relations.front()->toOne(QStringLiteral("source"));
    const QString first =
        source ? source->objectDescription() : coreEditText(QStringLiteral("_EditSourceRelationsInPopover_Citation"));
    return relations.size() == 1
               ? coreEditText(QStringLiteral("_EditEvent_CitedSourceFormat")).arg(first)
               : coreEditText(QStringLiteral("_EditEvent_CitedSourcesFormat")).arg(first).arg(relations.size() - 1);
}

// One note is named by its title or first words, while several are only counted: three notes give
// the number 3, not 2 as the citations text would, because no note is named beside it.
QString eventNotesText(const BaseObject *event)
{
    const ObjectList &notes = event->toMany(QStringLiteral("notes"));
    if (notes.empty())
        return coreEditText(QStringLiteral("_EditNotesInPopover_AddNoteButton"));
    if (notes.size() == 1)
        return coreEditText(QStringLiteral("_EditEvent_NoteFormat")).arg(noteDisplayTitle(notes.front()));
    return coreEditText(QStringLiteral("_EditEvent_NotesFormat")).arg(notes.size());
}

// The citations and notes of an event in its row: labels that open their popover editors,
// shown while editing and, while viewing, where the event has any. A shown row keeps its
// labels, so their texts are read from the event when shown.
void addEventLinks(BaseEditController *controller, EditFormBuilder &builder, BaseObject *event, bool editing)
{
    // Both flags are taken once, when the row's form is built, and decide which labels exist. The
    // texts are read later by the getters. While viewing an event with neither, the function
    // returns before a section is begun, so the row gets no empty section.
    const bool cited = !event->toMany(QStringLiteral("sourceRelations")).empty();
    const bool noted = !event->toMany(QStringLiteral("notes")).empty();
    if (!editing && !cited && !noted)
        return;
    builder.beginSection(QStringLiteral("EventLinks"));
    builder.currentSection()->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::rows(int(8 * controller->controlSizeModeScaling()), 4)});
    // Generic because the two labels have different description types, while the steps to set them
    // up are the same. The text function is a plain pointer that the value getter copies along
    // with the event, so the getter does not depend on this call's locals. It tests isDeleted()
    // first, so a deleted event gives an empty text instead of having its citations or notes read.
    auto link = [&](auto label, QString (*text)(const BaseObject *)) {
        label->setObjectForValue(event);
        label->setValueGetter([event, text] { return QVariant(event->isDeleted() ? QString() : text(event)); });
        label->setLook(1);
        // Follows the controller's read-only state and not the editing mode, so a label shown
        // while viewing stays editable if the controller allows changes.
        label->setEditable(!controller->isReadOnly());
        builder.addControl(label);
    };
    if (editing || cited)
        link(std::make_shared<FreeformControlsSourceRelationsControlDescription>(QStringLiteral("citations")),
             eventCitationsText);
    if (editing || noted) {
        // Without notes the label adds one and opens it for typing (a label of its own, so that
        // the row takes the other one once the note is there).
        auto label = std::make_shared<FreeformControlsNotesControlDescription>(noted ? QStringLiteral("notes")
                                                                                      : QStringLiteral("addNote"));
        // Only reached while editing, since the condition above lets an event without notes
        // through in that mode alone.
        if (!noted)
            label->setPopoverAuxiliaryInformation({{EditNotesInPopoverController::AddNewNoteKey, true}});
        link(label, eventNotesText);
    }
}

} // namespace

// A source chosen by the user becomes a citation of the object, as one undo step.
void citeSourceOnObject(BaseEditController *controller, BaseObject *object)
{
    // Asks the delegate to let the user choose a source and creates the citation only in the
    // callback. Nothing changes if no source comes back.
    if (!controller || !object || controller->isReadOnly())
        return;
    // The callback can run after this function has returned, so it copies the guard and the object
    // pointer instead of referring to the parameters.
    QPointer<BaseEditController> guard(controller);
    controller->sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToSelectSource(controller, nullptr, [guard, object](BaseObject *source) {
            // The world may have changed while the user was choosing: the controller may be gone,
            // or the source or the object deleted. The entity is checked too, because the callback
            // receives a plain BaseObject. These tests must stay ahead of the undoable change, or
            // a rejected choice would still start one.
            if (!guard || !source || source->isDeleted() || object->isDeleted()
                || !source->isKindOfEntity(QStringLiteral("Source")))
                return;
            guard->performUndoableChange(coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddAction")), [&] {
                // Creation can give null, so the default ratings are set only on a citation that
                // exists. Both happen inside the one change, so a single undo takes back the
                // citation with its ratings.
                if (SourceRelation *created = SourceRelation::createSourceRelation(object, source))
                    created->takeDefaultRatings();
            });
        });
    });
}

// Header

void EditPersonHeaderContentController::configureHeader()
{
    // For a root that is not a person the header is left as the base class has it.
    Person *person = asPerson(rootObject());
    if (!person)
        return;
    const QString name = person->fullName();
    setLargeTitle(name.isEmpty() ? coreEditText(QStringLiteral("_EditPerson_Unnamed")) : name);
    const QString birth = DateParser::displayStringForDateString(person->cachedBirthDate());
    const QString death = DateParser::displayStringForDateString(person->cachedDeathDate());
    // Stays empty when neither date has a display text. With both, one format takes birth and
    // death together; with one, the born or died format takes that date alone.
    QString lifeDates;
    if (!birth.isEmpty() && !death.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_LifeDatesFormat")).arg(birth, death);
    else if (!birth.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_BornFormat")).arg(birth);
    else if (!death.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_DiedFormat")).arg(death);
    // The three subtitle slots are set on each run, with an empty string where there is nothing to
    // show, so that a slot does not keep text from an earlier run, for example after the birth
    // place was removed.
    setSubtitle(0, lifeDates, true);
    PersonEvent *birthEvent = person->birthEvent();
    BaseObject *place = birthEvent ? birthEvent->assignedPlace() : nullptr;
    setSubtitle(1, place ? place->objectDescription() : QString());
    setSubtitle(2, person->isStartPerson() ? coreEditText(QStringLiteral("_EditPerson_StartPerson"))
                                           : QString());
}

QSet<BaseObject *> EditPersonHeaderContentController::observedObjects() const
{
    // configureHeader() takes the place from the birth event and not from the person, so the event
    // and its place join the base class's set. Text read from a further object there needs that
    // object added here as well.
    QSet<BaseObject *> objects = BaseEditHeaderContentController::observedObjects();
    if (Person *person = asPerson(rootObject())) {
        if (PersonEvent *birth = person->birthEvent()) {
            objects.insert(birth);
            if (birth->assignedPlace())
                objects.insert(birth->assignedPlace());
        }
    }
    return objects;
}

// Names

void EditPersonNamesContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    Person *person = asPerson(rootObject());
    if (!person)
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_Names")));
    setPlatformIcon(QStringLiteral("EditPersonMaskIcon"));
    const bool editing = isInEditingMode();
    EditFormBuilder form(editController(), description, editing);
    form.beginSection(QStringLiteral("Names"));
    // One row per text field, in the order the fields appear: the property key, the title's key
    // and the undo action's key. The property key also serves as the control's identifier, so it
    // must be unique within the form.
    const struct
    {
        const char *key;
        const char *title;
        const char *action;
    } names[] = {
        {"namePrefix", "_EditPerson_NamePrefix", "_EditPerson_ChangeNamePrefix"},
        {"firstName", "_EditPerson_FirstName", "_EditPerson_ChangeFirstName"},
        {"nameMiddle", "_EditPerson_MiddleName", "_EditPerson_ChangeMiddleName"},
        {"lastName", "_EditPerson_LastName", "_EditPerson_ChangeLastName"},
        {"nameSuffix", "_EditPerson_NameSuffix", "_EditPerson_ChangeNameSuffix"},
    };
    for (const auto &name : names) {
        const QString key = QLatin1String(name.key);
        form.addText(key, person, key, coreEditText(QLatin1String(name.title)),
                     coreEditText(QLatin1String(name.action)));
    }
    const QString genderTitle = coreEditText(QStringLiteral("_EditPerson_Gender"));
    const QString genderAction = coreEditText(QStringLiteral("_EditPerson_ChangeGender"));
    if (editing) {
        auto popup = std::make_shared<FreeformControlsPopupButtonControlDescription>(
            QStringLiteral("gender"));
        FreeformControlsMenuItems items;
        // The menu has its own order, independent of the enum's numbers, because each item carries
        // its gender's number both as represented object and in its action.
        for (int gender : {int(Person::Male), int(Person::Female), int(Person::UnknownGender),
                           int(Person::Intersex)}) {
            auto item = std::make_shared<FreeformControlsMenuItem>(genderText(gender));
            item->setRepresentedObject(gender);
            // A plain pointer on purpose: the popup holds its items and the items hold their
            // actions, so a shared pointer captured here would form a cycle and the popup would
            // never be freed. The pointer is good for as long as the popup lives.
            FreeformControlsPopupButtonControlDescription *raw = popup.get();
            item->setAction(
                [raw, gender](FreeformControlsMenuItem *) { raw->assignValue(gender); });
            items.push_back(item);
        }
        popup->setItems(std::move(items));
        EditFormBuilder::bind(editController(), popup.get(), person, QStringLiteral("gender"),
                              genderAction);
        popup->setTitleLabel(genderTitle);
        form.addControl(popup);
    } else {
        // While viewing, a label bound to the same property replaces the popup. The bound value is
        // the stored number, so the formatter turns it into words; a value that does not convert
        // becomes 0 through toInt().
        auto label =
            std::make_shared<FreeformControlsLabelControlDescription>(QStringLiteral("gender"));
        EditFormBuilder::bind(editController(), label.get(), person, QStringLiteral("gender"),
                              genderAction);
        label->setLabelStringFormatter(
            [](const QVariant &value, bool) { return genderText(value.toInt()); });
        label->setTitleLabel(genderTitle);
        label->setEditable(false);
        form.addControl(label);
    }
}

// Events

EditPersonEventsContentController::EditPersonEventsContentController(BaseEditController *c)
    : EditPersonEventsContentController(c, QStringLiteral("EditPersonEventsContentController"))
{
}

// Takes the class name as a parameter so that the same events card can be made under another name.
// The rest of the class allows for this: adding an event handles a Family root as well as a
// Person.
EditPersonEventsContentController::EditPersonEventsContentController(BaseEditController *c,
                                                                     const QString &className)
    : EditObjectsListContentController(c, className, QStringLiteral("events"),
                                       coreEditText(QStringLiteral("_EditCard_Events")),
                                       QStringLiteral("EditCategoryMaskIcon"))
{
    // The fields are filled by position: rule, undo action, menu title, question, informative
    // text. Four of them are strings, so swapping two would still compile and show the wrong
    // words.
    setRemoval({DeleteObjectAfterAsking, QStringLiteral("_EditEventController_DeleteEventAction"),
                QStringLiteral("_EditList_DeleteEventMenuItem"),
                QStringLiteral("_EditEventController_DeleteEventQuestion"),
                QStringLiteral("_EditEventController_DeleteEventInformative")});
}

// Sorts its own copy of the list, so the stored order of the key is not touched by showing the
// card.
ObjectList EditPersonEventsContentController::objectsForRows() const
{
    ObjectList events = EditObjectsListContentController::objectsForRows();
    // Dated events in date order, undated ones after them in their stored order.
    std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Event *>(a)->dateForSorting();
        const QDate db = static_cast<Event *>(b)->dateForSorting();
        // If just one of the two has a date, that one goes first. Two undated events compare as
        // equal in both directions, which the sort needs for a consistent order and which lets it
        // keep their stored order. Stored as 1900, undated, 1850, the rows come out as 1850, 1900,
        // undated.
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    return events;
}

void EditPersonEventsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    // Set in both cases: the empty string takes the placeholder away once there is an event.
    setSmallPlaceholder(objectsForRows().empty()
                            ? coreEditText(QStringLiteral("_EditPerson_NoEventsPlaceholder"))
                            : QString());
    BaseEditController *controller = editController();
    // The event type is worked out when the button is pressed, not when the bar is built, so it
    // fits the events the person has at that moment.
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller,
        {{QStringLiteral("addEvent"), coreEditText(QStringLiteral("_EditPerson_AddEvent")),
          [this] { addNewEventWithConclusionTypeIdentifier(nextEventTypeIdentifier()); }}}));
}

// Offers what is still lacking: for a person without events, birth, then death once there is a
// birth event, then residence from there on. A person with a death but no birth is offered birth,
// since that test comes first.
QString EditPersonEventsContentController::nextEventTypeIdentifier() const
{
    Person *person = asPerson(rootObject());
    if (!person || !person->birthEvent())
        return QStringLiteral("_PersonEvent_Birth");
    if (!person->deathEvent())
        return QStringLiteral("_PersonEvent_Death");
    return QStringLiteral("_PersonEvent_Residence");
}

// Serves person and family roots, each through its own method of the same name. The result is null
// without a root, and stays null for a root of another entity. The local is filled by reference
// inside the undoable change and read straight after it, so this relies on the change running
// before performUndoableChange() returns.
BaseObject *EditPersonEventsContentController::addNewEventWithConclusionTypeIdentifier(
    const QString &identifier)
{
    BaseObject *root = rootObject();
    if (!root)
        return nullptr;
    BaseObject *event = nullptr;
    editController()->performUndoableChange(
        coreEditText(QStringLiteral("_EditPerson_AddEventAction")), [&] {
            if (Person *person = asPerson(root))
                event = person->addNewEventWithConclusionTypeIdentifier(identifier);
            else if (root->isKindOfEntity(QStringLiteral("Family")))
                event = static_cast<Family *>(root)->addNewEventWithConclusionTypeIdentifier(
                    identifier);
        });
    return event;
}

void EditPersonEventsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    // The cast relies on the rows coming from the "events" key. An override that puts other
    // objects into objectsForRows() would break it, as well as the sorting there.
    auto *event = static_cast<Event *>(row->object());
    BaseObject *place = event->assignedPlace();
    row->setTexts(eventTypeName(event), DateParser::displayStringForDateString(event->date()),
                  place ? place->objectDescription() : QString());
    row->setPlatformIcon(event->objectIcon());
    // A row has two faces: the three short texts set above, and this form with the date and place
    // controls. The form is built anew on each configuration, for the mode the card is in at that
    // time.
    auto form = std::make_shared<FreeformControlsDescription>();
    EditFormBuilder builder(editController(), form.get(), isInEditingMode());
    builder.beginSection(QStringLiteral("Event"));
    builder.addLabel(QStringLiteral("type"), eventTypeName(event));
    builder.addDate(QStringLiteral("date"), event, coreEditText(QStringLiteral("_EditEvent_Date")),
                    coreEditText(QStringLiteral("_EditEvent_ChangeDate")));
    builder.addPlace(QStringLiteral("place"), event,
                     coreEditText(QStringLiteral("_EditEvent_Place")),
                     coreEditText(QStringLiteral("_EditEvent_ChangePlace")));
    // Comes last because it may begin a section of its own; controls added after it would no
    // longer land in "Event".
    addEventLinks(editController(), builder, event, isInEditingMode());
    row->setControlsDescription(form);
}

// Lists what the row's texts are drawn from besides the event itself. A citation and its source
// are both needed: the citation can point to another source, and the source can be renamed, and
// either changes the label. Notes are here because a single note is shown by its title.
ObjectList
EditPersonEventsContentController::additionalObservedObjectsForRow(BaseObject *object) const
{
    ObjectList observed{static_cast<Event *>(object)->assignedPlace()};
    for (BaseObject *relation : object->toMany(QStringLiteral("sourceRelations"))) {
        observed.push_back(relation);
        observed.push_back(relation->toOne(QStringLiteral("source")));
    }
    for (BaseObject *note : object->toMany(QStringLiteral("notes")))
        observed.push_back(note);
    return observed;
}

FreeformControlsMenuItems
EditPersonEventsContentController::additionalMenuItemsForRow(BaseEditListContentControllerRow *row)
{
    FreeformControlsMenuItems items;
    BaseEditController *controller = editController();
    // Both extra items change the tree, so a read-only controller gets none.
    if (!row || !row->object() || !controller || controller->isReadOnly())
        return items;
    // The items' actions run when the user picks them, which may be after the controller is gone;
    // the guard turns them into no-ops then. The wrapped functions receive the event as an
    // argument and the menu actions copy the wrappers, so nothing refers to this call's locals.
    QPointer<BaseEditController> guard(controller);
    auto cite = whileShown(row->object(), [guard](BaseObject *event) {
        if (guard)
            citeSourceOnObject(guard, event);
    });
    auto addMedia = whileShown(row->object(), [guard](BaseObject *event) {
        if (guard)
            guard->sendRequest([&](EditControllerDelegate *d) {
                return d->editControllerWantsUserInterfaceToAddMedia(guard, event);
            });
    });
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddButton")),
        [cite](FreeformControlsMenuItem *) { cite(); }));
    items.push_back(std::make_shared<FreeformControlsMenuItem>(
        coreEditText(QStringLiteral("_EditMedia_AddMediaAction")),
        [addMedia](FreeformControlsMenuItem *) { addMedia(); }));
    return items;
}

// Facts

EditPersonFactsContentController::EditPersonFactsContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditPersonFactsContentController"), QStringLiteral("facts"),
          coreEditText(QStringLiteral("_EditCard_Facts")), QStringLiteral("EditCategoryMaskIcon"))
{
    // As for events, the object is deleted after a question. The question is the facts' own, while
    // the informative text is shared with events, so a change to that text shows in both places.
    setRemoval({DeleteObjectAfterAsking, QStringLiteral("_EditFactController_DeleteFactAction"),
                QStringLiteral("_EditList_DeleteFactMenuItem"),
                QStringLiteral("_EditFactController_DeleteFactQuestion"),
                QStringLiteral("_EditEventController_DeleteEventInformative")});
}

// Reads the fact through its keys, without casting to a model class. A missing type gives an empty
// title. The order differs from an event's row: here the value is second and the date third.
void EditPersonFactsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    BaseObject *fact = row->object();
    BaseObject *type = fact->toOne(QStringLiteral("conclusionType"));
    row->setTexts(
        type ? type->objectDescription() : QString(),
        fact->value(QStringLiteral("value")).toString(),
        DateParser::displayStringForDateString(fact->value(QStringLiteral("date")).toString()));
}

// Relatives

EditPersonRelativesContentController::EditPersonRelativesContentController(BaseEditController *c,
                                                                           Relation relation)
    : EditObjectsListContentController(
          c,
          relation == Parents    ? QStringLiteral("EditPersonParentsContentController")
          : relation == Partners ? QStringLiteral("EditPersonPartnersContentController")
                                 : QStringLiteral("EditPersonChildrenContentController"),
          QString(),
          relation == Parents    ? coreEditText(QStringLiteral("_EditCard_Parents"))
          : relation == Partners ? coreEditText(QStringLiteral("_EditCard_Partners"))
                                 : coreEditText(QStringLiteral("_EditCard_Children")),
          QStringLiteral("EditFamilyMaskIcon"))
    , m_relation(relation)
{
}

// Relatives are not stored on the person; they are found through the families, so this replaces
// the base class's list instead of extending it. The families are walked in the order the person
// gives them, and that sets the order of the rows.
ObjectList EditPersonRelativesContentController::objectsForRows() const
{
    Person *person = asPerson(rootObject());
    ObjectList persons;
    if (!person)
        return persons;
    // Drops null, the person itself and anyone already listed, so the loops below can pass on
    // whatever a family returns. With two parent families that share a mother, she is listed once,
    // at her first place.
    auto add = [&](Person *p) {
        if (p && p != person && std::find(persons.begin(), persons.end(), p) == persons.end())
            persons.push_back(p);
    };
    switch (m_relation) {
    case Parents:
        for (BaseObject *f : person->familiesWithPersonAsChild()) {
            add(static_cast<Family *>(f)->man());
            add(static_cast<Family *>(f)->woman());
        }
        break;
    case Partners:
        // A family in which the person has no partner may give null, which add() drops.
        for (BaseObject *f : person->familiesWithPersonAsParent())
            add(static_cast<Family *>(f)->partnerForPerson(person));
        break;
    case Children:
        // Family by family, each family's children by birth.
        for (BaseObject *f : person->familiesWithPersonAsParent())
            for (BaseObject *child : static_cast<Family *>(f)->allSortedChildsInFamily())
                add(asPerson(child));
        break;
    }
    return persons;
}

// Rows can change without the person itself changing, for example when a partner is put into an
// existing family. The families are therefore observed, picked by the same rule as in
// objectsForRows(): as child for parents, as parent for partners and children. The two must stay
// in step.
QSet<BaseObject *> EditPersonRelativesContentController::observedObjects() const
{
    QSet<BaseObject *> objects = EditObjectsListContentController::observedObjects();
    if (Person *person = asPerson(rootObject())) {
        const ObjectList families = m_relation == Parents ? person->familiesWithPersonAsChild()
                                                          : person->familiesWithPersonAsParent();
        for (BaseObject *f : families)
            objects.insert(f);
    }
    return objects;
}

void EditPersonRelativesContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *relative = static_cast<Person *>(row->object());
    // Only parents get a role, worded by gender; partners and children leave the third text empty.
    QString role;
    if (m_relation == Parents)
        role = genderText(relative->gender());
    row->setTexts(relative->fullName(), DateParser::displayStringForDateString(relative->cachedBirthDate()), role);
    row->setPlatformIcon(relative->objectIcon());
}

// Replaces the rule set through setRemoval(), which this class does not use: removing a row here
// is about the relationship and needs an EditPersonController. Under another controller the rows
// cannot be removed.
bool EditPersonRelativesContentController::canRemoveRow(const BaseEditListContentControllerRow *row) const
{
    auto *controller = qobject_cast<EditPersonController *>(editController());
    return controller && !controller->isReadOnly() && row && asPerson(row->object());
}

void EditPersonRelativesContentController::removeRow(BaseEditListContentControllerRow *row)
{
    auto *controller = qobject_cast<EditPersonController *>(editController());
    // canRemoveRow() also covers a null row, a read-only controller and a row whose object is not
    // a person, which makes the dereference and the cast below valid.
    if (!controller || !canRemoveRow(row))
        return;
    controller->removeRelationship(static_cast<Person *>(row->object()),
                                   m_relation == Parents    ? EditPersonController::ParentRelationship
                                   : m_relation == Partners ? EditPersonController::PartnerRelationship
                                                            : EditPersonController::ChildRelationship);
}

QString EditPersonRelativesContentController::removeRowTitle(const BaseEditListContentControllerRow *) const
{
    return coreEditText(QStringLiteral("_EditPerson_RemoveRelationshipMenuItem"));
}

void EditPersonRelativesContentController::configureCard()
{
    // The base class sets up the card first. Under a controller that is not an
    // EditPersonController the card stays that way, without add buttons from here.
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditPersonController *>(editController());
    if (!controller)
        return;
    using Relative = PersonRelationsFormBuilder::Relative;
    std::vector<std::pair<QString, Relative>> adds;
    Person *person = asPerson(rootObject());
    if (m_relation == Parents && person) {
        // The flags gather over the families, so parents recorded in different ones count
        // together. With a man in one family and a woman in another, neither button is offered;
        // with only a man, just the one for a mother is.
        bool hasFather = false;
        bool hasMother = false;
        for (BaseObject *f : person->familiesWithPersonAsChild()) {
            hasFather = hasFather || static_cast<Family *>(f)->man();
            hasMother = hasMother || static_cast<Family *>(f)->woman();
        }
        if (!hasFather)
            adds.push_back({QStringLiteral("addFather"), PersonRelationsFormBuilder::Father});
        if (!hasMother)
            adds.push_back({QStringLiteral("addMother"), PersonRelationsFormBuilder::Mother});
    } else if (m_relation == Partners) {
        adds.push_back({QStringLiteral("addPartner"), PersonRelationsFormBuilder::Partner});
    } else if (m_relation == Children) {
        adds.push_back({QStringLiteral("addChild"), PersonRelationsFormBuilder::Child});
    }
    // Each button offers a new person or one already in the tree.
    QList<EditFormBuilder::BarMenuButton> buttons;
    // The menu items are asked for through a callback, which may come after the controller is
    // gone; it then gives an empty menu.
    QPointer<EditPersonController> guard(controller);
    for (const auto &[identifier, relative] : adds) {
        // A copy under a name of its own, because C++17 does not allow a lambda to capture a
        // structured binding.
        const Relative r = relative;
        buttons.append({identifier, addRelativeTitle(r), [guard, r] {
                            return guard ? guard->menuItemsForAddingRelative(r) : FreeformControlsMenuItems();
                        }});
    }
    // With nothing to add, as when both parents are known, null is passed so that the card has no
    // bar instead of an empty one.
    setBarControlsDescription(adds.empty() ? nullptr : EditFormBuilder::barWithMenuButtons(controller, buttons));
}
