/*
 * Feeds small GEDCOM texts to the importer and checks the persons, events, notes, sources and
 * media that come out in the model, together with the issues noted on the way. Most tests wrap a
 * few record lines with gedcom, run them through importBytes and look up the results with the
 * helpers for persons, events and notes. Tests that need a callback, a media folder or a progress
 * window set up their own context and importer, since these must be in place before the import
 * starts. Damaged input is expected to import with issues; an error is expected only when nothing
 * usable was read or the user cancelled.
 */
#include "support/TestSupport.h"

#include "core/ProgressWindowProtocol.h"
#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomImportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/store/CoreDataPackageController.h"

#include "ZipBuilder.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHashSeed>
#include <QImage>
#include <QTemporaryDir>

// Reading GEDCOM files into the model: what each structure becomes, what goes wrong with bad
// input, media paths from outside, the encoding question, cancelling and the issues analyser.
class TestGedcomImporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void personsAndFamilies();
    void namesAndAdditionalNames();
    void namesAreSimplifiedAsTheyAlwaysWere_data();
    void namesAreSimplifiedAsTheyAlwaysWere();
    void eventsPlacesAndCoordinates();
    void coordinateForms_data();
    void coordinateForms();
    void citationsRepositoriesAndNotes();
    void noteRecordsKeepTheFilesOrder();
    void recordsAndPrivacy();
    void unknownTagsAreKeptAsNotes();
    void analyzerResolveActions();
    void nothingImported_data();
    void nothingImported();
    void badInput_data();
    void badInput();
    void ownAncestor();
    void issuesKeepTheFilesOrder();
    void hostileMediaPaths();
    void gedZipWithHostileEntries();
    void encodingQuestion_data();
    void encodingQuestion();
    void charsetsDecodeNames_data();
    void charsetsDecodeNames();
    void cancelThroughProgressWindow();
};

namespace {

// Puts header and trailer around the record lines. The body must end with a line break, because
// the trailer follows directly. A head passed in replaces the CHAR line, so callers that add
// header lines repeat CHAR unless they want it changed or gone.
QByteArray gedcom(const QByteArray &body, const QByteArray &head = "1 CHAR UTF-8\n")
{
    return "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n" + head + body + "0 TRLR\n";
}

// Keeps the context together with the importer that points to it. The context is declared first
// and so destroyed last; with the order reversed, the importer would outlive the context it was
// given.
struct Imported
{
    std::unique_ptr<ManagedObjectContext> context = std::make_unique<ManagedObjectContext>();
    std::unique_ptr<GedcomImporter> importer;
    Error error;
};

// Returns the result for failed imports too, so a test can look at the error, the issues and the
// context side by side. No callbacks are set here: tests that answer questions or cancel build
// their own importer.
std::unique_ptr<Imported> importBytes(const QByteArray &bytes, const QString &mediaBase = {})
{
    auto result = std::make_unique<Imported>();
    result->importer = std::make_unique<GedcomImporter>(result->context.get());
    result->error = result->importer->importData(bytes, mediaBase);
    return result;
}

// Compares the whole first name and returns the first match, or null. Test files therefore use a
// different first name for each person they look up.
Person *personNamed(ManagedObjectContext *ctx, const QString &first)
{
    for (BaseObject *o : ctx->allPersonsInContext())
        if (static_cast<Person *>(o)->firstName() == first)
            return static_cast<Person *>(o);
    return nullptr;
}

// Finds the first event of a type, or null. It searches only the "events" relation; structures
// that became facts, such as an occupation, are reached through facts() instead.
BaseObject *eventOf(BaseObject *owner, const QString &identifier)
{
    for (BaseObject *e : owner->toMany(QStringLiteral("events")))
        if (static_cast<Event *>(e)->conclusionTypeIdentifier() == identifier)
            return e;
    return nullptr;
}

// Gives the texts in the order in which the object returns its notes, so comparing the list also
// checks that order.
QStringList noteTexts(BaseObject *o)
{
    QStringList out;
    for (BaseObject *n : o->notes())
        out << n->value(QStringLiteral("text")).toString();
    return out;
}

// A progress window that records what it is told and cancels after a number of updates.
class FakeProgressWindow : public ProgressWindowProtocol
{
public:
    int opens = 0;
    int closes = 0;
    int updates = 0;
    // The update on which to cancel, counted from 1. The default of -1 is never reached, since the
    // counter only goes up.
    int cancelAfter = -1;
    CancelAction cancel;
    void open() override { ++opens; }
    void close() override { ++closes; }
    void setProgress(float p) override
    {
        // A negative value counts as an update but leaves the last real progress alone, so
        // progress() still reports how far the import had come.
        if (p >= 0)
            m_progress = p;
        // The counter goes up before the comparison, so cancelAfter = 3 fires during the third
        // call, and only then. Without a cancel action nothing happens.
        if (++updates == cancelAfter && cancel)
            cancel();
    }
    float progress() const override { return m_progress; }
    void setHeadlineTextString(const QString &) override {}
    void setInformativeTextString(const QString &) override {}
    void setProgressTextUnderIndicator(const QString &) override {}
    void setIcon(const QImage &) override {}
    // Keeps the latest action, including an empty one. The test relies on this to see that the
    // importer has detached itself.
    void setCancelAction(CancelAction action) override { cancel = std::move(action); }
    void setCancelTarget(QObject *) override {}

private:
    float m_progress = 0;
};

// Makes persons P0, P1 and so on, each with a birth and no family. The size is there to keep an
// import busy long enough for several progress updates.
QByteArray bigTree(int persons)
{
    QByteArray body;
    for (int i = 0; i < persons; ++i)
        body += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME P" + QByteArray::number(i)
                + " /X/\n1 BIRT\n2 DATE 1 JAN 1900\n";
    return gedcom(body);
}

} // namespace

void TestGedcomImporter::personsAndFamilies()
{
    // The family is written before the persons, and one child link exists only on the
    // person's side: both directions end in the same tree.
    auto r = importBytes(gedcom("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n1 CHIL @I3@\n"
                                "1 MARR\n2 DATE 3 MAY 1890\n"
                                "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n"
                                "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
                                "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 FAMC @F1@\n"
                                "0 @I4@ INDI\n1 NAME Bob /Smith/\n1 FAMC @F1@\n"
                                "0 @I5@ INDI\n1 NAME Eve /Smith/\n1 FAMC @F1@\n2 PEDI adopted\n"));
    QVERIFY(!r->error);
    ManagedObjectContext *ctx = r->context.get();
    QCOMPARE(ctx->personCountInContext(), 5);
    QCOMPARE(ctx->familyCountInContext(), 1);
    auto *family = static_cast<Family *>(ctx->anyFamilyInContext());
    QCOMPARE(family->man()->firstName(), QStringLiteral("John"));
    QCOMPARE(family->woman()->firstName(), QStringLiteral("Mary"));
    QStringList children;
    for (BaseObject *c : family->children())
        children << static_cast<Person *>(c)->firstName();
    // Bob stands before Ann because the family's CHIL lines name @I4@ before @I3@. Eve has no CHIL
    // line and is known only from her own FAMC, so she comes last.
    QCOMPARE(children, (QStringList{"Bob", "Ann", "Eve"})); // the family's order first
    QCOMPARE(family->cachedMarriageDate(), QStringLiteral("3 MAY 1890"));
    Person *eve = personNamed(ctx, "Eve");
    QCOMPARE(eve->facts().size(), size_t(1));
    // The PEDI line below FAMC describes Eve's link to the family; it arrives as a fact on Eve
    // with "adopted" as its value.
    QCOMPARE(eve->facts()[0]->value("value").toString(), QStringLiteral("adopted"));
    QVERIFY(r->importer->anyDataImported());
    QCOMPARE(r->importer->statistics().persons, 5);
}

// The NAME line repeats what NPFX and NSFX say. From "Dr. Johann Georg /von Berg/ III" the prefix
// and suffix must be taken off, which leaves "Johann Georg" as first name, and the part between
// the slashes is the last name.
void TestGedcomImporter::namesAndAdditionalNames()
{
    auto r = importBytes(gedcom(
        "0 @I1@ INDI\n1 NAME Dr. Johann Georg /von Berg/ III\n2 NPFX Dr.\n2 NSFX III\n"
        "2 NICK Hansi\n"
        "1 NAME Johann /Berger/\n2 TYPE aka\n"
        "1 _MARNM Jane /Doe/\n"
        "0 @I2@ INDI\n1 NAME /Nameless/\n"
        "0 @I3@ INDI\n1 NAME Maria\n2 GIVN Maria\n2 SURN Lopez\n"));
    QVERIFY(!r->error);
    Person *p = personNamed(r->context.get(), "Johann Georg");
    QVERIFY(p);
    QCOMPARE(p->lastName(), QStringLiteral("von Berg"));
    QCOMPARE(p->namePrefix(), QStringLiteral("Dr."));
    QCOMPARE(p->nameSuffix(), QStringLiteral("III"));
    // Keyed by the type of name, which is enough here because the input has one nickname, one
    // variation and one married name. A second name of the same type would replace the first in
    // this map.
    QMap<int, QString> names;
    for (BaseObject *n : p->additionalNames())
        names.insert(n->value("type").toInt(), n->value("name").toString());
    QCOMPARE(names.value(GedcomImporter::Nickname), QStringLiteral("Hansi"));
    QCOMPARE(names.value(GedcomImporter::NameVariation), QStringLiteral("Johann Berger"));
    QCOMPARE(names.value(GedcomImporter::MarriedName), QStringLiteral("Jane Doe"));
    Person *lopez = personNamed(r->context.get(), "Maria");
    // Here the NAME line has no slashes, so the surname can come only from SURN.
    QCOMPARE(lopez->lastName(), QStringLiteral("Lopez"));
    // The person with nothing but a surname counts as well.
    QCOMPARE(r->context->personCountInContext(), 3);
}

void TestGedcomImporter::coordinateForms_data()
{
    // North and east are positive, south and west negative, so W70.8967 becomes -70.8967. The last
    // three rows cannot be read; their expected numbers are fillers that the test never compares.
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<QByteArray>("longitude");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("expectedLatitude");
    QTest::addColumn<double>("expectedLongitude");
    QTest::newRow("hemisphere letters") << QByteArray("N42.5195") << QByteArray("W70.8967") << true << 42.5195 << -70.8967;
    QTest::newRow("small letters, decimal comma") << QByteArray("s12,25") << QByteArray("e0.125") << true << -12.25 << 0.125;
    QTest::newRow("minus, spaces") << QByteArray("-3.5") << QByteArray("E 10") << true << -3.5 << 10.0;
    QTest::newRow("whole degrees") << QByteArray("N52") << QByteArray("W007") << true << 52.0 << -7.0;
    // Letter and minus each turn the sign, so S-3.5 ends up as +3.5.
    QTest::newRow("letter and minus") << QByteArray("S-3.5") << QByteArray("E1") << true << 3.5 << 1.0;
    // The E inside the latitude belongs to the number: 1E1 is 10. Only a letter at the start names
    // the hemisphere.
    QTest::newRow("exponent") << QByteArray("N1E1") << QByteArray("E2") << true << 10.0 << 2.0;
    QTest::newRow("letter alone") << QByteArray("N") << QByteArray("E2") << false << 0.0 << 0.0;
    QTest::newRow("two points") << QByteArray("N1.2.3") << QByteArray("E2") << false << 0.0 << 0.0;
    // A well-formed number is not enough: a latitude may not exceed 90 degrees.
    QTest::newRow("beyond the pole") << QByteArray("N90.5") << QByteArray("E2") << false << 0.0 << 0.0;
}

void TestGedcomImporter::coordinateForms()
{
    QFETCH(QByteArray, latitude);
    QFETCH(QByteArray, longitude);
    QFETCH(bool, read);
    QFETCH(double, expectedLatitude);
    QFETCH(double, expectedLongitude);
    auto r = importBytes(gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 PLAC Salem\n3 MAP\n4 LATI " + latitude
                                + "\n4 LONG " + longitude + "\n"));
    QVERIFY(!r->error);
    auto *birth = static_cast<Event *>(eventOf(personNamed(r->context.get(), "Ann"), "_PersonEvent_Birth"));
    auto *place = static_cast<Place *>(birth->assignedPlace());
    QVERIFY(place);
    // A coordinate that cannot be read does not cost the place: the place must exist in every row,
    // and only its coordinate is null.
    QCOMPARE(place->coordinate() != nullptr, read);
    if (read) {
        QCOMPARE(place->coordinate()->latitude(), expectedLatitude);
        QCOMPARE(place->coordinate()->longitude(), expectedLongitude);
    }
}

void TestGedcomImporter::namesAreSimplifiedAsTheyAlwaysWere_data()
{
    QTest::addColumn<QString>("text");
    // Null and empty are separate rows because the test also compares whether the result is null.
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("simple") << QStringLiteral("Anna Maria de la Cruz");
    QTest::newRow("one word") << QStringLiteral("Anna");
    QTest::newRow("space at the start") << QStringLiteral(" Anna");
    QTest::newRow("space at the end") << QStringLiteral("Anna ");
    QTest::newRow("only spaces") << QStringLiteral("   ");
    QTest::newRow("two spaces within") << QStringLiteral("Anna  Maria");
    QTest::newRow("a tab within") << QStringLiteral("Anna\tMaria");
    QTest::newRow("a line break at the end") << QStringLiteral("Anna\r\n");
    QTest::newRow("no-break space") << QStringLiteral("Anna\u00a0Maria");
    // The space here is U+3000, which counts as white space although it is not the ASCII one; like
    // the no-break space above, it has to come out as a plain space.
    QTest::newRow("ideographic space") << QStringLiteral("\u5f20\u3000\u4f1f");
    // The first letter takes two UTF-16 units, so a scan that goes unit by unit meets surrogates
    // here. The two spaces make sure that the text really needs simplifying.
    QTest::newRow("letters beyond the first plane") << QStringLiteral("\U0001D49C  b");
}

// The importer skips the copy that simplifying makes where a text is simple already: the
// result is what simplifying always gave.
void TestGedcomImporter::namesAreSimplifiedAsTheyAlwaysWere()
{
    QFETCH(QString, text);
    const QString simplified = GedcomImportSupport::simplifiedText(text);
    QCOMPARE(simplified, text.simplified());
    // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
    // apart and this one is needed.
    QCOMPARE(simplified.isNull(), text.simplified().isNull());
}

// One person with five events and attributes covers the date forms, the place parts and the split
// between events and facts. The FORM line in the header gives the order of the place parts; the
// PLAC lines themselves carry only the commas.
void TestGedcomImporter::eventsPlacesAndCoordinates()
{
    auto r = importBytes(gedcom(
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n"
        "1 BIRT\n2 DATE ABT 1850\n2 PLAC Salem, Essex, Massachusetts, USA\n"
        "3 MAP\n4 LATI N42.5195\n4 LONG W70.8967\n"
        "1 DEAT\n2 DATE @#DJULIAN@ 1 MAR 1700\n2 AGE 72y\n2 CAUS Fever\n2 NOTE Sudden.\n"
        "2 PLAC Salem, Essex, Massachusetts, USA\n"
        "1 OCCU Cooper\n2 DATE 1880\n2 PLAC Leeds, Yorkshire, England\n"
        "1 EVEN\n2 TYPE Voyage\n2 DATE FROM 1870 TO 1871\n"
        "1 BURI\n2 DATE sometime in spring\n",
        "1 CHAR UTF-8\n1 PLAC\n2 FORM City, County, State, Country\n"));
    QVERIFY(!r->error);
    ManagedObjectContext *ctx = r->context.get();
    Person *ann = personNamed(ctx, "Ann");
    auto *birth = static_cast<Event *>(eventOf(ann, "_PersonEvent_Birth"));
    QCOMPARE(birth->date(), QStringLiteral("ABT 1850"));
    // Sorting needs a full date, so a bare year counts as 1 January, and ABT does not move it.
    QCOMPARE(birth->dateForSorting(), QDate(1850, 1, 1));
    auto *place = static_cast<Place *>(birth->assignedPlace());
    QCOMPARE(place->placeName(), QStringLiteral("Salem, Essex, Massachusetts, USA"));
    // The first part of the name goes with the first word of the FORM line: "Salem" with City,
    // "Essex" with County, and so on to "USA" with Country.
    QCOMPARE(place->keyValues().value("city").toString(), QStringLiteral("Salem"));
    QCOMPARE(place->keyValues().value("county").toString(), QStringLiteral("Essex"));
    QCOMPARE(place->keyValues().value("country").toString(), QStringLiteral("USA"));
    QVERIFY(qAbs(place->coordinate()->latitude() - 42.5195) < 1e-9);
    QVERIFY(qAbs(place->coordinate()->longitude() + 70.8967) < 1e-9);
    // Three PLAC lines hold two different names: Salem for birth and death, Leeds for the
    // occupation.
    QCOMPARE(ctx->countForEntity("Place"), 2); // one place per distinct name

    auto *death = static_cast<Event *>(eventOf(ann, "_PersonEvent_Death"));
    // Compares pointers: the death shares the place object of the birth, so the coordinate given
    // once applies to both.
    QCOMPARE(death->assignedPlace(), place);
    QCOMPARE(death->value("age").toString(), QStringLiteral("72y"));
    QCOMPARE(death->value("cause").toString(), QStringLiteral("Fever"));
    QCOMPARE(noteTexts(death), QStringList{"Sudden."});
    // Julian 1 March 1700 is 12 March 1700 in the Gregorian calendar.
    QCOMPARE(death->dateForSorting(), QDate(1700, 3, 12));

    // OCCU is the only line that becomes a fact. Its own value is kept as the value of the fact,
    // and its DATE goes along.
    QCOMPARE(ann->facts().size(), size_t(1));
    BaseObject *occu = ann->facts()[0];
    QCOMPARE(occu->value("value").toString(), QStringLiteral("Cooper"));
    QCOMPARE(occu->value("date").toString(), QStringLiteral("1880"));
    auto *other = static_cast<Event *>(eventOf(ann, "_PersonEvent_Other"));
    QCOMPARE(other->value("eventDescription").toString(), QStringLiteral("Voyage"));
    // A period is sorted by its beginning, so FROM 1870 TO 1871 gives 1 January 1870.
    QCOMPARE(other->dateForSorting(), QDate(1870, 1, 1));

    // A date outside the grammar keeps its text and is listed.
    auto *burial = static_cast<Event *>(eventOf(ann, "_PersonEvent_Burial"));
    QCOMPARE(burial->date(), QStringLiteral("sometime in spring"));
    QCOMPARE(r->importer->eventsWithDateIssues(), ObjectList{burial});
    QVERIFY(r->importer->issues().contains(GedcomIssue::Kind::InvalidDate));
}

void TestGedcomImporter::citationsRepositoriesAndNotes()
{
    auto r = importBytes(gedcom(
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE @N1@\n1 NOTE Inline text\n2 CONT second line\n"
        "1 BIRT\n2 SOUR @S1@\n3 PAGE folio 12\n3 QUAY 3\n3 DATA\n4 DATE 1 JAN 1850\n"
        "4 TEXT Born to Ann\n"
        "1 SOUR A family bible\n"
        "0 @S1@ SOUR\n1 TITL Parish register\n1 AUTH St. Mary\n1 REPO @R1@\n2 CALN PR-7\n"
        "0 @R1@ REPO\n1 NAME County Archive\n1 ADDR 1 Road\n2 CITY Salem\n1 WWW https://example.org\n"
        "0 @N1@ NOTE Shared note\n0 @N2@ NOTE Unreferenced note\n"));
    QVERIFY(!r->error);
    ManagedObjectContext *ctx = r->context.get();
    Person *ann = personNamed(ctx, "Ann");
    // The inline note comes first although the pointer to @N1@ stands above it in the file. The
    // CONT line is joined with a line break.
    QCOMPARE(noteTexts(ann), (QStringList{"Inline text\nsecond line", "Shared note"}));
    auto *birth = eventOf(ann, "_PersonEvent_Birth");
    QCOMPARE(birth->sourceRelations().size(), size_t(1));
    auto *citation = static_cast<SourceRelation *>(birth->sourceRelations()[0]);
    QCOMPARE(citation->page(), QStringLiteral("folio 12"));
    // The model uses another scale than the file: QUAY 3 is stored as 2.
    QCOMPARE(citation->quality(), 2);
    QCOMPARE(citation->value("date").toString(), QStringLiteral("1 JAN 1850"));
    QCOMPARE(citation->value("citationText").toString(), QStringLiteral("Born to Ann"));
    BaseObject *source = citation->toOne("source");
    QCOMPARE(source->value("title").toString(), QStringLiteral("Parish register"));
    // CALN stands below the pointer to the repository but is stored on the source.
    QCOMPARE(source->value("callNumber").toString(), QStringLiteral("PR-7"));
    BaseObject *repo = source->toOne("repository");
    QCOMPARE(repo->value("name").toString(), QStringLiteral("County Archive"));
    // The street from ADDR and the CITY below it become one address text with a line break between
    // them.
    QCOMPARE(repo->value("address").toString(), QStringLiteral("1 Road\nSalem"));
    QCOMPARE(repo->value("url").toString(), QStringLiteral("https://example.org"));
    QCOMPARE(ctx->countForEntity("Source"), 2); // the bible written in place is a source too
    // No record points at @N2@, so its text goes to the tree as a whole and is not lost.
    QCOMPARE(noteTexts(ctx->familyTreeInformation()), QStringList{"Unreferenced note"});
}

void TestGedcomImporter::noteRecordsKeepTheFilesOrder()
{
    // The notes of the tree as a whole, and the shared notes, come in the order of their records
    // in the file: the same file gives the same tree (and export) every time.
    QByteArray body = "0 @I1@ INDI\n1 NAME Ann /Lee/\n";
    // Ann points at notes 1, 5, 9 up to 37, which are ten of the forty. The other thirty belong to
    // the tree.
    for (int i = 1; i <= 40; i += 4)
        body += "1 NOTE @N" + QByteArray::number(i) + "@\n";
    QStringList treeNotes;
    for (int i = 1; i <= 40; ++i) {
        body += "0 @N" + QByteArray::number(i) + "@ NOTE Note " + QByteArray::number(i) + "\n";
        if (i % 3 == 0)
            body += "1 _MARK kept\n"; // more than its text: a shared note
        if (i % 4 != 1)
            treeNotes << QStringLiteral("Note %1").arg(i);
    }
    auto r = importBytes(gedcom(body));
    QVERIFY(!r->error);
    QCOMPARE(noteTexts(r->context->familyTreeInformation()), treeNotes);
    QStringList shared;
    // Kept structures are stored as Note objects too, so the whole entity is searched and the
    // ordinary notes are passed over. Only the first line of each is compared, because records
    // with a _MARK line hold more text below it.
    for (BaseObject *note : r->context->allObjectsOfEntity(QStringLiteral("Note")))
        if (GedcomKeptStructure::isKeptStructure(note))
            shared << note->value(QStringLiteral("text")).toString().section(u'\n', 0, 0);
    QStringList expected;
    // A record is kept when it has a _MARK line or when Ann points at it. That makes 13 multiples
    // of three plus 10 referenced notes, less 9, 21 and 33, which are both: 20 in all.
    for (int i = 1; i <= 40; ++i)
        if (i % 3 == 0 || i % 4 == 1)
            expected << QStringLiteral("0 %1 Note %2").arg(GedcomKeptStructure::SharedNoteTag).arg(i);
    QCOMPARE(shared, expected);
}

void TestGedcomImporter::recordsAndPrivacy()
{
    auto r = importBytes(gedcom(
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN privacy\n1 _UID 8F4E2C1AB2D94A3F9E7C6B5A4D3C2B1A0F9E\n"
        "1 CHAN\n2 DATE 2 FEB 2003\n3 TIME 10:20:30\n1 ASSO @I2@\n2 RELA Godfather\n"
        "1 OBJE @M1@\n2 _PRIM Y\n"
        "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 UID 0e8f6c2a-1b2c-4d3e-8f9a-0b1c2d3e4f5a\n"
        "0 @M1@ OBJE\n1 FILE https://example.org/photo\n2 FORM url\n2 TITL A web photo\n"
        "0 @U1@ SUBM\n1 NAME Grace Author\n1 EMAIL grace@example.org\n",
        "1 CHAR UTF-8\n1 SUBM @U1@\n1 COPR (c) the family\n"));
    QVERIFY(!r->error);
    ManagedObjectContext *ctx = r->context.get();
    Person *ann = personNamed(ctx, "Ann");
    QVERIFY(ann->isPrivate());
    // The file has 36 hex digits without dashes. The first 32 are grouped as 8-4-4-4-12 and the
    // last four, 0F9E, are dropped.
    QCOMPARE(ann->uniqueID(), QStringLiteral("8F4E2C1A-B2D9-4A3F-9E7C-6B5A4D3C2B1A"));
    QCOMPARE(ann->changeDate(), QDateTime(QDate(2003, 2, 2), QTime(10, 20, 30), Qt::UTC));
    // A UID that already has dashes keeps its shape and is changed to capital letters.
    QCOMPARE(personNamed(ctx, "Bob")->uniqueID(),
             QStringLiteral("0E8F6C2A-1B2C-4D3E-8F9A-0B1C2D3E4F5A"));
    QCOMPARE(ann->associateRelations().size(), size_t(1));
    BaseObject *asso = ann->associateRelations()[0];
    // Ann's ASSO line comes before Bob's record, so the pointer can be resolved only once the
    // later person is known.
    QCOMPARE(asso->toOne("associatePerson"), personNamed(ctx, "Bob"));
    // The free text "Godfather" is mapped to the built-in type for godparents.
    QCOMPARE(static_cast<ConclusionType *>(asso->toOne("conclusionType"))->identifier(),
             QStringLiteral("_AssociateRelation_Godparent"));
    QCOMPARE(ann->mediaRelations().size(), size_t(1));
    BaseObject *relation = ann->mediaRelations()[0];
    // _PRIM stands below Ann's pointer and not in the media record, so it marks the relation: the
    // same medium could be the main one for one person and not for another.
    QVERIFY(relation->value("isMainMedia").toBool());
    BaseObject *media = relation->toOne("baseMedia");
    // The record gives a web address with the form "url", so it becomes a link object and not a
    // picture that needs a file.
    QCOMPARE(media->entityName(), QStringLiteral("MediaURL"));
    QCOMPARE(media->value("title").toString(), QStringLiteral("A web photo"));
    FamilyTreeInformation *info = ctx->familyTreeInformation();
    // The SUBM pointer in the header leads to the record that supplies the author of the tree.
    QCOMPARE(info->value("authorName").toString(), QStringLiteral("Grace Author"));
    QCOMPARE(info->value("copyright").toString(), QStringLiteral("(c) the family"));
}

void TestGedcomImporter::unknownTagsAreKeptAsNotes()
{
    auto r = importBytes(gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 _MILT Served 1914\n2 DATE 1914\n"
                                "1 BIRT\n2 _WEATHER Rain\n"
                                "0 @X1@ _ROOT\n1 _LEAF green\n"));
    QVERIFY(!r->error);
    Person *ann = personNamed(r->context.get(), "Ann");
    // The kept text drops the level numbers and shows depth by two spaces per level, so the DATE
    // line below _MILT remains readable as a part of it.
    QCOMPARE(noteTexts(ann), QStringList{"_MILT Served 1914\n  DATE 1914"});
    QCOMPARE(noteTexts(eventOf(ann, "_PersonEvent_Birth")), QStringList{"_WEATHER Rain"});
    // A whole record with an unknown tag belongs to no person, so its note goes to the tree.
    QCOMPARE(noteTexts(r->context->familyTreeInformation()),
             QStringList{"_ROOT\n  _LEAF green"});
    // Counts _MILT, _WEATHER and _ROOT. The lines below them are kept as part of their parent and
    // add no issue of their own.
    QCOMPARE(r->importer->issues().count(GedcomIssue::Kind::UnknownTag), 3);
}

// Runs the analyser at the point where the application would show its choices: inside the import,
// after reading and before the end. The choices are made per tag path, applied by resolve, and the
// model is checked after the import has returned.
void TestGedcomImporter::analyzerResolveActions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tags.ged");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 _MILT Served\n2 DATE 1914\n"
                   "1 _HOBBY Chess\n1 _JUNK x\n1 BIRT\n2 DATE 32 JAN 1900\n"
                   "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 _MILT Navy\n1 FAMC @F9@\n"));
    f.close();

    ManagedObjectContext ctx;
    GedcomImporter importer(&ctx);
    bool ran = false;
    // The importer hands over itself and a completion function, which the action has to call when
    // the choices are applied.
    importer.setActionForAnalyzerExecuteAction(
        [&](GedcomImporter *imp, const std::function<void()> &completion) {
            ran = true;
            GedcomImporterIssuesAnalyzer analyzer(imp);
            QVERIFY(analyzer.analyze());
            // Four lines with unknown tags give three entries, because the _MILT lines of Ann and
            // Bob share the path INDI._MILT. That entry therefore counts two occurrences.
            QCOMPARE(analyzer.unparsableTags().size(), size_t(3));
            GedcomUnparsableTag *milt = analyzer.unparsableTag("INDI._MILT");
            QVERIFY(milt);
            QCOMPARE(milt->occurrenceCount(), 2);
            // A choice can only be one of the dictionaries that the tag itself offers. If the
            // wanted action is not among them nothing is set, and the comparison after the loop
            // fails.
            auto choose = [](GedcomUnparsableTag *tag, const QString &id) {
                for (const QVariantMap &a : tag->possibleResolveActionDictionaries())
                    if (a.value(GedcomUnparsableTag::ActionIdentifierKey) == id)
                        tag->setSelectedResolveActionDictionary(a);
                QCOMPARE(tag->selectedActionIdentifier(), id);
            };
            choose(milt, GedcomUnparsableTag::ActionImportAsEvent);
            choose(analyzer.unparsableTag("INDI._HOBBY"), GedcomUnparsableTag::ActionImportAsFact);
            choose(analyzer.unparsableTag("INDI._JUNK"), GedcomUnparsableTag::ActionIgnore);
            // The birth with 32 JAN 1900: the day is out of range, so the event is listed and its
            // text is quoted in the report.
            QCOMPARE(analyzer.eventsWithDateIssues().size(), size_t(1));
            // The tree analysis of the file adds what only it sees (the pointer to a missing
            // family is also the importer's).
            QVERIFY(analyzer.issues().contains(GedcomIssue::Kind::BrokenPointer));
            const QString report = analyzer.generateGedcomErrorReport();
            QVERIFY(report.contains("INDI._MILT"));
            QVERIFY(report.contains("32 JAN 1900"));
            QVERIFY(report.contains("@F9@"));
            analyzer.resolve();
            analyzer.resolve(); // a second call applies nothing twice
            completion();
        });
    QVERIFY(!importer.importFileAtPath(path));
    QVERIFY(ran);
    Person *ann = personNamed(&ctx, "Ann");
    auto *milt = static_cast<Event *>(eventOf(ann, "_PersonEvent_Other"));
    QVERIFY(milt);
    // The new event has the type for other events, so the tag name is kept as its description. The
    // DATE line below _MILT becomes the date of the event.
    QCOMPARE(milt->value("eventDescription").toString(), QStringLiteral("_MILT"));
    QCOMPARE(milt->date(), QStringLiteral("1914"));
    QCOMPARE(ann->facts().size(), size_t(1));
    QCOMPARE(ann->facts()[0]->value("value").toString(), QStringLiteral("Chess"));
    QVERIFY(noteTexts(ann).isEmpty()); // _JUNK ignored, nothing else left over
    // Bob gets his event from the same single choice, since it applies to each line with that
    // path.
    QVERIFY(eventOf(personNamed(&ctx, "Bob"), "_PersonEvent_Other"));
    QCOMPARE(ctx.familyCountInContext(), 0); // the stand-in for @F9@ is gone
    // Each unknown line was turned into something or ignored by choice, so none may be left
    // waiting.
    QVERIFY(importer.unparsedNodes().empty());
}

void TestGedcomImporter::nothingImported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << gedcom("");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // already end.
    QTest::newRow("binary garbage") << QByteArray("\x00\x01\xFF\xFE\x89PNG\r\n\x1a\n\x00", 12);
    QTest::newRow("text") << QByteArray("Dear diary,\nnothing happened today.\n");
}

void TestGedcomImporter::nothingImported()
{
    // Each row must give the error and leave the context without persons, even "header only",
    // which is well-formed GEDCOM but contains no records.
    QFETCH(QByteArray, bytes);
    auto r = importBytes(bytes);
    QVERIFY(r->error.is(GedcomImporter::ErrorDomain, GedcomImporter::NothingImported));
    QVERIFY(!r->importer->anyDataImported());
    QCOMPARE(r->context->personCountInContext(), 0);
}

void TestGedcomImporter::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("issue");

    const QByteArray full = gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1900\n"
                                   "0 @I2@ INDI\n1 NAME Bob /Lee/\n");
    // Cuts 20 bytes after the start of Bob's record: 12 for the line "0 @I2@ INDI" with its line
    // break and 8 for "1 NAME B". Bob's record has begun, so two persons are expected, but the
    // trailer is gone.
    QTest::newRow("truncated") << full.left(full.indexOf("0 @I2@") + 20) << 2
                               << int(GedcomIssue::Kind::MissingTrailer);
    QTest::newRow("level jump") << gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n3 DATE 1900\n") << 1
                                << int(GedcomIssue::Kind::LevelJump);
    // Both records with the same identifier must survive as persons; the second may not replace
    // the first.
    QTest::newRow("duplicate xref")
        << gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I1@ INDI\n1 NAME Bob /Lee/\n") << 2
        << int(GedcomIssue::Kind::DuplicateXref);
    // Five pointers lead nowhere, among them a husband. Only Ann counts as a person, so nothing
    // invented for @I7@ may remain.
    QTest::newRow("dangling pointers")
        << gedcom("0 @F1@ FAM\n1 HUSB @I7@\n1 CHIL @I1@\n0 @I1@ INDI\n1 NAME Ann /Lee/\n"
                  "1 SOUR @S404@\n1 NOTE @N404@\n1 OBJE @M404@\n")
        << 1 << int(GedcomIssue::Kind::BrokenPointer);
    // The target @S1@ exists but is a source, which is another issue than a pointer with no
    // target. The one person is @I1@, who has no name at all.
    QTest::newRow("pointer to another kind")
        << gedcom("0 @F1@ FAM\n1 HUSB @S1@\n0 @S1@ SOUR\n1 TITL Book\n0 @I1@ INDI\n") << 1
        << int(GedcomIssue::Kind::ForeignRecord);
    // The header promises UTF-8, but C3 must be followed by a continuation byte and 28 is none,
    // and FF never occurs in UTF-8.
    QTest::newRow("invalid utf-8") << gedcom("0 @I1@ INDI\n1 NAME Ann\xC3\x28 /L\xFF/\n") << 1
                                   << int(GedcomIssue::Kind::EncodingContradicted);
    // 10 << 20 is 10,485,760 letters in a single line. The person must still arrive, and the time
    // limit in the test keeps the handling of such a line from becoming slow.
    QTest::newRow("10 MB line") << gedcom("0 @I1@ INDI\n1 NOTE " + QByteArray(10 << 20, 'a')
                                          + "\n")
                                << 1 << int(GedcomIssue::Kind::LineTooLong);
    QTest::newRow("garbage lines") << gedcom("0 @I1@ INDI\nxx yy\n\x01\x02\n1 NAME Ann\n") << 1
                                   << int(GedcomIssue::Kind::InvalidLine);
}

void TestGedcomImporter::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, persons);
    QFETCH(int, issue);
    QElapsedTimer timer;
    timer.start();
    auto r = importBytes(bytes);
    // None of these rows may end in an error: the damage shows up as an issue and the rest of the
    // file is imported.
    QVERIFY2(!r->error, qPrintable(r->error.localizedDescription()));
    QCOMPARE(r->context->personCountInContext(), persons);
    QVERIFY2(r->importer->issues().contains(GedcomIssue::Kind(issue)),
             qPrintable(GedcomIssue::kindName(GedcomIssue::Kind(issue))));
    GedcomImporterIssuesAnalyzer analyzer(r->importer.get());
    QVERIFY(analyzer.analyze());
    QVERIFY(!analyzer.generateGedcomErrorReport().isEmpty());
    // The limit covers import, analysis and report together. It is wide enough for slow machines
    // and there to catch work that grows out of proportion to the input.
    QVERIFY(timer.elapsed() < 20000);
}

void TestGedcomImporter::ownAncestor()
{
    // Ann is the child of Bob, who is the child of Ann.
    auto r = importBytes(gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 FAMC @F1@\n1 FAMS @F2@\n"
                                "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 FAMC @F2@\n1 FAMS @F1@\n"
                                "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
                                "0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n"));
    QVERIFY(!r->error);
    QCOMPARE(r->context->personCountInContext(), 2);
    // The links that close the circle do not stop the import: both persons are there and the
    // circle is reported. Code that walks up the ancestors has to end on such a tree.
    QVERIFY(r->importer->issues().contains(GedcomIssue::Kind::CyclicAncestry));
}

void TestGedcomImporter::issuesKeepTheFilesOrder()
{
    // Twelve pairs of persons who are each other's parent, each pair with a source and a child
    // that are pointed at but never written. Whatever the seed of the hash tables, the broken
    // pointers come in the order of the lines that point at them and the own ancestors in the
    // order of the persons in the file.
    QByteArray body;
    QStringList broken;
    for (int k = 1; k <= 12; ++k) {
        // Pair k uses the numbers 2k-1 and 2k for both persons and families: pair 1 has I1, I2, F1
        // and F2, and pair 12 ends with 24. Person a is a child in family a and a parent in family
        // b; for person b it is the other way round.
        const QByteArray a = QByteArray::number(2 * k - 1), b = QByteArray::number(2 * k);
        const QByteArray n = QByteArray::number(k);
        body += "0 @I" + a + "@ INDI\n1 NAME A" + n + " /Loop/\n1 FAMC @F" + a + "@\n1 FAMS @F" + b
                + "@\n1 SOUR @S" + n + "@\n"
                + "0 @I" + b + "@ INDI\n1 NAME B" + n + " /Loop/\n1 FAMC @F" + b + "@\n1 FAMS @F" + a
                + "@\n"
                + "0 @F" + a + "@ FAM\n1 HUSB @I" + b + "@\n1 CHIL @I" + a + "@\n1 CHIL @X" + n + "@\n"
                + "0 @F" + b + "@ FAM\n1 WIFE @I" + a + "@\n1 CHIL @I" + b + "@\n";
        // Within a pair the line pointing at the source stands in the first person's record, above
        // the family that names the missing child, so S comes before X.
        broken << QStringLiteral("@S%1@").arg(k) << QStringLiteral("@X%1@").arg(k);
    }
    const QByteArray bytes = gedcom(body);
    for (int run = 0; run < 3; ++run) {
        // The first run uses the fixed seed and the other two a new random one each. The seed
        // decides the order in which a QHash is walked, so an order that came from a hash table
        // would differ between runs.
        if (run == 0)
            QHashSeed::setDeterministicGlobalSeed();
        else
            QHashSeed::resetRandomGlobalSeed();
        auto r = importBytes(bytes);
        QVERIFY(!r->error);
        QCOMPARE(r->context->personCountInContext(), 24);
        QStringList brokenSeen, cyclesSeen, cycles;
        QList<int> lines;
        for (const GedcomIssue &issue : r->importer->issues().issues()) {
            if (issue.kind == GedcomIssue::Kind::BrokenPointer) {
                brokenSeen << issue.detail;
                lines << issue.lineNumber;
            } else if (issue.kind == GedcomIssue::Kind::CyclicAncestry) {
                cyclesSeen << issue.detail;
            }
        }
        // One circle per pair is expected, under the full name of the A person, who stands first
        // in the file. The B person of the same circle is not reported again.
        for (int k = 1; k <= 12; ++k)
            cycles << personNamed(r->context.get(), QStringLiteral("A%1").arg(k))->fullName();
        QCOMPARE(brokenSeen, broken);
        QVERIFY(std::is_sorted(lines.begin(), lines.end()));
        QCOMPARE(cyclesSeen, cycles);
    }
    // The seed is global to the process, so a random one is set again for the tests that follow.
    QHashSeed::resetRandomGlobalSeed();
}

// Media files may come only from the folder given as base. The nine records try different ways of
// naming a file, and the test checks what was copied, what was reported and that the records
// themselves remain.
void TestGedcomImporter::hostileMediaPaths()
{
    QTemporaryDir dir;
    const QString base = dir.filePath("import");
    QDir().mkpath(base + "/pictures");
    QDir().mkpath(dir.filePath("outside"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(base + "/pictures/good.png"));
    QVERIFY(image.save(dir.filePath("outside/secret.png")));
    // One link leads to a file and one to a folder, both out of the base folder. Their paths look
    // as if they lay inside, so checking the text of a path is not enough; the real target counts.
    QVERIFY(QFile::link(dir.filePath("outside/secret.png"), base + "/pictures/link.png"));
    QVERIFY(QFile::link(dir.filePath("outside"), base + "/dirlink"));

    const QByteArray body =
        "0 @M1@ OBJE\n1 FILE pictures/good.png\n2 FORM png\n"
        "0 @M2@ OBJE\n1 FILE ../outside/secret.png\n2 FORM png\n"
        "0 @M3@ OBJE\n1 FILE /etc/passwd\n2 FORM txt\n"
        "0 @M4@ OBJE\n1 FILE " + dir.filePath("outside/secret.png").toUtf8() + "\n2 FORM png\n"
        "0 @M5@ OBJE\n1 FILE pictures/link.png\n2 FORM png\n"
        "0 @M6@ OBJE\n1 FILE dirlink/secret.png\n2 FORM png\n"
        "0 @M7@ OBJE\n1 FILE pictures\\..\\..\\outside\\secret.png\n2 FORM png\n"
        "0 @M8@ OBJE\n1 FILE pictures/missing.png\n2 FORM png\n"
        "0 @M9@ OBJE\n1 FILE " + (base + "/pictures/good.png").toUtf8() + "\n2 FORM png\n"
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE @M1@\n1 OBJE @M2@\n1 OBJE @M3@\n";
    const QString target = dir.filePath("package media");
    ManagedObjectContext ctx;
    GedcomImporter importer(&ctx);
    // Without a package the importer has to be told where copied media go, and before the import
    // starts.
    importer.setMediaTargetFolder(target);
    QVERIFY(!importer.importData(gedcom(body), base));

    QStringList copied = QDir(target).entryList(QDir::Files);
    copied.sort();
    QCOMPARE(copied, QStringList{"good.png"}); // M1 and M9 are the same file, copied once
    // M2 to M7: the parent folder, two absolute paths outside, the linked file, the linked folder
    // and the path with backslashes. M8 lies inside the base folder but does not exist, so it
    // counts as missing. M9 is absolute but leads into the base folder and is accepted.
    QCOMPARE(importer.issues().count(GedcomIssue::Kind::UnsafeMediaPath), 6);
    QCOMPARE(importer.issues().count(GedcomIssue::Kind::MissingMediaFile), 1);
    QCOMPARE(ctx.mediaCountInContext(), 9); // the records are kept, without their files
    for (BaseObject *m : ctx.allObjectsOfEntity("BaseMedia"))
        if (m->value("originalFileName").toString() == "pictures/good.png") {
            QCOMPARE(m->value("fileName").toString(), QStringLiteral("good.png"));
            QCOMPARE(m->value("pixelWidth").toInt(), 4);
        }
    // Nothing outside changed.
    QCOMPARE(QDir(dir.filePath("outside")).entryList(QDir::Files), QStringList{"secret.png"});
}

void TestGedcomImporter::gedZipWithHostileEntries()
{
    // A GEDZIP whose GEDCOM names files outside the archive and whose entries try to leave
    // the folder: nothing is written outside, the good file arrives in the package.
    QTemporaryDir dir;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    // The picture is encoded in memory, so the archive is the only place in the folder where it
    // exists before unpacking.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray ged = gedcom("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE media/ok.png\n"
                                  "2 FORM png\n1 OBJE\n2 FILE ../../escape.png\n2 FORM png\n");
    ZipBuilder zip;
    zip.add("gedcom.ged", ged);
    zip.add("media/ok.png", png);
    const QString zipPath = dir.filePath("tree.gdz");
    QVERIFY(zip.writeTo(zipPath));
    GedZipUnarchiver unarchiver(zipPath);
    QString gedPath;
    QString mediaPath;
    unarchiver.unarchiveGedZipToURL(dir.filePath("unpacked"), nullptr,
                                    [&](const QString &g, const QString &m, const Error &e) {
                                        QVERIFY(!e);
                                        gedPath = g;
                                        mediaPath = m;
                                    });
    // A failed check in the callback leaves only the callback, and gedPath then stays empty; this
    // line ends the test in that case.
    QVERIFY(!gedPath.isEmpty());
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("Tree.alrpkg")));
    QVERIFY(!package.open());
    GedcomImporter importer(package.managedObjectContext());
    // The paths in the GEDCOM are relative to the unpacked media, so the importer must know that
    // folder before it reads the file.
    importer.setPathToImportMedia(mediaPath);
    QVERIFY(!importer.importFileAtPath(gedPath));
    QCOMPARE(QDir(package.mediaFolderPath()).entryList(QDir::Files), QStringList{"ok.png"});
    // The second picture would lie two folders above the unpacked one. It is reported for its path
    // and not as a missing file.
    QCOMPARE(importer.issues().count(GedcomIssue::Kind::UnsafeMediaPath), 1);
    unarchiver.cleanUpAllUnarchivedURLs();
    QStringList left;
    // Walks the whole temporary folder, leaving out the package. After the clean-up only the
    // archive may be there, so any file unpacked elsewhere would show up in the list.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (!p.contains(".alrpkg/"))
            left << QDir(dir.path()).relativeFilePath(p);
    }
    QCOMPARE(left, QStringList{"tree.gdz"});
}

void TestGedcomImporter::encodingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("name");
    // The answer 0 means that the user cancelled, so no name is compared in this row.
    QTest::newRow("cancel") << 0 << true << QString();
    QTest::newRow("windows-1252") << int(GedcomEncoding::WindowsLatin1) << false
                                  << QStringLiteral("Jérôme");
    // The same two bytes read differently: E9 and F4 are é and ô in Windows-1252, but È and Ù in
    // Mac Roman. The name shows which encoding was really used.
    QTest::newRow("mac roman") << int(GedcomEncoding::MacRoman) << false
                               << QStringLiteral("J\u00C8r\u00D9me");
}

void TestGedcomImporter::encodingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    QFETCH(QString, name);
    // No CHAR line and 8-bit letters: the user is asked.
    const QByteArray bytes = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n1 NAME J\xE9r\xF4me /X/\n"
                             "0 TRLR\n";
    ManagedObjectContext ctx;
    GedcomImporter importer(&ctx);
    importer.setPreviouslyUsedEncoding(GedcomEncoding::MacRoman);
    QList<int> asked;
    // The importer passes its own proposal and the encoding used last time. Both are stored, so a
    // list of two entries also proves that the question came exactly once.
    importer.setAskForCustomGEDCOMEncoding([&](int proposed, int previous) {
        asked << proposed << previous;
        return answer;
    });
    const Error error = importer.importData(bytes);
    QCOMPARE(asked.size(), 2);
    QVERIFY(GedcomEncoding::isSupported(asked[0]));
    QCOMPARE(asked[1], int(GedcomEncoding::MacRoman));
    // Cancelling the question must end the import as cancelled by the user, which callers can tell
    // from a real failure.
    QCOMPARE(error.isUserCancelled(), cancelled);
    if (cancelled)
        return;
    QVERIFY(!error);
    QCOMPARE(static_cast<Person *>(ctx.anyPersonInContext())->firstName(), name);
    QCOMPARE(importer.usedEncoding(), answer);
    // Even when the answer was usable, the missing CHAR line stays on the list of issues.
    QVERIFY(importer.issues().contains(GedcomIssue::Kind::EncodingMissing));
}

void TestGedcomImporter::charsetsDecodeNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    const QString first = QString::fromUtf8("Zoë Ørsted");
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF" + gedcom("0 @I1@ INDI\n1 NAME Zoë Ørsted /Иванов/\n")
                               << first << QString::fromUtf8("Иванов");
    // FF FE is the byte order mark for little-endian UTF-16. The units are then copied as they lie
    // in memory, which fits the mark on a little-endian machine; each unit takes two bytes.
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    const QString text = QString::fromUtf8(gedcom("0 @I1@ INDI\n1 NAME Zoë Ørsted /王/\n",
                                                  "1 CHAR UNICODE\n"));
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("utf-16le") << utf16 << first << QString::fromUtf8("王");
    // ANSEL writes an accent before its letter: E8 and e give ë, E9 and r give ř. The literals are
    // split because a hex escape would otherwise take the following e as another digit.
    QTest::newRow("ansel") << gedcom("0 @I1@ INDI\n1 NAME Zo\xE8" "e \xA2rsted /Dvo\xE9" "r\xE2" "ak/\n",
                                     "1 CHAR ANSEL\n")
                           << first << QString::fromUtf8("Dvořák");
    QTest::newRow("windows-1252") << gedcom("0 @I1@ INDI\n1 NAME Zo\xEB \xD8rsted /M\xFCller/\n",
                                            "1 CHAR ANSI\n")
                                  << first << QString::fromUtf8("Müller");
    // The same name as in the Windows row with other bytes: ë is 91 here and EB there, and ü is 9F
    // here and FC there.
    QTest::newRow("mac roman") << gedcom("0 @I1@ INDI\n1 NAME Zo\x91 \xAFrsted /M\x9Fller/\n",
                                         "1 CHAR MACINTOSH\n")
                               << first << QString::fromUtf8("Müller");
    QTest::newRow("ascii") << gedcom("0 @I1@ INDI\n1 NAME Zoe Orsted /Muller/\n", "1 CHAR ASCII\n")
                           << QStringLiteral("Zoe Orsted") << QStringLiteral("Muller");
}

// In each row a byte order mark or the CHAR line settles the encoding, so the user must not be
// asked. The callback accepts the proposal, so an unwanted question shows up as such and not as a
// cancelled import.
void TestGedcomImporter::charsetsDecodeNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first);
    QFETCH(QString, last);
    bool asked = false;
    ManagedObjectContext ctx;
    GedcomImporter importer(&ctx);
    importer.setAskForCustomGEDCOMEncoding([&](int p, int) {
        asked = true;
        return p;
    });
    QVERIFY(!importer.importData(bytes));
    QVERIFY(!asked);
    auto *p = static_cast<Person *>(ctx.anyPersonInContext());
    QCOMPARE(p->firstName(), first);
    QCOMPARE(p->lastName(), last);
}

void TestGedcomImporter::cancelThroughProgressWindow()
{
    ManagedObjectContext ctx;
    GedcomImporter importer(&ctx);
    FakeProgressWindow window;
    // Cancels early, on the third update, so that with 20000 persons most of the work is still to
    // come.
    window.cancelAfter = 3;
    importer.setProgressWindow(&window);
    const Error error = importer.importData(bigTree(20000));
    QVERIFY(error.isUserCancelled());
    // The window must be closed as often as it was opened, also when the import stops halfway.
    QCOMPARE(window.opens, window.closes);
    QVERIFY(!window.cancel); // detached at the end
    // Persons read before the cancellation may remain in the context; the test only asks that the
    // import stopped before the last one.
    QVERIFY(ctx.personCountInContext() < 20000);

    // Without cancelling the same window sees the progress go up to 100.
    ManagedObjectContext ctx2;
    GedcomImporter importer2(&ctx2);
    FakeProgressWindow window2;
    importer2.setProgressWindow(&window2);
    QVERIFY(!importer2.importData(bigTree(3000)));
    // The import has to report its end, not just stop near it, so that the window shows a full
    // bar.
    QCOMPARE(window2.progress(), 100.0f);
    QCOMPARE(ctx2.personCountInContext(), 3000);
}

ALR_TEST_MAIN(TestGedcomImporter)
#include "tst_gedcomimporter.moc"
