#include "core/edit/EditPersonContentControllers.h"

#include "core/dates/DateParser.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditPersonController.h"
#include "core/edit/EditFamilySearchStatusLink.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/store/CoreDataPackageController.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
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

Person *asPerson(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Person"))
               ? static_cast<Person *>(object)
               : nullptr;
}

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

QString eventTypeName(BaseObject *event)
{
    ConclusionType *type = static_cast<Event *>(event)->conclusionType();
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

} // namespace

// Header

void EditPersonHeaderContentController::configureHeader()
{
    Person *person = asPerson(rootObject());
    if (!person)
        return;
    const QString name = person->fullName();
    setLargeTitle(name.isEmpty() ? coreEditText(QStringLiteral("_EditPerson_Unnamed")) : name);
    const QString birth = DateParser::displayStringForDateString(person->cachedBirthDate());
    const QString death = DateParser::displayStringForDateString(person->cachedDeathDate());
    QString lifeDates;
    if (!birth.isEmpty() && !death.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_LifeDatesFormat")).arg(birth, death);
    else if (!birth.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_BornFormat")).arg(birth);
    else if (!death.isEmpty())
        lifeDates = coreEditText(QStringLiteral("_EditPerson_DiedFormat")).arg(death);
    setSubtitle(0, lifeDates, true);
    PersonEvent *birthEvent = person->birthEvent();
    BaseObject *place = birthEvent ? birthEvent->assignedPlace() : nullptr;
    setSubtitle(1, place ? place->objectDescription() : QString());
    setSubtitle(2, person->isStartPerson() ? coreEditText(QStringLiteral("_EditPerson_StartPerson"))
                                           : QString());
}

QSet<BaseObject *> EditPersonHeaderContentController::observedObjects() const
{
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
        for (int gender : {int(Person::Male), int(Person::Female), int(Person::UnknownGender),
                           int(Person::Intersex)}) {
            auto item = std::make_shared<FreeformControlsMenuItem>(genderText(gender));
            item->setRepresentedObject(gender);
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

EditPersonEventsContentController::EditPersonEventsContentController(BaseEditController *c,
                                                                     const QString &className)
    : EditObjectsListContentController(c, className, QStringLiteral("events"),
                                       coreEditText(QStringLiteral("_EditCard_Events")),
                                       QStringLiteral("EditCategoryMaskIcon"))
{
}

ObjectList EditPersonEventsContentController::objectsForRows() const
{
    ObjectList events = EditObjectsListContentController::objectsForRows();
    // Dated events in date order, undated ones after them in their stored order.
    std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Event *>(a)->dateForSorting();
        const QDate db = static_cast<Event *>(b)->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    return events;
}

void EditPersonEventsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    setSmallPlaceholder(objectsForRows().empty()
                            ? coreEditText(QStringLiteral("_EditPerson_NoEventsPlaceholder"))
                            : QString());
    BaseEditController *controller = editController();
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller,
        {{QStringLiteral("addEvent"), coreEditText(QStringLiteral("_EditPerson_AddEvent")),
          [this] { addNewEventWithConclusionTypeIdentifier(nextEventTypeIdentifier()); }}}));
}

QString EditPersonEventsContentController::nextEventTypeIdentifier() const
{
    Person *person = asPerson(rootObject());
    if (!person || !person->birthEvent())
        return QStringLiteral("_PersonEvent_Birth");
    if (!person->deathEvent())
        return QStringLiteral("_PersonEvent_Death");
    return QStringLiteral("_PersonEvent_Residence");
}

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
    auto *event = static_cast<Event *>(row->object());
    BaseObject *place = event->assignedPlace();
    row->setTexts(eventTypeName(event), DateParser::displayStringForDateString(event->date()),
                  place ? place->objectDescription() : QString());
    row->setPlatformIcon(event->objectIcon());
    auto form = std::make_shared<FreeformControlsDescription>();
    EditFormBuilder builder(editController(), form.get(), isInEditingMode());
    builder.beginSection(QStringLiteral("Event"));
    builder.addLabel(QStringLiteral("type"), eventTypeName(event));
    builder.addDate(QStringLiteral("date"), event, coreEditText(QStringLiteral("_EditEvent_Date")),
                    coreEditText(QStringLiteral("_EditEvent_ChangeDate")));
    builder.addPlace(QStringLiteral("place"), event,
                     coreEditText(QStringLiteral("_EditEvent_Place")),
                     coreEditText(QStringLiteral("_EditEvent_ChangePlace")));
    row->setControlsDescription(form);
}

ObjectList
EditPersonEventsContentController::additionalObservedObjectsForRow(BaseObject *object) const
{
    return {static_cast<Event *>(object)->assignedPlace()};
}

// Facts

EditPersonFactsContentController::EditPersonFactsContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditPersonFactsContentController"), QStringLiteral("facts"),
          coreEditText(QStringLiteral("_EditCard_Facts")), QStringLiteral("EditCategoryMaskIcon"))
{
}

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

ObjectList EditPersonRelativesContentController::objectsForRows() const
{
    Person *person = asPerson(rootObject());
    ObjectList persons;
    if (!person)
        return persons;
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
        for (BaseObject *f : person->familiesWithPersonAsParent())
            add(static_cast<Family *>(f)->partnerForPerson(person));
        break;
    case Children:
        for (BaseObject *f : person->familiesWithPersonAsParent())
            for (BaseObject *child : static_cast<Family *>(f)->children())
                add(asPerson(child));
        break;
    }
    return persons;
}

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
    QString role;
    if (m_relation == Parents)
        role = genderText(relative->gender());
    row->setTexts(relative->fullName(), DateParser::displayStringForDateString(relative->cachedBirthDate()), role);
    row->setPlatformIcon(relative->objectIcon());
}

void EditPersonRelativesContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditPersonController *>(editController());
    if (!controller)
        return;
    QList<std::tuple<QString, QString, std::function<void()>>> buttons;
    Person *person = asPerson(rootObject());
    if (m_relation == Parents && person) {
        bool hasFather = false;
        bool hasMother = false;
        for (BaseObject *f : person->familiesWithPersonAsChild()) {
            hasFather = hasFather || static_cast<Family *>(f)->man();
            hasMother = hasMother || static_cast<Family *>(f)->woman();
        }
        if (!hasFather)
            buttons.append(
                {QStringLiteral("addFather"),
                 coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsFatherMenuItem")),
                 [controller] { controller->addNewFather(); }});
        if (!hasMother)
            buttons.append(
                {QStringLiteral("addMother"),
                 coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsMotherMenuItem")),
                 [controller] { controller->addNewMother(); }});
    } else if (m_relation == Partners) {
        buttons.append(
            {QStringLiteral("addPartner"),
             coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsPartnerMenuItem")),
             [controller] { controller->addNewPartner(); }});
    } else if (m_relation == Children) {
        buttons.append(
            {QStringLiteral("addChild"),
             coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsChildMenuItem")),
             [controller] { controller->addNewChild(); }});
    }
    setBarControlsDescription(
        buttons.isEmpty() ? nullptr : EditFormBuilder::barWithButtons(controller, buttons));
}

// FamilySearch

EditPersonFamilySearchContentController::EditPersonFamilySearchContentController(BaseEditController *c)
    : BaseEditFreeformControlsViewContentController(c)
{
    CoreDataPackageController *package = c ? c->coreDataPackageController() : nullptr;
    m_link = std::make_unique<EditFamilySearchStatusLink>(package ? package->familySearchDocumentManager() : nullptr,
                                                          [this] { refreshFromOutsideTheTree(); });
}

EditPersonFamilySearchContentController::~EditPersonFamilySearchContentController()
{
    if (m_link)
        m_link->teardown();
}

FamilySearchPersonStatusHandler *EditPersonFamilySearchContentController::familySearchPersonStatusHandler() const
{
    return m_link ? m_link->handler() : nullptr;
}

void EditPersonFamilySearchContentController::teardown()
{
    if (m_link)
        m_link->teardown();
    BaseEditFreeformControlsViewContentController::teardown();
}

void EditPersonFamilySearchContentController::refreshFromOutsideTheTree()
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    if (!provider)
        return;
    const auto &shown = provider->contentControllers();
    if (std::none_of(shown.begin(), shown.end(), [this](const BaseEditContentControllerPtr &c) { return c.get() == this; }))
        return;
    const quint64 update = updateMagicNumber();
    const quint64 layout = layoutMagicNumber();
    refresh();
    if (update == updateMagicNumber() && layout == layoutMagicNumber())
        return;
    controller->delegates().forEach([controller, provider](EditControllerDelegate *d) {
        d->editControllerDidUpdateContentProvider(controller, provider);
    });
}

void EditPersonFamilySearchContentController::showFamilySearchStatus()
{
    BaseEditController *controller = editController();
    Person *person = asPerson(rootObject());
    if (!controller || !person)
        return;
    FamilySearchPersonStatusHandler *handler = familySearchPersonStatusHandler();
    const bool shown = handler && controller->sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(controller, handler);
    });
    if (!shown)
        controller->sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(controller, person,
                                                                                 person->familySearchID());
        });
}

void EditPersonFamilySearchContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    Person *person = asPerson(rootObject());
    m_link->follow(person);
    setHidden(!person || !m_link->isSignedIn());
    if (hidden())
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_FamilySearch")));
    setPlatformIcon(QStringLiteral("FamilySearchMaskIcon"));
    FamilySearchPersonStatusHandler *handler = m_link->handler();
    setShowProgressIndicator(handler && handler->isBusy());
    EditFormBuilder form(editController(), description, false);
    form.beginSection(QStringLiteral("FamilySearch"));
    // A kept form keeps its controls: their values are read when shown.
    QPointer<EditFamilySearchStatusLink> link(m_link.get());
    form.addLabel(QStringLiteral("familySearchID"), QString(), coreEditText(QStringLiteral("_EditPerson_FamilySearchID")))
        ->setValueGetter([person] {
            const QString id = person->familySearchID();
            return QVariant(id.isEmpty() ? coreEditText(QStringLiteral("_EditPerson_FamilySearchNotLinked")) : id);
        });
    auto statusText = [link] {
        FamilySearchPersonStatusHandler *current = link ? link->handler() : nullptr;
        if (!current)
            return QString();
        if (current->isBusy())
            return coreEditText(QStringLiteral("_EditPerson_FamilySearchReading"));
        return current->personFamilySearchStatusToDisplay();
    };
    if (!statusText().isEmpty())
        form.addLabel(QStringLiteral("familySearchStatus"), QString(),
                      coreEditText(QStringLiteral("_EditPerson_FamilySearchStatus")))
            ->setValueGetter([statusText] { return QVariant(statusText()); });
    auto button = std::make_shared<FreeformControlsButtonControlDescription>(QStringLiteral("showFamilySearchStatus"));
    button->setTitle(coreEditText(QStringLiteral("_EditPerson_ShowFamilySearchStatusButton")));
    button->setAction([this](FreeformControlsButtonControlDescription *) { showFamilySearchStatus(); });
    form.addControl(button);
}
