/*
 * Builds the one description of the data model that objects, their slots and their storage rely
 * on. build() declares the entities through EntityBuilder, with links given as names, and
 * registers the C++ classes; finish() then lays out the slots, resolves the names to pointers and
 * works out which relationships keep rows and which entities can be read later than the open.
 * Steps of finish() use results of earlier ones, so their order matters. Afterwards the schema is
 * reached as a const singleton, createObject() makes objects from it and validate() reports
 * declarations that do not fit together.
 */
#include "ModelSchema.h"

#include "core/model/BaseMedia.h"
#include "core/model/BaseObject.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaAudio.h"
#include "core/model/MediaPDF.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/model/MediaURL.h"
#include "core/model/MediaVideo.h"
#include "core/model/ObjectArena.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonFact.h"
#include "core/model/PersonGroup.h"
#include "core/model/Scope.h"
#include "core/model/Story.h"
#include "core/model/ToDo.h"
#include "core/model/Place.h"
#include "core/model/SavedChart.h"
#include "core/model/SavedBook.h"
#include "core/model/SavedWebsite.h"
#include "core/model/SavedReport.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "core/model/Template.h"

#include "platform/TQDrawing_ImagesHelper.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <new>

using A = AttributeType;
using D = DeleteRule;

namespace {

// The named image (kept once per name) when the condition holds, else nothing.
QVariant markImage(bool condition, const char *name)
{
    // An invalid variant stands for "no mark", so a caller tells it from an image by asking the
    // variant, without looking at pixels.
    if (!condition)
        return {};
    // The hash lives as long as the program and has no lock, so calls must not overlap between
    // threads. A name without an image is kept too, as a null image, which spares looking it up
    // again for each row of a list.
    static QHash<QString, QImage> images;
    const QString key = QString::fromLatin1(name);
    auto it = images.find(key);
    if (it == images.end())
        it = images.insert(key, TQDrawing_ImagesHelper::imageNamed(key, true, QSize(32, 32)));
    // A null image is turned into an invalid variant, so a missing image looks the same to the
    // caller as a condition that does not hold. A found image is shared with the hash, not copied
    // pixel by pixel.
    return it->isNull() ? QVariant() : QVariant(*it);
}

// A dot in the colour of the object's first label.
QVariant labelImage(const BaseObject *o)
{
    const ObjectList &labels = o->toMany(QStringLiteral("assignedLabels"));
    if (labels.empty())
        return {};
    // Only the first label counts here, and a colour text that cannot be read gives no mark at
    // all; BaseObject::labelImageByExludingEmptyMark() differs in both, with up to three dots and
    // grey as the fallback.
    const QColor color(labels.front()->value(QStringLiteral("color")).toString());
    if (!color.isValid())
        return {};
    // One dot for each colour, keyed by its red, green, blue and alpha values, so labels of the
    // same colour share an image and a label given a new colour simply gets another entry.
    static QHash<QRgb, QImage> dots;
    auto it = dots.find(color.rgba());
    if (it == dots.end()) {
        QImage dot(32, 32, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // 20 wide from 6, so the dot ends at 26 and leaves a margin of 6 on each side of the 32
        // pixels.
        p.drawEllipse(QRectF(6, 6, 20, 20));
        // The painter is closed before the image goes into the hash, so that the hash can share
        // the finished pixels; a QImage that is still being painted on is copied in full.
        p.end();
        it = dots.insert(color.rgba(), dot);
    }
    return *it;
}

// Accepts a null event, so the getters below can pass on the result of birthEvent() or
// deathEvent() unchecked. No event and an event without a place both give an invalid variant.
QVariant placeNameOfEvent(const Event *event)
{
    const BaseObject *place = event ? event->assignedPlace() : nullptr;
    return place ? QVariant(place->objectDescription()) : QVariant();
}

} // namespace

// Collects one entity's own attributes and relationships; ModelSchema::finish() lays out the
// slots and links the inverses.
class EntityBuilder
{
public:
    // Adds the new entity to the schema at once, in both the name table and the ordered list, so
    // it exists even if no attribute follows. The parent is looked up here by name and must have
    // been declared before: an unknown one gives null and the entity would become a root without
    // the inherited properties.
    EntityBuilder(ModelSchema *schema, const QString &name, const QString &parent, bool abstract)
        : m_schema(schema)
    {
        auto e = std::make_unique<EntityDescription>();
        e->m_name = name;
        e->m_abstract = abstract;
        if (!parent.isEmpty())
            e->m_parent = schema->m_byName.value(parent);
        m_entity = e.get();
        // The raw pointer is taken and entered before the unique_ptr is moved away; after the move
        // e is null. Moving the unique_ptr does not move the entity, so the pointers in the table
        // and in the builder stay valid while the list grows.
        schema->m_byName.insert(name, e.get());
        schema->m_entities.push_back(std::move(e));
    }

    // Appends to the entity's own attributes only. The slot index stays -1 until finish() knows
    // how many attributes the parents bring, and the last flag marks names that start with
    // "cached_", so that prefix is part of an attribute's meaning and not just a habit. Without a
    // default the attribute's default is an invalid variant.
    EntityBuilder &attr(const QString &name, AttributeType type, const QVariant &def = {})
    {
        m_entity->m_attributes.push_back(
            {name, type, def, -1, name.startsWith(QLatin1String("cached_"))});
        return *this;
    }
    EntityBuilder &str(const QString &name) { return attr(name, A::String); }
    // Numbers and booleans get a real default (0, 0.0, false), unlike texts, dates and data, whose
    // default is an invalid variant.
    EntityBuilder &integer(const QString &name, qint64 def = 0)
    {
        return attr(name, A::Integer, QVariant(def));
    }
    EntityBuilder &real(const QString &name) { return attr(name, A::Double, QVariant(0.0)); }
    EntityBuilder &boolean(const QString &name) { return attr(name, A::Boolean, QVariant(false)); }
    EntityBuilder &date(const QString &name) { return attr(name, A::Date); }
    EntityBuilder &day(const QString &name) { return attr(name, A::DayDate); }
    EntityBuilder &data(const QString &name) { return attr(name, A::Data); }

    // Target and inverse are names, not pointers, because either may belong to an entity declared
    // further down; finish() resolves them once all entities exist. The two flags passed as false
    // say that the link is neither to-many nor ordered.
    EntityBuilder &one(const QString &name, const QString &target, const QString &inverse,
                       DeleteRule rule = D::Nullify)
    {
        m_entity->m_relationships.push_back({name, target, inverse, false, false, rule});
        return *this;
    }
    // An unordered list whose inverse is a to-one keeps no rows of its own, as finish() decides;
    // setting ordered changes how the list is stored and not only how it is shown.
    EntityBuilder &many(const QString &name, const QString &target, const QString &inverse,
                        DeleteRule rule = D::Nullify, bool ordered = false)
    {
        m_entity->m_relationships.push_back({name, target, inverse, true, ordered, rule});
        return *this;
    }
    EntityBuilder &ordered(const QString &name, const QString &target, const QString &inverse,
                           DeleteRule rule = D::Nullify)
    {
        return many(name, target, inverse, rule, true);
    }
    // A property computed from the object when asked for. It takes no slot, so adding one leaves
    // the layout alone. The setter may be left out, as each declaration in build() does. The
    // getters cast the object to its class without a check, which holds only as long as
    // registerClass() names that class for the entity.
    EntityBuilder &derived(const QString &name, std::function<QVariant(const BaseObject *)> get,
                           std::function<void(BaseObject *, const QVariant &)> set = {})
    {
        m_entity->m_derived.push_back({name, std::move(get), std::move(set)});
        return *this;
    }

private:
    ModelSchema *m_schema;
    // Not owned: the schema's list owns the entity, and copies of a builder go on describing the
    // same one.
    EntityDescription *m_entity;
};


// The order is fixed: finish() can resolve names only when build() has declared them all, and it
// must run once, since it extends counters and lists in place.
ModelSchema::ModelSchema()
{
    build();
    finish();
}

// Built at the first call; C++ lets other threads wait until the static is complete. Code that
// runs inside the constructor must not come back here, so build() and finish() use m_byName
// directly and not the static lookups attributeIndex() and relationship().
const ModelSchema &ModelSchema::instance()
{
    static const ModelSchema schema;
    return schema;
}

// Order matters in two ways. A parent must stand before its sub-entities, and slot numbers and
// store keys follow from the sequence of the calls, so a property inserted in the middle shifts
// those after it. Links may point forwards to entities that are not declared yet. Each
// relationship is declared twice, once on each side, with names that must mirror each other;
// validate() checks this.
void ModelSchema::build()
{
    // Each call gives a temporary builder that ends with the statement. A chain returns references
    // to it, so code that wants to add more later has to keep the builder itself in a variable, as
    // for Coordinate.
    auto entity = [this](const QString &name, const QString &parent = {}) {
        return EntityBuilder(this, name, parent, false);
    };
    auto abstractEntity = [this](const QString &name, const QString &parent = {}) {
        return EntityBuilder(this, name, parent, true);
    };

    // The root that the other entities descend from directly or through another. Its attributes
    // take the indices 0 to 4 and its six lists the to-many slots 0 to 5 in each of them, which is
    // why Person's firstName has index 5 and its events list has slot 6. A property added here
    // moves the own slots of every entity of its kind.
    abstractEntity(QStringLiteral("BaseObject"))
        .str(QStringLiteral("uniqueID"))
        .date(QStringLiteral("creationDate"))
        .date(QStringLiteral("changeDate"))
        .boolean(QStringLiteral("isBookmarked"))
        .boolean(QStringLiteral("isPrivate"))
        .many(QStringLiteral("assignedLabels"), QStringLiteral("Label"),
              QStringLiteral("labeledObjects"))
        .many(QStringLiteral("notes"), QStringLiteral("Note"), QStringLiteral("noteContainer"),
              D::Cascade)
        .ordered(QStringLiteral("mediaRelations"), QStringLiteral("MediaRelation"),
                 QStringLiteral("mediaContainer"), D::Cascade)
        .ordered(QStringLiteral("sourceRelations"), QStringLiteral("SourceRelation"),
                 QStringLiteral("sourceContainer"), D::Cascade)
        .many(QStringLiteral("toDos"), QStringLiteral("ToDo"), QStringLiteral("referencedObjects"))
        .many(QStringLiteral("storySections"), QStringLiteral("StorySection"),
              QStringLiteral("referencedObjects"))
        .derived(QStringLiteral("objectDescription"),
                 [](const BaseObject *o) { return QVariant(o->objectDescription()); })
        .derived(QStringLiteral("objectIcon"),
                 [](const BaseObject *o) { return QVariant(o->objectIcon()); })
        .derived(QStringLiteral("entityName"),
                 [](const BaseObject *o) { return QVariant(o->entityName()); })
        // Marks for the columns of multi-column lists: an image when the object has one.
        .derived(QStringLiteral("hasMediaImage"),
                 [](const BaseObject *o) { return markImage(!o->toMany(QStringLiteral("mediaRelations")).empty(), "MediaPicture"); })
        .derived(QStringLiteral("hasNoteImage"),
                 [](const BaseObject *o) { return markImage(!o->toMany(QStringLiteral("notes")).empty(), "EditStoryMaskIcon"); })
        .derived(QStringLiteral("hasSourceImage"),
                 [](const BaseObject *o) { return markImage(!o->toMany(QStringLiteral("sourceRelations")).empty(), "Source"); })
        .derived(QStringLiteral("labelImage"), [](const BaseObject *o) { return labelImage(o); });

    // The cached_ attributes repeat names and dates in the person's own row, and the derived
    // birthDate and deathDate read them instead of the events, which belong to an entity that
    // finish() marks as read on demand. Families are three lists: as man, as woman and as child;
    // the first two are the inverses of to-ones, while childFamilies is the unordered side of
    // Family's ordered children.
    entity(QStringLiteral("Person"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("firstName"))
        .str(QStringLiteral("nameMiddle"))
        .str(QStringLiteral("lastName"))
        .str(QStringLiteral("namePrefix"))
        .str(QStringLiteral("nameSuffix"))
        .integer(QStringLiteral("gender"), Person::UnknownGender)
        .boolean(QStringLiteral("isStartPerson"))
        .str(QStringLiteral("familySearchID"))
        .str(QStringLiteral("excludedPlausibilityAnalyzers"))
        .str(QStringLiteral("cached_fullName"))
        .str(QStringLiteral("cached_fullNameForSorting"))
        .str(QStringLiteral("cached_birthDate"))
        .day(QStringLiteral("cached_birthDateAsDate"))
        .str(QStringLiteral("cached_deathDate"))
        .day(QStringLiteral("cached_deathDateAsDate"))
        .many(QStringLiteral("events"), QStringLiteral("PersonEvent"), QStringLiteral("person"),
              D::Cascade)
        .many(QStringLiteral("facts"), QStringLiteral("PersonFact"), QStringLiteral("person"),
              D::Cascade)
        .ordered(QStringLiteral("additionalNames"), QStringLiteral("AdditionalName"),
                 QStringLiteral("person"), D::Cascade)
        .many(QStringLiteral("associateRelations"), QStringLiteral("AssociateRelation"),
              QStringLiteral("person"), D::Cascade)
        .many(QStringLiteral("associatedByRelations"), QStringLiteral("AssociateRelation"),
              QStringLiteral("associatePerson"), D::Cascade)
        .many(QStringLiteral("familiesAsMan"), QStringLiteral("Family"), QStringLiteral("man"))
        .many(QStringLiteral("familiesAsWoman"), QStringLiteral("Family"), QStringLiteral("woman"))
        .many(QStringLiteral("childFamilies"), QStringLiteral("Family"), QStringLiteral("children"))
        .many(QStringLiteral("personGroups"), QStringLiteral("PersonGroup"),
              QStringLiteral("persons"))
        .many(QStringLiteral("dnaTestResults"), QStringLiteral("DNATestResult"),
              QStringLiteral("person"), D::Cascade)
        .derived(QStringLiteral("fullName"),
                 [](const BaseObject *o) { return QVariant(static_cast<const Person *>(o)->fullName()); })
        .derived(QStringLiteral("familiesWithPersonAsParent"),
                 [](const BaseObject *o) {
                     // The variant holds the list type itself, so a reader has to ask it for that
                     // same type; it does not turn into a number or a text.
                     return QVariant::fromValue(
                         static_cast<const Person *>(o)->familiesWithPersonAsParent());
                 })
        .derived(QStringLiteral("familiesWithPersonAsChild"),
                 [](const BaseObject *o) {
                     return QVariant::fromValue(
                         static_cast<const Person *>(o)->familiesWithPersonAsChild());
                 })
        .derived(QStringLiteral("birthDate"),
                 [](const BaseObject *o) { return o->value(QStringLiteral("cached_birthDate")); })
        .derived(QStringLiteral("deathDate"),
                 [](const BaseObject *o) { return o->value(QStringLiteral("cached_deathDate")); })
        .derived(QStringLiteral("isLiving"),
                 [](const BaseObject *o) { return QVariant(static_cast<const Person *>(o)->isLiving()); })
        .derived(QStringLiteral("age"), [](const BaseObject *o) { return static_cast<const Person *>(o)->age(); })
        .derived(QStringLiteral("numberOfFamilies"), [](const BaseObject *o) {
            // Counts the families in which the person is a parent, not those in which the person
            // is a child. The cast is there because QVariant has no constructor of its own for
            // size_t.
            return QVariant(qlonglong(static_cast<const Person *>(o)->familiesWithPersonAsParent().size()));
        })
        .derived(QStringLiteral("genderImage"), [](const BaseObject *o) {
            // A person of unknown gender gets no image here, whereas Person::genderIconForGender()
            // falls back to a neutral icon.
            const int g = static_cast<const Person *>(o)->gender();
            return g == Person::Male ? markImage(true, "PersonMaleIcon")
                   : g == Person::Female ? markImage(true, "PersonFemaleIcon") : QVariant();
        })
        .derived(QStringLiteral("birthPlaceName"), [](const BaseObject *o) {
            return placeNameOfEvent(static_cast<const Person *>(o)->birthEvent());
        })
        .derived(QStringLiteral("deathPlaceName"), [](const BaseObject *o) {
            return placeNameOfEvent(static_cast<const Person *>(o)->deathEvent());
        })
        .derived(QStringLiteral("birthPlace"), [](const BaseObject *o) {
            // The same text as birthPlaceName, offered under a second key; deathPlace and
            // deathPlaceName are paired in the same way. A change to one of a pair should go to
            // the other.
            return placeNameOfEvent(static_cast<const Person *>(o)->birthEvent());
        })
        .derived(QStringLiteral("deathPlace"), [](const BaseObject *o) {
            return placeNameOfEvent(static_cast<const Person *>(o)->deathEvent());
        })
        .derived(QStringLiteral("christeningDate"), [](const BaseObject *o) {
            // Goes by the identifier of the event's conclusion type, not by its shown name, and
            // returns the event's date text; without such an event the variant is invalid.
            const PersonEvent *e = static_cast<const Person *>(o)->firstEventWithConclusionTypeIdentifier(
                QStringLiteral("_PersonEvent_Christening"));
            return e ? e->value(QStringLiteral("date")) : QVariant();
        })
        .derived(QStringLiteral("ageAtDeath"),
                 [](const BaseObject *o) { return static_cast<const Person *>(o)->ageAtDeath(); });

    // Children are ordered here and so keep rows on this side; Person's childFamilies is filled
    // from the same rows. The children and events lists take the to-many slots 6 and 7, after the
    // six of BaseObject, and man and woman are the to-one slots 0 and 1.
    entity(QStringLiteral("Family"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("familySearchID"))
        .str(QStringLiteral("excludedPlausibilityAnalyzers"))
        .str(QStringLiteral("cached_marriageDate"))
        .day(QStringLiteral("cached_marriageDateAsDate"))
        .one(QStringLiteral("man"), QStringLiteral("Person"), QStringLiteral("familiesAsMan"))
        .one(QStringLiteral("woman"), QStringLiteral("Person"), QStringLiteral("familiesAsWoman"))
        .ordered(QStringLiteral("children"), QStringLiteral("Person"),
                 QStringLiteral("childFamilies"))
        .many(QStringLiteral("events"), QStringLiteral("FamilyEvent"), QStringLiteral("family"),
              D::Cascade)
        .derived(QStringLiteral("familyName"),
                 [](const BaseObject *o) { return QVariant(static_cast<const Family *>(o)->familyName()); })
        .derived(QStringLiteral("allPersonsInFamily"),
                 [](const BaseObject *o) {
                     return QVariant::fromValue(static_cast<const Family *>(o)->allPersonsInFamily());
                 })
        .derived(QStringLiteral("allSortedChildsInFamily"), [](const BaseObject *o) {
            return QVariant::fromValue(static_cast<const Family *>(o)->allSortedChildsInFamily());
        });

    // Holds what person and family events share. Dates are kept twice: date is a text,
    // dateForSorting a calendar day that code can compare. Because the links to type and place are
    // declared here, Place and ConclusionType need one events list for both kinds, and the links
    // have the same slots in both.
    abstractEntity(QStringLiteral("Event"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("date"))
        .day(QStringLiteral("dateForSorting"))
        .str(QStringLiteral("eventDescription"))
        .str(QStringLiteral("value"))
        .str(QStringLiteral("cause"))
        .str(QStringLiteral("age"))
        .str(QStringLiteral("agency"))
        .one(QStringLiteral("conclusionType"), QStringLiteral("ConclusionType"),
             QStringLiteral("events"))
        .one(QStringLiteral("assignedPlace"), QStringLiteral("Place"), QStringLiteral("events"))
        .one(QStringLiteral("assignedPlaceDetail"), QStringLiteral("PlaceDetail"),
             QStringLiteral("events"));
    // Event's three to-ones take the slots 0 to 2, so person is slot 3 here, as family is in
    // FamilyEvent. The slot numbers may agree because an object is never of both entities.
    entity(QStringLiteral("PersonEvent"), QStringLiteral("Event"))
        .one(QStringLiteral("person"), QStringLiteral("Person"), QStringLiteral("events"))
        .derived(QStringLiteral("personAgeAtEvent"), [](const BaseObject *o) {
            const auto *person = static_cast<const Person *>(o->toOne(QStringLiteral("person")));
            // Uses the comparable day and not the date text. The person link may be empty, for
            // instance before the event is attached, and the age is then left out.
            return person ? person->ageOnDate(o->value(QStringLiteral("dateForSorting")).toDate()) : QVariant();
        });
    entity(QStringLiteral("FamilyEvent"), QStringLiteral("Event"))
        .one(QStringLiteral("family"), QStringLiteral("Family"), QStringLiteral("events"));

    // A fact has the same date, type and place fields as an event but does not descend from Event,
    // so places and conclusion types hold facts in a list of their own, personFacts.
    entity(QStringLiteral("PersonFact"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("value"))
        .str(QStringLiteral("date"))
        .day(QStringLiteral("dateForSorting"))
        .str(QStringLiteral("factDescription"))
        .one(QStringLiteral("person"), QStringLiteral("Person"), QStringLiteral("facts"))
        .one(QStringLiteral("conclusionType"), QStringLiteral("ConclusionType"),
             QStringLiteral("personFacts"))
        .one(QStringLiteral("assignedPlace"), QStringLiteral("Place"),
             QStringLiteral("personFacts"));

    entity(QStringLiteral("AdditionalName"), QStringLiteral("BaseObject"))
        .integer(QStringLiteral("type"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("firstName"))
        .str(QStringLiteral("lastName"))
        .one(QStringLiteral("person"), QStringLiteral("Person"), QStringLiteral("additionalNames"))
        .one(QStringLiteral("conclusionType"), QStringLiteral("ConclusionType"),
             QStringLiteral("additionalNames"));

    // Person takes part twice, as the one who has the associate and as the associate, and each
    // side needs its own inverse list. Both lists cascade, so a relation does not outlive either
    // of the two persons.
    entity(QStringLiteral("AssociateRelation"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("relationDescription"))
        .str(QStringLiteral("date"))
        .one(QStringLiteral("person"), QStringLiteral("Person"),
             QStringLiteral("associateRelations"))
        .one(QStringLiteral("associatePerson"), QStringLiteral("Person"),
             QStringLiteral("associatedByRelations"))
        .one(QStringLiteral("conclusionType"), QStringLiteral("ConclusionType"),
             QStringLiteral("associateRelations"));

    // The container is any BaseObject, so one entity serves persons, families, events and the rest
    // alike; the notes list itself is declared once, on BaseObject.
    entity(QStringLiteral("Note"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("text"))
        .one(QStringLiteral("noteContainer"), QStringLiteral("BaseObject"), QStringLiteral("notes"));

    // Places
    entity(QStringLiteral("Place"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("placeName"))
        .data(QStringLiteral("keyValuesData"))
        .str(QStringLiteral("cached_normalLocationString"))
        .str(QStringLiteral("geoNameID"))
        .one(QStringLiteral("placeTemplate"), QStringLiteral("PlaceTemplate"),
             QStringLiteral("places"))
        .one(QStringLiteral("coordinate"), QStringLiteral("Coordinate"), QStringLiteral("place"),
             D::Cascade)
        .ordered(QStringLiteral("placeDetails"), QStringLiteral("PlaceDetail"),
                 QStringLiteral("place"), D::Cascade)
        .many(QStringLiteral("events"), QStringLiteral("Event"), QStringLiteral("assignedPlace"))
        .many(QStringLiteral("personFacts"), QStringLiteral("PersonFact"),
              QStringLiteral("assignedPlace"))
        .derived(QStringLiteral("normalLocationString"), [](const BaseObject *o) {
            return QVariant(static_cast<const Place *>(o)->normalLocationString());
        })
        .derived(QStringLiteral("hasCoordinateImage"), [](const BaseObject *o) {
            return markImage(o->toOne(QStringLiteral("coordinate")) != nullptr, "VirtualGlobeMaskIcon");
        });
    entity(QStringLiteral("PlaceDetail"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("geoNameID"))
        .one(QStringLiteral("place"), QStringLiteral("Place"), QStringLiteral("placeDetails"))
        .one(QStringLiteral("coordinate"), QStringLiteral("Coordinate"),
             QStringLiteral("placeDetail"), D::Cascade)
        .many(QStringLiteral("events"), QStringLiteral("Event"),
              QStringLiteral("assignedPlaceDetail"));
    // The builder is kept in a variable because the loop further down adds more properties.
    // Coordinate has two possible owners, a place or a place detail, each with its own to-one;
    // both owners cascade to it.
    EntityBuilder coordinate = entity(QStringLiteral("Coordinate"), QStringLiteral("BaseObject"));
    coordinate.real(QStringLiteral("latitude"))
        .real(QStringLiteral("longitude"))
        .one(QStringLiteral("place"), QStringLiteral("Place"), QStringLiteral("coordinate"))
        .one(QStringLiteral("placeDetail"), QStringLiteral("PlaceDetail"),
             QStringLiteral("coordinate"))
        .derived(QStringLiteral("latitudeString"),
                 [](const BaseObject *o) {
                     return QVariant(static_cast<const Coordinate *>(o)->latitudeString());
                 })
        .derived(QStringLiteral("longitudeString"), [](const BaseObject *o) {
            return QVariant(static_cast<const Coordinate *>(o)->longitudeString());
        });
    // The eight parts differ only in their key, and Coordinate::componentValue() tells them apart
    // by it, so a name added here must be one it knows.
    for (const char *component : {"latitudeDegrees", "latitudeMinutes", "latitudeSeconds", "latitudeIsSouth",
                                  "longitudeDegrees", "longitudeMinutes", "longitudeSeconds", "longitudeIsWest"}) {
        const QString key = QLatin1String(component);
        // The key is captured by value: the getter lives as long as the schema, the loop variable
        // only for one pass.
        coordinate.derived(key, [key](const BaseObject *o) {
            return static_cast<const Coordinate *>(o)->componentValue(key);
        });
    }
    entity(QStringLiteral("PlaceTemplate"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("identifier"))
        .integer(QStringLiteral("order"))
        .boolean(QStringLiteral("isDefault"))
        .boolean(QStringLiteral("isFavoriteTemplate"))
        .str(QStringLiteral("countryIdentifier"))
        .ordered(QStringLiteral("keyRelations"), QStringLiteral("PlaceTemplateKeyRelation"),
                 QStringLiteral("placeTemplate"), D::Cascade)
        .many(QStringLiteral("places"), QStringLiteral("Place"), QStringLiteral("placeTemplate"))
        .many(QStringLiteral("defaultForTreeInformations"), QStringLiteral("FamilyTreeInformation"),
              QStringLiteral("defaultPlaceTemplate"));
    entity(QStringLiteral("PlaceTemplateKey"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("identifier"))
        .str(QStringLiteral("localName"))
        .str(QStringLiteral("internationalName"))
        .str(QStringLiteral("gedcomTag"))
        .many(QStringLiteral("keyRelations"), QStringLiteral("PlaceTemplateKeyRelation"),
              QStringLiteral("placeTemplateKey"), D::Cascade);
    // Kept in a variable, like sourceRelation below, because the loop after both adds the citation
    // attributes. As indices are given out in finish(), attributes added late are laid out like
    // the others, after the ones of the chain.
    EntityBuilder placeRelation = entity(QStringLiteral("PlaceTemplateKeyRelation"), QStringLiteral("BaseObject"));
    placeRelation.integer(QStringLiteral("order"))
        .integer(QStringLiteral("relationUsage"))
        .one(QStringLiteral("placeTemplate"), QStringLiteral("PlaceTemplate"),
             QStringLiteral("keyRelations"))
        .one(QStringLiteral("placeTemplateKey"), QStringLiteral("PlaceTemplateKey"),
             QStringLiteral("keyRelations"));

    // Sources
    entity(QStringLiteral("Source"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("cached_title"))
        .str(QStringLiteral("author"))
        .str(QStringLiteral("abbreviation"))
        .str(QStringLiteral("publicationInfo"))
        .str(QStringLiteral("sourceText"))
        .str(QStringLiteral("callNumber"))
        .one(QStringLiteral("sourceTemplate"), QStringLiteral("SourceTemplate"),
             QStringLiteral("sources"))
        .one(QStringLiteral("repository"), QStringLiteral("SourceRepository"),
             QStringLiteral("sources"))
        .many(QStringLiteral("keyValues"), QStringLiteral("SourceKeyValue"),
              QStringLiteral("source"), D::Cascade)
        .many(QStringLiteral("sourceContainerRelations"), QStringLiteral("SourceRelation"),
              QStringLiteral("source"), D::Cascade);
    // A link object between a source and whatever cites it, with the details of the citation on
    // the link. The source's list and the container's list both cascade to it. Of the two only the
    // container's is ordered and keeps rows.
    entity(QStringLiteral("SourceRelation"), QStringLiteral("BaseObject"))
        .integer(QStringLiteral("quality"))
        .integer(QStringLiteral("information"))
        .integer(QStringLiteral("evidence"))
        .str(QStringLiteral("page"))
        .str(QStringLiteral("citationText"))
        .str(QStringLiteral("date"))
        .one(QStringLiteral("source"), QStringLiteral("Source"),
             QStringLiteral("sourceContainerRelations"))
        .one(QStringLiteral("sourceContainer"), QStringLiteral("BaseObject"),
             QStringLiteral("sourceRelations"));
    // One value for one key of the source's template. It hangs on the source and on the template
    // key, and both cascade, so removing a key from the model data takes the values entered for it
    // along.
    entity(QStringLiteral("SourceKeyValue"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("value"))
        .one(QStringLiteral("source"), QStringLiteral("Source"), QStringLiteral("keyValues"))
        .one(QStringLiteral("sourceTemplateKey"), QStringLiteral("SourceTemplateKey"),
             QStringLiteral("keyValues"));
    entity(QStringLiteral("SourceTemplate"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("identifier"))
        .integer(QStringLiteral("order"))
        .boolean(QStringLiteral("isDefault"))
        .boolean(QStringLiteral("isFavoriteTemplate"))
        .ordered(QStringLiteral("keyRelations"), QStringLiteral("SourceTemplateKeyRelation"),
                 QStringLiteral("sourceTemplate"), D::Cascade)
        .many(QStringLiteral("sources"), QStringLiteral("Source"), QStringLiteral("sourceTemplate"))
        .many(QStringLiteral("defaultForTreeInformations"), QStringLiteral("FamilyTreeInformation"),
              QStringLiteral("defaultSourceTemplate"));
    entity(QStringLiteral("SourceTemplateKey"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("identifier"))
        .integer(QStringLiteral("type"))
        .str(QStringLiteral("gedcomTag"))
        .many(QStringLiteral("keyRelations"), QStringLiteral("SourceTemplateKeyRelation"),
              QStringLiteral("sourceTemplateKey"), D::Cascade)
        .many(QStringLiteral("keyValues"), QStringLiteral("SourceKeyValue"),
              QStringLiteral("sourceTemplateKey"), D::Cascade);
    EntityBuilder sourceRelation = entity(QStringLiteral("SourceTemplateKeyRelation"), QStringLiteral("BaseObject"));
    sourceRelation.integer(QStringLiteral("order"))
        .boolean(QStringLiteral("includeInTitle"))
        .boolean(QStringLiteral("includeInCitation"))
        .boolean(QStringLiteral("isDateForDisplayComponent"))
        .one(QStringLiteral("sourceTemplate"), QStringLiteral("SourceTemplate"),
             QStringLiteral("keyRelations"))
        .one(QStringLiteral("sourceTemplateKey"), QStringLiteral("SourceTemplateKey"),
             QStringLiteral("keyRelations"));
    // Per citation mode: whether the key appears, its font, the text after it, its brackets and
    // its place in that mode's order.
    for (const TemplateKind kind : {TemplateKind::Source, TemplateKind::Place}) {
        // A reference, not a copy, though a copy would add to the same entity. The kind selects
        // which of the two entities gets the attributes, since number of modes and base keys
        // depend on it.
        EntityBuilder &builder = kind == TemplateKind::Source ? sourceRelation : placeRelation;
        for (int mode = 0; mode < TemplateKindNames::of(kind).citationModeCount; ++mode)
            for (const QString &base : BaseTemplateKeyRelation::citationBaseKeys(kind))
                builder.integer(BaseTemplateKeyRelation::citationKeyForKeyForCitationMode(base, mode),
                                base == BaseTemplateKeyRelation::CitationEnabled ? 1 : 0);
    }
    entity(QStringLiteral("SourceRepository"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("address"))
        .str(QStringLiteral("email"))
        .str(QStringLiteral("phone"))
        .str(QStringLiteral("url"))
        .many(QStringLiteral("sources"), QStringLiteral("Source"), QStringLiteral("repository"));

    // Media
    abstractEntity(QStringLiteral("BaseMedia"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("mediaDescription"))
        .str(QStringLiteral("date"))
        .day(QStringLiteral("dateForSorting"))
        .str(QStringLiteral("fileName"))
        .str(QStringLiteral("originalFileName"))
        .data(QStringLiteral("thumbnailData"))
        .many(QStringLiteral("mediaContainerRelations"), QStringLiteral("MediaRelation"),
              QStringLiteral("baseMedia"), D::Cascade);
    // BaseObject brings 5 attributes and BaseMedia 7, so pixelWidth has index 12 and pixelHeight
    // 13. The first own attribute of the other media entities has index 12 as well, which means an
    // index can be used only together with its entity.
    entity(QStringLiteral("MediaPicture"), QStringLiteral("BaseMedia"))
        .integer(QStringLiteral("pixelWidth"))
        .integer(QStringLiteral("pixelHeight"));
    entity(QStringLiteral("MediaPDF"), QStringLiteral("BaseMedia"))
        .integer(QStringLiteral("pageCount"));
    entity(QStringLiteral("MediaVideo"), QStringLiteral("BaseMedia"))
        .real(QStringLiteral("duration"));
    entity(QStringLiteral("MediaAudio"), QStringLiteral("BaseMedia"))
        .real(QStringLiteral("duration"));
    entity(QStringLiteral("MediaURL"), QStringLiteral("BaseMedia"))
        .str(QStringLiteral("url"));
    // Joins one media object to one container, so a picture can show several persons and a person
    // can have several pictures. Both ends cascade to the relation, and the relation cascades to
    // its assignment. Its to-one slots are baseMedia 0, mediaContainer 1 and
    // mediaRelationAssignment 2.
    entity(QStringLiteral("MediaRelation"), QStringLiteral("BaseObject"))
        .boolean(QStringLiteral("isMainMedia"))
        .one(QStringLiteral("baseMedia"), QStringLiteral("BaseMedia"),
             QStringLiteral("mediaContainerRelations"))
        .one(QStringLiteral("mediaContainer"), QStringLiteral("BaseObject"),
             QStringLiteral("mediaRelations"))
        .one(QStringLiteral("mediaRelationAssignment"),
             QStringLiteral("MediaRelationAssignmentPicture"), QStringLiteral("mediaRelation"),
             D::Cascade);
    // The four fractions default to 0.0, so an assignment whose rectangle was never set reads as
    // an empty rectangle at the origin.
    entity(QStringLiteral("MediaRelationAssignmentPicture"), QStringLiteral("BaseObject"))
        .real(QStringLiteral("relativeX"))
        .real(QStringLiteral("relativeY"))
        .real(QStringLiteral("relativeWidth"))
        .real(QStringLiteral("relativeHeight"))
        .one(QStringLiteral("mediaRelation"), QStringLiteral("MediaRelation"),
             QStringLiteral("mediaRelationAssignment"));

    // Stories, to-dos, groups, DNA
    entity(QStringLiteral("Story"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("subtitle"))
        .str(QStringLiteral("author"))
        .str(QStringLiteral("fromDate"))
        .str(QStringLiteral("toDate"))
        .day(QStringLiteral("cached_fromDateAsDate"))
        .day(QStringLiteral("cached_toDateAsDate"))
        .ordered(QStringLiteral("sections"), QStringLiteral("StorySection"),
                 QStringLiteral("story"), D::Cascade);
    // A many-to-many link to objects of any kind. Its rows are kept on BaseObject's side,
    // storySections, because finish() picks the name that sorts first.
    entity(QStringLiteral("StorySection"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("text"))
        .one(QStringLiteral("story"), QStringLiteral("Story"), QStringLiteral("sections"))
        // What the section is about: persons, families, events, places, sources, ...
        .many(QStringLiteral("referencedObjects"), QStringLiteral("BaseObject"),
              QStringLiteral("storySections"));
    // Three links lead to three sub-entities of ConclusionType, and each has its inverse list on
    // that sub-entity. They cannot share one list, since an inverse has to lead back to exactly
    // one property.
    entity(QStringLiteral("ToDo"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("toDoDescription"))
        .day(QStringLiteral("dueDate"))
        .str(QStringLiteral("result"))
        .many(QStringLiteral("referencedObjects"), QStringLiteral("BaseObject"),
              QStringLiteral("toDos"))
        .one(QStringLiteral("priorityConclusionType"), QStringLiteral("ConclusionToDoPriorityType"),
             QStringLiteral("toDosWithPriority"))
        .one(QStringLiteral("statusConclusionType"), QStringLiteral("ConclusionToDoStatusType"),
             QStringLiteral("toDosWithStatus"))
        .one(QStringLiteral("typeConclusionType"), QStringLiteral("ConclusionToDoTypeType"),
             QStringLiteral("toDosWithType"));
    // Many-to-many with Person, unordered on both sides. Here the rows are kept on the group's
    // side: "PersonGrouppersons" sorts before "PersonpersonGroups", as a capital G comes before a
    // small p.
    entity(QStringLiteral("PersonGroup"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("groupDescription"))
        .many(QStringLiteral("persons"), QStringLiteral("Person"), QStringLiteral("personGroups"));
    entity(QStringLiteral("DNATestResult"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("testType"))
        .str(QStringLiteral("testDate"))
        .str(QStringLiteral("testCompany"))
        .str(QStringLiteral("kitNumber"))
        .str(QStringLiteral("haplogroup"))
        .str(QStringLiteral("resultText"))
        .one(QStringLiteral("person"), QStringLiteral("Person"), QStringLiteral("dnaTestResults"));

    entity(QStringLiteral("FamilyTreeInformation"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("treeName"))
        .str(QStringLiteral("treeDescription"))
        .str(QStringLiteral("authorName"))
        .str(QStringLiteral("authorAddress"))
        .str(QStringLiteral("authorEmail"))
        .str(QStringLiteral("copyright"))
        .one(QStringLiteral("defaultSourceTemplate"), QStringLiteral("SourceTemplate"),
             QStringLiteral("defaultForTreeInformations"))
        .one(QStringLiteral("defaultPlaceTemplate"), QStringLiteral("PlaceTemplate"),
             QStringLiteral("defaultForTreeInformations"));
    // Labels can be put on any object. The inverse list assignedLabels keeps the rows, and its
    // first entry decides the colour that the derived labelImage shows.
    entity(QStringLiteral("Label"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("color"))
        .integer(QStringLiteral("order"))
        .many(QStringLiteral("labeledObjects"), QStringLiteral("BaseObject"),
              QStringLiteral("assignedLabels"));
    entity(QStringLiteral("Scope"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("scopeName"))
        .str(QStringLiteral("scopeEntity"))
        .integer(QStringLiteral("order"))
        .data(QStringLiteral("filtersContainerData"));

    // Saved outputs
    entity(QStringLiteral("SavedChart"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .date(QStringLiteral("date"))
        .str(QStringLiteral("builderClassName"))
        .data(QStringLiteral("chartCompositorObjectsContainerData"))
        .data(QStringLiteral("nodesContainerData"))
        .data(QStringLiteral("configurationData"))
        .data(QStringLiteral("thumbnailData"));
    entity(QStringLiteral("SavedReport"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .date(QStringLiteral("date"))
        .str(QStringLiteral("builderClassName"))
        .data(QStringLiteral("nodesContainerData"))
        .data(QStringLiteral("configurationData"))
        .data(QStringLiteral("thumbnailData"));
    entity(QStringLiteral("SavedBook"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .str(QStringLiteral("author"))
        .date(QStringLiteral("date"))
        .data(QStringLiteral("bookData"))
        .data(QStringLiteral("configurationData"))
        .data(QStringLiteral("thumbnailData"));
    entity(QStringLiteral("SavedWebsite"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("title"))
        .data(QStringLiteral("configurationData"))
        .date(QStringLiteral("lastExportDate"));

    // Change log
    entity(QStringLiteral("ChangeLogEntry"), QStringLiteral("BaseObject"))
        .date(QStringLiteral("date"))
        .integer(QStringLiteral("changeType"))
        .str(QStringLiteral("objectUniqueID"))
        .str(QStringLiteral("objectEntityName"))
        .str(QStringLiteral("objectDescriptionText"))
        .ordered(QStringLiteral("subEntries"), QStringLiteral("ChangeLogSubEntry"),
                 QStringLiteral("entry"), D::Cascade)
        // For filters and sorting of the log; nothing of them is stored.
        .derived(QStringLiteral("objectName"),
                 [](const BaseObject *o) { return o->value(QStringLiteral("objectDescriptionText")); })
        .derived(QStringLiteral("isObjectStillPresent"),
                 [](const BaseObject *o) {
                     // The entry refers to its object by ID and not through a relationship, so it
                     // can outlive the object. The answer is false without a context, with an
                     // empty ID, when nothing is found, and also when the lookup still finds an
                     // object that is marked as deleted.
                     ManagedObjectContext *context = o->managedObjectContext();
                     const QString id = o->value(QStringLiteral("objectUniqueID")).toString();
                     BaseObject *object = context && !id.isEmpty() ? context->objectForUniqueID(id) : nullptr;
                     return QVariant(object && !object->isDeleted());
                 })
        .derived(QStringLiteral("changeDateForSorting"),
                 [](const BaseObject *o) { return o->value(QStringLiteral("date")); });
    entity(QStringLiteral("ChangeLogSubEntry"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("key"))
        .str(QStringLiteral("oldValue"))
        .str(QStringLiteral("newValue"))
        .one(QStringLiteral("entry"), QStringLiteral("ChangeLogEntry"),
             QStringLiteral("subEntries"));

    // Research assistant: the questions the user put off ("later", markType 1) or will never
    // answer ("not known", markType 0) for one object; an empty class name stands for every kind.
    entity(QStringLiteral("ResearchAssistantMark"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("questionClassName"))
        .str(QStringLiteral("objectUniqueID"))
        .str(QStringLiteral("infoValue"))
        .integer(QStringLiteral("markType"))
        .date(QStringLiteral("date"));

    // Conclusion types
    abstractEntity(QStringLiteral("ConclusionType"), QStringLiteral("BaseObject"))
        .str(QStringLiteral("identifier"))
        .str(QStringLiteral("name"))
        .str(QStringLiteral("gedcomTag"))
        .integer(QStringLiteral("order"))
        .boolean(QStringLiteral("isUserCreated"))
        .str(QStringLiteral("iconName"))
        .boolean(QStringLiteral("isDefault"))
        .boolean(QStringLiteral("showPlaceholder"))
        .data(QStringLiteral("iconPNGData"))
        .many(QStringLiteral("events"), QStringLiteral("Event"), QStringLiteral("conclusionType"))
        .many(QStringLiteral("personFacts"), QStringLiteral("PersonFact"),
              QStringLiteral("conclusionType"))
        .many(QStringLiteral("additionalNames"), QStringLiteral("AdditionalName"),
              QStringLiteral("conclusionType"))
        .many(QStringLiteral("associateRelations"), QStringLiteral("AssociateRelation"),
              QStringLiteral("conclusionType"))
        .derived(QStringLiteral("localizedTypeNameStringForDisplay"), [](const BaseObject *o) {
            return QVariant(static_cast<const ConclusionType *>(o)->localizedTypeNameStringForDisplay());
        });
    // These five add nothing to ConclusionType and differ only by entity, which is enough to tell
    // the kinds of types apart in a lookup. None of them is registered as a class, so
    // createObject() climbs to the parent's class for them.
    for (const char *sub : {"ConclusionPersonEventType", "ConclusionFamilyEventType",
                            "ConclusionPersonFactType", "ConclusionAdditionalNameType",
                            "ConclusionAssociateRelationType"})
        entity(QString::fromLatin1(sub), QStringLiteral("ConclusionType"));
    // Ten lists come from BaseObject and ConclusionType, so this one has the to-many slot 10. The
    // lists of the two siblings below have slot 10 too, each with its own meaning.
    entity(QStringLiteral("ConclusionToDoPriorityType"), QStringLiteral("ConclusionType"))
        .many(QStringLiteral("toDosWithPriority"), QStringLiteral("ToDo"),
              QStringLiteral("priorityConclusionType"));
    entity(QStringLiteral("ConclusionToDoStatusType"), QStringLiteral("ConclusionType"))
        .many(QStringLiteral("toDosWithStatus"), QStringLiteral("ToDo"),
              QStringLiteral("statusConclusionType"));
    entity(QStringLiteral("ConclusionToDoTypeType"), QStringLiteral("ConclusionType"))
        .many(QStringLiteral("toDosWithType"), QStringLiteral("ToDo"),
              QStringLiteral("typeConclusionType"));

    // BaseObject is the last resort for entities without a class, such as Note or AdditionalName,
    // because createObject() climbs the parents until it finds a factory. An entity whose getters
    // or callers cast to a subclass must have that class registered here or on a parent, or the
    // cast would not match the object.
    registerClass<BaseObject>("BaseObject");
    registerClass<Person>("Person");
    registerClass<Family>("Family");
    registerClass<Event>("Event");
    registerClass<PersonEvent>("PersonEvent");
    registerClass<FamilyEvent>("FamilyEvent");
    registerClass<Place>("Place");
    registerClass<Coordinate>("Coordinate");
    registerClass<Source>("Source");
    registerClass<SourceRelation>("SourceRelation");
    registerClass<BaseMedia>("BaseMedia");
    registerClass<MediaPicture>("MediaPicture");
    registerClass<MediaPDF>("MediaPDF");
    registerClass<MediaVideo>("MediaVideo");
    registerClass<MediaAudio>("MediaAudio");
    registerClass<MediaURL>("MediaURL");
    registerClass<MediaRelation>("MediaRelation");
    registerClass<MediaRelationAssignmentPicture>("MediaRelationAssignmentPicture");
    registerClass<ConclusionType>("ConclusionType");
    // Priority and status types get a class of their own; the other sub-entities, including
    // ConclusionToDoTypeType, are made as ConclusionType.
    registerClass<OrderedConclusionType>("ConclusionToDoPriorityType");
    registerClass<OrderedConclusionType>("ConclusionToDoStatusType");
    registerClass<Label>("Label");
    registerClass<Scope>("Scope");
    registerClass<FamilyTreeInformation>("FamilyTreeInformation");
    registerClass<ToDo>("ToDo");
    registerClass<Story>("Story");
    registerClass<PersonGroup>("PersonGroup");
    registerClass<PersonFact>("PersonFact");
    registerClass<SavedReport>("SavedReport");
    registerClass<SavedBook>("SavedBook");
    registerClass<SavedChart>("SavedChart");
    registerClass<SavedWebsite>("SavedWebsite");
    // Source and place templates, keys and key relations share three classes, although the
    // entities are separate. Code in these classes has to ask the entity which kind an object is.
    registerClass<BaseTemplate>("SourceTemplate");
    registerClass<BaseTemplate>("PlaceTemplate");
    registerClass<BaseTemplateKey>("SourceTemplateKey");
    registerClass<BaseTemplateKey>("PlaceTemplateKey");
    registerClass<BaseTemplateKeyRelation>("SourceTemplateKeyRelation");
    registerClass<BaseTemplateKeyRelation>("PlaceTemplateKeyRelation");
}

// Works in passes over all entities, each of which needs the one before to be complete: slots,
// then targets and inverses, then the storage flags of inherited copies, then the flags for late
// reading. After the first pass no relationship list may grow, because the inverse pointers taken
// later point into these lists.
void ModelSchema::finish()
{
    // Slots: parents' first, so that a slot means the same in every sub-entity.
    for (auto &e : m_entities) {
        EntityDescription *entity = e.get();
        // The own declarations are set aside so that the inherited ones can be put in front of
        // them. clear() follows because a moved-from vector is only promised to be valid, not
        // empty.
        std::vector<AttributeDescription> ownAttributes = std::move(entity->m_attributes);
        std::vector<RelationshipDescription> ownRelationships = std::move(entity->m_relationships);
        std::vector<DerivedPropertyDescription> ownDerived = std::move(entity->m_derived);
        entity->m_attributes.clear();
        entity->m_relationships.clear();
        entity->m_derived.clear();
        // The parent is finished already, since it stands earlier in the list, so its copied lists
        // contain those of its own parents too. The counts are copied with them, and numbering the
        // own relationships goes on from there.
        if (const EntityDescription *p = entity->m_parent) {
            entity->m_attributes = p->m_attributes;
            entity->m_relationships = p->m_relationships;
            entity->m_derived = p->m_derived;
            entity->m_toOneCount = p->m_toOneCount;
            entity->m_toManyCount = p->m_toManyCount;
            // The parent is known only as a pointer to const, but it belongs to this schema, which
            // is still being built. The sub-entity lists filled here are what
            // selfAndAllSubEntities() needs further down, so this pass must be through first.
            const_cast<EntityDescription *>(p)->m_subEntities.push_back(entity);
        }
        for (AttributeDescription &a : ownAttributes) {
            // The index equals the place in the full list, inherited attributes included.
            a.index = int(entity->m_attributes.size());
            entity->m_attributes.push_back(a);
        }
        for (RelationshipDescription &r : ownRelationships) {
            // To-ones and to-manys are numbered apart, so a slot number means something only
            // together with toMany. It is not the place in m_relationships: Family's man is to-one
            // slot 0 but comes after the six lists inherited from BaseObject.
            r.index = r.toMany ? entity->m_toManyCount++ : entity->m_toOneCount++;
            // Set only for own relationships; copies keep the owner that declared them. The later
            // passes compare owner with the entity to tell the two apart.
            r.owner = entity;
            entity->m_relationships.push_back(r);
        }
        for (DerivedPropertyDescription &d : ownDerived)
            entity->m_derived.push_back(d);
        for (size_t i = 0; i < entity->m_attributes.size(); ++i) {
            const AttributeDescription &a = entity->m_attributes[i];
            entity->m_attributeByName.insert(a.name, int(i));
            // The mask has one bit for each attribute after the fixed base slots, set when the
            // value is a text or data. Attributes within the base slots give a negative number and
            // are left out, as are those beyond bit 63. The 1 has to be a quint64, since shifting
            // an int cannot reach the upper bits.
            const int cell = int(i) - BaseObjectSlots::Count;
            if (cell >= 0 && cell < 64
                && (a.type == AttributeType::String || a.type == AttributeType::Data))
                entity->m_wideCellMask |= quint64(1) << cell;
        }
        // This table gives the place in m_relationships, not the slot. It is built anew for each
        // entity with inherited names included, so a lookup need not climb to the parents.
        for (size_t i = 0; i < entity->m_relationships.size(); ++i)
            entity->m_relationshipByName.insert(entity->m_relationships[i].name, int(i));
        for (size_t i = 0; i < entity->m_derived.size(); ++i)
            entity->m_derivedByName.insert(entity->m_derived[i].name, int(i));
        m_entityList.push_back(entity);
    }
    // Link targets and inverses; inherited copies point at the defining entity's inverse,
    // which has the same slot everywhere.
    int storeKey = 1;
    for (auto &e : m_entities) {
        for (RelationshipDescription &r : e->m_relationships) {
            // An unknown name leaves target and inverse null and the pass goes on; validate()
            // reports it. The later passes therefore test both before they use them.
            r.target = m_byName.value(r.targetEntityName);
            if (!r.target)
                continue;
            // Looks in the target's full list, so an inverse that the target inherited is found as
            // well.
            r.inverse = r.target->relationship(r.inverseName);
            // Storage is decided once, where a relationship is declared. Otherwise mediaRelations
            // would get another store key in each entity that inherits it.
            if (r.owner != e.get())
                continue;
            if (r.toMany && r.inverse) {
                // Rows are kept for many-to-many (one side) and for ordered to-many lists.
                if (r.inverse->toMany)
                    r.storesRows = r.ordered || (!r.inverse->ordered
                                                 && (r.owner->name() + r.name)
                                                        < (r.inverse->owner->name()
                                                           + r.inverse->name));
                else
                    r.storesRows = r.ordered;
            }
            if (r.storesRows)
                r.storeKey = storeKey++;
        }
    }
    // Propagate storage flags to inherited copies.
    for (auto &e : m_entities) {
        // Inherited copies were made before the storage was decided. Without this pass
        // mediaRelations would look, on a Person, like a list without rows, while BaseObject says
        // otherwise.
        for (RelationshipDescription &r : e->m_relationships) {
            if (r.owner == e.get())
                continue;
            const RelationshipDescription *original = r.owner->relationship(r.name);
            r.storesRows = original->storesRows;
            r.storeKey = original->storeKey;
            r.target = original->target;
            r.inverse = original->inverse;
        }
    }
    // The entities with most of a tree's rows, which lists, trees and charts of persons do not
    // need, are read when first asked for.
    for (const char *name : {"PersonEvent", "FamilyEvent", "PersonFact", "SourceRelation"}) {
        // An entity that is not found is passed over silently, so these names have to follow any
        // renaming in build().
        if (EntityDescription *e = m_byName.value(QString::fromLatin1(name)))
            e->m_loadedOnDemand = true;
    }
    // An entity reaches such objects when it or one below it is marked: Event does through
    // PersonEvent, and BaseObject through all four. This matters for links to a general target,
    // which may lead to an event without saying so.
    for (auto &e : m_entities) {
        for (const EntityDescription *sub : e->selfAndAllSubEntities())
            e->m_reachesLoadedOnDemand = e->m_reachesLoadedOnDemand || sub->m_loadedOnDemand;
    }
    // Needs the flags of all entities, as a target may stand anywhere in the list, and so runs as
    // a pass of its own. To-ones are also summed up on the entity, which tells with one test
    // whether a single link may lead to an object that has not been read yet; Note does through
    // noteContainer.
    for (auto &e : m_entities) {
        for (RelationshipDescription &r : e->m_relationships) {
            r.reachesObjectsLoadedOnDemand = r.target && r.target->m_reachesLoadedOnDemand;
            if (!r.toMany && r.reachesObjectsLoadedOnDemand)
                e->m_toOneReachesLoadedOnDemand = true;
        }
    }
    // A person's events and facts and a family's events can be read for that person or family
    // alone: the store finds them by the column of their to-one.
    const auto readByOwner = [this](std::initializer_list<std::pair<const char *, const char *>> lists,
                                    bool EntityDescription::*targetKind) {
        // Marks the named lists on the owner and on the entities below it. The conditions make
        // sure that a query by owner gives the whole list: no rows of its own, a to-one as inverse
        // whose column can be searched, and a target that is itself of the wanted kind. Making
        // such a list ordered would give it rows and quietly leave the mark unset, which changes
        // the results further down.
        for (const auto &[entity, list] : lists) {
            // The structured binding entity is a name from the list and hides the member function
            // entity() here, so the lookup goes through m_byName.
            const EntityDescription *owner = m_byName.value(QString::fromLatin1(entity));
            for (auto &e : m_entities) {
                if (!owner || !e->isKindOf(owner))
                    continue;
                for (RelationshipDescription &r : e->m_relationships)
                    if (r.name == QLatin1String(list) && r.toMany && !r.storesRows && r.inverse && !r.inverse->toMany
                        && r.target && r.target->*targetKind)
                        r.readsMembersOfOneOwner = true;
            }
        }
    };
    readByOwner({{"Person", "events"}, {"Person", "facts"}, {"Family", "events"}}, &EntityDescription::m_loadedOnDemand);
    // An object of the entity has what it reaches of the rest read for it alone when each
    // such relationship is a to-one (its target read by row id), a list the store keeps rows
    // of, or a list read by owner; and the objects read so are complete once read, their lists
    // being kept rows or the inverses of to-ones of objects read at the open.
    bool restReadsAlone = true;
    // Looks at the lists of the entities read on demand themselves. A list without rows is
    // complete only if it follows from to-ones of objects that are there already; one that leads
    // to other objects read on demand would need a further read. Here only notes has no rows, its
    // members are not read on demand, and the result stays true. One failing list turns it off for
    // the whole model.
    for (auto &e : m_entities) {
        if (!e->m_loadedOnDemand)
            continue;
        for (const RelationshipDescription &r : e->m_relationships)
            if (r.toMany && !r.storesRows && (!r.inverse || r.inverse->toMany || r.target->m_reachesLoadedOnDemand))
                restReadsAlone = false;
    }
    for (auto &e : m_entities) {
        bool alone = restReadsAlone;
        // Person passes: events and facts are read by owner, and sourceRelations keeps rows. Place
        // does not, because its events list leads to objects read on demand, has no rows and is
        // not among the lists read by owner.
        for (const RelationshipDescription &r : e->m_relationships)
            if (r.reachesObjectsLoadedOnDemand && r.toMany && !r.storesRows && !r.readsMembersOfOneOwner)
                alone = false;
        e->m_readsLoadedOnDemandAlone = alone;
    }

    // Persons and families: the first part, read on demand before the rest and apart from it.
    for (const char *name : {"Person", "Family"}) {
        if (EntityDescription *e = m_byName.value(QString::fromLatin1(name)))
            e->m_loadedInFirstPart = true;
    }
    // As above for the other kind: Person and Family reach the first part, and so does BaseObject
    // as their parent, which makes a link to any object, like a note's container, one that may
    // lead there.
    for (auto &e : m_entities) {
        for (const EntityDescription *sub : e->selfAndAllSubEntities())
            e->m_reachesFirstPart = e->m_reachesFirstPart || sub->m_loadedInFirstPart;
    }
    for (auto &e : m_entities) {
        for (RelationshipDescription &r : e->m_relationships) {
            // For a person or family each relationship counts, whatever its target, since the
            // object holding it is itself read late and its lists have to be filled then. For
            // other entities only the target decides.
            r.reachesFirstPart = e->m_loadedInFirstPart || (r.target && r.target->m_reachesFirstPart);
            // Asks for the target alone, unlike the line before: a to-one is meant only when it
            // can lead to a person or family.
            if (!r.toMany && r.target && r.target->m_reachesFirstPart)
                e->m_toOneReachesFirstPart = true;
        }
    }
    // A person's families as a spouse are found by the columns of the families' to-ones.
    readByOwner({{"Person", "familiesAsMan"}, {"Person", "familiesAsWoman"}}, &EntityDescription::m_loadedInFirstPart);
    // Starts as true and is turned off by the first obstacle found. It is one answer for the whole
    // model, while the flag set for each entity says whether that entity alone can do without the
    // rest.
    bool defers = true;
    for (auto &e : m_entities) {
        bool alone = true;
        for (const RelationshipDescription &r : e->m_relationships) {
            // Relationships that have nothing to do with persons or families, or whose inverse is
            // unknown, do not count against the entity.
            if (!r.reachesFirstPart || !r.inverse)
                continue;
            if (!e->m_loadedInFirstPart) {
                // Objects read at the open or with the rest: to-ones, their targets read by row.
                if (r.toMany)
                    alone = false;
                continue;
            }
            if (r.reachesObjectsLoadedOnDemand)
                continue; // filled with the rest, by the rest's own reads
            if (!r.toMany) {
                // A to-one of a person or family must lead to exactly Person or Family, as man and
                // woman do; a target that merely reaches them, such as BaseObject, is not enough.
                if (!r.target->m_loadedInFirstPart)
                    alone = false;
                continue;
            }
            // Rows on either side will do: children has its own, while childFamilies and
            // personGroups are filled from the rows their inverses keep.
            const bool fromRows = r.storesRows || (r.inverse->toMany && r.inverse->storesRows);
            // The other way to fill a list without rows: its members are neither in the first part
            // nor read on demand, so they and their to-ones are there from the open. Person's
            // notes and associateRelations are of this kind.
            const bool fromToOnesReadAtOpen = !r.inverse->toMany && !r.target->m_reachesFirstPart
                                              && !r.target->m_reachesLoadedOnDemand;
            // One of the three ways is enough. familiesAsMan fails the first two, having no rows
            // and members that are read late themselves, and passes only because it is read by
            // owner.
            if (!fromRows && !fromToOnesReadAtOpen && !r.readsMembersOfOneOwner)
                alone = false;
        }
        e->m_readsFirstPartAlone = alone;
        // Only entities that are read late can prevent the deferral. PersonGroup and Label fail
        // the test above without any effect on it.
        if ((e->m_loadedInFirstPart || e->m_loadedOnDemand) && !alone)
            defers = false;
        // A person or family whose single link could lead to an event or fact would tie the first
        // part to the rest. Family's to-ones lead only to Person, which is not such a target.
        if (e->m_loadedInFirstPart && e->m_toOneReachesLoadedOnDemand)
            defers = false;
    }
    // With the declarations in build() this ends as true. A new list on Person or Family can turn
    // it off without any error, so it is worth checking after a change of the model.
    m_defersFirstPart = defers;
}

// Null for an unknown name; names are compared exactly.
const EntityDescription *ModelSchema::entity(const QString &name) const
{
    return m_byName.value(name);
}

// In order of declaration. Leaves out BaseObject, Event, BaseMedia and ConclusionType, which exist
// only to be inherited from.
std::vector<const EntityDescription *> ModelSchema::concreteEntities() const
{
    std::vector<const EntityDescription *> out;
    for (const EntityDescription *e : m_entityList) {
        if (!e->isAbstract())
            out.push_back(e);
    }
    return out;
}

// The class needs two constructors: one with the entity alone, for the heap, and one with slot
// memory and cell mask, for an arena. The template is defined in this source file, so classes can
// be registered only from here.
template<typename T>
void ModelSchema::registerClass(const char *entityName)
{
    Factory f;
    // Rounds up to a multiple of 16, so that the slots put right behind the object begin at an
    // aligned offset: 40 becomes 48, and 48 stays 48.
    f.size = (sizeof(T) + 15) & ~size_t(15);
    f.make = [](void *memory, const EntityDescription *entity, void *slotMemory,
                quint64 cellMask) -> BaseObject * {
        // With memory the object is built in place and must not be deleted, as the memory belongs
        // to the arena; without it the object comes from the heap.
        return memory ? new (memory) T(entity, slotMemory, cellMask) : new T(entity);
    };
    m_factories.insert(QString::fromLatin1(entityName), f);
}

// Takes the class of the nearest registered entity, starting with the entity itself, but passes
// the original entity on, so an AdditionalName is a BaseObject in C++ and still knows its own
// attributes. The entity must not be null and must lead up to BaseObject, or no factory is found
// and the call at the end has nothing to call.
BaseObject *ModelSchema::createObject(const EntityDescription *entity, ObjectArena *arena,
                                      quint64 cellMask) const
{
    Factory factory;
    for (const EntityDescription *e = entity; e && !factory.make; e = e->parent())
        factory = m_factories.value(e->name());
    // On the heap there is no shared block, and the cell mask is not used.
    if (!arena)
        return factory.make(nullptr, entity, nullptr, 0);
    // Object and slots come from one allocation whose size depends on the entity and the mask. The
    // same mask goes to the constructor, because the object has to lay its slots out just as they
    // were measured here.
    char *memory = static_cast<char *>(
        arena->allocate(factory.size + BaseObject::slotBlockSize(entity, cellMask)));
    return factory.make(memory, entity, memory + factory.size, cellMask);
}

// The index counts inherited attributes and holds for this entity and those below it, so a caller
// may look it up once and keep it. An unknown entity gives -1.
int ModelSchema::attributeIndex(const QString &entityName, const QString &attribute)
{
    const EntityDescription *e = instance().entity(entityName);
    return e ? e->attributeIndex(attribute) : -1;
}

// The result points into the schema, which lives until the program ends; it is not to be freed. An
// unknown entity gives null.
const RelationshipDescription *ModelSchema::relationship(const QString &entityName,
                                                         const QString &name)
{
    const EntityDescription *e = instance().entity(entityName);
    return e ? e->relationship(name) : nullptr;
}

// Collects all problems instead of stopping at the first, and an empty list means that none was
// found. It is not called by the constructor, so a mistake in build() shows only where this is
// run.
QStringList ModelSchema::validate() const
{
    QStringList problems;
    for (const EntityDescription *e : m_entityList) {
        // The count includes inherited lists, so a list added to BaseObject uses up one of the 64
        // in every entity.
        if (e->toManyCount() > 64)
            problems << e->name() + QStringLiteral(": too many to-many relationships");
        // Beyond the base slots there is room for 64 attributes, one for each bit of the mask
        // built in finish().
        if (e->attributes().size() > size_t(BaseObjectSlots::Count) + 64)
            problems << e->name() + QStringLiteral(": too many attributes");
        for (const RelationshipDescription &r : e->relationships()) {
            const QString where = e->name() + QLatin1Char('.') + r.name;
            // Without a target there is no inverse either, so only the first cause is reported and
            // the checks that follow the pointers are left out.
            if (!r.target) {
                problems << where + QStringLiteral(": unknown target ") + r.targetEntityName;
                continue;
            }
            if (!r.inverse) {
                problems << where + QStringLiteral(": missing inverse ") + r.inverseName;
                continue;
            }
            // Reports an inverse that names another property, or whose target is neither this
            // relationship's owner nor a parent of it. An inverse that the target inherited from a
            // parent is accepted by the second test. Asking the owner rather than e gives
            // inherited copies the same answer as the original.
            if (r.inverse->inverseName != r.name || !r.owner->isKindOf(r.inverse->target)
                || !r.inverse->owner->isKindOf(r.target)) {
                // The inverse must lead back to this relationship's owner.
                if (!(r.inverse->inverseName == r.name && r.inverse->target
                      && r.owner->isKindOf(r.inverse->target)))
                    problems << where + QStringLiteral(": inverse does not lead back");
            }
        }
        QSet<QString> names;
        for (const AttributeDescription &a : e->attributes())
            names.insert(a.name);
        // Attributes and relationships are addressed by the same kind of key, so they must not
        // share a name. The lists include inherited properties, so a relationship that repeats one
        // of a parent is reported too.
        for (const RelationshipDescription &r : e->relationships()) {
            if (names.contains(r.name))
                problems << e->name() + QLatin1Char('.') + r.name + QStringLiteral(": duplicate key");
            names.insert(r.name);
        }
    }
    return problems;
}
