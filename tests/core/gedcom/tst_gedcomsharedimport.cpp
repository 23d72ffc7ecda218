#include "support/TestSupport.h"

#include "GedcomTestTree.h"

#include "SharedGedcomTestFiles.h"

#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomTreeAnalyzer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

// Imports the public GEDCOM test files kept beside the repository (not part of it) into
// packages: nothing crashes, the persons and families are those of the file, and what the
// import could not take over is reported.
class TestGedcomSharedImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void importEveryFile_data();
    void importEveryFile();
    void knownCounts_data();
    void knownCounts();
    void gedZipArchives_data();
    void gedZipArchives();
    void tortureMediaAndReexport();
    void everyFileRoundTrips_data();
    void everyFileRoundTrips();
    void everyFileKeepsItsLines_data();
    void everyFileKeepsItsLines();

private:
    QString m_root;
};

namespace {

struct Result
{
    int persons = 0;
    int families = 0;
    Error error;
    qsizetype issues = 0;
    qsizetype analyzerIssues = 0;
};

Result importFile(const QString &path, const QString &mediaFolder = QString(),
                  QTemporaryDir *keep = nullptr)
{
    QTemporaryDir local;
    QTemporaryDir &dir = keep ? *keep : local;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("Import.alrpkg")));
    Result r;
    if (package.open())
        return r;
    GedcomImporter importer(package.managedObjectContext());
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    if (!mediaFolder.isEmpty())
        importer.setPathToImportMedia(mediaFolder);
    importer.setActionForAnalyzerExecuteAction(
        [&r](GedcomImporter *imp, const std::function<void()> &completion) {
            GedcomImporterIssuesAnalyzer analyzer(imp);
            analyzer.analyze();
            r.analyzerIssues = analyzer.issues().totalCount()
                               + qsizetype(analyzer.unparsableTags().size());
            analyzer.resolve();
            completion();
        });
    r.error = importer.importFileAtPath(path);
    r.persons = package.managedObjectContext()->personCountInContext();
    r.families = package.managedObjectContext()->familyCountInContext();
    r.issues = importer.issues().totalCount();
    if (!r.error)
        r.error = package.save();
    return r;
}


} // namespace

void TestGedcomSharedImport::initTestCase()
{
    m_root = SharedGedcomTestFiles::root();
    if (!QFileInfo::exists(m_root))
        QSKIP("the shared GEDCOM test files are not present");
}

void TestGedcomSharedImport::importEveryFile_data()
{
    const QStringList paths = SharedGedcomTestFiles::allFiles(m_root);
    SharedGedcomTestFiles::addPathRows(m_root, paths);
}

void TestGedcomSharedImport::importEveryFile()
{
    QFETCH(QString, path);
    GedcomParser parser;
    parser.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    GedcomDocument document;
    QVERIFY(!parser.parseFileAtPath(path, document));
    const Result r = importFile(path);
    const qsizetype indi = document.countRecords(u"INDI");
    const qsizetype fam = document.countRecords(u"FAM");
    bool anyRecord = false;
    for (const GedcomNode &record : document.records)
        anyRecord = anyRecord
                    || (record.tag != u"HEAD" && record.tag != u"SUBM" && record.tag != u"SUBN");
    if (!anyRecord) {
        // A header with a submitter or a note is an empty tree; a header alone is nothing.
        const bool something = document.countRecords(u"SUBM") > 0
                               || (document.header() && document.header()->hasChild(u"NOTE"));
        if (something)
            QVERIFY2(!r.error, qPrintable(r.error.localizedDescription()));
        else
            QVERIFY(r.error.is(GedcomImporter::ErrorDomain, GedcomImporter::NothingImported));
        return;
    }
    QVERIFY2(!r.error, qPrintable(r.error.localizedDescription()));
    QCOMPARE(r.persons, int(indi));
    QCOMPARE(r.families, int(fam));
    // What the tree analysis of the file finds is not lost on the way.
    GedcomTreeAnalyzer analyzer(document);
    if (analyzer.analyze())
        QVERIFY(r.issues > 0 || r.analyzerIssues > 0);
}

void TestGedcomSharedImport::knownCounts_data()
{
    SharedGedcomTestFiles::addKnownCountRows({
        {"torture/TGC551.ged", 15, 7},
        {"torture/TGC55CLF.ged", 15, 7},
        {"torture/allged.ged", 8, 4},
        {"torture/customtagstorture.ged", 3, 2},
        {"torture/RelationshipTestExtended.ged", 70, 31},
        {"encodings/willis.ged", 761, 293},
        {"encodings/willis-ansel.ged", 761, 293},
        {"encodings/willis-unicode-bigendian.ged", 761, 293},
        {"encodings/ANSEL.GED", 35, 1},
        {"encodings/utf8_cr_nobom.ged", 10, 4},
        {"gedcom7/gedcom70/maximal70.ged", 4, 2},
    });
}

void TestGedcomSharedImport::knownCounts()
{
    QFETCH(QString, file);
    QFETCH(int, persons);
    QFETCH(int, families);
    const Result r = importFile(m_root + u'/' + file);
    QVERIFY(!r.error);
    QCOMPARE(r.persons, persons);
    QCOMPARE(r.families, families);
}

void TestGedcomSharedImport::gedZipArchives_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("persons");
    QTest::newRow("maximal70.gdz") << QStringLiteral("gedcom7/gedcom70/maximal70.gdz") << 4;
    QTest::newRow("minimal70.gdz") << QStringLiteral("gedcom7/gedcom70/minimal70.gdz") << 0;
}

void TestGedcomSharedImport::gedZipArchives()
{
    QFETCH(QString, file);
    QFETCH(int, persons);
    if (!QFileInfo::exists(m_root + u'/' + file))
        QSKIP("archive not present");
    QTemporaryDir dir;
    GedZipUnarchiver unarchiver(m_root + u'/' + file);
    QString ged;
    QString media;
    unarchiver.unarchiveGedZipToURL(dir.filePath("unpacked"), nullptr,
                                    [&](const QString &g, const QString &m, const Error &e) {
                                        QVERIFY(!e);
                                        ged = g;
                                        media = m;
                                    });
    QVERIFY(!ged.isEmpty());
    const Result r = importFile(ged, media);
    if (persons == 0) {
        QVERIFY(r.error.is(GedcomImporter::ErrorDomain, GedcomImporter::NothingImported));
    } else {
        QVERIFY(!r.error);
        QCOMPARE(r.persons, persons);
    }
    unarchiver.cleanUpAllUnarchivedURLs();
    QVERIFY(!QFileInfo::exists(dir.filePath("unpacked")));
}

void TestGedcomSharedImport::tortureMediaAndReexport()
{
    // The torture file links media files beside it, some missing on purpose: those found are
    // copied into the package, the others reported. The tree then goes out and in again.
    QTemporaryDir dir;
    const QString path = m_root + QStringLiteral("/torture/TGC551.ged");
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("T.alrpkg")));
    QVERIFY(!package.open());
    GedcomImporter importer(package.managedObjectContext());
    QVERIFY(!importer.importFileAtPath(path));
    QVERIFY(importer.statistics().mediaFilesCopied > 0);
    QVERIFY(importer.issues().contains(GedcomIssue::Kind::MissingMediaFile));
    QCOMPARE(QDir(package.mediaFolderPath()).entryList(QDir::Files).size(),
             importer.statistics().mediaFilesCopied);

    GedcomExporter exporter(dir.filePath("out/T.ged"), &package);
    exporter.useAllSources();
    QVERIFY(!exporter.exportGedcom());
    const Result again = importFile(dir.filePath("out/T.ged"));
    QVERIFY(!again.error);
    QCOMPARE(again.persons, 15);
    QCOMPARE(again.families, 7);
}

namespace {

enum class Reexport { Written, NothingImported, ExportFailed };

// Imports the file with the importer and writes it to "t.ged" in the folder, in the version
// (the file's own when negative).
Reexport reexport(GedcomImporter &importer, const QString &path, int version,
                  const QTemporaryDir &dir)
{
    importer.setShouldImportMedia(false);
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    if (importer.importFileAtPath(path))
        return Reexport::NothingImported;
    GedcomExporter exporter(dir.filePath("t.ged"), importer.managedObjectContext());
    exporter.useAllSources();
    exporter.useAllStories();
    exporter.setGedcomVersion(version >= 0 ? version
                              : importer.version() == GedcomVersion::Gedcom70 ? 1 : 0);
    return exporter.exportGedcom() ? Reexport::ExportFailed : Reexport::Written;
}

} // namespace

void TestGedcomSharedImport::everyFileRoundTrips_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("version");
    for (const QString &path : SharedGedcomTestFiles::allFiles(m_root))
        for (const int version : {0, 1})
            QTest::addRow("%s %s", qPrintable(QDir(m_root).relativeFilePath(path)),
                          version ? "7.0" : "5.5.1")
                << path << version;
}

void TestGedcomSharedImport::everyFileRoundTrips()
{
    // What came in goes out in either version and comes in again the same.
    QFETCH(QString, path);
    QFETCH(int, version);
    ManagedObjectContext first;
    GedcomImporter importer(&first);
    QTemporaryDir dir;
    const Reexport result = reexport(importer, path, version, dir);
    if (result == Reexport::NothingImported)
        QSKIP("nothing to import");
    QVERIFY(result == Reexport::Written);
    ManagedObjectContext second;
    GedcomImporter again(&second);
    again.setShouldImportMedia(false);
    QVERIFY(!again.importFileAtPath(dir.filePath("t.ged")));
    QStringList before = GedcomTestTree::countsAndNotes(&first);
    QStringList after = GedcomTestTree::countsAndNotes(&second);
    if ((version == 1) != (importer.version() == GedcomVersion::Gedcom70)) {
        // In the other version the records come back in the same numbers; structures one
        // version has and the other has not come back as notes.
        const auto counts = [](const QStringList &list) {
            QStringList out = list.mid(0, 12);
            out.removeIf([](const QString &line) { return line.startsWith(u"Note "); });
            return out;
        };
        before = counts(before);
        after = counts(after);
    }
    if (before != after) {
        const auto a = QSet<QString>(before.begin(), before.end());
        const auto b = QSet<QString>(after.begin(), after.end());
        qWarning() << "lost:" << (a - b).values() << "gained:" << (b - a).values();
    }
    QCOMPARE(after, before);
}

namespace {

// How many lines stand at each path of tags below the records ("INDI.NAME.SOUR.PAGE"), the
// header, change dates, unique IDs and continuation lines (which each writer breaks in its own
// way) left out.
QMap<QString, int> tagPathCounts(const QString &path)
{
    GedcomParser parser;
    parser.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    GedcomDocument document;
    parser.parseFileAtPath(path, document);
    QMap<QString, int> counts;
    std::function<void(const GedcomNode &, const QString &)> walk =
        [&](const GedcomNode &node, const QString &prefix) {
            static const QSet<QString> ignored = {"CHAN", "_UID", "UID", "CONC", "CONT"};
            if (ignored.contains(node.tag))
                return;
            const QString p = prefix.isEmpty() ? node.tag : prefix + u'.' + node.tag;
            ++counts[p];
            for (const GedcomNode &child : node.children)
                walk(child, p);
        };
    for (const GedcomNode &record : document.records)
        if (record.tag != u"HEAD" && record.tag != u"TRLR")
            walk(record, QString());
    return counts;
}

} // namespace

void TestGedcomSharedImport::everyFileKeepsItsLines_data()
{
    SharedGedcomTestFiles::addPathRows(m_root, SharedGedcomTestFiles::allFiles(m_root));
}

void TestGedcomSharedImport::everyFileKeepsItsLines()
{
    // Written back in its own version, a file has as many lines at each path of tags as it
    // had: a count of records or notes would not see a line that moved. The paths below must
    // all come back; any other change is listed.
    static const QRegularExpression kept(QStringLiteral(
        "^FAM\\.CHIL\\._[FM]REL$|\\.FAMC\\.PEDI"
        "|^INDI\\.(NAME|SEX)\\.SOUR(\\.(PAGE|DATA|DATA\\.TEXT|DATA\\.DATE|QUAY|OBJE|NOTE|_LINK))?$"
        "|^(INDI|FAM|SOUR|REPO|NOTE|SUBM)(\\..*)?\\.RIN$"
        "|^OBJE\\.FILE\\._(DATE|TEXT)$|^INDI\\._PHOTO$|^INDI\\.NAME\\._(PRIM|AKA)$"
        "|^FAM\\.(HUSB|WIFE|CHIL)\\._PREF$|^INDI\\.NUMB$|\\.SOUR\\.REF$"));
    QFETCH(QString, path);
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    QTemporaryDir dir;
    const Reexport result = reexport(importer, path, -1, dir);
    if (result == Reexport::NothingImported)
        QSKIP("nothing to import");
    QVERIFY(result == Reexport::Written);
    const QMap<QString, int> before = tagPathCounts(path);
    const QMap<QString, int> after = tagPathCounts(dir.filePath("t.ged"));
    QStringList lost;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString &key : keys) {
        const int was = before.value(key);
        const int is = after.value(key);
        if (was == is)
            continue;
        qInfo("%s %d -> %d", qPrintable(key), was, is);
        // A line that went with the structure above it is that structure's loss.
        const QString above = key.section(u'.', 0, -2);
        if (is < was && kept.match(key).hasMatch() && after.value(above) >= before.value(above))
            lost << QStringLiteral("%1: %2 of %3 lines lost").arg(key).arg(was - is).arg(was);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
}

ALR_TEST_MAIN(TestGedcomSharedImport)
#include "tst_gedcomsharedimport.moc"
