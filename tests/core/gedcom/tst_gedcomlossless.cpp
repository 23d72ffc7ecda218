/*
 * Imports small GEDCOM fixtures and checks that the object tree, the list of issues and the text
 * exported again still hold what the file said. importFile() gives one tree; importAndRoundTrip()
 * exports that tree as 5.5.1 and as 7.0 and imports both texts, so that EACH_TREE can run the same
 * checks on three trees. Checks on the written text go through exportText() and block(), while
 * linesStayWhereTheyStood() and roundTrip() compare whole files. A tree read from a fixture
 * belongs to its Imported holder, so the objects taken from it are valid only as long as that
 * holder lives.
 */
#include "support/TestSupport.h"

#include "GedcomTestTree.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomParser.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

// Nothing of an imported file is lost without notice: each fixture holds one structure that
// used to vanish or come back as an "unknown tag"; the data must arrive in the model (or be
// kept and reported under its own kind) and survive an export and a second import.
class TestGedcomLossless : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots one by one in the order declared here. They share no members, so a
    // test can be moved or run alone.
    void mediaWithSeveralFiles();
    void repeatedValuesAreKept();
    void secondRepository();
    void citationUnderNotePointer();
    void sharedNoteCitingAnotherNote();
    // A slot named like a test with _data added is not a test itself: Qt Test calls it first and
    // then runs the test once for each row it made. The two names must stay in step, or the test
    // runs without its rows and QFETCH finds nothing.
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
    void dualYears();
    void qualityOnlyWhereGiven();
    void gedcom7RepeatsKept();
    void voidLinksKept();
    void secondSubmitter();
    void notesAndCitationsOfNames();
    void secondNameKeepsItsParts();
    void declaredMediaForm();
    void gedcom7EnumerationsAndEmptyStructures();
    void citationsWithoutPointers();
    void quietChanges();
    void headerOnly();
    void keptStructureReadsBack_data();
    void keptStructureReadsBack();
    void keptPointersNameTheirRecords();
    void keptStructureLeftWithoutLines_data();
    void keptStructureLeftWithoutLines();
    void linesStayWhereTheyStood_data();
    void linesStayWhereTheyStood();
    void roundTrip_data();
    void roundTrip();
};

using Kind = GedcomIssue::Kind;

// Lets a GedcomNode travel in a column of test data, which stores its values as QVariant. The
// macro has to stand at global scope and before the first use of the type in addColumn() or
// QFETCH, hence its place ahead of the anonymous namespace.
Q_DECLARE_METATYPE(GedcomNode)

namespace {

QString fixture(const QString &name)
{
    return TestSupport::fixturePath(QStringLiteral("../core/gedcom/fixtures/") + name);
}

struct Imported
{
    // Declared before the importer, which is given a raw pointer to it. Members are destroyed in
    // reverse order, so the context outlives the importer; swapping the two lines would turn that
    // round.
    std::unique_ptr<ManagedObjectContext> context = std::make_unique<ManagedObjectContext>();
    std::unique_ptr<GedcomImporter> importer;
    Error error;
};

// The result is never null, and a failed import is not checked here: the error is handed on in the
// result, so a caller tests it before looking at the tree.
std::unique_ptr<Imported> importFile(const QString &path)
{
    auto result = std::make_unique<Imported>();
    result->importer = std::make_unique<GedcomImporter>(result->context.get());
    result->importer->setShouldImportMedia(false);
    result->error = result->importer->importFileAtPath(path);
    return result;
}


// The texts come in the order notes() gives them. Callers compare the whole list, so an extra note
// or a changed order fails a test just as a lost note does.
QStringList noteTexts(const BaseObject *o)
{
    QStringList out;
    for (BaseObject *n : o->notes())
        out << n->value(QStringLiteral("text")).toString();
    return out;
}

// The first name must match exactly; of several persons with the same one, the first in the
// context's order is returned. Null when nobody matches.
Person *personNamed(ManagedObjectContext *ctx, const QString &first)
{
    for (BaseObject *o : ctx->allPersonsInContext())
        if (static_cast<Person *>(o)->firstName() == first)
            return static_cast<Person *>(o);
    return nullptr;
}

// Null when the context has no object of the entity. With several, which one comes first is up to
// the context, so this suits entities a fixture holds once, or a starting value that is then
// refined.
BaseObject *first(ManagedObjectContext *ctx, const char *entity)
{
    const ObjectList all = ctx->allObjectsOfEntity(QString::fromLatin1(entity));
    return all.empty() ? nullptr : all.front();
}

// Three things must hold together: no tag reported as unknown, none reported as misplaced, and no
// node left over unparsed. Tags kept under their own kind, such as StandardTagKept, do not count
// against the import.
bool noUnknownTags(const GedcomImporter &importer)
{
    return !importer.issues().contains(Kind::UnknownTag)
           && !importer.issues().contains(Kind::MisplacedTag) && importer.unparsedNodes().empty();
}

// Version 0 writes 5.5.1 and version 1 writes 7.0. A failed export comes back as a text beginning
// with "export failed", so a caller's check on the text fails with the reason in its output;
// callers that need certainty test for that prefix. An unreadable file gives an empty string.
QString exportText(ManagedObjectContext *ctx, const QString &path, int version,
                   int encoding = GedcomEncoding::Utf8)
{
    GedcomExporter exporter(path, ctx);
    exporter.useAllSources();
    exporter.setGedcomVersion(version);
    exporter.setEncoding(encoding);
    // An Error converts to true when something went wrong. The same reading applies to all checks
    // of the form QVERIFY(!r->error) below.
    if (Error e = exporter.exportGedcom())
        return QStringLiteral("export failed: ") + e.localizedDescription();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Line ends are reduced to a single newline so that expected lines can be written with "\n".
    // The bytes are read as UTF-8, which fits the default encoding of this helper.
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The fixture as imported, and as imported again after a 5.5.1 and a 7.0 export: what a fault's
// test checks must hold in all three.
struct Three
{
    // Index 0 is the import, 1 the tree read back from 5.5.1, 2 the one read back from 7.0. The
    // texts have no entry for the import, so exported[v] is the text that trees[v + 1] was read
    // from.
    std::unique_ptr<Imported> trees[3];
    QString exported[2]; // the texts of the 5.5.1 and the 7.0 export
};

// When the first import fails, the other two trees stay null and both texts empty; EACH_TREE
// reports that as a failure. The exported files vanish with the temporary directory on return,
// which is why their texts are kept as strings.
std::unique_ptr<Three> importAndRoundTrip(const QString &file)
{
    auto three = std::make_unique<Three>();
    three->trees[0] = importFile(fixture(file));
    if (three->trees[0]->error)
        return three;
    QTemporaryDir dir;
    // Both exports start from the imported tree, not one from the other's result, so a loss in
    // 5.5.1 does not carry over into the 7.0 tree and a failure can be laid to one version.
    for (const int version : {0, 1}) {
        const QString path = dir.filePath(QStringLiteral("t%1.ged").arg(version));
        three->exported[version] = exportText(three->trees[0]->context.get(), path, version);
        three->trees[version + 1] = importFile(path);
    }
    return three;
}

// The order must match Three::trees, since EACH_TREE uses one index for both.
const char *const treeNames[] = {"import", "5.5.1 round trip", "7.0 round trip"};

// Each of the three trees in turn; a failure names the tree it happened in.
#define EACH_TREE(three)                                                                           \
    for (int t = 0; t < 3; ++t)                                                                    \
        if (const auto guard = qScopeGuard([t] {                                                   \
                if (QTest::currentTestFailed())                                                    \
                    qWarning("in the %s", treeNames[t]);                                           \
            });                                                                                    \
            !three->trees[t] || three->trees[t]->error)                                            \
            QFAIL(qPrintable(QStringLiteral("the %1 failed").arg(QLatin1String(treeNames[t]))));    \
        else if (ManagedObjectContext *ctx = three->trees[t]->context.get(); !ctx) {               \
        } else

// A missing event gives a text such as "(no BIRT)" instead of an empty string, so a failed
// comparison tells a lost event from an event without a date. Events that have no conclusion type
// are passed over, and the first event with the tag wins.
QString eventDate(const Person *person, const char *tag)
{
    for (BaseObject *e : person->events())
        if (auto *type = static_cast<ConclusionType *>(e->toOne(QStringLiteral("conclusionType")));
            type && type->gedcomTag() == QLatin1String(tag))
            return e->value(QStringLiteral("date")).toString();
    return QStringLiteral("(no %1)").arg(QLatin1String(tag));
}

// The lines of the export's structure that begins with the line (up to the next line of its
// level or above).
QString block(const QString &exported, const QString &firstLine)
{
    // The newlines on both sides make this a match of a whole line: "1 NAME Ann" does not find "1
    // NAME Ann /Lee/". The newline in front also means that the very first line of the text cannot
    // be found. Of several equal lines the first is taken.
    const qsizetype start = exported.indexOf(u'\n' + firstLine + u'\n');
    if (start < 0)
        return QString();
    // Levels are compared by their first character, which is enough for levels of one digit. For
    // "0 @S1@ SOUR" the lines beginning with 1, 2 or 3 are taken in, and the next line beginning
    // with 0 ends the block.
    const QChar level = firstLine.front();
    // The match starts at the newline before the line, so skipping that newline, the line and its
    // own newline lands on the first character of the line that follows.
    qsizetype end = start + firstLine.size() + 2;
    while (end < exported.size() && exported[end] > level)
        end = exported.indexOf(u'\n', end) + 1;
    return exported.mid(start + 1, end - start - 1);
}

// Every line of the file's records with the lines above it ("@I1@ INDI > NAME John /Smith/ >
// SOUR @S1@"), sorted; the header, the submitter, change dates and unique IDs left out.
QStringList recordLines(const QString &path)
{
    // A file that cannot be parsed gives a list holding just the error text, so the reason shows
    // up in the comparison of the two lists.
    GedcomDocument document;
    if (Error e = GedcomParser().parseFileAtPath(path, document))
        return {e.localizedDescription()};
    QStringList lines;
    // A std::function rather than a plain lambda variable with auto, because the lambda calls
    // itself by name and so captures it by reference.
    std::function<void(const GedcomNode &, const QString &)> walk =
        [&](const GedcomNode &node, const QString &above) {
            // Returning before the children are visited drops the whole structure, so the date and
            // time below a CHAN are left out with it.
            if (node.tag == u"CHAN" || node.tag == u"_UID")
                return;
            QString line = node.xref.isEmpty() ? node.tag : u'@' + node.xref + QStringLiteral("@ ") + node.tag;
            // The parser stores a pointer without its at-signs and sets a flag. They are put back
            // here so that a pointer S1 and a plain text S1 give different lines.
            if (!node.value.isEmpty())
                line += u' ' + (node.valueIsPointer ? u'@' + node.value + u'@' : node.value);
            line = above.isEmpty() ? line : above + QStringLiteral(" > ") + line;
            lines << line;
            for (const GedcomNode &child : node.children)
                walk(child, line);
        };
    for (const GedcomNode &record : document.records)
        if (record.tag != u"HEAD" && record.tag != u"TRLR" && record.tag != u"SUBM")
            walk(record, QString());
    // Sorting takes the order of records and of sibling lines out of the comparison. Repeated
    // lines stay in the list, so a line written twice instead of once still shows.
    lines.sort();
    return lines;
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
    // Two relations lead to two media objects, one per file, and the list also fixes their order.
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
    // The three are the second DATE and the second PLAC of the marriage and the second PAGE of its
    // citation, the same values that the notes above hold.
    QCOMPARE(r->importer->issues().count(Kind::RepeatedValue), 3);
}

void TestGedcomLossless::secondRepository()
{
    auto three = importAndRoundTrip("two-repositories.ged");
    // The second link is reported as kept, not as unknown: REPO is a standard tag, but the source
    // has just one place for a repository.
    QVERIFY(three->trees[0]->importer->issues().contains(Kind::StandardTagKept));
    // EACH_TREE ends in an else, so the braces after it are its body, run once per tree with ctx
    // as that tree's context. A null or failed tree ends the test through QFAIL. The scope guard
    // lives to the end of the body, so a check that fails and returns from inside still prints the
    // name of the tree.
    EACH_TREE(three) {
        BaseObject *source = first(ctx, "Source");
        QCOMPARE(source->toOne("repository")->value("name").toString(), QStringLiteral("Archive"));
        QCOMPARE(source->value("callNumber").toString(), QStringLiteral("12"));
        QCOMPARE(ctx->countForEntity("SourceRepository"), 2);
    }
    // The model keeps one repository per source; the second link goes back out as a link.
    for (const QString &text : three->exported) {
        const QString source = block(text, "0 @S1@ SOUR");
        QVERIFY2(source.contains("1 REPO @R1@\n2 CALN 12\n") && source.contains("1 REPO @R2@\n"),
                 qPrintable(text));
        // The second link must go out as a REPO line. A NOTE in this block would mean that the
        // kept link had been written as ordinary text.
        QVERIFY(!source.contains("NOTE"));
        // A link has a pointer after the tag, so " REPO" at the end of a line matches record lines
        // such as "0 @R1@ REPO". Two of them mean that the repository known just from the kept
        // link is written as well.
        QCOMPARE(text.count(QStringLiteral(" REPO\n")), 2);
        QVERIFY(text.contains(QStringLiteral("1 NAME Library")));
    }
}

void TestGedcomLossless::citationUnderNotePointer()
{
    auto r = importFile(fixture("note-pointer-citation.ged"));
    QVERIFY(!r->error);
    Person *ann = personNamed(r->context.get(), "Ann");
    BaseObject *birth = ann->events().front();
    QCOMPARE(noteTexts(birth), QStringList{"Born at home"});
    // The citation stood below the pointer to the note, and the importer hangs it on the birth
    // that has the note. The move is reported, so it counts as a notified change and not as a
    // loss.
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
    // The loop runs through the source citation: N1 cites S1, and that citation has N1 as its note
    // again. Since notes are copied to where they are used, following this without a stop would
    // never end.
    QTest::addRow("itself") << QByteArray("0 @N1@ NOTE n1\n1 SOUR @S1@\n2 NOTE @N1@\n");
    QTest::addRow("through another")
        << QByteArray("0 @N1@ NOTE n1\n1 SOUR @S1@\n2 NOTE @N2@\n"
                      "0 @N2@ NOTE two\n1 SOUR @S1@\n2 NOTE @N1@\n");
    // Each record cites the next twice: without a bound its copies would double per level.
    QByteArray wide;
    // One copy of N1 needs two of N2, four of N3 and so on, which makes 2 to the power of 40,
    // about a million million, copies of N41. The rows before test a loop; this one has none and
    // tests sheer growth. Both uses of %2 are filled by the second arg().
    for (int i = 1; i <= 40; ++i)
        wide += QStringLiteral("0 @N%1@ NOTE n%1\n1 SOUR @S1@\n2 NOTE @N%2@\n2 NOTE @N%2@\n")
                    .arg(i)
                    .arg(i + 1)
                    .toLatin1();
    // The last record exists, so the chain ends properly. The BrokenPointer issue this row expects
    // therefore comes from the importer cutting the copies short and not from a pointer to
    // nowhere.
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
    // Closing writes out what is still buffered; the importer opens the file by its name and would
    // otherwise read a short file.
    file.close();
    auto r = importFile(file.fileName());
    QVERIFY(!r->error);
    Person *person = personNamed(r->context.get(), "A");
    QVERIFY(person);
    QCOMPARE(noteTexts(person), QStringList{"n1"});
    // A generous ceiling and not the importer's own limit: it shows that copying stopped far below
    // the number the doubling row would reach.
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
    // The surname must appear once in the full name, so a surname given both between slashes and
    // as a name piece is not joined on twice.
    QCOMPARE(partner->fullName().count(QStringLiteral("One")), 1);
    // The slashes say the surname; a different SURN is kept and reported.
    Person *john = personNamed(r->context.get(), "John");
    QCOMPARE(john->lastName(), QStringLiteral("Smith"));
    QCOMPARE(noteTexts(john), QStringList{"SURN Smyth"});
    // One conflict in the whole file: it belongs to John, whose SURN differs from the slashes.
    QCOMPARE(r->importer->issues().count(Kind::ConflictingValue), 1);
}

void TestGedcomLossless::marriedNames()
{
    auto r = importFile(fixture("married-names.ged"));
    QVERIFY(!r->error);
    for (const char *name : {"Mary", "Ann"}) {
        Person *p = personNamed(r->context.get(), name);
        QVERIFY(p);
        // The married name arrives as a further name of its own type. The empty list of notes
        // shows that it was truly mapped and not kept as text beside it.
        QCOMPARE(int(p->additionalNames().size()), 1);
        QCOMPARE(p->additionalNames().front()->value("type").toInt(), int(GedcomImporter::MarriedName));
        QVERIFY(p->notes().empty());
    }
    // At the person's level too, the value is the surname taken.
    BaseObject *married = personNamed(r->context.get(), "Jane")->additionalNames().front();
    QCOMPARE(married->value("lastName").toString(), QStringLiteral("Bolton"));
    QVERIFY(married->value("firstName").toString().isEmpty());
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
    // The result is gathered over all facts, so the position of the fact does not matter. The
    // description is tested by its end alone, since words may stand before the TYPE text "card".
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
        // Both versions write to the same path, the second over the first; that works because the
        // text is read back before the next turn.
        const QString text = exportText(r->context.get(), dir.filePath("t.ged"), version);
        // These are parts of the text and not whole structures. "1 ALIA @I" stops short of the
        // number because the xref is assigned on export.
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
    // Built by hand instead of through exportText(), since the statistics are read from the
    // exporter afterwards.
    GedcomExporter exporter(path, r->context.get());
    QVERIFY(!exporter.exportGedcom());
    QCOMPARE(exporter.statistics().persons, 0);
    QCOMPARE(exporter.statistics().families, 1);
    QCOMPARE(exporter.statistics().repositories, 1);
    QCOMPARE(exporter.statistics().media, 1);
    QCOMPARE(exporter.statistics().notes, 1);
    auto again = importFile(path);
    QVERIFY(!again->error);
    // The reread tree must match the imported one, so the records that no person leads to are
    // checked by content and not just by the counts above.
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
    // The first line of the note is a single space. It must survive, as trimming it would change
    // the text or pull the second line up.
    QCOMPARE(noteTexts(ann), QStringList{" \nsecond line"});
}

void TestGedcomLossless::dosAndUndeclaredEncodings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("name");
    // In code page 437 the é of Frémont is byte 0x82 and the ü of Zürich 0x81. Windows-1252 has a
    // low quotation mark for the first and no character for the second, so a wrong guess shows in
    // the names compared.
    QTest::newRow("IBMPC") << "ibmpc.ged" << GedcomEncoding::DosLatinUS << "Jean Frémont";
    // Byte 0xE9 is é and 0x8A is Š in Windows-1252, while Mac Roman reads them as È and ä. Both
    // readings decode without error, so the expected name shows which one the importer chose.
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
    // The place is checked for the DOS row alone; the other row is judged by the person's name.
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
    // The folder has to exist before the picture can be created in it, because QFile does not make
    // missing directories.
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
        // The ü cannot be written in ASCII, so the name in the FILE line must differ from this
        // one. The test does not fix the new name; it demands that the line and the copy on disk
        // agree.
        media->setValue(QStringLiteral("fileName"), QStringLiteral("Müller Hof.png"));
        media->setValue(QStringLiteral("title"), QStringLiteral("Farm %1").arg(i));
        MediaRelation::createMediaRelation(person, media);
    }
    // The folder "out" does not exist yet, so the export has to create it along with the file.
    const QString path = dir.filePath("out/Tree.ged");
    GedcomExporter exporter(path, &package);
    exporter.setEncoding(GedcomEncoding::Ascii);
    QVERIFY(!exporter.exportGedcom());
    QCOMPARE(exporter.statistics().mediaFilesCopied, 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QStringList files;
    // This text is read raw, so lines still end in "\r\n". The slash leaves out a FILE line in the
    // header, which names the GEDCOM file itself, and mid(7) cuts off "1 FILE ".
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("1 FILE ")) && line.contains(u'/'))
            files << line.mid(7);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0], files[1]);
    // The path in the file is relative to the folder of the GEDCOM file, so it is resolved from
    // there and not from the working directory.
    QVERIFY2(QFileInfo::exists(QFileInfo(path).absolutePath() + u'/' + files[0]),
             qPrintable(files[0]));
    QCOMPARE(QDir(exporter.mediaFolderPath()).entryList(QDir::Files).size(), 1);
}

void TestGedcomLossless::dualYears()
{
    auto three = importAndRoundTrip("dual-dates.ged");
    EACH_TREE(three) {
        Person *ann = personNamed(ctx, "Ann");
        // 1699/00 names one winter day in two calendars: 1699 where the year began in March, 1700
        // where it began in January. In the 7.0 tree this text can come just from the PHRASE, so
        // the import has to prefer it to the shorter date.
        QCOMPARE(eventDate(ann, "BIRT"), QStringLiteral("8 JAN 1699/00"));
        QCOMPARE(eventDate(ann, "BAPM"), QStringLiteral("BET 1 FEB 1720/21 AND 1730"));
    }
    // 7.0 has no dual years: the date names the first year, its phrase says the text.
    QVERIFY(three->exported[1].contains("2 DATE 8 JAN 1699\n3 PHRASE 8 JAN 1699/00\n"));
    QVERIFY(three->exported[1].contains("2 DATE BET 1 FEB 1720 AND 1730\n3 PHRASE BET 1 FEB 1720/21 AND 1730\n"));
    QVERIFY(three->exported[0].contains("2 DATE 8 JAN 1699/00\n"));
}

void TestGedcomLossless::qualityOnlyWhereGiven()
{
    auto three = importAndRoundTrip("citation-quality.ged");
    EACH_TREE(three) {
        QStringList ratings;
        for (BaseObject *rel : personNamed(ctx, "Ann")->events().front()->sourceRelations()) {
            auto *citation = static_cast<SourceRelation *>(rel);
            // A rating of 0 is a real value, the lowest, and must not be confused with no rating.
            // Hence "p. 2:0" beside "p. 1:none"; the last entry, ":2", is a citation that has a
            // rating but no page.
            ratings << citation->page() + u':'
                           + (citation->hasQuality() ? QString::number(citation->quality())
                                                     : QStringLiteral("none"));
        }
        QCOMPARE(ratings, QStringList({"p. 1:none", "p. 2:0", ":2"}));
    }
    for (const QString &text : three->exported)
        QCOMPARE(text.count(QStringLiteral(" QUAY ")), 2);
}

void TestGedcomLossless::gedcom7RepeatsKept()
{
    auto three = importAndRoundTrip("gedcom7-repeats.ged");
    EACH_TREE(three) {
        BaseObject *repo = first(ctx, "SourceRepository");
        QCOMPARE(repo->value("phone").toString(), QStringLiteral("+1 555 0100"));
        QCOMPARE(repo->value("email").toString(), QStringLiteral("desk@archive.example"));
        QCOMPARE(repo->value("url").toString(), QStringLiteral("https://archive.example"));
        QCOMPARE(ctx->familyTreeInformation()->value("authorEmail").toString(),
                 QStringLiteral("ann@example.com"));
    }
    // Every value goes out, the first ones first.
    for (const QString &text : three->exported) {
        const QString repo = block(text, "0 @R1@ REPO");
        QStringList values;
        // section() drops the level and the tag, so "1 PHON +1 555 0100" leaves the number. A
        // doubled at-sign is GEDCOM's way of writing one in a text; undoing it lets both versions
        // be compared with the same list.
        for (const QString &line : repo.split(u'\n'))
            if (line.startsWith("1 PHON") || line.startsWith("1 EMAIL") || line.startsWith("1 WWW"))
                values << line.section(u' ', 2).replace(QStringLiteral("@@"), QStringLiteral("@"));
        values.sort();
        QCOMPARE(values, QStringList({"+1 555 0100", "+1 555 0101", "copies@archive.example",
                                      "desk@archive.example", "https://archive.example",
                                      "https://archive.example/catalogue"}));
        // The sorted list above says nothing of order, so this is tested apart: the first number
        // is the one the model uses, and a reader taking the first value must meet it first.
        QVERIFY(text.indexOf("1 PHON +1 555 0100") < text.indexOf("1 PHON +1 555 0101"));
        const QString submitter = block(text, "0 @U1@ SUBM").replace(QStringLiteral("@@"), QStringLiteral("@"));
        QVERIFY2(submitter.contains("1 EMAIL ann@example.com\n")
                     && submitter.contains("1 EMAIL ann.lee@example.org\n"),
                 qPrintable(submitter));
    }
}

void TestGedcomLossless::voidLinksKept()
{
    auto three = importAndRoundTrip("void-links.ged");
    EACH_TREE(three) {
        Person *ann = personNamed(ctx, "Ann");
        // A link to no record must not create a family or an associate, neither on the first
        // import nor when it is read back from an export.
        QVERIFY(ann->familiesWithPersonAsChild().empty());
        QVERIFY(ann->associateRelations().empty());
    }
    // Each link with its own substructures, in 7.0 as links to no record.
    const QString &text = three->exported[1];
    for (const char *link : {"1 FAMC @VOID@\n2 PEDI FOSTER\n", "1 FAMC @VOID@\n2 PEDI OTHER\n3 PHRASE x\n",
                             "1 ALIA @VOID@\n2 PHRASE Nan\n", "1 CHIL @VOID@\n2 PHRASE Second child\n"})
        QVERIFY2(text.contains(QLatin1String(link)), link);
    QVERIFY(!text.contains("2 PEDI\n"));
}

void TestGedcomLossless::secondSubmitter()
{
    auto three = importAndRoundTrip("two-submitters.ged");
    EACH_TREE(three)
        QCOMPARE(ctx->familyTreeInformation()->value("authorName").toString(), QStringLiteral("Ann Lee"));
    for (const QString &text : three->exported) {
        QVERIFY(text.contains("1 SUBM @U1@\n"));
        QVERIFY(text.contains("0 @U1@ SUBM\n1 NAME Ann Lee\n"));
        // The model has one author, taken from the first submitter. The second record must come
        // out whole, under its own xref, and must not take the place of the first in the header.
        const QString second = block(text, "0 @U2@ SUBM");
        QVERIFY2(second.contains("1 NAME Bob Lee\n") && second.contains("1 ADDR 1 Main Street\n")
                     && second.contains("1 LANG English\n"),
                 qPrintable(text));
    }
}

void TestGedcomLossless::notesAndCitationsOfNames()
{
    auto three = importAndRoundTrip("name-notes.ged");
    // The name of the person is no object of its own: its note goes to the person, its
    // citation is kept below the name, and the import says so.
    QCOMPARE(three->trees[0]->importer->issues().count(Kind::MovedStructure), 1);
    QVERIFY(three->trees[0]->importer->issues().contains(Kind::StandardTagKept));
    EACH_TREE(three) {
        Person *ann = personNamed(ctx, "Ann");
        QVERIFY(noteTexts(ann).contains("Spelt Anne in the register"));
        QVERIFY(ann->sourceRelations().empty());
        // A further name keeps its own.
        QCOMPARE(int(ann->additionalNames().size()), 1);
        BaseObject *nan = ann->additionalNames().front();
        QCOMPARE(noteTexts(nan), QStringList{"Called so by her brothers"});
        QCOMPARE(int(nan->sourceRelations().size()), 1);
        QCOMPARE(static_cast<SourceRelation *>(nan->sourceRelations().front())->page(), "p. 5");
    }
    for (const QString &text : three->exported) {
        // The block begins at the NAME line, so a match shows that the citation still stands below
        // the name and did not slip to the person's level, where it would say something else.
        QVERIFY2(block(text, "1 NAME Ann /Lee/").contains("2 SOUR @S1@\n3 PAGE p. 4\n"),
                 qPrintable(text));
        const QString name = block(text, "1 NAME Nan /Lee/");
        QVERIFY2(name.contains("2 NOTE Called so by her brothers\n") && name.contains("3 PAGE p. 5\n"),
                 qPrintable(name));
        // The repository link's note stays with the link.
        const QString link = block(text, "1 REPO @R1@");
        QVERIFY2(link.contains("2 CALN 12\n") && link.contains("2 NOTE Ask at the desk\n"),
                 qPrintable(text));
    }
}

void TestGedcomLossless::secondNameKeepsItsParts()
{
    auto three = importAndRoundTrip("second-name-parts.ged");
    for (const QString &text : three->exported) {
        const QString first = block(text, "1 NAME Alain /de BRETAGNE/");
        // Exactly one: the prefix is part of the surname between the slashes and also a piece of
        // its own, and the export must not write it once for each.
        QCOMPARE(first.count("2 SPFX de\n"), 1);
        const QString second = block(text, "1 NAME Havoïse /de GUINGAMP/");
        QVERIFY2(second.contains("2 SPFX de\n"), qPrintable(text));
        // A further name goes out with its parts but must not gain a TYPE line on the way.
        QVERIFY2(!second.contains("TYPE"), qPrintable(second));
        const QString third = block(text, "1 NAME Havoise /Guingamp/");
        QVERIFY2(third.contains("2 NPFX Lady\n") && third.contains("2 NSFX III\n"),
                 qPrintable(text));
    }
}

void TestGedcomLossless::declaredMediaForm()
{
    auto three = importAndRoundTrip("media-form.ged");
    EACH_TREE(three) {
        QStringList kinds;
        for (BaseObject *rel : personNamed(ctx, "Ann")->mediaRelations())
            kinds << rel->toOne(QStringLiteral("baseMedia"))->entityName();
        QCOMPARE(kinds, QStringList({"MediaPicture", "MediaPDF"}));
    }
    // The same form is written in two ways: 5.5.1 has a short word such as jpg, 7.0 a media type
    // such as image/jpeg. Reading back either must lead to the same kind of media object, which
    // the loop above checks.
    QVERIFY(three->exported[0].contains("2 FORM jpg\n"));
    QVERIFY(three->exported[0].contains("2 FORM pdf\n"));
    QVERIFY(!three->exported[0].contains("FORM none"));
    QVERIFY(three->exported[1].contains("2 FORM image/jpeg\n"));
    QVERIFY(three->exported[1].contains("2 FORM application/pdf\n"));
}

void TestGedcomLossless::gedcom7EnumerationsAndEmptyStructures()
{
    auto three = importAndRoundTrip("gedcom7-enumerations.ged");
    QCOMPARE(three->trees[0]->importer->issues().count(Kind::EmptyStructure), 2);
    EACH_TREE(three) {
        Person *john = personNamed(ctx, "John");
        QCOMPARE(john->lastName(), QStringLiteral("Smith"));
        // In "John /Smith/ Jones" the surname is what stands between the slashes; the text after
        // them is the suffix, even where it looks like a surname.
        QCOMPARE(john->nameSuffix(), QStringLiteral("Jones"));
    }
    const QString &v7 = three->exported[1];
    QVERIFY(block(v7, "1 NAME Ann /Lee/").contains("2 TYPE BIRTH\n"));
    // A type outside the 7.0 list is written as OTHER with the words in a PHRASE. In 5.5.1 the
    // words stand in the TYPE line itself, and a listed type is in small letters there.
    QVERIFY(v7.contains("2 TYPE OTHER\n3 PHRASE Name at school\n"));
    QVERIFY(three->exported[0].contains("2 TYPE birth\n"));
    QVERIFY(three->exported[0].contains("2 TYPE Name at school\n"));
    for (const QString &text : three->exported) {
        QVERIFY(!text.contains("1 DATA\n"));
        QVERIFY(!text.contains("1 PHON\n"));
        QVERIFY2(text.contains("1 NAME John /Smith/ Jones\n"), qPrintable(text));
    }
}

void TestGedcomLossless::citationsWithoutPointers()
{
    auto three = importAndRoundTrip("pointerless-citations.ged");
    QVERIFY(noUnknownTags(*three->trees[0]->importer));
    EACH_TREE(three) {
        QStringList pages;
        for (BaseObject *e : personNamed(ctx, "Ann")->events())
            for (BaseObject *rel : e->sourceRelations())
                pages << static_cast<SourceRelation *>(rel)->page();
        QCOMPARE(pages, QStringList({"Baptism register, p. 4", "Death notice"}));
        // One untitled source stands for all of them.
        QCOMPARE(ctx->countForEntity("Source"), 2);
        for (BaseObject *source : ctx->allObjectsOfEntity("Source"))
            if (source->value("title").toString() == u"Register") {
                QCOMPARE(source->value("callNumber").toString(), QStringLiteral("Box 12"));
                QVERIFY(!source->toOne("repository"));
            }
    }
    QVERIFY(three->exported[0].contains("2 SOUR\n3 PAGE Baptism register, p. 4\n"));
    QVERIFY(three->exported[0].contains("1 REPO\n2 CALN Box 12\n"));
    QVERIFY(three->exported[1].contains("2 SOUR @VOID@\n3 PAGE Baptism register, p. 4\n"));
    QVERIFY(three->exported[1].contains("1 REPO @VOID@\n2 CALN Box 12\n"));
    // Register alone is written as a record. The untitled source exists just in the model and goes
    // out as a citation with no pointer, or with @VOID@ in 7.0.
    for (const QString &text : three->exported)
        QCOMPARE(text.count(QRegularExpression("\n0 @[^@]+@ SOUR\n")), 1);
}

void TestGedcomLossless::quietChanges()
{
    auto three = importAndRoundTrip("quiet-changes.ged");
    // "/de MEDICIS/" with SPFX de and SURN MEDICIS say the same: no conflict.
    QVERIFY(!three->trees[0]->importer->issues().contains(Kind::ConflictingValue));
    EACH_TREE(three) {
        Person *lorenzo = personNamed(ctx, "Lorenzo");
        QCOMPARE(lorenzo->lastName(), QStringLiteral("de MEDICIS"));
        QCOMPARE(eventDate(lorenzo, "BIRT"), QStringLiteral("1908 ?"));
        BaseObject *death = nullptr;
        // The death is found by its date, compared with what eventDate() gives for DEAT. This
        // needs a date that no other event of the person shares.
        for (BaseObject *e : lorenzo->events())
            if (eventDate(lorenzo, "DEAT") == e->value("date").toString())
                death = e;
        QVERIFY(death);
        QCOMPARE(death->value("age").toString(), QStringLiteral("about sixty"));
        QVERIFY(noteTexts(death).isEmpty());
        // The extension structure is kept as a note titled by its tag.
        QStringList titled;
        for (BaseObject *n : lorenzo->notes())
            if (!GedcomKeptStructure::isKeptStructure(n)) // the surname prefix is one
                titled << n->value("title").toString() + u'|' + n->value("text").toString();
        QCOMPARE(titled, QStringList{"_FOO|_FOO value\n  _BAR x"});
        QVERIFY(ctx->familyTreeInformation()->value("authorName").toString().isEmpty());
    }
    // "1908 ?" is no valid date, so 5.5.1 writes it in brackets as a phrase. In 7.0 it becomes the
    // nearest valid date with the given text as its PHRASE, and the import has to return that text
    // from both.
    QVERIFY(three->exported[0].contains("2 DATE (1908 ?)\n"));
    QVERIFY(three->exported[1].contains("2 DATE ABT 1908\n3 PHRASE 1908 ?\n"));
    QVERIFY(three->exported[1].contains("2 AGE\n3 PHRASE about sixty\n"));
    for (const QString &text : three->exported) {
        QVERIFY(!text.contains("Unknown"));
        QVERIFY2(text.contains("1 _FOO value\n2 _BAR x\n"), qPrintable(text));
    }
    // The file names no author, so no submitter may be made up: the author stays empty in the
    // model and no SUBM line goes out.
    QVERIFY(!three->exported[1].contains("SUBM"));
    // A 7.0 file declares its extension tags in the header; the line after the tag is left open
    // here because the check stops at the space.
    QVERIFY(three->exported[1].contains("2 TAG _FOO "));
}

void TestGedcomLossless::headerOnly()
{
    auto three = importAndRoundTrip("header-only.ged");
    // A file without records is worth an issue but no failure as long as its header tells
    // something: author and description are taken over and survive both exports.
    QVERIFY(three->trees[0]->importer->issues().contains(Kind::NoRecords));
    EACH_TREE(three) {
        QCOMPARE(ctx->personCountInContext(), 0);
        FamilyTreeInformation *info = ctx->familyTreeInformation();
        QCOMPARE(info->value("authorName").toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(info->value("treeDescription").toString(), QStringLiteral("Nothing recorded yet"));
    }
    // A header alone says nothing: nothing is imported.
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    QVERIFY(importer.importData("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n0 TRLR\n")
                .is(GedcomImporter::ErrorDomain, GedcomImporter::NothingImported));
}

namespace {

// Builds a node as the parser would: a pointer is given without at-signs and marked by the flag.
// The children are taken by value and moved in, so nested calls cost no deep copies.
GedcomNode line(const QString &tag, const QString &value, bool pointer = false,
                std::vector<GedcomNode> children = {})
{
    GedcomNode n;
    n.tag = tag;
    n.value = value;
    n.valueIsPointer = pointer;
    n.children = std::move(children);
    return n;
}

// Compares tag, value, pointer flag and the children in their order, down to the last level. The
// xref is left out, so two nodes that differ in that alone count as the same.
bool sameLines(const GedcomNode &a, const GedcomNode &b)
{
    if (a.tag != b.tag || a.value != b.value || a.valueIsPointer != b.valueIsPointer
        || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!sameLines(a.children[i], b.children[i]))
            return false;
    return true;
}

} // namespace

void TestGedcomLossless::keptStructureReadsBack_data()
{
    QTest::addColumn<GedcomNode>("node");
    // 0 means that the note holds the structure itself. A higher number says how many lines at the
    // top are copies of the lines it stood below, counted downwards along the first child.
    QTest::addColumn<int>("anchorDepth");
    QTest::addColumn<bool>("readsBack");
    const GedcomNode page = line("PAGE", "12");
    QTest::newRow("pointer with a line below")
        << line("SOUR", "S1", true, {page}) << 0 << true;
    QTest::newRow("pointer with a space") << line("NOTE", "N 2", true) << 0 << true;
    QTest::newRow("text of several lines")
        << line("SOUR", "S1", true, {line("TEXT", "one\ntwo\n")}) << 0 << true;
    // Compare with the row "pointer with a space": there the value is a pointer, here it is a text
    // that merely looks like one. Written out, both give the same line, so the text would come
    // back as a pointer.
    QTest::newRow("text that looks like a pointer") << line("NOTE", "@N 2@") << 0 << false;
    QTest::newRow("first line that looks like a pointer")
        << line("NOTE", "@N2@\nmore", false, {line("SOUR", "S1", true)}) << 0 << false;
    QTest::newRow("pointer holding an at-sign") << line("SOUR", "S@1", true) << 0 << false;
    QTest::newRow("empty pointer") << line("SOUR", "", true) << 0 << false;
    // A CONT line is how a value of several lines is written, so on reading it would be joined to
    // the value "a" and no longer be a child.
    QTest::newRow("continuation line of its own")
        << line("NOTE", "a", false, {line("CONT", "b"), line("SOUR", "S1", true)}) << 0 << false;
    QTest::newRow("tag with a space") << line("SOUR X", "S1", true) << 0 << false;
    // With a depth of 2, FAMC and NOTE are the copied lines, and SOUR and PAGE below them are what
    // was kept. The last copied line may hold several lines; the ones above it just the next.
    QTest::newRow("copied lines holding the next")
        << line("FAMC", "F1", true, {line("NOTE", "", false, {line("SOUR", "S1", true), page})})
        << 2 << true;
    // FAMC has two children, so following the first child does not cover the structure: the second
    // would be a kept line beside a copied one.
    QTest::newRow("copied line holding two")
        << line("FAMC", "F1", true, {line("NOTE", "x"), line("SOUR", "S1", true)}) << 2 << false;
    QTest::newRow("copied line holding none") << line("FAMC", "F1", true) << 1 << false;
}

// readsBackAsItIs() says true exactly where the reader of kept notes gives back the structure
// itself, so that the importer may resolve the pointers of the structure it holds instead of
// reading its note back.
void TestGedcomLossless::keptStructureReadsBack()
{
    QFETCH(GedcomNode, node);
    QFETCH(int, anchorDepth);
    QFETCH(bool, readsBack);
    QCOMPARE(GedcomKeptStructure::readsBackAsItIs(node, anchorDepth), readsBack);
    ManagedObjectContext context;
    BaseObject *note = context.insertNewObject(QStringLiteral("Note"));
    QStringList path;
    // Collects the tags of the copied lines, so FAMC over NOTE at depth 2 gives the title path
    // FAMC.NOTE. The break is needed for the row whose copied line holds nothing: the step of the
    // loop would otherwise take the first child of an empty list.
    for (const GedcomNode *n = &node; int(path.size()) < anchorDepth; n = &n->children.front()) {
        path << n->tag;
        if (n->children.empty())
            break;
    }
    note->setValue(QStringLiteral("title"),
                   anchorDepth == 0 ? GedcomKeptStructure::noteTitle(node.tag)
                                    : GedcomKeptStructure::anchoredNoteTitle(path.join(u'.')));
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(node));
    GedcomNode read;
    int depth = -1;
    const bool ok = GedcomKeptStructure::structureOfNote(note, &read, &depth);
    // The reader must succeed, find the same depth and return the same lines. Comparing with
    // readsBack and not with true makes the test fail as well when a structure judged unreadable
    // does come back unchanged.
    QCOMPARE(ok && depth == anchorDepth && sameLines(read, node), readsBack);
}

// The pointers of kept structures name the records by their unique IDs once the file is read,
// records defined after the structure and xrefs with a space included.
void TestGedcomLossless::keptPointersNameTheirRecords()
{
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    // The notes and the source are defined after the lines that point at them, so their unique IDs
    // are not known when those lines are read. The second submitter and the citation of the name
    // are the two structures the model cannot hold.
    QVERIFY(!importer.importData(
        "0 HEAD\n1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n0 @U2@ SUBM\n1 NAME Ann Lee\n1 NOTE @N1@\n"
        "1 NOTE @N 2@\n0 @I1@ INDI\n1 NAME Ann /Lee/\n2 SOUR @S1@\n3 PAGE 12\n"
        "0 @N1@ NOTE one\n0 @N 2@ NOTE two\n0 @S1@ SOUR\n1 TITL Register\n0 TRLR\n"));
    QStringList kept;
    for (BaseObject *note : context.allObjectsOfEntity(QStringLiteral("Note")))
        if (GedcomKeptStructure::isKeptStructure(note)
            && !GedcomKeptStructure::isSharedNoteRecord(note))
            kept << note->value(QStringLiteral("text")).toString();
    // After sorting, the text beginning "0 NAME" comes before the one beginning "0 SUBM", whatever
    // order the context returned, so the indices below are fixed.
    kept.sort();
    BaseObject *source = first(&context, "Source");
    QVERIFY(source);
    QVERIFY2(kept.size() == 2, qPrintable(kept.join(u"\n----\n")));
    // The line "0 NAME" is a copy of the line the citation stood below. The pointer @S1@ has given
    // way to the source's unique ID, which stays valid when an export numbers the records anew.
    QCOMPARE(kept[0], QStringLiteral("0 NAME\n1 SOUR @uid:%1@\n2 PAGE 12").arg(source->uniqueID()));
    static const QRegularExpression sharedNote(QStringLiteral("^1 SNOTE @uid:[0-9A-F-]{36}@$"),
                                               QRegularExpression::MultilineOption);
    QVERIFY2(kept[1].startsWith(u"0 SUBM\n"), qPrintable(kept[1]));
    int sharedNotes = 0;
    // The expression asks for a full ID of 36 characters on a line of its own, so a pointer left
    // unresolved is not counted. The MultilineOption makes ^ and $ match at each line and not just
    // at the ends of the text.
    for (auto it = sharedNote.globalMatch(kept[1]); it.hasNext(); it.next())
        ++sharedNotes;
    QCOMPARE(sharedNotes, 2);
    QVERIFY2(!kept[1].contains(u"@N"), qPrintable(kept[1]));
}

void TestGedcomLossless::keptStructureLeftWithoutLines_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("repositoryLink");
    QTest::newRow("5.5.1") << 0 << QStringLiteral("1 REPO\n2 CALN 12\n");
    QTest::newRow("7.0") << 1 << QStringLiteral("1 REPO @VOID@\n2 CALN 12\n");
}

// The medium below the call number links a record the file does not have; what the export keeps
// of those copied lines ends above the depth the kept structure stood at.
void TestGedcomLossless::keptStructureLeftWithoutLines()
{
    QFETCH(int, version);
    QFETCH(QString, repositoryLink);
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    // REPO has no pointer, and MEDI points at a record I2 that is not there. The export therefore
    // drops the deepest line, and what remains, REPO and CALN, has to go out in the form of the
    // version.
    QVERIFY(!importer.importData("0 HEAD\n1 CHAR UTF-8\n0 @S1@ SOUR\n1 TITL Register\n1 REPO\n"
                                 "2 CALN 12\n3 MEDI @I2@\n0 TRLR\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ged");
    const QString text = exportText(&context, path, version);
    QVERIFY2(!text.startsWith(u"export failed"), qPrintable(text));
    const QString source = block(text, "0 @S1@ SOUR");
    QVERIFY2(source.contains(repositoryLink), qPrintable(text));
    // The trailer is written last, so finding it at the end shows that the export ran through and
    // did not stop at the shortened structure.
    QVERIFY2(text.endsWith(u"0 TRLR\n"), qPrintable(text));
    // Every link points at a record written (or, in 7.0, at none).
    static const QRegularExpression link(QStringLiteral("^[1-9][0-9]* [A-Z_]+ @([^@]+)@$"),
                                         QRegularExpression::MultilineOption);
    // Levels from 1 upwards are matched, which leaves out the record lines at level 0. For a link
    // to @S1@ the text must hold a line beginning "0 @S1@ "; VOID is accepted in 7.0 alone.
    for (const QRegularExpressionMatch &m : link.globalMatch(text))
        QVERIFY2((version == 1 && m.captured(1) == u"VOID")
                     || text.contains(QStringLiteral("\n0 @%1@ ").arg(m.captured(1))),
                 qPrintable(m.captured(0) + u'\n' + text));
    auto again = importFile(path);
    QVERIFY(!again->error);
    BaseObject *reread = first(again->context.get(), "Source");
    QVERIFY(reread);
    QCOMPARE(reread->value("title").toString(), QStringLiteral("Register"));
    QCOMPARE(reread->value("callNumber").toString(), QStringLiteral("12"));
}

void TestGedcomLossless::linesStayWhereTheyStood_data()
{
    // A file in the form the exporter writes, and a structure of it that the model has no
    // place for, which the import reports.
    QTest::addColumn<QString>("file");
    // The path of tags as it appears in an issue: INDI.NAME.SOUR is a citation below a person's
    // name. Asking for it proves that the fixture really holds something the model has no place
    // for, so that the comparison of lines tests the keeping.
    QTest::addColumn<QString>("reported");
    QTest::newRow("child relationships to each parent") << "child-relationships.ged" << "FAM.CHIL._FREL";
    QTest::newRow("citation of a name") << "name-citation.ged" << "INDI.NAME.SOUR";
    QTest::newRow("record numbers") << "record-numbers.ged" << "INDI.BIRT.RIN";
    QTest::newRow("extensions below a media file") << "media-file-extensions.ged" << "OBJE.FILE._DATE";
    QTest::newRow("other programs' tags") << "residue-tags.ged" << "INDI.BIRT.SOUR.REF";
}

void TestGedcomLossless::linesStayWhereTheyStood()
{
    QFETCH(QString, file);
    QFETCH(QString, reported);
    auto r = importFile(fixture(file));
    QVERIFY(!r->error);
    bool found = false;
    for (const GedcomIssue &issue : r->importer->issues().issues())
        found = found || issue.tag == reported;
    QVERIFY2(found, qPrintable(reported + QStringLiteral(" is not reported")));
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ged");
    const QString text = exportText(r->context.get(), path, 0);
    QVERIFY2(!text.startsWith(u"export failed"), qPrintable(text));
    const QStringList expected = recordLines(fixture(file));
    const QStringList written = recordLines(path);
    // QCOMPARE names just the first difference of two lists, so all lost and added lines are
    // printed beforehand. The sets ignore repetition: if a line merely occurs a different number
    // of times, nothing is printed here, but the comparison below still fails.
    if (written != expected) {
        const auto a = QSet<QString>(expected.begin(), expected.end());
        const auto b = QSet<QString>(written.begin(), written.end());
        for (const QString &line : a - b)
            qWarning("lost: %s", qPrintable(line));
        for (const QString &line : b - a)
            qWarning("added: %s", qPrintable(line));
    }
    QCOMPARE(written, expected);
}

void TestGedcomLossless::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    for (const char *file : {"obje-two-files.ged", "repeated-values.ged", "two-repositories.ged",
                             "note-pointer-citation.ged", "name-pieces.ged", "married-names.ged",
                             "standard-tags.ged", "without-persons.ged", "small-faults.ged",
                             "ibmpc.ged", "dual-dates.ged", "citation-quality.ged",
                             "gedcom7-repeats.ged", "void-links.ged", "two-submitters.ged",
                             "name-notes.ged", "second-name-parts.ged", "media-form.ged",
                             "gedcom7-enumerations.ged", "pointerless-citations.ged",
                             "quiet-changes.ged", "header-only.ged", "shared-note-cited-note.ged",
                             "child-relationships.ged", "name-citation.ged",
                             "media-file-extensions.ged"})
        for (const int version : {0, 1})
            QTest::addRow("%s %s", file, version ? "7.0" : "5.5.1") << QString::fromLatin1(file)
                                                                   << version;
    // 7.0 has no record numbers and no tags but its own and extensions: they come back as
    // notes.
    QTest::newRow("record-numbers.ged 5.5.1") << QStringLiteral("record-numbers.ged") << 0;
    QTest::newRow("residue-tags.ged 5.5.1") << QStringLiteral("residue-tags.ged") << 0;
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
    // Compares the second import with the first and not with the file: what the first import
    // changed or moved is accepted here, but it must then stay as it is.
    QCOMPARE(GedcomTestTree::countsAndNotes(again->context.get()),
             GedcomTestTree::countsAndNotes(r->context.get()));
    // Extension tags are new to every import; nothing else is.
    QCOMPARE(again->importer->issues().count(Kind::UnknownTag),
             r->importer->issues().count(Kind::UnknownTag));
    QVERIFY(!again->importer->issues().contains(Kind::MisplacedTag));
}

// The test class is declared in a source file and not in a header, so the code moc generates for
// it has to be included here, after the class, or the program does not link.
ALR_TEST_MAIN(TestGedcomLossless)
#include "tst_gedcomlossless.moc"
