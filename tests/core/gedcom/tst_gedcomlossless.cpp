#include "support/TestSupport.h"

#include "GedcomTestTree.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/BaseMedia.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/MediaRelation.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// Nothing of an imported file is lost without notice: each fixture holds one structure that
// used to vanish or come back as an "unknown tag"; the data must arrive in the model (or be
// kept and reported under its own kind) and survive an export and a second import.
class TestGedcomLossless : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediaWithSeveralFiles();
    void repeatedValuesAreKept();
    void secondRepository();
    void citationUnderNotePointer();
    void sharedNoteCitingAnotherNote();
    void notesNestedInThemselves_data();
    void notesNestedInThemselves();
    void namePieces();
    void marriedNames();
    void standardTagsAreMappedOrKept();
    void treeWithoutPersons();
    void smallFaults();
    void dosAndUndeclaredEncodings_data();
    void dosAndUndeclaredEncodings();
    void asciiExportNamesMediaAsTheFileSays();
    void roundTrip_data();
    void roundTrip();
};

using Kind = GedcomIssue::Kind;

namespace {

QString fixture(const QString &name)
{
    return TestSupport::fixturePath(QStringLiteral("../core/gedcom/fixtures/") + name);
}

struct Imported
{
    std::unique_ptr<ManagedObjectContext> context = std::make_unique<ManagedObjectContext>();
    std::unique_ptr<GedcomImporter> importer;
    Error error;
};

std::unique_ptr<Imported> importFile(const QString &path)
{
    auto result = std::make_unique<Imported>();
    result->importer = std::make_unique<GedcomImporter>(result->context.get());
    result->importer->setShouldImportMedia(false);
    result->error = result->importer->importFileAtPath(path);
    return result;
}


QStringList noteTexts(const BaseObject *o)
{
    QStringList out;
    for (BaseObject *n : o->notes())
        out << n->value(QStringLiteral("text")).toString();
    return out;
}

Person *personNamed(ManagedObjectContext *ctx, const QString &first)
{
    for (BaseObject *o : ctx->allPersonsInContext())
        if (static_cast<Person *>(o)->firstName() == first)
            return static_cast<Person *>(o);
    return nullptr;
}

BaseObject *first(ManagedObjectContext *ctx, const char *entity)
{
    const ObjectList all = ctx->allObjectsOfEntity(QString::fromLatin1(entity));
    return all.empty() ? nullptr : all.front();
}

bool noUnknownTags(const GedcomImporter &importer)
{
    return !importer.issues().contains(Kind::UnknownTag)
           && !importer.issues().contains(Kind::MisplacedTag) && importer.unparsedNodes().empty();
}

QString exportText(ManagedObjectContext *ctx, const QString &path, int version,
                   int encoding = GedcomEncoding::Utf8)
{
    GedcomExporter exporter(path, ctx);
    exporter.useAllSources();
    exporter.setGedcomVersion(version);
    exporter.setEncoding(encoding);
    if (Error e = exporter.exportGedcom())
        return QStringLiteral("export failed: ") + e.localizedDescription();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void TestGedcomLossless::mediaWithSeveralFiles()
{
    auto r = importFile(fixture("obje-two-files.ged"));
    QVERIFY(!r->error);
    Person *ann = personNamed(r->context.get(), "Ann");
    QVERIFY(ann);
    QCOMPARE(int(ann->mediaRelations().size()), 2);
    QStringList files;
    for (BaseObject *rel : ann->mediaRelations())
        files << rel->toOne(QStringLiteral("baseMedia"))->value("originalFileName").toString();
    QCOMPARE(files, QStringList({"letter.jpg", "letter.pdf"}));
    QVERIFY(noUnknownTags(*r->importer));
}

void TestGedcomLossless::repeatedValuesAreKept()
{
    auto r = importFile(fixture("repeated-values.ged"));
    QVERIFY(!r->error);
    auto *family = static_cast<Family *>(first(r->context.get(), "Family"));
    QCOMPARE(int(family->events().size()), 1);
    auto *marriage = static_cast<Event *>(family->events().front());
    // The first value is the one used; the others stay with the event.
    QCOMPARE(marriage->value("date").toString(), QStringLiteral("AFT 1514"));
    QCOMPARE(static_cast<Place *>(marriage->toOne("assignedPlace"))->placeName(), "Tours");
    QCOMPARE(noteTexts(marriage), QStringList({"DATE 13 MAY 1515", "PLAC Amboise"}));
    // Only the kept place exists: nothing orphaned.
    QCOMPARE(r->context->countForEntity("Place"), 1);
    QCOMPARE(int(marriage->sourceRelations().size()), 1);
    auto *citation = static_cast<SourceRelation *>(marriage->sourceRelations().front());
    QCOMPARE(citation->page(), QStringLiteral("p. 1"));
    QCOMPARE(noteTexts(citation), QStringList{"PAGE p. 2"});
    QCOMPARE(r->importer->issues().count(Kind::RepeatedValue), 3);
}

void TestGedcomLossless::secondRepository()
{
    auto r = importFile(fixture("two-repositories.ged"));
    QVERIFY(!r->error);
    BaseObject *source = first(r->context.get(), "Source");
    QCOMPARE(source->toOne("repository")->value("name").toString(), QStringLiteral("Archive"));
    QCOMPARE(noteTexts(source), QStringList{"REPO @R2@"});
    QVERIFY(r->importer->issues().contains(Kind::RepeatedValue));

    // Both repositories go out, the one no source names as well.
    QTemporaryDir dir;
    const QString text = exportText(r->context.get(), dir.filePath("t.ged"), 0);
    QCOMPARE(text.count(QStringLiteral(" REPO\n")), 2);
    QVERIFY(text.contains(QStringLiteral("1 NAME Library")));
}

void TestGedcomLossless::citationUnderNotePointer()
{
    auto r = importFile(fixture("note-pointer-citation.ged"));
    QVERIFY(!r->error);
    Person *ann = personNamed(r->context.get(), "Ann");
    BaseObject *birth = ann->events().front();
    QCOMPARE(noteTexts(birth), QStringList{"Born at home"});
    QCOMPARE(int(birth->sourceRelations().size()), 1);
    QCOMPARE(static_cast<SourceRelation *>(birth->sourceRelations().front())->page(), "p. 9");
    QVERIFY(r->importer->issues().contains(Kind::MovedStructure));
    QVERIFY(noUnknownTags(*r->importer));
}

// Two persons share a note record whose citation has a note of its own: each copy of the
// shared note keeps the citation and its note, and nothing is reported as broken.
void TestGedcomLossless::sharedNoteCitingAnotherNote()
{
    auto r = importFile(fixture("shared-note-cited-note.ged"));
    QVERIFY(!r->error);
    for (const char *name : {"A", "C"}) {
        Person *person = personNamed(r->context.get(), name);
        QVERIFY(person);
        QCOMPARE(noteTexts(person), QStringList{"text"});
        BaseObject *note = person->notes().front();
        QCOMPARE(int(note->sourceRelations().size()), 1);
        QCOMPARE(noteTexts(note->sourceRelations().front()), QStringList{"other"});
    }
    QVERIFY(!r->importer->issues().contains(Kind::BrokenPointer));
}

// Note records whose citations lead back to themselves end with an issue, not without end.
void TestGedcomLossless::notesNestedInThemselves_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addRow("itself") << QByteArray("0 @N1@ NOTE n1\n1 SOUR @S1@\n2 NOTE @N1@\n");
    QTest::addRow("through another")
        << QByteArray("0 @N1@ NOTE n1\n1 SOUR @S1@\n2 NOTE @N2@\n"
                      "0 @N2@ NOTE two\n1 SOUR @S1@\n2 NOTE @N1@\n");
    // Each record cites the next twice: without a bound its copies would double per level.
    QByteArray wide;
    for (int i = 1; i <= 40; ++i)
        wide += QStringLiteral("0 @N%1@ NOTE n%1\n1 SOUR @S1@\n2 NOTE @N%2@\n2 NOTE @N%2@\n")
                    .arg(i)
                    .arg(i + 1)
                    .toLatin1();
    wide += "0 @N41@ NOTE last\n";
    QTest::addRow("doubling") << wide;
}

void TestGedcomLossless::notesNestedInThemselves()
{
    QFETCH(QByteArray, records);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("nested.ged")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
               "0 @I1@ INDI\n1 NAME A /B/\n1 NOTE @N1@\n"
               + records + "0 @S1@ SOUR\n1 TITL s\n0 TRLR\n");
    file.close();
    auto r = importFile(file.fileName());
    QVERIFY(!r->error);
    Person *person = personNamed(r->context.get(), "A");
    QVERIFY(person);
    QCOMPARE(noteTexts(person), QStringList{"n1"});
    QVERIFY(r->context->allObjectsOfEntity(QStringLiteral("Note")).size() < 300000);
    QVERIFY(r->importer->issues().contains(Kind::BrokenPointer));
}

void TestGedcomLossless::namePieces()
{
    auto r = importFile(fixture("name-pieces.ged"));
    QVERIFY(!r->error);
    Person *partner = personNamed(r->context.get(), "Partner");
    QVERIFY(partner);
    QCOMPARE(partner->lastName(), QStringLiteral("One"));
    QCOMPARE(partner->fullName().count(QStringLiteral("One")), 1);
    // The slashes say the surname; a different SURN is kept and reported.
    Person *john = personNamed(r->context.get(), "John");
    QCOMPARE(john->lastName(), QStringLiteral("Smith"));
    QCOMPARE(noteTexts(john), QStringList{"SURN Smyth"});
    QCOMPARE(r->importer->issues().count(Kind::ConflictingValue), 1);
}

void TestGedcomLossless::marriedNames()
{
    auto r = importFile(fixture("married-names.ged"));
    QVERIFY(!r->error);
    for (const char *name : {"Mary", "Ann"}) {
        Person *p = personNamed(r->context.get(), name);
        QVERIFY(p);
        QCOMPARE(int(p->additionalNames().size()), 1);
        QCOMPARE(p->additionalNames().front()->value("type").toInt(), int(GedcomImporter::MarriedName));
        QVERIFY(p->notes().empty());
    }
    QVERIFY(noUnknownTags(*r->importer));
}

void TestGedcomLossless::standardTagsAreMappedOrKept()
{
    auto r = importFile(fixture("standard-tags.ged"));
    QVERIFY(!r->error);
    QVERIFY(noUnknownTags(*r->importer));
    Person *anton = personNamed(r->context.get(), "Anton");
    // REFN is a fact, ALIA a relation to the other record or another name.
    bool refn = false;
    for (BaseObject *f : anton->facts())
        refn = refn || (f->value("value").toString() == u"42"
                        && f->value("factDescription").toString().endsWith(u"card"));
    QVERIFY(refn);
    QCOMPARE(int(anton->associateRelations().size()), 1);
    QCOMPARE(static_cast<Person *>(anton->associateRelations().front()->toOne("associatePerson"))
                 ->firstName(),
             QStringLiteral("Anthony"));
    QCOMPARE(anton->additionalNames().front()->value("name").toString(), QStringLiteral("Tony"));
    // The note record's citation stays with the note.
    BaseObject *shared = first(r->context.get(), "Note");
    for (BaseObject *n : r->context->allObjectsOfEntity("Note"))
        if (n->value("text").toString() == u"Shared note")
            shared = n;
    QCOMPARE(int(shared->sourceRelations().size()), 1);
    // What has no place in the model is kept under its own kind and goes out as it came in.
    QCOMPARE(r->importer->issues().count(Kind::StandardTagKept), 4);
    QTemporaryDir dir;
    for (const int version : {0, 1}) {
        const QString text = exportText(r->context.get(), dir.filePath("t.ged"), version);
        for (const char *line : {"1 REFN 42\n2 TYPE card\n", "1 ALIA @I", "2 CAUS family trade\n",
                                 "2 ADDR 1 Main Street\n", "1 NCHI 3\n",
                                 "1 DATA\n2 AGNC Parish office\n"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
    }
}

void TestGedcomLossless::treeWithoutPersons()
{
    auto r = importFile(fixture("without-persons.ged"));
    QVERIFY(!r->error);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ged");
    GedcomExporter exporter(path, r->context.get());
    QVERIFY(!exporter.exportGedcom());
    QCOMPARE(exporter.statistics().persons, 0);
    QCOMPARE(exporter.statistics().families, 1);
    QCOMPARE(exporter.statistics().repositories, 1);
    QCOMPARE(exporter.statistics().media, 1);
    QCOMPARE(exporter.statistics().notes, 1);
    auto again = importFile(path);
    QVERIFY(!again->error);
    QCOMPARE(GedcomTestTree::countsAndNotes(again->context.get()),
             GedcomTestTree::countsAndNotes(r->context.get()));

    // An empty tree still has nothing to export.
    ManagedObjectContext empty;
    GedcomExporter nothing(dir.filePath("empty.ged"), &empty);
    QVERIFY(nothing.exportGedcom().is(GedcomExporter::ErrorDomain, GedcomExporter::NothingToExport));
}

void TestGedcomLossless::smallFaults()
{
    auto r = importFile(fixture("small-faults.ged"));
    QVERIFY(!r->error);
    Person *ann = personNamed(r->context.get(), "Ann");
    QVERIFY(ann->additionalNames().empty()); // an empty NICK is no nickname
    QCOMPARE(noteTexts(ann), QStringList{" \nsecond line"});
}

void TestGedcomLossless::dosAndUndeclaredEncodings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("name");
    QTest::newRow("IBMPC") << "ibmpc.ged" << GedcomEncoding::DosLatinUS << "Jean Frémont";
    QTest::newRow("undeclared, fits Windows-1252 and Mac Roman")
        << "undeclared-8bit.ged" << GedcomEncoding::WindowsLatin1 << "José Šimek";
}

void TestGedcomLossless::dosAndUndeclaredEncodings()
{
    QFETCH(QString, file);
    QFETCH(int, encoding);
    QFETCH(QString, name);
    auto r = importFile(fixture(file));
    QVERIFY(!r->error);
    QCOMPARE(r->importer->usedEncoding(), encoding);
    auto *p = static_cast<Person *>(r->context->allPersonsInContext().front());
    QCOMPARE(p->fullName(), name);
    QVERIFY(!r->importer->issues().contains(Kind::UndecodableBytes));
    if (encoding == GedcomEncoding::DosLatinUS)
        QCOMPARE(static_cast<Place *>(p->events().front()->toOne("assignedPlace"))->placeName(),
                 QStringLiteral("Zürich"));
}

void TestGedcomLossless::asciiExportNamesMediaAsTheFileSays()
{
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("T.alrpkg")));
    QVERIFY(!package.open());
    ManagedObjectContext *ctx = package.managedObjectContext();
    QDir().mkpath(package.mediaFolderPath());
    QFile picture(package.mediaFolderPath() + QStringLiteral("/Müller Hof.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    picture.close();
    Person *person = ctx->createNewPerson();
    person->setFirstName(QStringLiteral("Eva"));
    // Two media objects of one file: one copy.
    for (int i = 0; i < 2; ++i) {
        BaseObject *media = ctx->insertNewObject(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("fileName"), QStringLiteral("Müller Hof.png"));
        media->setValue(QStringLiteral("title"), QStringLiteral("Farm %1").arg(i));
        MediaRelation::createMediaRelation(person, media);
    }
    const QString path = dir.filePath("out/Tree.ged");
    GedcomExporter exporter(path, &package);
    exporter.setEncoding(GedcomEncoding::Ascii);
    QVERIFY(!exporter.exportGedcom());
    QCOMPARE(exporter.statistics().mediaFilesCopied, 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QStringList files;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("1 FILE ")) && line.contains(u'/'))
            files << line.mid(7);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0], files[1]);
    QVERIFY2(QFileInfo::exists(QFileInfo(path).absolutePath() + u'/' + files[0]),
             qPrintable(files[0]));
    QCOMPARE(QDir(exporter.mediaFolderPath()).entryList(QDir::Files).size(), 1);
}

void TestGedcomLossless::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    for (const char *file : {"obje-two-files.ged", "repeated-values.ged", "two-repositories.ged",
                             "note-pointer-citation.ged", "name-pieces.ged", "married-names.ged",
                             "standard-tags.ged", "without-persons.ged", "small-faults.ged",
                             "ibmpc.ged", "shared-note-cited-note.ged"})
        for (const int version : {0, 1})
            QTest::addRow("%s %s", file, version ? "7.0" : "5.5.1") << QString::fromLatin1(file)
                                                                   << version;
}

void TestGedcomLossless::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    auto r = importFile(fixture(file));
    QVERIFY(!r->error);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ged");
    const QString text = exportText(r->context.get(), path, version);
    QVERIFY2(!text.startsWith(u"export failed"), qPrintable(text));
    auto again = importFile(path);
    QVERIFY(!again->error);
    QCOMPARE(GedcomTestTree::countsAndNotes(again->context.get()),
             GedcomTestTree::countsAndNotes(r->context.get()));
    QVERIFY(noUnknownTags(*again->importer));
}

ALR_TEST_MAIN(TestGedcomLossless)
#include "tst_gedcomlossless.moc"
