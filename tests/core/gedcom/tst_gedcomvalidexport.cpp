/*
 * Exports models as GEDCOM 5.5.1 and 7.0 and checks the files that come out. Most tests import a
 * file into a fresh context, export it through reexport() and then run an external validator or
 * look for structures in the parsed result. The others build or edit a model in code, to check
 * shared notes, the ages of families and template keys. Throughout, version 0 stands for 5.5.1 and
 * 1 for 7.0. Tests that depend on Node.js, the validator or the public test files skip what they
 * cannot find.
 */
#include "support/TestSupport.h"

#include "SharedGedcomTestFiles.h"

#include "core/edit/EditTemplateKeysController.h"
#include "core/gedcom/GedcomAge.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/Template.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

// What the exporter writes is valid GEDCOM: the 7.0 files pass an independent validator (kept
// beside the repository with the public test files), the 5.5.1 files keep the rules the
// validator cannot check for them, and a 7.0 file keeps every standard structure on its way
// through the model.
class TestGedcomValidExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls a slot ending in _data before the slot of the same name, then runs that slot
    // once for each row.
    void validatorAcceptsOurExport_data();
    void validatorAcceptsOurExport();
    void structuresOf551Export_data();
    void structuresOf551Export();
    void gedcom7KeepsEveryStandardStructure();
    void structuresWritten_data();
    void structuresWritten();
    void keptBelowTheirLines_data();
    void keptBelowTheirLines();
    void sharedNotesAreWrittenOnce();
    void familyAgeGoesToThePartner();
    void ages_data();
    void ages();
    void templateKeysInTheExport_data();
    void templateKeysInTheExport();

private:
    // Folder of the public test files. It is set in initTestCase(), which Qt Test runs before the
    // data functions that build paths from it.
    QString m_root;
};

namespace {

QString sampleTreePath()
{
    return TestSupport::fixturePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
}

QString nodeExecutable()
{
    // Some systems install Node.js under the name nodejs, so that is tried second. The result is
    // empty when neither is on the search path.
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    return node.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nodejs")) : node;
}

// The independent GEDCOM 7 validator beside the public test files; empty when it or Node.js
// is missing.
QString validatorPath()
{
    // The path climbs from the folder of the test files, so the validator has to keep its place
    // relative to them.
    const QString validator = SharedGedcomTestFiles::root()
                              + QStringLiteral("/../../tools/gedcom7-validator/validate.mjs");
    if (!QFileInfo::exists(validator) || nodeExecutable().isEmpty())
        return QString();
    return validator;
}

// The validator's errors about a 7.0 file (each also logged), its own known mistakes left out.
QStringList validatorErrors(const QString &exported)
{
    QProcess process;
    process.start(nodeExecutable(), {validatorPath(), exported});
    // Waits up to two minutes. The wait also fails when the process could not start; either way
    // one made-up error is returned, so that an empty list can mean only a run that finished
    // without errors.
    if (!process.waitForFinished(120000))
        return {QStringLiteral("the validator did not finish")};
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    QStringList errors;
    for (const QString &line : lines) {
        if (!line.startsWith(QStringLiteral("ERROR")))
            continue;
        // The validator's own mistakes: the two of its README (a value that begins with a
        // space, an empty DATE with a PHRASE), and bounded ages ("< 8y"), which it rejects in
        // the published age.ged as well.
        if (line.contains(QStringLiteral("invalid delimiter"))
            || line.contains(QStringLiteral("Invalid date: \"undefined\""))
            || line.contains(QStringLiteral("Invalid age: \"<"))
            || line.contains(QStringLiteral("Invalid age: \">")))
            continue;
        errors << line;
    }
    // Only the log is cut at 40 lines. The caller gets the full list and so reports the true
    // number of errors.
    for (const QString &e : errors.mid(0, 40))
        qWarning("%s", qPrintable(e));
    return errors;
}

// Imports the file and exports it again in the version; answers the exported file's path.
QString reexport(const QString &path, int version, QTemporaryDir &dir, QString *error)
{
    // The context lives only as long as this call, so the file in dir is all that remains. The
    // caller owns dir, because a QTemporaryDir deletes its folder when it is destroyed and the
    // returned path must still work then.
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    // Answers the question about the encoding with the proposed one, so that no test waits for a
    // user.
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    // An Error is true when something failed. The text goes to the caller together with an empty
    // path, which lets the tests tell a file without GEDCOM data from a real failure.
    if (Error e = importer.importFileAtPath(path)) {
        *error = e.localizedDescription();
        return QString();
    }
    const QString out = dir.filePath(QStringLiteral("export.ged"));
    GedcomExporter exporter(out, &context);
    exporter.useAllSources();
    exporter.useAllStories();
    exporter.setGedcomVersion(version);
    if (Error e = exporter.exportGedcom()) {
        *error = e.localizedDescription();
        return QString();
    }
    return out;
}

// The same, read back into a document; false when anything failed.
bool reexportedDocument(const QString &path, int version, GedcomDocument *document,
                        QString *error)
{
    // The folder disappears on return, but by then the file has been parsed into the caller's
    // document, which does not need it any more.
    QTemporaryDir dir;
    const QString exported = reexport(path, version, dir, error);
    if (exported.isEmpty())
        return false;
    if (Error e = GedcomParser().parseFileAtPath(exported, *document)) {
        *error = e.localizedDescription();
        return false;
    }
    return true;
}

// Every path of tags ("INDI.BIRT.DATE") the file holds below its records, extension tags left
// out (their names are ours or the other program's).
QSet<QString> standardTagPaths(const QString &path)
{
    GedcomDocument document;
    GedcomParser().parseFileAtPath(path, document);
    QSet<QString> paths;
    // A std::function, because the lambda calls itself by name. A record INDI with BIRT and DATE
    // below it yields INDI, INDI.BIRT and INDI.BIRT.DATE.
    std::function<void(const GedcomNode &, const QString &)> walk =
        [&](const GedcomNode &node, const QString &prefix) {
            // Returning here leaves out the whole branch, so standard tags below an extension tag
            // do not count either.
            if (GedcomTagCatalog::isExtensionTag(node.tag))
                return;
            const QString p = prefix.isEmpty() ? node.tag : prefix + u'.' + node.tag;
            // A set keeps each path once. Two births give the same INDI.BIRT, so a comparison of
            // sets notices a path that is gone everywhere, not one of several that is missing.
            paths.insert(p);
            for (const GedcomNode &child : node.children)
                walk(child, p);
        };
    for (const GedcomNode &record : document.records)
        if (record.tag != u"HEAD")
            walk(record, QString());
    return paths;
}

// The first structure at the path ("INDI.BIRT.DATE": below the first record of its kind) in
// the fixture's export in the version.
const GedcomNode *exportedAt(const char *fixture, int version, const QString &path,
                             GedcomDocument *document)
{
    // The returned node belongs to *document, so the caller must keep the document as long as it
    // uses the node. Null can mean a failed export or that nothing stands at the path; after a
    // failed export the document has no records, which is how structuresWritten() tells the two
    // apart.
    QString error;
    if (!reexportedDocument(TestSupport::fixturePath(QStringLiteral("../core/gedcom/fixtures/")
                                                     + QLatin1String(fixture)),
                            version, document, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    // "INDI.BIRT.DATE" is split into INDI, which picks the record, and BIRT.DATE, which is looked
    // up below it.
    const QString recordTag = path.section(u'.', 0, 0);
    for (const GedcomNode &record : document->records)
        if (record.tag == recordTag)
            return record.descendant(path.section(u'.', 1));
    return nullptr;
}

} // namespace

void TestGedcomValidExport::initTestCase()
{
    m_root = SharedGedcomTestFiles::root();
}

void TestGedcomValidExport::validatorAcceptsOurExport_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("sample tree") << sampleTreePath();
    // Every public test file that imports (maximal70.ged among them).
    for (const QString &path : SharedGedcomTestFiles::allFiles(m_root))
        QTest::newRow(qPrintable(QDir(m_root).relativeFilePath(path))) << path;
}

void TestGedcomValidExport::validatorAcceptsOurExport()
{
    QFETCH(QString, path);
    if (validatorPath().isEmpty())
        QSKIP("Node.js or the GEDCOM 7 validator is not present");
    if (!QFileInfo::exists(path))
        QSKIP("the file is not present");
    QTemporaryDir dir;
    QString error;
    const QString exported = reexport(path, 1, dir, &error);
    // Some public files hold nothing to import. That message alone leads to a skip; any other
    // error fails in the check after it.
    if (exported.isEmpty() && error.startsWith(QStringLiteral("No GEDCOM data")))
        QSKIP("nothing to import");
    QVERIFY2(!exported.isEmpty(), qPrintable(error));
    const QStringList errors = validatorErrors(exported);
    QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("%1 errors").arg(errors.size())));
}

void TestGedcomValidExport::structuresOf551Export_data()
{
    // The same files serve both versions, so a file added to the rows above is checked as 5.5.1
    // too.
    validatorAcceptsOurExport_data();
}

void TestGedcomValidExport::structuresOf551Export()
{
    QFETCH(QString, path);
    if (!QFileInfo::exists(path))
        QSKIP("the file is not present");
    GedcomDocument document;
    QString error;
    // Only the missing data is handled here. Every other failure leaves its text in error and is
    // caught by the next check, so error has to start out empty.
    if (!reexportedDocument(path, 0, &document, &error) && error.startsWith(QStringLiteral("No GEDCOM data")))
        QSKIP("nothing to import");
    QVERIFY2(error.isEmpty(), qPrintable(error));
    static const QSet<QString> familyEvents = {"ANUL", "CENS", "DIV", "DIVF", "ENGA", "MARB",
                                               "MARC", "MARR", "MARL", "MARS", "RESI", "EVEN"};
    QStringList faults;
    // Collects all faults of a file instead of stopping at the first. The record's tag is handed
    // down unchanged, while the level grows by one at each step: 0 for the record, 1 for the lines
    // directly below it.
    std::function<void(const GedcomNode &, const QString &, int)> walk =
        [&](const GedcomNode &node, const QString &record, int level) {
            // A change date belongs to a record, so CHAN may stand at level 1. INDI.BIRT.CHAN
            // would be at level 2 and is reported.
            if (node.tag == u"CHAN" && level > 1)
                faults << QStringLiteral("line %1: CHAN at level %2").arg(node.lineNumber).arg(level);
            // An event line of a person or family is either empty or says Y. "1 BURI Willis
            // Cemetery" would be a fault, since such text belongs in a note. EVEN is left out
            // because its line may carry a text.
            if (level == 1 && (record == u"INDI" || record == u"FAM")
                && GedcomTagCatalog::isEventTag(node.tag) && node.tag != u"EVEN"
                && !node.value.isEmpty() && node.value != u"Y")
                faults << QStringLiteral("line %1: %2 %3").arg(node.lineNumber).arg(node.tag, node.value);
            // In a family the age has to say whose it is, so it goes below HUSB or WIFE of the
            // event. Only an AGE directly below the event is reported.
            if (level == 1 && record == u"FAM" && familyEvents.contains(node.tag)
                && node.hasChild(u"AGE"))
                faults << QStringLiteral("line %1: AGE under FAM.%2").arg(node.lineNumber).arg(node.tag);
            for (const GedcomNode &child : node.children)
                walk(child, record, level + 1);
        };
    for (const GedcomNode &record : document.records)
        walk(record, record.tag, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
}

void TestGedcomValidExport::gedcom7KeepsEveryStandardStructure()
{
    const QString path = m_root + QStringLiteral("/gedcom7/gedcom70/maximal70.ged");
    if (!QFileInfo::exists(path))
        QSKIP("the file is not present");
    QTemporaryDir dir;
    QString error;
    const QString exported = reexport(path, 1, dir, &error);
    QVERIFY2(!exported.isEmpty(), qPrintable(error));
    // Both files are reduced to their sets of tag paths before they are compared, so values, order
    // and repetition play no part here.
    const QSet<QString> before = standardTagPaths(path);
    const QSet<QString> after = standardTagPaths(exported);
    // The notes of a name and of a repository link are the owner's: the model's names and
    // links have none of their own.
    static const QRegularExpression knownGap(
        QStringLiteral("^INDI\\.NAME\\.S?NOTE|^SOUR\\.REPO\\.S?NOTE$"));
    QStringList lost;
    // The difference goes one way: paths the export adds are no fault here, only those it lacks.
    for (const QString &p : before - after)
        if (!knownGap.match(p).hasMatch())
            lost << p;
    // A QSet has no fixed order; sorting makes the log the same from run to run.
    lost.sort();
    for (const QString &p : lost)
        qWarning("lost %s", qPrintable(p));
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 structures lost").arg(lost.size())));
}

void TestGedcomValidExport::structuresWritten_data()
{
    // A path below the first record of its kind, and the value written there; a null value:
    // nothing may be written there.
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    // Null, not merely empty: structuresWritten() asks isNull(), so an empty text in a row would
    // demand a line that exists and has no value.
    const QString none;
    for (const int v : {0, 1}) {
        const char *name = v ? "7.0" : "5.5.1";
        QTest::addRow("%s: CHAN only on records", name) << v << "INDI.BIRT.CHAN" << none;
        // The burial's text moves into a note, which frees the event line for the Y that the next
        // row expects.
        QTest::addRow("%s: event text as a note", name) << v << "INDI.BURI.NOTE" << "Willis Cemetery";
        QTest::addRow("%s: event says Y", name) << v << "INDI.BURI" << "Y";
        QTest::addRow("%s: empty event says Y", name) << v << "INDI.CHR" << "Y";
        QTest::addRow("%s: age with units", name) << v << "INDI.DEAT.AGE" << "88y";
        // This family has its age on the marriage itself. It is kept as a note in words, and the
        // next row makes sure no AGE line appears beside it.
        QTest::addRow("%s: family age as a note", name) << v << "FAM.MARR.NOTE" << "Age: 30";
        QTest::addRow("%s: no age of a family", name) << v << "FAM.MARR.AGE" << none;
        // Pointers are compared without their @ signs, as the parser hands them over.
        QTest::addRow("%s: sealing names the family", name) << v << "INDI.SLGC.FAMC" << "F1";
    }
    QTest::newRow("7.0: no UID on ordinances") << 1 << "INDI.BAPL.UID" << none;
    QTest::newRow("7.0: no UID on associations") << 1 << "INDI.ASSO.UID" << none;
    // 7.0 has no INT dates. "INT 1900 (about then)" is divided into the plain date 1900 and a
    // PHRASE, while the 5.5.1 row further down expects it in one piece.
    QTest::newRow("7.0: no INT") << 1 << "INDI.BIRT.DATE" << "1900";
    QTest::newRow("7.0: interpretation as phrase") << 1 << "INDI.BIRT.DATE.PHRASE" << "about then";
    // A place cannot cite a source in 7.0, so the citation moves up to the event, where the next
    // row looks for it. In 5.5.1 it stays below PLAC.
    QTest::newRow("7.0: no citation of a place") << 1 << "INDI.BIRT.PLAC.SOUR" << none;
    QTest::newRow("7.0: the event cites instead") << 1 << "INDI.BIRT.SOUR" << "S1";
    // FILE holds a URL reference in 7.0, so the spaces become %20. The 5.5.1 row expects the same
    // path with its spaces.
    QTest::newRow("7.0: file as URL") << 1 << "OBJE.FILE" << "Sample%20Media/Ann%20Lee.jpg";
    // 7.0 declares an extension tag in the header by its name and a URI, separated by a space.
    QTest::newRow("7.0: extensions named") << 1 << "HEAD.SCHMA.TAG"
                                           << QString("_MIDN " + GedcomExporter::ExtensionTagURI + "MIDN");
    QTest::newRow("5.5.1: INT kept") << 0 << "INDI.BIRT.DATE" << "INT 1900 (about then)";
    QTest::newRow("5.5.1: place cites") << 0 << "INDI.BIRT.PLAC.SOUR" << "S1";
    QTest::newRow("5.5.1: file as it is") << 0 << "OBJE.FILE" << "Sample Media/Ann Lee.jpg";
}

void TestGedcomValidExport::structuresWritten()
{
    QFETCH(int, version);
    QFETCH(QString, path);
    QFETCH(QString, value);
    GedcomDocument document;
    const GedcomNode *found = exportedAt("export-rules.ged", version, path, &document);
    // Without this check a failed export would pass for every row that expects nothing, because
    // exportedAt() returns null then as well.
    QVERIFY(!document.records.empty());
    if (value.isNull()) {
        QVERIFY2(!found, qPrintable(found ? found->value : QString()));
    } else {
        QVERIFY(found);
        QCOMPARE(found->value, value);
    }
    // The other name's kind says OTHER once, not "OTHER" with the phrase "other".
    for (const GedcomNode &record : document.records)
        for (const GedcomNode *name : record.childrenWithTag(u"NAME"))
            if (const GedcomNode *type = name->child(u"TYPE"))
                QVERIFY(type->childValue(u"PHRASE").compare(u"other", Qt::CaseInsensitive) != 0);
}

void TestGedcomValidExport::keptBelowTheirLines_data()
{
    // Structures the model has no field for, below lines it keeps in its own way: they come
    // back below the same line, in both versions where the version has them.
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    for (const int v : {0, 1}) {
        const char *name = v ? "7.0" : "5.5.1";
        QTest::addRow("%s: surname prefix", name) << v << "INDI.NAME.SPFX" << "van der";
        QTest::addRow("%s: note of the change", name) << v << "INDI.CHAN.NOTE"
                                                     << "Checked against the register";
        QTest::addRow("%s: part of an address", name) << v << "REPO.ADDR.CITY" << "Leiden";
    }
    // These structures are tested for 7.0 alone, or have a row of their own for 5.5.1 where the
    // tags differ. A shared note, for example, is an SNOTE record in 7.0 and a NOTE record in
    // 5.5.1.
    QTest::newRow("7.0: status of a family link") << 1 << "INDI.FAMC.STAT" << "CHALLENGED";
    QTest::newRow("7.0: phrase of a partner") << 1 << "FAM.HUSB.PHRASE" << "The stepfather";
    QTest::newRow("7.0: medium of a call number") << 1 << "SOUR.REPO.CALN.MEDI" << "BOOK";
    QTest::newRow("7.0: phrase of an age") << 1 << "INDI.DEAT.AGE.PHRASE" << "Forty or so";
    QTest::newRow("7.0: time of a citation's date") << 1 << "INDI.DEAT.SOUR.DATA.DATE.TIME"
                                                    << "10:30";
    QTest::newRow("7.0: title of a media link") << 1 << "INDI.OBJE.TITL" << "Jan at the harbour";
    QTest::newRow("7.0: crop of a media link") << 1 << "INDI.OBJE.CROP.LEFT" << "20";
    QTest::newRow("7.0: a shared note is pointed at") << 1 << "INDI.SNOTE" << "N1";
    QTest::newRow("7.0: the shared note keeps its language") << 1 << "SNOTE.LANG" << "en";
    QTest::newRow("5.5.1: a shared note is pointed at") << 0 << "INDI.NOTE" << "N1";
    QTest::newRow("5.5.1: the shared note keeps its change") << 0 << "NOTE.CHAN.DATE"
                                                             << "3 MAR 2021";
    QTest::newRow("5.5.1: medium of a call number") << 0 << "SOUR.REPO.CALN.MEDI" << "BOOK";
}

void TestGedcomValidExport::keptBelowTheirLines()
{
    QFETCH(int, version);
    QFETCH(QString, path);
    QFETCH(QString, value);
    GedcomDocument document;
    const GedcomNode *found = exportedAt("kept-below-lines.ged", version, path, &document);
    // Every row here expects a line, so a null node is always a failure, and the path is shown to
    // say which line was lost.
    QVERIFY2(found, qPrintable(path));
    QCOMPARE(found->value, value);
}

void TestGedcomValidExport::sharedNotesAreWrittenOnce()
{
    // Two persons point at one record, which is written once; a copy that was edited since
    // says something of its own and is written in its place; with notes left out, nothing
    // points at a note.
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    QVERIFY(!importer.importFileAtPath(
        TestSupport::fixturePath(QStringLiteral("../core/gedcom/fixtures/kept-below-lines.ged"))));
    Person *anna = nullptr;
    // The context lists its persons as BaseObject pointers, so each is cast to read the name. The
    // check after the loop guards the use of anna below.
    for (BaseObject *p : context.allPersonsInContext())
        if (static_cast<Person *>(p)->firstName() == u"Anna")
            anna = static_cast<Person *>(p);
    QVERIFY(anna);
    // The edit has to come before the exports, since both read this context. If no note had the
    // searched text, nothing would change here and the comparison of inline_ would fail.
    for (BaseObject *note : anna->notes())
        if (note->value(QStringLiteral("text")).toString() == u"Anna's own note")
            note->setValue(QStringLiteral("text"), QStringLiteral("Anna's note, corrected"));
    for (const bool withNotes : {true, false}) {
        QTemporaryDir dir;
        GedcomExporter exporter(dir.filePath("t.ged"), &context);
        exporter.setGedcomVersion(1);
        exporter.setExportNotes(withNotes);
        QVERIFY(!exporter.exportGedcom());
        GedcomDocument document;
        QVERIFY(!GedcomParser().parseFileAtPath(dir.filePath("t.ged"), document));
        // Sorts the notes by how they are written: records of their own, pointers to such records,
        // and texts directly below a person or another record.
        QStringList records, pointers, inline_;
        for (const GedcomNode &record : document.records) {
            if (record.tag == u"SNOTE")
                records << record.xref + u' ' + record.value;
            for (const GedcomNode &child : record.children)
                if (child.tag == u"SNOTE")
                    pointers << child.value;
                else if (child.tag == u"NOTE")
                    inline_ << child.value;
        }
        if (!withNotes) {
            // The sum covers all three forms, so neither an unused record nor a pointer without
            // its target may remain.
            QCOMPARE(records.size() + pointers.size() + inline_.size(), 0);
            continue;
        }
        QCOMPARE(records, QStringList{"N1 Both lived at the harbour"});
        // Two pointers, one from each person, lead to the single record N1. The edited copy stands
        // apart as a text.
        QCOMPARE(pointers, (QStringList{"N1", "N1"}));
        QCOMPARE(inline_, QStringList{"Anna's note, corrected"});
    }
}

void TestGedcomValidExport::familyAgeGoesToThePartner()
{
    // With one partner the age is hers; with two, nobody can say whose it is.
    for (const bool both : {false, true}) {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        Person *wife = context.createNewPerson();
        wife->setGender(Person::Female);
        // A null man leaves the wife as the only partner, the case in which the age can be given
        // to someone.
        Family *family = context.createNewFamilyWithMan(both ? context.createNewPerson() : nullptr,
                                                        wife);
        FamilyEvent *marriage = family->addNewEventWithConclusionTypeIdentifier(
            QStringLiteral("_FamilyEvent_Marriage"));
        marriage->setValue(QStringLiteral("age"), QStringLiteral("30"));
        QTemporaryDir dir;
        GedcomExporter exporter(dir.filePath("t.ged"), &context);
        exporter.setGedcomVersion(1);
        QVERIFY(!exporter.exportGedcom());
        GedcomDocument document;
        QVERIFY(!GedcomParser().parseFileAtPath(dir.filePath("t.ged"), document));
        const GedcomNode *fam = nullptr;
        for (const GedcomNode &record : document.records)
            if (record.tag == u"FAM")
                fam = &record;
        QVERIFY(fam);
        // Holds in both rounds: whatever becomes of the age, it may not stand directly below the
        // marriage.
        QVERIFY(!fam->descendant(u"MARR.AGE"));
        // With two partners the text is kept as it was typed, "Age: 30". With one it becomes a
        // real AGE below WIFE, and so gets its unit: 30y.
        if (both)
            QCOMPARE(fam->descendant(u"MARR.NOTE")->value, QStringLiteral("Age: 30"));
        else
            QCOMPARE(fam->descendant(u"MARR.WIFE.AGE")->value, QStringLiteral("30y"));
    }
}

void TestGedcomValidExport::ages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("v551");
    QTest::addColumn<QString>("v70");
    QTest::newRow("years alone") << "88" << "88y" << "88y";
    QTest::newRow("already right") << "2y 3m" << "2y 3m" << "2y 3m";
    QTest::newRow("words") << "3 months" << "3m" << "3m";
    QTest::newRow("several words") << "2 years, 3 months and 4 days" << "2y 3m 4d" << "2y 3m 4d";
    // Weeks exist as a unit in 7.0 only. For 5.5.1 they are turned into days: 2 weeks give 14d.
    QTest::newRow("weeks") << "2 weeks" << "14d" << "2w";
    QTest::newRow("bound") << "< 8y" << "< 8y" << "< 8y";
    // A text that cannot be read as an age gives an empty result in both versions, not a guess.
    QTest::newRow("no age") << "about forty" << "" << "";
}

void TestGedcomValidExport::ages()
{
    QFETCH(QString, text);
    QFETCH(QString, v551);
    QFETCH(QString, v70);
    // The second argument chooses the rules: false for 5.5.1, true for 7.0.
    QCOMPARE(GedcomAge::normalized(text, false), v551);
    QCOMPARE(GedcomAge::normalized(text, true), v70);
}

// Keys made in the key sheets have generated identifiers: a place's FORM names its parts by the
// keys' GEDCOM tags or international names, and the source keys' tags carry their values, as
// far as the file stays valid.
void TestGedcomValidExport::templateKeysInTheExport_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("5.5.1") << 0;
    QTest::newRow("7.0") << 1;
}

void TestGedcomValidExport::templateKeysInTheExport()
{
    QFETCH(int, version);
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();

    // The setters work on the selected key. A new key has to be the selected one after
    // addNewKey(), or the names and tags below would end up on the wrong key.
    EditPlaceTemplateKeysController placeKeys(&context);
    placeKeys.start();
    BaseTemplateKey *municipality = placeKeys.addNewKey();
    QVERIFY(placeKeys.setNameOfSelectedKey(QStringLiteral("Gemeinde")));
    // Commas separate the parts in a place's FORM. The one inside this name must not reach the
    // file, or the form would name three parts for two values; "Municipality town" is expected.
    QVERIFY(placeKeys.setInternationalNameOfSelectedKey(QStringLiteral("Municipality, town")));
    BaseTemplateKey *canton = placeKeys.addNewKey();
    QVERIFY(placeKeys.setNameOfSelectedKey(QStringLiteral("Kanton")));
    // The tag wins over the name Kanton and is written in capitals, as STATE.
    QVERIFY(placeKeys.setGedcomTagOfSelectedKey(QStringLiteral("State")));
    // A tag with a line break would tear the GEDCOM line apart. It is refused and the earlier tag
    // stays, which the form checked below confirms.
    QVERIFY(!placeKeys.setGedcomTagOfSelectedKey(QStringLiteral("ST\nATE")));
    placeKeys.teardown();

    // Name, tag, value; the expected line of the source record ("" when nothing may be written).
    struct SourceKey { const char *name, *tag, *value, *line; };
    // Two of the five keys may be written. The lower-case _film comes out as _FILM, and AUTH is
    // used because the source has no author of its own.
    const SourceKey sourceKeys[] = {
        {"Film", "_film", "Film 1234", "_FILM Film 1234"},
        {"Compiler", "AUTH", "J. Hoskin", "AUTH J. Hoskin"},
        {"Heading", "TITL", "Another title", ""},       // the record's own title stays
        {"Remark", "NOTE", "Not a note", ""},           // no tag of the record
        {"Untagged", "", "No tag", ""},
    };
    BaseObject *source = context.createNewSourceAndAssignDefaultTemplate(false);
    source->setValue(QStringLiteral("title"), QStringLiteral("Parish register"));
    EditSourceTemplateKeysController keys(&context);
    keys.start();
    for (const SourceKey &k : sourceKeys) {
        BaseTemplateKey *key = keys.addNewKey();
        QVERIFY(keys.setNameOfSelectedKey(QLatin1String(k.name)));
        // An empty tag is accepted, since a key may go without one; its value is then not written.
        QVERIFY(keys.setGedcomTagOfSelectedKey(QLatin1String(k.tag)));
        // A value is an object of its own that links one source to one key, so both relations have
        // to be set.
        BaseObject *value = context.insertNewObject(QStringLiteral("SourceKeyValue"));
        value->setValue(QStringLiteral("value"), QLatin1String(k.value));
        value->setToOne(QStringLiteral("source"), source);
        value->setToOne(QStringLiteral("sourceTemplateKey"), key);
    }
    QVERIFY(!keys.setGedcomTagOfSelectedKey(QStringLiteral("HAS SPACE")));
    keys.teardown();

    auto *place = static_cast<Place *>(context.createNewPlace());
    place->setPlaceName(QStringLiteral("Altdorf, Uri"));
    // Values are stored under the identifiers of the keys, not under their names. The parts of the
    // place name follow the same order as the keys.
    place->setKeyValues({{municipality->identifier(), QStringLiteral("Altdorf")},
                         {canton->identifier(), QStringLiteral("Uri")}});
    Person *person = context.createNewPerson();
    person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
        ->setAssignedPlace(place);
    context.processPendingChanges();

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("keys.ged"));
    GedcomExporter exporter(out, &context);
    // No event cites this source, so the exporter is told to take all sources.
    exporter.useAllSources();
    exporter.setGedcomVersion(version);
    QVERIFY(!exporter.exportGedcom());
    GedcomDocument document;
    QVERIFY(!GedcomParser().parseFileAtPath(out, document));

    const GedcomNode *form = nullptr;
    const GedcomNode *sourceRecord = nullptr;
    for (const GedcomNode &record : document.records) {
        if (record.tag == u"INDI")
            form = record.descendant(QStringLiteral("BIRT.PLAC.FORM"));
        if (record.tag == u"SOUR")
            sourceRecord = &record;
    }
    QVERIFY(form);
    QCOMPARE(form->value, QStringLiteral("Municipality town, STATE"));
    QVERIFY(sourceRecord);
    QStringList lines;
    // Change dates, identifiers and creation dates are the exporter's own additions and are left
    // out. What remains must match exactly, so a line for Heading, Remark or Untagged would show
    // up here.
    for (const GedcomNode &child : sourceRecord->children)
        if (child.tag != u"CHAN" && child.tag != u"_UID" && child.tag != u"UID" && child.tag != u"CREA")
            lines << child.tag + u' ' + child.value;
    QStringList expected = {QStringLiteral("TITL Parish register")};
    for (const SourceKey &k : sourceKeys)
        if (*k.line)
            expected << QLatin1String(k.line);
    QCOMPARE(lines, expected);

    // The form's names come back as keys on import.
    ManagedObjectContext reimported;
    GedcomImporter importer(&reimported);
    importer.setShouldImportMedia(false);
    QVERIFY(!importer.importFileAtPath(out));
    const ObjectList places = reimported.allObjectsOfEntity(QStringLiteral("Place"));
    QCOMPARE(places.size(), qsizetype(1));
    const QVariantMap values = static_cast<Place *>(places.front())->keyValues();
    // The keys have new identifiers after the import, so the test compares the number of values
    // and their texts instead of looking them up by key.
    QCOMPARE(values.size(), 2);
    QVERIFY(values.values().contains(QStringLiteral("Altdorf")));
    QVERIFY(values.values().contains(QStringLiteral("Uri")));

    // The checks above hold without the validator, so its absence leaves out only this last part
    // instead of skipping the test.
    if (version == 1 && !validatorPath().isEmpty()) {
        // The first record is HEAD. _FILM is an extension tag, so a 7.0 file has to carry the
        // SCHMA structure that declares it.
        QVERIFY(document.records.front().descendant(QStringLiteral("SCHMA")));
        const QStringList errors = validatorErrors(out);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }
}

ALR_TEST_MAIN(TestGedcomValidExport)
#include "tst_gedcomvalidexport.moc"
