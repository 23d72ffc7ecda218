/*
 * Checks the model schema and the generic key access built on it, then the date and conclusion
 * type code that works on top. The first tests read the shared ModelSchema instance and look up
 * entities, attributes and relationships by name. Later ones create objects in a
 * ManagedObjectContext local to the test and change them through keys, key paths and typed
 * setters, to see that both sides of a relationship agree. The last two cover the sortable date
 * taken from free text and the mapping of GEDCOM tags to standard types, where the standard
 * objects must be added to the context first.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SortableDate.h"
#include "core/model/StandardConclusionTypes.h"

#include <QApplication>

class TestEntityDescriptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void schemaIsSound();
    void entitiesExist_data();
    void entitiesExist();
    void attributeKeysRoundTrip_data();
    void attributeKeysRoundTrip();
    void unknownKeysAreRefused();
    void everyNameFindsItsOwnDescription();
    void everyRelationshipKeepsItsInverse();
    void reassigningToOneMovesMembership();
    void keyPathsThroughRelationships();
    void sortableDates_data();
    void sortableDates();
    void standardGedcomTagsMapToTypes_data();
    void standardGedcomTagsMapToTypes();
};

void TestEntityDescriptions::schemaIsSound()
{
    // The schema reports its own problems as text. They are joined into the failure message so
    // that one run shows the whole list.
    const QStringList problems = ModelSchema::instance().validate();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestEntityDescriptions::entitiesExist_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("keys");
    // The entity name doubles as the name of the data row, so a failure points straight to the
    // entity.
    auto row = [](const char *e, const char *p, QStringList keys) {
        QTest::newRow(e) << QString::fromLatin1(e) << QString::fromLatin1(p) << keys;
    };
    // The keys are those that must exist; further attributes or relationships on an entity do not
    // make the test fail. Removing or renaming a listed key does.
    row("Person", "BaseObject",
        {"uniqueID", "creationDate", "changeDate", "isBookmarked", "isPrivate", "assignedLabels",
         "notes", "mediaRelations", "sourceRelations", "firstName", "nameMiddle", "lastName",
         "namePrefix", "nameSuffix", "gender", "isStartPerson", "familySearchID",
         "cached_fullName", "cached_fullNameForSorting", "cached_birthDate",
         "cached_birthDateAsDate", "cached_deathDate", "cached_deathDateAsDate", "events", "facts",
         "additionalNames", "associateRelations", "familiesAsMan", "familiesAsWoman",
         "childFamilies", "personGroups", "dnaTestResults"});
    row("Family", "BaseObject", {"man", "woman", "children", "events", "cached_marriageDate",
                                 "cached_marriageDateAsDate"});
    row("PersonEvent", "Event", {"conclusionType", "date", "dateForSorting", "assignedPlace",
                                 "assignedPlaceDetail", "person"});
    row("FamilyEvent", "Event", {"conclusionType", "date", "family"});
    row("PersonFact", "BaseObject", {"value", "conclusionType", "person"});
    row("AdditionalName", "BaseObject", {"type", "name", "person"});
    row("AssociateRelation", "BaseObject", {"person", "associatePerson", "conclusionType"});
    row("Note", "BaseObject", {"text", "noteContainer"});
    row("Place", "BaseObject", {"placeName", "placeTemplate", "coordinate", "placeDetails"});
    row("PlaceDetail", "BaseObject", {"name", "place", "coordinate"});
    row("Coordinate", "BaseObject", {"latitude", "longitude"});
    row("PlaceTemplate", "BaseObject", {"name", "keyRelations"});
    row("PlaceTemplateKey", "BaseObject", {"name", "keyRelations"});
    row("PlaceTemplateKeyRelation", "BaseObject", {"placeTemplate", "placeTemplateKey", "order"});
    row("Source", "BaseObject", {"title", "sourceTemplate", "keyValues", "sourceContainerRelations",
                                 "repository"});
    row("SourceRelation", "BaseObject", {"quality", "information", "evidence", "source",
                                         "sourceContainer"});
    row("SourceKeyValue", "BaseObject", {"value", "source", "sourceTemplateKey"});
    row("SourceTemplate", "BaseObject", {"name", "keyRelations", "sources"});
    row("SourceTemplateKey", "BaseObject", {"name", "keyRelations"});
    row("SourceTemplateKeyRelation", "BaseObject", {"includeInTitle", "includeInCitation"});
    row("SourceRepository", "BaseObject", {"name", "sources"});
    // These five share BaseMedia as direct parent, so the listed keys must be found on each of
    // them whether declared there or inherited.
    for (const char *m : {"MediaPicture", "MediaPDF", "MediaVideo", "MediaAudio", "MediaURL"})
        row(m, "BaseMedia", {"title", "fileName", "mediaContainerRelations"});
    row("MediaRelation", "BaseObject", {"baseMedia", "mediaContainer", "mediaRelationAssignment"});
    row("MediaRelationAssignmentPicture", "BaseObject", {"relativeX", "relativeWidth"});
    row("Story", "BaseObject", {"title", "sections"});
    row("StorySection", "BaseObject", {"title", "text", "story"});
    row("ToDo", "BaseObject", {"title", "priorityConclusionType", "statusConclusionType",
                               "typeConclusionType"});
    row("PersonGroup", "BaseObject", {"name", "persons"});
    row("DNATestResult", "BaseObject", {"person"});
    row("FamilyTreeInformation", "BaseObject", {"treeName"});
    row("Label", "BaseObject", {"name", "color", "labeledObjects"});
    row("Scope", "BaseObject", {"scopeName", "scopeEntity"});
    for (const char *s : {"SavedChart", "SavedReport", "SavedBook", "SavedWebsite"})
        row(s, "BaseObject", {"title"});
    row("ChangeLogEntry", "BaseObject", {"date", "subEntries"});
    row("ChangeLogSubEntry", "BaseObject", {"entry"});
    for (const char *c : {"ConclusionPersonEventType", "ConclusionFamilyEventType",
                          "ConclusionPersonFactType", "ConclusionAdditionalNameType",
                          "ConclusionAssociateRelationType", "ConclusionToDoPriorityType",
                          "ConclusionToDoStatusType", "ConclusionToDoTypeType"})
        row(c, "ConclusionType", {"identifier", "name", "gedcomTag"});
}

void TestEntityDescriptions::entitiesExist()
{
    QFETCH(QString, entity);
    QFETCH(QString, parent);
    QFETCH(QStringList, keys);
    const EntityDescription *e = ModelSchema::instance().entity(entity);
    QVERIFY(e);
    QVERIFY(!e->isAbstract());
    // This compares the direct parent only, while the next check follows the chain further up:
    // MediaPicture has the parent BaseMedia and must still be a kind of BaseObject.
    QCOMPARE(e->parent()->name(), parent);
    QVERIFY(e->isKindOf(QStringLiteral("BaseObject")));
    // A key may be either an attribute or a relationship. A derived property does not satisfy this
    // check.
    for (const QString &key : keys)
        QVERIFY2(e->attribute(key) || e->relationship(key), qPrintable(key));
}

void TestEntityDescriptions::attributeKeysRoundTrip_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("string") << "Person" << "firstName" << QVariant("Anna") << QVariant("Anna");
    // Writing an empty string succeeds, but reading gives an invalid QVariant, so callers see no
    // difference between empty and never set.
    QTest::newRow("empty string is no value") << "Person" << "lastName" << QVariant("") << QVariant();
    QTest::newRow("integer from text") << "Person" << "gender" << QVariant("3") << QVariant(qint64(3));
    // An invalid value does not leave the attribute without one: gender falls back to its default,
    // 2.
    QTest::newRow("integer default") << "Person" << "gender" << QVariant() << QVariant(qint64(2));
    QTest::newRow("bool") << "Person" << "isBookmarked" << QVariant(1) << QVariant(true);
    QTest::newRow("double") << "Coordinate" << "latitude" << QVariant(-33.5) << QVariant(-33.5);
    QTest::newRow("day") << "PersonEvent" << "dateForSorting" << QVariant(QDate(1900, 1, 2))
                         << QVariant(QDate(1900, 1, 2));
    QTest::newRow("data") << "SavedChart" << "nodesContainerData" << QVariant(QByteArray("xy"))
                          << QVariant(QByteArray("xy"));
}

void TestEntityDescriptions::attributeKeysRoundTrip()
{
    QFETCH(QString, entity);
    QFETCH(QString, key);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    ManagedObjectContext context;
    BaseObject *o = context.insertNewObject(entity);
    // The write must report success in each row, also where the value is converted or reads back
    // as no value.
    QVERIFY(o->setValue(key, input));
    QCOMPARE(o->value(key), expected);
}

void TestEntityDescriptions::unknownKeysAreRefused()
{
    ManagedObjectContext context;
    Person *p = context.createNewPerson();
    // Refusal is reported by the return value for setValue and by an invalid QVariant for value,
    // so callers have to check.
    QVERIFY(!p->setValue(QStringLiteral("noSuchKey"), 1));
    QVERIFY(!p->value(QStringLiteral("noSuchKey")).isValid());
    // This key can be read, as keyPathsThroughRelationships does, but it is put together from the
    // name parts and cannot be written.
    QVERIFY(!p->setValue(QStringLiteral("fullName"), QStringLiteral("read-only")));
    // A new person already has its identifier and creation date without a setter being called.
    QVERIFY(!p->uniqueID().isEmpty());
    QVERIFY(p->creationDate().isValid());
    // The expected message must be announced before the call that logs it. QTest also fails the
    // test if the warning does not come, so the exact text is part of the check.
    QTest::ignoreMessage(QtWarningMsg, "Cannot insert an object of entity \"Event\"");
    QVERIFY(!context.insertNewObject(QStringLiteral("Event"))); // abstract
    QTest::ignoreMessage(QtWarningMsg, "Cannot insert an object of entity \"Nope\"");
    QVERIFY(!context.insertNewObject(QStringLiteral("Nope")));
}

// Every attribute, relationship and derived property of every entity is found by its name, and
// names that differ from one only a little (a character more, less or changed, another case)
// find nothing or another of the entity's own.
void TestEntityDescriptions::everyNameFindsItsOwnDescription()
{
    for (const EntityDescription *e : ModelSchema::instance().entities()) {
        // The names are collected before the lookups, because a slightly changed name can happen
        // to be another valid name of the same entity, and such a hit is allowed.
        QSet<QString> own;
        for (const AttributeDescription &a : e->attributes())
            own << a.name;
        for (const RelationshipDescription &r : e->relationships())
            own << r.name;
        for (const DerivedPropertyDescription &d : e->derivedProperties())
            own << d.name;
        // Builds the near misses of a name. For "date" they are "datex", "dat", "DATE", "#ate"
        // and, from the middle replacement at index 4 / 2 = 2, "da#e". Names of one or two
        // characters get no middle replacement.
        const auto near = [](const QString &name) {
            QStringList out{name + u'x', name.chopped(1), name.toUpper(), QString(name).replace(0, 1, u'#')};
            if (name.size() > 2)
                out << QString(name).replace(name.size() / 2, 1, u'#');
            return out;
        };
        const QString where = e->name() + u'.';
        for (const AttributeDescription &a : e->attributes()) {
            // The addresses are compared, so the lookup has to return the very element of the
            // entity's list. A copy or an equal description of the same name would fail.
            QVERIFY2(e->attribute(a.name) == &a, qPrintable(where + a.name));
            for (const QString &other : near(a.name))
                QVERIFY2(!e->attribute(other) || own.contains(other), qPrintable(where + other));
        }
        for (const RelationshipDescription &r : e->relationships()) {
            QVERIFY2(e->relationship(r.name) == &r, qPrintable(where + r.name));
            for (const QString &other : near(r.name))
                QVERIFY2(!e->relationship(other) || own.contains(other), qPrintable(where + other));
        }
        for (const DerivedPropertyDescription &d : e->derivedProperties())
            QVERIFY2(e->derivedProperty(d.name) == &d, qPrintable(where + d.name));
        // An empty name must find nothing in any of the three lookups.
        QVERIFY(!e->attribute(QString()) && !e->relationship(QString()) && !e->derivedProperty(QString()));
    }
}

// Links every relationship through generic key access and checks the inverse side, then
// unlinks it again.
void TestEntityDescriptions::everyRelationshipKeepsItsInverse()
{
    const ModelSchema &schema = ModelSchema::instance();
    // A relationship can point to an abstract entity, which the context refuses to insert. The
    // first concrete one among the entity and its sub-entities stands in for it; a null result
    // means that nothing could ever be linked there, and the test fails.
    auto concreteOf = [&](const EntityDescription *e) -> const EntityDescription * {
        for (const EntityDescription *c : e->selfAndAllSubEntities()) {
            if (!c->isAbstract())
                return c;
        }
        return nullptr;
    };
    int checked = 0;
    for (const EntityDescription *entity : schema.concreteEntities()) {
        for (const RelationshipDescription &r : entity->relationships()) {
            const EntityDescription *targetEntity = concreteOf(r.target);
            QVERIFY2(targetEntity, qPrintable(r.name));
            // A new context for each relationship keeps links from earlier rounds out of the
            // checks. Owner and target are separate objects even when both are of the same entity.
            ManagedObjectContext context;
            BaseObject *owner = context.insertNewObject(entity->name());
            BaseObject *target = context.insertNewObject(targetEntity->name());
            const QString what = entity->name() + QLatin1Char('.') + r.name;
            if (r.toMany)
                owner->addToMany(r.name, target);
            else
                owner->setToOne(r.name, target);
            const RelationshipDescription *inv = r.inverse;
            // Only the owner's side was set, so whatever is found here was put there by the
            // inverse handling. A to-many inverse must hold the owner exactly once, not merely
            // contain it.
            if (inv->toMany) {
                const ObjectList &back = target->toMany(inv->name);
                QVERIFY2(std::count(back.begin(), back.end(), owner) == 1, qPrintable(what));
            } else {
                QVERIFY2(target->toOne(inv->name) == owner, qPrintable(what));
            }
            if (r.toMany) {
                owner->addToMany(r.name, target); // adding twice keeps one
                // QCOMPARE wants the same type on both sides, hence the size_t around the literal.
                QCOMPARE(owner->toMany(r.name).size(), size_t(1));
                owner->removeFromToMany(r.name, target);
                QVERIFY(owner->toMany(r.name).empty());
            } else {
                // Setting null is the way to unlink a to-one relationship.
                owner->setToOne(r.name, nullptr);
            }
            // The link was removed from the owner's side alone. A target that still refers to the
            // owner here would be left with a stale link.
            if (inv->toMany)
                QVERIFY2(target->toMany(inv->name).empty(), qPrintable(what));
            else
                QVERIFY2(!target->toOne(inv->name), qPrintable(what));
            ++checked;
        }
    }
    // Without a lower bound the test would also pass if the schema delivered no entities or
    // relationships and the loops never ran.
    QVERIFY(checked > 100);
}

void TestEntityDescriptions::reassigningToOneMovesMembership()
{
    ManagedObjectContext context;
    Person *a = context.createNewPerson();
    Person *b = context.createNewPerson();
    auto *event = context.insertNew<PersonEvent>(QStringLiteral("PersonEvent"));
    a->addToMany(QStringLiteral("events"), event);
    QCOMPARE(event->person(), a);
    // An event has one person, so adding it to the second person must also take it out of the
    // first one's list; nobody removes it there explicitly.
    b->addToMany(QStringLiteral("events"), event);
    QVERIFY(a->events().empty());
    QCOMPARE(b->events().size(), size_t(1));
    // The same move, now started from the to-one side, has to leave the same state.
    event->setToOne(QStringLiteral("person"), a);
    QVERIFY(b->events().empty());

    Family *f = context.createNewFamily();
    f->setMan(a);
    // Replacing the man must clear the family from the previous man's list and enter it in the new
    // one's.
    f->setMan(b);
    QVERIFY(a->familiesWithPersonAsParent().empty());
    QCOMPARE(b->familiesWithPersonAsParent(), ObjectList{f});

    // One-to-one: giving a coordinate to a second place takes it from the first.
    auto *p1 = context.insertNew<Place>(QStringLiteral("Place"));
    auto *p2 = context.insertNew<Place>(QStringLiteral("Place"));
    BaseObject *c = p1->createCoordinate();
    p2->setToOne(QStringLiteral("coordinate"), c);
    QVERIFY(!p1->coordinate());
    QCOMPARE(c->toOne(QStringLiteral("place")), p2);

    // Ordered children keep their order; setToMany reorders.
    Person *c1 = context.createNewPerson();
    Person *c2 = context.createNewPerson();
    f->addChildToFamily(c1);
    f->addChildToFamily(c2);
    QCOMPARE(f->children(), (ObjectList{c1, c2}));
    // The list has the same members in a new order. The order must change while the links stay as
    // they are, which is why the child is checked afterwards for exactly one family.
    f->setToMany(QStringLiteral("children"), {c2, c1});
    QCOMPARE(f->children(), (ObjectList{c2, c1}));
    QCOMPARE(c1->familiesWithPersonAsChild(), ObjectList{f});
}

void TestEntityDescriptions::keyPathsThroughRelationships()
{
    ManagedObjectContext context;
    // The events below are created by the identifier of a standard type, and the key paths read
    // that type's identifier and tag, so the standard types have to be in the context first.
    context.addStandardObjectsIfMissing();
    Person *p = context.createNewPerson();
    p->setFirstName(QStringLiteral("Jan"));
    p->setLastName(QStringLiteral("Vermeer"));
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("31 OCT 1632"));
    p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
    QCOMPARE(birth->valueForKeyPath(QStringLiteral("conclusionType.identifier")).toString(),
             QStringLiteral("_PersonEvent_Birth"));
    QCOMPARE(birth->valueForKeyPath(QStringLiteral("person.lastName")).toString(),
             QStringLiteral("Vermeer"));
    // A key path that crosses a to-many relationship gives a list with one value for each event.
    // The test checks size and content but not the order.
    const QVariantList tags = p->valueForKeyPath(QStringLiteral("events.conclusionType.gedcomTag")).toList();
    QCOMPARE(tags.size(), 2);
    QVERIFY(tags.contains(QStringLiteral("BIRT")) && tags.contains(QStringLiteral("DEAT")));
    QCOMPARE(p->value(QStringLiteral("fullName")).toString(), QStringLiteral("Jan Vermeer"));
    // The cached values are read without a call to process pending changes, so they must already
    // match the name and event date set above.
    QCOMPARE(p->value(QStringLiteral("cached_fullNameForSorting")).toString(),
             QStringLiteral("Vermeer, Jan"));
    QCOMPARE(p->value(QStringLiteral("cached_birthDateAsDate")).toDate(), QDate(1632, 10, 31));
    // The path is followed up to the last key, which is then set on the object found there. The
    // write through the event therefore changes the person, and the person's cached full name has
    // to follow.
    QVERIFY(birth->setValueForKeyPath(QStringLiteral("person.firstName"), QStringLiteral("Johannes")));
    QCOMPARE(p->value(QStringLiteral("cached_fullName")).toString(), QStringLiteral("Johannes Vermeer"));
}

void TestEntityDescriptions::sortableDates_data()
{
    // The parse format tried first ("" keeps the standard formats): a slashed date has two
    // readings, and the user's order of formats decides.
    QTest::addColumn<QString>("firstFormat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("gedcom") << "" << "12 JAN 1900" << QDate(1900, 1, 12);
    // Missing parts become the first: a bare year gives 1 January and a month with a year gives
    // the first of that month. A qualifier such as ABT is dropped, and a range sorts by its start,
    // so BET 1850 AND 1860 gives 1 January 1850.
    QTest::newRow("about year") << "" << "ABT 1850" << QDate(1850, 1, 1);
    QTest::newRow("between") << "" << "BET 1850 AND 1860" << QDate(1850, 1, 1);
    QTest::newRow("month year") << "" << "Mar 1777" << QDate(1777, 3, 1);
    QTest::newRow("iso") << "" << "1999-12-31" << QDate(1999, 12, 31);
    QTest::newRow("dotted") << "" << "24.12.1901" << QDate(1901, 12, 24);
    // The same text is used in both slashed rows, so only the format put first can explain the
    // different results, 4 July and 7 April.
    QTest::newRow("slashed, month first") << "M/d/y" << "07/04/1776" << QDate(1776, 7, 4);
    QTest::newRow("slashed, day first") << "d/M/y" << "07/04/1776" << QDate(1776, 4, 7);
    QTest::newRow("year") << "" << "1620" << QDate(1620, 1, 1);
    // A day that does not exist gives an invalid date; it is not moved on into March or reduced to
    // its month.
    QTest::newRow("no such day") << "" << "31 FEB 1900" << QDate();
    QTest::newRow("no year") << "" << "unknown" << QDate();
    QTest::newRow("empty") << "" << "" << QDate();
}

void TestEntityDescriptions::sortableDates()
{
    QFETCH(QString, firstFormat);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // The formats are set through a static function and not on an object, so a row's choice would
    // reach the next one. Starting from the standard list each time, and setting it even when
    // nothing is prepended, keeps the rows independent.
    QVariantList formats = DateParser::standardParseDateFormats();
    if (!firstFormat.isEmpty())
        formats.prepend(QVariantMap{{DateParser::FormatStringKey, firstFormat}});
    DateParser::setParseDateFormats(formats);
    QCOMPARE(SortableDate::fromText(text), expected);
}

void TestEntityDescriptions::standardGedcomTagsMapToTypes_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("tags");
    // CENS and EVEN stand in both the person and the family list. A tag alone is therefore
    // ambiguous, and the lookup needs the entity as well.
    QTest::newRow("person events")
        << "ConclusionPersonEventType"
        << QStringList{"BIRT", "CHR", "DEAT", "BURI", "CREM", "ADOP", "BAPM", "BARM", "BASM",
                       "BLES", "CHRA", "CONF", "FCOM", "ORDN", "NATU", "EMIG", "IMMI", "CENS",
                       "PROB", "WILL", "GRAD", "RETI", "RESI", "EVEN", "BAPL", "CONL", "ENDL",
                       "SLGC"};
    QTest::newRow("family events")
        << "ConclusionFamilyEventType"
        << QStringList{"MARR", "ANUL", "CENS", "DIV", "DIVF", "ENGA", "MARB", "MARC", "MARL",
                       "MARS", "EVEN", "SLGS"};
    QTest::newRow("facts") << "ConclusionPersonFactType"
                           << QStringList{"CAST", "DSCR", "EDUC", "IDNO", "NATI", "NCHI", "NMR",
                                          "OCCU", "PROP", "RELI", "SSN", "TITL", "FACT"};
}

void TestEntityDescriptions::standardGedcomTagsMapToTypes()
{
    QFETCH(QString, entity);
    QFETCH(QStringList, tags);
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    for (const QString &tag : tags) {
        // The round trip goes from tag to identifier to the stored type and back to its tag.
        // Comparing the entity too catches a shared tag that led to the type of the other kind.
        const QString identifier = StandardConclusionTypes::identifierForGedcomTag(entity, tag);
        QVERIFY2(!identifier.isEmpty(), qPrintable(tag));
        ConclusionType *type = context.findConclusionTypeForIdentifier(identifier);
        QVERIFY2(type, qPrintable(identifier));
        QCOMPARE(type->entityName(), entity);
        QCOMPARE(type->value(QStringLiteral("gedcomTag")).toString(), tag);
    }
    // Adding the standard objects a second time must not create duplicates, so the number of types
    // has to stay the same.
    const int before = context.countForEntity(QStringLiteral("ConclusionType"));
    context.addStandardObjectsIfMissing();
    QCOMPARE(context.countForEntity(QStringLiteral("ConclusionType")), before);
    // A forced update restores what the user changed on a standard type.
    ConclusionType *birth = context.findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setValue(QStringLiteral("gedcomTag"), QStringLiteral("XXX"));
    birth->setValue(QStringLiteral("name"), QStringLiteral("Geburt"));
    // Without force, an existing type keeps its changed tag.
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
    QCOMPARE(birth->gedcomTag(), QStringLiteral("XXX"));
    // Force limited to the family event types must not touch a person event type, so the changed
    // tag is still there.
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, true, QStringLiteral("ConclusionFamilyEventType"));
    QCOMPARE(birth->gedcomTag(), QStringLiteral("XXX"));
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, true);
    QCOMPARE(birth->gedcomTag(), QStringLiteral("BIRT"));
    // The update restores the name as well: the "Geburt" written above is gone.
    QCOMPARE(birth->localizedTypeNameStringForDisplay(), QStringLiteral("Birth"));
    // The standard objects were requested twice, yet there is a single information record for the
    // tree.
    QCOMPARE(context.countForEntity(QStringLiteral("FamilyTreeInformation")), 1);
}

ALR_TEST_MAIN(TestEntityDescriptions)
#include "tst_entitydescriptions.moc"
