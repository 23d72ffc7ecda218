/*
 * Builds a tree in one package, exports it to a GEDCOM file, imports that file into a second,
 * empty package and compares the two. The comparison rests on GedcomTestTree::signature, a list of
 * strings taken from a context and its media folder, so a difference in either shows up as a
 * differing line. The first two tests vary the format and the shape of the tree; the last one adds
 * a save and a reopening of the imported package. Each package must be opened before its context
 * is used, and the expected signature is taken before the step under test.
 */
#include "support/TestSupport.h"

#include "GedcomTestTree.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QTemporaryDir>

// A generated tree written as GEDCOM and read back again must come back the same.
class TestGedcomRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void generatedTreeRoundTrip_data();
    void generatedTreeRoundTrip();
    void savedPackageRoundTrip();
};

using Names = GedcomTestTree::Names;

void TestGedcomRoundTrip::roundTrip_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("lineFeed");

    // The version is 0 for 5.5.1 and 1 for 7.0. The names column goes with the encoding: roundTrip
    // allows no substituted characters, so a row must not ask for names its encoding cannot hold,
    // such as Unicode names in ASCII.
    QTest::newRow("5.5.1 UTF-8") << 0 << GedcomEncoding::Utf8 << int(Names::Unicode) << 0;
    QTest::newRow("5.5.1 UTF-16") << 0 << GedcomEncoding::Utf16 << int(Names::Unicode) << 1;
    QTest::newRow("5.5.1 ASCII") << 0 << GedcomEncoding::Ascii << int(Names::Ascii) << 2;
    QTest::newRow("5.5.1 Mac Roman") << 0 << GedcomEncoding::MacRoman << int(Names::Latin) << 0;
    QTest::newRow("5.5.1 Windows-1252") << 0 << GedcomEncoding::WindowsLatin1 << int(Names::Latin)
                                         << 1;
    QTest::newRow("5.5.1 ANSEL") << 0 << GedcomEncoding::Ansel << int(Names::Latin) << 0;
    QTest::newRow("7.0") << 1 << GedcomEncoding::Utf8 << int(Names::Unicode) << 1;
}

void TestGedcomRoundTrip::roundTrip()
{
    QFETCH(int, version);
    QFETCH(int, encoding);
    QFETCH(int, names);
    QFETCH(int, lineFeed);

    QTemporaryDir dir;
    // Declared after the temporary folder and therefore destroyed before it, so the package is
    // gone by the time the folder is removed.
    CoreDataPackageController original(QUrl::fromLocalFile(dir.filePath("Original.alrpkg")));
    QVERIFY(!original.open());
    GedcomTestTree::build(original.managedObjectContext(), 2500, Names(names),
                          original.mediaFolderPath());
    // Taken before the export, so a change the exporter made to its own source tree would also
    // show up as a difference.
    const QStringList expected =
        GedcomTestTree::signature(original.managedObjectContext(), original.mediaFolderPath());

    const QString path = dir.filePath("export/Tree.ged");
    GedcomExporter exporter(path, &original);
    exporter.useAllSources();
    exporter.useAllStories();
    exporter.setEncoding(encoding);
    exporter.setGedcomVersion(version);
    exporter.setLineFeedCharater(lineFeed);
    const Error exportError = exporter.exportGedcom();
    QVERIFY2(!exportError, qPrintable(exportError.localizedDescription()));
    QCOMPARE(exporter.statistics().persons, 2500);
    // A substituted character would be lost for good and surface later as a puzzling signature
    // difference; checking the count here names the cause first.
    QCOMPARE(exporter.statistics().substitutions, 0);
    QVERIFY(QFileInfo::exists(exporter.mediaFolderPath() + "/portrait 1.png"));

    // The file is what it claims to be.
    GedcomDocument document;
    QVERIFY(!GedcomParser().parseFileAtPath(path, document));
    // A 7.0 file must be UTF-8 whatever encoding was set, while a 5.5.1 file must be recognised as
    // the one the row asked for.
    QCOMPARE(document.encoding, version == 1 ? GedcomEncoding::Utf8 : encoding);
    // No issue at all is tolerated: the first one ends the test, with its description as the
    // message.
    for (const GedcomIssue &issue : document.issues.issues())
        QVERIFY2(false, qPrintable(issue.description()));

    CoreDataPackageController copy(QUrl::fromLocalFile(dir.filePath("Copy.alrpkg")));
    QVERIFY(!copy.open());
    GedcomImporter importer(copy.managedObjectContext());
    bool asked = false;
    // Accepting the proposal lets the import run on, but the flag turns any question into a
    // failure below: the encoding of an exported file must be clear without asking the user.
    importer.setAskForCustomGEDCOMEncoding([&](int proposed, int) {
        asked = true;
        return proposed;
    });
    const Error importError = importer.importFileAtPath(path);
    QVERIFY2(!importError, qPrintable(importError.localizedDescription()));
    QVERIFY(!asked);
    QVERIFY2(importer.unparsedNodes().empty(), "every tag the exporter writes is read back");
    for (const GedcomIssue &issue : importer.issues().issues())
        QVERIFY2(false, qPrintable(issue.description()));

    const QStringList actual =
        GedcomTestTree::signature(copy.managedObjectContext(), copy.mediaFolderPath());
    // Prints only the first differing line, which is easier to read than two whole lists. When one
    // list is just the beginning of the other, the loop finds nothing to print and the size
    // comparison below reports the difference.
    if (actual != expected) {
        for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
            if (actual[i] != expected[i]) {
                qWarning().noquote() << "expected:" << expected[i] << "\nactual:  " << actual[i];
                break;
            }
    }
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual, expected);
}

void TestGedcomRoundTrip::generatedTreeRoundTrip_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("5.5.1") << 0;
    QTest::newRow("7.0") << 1;
}

void TestGedcomRoundTrip::generatedTreeRoundTrip()
{
    // The model's own generator makes trees of another shape than ours.
    QFETCH(int, version);
    QTemporaryDir dir;
    CoreDataPackageController original(QUrl::fromLocalFile(dir.filePath("Original.alrpkg")));
    QVERIFY(!original.open());
    SyntheticTreeOptions options;
    options.personCount = 3000;
    // A fixed seed gives both version rows the same generator options, so a failure in just one of
    // them points to the format.
    options.seed = 7;
    const SyntheticTreeStatistics made =
        SyntheticTreeGenerator::generate(original.managedObjectContext(), options);
    QCOMPARE(made.persons, 3000);
    const QStringList expected =
        GedcomTestTree::signature(original.managedObjectContext(), original.mediaFolderPath());
    const QString path = dir.filePath("Tree.ged");
    GedcomExporter exporter(path, &original);
    exporter.useAllSources();
    exporter.setGedcomVersion(version);
    QVERIFY(!exporter.exportGedcom());
    CoreDataPackageController copy(QUrl::fromLocalFile(dir.filePath("Copy.alrpkg")));
    QVERIFY(!copy.open());
    GedcomImporter importer(copy.managedObjectContext());
    QVERIFY(!importer.importFileAtPath(path));
    QVERIFY(importer.unparsedNodes().empty());
    const QStringList actual =
        GedcomTestTree::signature(copy.managedObjectContext(), copy.mediaFolderPath());
    if (actual != expected) {
        for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
            if (actual[i] != expected[i]) {
                qWarning().noquote() << "expected:" << expected[i] << "\nactual:  " << actual[i];
                break;
            }
    }
    QCOMPARE(actual, expected);
}

void TestGedcomRoundTrip::savedPackageRoundTrip()
{
    // The imported tree survives a save and a fresh open unchanged.
    QTemporaryDir dir;
    CoreDataPackageController original(QUrl::fromLocalFile(dir.filePath("A.alrpkg")));
    QVERIFY(!original.open());
    GedcomTestTree::build(original.managedObjectContext(), 300, Names::Unicode,
                          original.mediaFolderPath());
    const QString path = dir.filePath("Tree.ged");
    GedcomExporter exporter(path, &original);
    // Sources and stories are not selected here. That cannot fail the test, because the expected
    // signature comes from the imported package and not from this one.
    QVERIFY(!exporter.exportGedcom());

    const QUrl url = QUrl::fromLocalFile(dir.filePath("B.alrpkg"));
    QStringList expected;
    {
        // The inner scope ends this controller before the same package is opened again, so the
        // second one has to read the tree from disk.
        CoreDataPackageController b(url);
        QVERIFY(!b.open());
        GedcomImporter importer(b.managedObjectContext());
        QVERIFY(!importer.importFileAtPath(path));
        // Taken from the live context before the save, so the comparison at the end covers both
        // the writing and the reading of the package.
        expected = GedcomTestTree::signature(b.managedObjectContext(), b.mediaFolderPath());
        QVERIFY(!b.save());
        b.close();
    }
    CoreDataPackageController reopened(url);
    QVERIFY(!reopened.open());
    QCOMPARE(GedcomTestTree::signature(reopened.managedObjectContext(), reopened.mediaFolderPath()),
             expected);
}

ALR_TEST_MAIN(TestGedcomRoundTrip)
#include "tst_gedcomroundtrip.moc"
