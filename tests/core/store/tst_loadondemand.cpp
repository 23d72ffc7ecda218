/*
 * Builds one generated family tree package, then opens it both whole and in parts and requires the
 * same answers from both. The whole open supplies the reference: object descriptions, GEDCOM
 * exports, reports and event lists, turned into text so that two contexts can be compared. The
 * part-wise opens then run the same helpers while two flags of the context are checked, one for
 * objects still to be loaded on demand and one for persons and families that also wait. Tests that
 * save, or that change the database file, work on a copy, so the shared package stays as it was
 * first written.
 */
#include "support/TestSupport.h"

#include "core/configuration/ConfigurationController.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Everything an object holds, with the objects it links to named by their unique IDs, the
// lists in their order.
QString describe(const BaseObject *o)
{
    // The text holds no pointers, so descriptions from two separately opened trees can be compared
    // directly. An object starts as its entity name, a space and its unique ID, and a name=value
    // pair follows for each attribute and relationship.
    QString out = o->entityName() + u' ' + o->uniqueID();
    for (const AttributeDescription &a : o->entity()->attributes())
        out += u' ' + a.name + u'=' + o->attributeValue(a.index).toString();
    // Following the relationships makes a tree opened in parts fetch what the object links to, so
    // describing an object is also a way of using it. A list ends each ID with a comma and keeps
    // its order, so the same members in another order give a different text. An empty to-one link
    // leaves just the name and the equals sign.
    for (const RelationshipDescription &r : o->entity()->relationships()) {
        out += u' ' + r.name + u'=';
        if (r.toMany) {
            for (const BaseObject *t : o->toMany(&r))
                out += t->uniqueID() + u',';
        } else if (const BaseObject *t = o->toOne(&r)) {
            out += t->uniqueID();
        }
    }
    return out;
}

// Lines come in the order of the schema's entities and, within one entity, in the order the
// context returns its objects. Callers compare line by line, so a tree read in parts has to return
// its objects in the same order as one read whole, not merely the same set.
QStringList describeTree(ManagedObjectContext *context)
{
    QStringList lines;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities())
        for (const BaseObject *o : context->allObjectsOfEntity(e->name(), false))
            lines << describe(o);
    return lines;
}

// Opens the package as the program does; whether the kinds loaded on demand wait for their
// first use is chosen for this open, and whether persons and families do too (as they do in a
// large tree).
CoreDataPackageController::Pointer openPackage(const QString &path, bool everythingAtOnce, bool personsLater = false)
{
    // These settings are static members of SqliteStore, not options of one controller, so they are
    // set just before the open and put back after it. A row limit of 1 makes the 3000-person test
    // tree count as large, while with 0 its persons and families are read at the open.
    SqliteStore::setLoadsEverythingWhenOpening(everythingAtOnce);
    SqliteStore::setLeavesPersonsAndFamiliesForLaterFromRows(personsLater ? 1 : 0);
    auto controller = std::make_shared<CoreDataPackageController>(QUrl::fromLocalFile(path));
    // The result is kept instead of returning at once, so that the two settings are put back after
    // a failed open too; otherwise the next open in the process would inherit them.
    const Error e = controller->open();
    SqliteStore::setLoadsEverythingWhenOpening(false);
    SqliteStore::setLeavesPersonsAndFamiliesForLaterFromRows(0);
    if (e)
        qWarning() << e.localizedDescription();
    // An Error that converts to true means failure, so a failed open gives a null pointer. Some
    // callers check for that with QVERIFY before they use the controller.
    return e ? nullptr : controller;
}

// A copy of the package in the folder, to be changed by a test; empty when it cannot be made.
QString copyOfPackage(const QString &package, const QTemporaryDir &dir)
{
    const QString copy = dir.filePath(QStringLiteral("copy.arborlore"));
    auto source = openPackage(package, true);
    // The copy call returns an error, hence the negation: copied is true when the source opened
    // and no error came back. A null source ends the expression before the call.
    const bool copied = source && !source->copyToURL(QUrl::fromLocalFile(copy), true);
    if (source)
        source->close();
    return copied ? copy : QString();
}

// The export's bytes, but for the time of day in its header.
QByteArray gedcomExport(ManagedObjectContext *context)
{
    // The folder and the exported file are removed when this function returns, so the bytes are
    // read into memory and handed back by value. A failed export or an unreadable file gives an
    // empty array; two empty arrays would compare equal, which is why the tests also check the
    // size or the content of the reference export.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.ged"));
    GedcomExporter exporter(path, context);
    exporter.useAllSources();
    exporter.useAllStories();
    if (exporter.exportGedcom())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // The first level 2 TIME line is taken to be the header's. The search for its end starts 2
    // bytes further on, past its own line break, and the cut stops before the next break: "\r\n2
    // TIME 10:11:12\r\n1 X" becomes "\r\n1 X", so the neighbouring lines stay whole.
    const qsizetype time = bytes.indexOf("\r\n2 TIME ");
    if (time > 0)
        bytes.remove(time, bytes.indexOf("\r\n", time + 2) - time);
    return bytes;
}

// The export with the time of each change left out: an edit dates the objects it changes to the
// second, and the same edit made in two trees need not fall in the same second.
QByteArray withoutChangeTimes(const QByteArray &gedcom)
{
    // The captured part, the line break and the CHAN line, is put back, and the DATE and TIME
    // lines right after it go. The CHAN line itself stays, so an object marked as changed in one
    // export and not in the other still shows up as a difference. A CHAN not followed by both
    // lines is left alone.
    static const QRegularExpression change(QStringLiteral("(\r\n\\d+ CHAN)\r\n\\d+ DATE [^\r]*\r\n\\d+ TIME [^\r]*"));
    return QString::fromUtf8(gedcom).replace(change, QStringLiteral("\\1")).toUtf8();
}

QStringList reportText(ManagedObjectContext *context, const QString &builderName, const QString &person)
{
    auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
    // The configuration is owned here and the builder gets a plain pointer to it, so it has to
    // live until buildReport has returned. The person is passed as a unique ID, which lets the
    // same call work on any context opened from the package.
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    configuration->setValue(QStringLiteral("person"), person);
    builder->setConfiguration(configuration.get());
    const ReportBuildResult result = builder->buildReport(context);
    QStringList lines;
    // A report without a container gives an empty list. The caller guards against two empty
    // reports matching by asking for more than 3 lines from the whole read.
    if (result.container)
        for (const ReportNode &node : result.container->nodes())
            lines << node.plainText();
    return lines;
}

// The event list as its pane shows it, ordered by one of its columns: the rows' unique IDs.
QStringList eventList(ManagedObjectContext *context, const QString &column)
{
    // Asking for "Event" covers its more specific kinds as well, such as PersonEvent. An unknown
    // column gives an empty list, which the size check on the reference would catch. IDs are
    // compared in order, so rows with equal sort values must also fall in the same order in both
    // trees.
    SectionedListController list(context, QStringLiteral("Event"), 0);
    if (!list.selectObjectAttributeInformationWithName(column))
        return {};
    QStringList ids;
    for (const BaseObject *o : list.allObjectsInList())
        ids << o->uniqueID();
    return ids;
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order they are declared, calling
// a slot once for each row its _data partner adds. The members are filled by initTestCase and just
// read afterwards, so a test does not depend on what an earlier one did in memory.
class TestLoadOnDemand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lazilyOpenedTreeGivesTheSameResults_data();
    void lazilyOpenedTreeGivesTheSameResults();
    void firstUseOfEachKindReadsTheRest_data();
    void firstUseOfEachKindReadsTheRest();
    void objectsReadAloneMatchTheWholeRead();
    void personsAndFamiliesReadOneByOneMatchTheWholeRead_data();
    void personsAndFamiliesReadOneByOneMatchTheWholeRead();
    void editsAroundObjectsReadAloneAreKept_data();
    void editsAroundObjectsReadAloneAreKept();
    void manyObjectsReadAloneEndInTheWholeRead_data();
    void manyObjectsReadAloneEndInTheWholeRead();
    void editsBeforeTheRestIsReadLoseNothing_data();
    void editsBeforeTheRestIsReadLoseNothing();
    void aTreeWhoseRestCannotBeReadIsNoLongerWritten();
    void lookUpsByUniqueIDAgreeWithTheIndexOfEveryObject_data();
    void lookUpsByUniqueIDAgreeWithTheIndexOfEveryObject();
    void anOlderStoreGainsTheIndexesWithItsData_data();
    void anOlderStoreGainsTheIndexesWithItsData();

private:
    // Holds the shared package and is deleted with the test object, after the last test has run.
    QTemporaryDir m_dir;
    QString m_package;
    // Unique IDs are kept instead of pointers because every test opens its own context, with its
    // own objects; the pointers from initTestCase are of no use once that controller is closed.
    QString m_noteOfEvent, m_labelID, m_person, m_event, m_family;
    QStringList m_subjects; // persons with labels, notes and to-dos on them and their events
};

namespace {

// A person with what a report of the person reads: the person, its events, facts and
// citations, and its families with their events.
QStringList describePerson(ManagedObjectContext *context, const QString &uniqueID)
{
    // Looked up with the entity name, which lets a tree opened in parts find the person without
    // reading the rest. An unknown ID gives an empty list.
    auto *person = static_cast<Person *>(context->objectForUniqueID(uniqueID, QStringLiteral("Person")));
    if (!person)
        return {};
    QStringList lines{describe(person)};
    // A copy of the person's list, since facts and family events are appended to it below; the
    // person's own list must not grow. The order is fixed (person's events, facts, then the events
    // of each family), so the lines of two trees can be compared one by one.
    ObjectList objects = person->events();
    objects.insert(objects.end(), person->facts().begin(), person->facts().end());
    for (BaseObject *family : person->familiesWithPersonAsParent()) {
        lines << describe(family);
        const ObjectList &events = family->toMany(QStringLiteral("events"));
        objects.insert(objects.end(), events.begin(), events.end());
    }
    for (const BaseObject *o : objects) {
        lines << describe(o);
        // Citations and notes are reached from the events, one step further from the person. They
        // check that an object read alone brings along the links that lead on from it.
        for (const BaseObject *citation : o->sourceRelations())
            lines << describe(citation);
        for (const BaseObject *note : o->notes())
            lines << describe(note);
    }
    return lines;
}

} // namespace

// Writes the package that all tests open. The configuration classes are registered first, as
// reportText creates its configurations by class name. The generated tree then gets labels, notes
// and a to-do, the unique IDs the tests need are noted, and the package is saved and closed so
// that the tests start from what is on disk.
void TestLoadOnDemand::initTestCase()
{
    ReportBuilderRegistry::registerConfigurationClasses();
    // A generated tree with what links objects of both kinds: a label on persons and events, a
    // note of an event, a to-do about a person and an event.
    m_package = m_dir.filePath(QStringLiteral("t.arborlore"));
    auto made = std::make_shared<CoreDataPackageController>(QUrl::fromLocalFile(m_package));
    QVERIFY(!made->open());
    ManagedObjectContext *context = made->managedObjectContext();
    SyntheticTreeOptions options;
    // The size matters to the tests: the event list must have more than 1000 rows, and the limit
    // of an eighth of all persons is about 375 here. The loop below also needs at least 1210
    // persons, its last index being 39 * 31 = 1209.
    options.personCount = 3000;
    options.seed = 7;
    SyntheticTreeGenerator::generate(context, options);
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    BaseObject *label = context->insertNewObject(QStringLiteral("Label"));
    label->setValue(QStringLiteral("name"), QStringLiteral("Check"));
    BaseObject *toDo = context->createNewToDo();
    // Each of the 40 rounds takes another person and that person's first event and labels both,
    // which makes the 80 labeled objects that later tests count. The picked persons need at least
    // one event, as front() is called on the list unchecked.
    for (int i = 0; i < 40; ++i) {
        auto *person = static_cast<Person *>(persons[size_t(i * 31)]);
        BaseObject *event = person->events().front();
        // Alternating kinds, so that the label's list mixes them in its stored order.
        (i % 2 ? event : static_cast<BaseObject *>(person))->assignLabel(label);
        (i % 2 ? static_cast<BaseObject *>(person) : event)->assignLabel(label);
        // Rounds divisible by 3 add the person and the others the event, so the to-do refers to 14
        // persons and 26 events. Notes alternate by odd and even instead: round 1 puts its note on
        // an event.
        toDo->addToMany(QStringLiteral("referencedObjects"), i % 3 ? event : person);
        BaseObject *note = (i % 2 ? event : static_cast<BaseObject *>(person))->createNote();
        note->setValue(QStringLiteral("text"), QStringLiteral("Note %1").arg(i));
        // An odd round, so this note hangs on a PersonEvent. The tests rely on that when they ask
        // for the note's container.
        if (i == 1)
            m_noteOfEvent = note->uniqueID();
    }
    // Takes persons 0, 31 and 93, which are rounds 0, 1 and 3 above. Between them they cover a
    // note on the person and on the event, and a to-do about the person and about the event.
    // Person 10, added below, is no multiple of 31 and so has no label or note from the loop.
    for (int i : {0, 1, 3})
        m_subjects << persons[size_t(i * 31)]->uniqueID();
    auto *person = static_cast<Person *>(persons[10]);
    m_person = person->uniqueID();
    m_subjects << m_person;
    m_event = person->events().front()->uniqueID();
    // The tests walk the relatives of this person and edit its first family, so person 10 has to
    // be a parent in at least one family.
    m_family = person->familiesWithPersonAsParent().front()->uniqueID();
    m_labelID = label->uniqueID();
    context->processPendingChanges();
    QVERIFY(!made->save());
    made->close();
}

void TestLoadOnDemand::lazilyOpenedTreeGivesTheSameResults_data()
{
    QTest::addColumn<bool>("personsLater");
    QTest::newRow("persons and families read at the open") << false;
    QTest::newRow("persons and families read later") << true;
}

// Takes the reference results from a whole open, then repeats each job on trees opened in parts.
// What is compared is the finished output of reports, lists, export and full description, so a
// wrong order or a lost link anywhere in the loading shows up here.
void TestLoadOnDemand::lazilyOpenedTreeGivesTheSameResults()
{
    QFETCH(bool, personsLater);
    auto full = openPackage(m_package, true);
    QVERIFY(full);
    QVERIFY(!full->managedObjectContext()->hasObjectsToLoadOnDemand());
    const QStringList fullTree = describeTree(full->managedObjectContext());
    const QByteArray fullGedcom = gedcomExport(full->managedObjectContext());
    const QStringList fullReport = reportText(full->managedObjectContext(), QStringLiteral("AhnentafelReportBuilder"), m_person);
    const QStringList fullRegister = reportText(full->managedObjectContext(), QStringLiteral("RegisterReportBuilder"), m_person);
    const QStringList fullByDate = eventList(full->managedObjectContext(), QStringLiteral("date"));
    const QStringList fullByType = eventList(full->managedObjectContext(), QStringLiteral("eventType"));
    full->close();
    // Guards for the comparisons below: without them an export or report that fails in the same
    // way in both trees would count as a match.
    QVERIFY(fullByDate.size() > 1000);
    QVERIFY(!fullGedcom.isEmpty());
    QVERIFY(fullReport.size() > 3);

    // Each result from a fresh lazy open, so that each is the first to need the rest.
    auto lazyReport = openPackage(m_package, false, personsLater);
    QVERIFY(lazyReport->managedObjectContext()->hasObjectsToLoadOnDemand());
    // The two flags are separate. Something waits to be loaded in both rows, but persons and
    // families are among it only in the second row.
    QCOMPARE(lazyReport->managedObjectContext()->hasFirstPartToLoad(), personsLater);
    QCOMPARE(reportText(lazyReport->managedObjectContext(), QStringLiteral("AhnentafelReportBuilder"), m_person), fullReport);
    QCOMPARE(reportText(lazyReport->managedObjectContext(), QStringLiteral("RegisterReportBuilder"), m_person), fullRegister);
    lazyReport->close();

    // The sort by date is the one that finds the events unread; the sort by type then runs on a
    // tree whose events the first list has already brought in.
    auto lazyList = openPackage(m_package, false, personsLater);
    QCOMPARE(eventList(lazyList->managedObjectContext(), QStringLiteral("date")), fullByDate);
    QCOMPARE(eventList(lazyList->managedObjectContext(), QStringLiteral("eventType")), fullByType);
    lazyList->close();

    auto lazyGedcom = openPackage(m_package, false, personsLater);
    QCOMPARE(gedcomExport(lazyGedcom->managedObjectContext()), fullGedcom);
    lazyGedcom->close();

    auto lazyTree = openPackage(m_package, false, personsLater);
    // The persons come first, without their events being read; then every list in full.
    const QStringList lazyTreeLines = describeTree(lazyTree->managedObjectContext());
    // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps the
    // index below in range. Comparing line by line makes a failure show the one object that
    // differs.
    QCOMPARE(lazyTreeLines.size(), fullTree.size());
    for (int i = 0; i < fullTree.size(); ++i)
        QCOMPARE(lazyTreeLines[i], fullTree[i]);
    lazyTree->close();
}

// The column reads says whether the use ends with nothing left to load on demand, and readsPersons
// whether it ends with all persons and families in memory. Rows starting with "later:" open the
// tree with persons and families unread as well; in the other rows readsPersons has no effect on
// the check.
void TestLoadOnDemand::firstUseOfEachKindReadsTheRest_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("personsLater");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("readsPersons"); // every person and family
    QTest::newRow("person names") << "names" << false << false << false;
    // A count is expected to be answered without creating the objects, so it leaves everything
    // unread. Fetching the same events, three rows below, reads them.
    QTest::newRow("count of events") << "count" << false << false << false;
    QTest::newRow("a person's events") << "events" << false << false << false;
    QTest::newRow("a place's events") << "placeEvents" << false << true << false;
    QTest::newRow("events fetched") << "fetch" << false << true << false;
    QTest::newRow("an event by unique ID") << "uniqueID" << false << true << false;
    QTest::newRow("a label's objects") << "label" << false << true << false;
    QTest::newRow("a note's container") << "note" << false << false << false;
    QTest::newRow("a new event") << "newEvent" << false << true << false;
    QTest::newRow("later: person names") << "names" << true << false << false;
    QTest::newRow("later: a person's events") << "events" << true << false << false;
    QTest::newRow("later: a person's relatives") << "relatives" << true << false << false;
    QTest::newRow("later: counts of persons and families") << "personCount" << true << false << false;
    QTest::newRow("later: a note's container") << "note" << true << false << false;
    // From here on persons and families have to be complete while the events still wait: the first
    // part can be read without the rest. The last three rows go further and need the rest, which
    // brings the persons and families in too.
    QTest::newRow("later: persons fetched") << "persons" << true << false << true;
    QTest::newRow("later: the start person") << "startPerson" << true << false << true;
    QTest::newRow("later: a new person") << "newPerson" << true << false << true;
    QTest::newRow("later: a family's spouse changed") << "spouse" << true << false << true;
    QTest::newRow("later: a place's events") << "placeEvents" << true << true << true;
    QTest::newRow("later: a label's objects") << "label" << true << true << true;
    QTest::newRow("later: an event by unique ID") << "uniqueID" << true << true << true;
}

// Performs one use on a fresh tree opened in parts, checks its answer against the whole read and
// then checks which parts have been loaded. Loading too much fails the test just as a wrong answer
// does.
void TestLoadOnDemand::firstUseOfEachKindReadsTheRest()
{
    QFETCH(QString, use);
    QFETCH(bool, personsLater);
    QFETCH(bool, reads);
    QFETCH(bool, readsPersons);
    auto full = openPackage(m_package, true);
    const int events = int(full->managedObjectContext()->allObjectsOfEntity(QStringLiteral("Event")).size());
    const int persons = full->managedObjectContext()->countForEntity(QStringLiteral("Person"));
    const int families = full->managedObjectContext()->countForEntity(QStringLiteral("Family"));
    const auto relativesOf = [](Person *p) {
        QStringList lines;
        for (const BaseObject *f : p->familiesWithPersonAsChild())
            lines << describe(f);
        for (const BaseObject *f : p->familiesWithPersonAsParent())
            lines << describe(f);
        return lines;
    };
    const QStringList relatives = relativesOf(static_cast<Person *>(full->managedObjectContext()->objectForUniqueID(m_person)));
    full->close();

    auto lazy = openPackage(m_package, false, personsLater);
    ManagedObjectContext *context = lazy->managedObjectContext();
    QVERIFY(context->hasObjectsToLoadOnDemand());
    QCOMPARE(context->hasFirstPartToLoad(), personsLater);
    // Finding the person must not load a part by itself, or the checks at the end would measure
    // this look-up and not the use under test. That is why both flags are checked again straight
    // after it.
    auto *person = static_cast<Person *>(context->objectForUniqueID(m_person, QStringLiteral("Person")));
    QVERIFY(person);
    QVERIFY(context->hasObjectsToLoadOnDemand());
    QCOMPARE(context->hasFirstPartToLoad(), personsLater);
    if (use == "names") {
        QVERIFY(!person->fullName().isEmpty());
        QVERIFY(!person->cachedBirthDate().isEmpty());
    } else if (use == "count") {
        QCOMPARE(context->countForEntity(QStringLiteral("Event")), events);
    } else if (use == "events") {
        QVERIFY(!person->events().empty());
    } else if (use == "placeEvents") {
        const ObjectList places = context->allObjectsOfEntity(QStringLiteral("Place"));
        QVERIFY(!places.empty());
        QVERIFY(!places.front()->toMany(QStringLiteral("events")).empty());
    } else if (use == "fetch") {
        QCOMPARE(int(context->allObjectsOfEntity(QStringLiteral("Event")).size()), events);
    } else if (use == "uniqueID") {
        // No entity name is given, and the ID belongs to an event that has not been read, so the
        // whole rest has to be loaded to find it. The look-up of a note, also without an entity
        // name, does not need that.
        QVERIFY(context->objectForUniqueID(m_event));
    } else if (use == "label") {
        QCOMPARE(context->objectForUniqueID(m_labelID)->toMany(QStringLiteral("labeledObjects")).size(), size_t(80));
    } else if (use == "note") {
        BaseObject *note = context->objectForUniqueID(m_noteOfEvent);
        QVERIFY(note);
        BaseObject *container = note->toOne(QStringLiteral("noteContainer"));
        QVERIFY(container);
        QCOMPARE(container->entityName(), QStringLiteral("PersonEvent"));
        // The container is read alone, and its list of notes must hold the very object the look-up
        // returned. Comparing the pointers shows that the note was not created a second time.
        QVERIFY(container->notes().size() == 1 && container->notes().front() == note);
    } else if (use == "newEvent") {
        context->insertNewObject(QStringLiteral("PersonEvent"));
        // Inserting an event makes the context read the stored ones first, so the total is the
        // stored count plus one. The insertion is undone after the count.
        QCOMPARE(int(context->allObjectsOfEntity(QStringLiteral("Event")).size()), events + 1);
        context->undo();
    } else if (use == "relatives") {
        QCOMPARE(relativesOf(person), relatives);
        QVERIFY(relatives.size() > 1);
    } else if (use == "personCount") {
        QCOMPARE(context->countForEntity(QStringLiteral("Person")), persons);
        QCOMPARE(context->countForEntity(QStringLiteral("Family")), families);
    } else if (use == "persons") {
        QCOMPARE(int(context->allObjectsOfEntity(QStringLiteral("Person")).size()), persons);
    } else if (use == "startPerson") {
        QVERIFY(context->startPerson());
    } else if (use == "newPerson") {
        context->insertNewObject(QStringLiteral("Person"));
        QCOMPARE(int(context->allObjectsOfEntity(QStringLiteral("Person")).size()), persons + 1);
        context->undo();
    } else if (use == "spouse") {
        BaseObject *family = person->familiesWithPersonAsParent().front();
        // The size is taken before the change because the person's list follows the family's link:
        // once the person's side of the family is set to null, the family drops out of the list
        // and it is one shorter. The line below picks whichever side, man or woman, the person is
        // on.
        const size_t before = person->familiesWithPersonAsParent().size();
        family->setToOne(family->toOne(QStringLiteral("man")) == person ? QStringLiteral("man") : QStringLiteral("woman"), nullptr);
        QCOMPARE(person->familiesWithPersonAsParent().size(), before - 1);
        context->undo();
    }
    // For "later: persons fetched", for example, reads is false and readsPersons is true, so
    // objects must still be waiting while the first part must be done. With persons read at the
    // open, the second expectation is false whatever the row says.
    QCOMPARE(context->hasObjectsToLoadOnDemand(), !reads);
    QCOMPARE(context->hasFirstPartToLoad(), personsLater && !readsPersons);
    lazy->close();
}

// Reads four persons with all they reach, each on its own, and compares them with the whole read.
// The tree is then finished by a job that needs everything, which shows that the objects already
// read alone are neither duplicated nor left out when the rest arrives.
void TestLoadOnDemand::objectsReadAloneMatchTheWholeRead()
{
    auto full = openPackage(m_package, true);
    QVERIFY(full);
    QList<QStringList> fullSubjects;
    for (const QString &subject : std::as_const(m_subjects))
        fullSubjects << describePerson(full->managedObjectContext(), subject);
    const QStringList fullTree = describeTree(full->managedObjectContext());
    const QByteArray fullGedcom = gedcomExport(full->managedObjectContext());
    full->close();
    QVERIFY(fullSubjects.first().size() > 3);

    // The subjects read one by one give what the whole read gives, and leave the rest unread;
    // a whole-tree job after them reads the rest and still gives the whole read's answers.
    for (const char *job : {"tree", "gedcom"}) {
        auto lazy = openPackage(m_package, false);
        ManagedObjectContext *context = lazy->managedObjectContext();
        for (int i = 0; i < m_subjects.size(); ++i)
            QCOMPARE(describePerson(context, m_subjects[i]), fullSubjects[i]);
        BaseObject *note = context->objectForUniqueID(m_noteOfEvent);
        QCOMPARE(note->toOne(QStringLiteral("noteContainer"))->entityName(), QStringLiteral("PersonEvent"));
        // Four subjects and one note are few enough that the tree keeps reading single objects. If
        // this fails, the comparison above has run on a fully read tree and says nothing about
        // objects read alone.
        QVERIFY(context->hasObjectsToLoadOnDemand());
        if (qstrcmp(job, "tree") == 0) {
            const QStringList lazyTree = describeTree(context);
            QCOMPARE(lazyTree.size(), fullTree.size());
            for (int i = 0; i < fullTree.size(); ++i)
                QCOMPARE(lazyTree[i], fullTree[i]);
        } else {
            QCOMPARE(gedcomExport(context), fullGedcom);
        }
        QVERIFY(!context->hasObjectsToLoadOnDemand());
        lazy->close();
    }
}

void TestLoadOnDemand::personsAndFamiliesReadOneByOneMatchTheWholeRead_data()
{
    QTest::addColumn<QString>("job");
    QTest::newRow("every object described") << "tree";
    QTest::newRow("a report") << "report";
    QTest::newRow("a GEDCOM export") << "gedcom";
}

void TestLoadOnDemand::personsAndFamiliesReadOneByOneMatchTheWholeRead()
{
    // Relatives walked from a person (parents, spouses, children, and their events), in a tree
    // whose persons and families are read one by one, are what the whole read gives, object by
    // object; a whole-tree job after them gives the whole read's result.
    QFETCH(QString, job);
    // Walks breadth first from one person through spouses and children, parents being reached as
    // the man and woman of the family the person is a child in. It describes at most 12 different
    // persons, so it ends on any tree and stays small enough not to trigger a full read.
    const auto walk = [this](ManagedObjectContext *context) {
        QStringList seen;
        QStringList lines;
        QStringList queue{m_person};
        while (!queue.isEmpty() && seen.size() < 12) {
            const QString id = queue.takeFirst();
            // Needed because both spouses of each family are queued, the current person among
            // them, and relatives are met again through other families.
            if (seen.contains(id))
                continue;
            seen << id;
            auto *person = static_cast<Person *>(context->objectForUniqueID(id, QStringLiteral("Person")));
            // A line that no real walk produces, so a person missing from one tree fails the
            // comparison and names the ID instead of crashing.
            if (!person)
                return QStringList{QStringLiteral("not found: ") + id};
            lines << describe(person);
            for (const BaseObject *event : person->events())
                lines << describe(event);
            ObjectList families = person->familiesWithPersonAsChild();
            for (BaseObject *f : person->familiesWithPersonAsParent())
                families.push_back(f);
            for (BaseObject *family : families) {
                lines << describe(family);
                for (const BaseObject *event : family->toMany(QStringLiteral("events")))
                    lines << describe(event);
                for (const char *spouse : {"man", "woman"})
                    if (const BaseObject *p = family->toOne(QString::fromLatin1(spouse)))
                        queue << p->uniqueID();
                for (const BaseObject *child : family->toMany(QStringLiteral("children")))
                    queue << child->uniqueID();
            }
        }
        return lines;
    };
    // The export is wrapped in a list of one string so that all three jobs can be compared by the
    // same loop. That is also why the check on the reference accepts either more than 3 lines or a
    // first line of more than 1000 characters.
    const auto wholeJob = [&](ManagedObjectContext *context) {
        if (job == "tree")
            return describeTree(context);
        if (job == "report")
            return reportText(context, QStringLiteral("RegisterReportBuilder"), m_subjects.first())
                   + reportText(context, QStringLiteral("AhnentafelReportBuilder"), m_person);
        return QStringList{QString::fromUtf8(gedcomExport(context))};
    };
    auto full = openPackage(m_package, true);
    const QStringList fullWalk = walk(full->managedObjectContext());
    const QStringList fullJob = wholeJob(full->managedObjectContext());
    full->close();
    QVERIFY(fullWalk.size() > 30);
    QVERIFY(fullJob.size() > 3 || fullJob.first().size() > 1000);

    auto lazy = openPackage(m_package, false, true);
    ManagedObjectContext *context = lazy->managedObjectContext();
    QVERIFY(context->hasFirstPartToLoad());
    const QStringList lazyWalk = walk(context);
    QCOMPARE(lazyWalk.size(), fullWalk.size());
    for (int i = 0; i < fullWalk.size(); ++i)
        QCOMPARE(lazyWalk[i], fullWalk[i]);
    // After the walk most persons and families must still be unread. The job that follows then has
    // to join the objects read one by one with those read in bulk.
    QVERIFY(context->hasFirstPartToLoad());
    const QStringList lazyJob = wholeJob(context);
    QCOMPARE(lazyJob.size(), fullJob.size());
    for (int i = 0; i < fullJob.size(); ++i)
        QCOMPARE(lazyJob[i], fullJob[i]);
    lazy->close();
}

void TestLoadOnDemand::editsAroundObjectsReadAloneAreKept_data()
{
    QTest::addColumn<bool>("personsLater");
    QTest::newRow("persons and families read at the open") << false;
    QTest::newRow("persons and families read later") << true;
}

void TestLoadOnDemand::editsAroundObjectsReadAloneAreKept()
{
    QFETCH(bool, personsLater);
    // The same edits, made on a tree read whole and on one whose subject is read alone (a
    // person's name before, an event's description and a citation's page after), give the same
    // export, and what is saved from the second is what the first shows.
    const auto edit = [this](ManagedObjectContext *context, bool readAloneFirst) {
        auto *person = static_cast<Person *>(context->objectForUniqueID(m_person, QStringLiteral("Person")));
        person->setFirstName(QStringLiteral("Renamed"));
        // The description is made for its effect: it reads the person's events, families and
        // citations alone. The tree opened whole skips it, as the flag is tested first.
        if (readAloneFirst && !describePerson(context, m_person).isEmpty())
            QVERIFY(context->hasObjectsToLoadOnDemand());
        BaseObject *family = person->familiesWithPersonAsParent().front();
        // The spouse is the other side of the family, so the side the person is on is found first.
        // It may be missing in a family with one parent, hence the null check below.
        auto *spouse = static_cast<Person *>(family->toOne(QStringLiteral("man")) == person ? family->toOne(QStringLiteral("woman"))
                                                                                           : family->toOne(QStringLiteral("man")));
        if (spouse)
            spouse->setLastName(QStringLiteral("Spouse"));
        family->setValue(QStringLiteral("familySearchID"), QStringLiteral("F-1"));
        BaseObject *event = person->events().front();
        event->setValue(QStringLiteral("eventDescription"), QStringLiteral("Changed"));
        // Changes one citation, that of the first event that has any, and stops. The order of
        // events is the same in both trees, so both change the same citation.
        for (BaseObject *o : person->events())
            if (!o->sourceRelations().empty()) {
                o->sourceRelations().front()->setValue(QStringLiteral("page"), QStringLiteral("p. 7"));
                break;
            }
        context->processPendingChanges();
    };
    QTemporaryDir dir;
    const QString copy = copyOfPackage(m_package, dir);
    QVERIFY(!copy.isEmpty());
    // The whole tree is edited in the shared package but not saved, so the edits stay in memory.
    // The tree read in parts is saved, and therefore works on the copy made beforehand.
    auto full = openPackage(m_package, true);
    edit(full->managedObjectContext(), false);
    const QByteArray editedWhole = withoutChangeTimes(gedcomExport(full->managedObjectContext()));
    full->close();
    // Shows that the export does date changed objects, so that withoutChangeTimes has kept the
    // marks and not removed them along with their times.
    QVERIFY(editedWhole.contains("1 CHAN"));

    auto lazy = openPackage(copy, false, personsLater);
    edit(lazy->managedObjectContext(), true);
    // Saved while parts of the tree may still be unread; the export after it then reads them. The
    // same text has to come from this tree after saving and from the copy reopened whole, which
    // checks the memory and the file separately.
    QVERIFY(!lazy->save());
    QCOMPARE(withoutChangeTimes(gedcomExport(lazy->managedObjectContext())), editedWhole);
    lazy->close();

    auto reopened = openPackage(copy, true);
    QCOMPARE(withoutChangeTimes(gedcomExport(reopened->managedObjectContext())), editedWhole);
    reopened->close();
}

void TestLoadOnDemand::manyObjectsReadAloneEndInTheWholeRead_data()
{
    QTest::addColumn<bool>("fetchEveryone");
    QTest::addColumn<bool>("personsLater");
    QTest::newRow("relatives walked from a person") << false << false;
    QTest::newRow("after a fetch of every person") << true << false;
    QTest::newRow("persons and families read one by one") << false << true;
}

void TestLoadOnDemand::manyObjectsReadAloneEndInTheWholeRead()
{
    // Persons looked up one after the other read what they reach alone until they have read a
    // share of the rest; the next asks for all of it at once. After a fetch of every person (a
    // job that goes through them all) the first one does.
    QFETCH(bool, fetchEveryone);
    // Decides which of the two waiting parts is measured: the families when persons are read
    // later, the events otherwise. The IDs are collected from a whole open beforehand, so that
    // collecting them does not load anything in the tree under test.
    QFETCH(bool, personsLater);
    QStringList everyone;
    {
        auto full = openPackage(m_package, true);
        for (const BaseObject *p : full->managedObjectContext()->allObjectsOfEntity(QStringLiteral("Person")))
            everyone << p->uniqueID();
        full->close();
    }
    auto lazy = openPackage(m_package, false, personsLater);
    ManagedObjectContext *context = lazy->managedObjectContext();
    if (fetchEveryone)
        QCOMPARE(int(context->allObjectsOfEntity(QStringLiteral("Person")).size()), everyone.size());
    int read = 0;
    if (personsLater) {
        // Their families, not their events: the rest stays unread.
        for (const QString &id : std::as_const(everyone)) {
            // The flag is tested before each look-up, so read ends up as the number of look-ups
            // made, including the one that set off the full read.
            if (!context->hasFirstPartToLoad())
                break;
            static_cast<Person *>(context->objectForUniqueID(id, QStringLiteral("Person")))->familiesWithPersonAsParent();
            ++read;
        }
        QVERIFY(!context->hasFirstPartToLoad());
        QVERIFY(context->hasObjectsToLoadOnDemand());
        // With 3000 persons the switch has to come between the 9th and the 374th look-up. A switch
        // too early would make opening one person as slow as reading everything, and one too late
        // would make a long walk cost more than a single full read. The message prints the count
        // reached.
        QVERIFY2(read > 8 && read < everyone.size() / 8, qPrintable(QString::number(read)));
        lazy->close();
        return;
    }
    for (const QString &id : std::as_const(everyone)) {
        if (!context->hasObjectsToLoadOnDemand())
            break;
        static_cast<Person *>(context->objectForUniqueID(id))->events();
        ++read;
    }
    QVERIFY(!context->hasObjectsToLoadOnDemand());
    // After the fetch of every person, the first request for events must load all of them, so the
    // count is exactly 1. Without the fetch the same range as above applies.
    QVERIFY2(fetchEveryone ? read == 1 : read > 8 && read < everyone.size() / 8, qPrintable(QString::number(read)));
    lazy->close();
}

// Uses the same two rows as the other editing test, so the column name must stay the one that both
// fetch.
void TestLoadOnDemand::editsBeforeTheRestIsReadLoseNothing_data()
{
    editsAroundObjectsReadAloneAreKept_data();
}

// Unlike the test of edits around objects read alone, this one saves with next to nothing read:
// one person and one note. The links of both lead to objects that are not in memory, and the save
// must leave those links in the file intact.
void TestLoadOnDemand::editsBeforeTheRestIsReadLoseNothing()
{
    QFETCH(bool, personsLater);
    QTemporaryDir dir;
    const QString copy = copyOfPackage(m_package, dir);
    QVERIFY(!copy.isEmpty());
    auto lazy = openPackage(copy, false, personsLater);
    ManagedObjectContext *context = lazy->managedObjectContext();
    auto *person = static_cast<Person *>(context->objectForUniqueID(m_person, QStringLiteral("Person")));
    person->setFirstName(QStringLiteral("Renamed"));
    // A note of an event, its text changed while its event is not read yet.
    BaseObject *note = context->objectForUniqueID(m_noteOfEvent);
    note->setValue(QStringLiteral("text"), QStringLiteral("Changed"));
    context->processPendingChanges();
    QVERIFY(!lazy->save());
    lazy->close();

    auto reopened = openPackage(copy, true);
    // The variable now points to the context of the reopened tree, and person and note are looked
    // up afresh, because the earlier objects belong to the closed one.
    context = reopened->managedObjectContext();
    QCOMPARE(static_cast<Person *>(context->objectForUniqueID(m_person))->firstName(), QStringLiteral("Renamed"));
    note = context->objectForUniqueID(m_noteOfEvent);
    QCOMPARE(note->value(QStringLiteral("text")).toString(), QStringLiteral("Changed"));
    // The link from note to event, the label's 80 objects and the person's events were not touched
    // by the edits, so losing any of them would mean that the save took unread objects for absent
    // ones.
    QVERIFY(note->toOne(QStringLiteral("noteContainer")));
    QCOMPARE(note->toOne(QStringLiteral("noteContainer"))->entityName(), QStringLiteral("PersonEvent"));
    QCOMPARE(context->objectForUniqueID(m_labelID)->toMany(QStringLiteral("labeledObjects")).size(), size_t(80));
    QVERIFY(!static_cast<Person *>(context->objectForUniqueID(m_person))->events().empty());
    reopened->close();
}

// Checks what happens when the load on demand fails after the tree has been edited. An empty list
// of events in memory could then be mistaken for a person without events, so the context has to
// become read-only before such a state can reach the file.
void TestLoadOnDemand::aTreeWhoseRestCannotBeReadIsNoLongerWritten()
{
    QTemporaryDir dir;
    const QString copy = copyOfPackage(m_package, dir);
    QVERIFY(!copy.isEmpty());
    auto lazy = openPackage(copy, false);
    ManagedObjectContext *context = lazy->managedObjectContext();
    auto *person = static_cast<Person *>(context->objectForUniqueID(m_person));
    person->setFirstName(QStringLiteral("Renamed"));
    context->processPendingChanges();
    // The file goes away under the open tree: the rest cannot be read any more.
    const QString database = lazy->databasePath();
    QVERIFY(QFile::rename(database, database + QStringLiteral(".away")));
    // This call sets off the read that fails. It gives an empty list, and afterwards nothing
    // counts as waiting any more, so the context does not try again on each use.
    QVERIFY(person->events().empty());
    QVERIFY(!context->hasObjectsToLoadOnDemand());
    QVERIFY(context->isReadOnly());
    QVERIFY(context->save());
    // The file is put back under its name before the tree is closed, so that closing and the
    // reopening below find it in place.
    QVERIFY(QFile::rename(database + QStringLiteral(".away"), database));
    lazy->close();

    // Nothing of the tree was written over.
    auto reopened = openPackage(copy, true);
    person = static_cast<Person *>(reopened->managedObjectContext()->objectForUniqueID(m_person));
    // The new name was given before the failure but never saved, so the stored one must still be
    // there, and the events that seemed to be gone are read again.
    QVERIFY(person->firstName() != QStringLiteral("Renamed"));
    QVERIFY(!person->events().empty());
    reopened->close();
}

// The edit is what is done to the tree before the look-up, empty for nothing; entity and wanted
// choose what is asked for; found is whether an object must come back.
void TestLoadOnDemand::lookUpsByUniqueIDAgreeWithTheIndexOfEveryObject_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("found");
    QTest::newRow("a stored person") << "" << "Person" << "person" << true;
    QTest::newRow("a stored family") << "" << "Family" << "family" << true;
    // The entity is part of the question: an ID that exists must not be found under another kind.
    // The next row shows that the case of the letters counts as well.
    QTest::newRow("a person's ID as a family's") << "" << "Family" << "person" << false;
    QTest::newRow("in small letters") << "" << "Person" << "lower" << false;
    QTest::newRow("an unknown ID") << "" << "Person" << "unknown" << false;
    QTest::newRow("the old ID of a renamed person") << "rename" << "Person" << "person" << false;
    QTest::newRow("the new ID of a renamed person") << "rename" << "Person" << "renamed" << true;
    QTest::newRow("a new person") << "new" << "Person" << "renamed" << true;
    QTest::newRow("a deleted person") << "delete" << "Person" << "person" << false;
    QTest::newRow("an ID two persons share") << "share" << "Person" << "person" << true;
    QTest::newRow("a family after a save") << "save" << "Family" << "family" << true;
    QTest::newRow("a person read before") << "read" << "Person" << "person" << true;
    QTest::newRow("a family read before") << "read" << "Family" << "family" << true;
}

void TestLoadOnDemand::lookUpsByUniqueIDAgreeWithTheIndexOfEveryObject()
{
    // A person or family looked up by unique ID in a tree opened in two parts is found by the
    // store's index, checked against what changed since the save; the answer is the one the
    // index of every object's ID gives, whatever was edited.
    QFETCH(QString, edit);
    QFETCH(QString, entity);
    QFETCH(QString, wanted);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString copy = copyOfPackage(m_package, dir);
    QVERIFY(!copy.isEmpty());
    const QString renamed = QStringLiteral("0C4D5E6F-1A2B-4C3D-8E9F-A0B1C2D3E4F5");
    // Three ways to start before the actual look-up: nothing at all, the index of every ID built
    // by a look-up without an entity name, or a thousand failed look-ups with one. They lead to
    // the store's index or the one in memory answering the question.
    enum First { Nothing, EveryIDIndexed, ManyLookUps };
    // With persons and families read later, the first look-up of one reads it.
    const auto answer = [&](First first, bool personsLater) {
        // Each answer opens the copy again, so no index or object carries over from one way of
        // starting to the next. The edits are lost at the close, except in the save row, which
        // writes the same first name each time.
        auto lazy = openPackage(copy, false, personsLater);
        ManagedObjectContext *context = lazy->managedObjectContext();
        if (first == EveryIDIndexed)
            context->objectForUniqueID(QStringLiteral("none"));
        // Past a number of look-ups through the store the index of every ID answers them.
        for (int i = 0; first == ManyLookUps && i < 1000; ++i)
            context->objectForUniqueID(QStringLiteral("none %1").arg(i), QStringLiteral("Person"));
        BaseObject *person = nullptr, *other = nullptr;
        if (edit == "read")
            describePerson(context, m_person);
        // Rows that do not edit get an empty list on purpose: fetching every person would load
        // them all, and the look-up would no longer go through the store. The other rows need the
        // person itself and, for the shared ID, some second person.
        for (BaseObject *p : edit.isEmpty() || edit == "read" ? ObjectList() : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            if (p->uniqueID() == m_person)
                person = p;
            else if (!other)
                other = p;
        }
        if (edit == "rename")
            person->setValue(QStringLiteral("uniqueID"), renamed);
        else if (edit == "new")
            context->createNewPerson()->setValue(QStringLiteral("uniqueID"), renamed);
        else if (edit == "delete")
            context->deleteObject(person);
        else if (edit == "share")
            other->setValue(QStringLiteral("uniqueID"), m_person);
        context->processPendingChanges();
        // The person is changed first so that the save has something to write. The look-up of the
        // family afterwards then runs against a store that has been written since it was opened. A
        // failed save gives a text that matches no expected answer.
        if (edit == "save") {
            static_cast<Person *>(person)->setFirstName(QStringLiteral("Saved"));
            context->processPendingChanges();
            if (lazy->save())
                return QStringLiteral("not saved");
        }
        const QString id = wanted == "person" ? m_person
                           : wanted == "family" ? m_family
                           : wanted == "lower"  ? m_person.toLower()
                           : wanted == "renamed" ? renamed
                                                 : QStringLiteral("9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A");
        const BaseObject *o = context->objectForUniqueID(id, entity);
        // Of two objects that share the ID either may be the answer: they are told by their IDs.
        const QString result = o ? o->entityName() + u' ' + o->uniqueID() : QStringLiteral("none");
        lazy->close();
        return result;
    };
    // The other five ways are compared with this answer. The check against found ties it to the
    // expected result, as all six could otherwise agree on a wrong one.
    const QString byStore = answer(Nothing, false);
    QCOMPARE(byStore, answer(EveryIDIndexed, false));
    QCOMPARE(answer(ManyLookUps, false), byStore);
    QCOMPARE(byStore != QStringLiteral("none"), found);
    QCOMPARE(answer(Nothing, true), byStore);
    QCOMPARE(answer(EveryIDIndexed, true), byStore);
    QCOMPARE(answer(ManyLookUps, true), byStore);
}

void TestLoadOnDemand::anOlderStoreGainsTheIndexesWithItsData_data()
{
    QTest::addColumn<int>("versionsBack");
    QTest::addColumn<QStringList>("dropped"); // empty: every index
    QTest::newRow("without any index") << 2 << QStringList();
    QTest::newRow("without the spouses' indexes")
        << 1 << QStringList{QStringLiteral("Z_Family_man"), QStringLiteral("Z_Family_woman")};
}

// Turns a current copy into an older store by dropping indexes and lowering its version, migrates
// it and checks that the same indexes are back. The data is then read through them and compared
// with the untouched original.
void TestLoadOnDemand::anOlderStoreGainsTheIndexesWithItsData()
{
    // A store of an older version: the copy without its indexes (or those the last version
    // added), stamped back.
    QFETCH(int, versionsBack);
    QFETCH(QStringList, dropped);
    QTemporaryDir dir;
    const QString copy = copyOfPackage(m_package, dir);
    QVERIFY(!copy.isEmpty());
    const QString database = QDir(copy).filePath(QStringLiteral("Database.sqlite"));
    // Reads the index names over its own read-only connection, closed before it returns, so the
    // list always reflects the file at that moment. In LIKE an underscore stands for any
    // character, so it is escaped: Z_Family_man matches, ZFamily would not. SQLite accepts null in
    // finalize and close, so the failure paths need no extra checks.
    const auto indexes = [&database] {
        QStringList names;
        sqlite3 *db = nullptr;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Z!_%' "
                                      "ESCAPE '!' ORDER BY name", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return names;
    };
    const QStringList made = indexes();
    // These names must exist before anything is dropped; otherwise the migration could bring back
    // too few and the lists would still be equal.
    for (const char *name : {"Z_PersonEvent_person", "Z_Person_uniqueID", "Z_Family_man", "Z_Family_woman"})
        QVERIFY2(made.contains(QString::fromLatin1(name)), qPrintable(made.join(u' ')));
    if (dropped.isEmpty())
        dropped = made;
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QByteArray sql;
        for (const QString &name : std::as_const(dropped))
            sql += "DROP INDEX \"" + name.toUtf8() + "\";";
        sql += "PRAGMA user_version = " + QByteArray::number(StoreSchema::currentVersion() - versionsBack);
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Confirms that the older state was really made, with fewer indexes and a lower version.
    // Without this a migration that does nothing could pass.
    QCOMPARE(indexes().size(), made.size() - dropped.size());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(database), StoreSchema::currentVersion() - versionsBack);

    QCOMPARE(StoreSchema::migrateDatabaseFile(database, {}), Error());
    // Both lists are sorted by name, so this asks for exactly the same set: nothing missing and
    // nothing added.
    QCOMPARE(indexes(), made);
    auto original = openPackage(m_package, true);
    const QStringList tree = describeTree(original->managedObjectContext());
    original->close();
    // Opened in parts, its persons read one by one through the new indexes, then whole.
    auto migrated = openPackage(copy, false, true);
    QVERIFY(migrated);
    ManagedObjectContext *context = migrated->managedObjectContext();
    QVERIFY(context->hasObjectsToLoadOnDemand());
    auto *person = static_cast<Person *>(context->objectForUniqueID(m_person, QStringLiteral("Person")));
    QVERIFY(person && !person->events().empty() && !person->familiesWithPersonAsParent().empty());
    // The person's events and families were read on their own, leaving both parts waiting, so
    // those single reads have worked on the migrated store. The full description after it reads
    // everything else.
    QVERIFY(context->hasObjectsToLoadOnDemand() && context->hasFirstPartToLoad());
    QCOMPARE(describeTree(context), tree);
    migrated->close();
}

// The environment is isolated before the application object is made, so that the application
// already starts in it. The result of qExec, 0 when all tests pass, becomes the exit code. The moc
// file is included at the end because the class with Q_OBJECT is defined in this source file and
// not in a header.
int main(int argc, char *argv[])
{
    TestSupport::isolateEnvironment();
    QApplication app(argc, argv);
    TestLoadOnDemand tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_loadondemand.moc"
