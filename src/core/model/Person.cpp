/*
 * Answers questions about one person from its attributes and relationships, and keeps its cached
 * names and dates in step with them. Relatives are gathered by walking the families where the
 * person is a parent or a child. Events are found by the identifier of their type, and the birth
 * and death setters make a missing event only when there is text to write. A changed name part or
 * event list marks a cache through didChangeValueForKey(), and updateCachedValues() later works
 * out what is marked. Two shared helpers put names together, for the cached values and for the
 * user's chosen formats.
 */
#include "Person.h"

#include "core/dates/DateParser.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/ModelSchema.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonNameFormat.h"
#include "core/model/Place.h"
#include "core/model/PlacesByName.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// What the worked-out names and dates of a person are read from and written to, looked up
// once: the person's attributes and those of its events (every one a "PersonEvent") and their
// types.
struct WorkedOutSlots
{
    // Members are initialised in the order they are declared, so person and event must stay above
    // the lines that use them. The looked-up entities are dereferenced at once, so the schema has
    // to know Person, PersonEvent and ConclusionType.
    const EntityDescription *person = ModelSchema::instance().entity(QStringLiteral("Person"));
    const EntityDescription *event = ModelSchema::instance().entity(QStringLiteral("PersonEvent"));
    const AttributeDescription *namePrefix = person->attribute(QStringLiteral("namePrefix"));
    const AttributeDescription *firstName = person->attribute(QStringLiteral("firstName"));
    const AttributeDescription *nameMiddle = person->attribute(QStringLiteral("nameMiddle"));
    const AttributeDescription *lastName = person->attribute(QStringLiteral("lastName"));
    const AttributeDescription *nameSuffix = person->attribute(QStringLiteral("nameSuffix"));
    const AttributeDescription *fullName = person->attribute(QStringLiteral("cached_fullName"));
    const AttributeDescription *fullNameForSorting =
        person->attribute(QStringLiteral("cached_fullNameForSorting"));
    const AttributeDescription *birthDate = person->attribute(QStringLiteral("cached_birthDate"));
    const AttributeDescription *birthDateAsDate = person->attribute(QStringLiteral("cached_birthDateAsDate"));
    const AttributeDescription *deathDate = person->attribute(QStringLiteral("cached_deathDate"));
    const AttributeDescription *deathDateAsDate = person->attribute(QStringLiteral("cached_deathDateAsDate"));
    const RelationshipDescription *eventType = event->relationship(QStringLiteral("conclusionType"));
    const AttributeDescription *eventDate = event->attribute(QStringLiteral("date"));
    const AttributeDescription *eventDateForSorting = event->attribute(QStringLiteral("dateForSorting"));
    const AttributeDescription *typeIdentifier =
        ModelSchema::instance().entity(QStringLiteral("ConclusionType"))->attribute(QStringLiteral("identifier"));
};

const WorkedOutSlots &workedOutSlots()
{
    static const WorkedOutSlots once;
    return once;
}

const QStringList &nameKeys()
{
    // These have to match the parts read in updateCachedNameValues(): a part missing here could
    // change without the cached names being marked for an update.
    static const QStringList keys{QStringLiteral("firstName"), QStringLiteral("nameMiddle"),
                                  QStringLiteral("lastName"), QStringLiteral("namePrefix"),
                                  QStringLiteral("nameSuffix")};
    return keys;
}

// The parts that are not blank, trimmed, with one space between; written into room measured
// first (names are worked out for every person that is read or imported).
QString joined(std::initializer_list<QStringView> parts)
{
    // Starts at -1 because each part that is not blank adds one for a space and the first needs
    // none: "Anna", blank, "Berg" gives -1 + 5 + 5 = 9, the length of "Anna Berg". With only blank
    // parts it stays at -1 and the result is a null string.
    qsizetype size = -1;
    for (QStringView p : parts)
        if (const qsizetype n = p.trimmed().size())
            size += n + 1;
    if (size <= 0)
        return QString();
    QString out(size, Qt::Uninitialized);
    QChar *at = out.data();
    for (QStringView p : parts) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        if (at != out.data())
            *at++ = u' ';
        at = std::copy(p.begin(), p.end(), at);
    }
    return out;
}

} // namespace

Person *Person::createNewPerson(ManagedObjectContext *context)
{
    return context ? context->createNewPerson() : nullptr;
}

Person *Person::anyPersonInContext(ManagedObjectContext *context)
{
    return context ? context->anyPersonInContext() : nullptr;
}

Person *Person::startPerson(ManagedObjectContext *context)
{
    return context ? context->startPerson() : nullptr;
}

namespace {

// The comma is left out when there is nothing on one side of it: without a last name the result is
// "Anna Maria", without given names just "Berg". Prefix and suffix play no part.
QString sortingName(QStringView first, QStringView middle, QStringView lastName)
{
    const QStringView last = lastName.trimmed();
    if (last.isEmpty())
        return joined({first, middle});
    // "Last, First Middle", written at once.
    const QString given = joined({first, middle});
    if (given.isEmpty())
        return last.toString();
    QString out(last.size() + 2 + given.size(), Qt::Uninitialized);
    QChar *at = std::copy(last.begin(), last.end(), out.data());
    *at++ = u',';
    *at++ = u' ';
    std::copy(given.begin(), given.end(), at);
    return out;
}

} // namespace

QString Person::fullName() const
{
    return PersonNameFormat::fullNameOfPersonInFormat(*this, PersonNameFormat::currentDisplayFormat());
}

QString Person::fullNameForSorting() const
{
    return PersonNameFormat::fullNameOfPersonInFormat(*this, PersonNameFormat::currentSortingFormat());
}

bool Person::isLiving() const
{
    return !deathEvent() && !firstEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Burial"));
}

int Person::yearsBetween(const QDate &from, const QDate &to)
{
    // -1 stands for no answer; ageOnDate() turns it into an empty QVariant, so that an unknown age
    // stays distinct from age 0.
    if (!from.isValid() || !to.isValid() || to < from)
        return -1;
    int years = to.year() - from.year();
    // Takes one year off while the anniversary in the last year is still ahead: 15 June 1980 to 14
    // June 2020 gives 40 - 1 = 39, and a day later 40.
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

QVariant Person::ageOnDate(const QDate &date) const
{
    const int years = yearsBetween(cachedBirthDateAsDate(), date);
    return years < 0 ? QVariant() : QVariant(years);
}

QVariant Person::ageAtDeath() const
{
    return ageOnDate(cachedDeathDateAsDate());
}

QVariant Person::age() const
{
    // A known death date decides first; the result is still empty if the birth date is unknown.
    // Someone dead without a usable date gets no age rather than one counted up to today.
    if (cachedDeathDateAsDate().isValid())
        return ageAtDeath();
    if (!isLiving())
        return {};
    const QVariant today = ageOnDate(QDate::currentDate());
    return today.isValid() && today.toInt() <= MaximumLivingAge ? today : QVariant();
}

ObjectList Person::familiesWithPersonAsParent() const
{
    // Copied, since the list is added to below. The families as man come first, and
    // representativeFamily() takes the front one.
    ObjectList out = toMany(QStringLiteral("familiesAsMan"));
    const ObjectList &asWoman = toMany(QStringLiteral("familiesAsWoman"));
    for (BaseObject *f : asWoman) {
        if (std::find(out.begin(), out.end(), f) == out.end())
            out.push_back(f);
    }
    return out;
}

ObjectList Person::allParents() const
{
    ObjectList out;
    for (BaseObject *f : familiesWithPersonAsChild()) {
        // Either side can be null in a family with one known parent, and the same person can be
        // met in more than one family; both cases are filtered here, with man before woman within
        // a family.
        for (BaseObject *p : {f->toOne(QStringLiteral("man")), f->toOne(QStringLiteral("woman"))}) {
            if (p && std::find(out.begin(), out.end(), p) == out.end())
                out.push_back(p);
        }
    }
    return out;
}

ObjectList Person::allDirectlyRelatedPersons() const
{
    ObjectList out;
    // The order of the result is parents, partners, children, siblings, and a person met twice
    // keeps the earlier place. The person itself has to be kept out because it is among the
    // children of the families walked last.
    auto add = [&out, this](BaseObject *p) {
        if (p && p != this && std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    };
    for (BaseObject *p : allParents())
        add(p);
    for (BaseObject *p : allPartners())
        add(p);
    for (BaseObject *p : allChildren())
        add(p);
    // Siblings come only from families this person is a child of; a parent's other families are
    // not followed.
    for (BaseObject *f : familiesWithPersonAsChild()) {
        for (BaseObject *sibling : static_cast<Family *>(f)->children())
            add(sibling);
    }
    return out;
}

Family *Person::representativeFamily() const
{
    const ObjectList asParent = familiesWithPersonAsParent();
    if (!asParent.empty())
        return static_cast<Family *>(asParent.front());
    const ObjectList &asChild = familiesWithPersonAsChild();
    return asChild.empty() ? nullptr : static_cast<Family *>(asChild.front());
}

QString Person::fullNameWithBirthDateIfAvailable() const
{
    // The date as the date preferences write it, never the stored GEDCOM text.
    const QString birth = DateParser::displayStringForDateString(cachedBirthDate().trimmed());
    // The two-argument arg() fills both places in one pass, so a "%2" inside a name is left as it
    // is.
    return birth.isEmpty() ? objectDescription() : QStringLiteral("%1 (%2)").arg(objectDescription(), birth);
}

ObjectList Person::allChildren() const
{
    ObjectList out;
    for (BaseObject *f : familiesWithPersonAsParent()) {
        for (BaseObject *c : static_cast<Family *>(f)->allSortedChildsInFamily()) {
            if (std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
        }
    }
    return out;
}

ObjectList Person::allPartners() const
{
    ObjectList out;
    for (BaseObject *f : familiesWithPersonAsParent()) {
        if (Person *p = static_cast<Family *>(f)->partnerForPerson(this)) {
            if (std::find(out.begin(), out.end(), p) == out.end())
                out.push_back(p);
        }
    }
    return out;
}

PersonEvent *Person::addNewEventWithConclusionTypeIdentifier(const QString &identifier)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    auto *event = context->insertNew<PersonEvent>(QStringLiteral("PersonEvent"));
    // With an unknown identifier the event is still added, only without a type from here. The type
    // is set before the event joins the person, so code that reacts to the change of events
    // already finds it.
    if (ConclusionType *type = context->findConclusionTypeForIdentifier(identifier))
        event->setConclusionType(type);
    addToMany(QStringLiteral("events"), event);
    return event;
}

PersonEvent *Person::firstEventWithConclusionTypeIdentifier(const QString &identifier) const
{
    for (BaseObject *e : events()) {
        if (static_cast<Event *>(e)->conclusionTypeIdentifier() == identifier)
            return static_cast<PersonEvent *>(e);
    }
    return nullptr;
}

// Looks for this one type only, whereas the cached birth date can come from a christening or
// baptism. So birthPlace() can be empty while cachedBirthDate() is filled.
PersonEvent *Person::birthEvent() const
{
    return firstEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
}

PersonEvent *Person::deathEvent() const
{
    return firstEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
}

namespace {

QString placeNameOfEvent(const PersonEvent *event)
{
    const BaseObject *place = event ? event->assignedPlace() : nullptr;
    return place ? place->objectDescription() : QString();
}

} // namespace

PersonEvent *Person::eventForWriting(const QString &identifier, bool make)
{
    PersonEvent *event = firstEventWithConclusionTypeIdentifier(identifier);
    if (!event && make)
        event = addNewEventWithConclusionTypeIdentifier(identifier);
    return event;
}

void Person::writeEventDate(const QString &identifier, const QString &text)
{
    const QString date = text.trimmed();
    if (PersonEvent *event = eventForWriting(identifier, !date.isEmpty()))
        event->setDate(date);
}

void Person::writeEventPlace(const QString &identifier, const QString &placeName)
{
    const QString name = placeName.trimmed();
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    if (PersonEvent *event = eventForWriting(identifier, !name.isEmpty()))
    {
        // A blank name means no place: an existing event loses its place but stays, and no place
        // object is made.
        BaseObject *place = name.isEmpty() ? nullptr : existingOrNewPlaceNamed(context, name);
        if (event->assignedPlace() != place) {
            event->setAssignedPlaceDetail(nullptr); // a detail of the earlier place
            event->setAssignedPlace(place);
        }
    }
}

QString Person::birthPlace() const
{
    return placeNameOfEvent(birthEvent());
}

QString Person::deathPlace() const
{
    return placeNameOfEvent(deathEvent());
}

// Writes to the birth event itself, even when the cached date came from a christening: text that
// is not blank gives such a person a new birth event, which then outranks the christening in
// updateCachedDateValues().
void Person::setBirthDate(const QString &text)
{
    writeEventDate(QStringLiteral("_PersonEvent_Birth"), text);
}

void Person::setBirthPlace(const QString &placeName)
{
    writeEventPlace(QStringLiteral("_PersonEvent_Birth"), placeName);
}

void Person::setDeathDate(const QString &text)
{
    writeEventDate(QStringLiteral("_PersonEvent_Death"), text);
}

void Person::setDeathPlace(const QString &placeName)
{
    writeEventPlace(QStringLiteral("_PersonEvent_Death"), placeName);
}

BaseObject *Person::addNewFactWithConclusionTypeIdentifier(const QString &identifier,
                                                           const QString &factValue)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    BaseObject *fact = context->insertNewObject(QStringLiteral("PersonFact"));
    if (ConclusionType *type = context->findConclusionTypeForIdentifier(identifier))
        fact->setToOne(QStringLiteral("conclusionType"), type);
    fact->setValue(QStringLiteral("value"), factValue);
    addToMany(QStringLiteral("facts"), fact);
    return fact;
}

BaseObject *Person::addNewAdditionalNameWithType(int type, const QString &name)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    BaseObject *n = context->insertNewObject(QStringLiteral("AdditionalName"));
    // Types out of range are pulled to the nearest end instead of being refused: -3 is stored as 0
    // and 15 as 11.
    n->setValue(QStringLiteral("type"), qBound(0, type, 11));
    n->setValue(QStringLiteral("name"), name);
    addToMany(QStringLiteral("additionalNames"), n);
    return n;
}

void Person::updateCachedNameValues()
{
    // Each part is read once for both names.
    const WorkedOutSlots &worked = workedOutSlots();
    const QString first = value(worked.firstName).toString();
    const QString middle = value(worked.nameMiddle).toString();
    const QString last = value(worked.lastName).toString();
    // Both cached names have a fixed layout, whatever formats the user has chosen. The views
    // passed for prefix and suffix point into temporary strings that live until the end of the
    // whole call expression, so they cannot be moved into a stored list of views.
    setAttributeValue(worked.fullName->index,
                      joined({value(worked.namePrefix).toString(), first, middle, last,
                              value(worked.nameSuffix).toString()}));
    setAttributeValue(worked.fullNameForSorting->index, sortingName(first, middle, last));
}

void Person::updateCachedDateValues()
{
    // One pass over the events: the first of each kind wins, and the kinds rank birth before
    // christening before baptism (death before burial before cremation).
    static const QString birthKinds[] = {QStringLiteral("_PersonEvent_Birth"),
                                         QStringLiteral("_PersonEvent_Christening"),
                                         QStringLiteral("_PersonEvent_Baptism")};
    static const QString deathKinds[] = {QStringLiteral("_PersonEvent_Death"),
                                         QStringLiteral("_PersonEvent_Burial"),
                                         QStringLiteral("_PersonEvent_Cremation")};
    const WorkedOutSlots &worked = workedOutSlots();
    const BaseObject *birth = nullptr;
    const BaseObject *death = nullptr;
    // 3 means nothing found yet, and the inner loops try only kinds better than the present rank.
    // Baptism, birth, birth takes birthRank from 3 to 2 to 0, and the second birth is no longer
    // compared, so among equals the first stays.
    int birthRank = 3;
    int deathRank = 3;
    for (BaseObject *e : events()) {
        if (birthRank == 0 && deathRank == 0)
            break;
        const BaseObject *type = e->toOne(worked.eventType);
        const QString id = type ? type->value(worked.typeIdentifier).toString() : QString();
        for (int i = 0; i < birthRank; ++i) {
            if (id == birthKinds[i]) {
                birth = e;
                birthRank = i;
                break;
            }
        }
        for (int i = 0; i < deathRank; ++i) {
            if (id == deathKinds[i]) {
                death = e;
                deathRank = i;
                break;
            }
        }
    }
    // The winning event is used even if it has no date: an undated birth hides a dated
    // christening. Without an event of either group its two attributes are emptied, so that the
    // dates of a removed event do not linger.
    setAttributeValue(worked.birthDate->index, birth ? birth->value(worked.eventDate).toString() : QString());
    setAttributeValue(worked.birthDateAsDate->index,
                      birth ? QVariant(birth->value(worked.eventDateForSorting).toDate()) : QVariant());
    setAttributeValue(worked.deathDate->index, death ? death->value(worked.eventDate).toString() : QString());
    setAttributeValue(worked.deathDateAsDate->index,
                      death ? QVariant(death->value(worked.eventDateForSorting).toDate()) : QVariant());
}

QString Person::objectDescription() const
{
    const QString name = value(QStringLiteral("cached_fullName")).toString();
    return name.isEmpty() ? fullName() : name;
}

QString Person::objectIcon() const
{
    switch (gender()) {
    case Male: return QStringLiteral("PersonMaleIcon");
    case Female: return QStringLiteral("PersonFemaleIcon");
    default: return QStringLiteral("PersonIcon");
    }
}

void Person::didChangeValueForKey(const QString &key)
{
    // Worked out once at the end of the change batch (or when read before), not for every
    // part of a name that is set.
    const bool names = nameKeys().contains(key);
    // The cached_ keys are in neither group, so storing the worked-out values marks nothing again.
    if (!names && key != QLatin1String("events"))
        return;
    if (names)
        setNeedsCachedNameValues();
    else
        setNeedsCachedDateValues();
}

void Person::setNeedsCachedDateValues()
{
    ManagedObjectContext *context = managedObjectContext();
    // Without a context there is no batch end to wait for, so the values are worked out at once.
    if (!context) {
        updateCachedDateValues();
        return;
    }
    // Marked before the context is told, so that an update started from that call would already
    // see what is due.
    m_pendingCaches |= PendingDates;
    context->setNeedsCachedValueUpdate(this);
}

void Person::setNeedsCachedNameValues()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context) {
        updateCachedNameValues();
        return;
    }
    m_pendingCaches |= PendingNames;
    context->setNeedsCachedValueUpdate(this);
}

void Person::updateCachedValues()
{
    // Without a pending mark (asked directly) both are worked out.
    const quint8 pending = std::exchange(m_pendingCaches, quint8(0));
    // The marks are already cleared here, so a change that comes while working out sets a fresh
    // one instead of being wiped afterwards. With only PendingNames set the dates are left alone.
    if (!pending || (pending & PendingNames))
        updateCachedNameValues();
    if (!pending || (pending & PendingDates))
        updateCachedDateValues();
}

namespace PersonNameFormat {

namespace {

// Checks a range, not single values: a new format has to lie between these two ends, and also
// needs a place in the list and the switches below.
bool isFormat(qint64 format)
{
    return format >= FirstMiddleLast && format <= FirstLast;
}

// The two formats chosen in the user defaults, read once and then followed through an observer
// (names are written very often).
struct ChosenFormats
{
    std::atomic<int> display{FirstMiddleLast};
    std::atomic<int> sorting{LastCommaFirstMiddle};

    ChosenFormats()
    {
        follow(DisplayDefaultsKey, display, FirstMiddleLast);
        follow(SortingDefaultsKey, sorting, LastCommaFirstMiddle);
    }

    static void follow(const QString &key, std::atomic<int> &target, int fallback)
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // The lambda outlives this call, so key and fallback are captured by value. The target is
        // captured by reference, which holds because the only ChosenFormats is a local static; its
        // address also tells the two observers apart.
        const auto read = [&defaults, key, &target, fallback] {
            const qint64 number =
                defaults.objectForKey(key).isValid() ? defaults.integerForKey(key) : fallback;
            // Checked as qint64 before narrowing, so a huge stored number cannot wrap into a valid
            // format; a missing or unknown one gives the fallback.
            target = isFormat(number) ? int(number) : fallback;
        };
        read();
        defaults.addObserver(&target, key, [read](const QString &, const QVariant &) { read(); });
    }
};

ChosenFormats &chosenFormats()
{
    static ChosenFormats formats;
    return formats;
}

} // namespace

QList<int> allAvailablePersonNameFormatEnumNumbers()
{
    return {FirstMiddleLast, LastFirstMiddle, LastCommaFirstMiddle, FirstLast};
}

QString localizedStringForPersonNameFormat(int format)
{
    const QString table = QStringLiteral("CoreCommon");
    switch (format) {
    case FirstMiddleLast:
        return L10n::core(QStringLiteral("_Person_NameFormat_FirstMiddleLast"), table);
    case LastFirstMiddle:
        return L10n::core(QStringLiteral("_Person_NameFormat_LastFirstMiddle"), table);
    case LastCommaFirstMiddle:
        return L10n::core(QStringLiteral("_Person_NameFormat_LastCommaFirstMiddle"), table);
    case FirstLast:
        return L10n::core(QStringLiteral("_Person_NameFormat_FirstLast"), table);
    default:
        return QString();
    }
}

QString fullNameOfPersonInFormat(const Person &person, int format)
{
    // For the parts Dr., Anna, Maria, Berg and Jr. the cases give, in their order here, "Berg Anna
    // Maria Jr.", "Berg, Anna Maria", "Dr. Anna Berg Jr." and "Dr. Anna Maria Berg Jr."; an
    // unknown number is treated like the last.
    switch (format) {
    case LastFirstMiddle:
        return joined({person.lastName(), person.firstName(), person.nameMiddle(),
                       person.nameSuffix()});
    case LastCommaFirstMiddle:
        return sortingName(person.firstName(), person.nameMiddle(), person.lastName());
    case FirstLast:
        return joined({person.namePrefix(), person.firstName(), person.lastName(),
                       person.nameSuffix()});
    case FirstMiddleLast:
    default:
        return joined({person.namePrefix(), person.firstName(), person.nameMiddle(),
                       person.lastName(), person.nameSuffix()});
    }
}

int currentDisplayFormat()
{
    return chosenFormats().display;
}

int currentSortingFormat()
{
    return chosenFormats().sorting;
}

} // namespace PersonNameFormat

MediaRelation *Person::addMedia(BaseObject *media)
{
    if (!media || media->isDeleted())
        return nullptr;
    // One relation per medium: adding the same one again returns the existing relation and makes
    // nothing.
    for (BaseObject *object : mediaRelations()) {
        auto *relation = static_cast<MediaRelation *>(object);
        if (relation->baseMedia() == media)
            return relation;
    }
    return MediaRelation::createMediaRelation(this, media);
}
