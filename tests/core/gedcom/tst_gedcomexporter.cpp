/*
 * Exports one small family tree to GEDCOM with different options set and reads the result back to
 * see what each option left out or changed. Before each test, init builds a package in a temporary
 * folder: a generated tree plus three persons that the tests look up by name. exportWith applies
 * the options, writes the file and gives back its path; read parses that path into a document,
 * which the tests query by tag. Where a parsed document would not show enough, the tests search
 * the raw bytes instead. The last tests send the file through a GEDZIP archive into a second
 * package and try targets that cannot be exported.
 */
#include "support/TestSupport.h"

#include "GedcomTestTree.h"

#include "core/gedcom/GedZipCreator.h"
#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomTreeAnalyzer.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QTemporaryDir>

// The export options: what each one leaves out or changes, and that the file stays valid.
class TestGedcomExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void validFile_data();
    void validFile();
    void hidePrivateAndLiving();
    void chosenPersons();
    void mediaKinds_data();
    void mediaKinds();
    void dateFormats_data();
    void dateFormats();
    void changeDates_data();
    void changeDates();
    void notesOffAndEscapes();
    void gedZipRoundTrip();
    void unwritableTarget();

private:
    // configure runs after the defaults are set and before anything is written, so it has the last
    // word on the options.
    QString exportWith(const std::function<void(GedcomExporter &)> &configure);
    GedcomDocument read(const QString &path);

    // Declared before the package whose files lie in this folder: members are destroyed in reverse
    // order, so the package goes first even without cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CoreDataPackageController> m_package;
    // These three persons are created in the context of m_package, so the pointers are good only
    // from init to cleanup; init sets them anew for each test.
    Person *m_living = nullptr;
    Person *m_dead = nullptr;
    Person *m_private = nullptr;
};

namespace {

// Matches the start of the NAME value, so the surname may follow, and takes the first match in
// file order. The pointer leads into the document passed in: it must not be used once that
// document is gone or has been assigned again. Null means that no person has the name.
const GedcomNode *recordNamed(const GedcomDocument &d, const QString &given)
{
    for (const GedcomNode &r : d.records)
        if (r.tag == u"INDI" && r.childValue(u"NAME").startsWith(given))
            return &r;
    return nullptr;
}

} // namespace

void TestGedcomExporter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_package = std::make_unique<CoreDataPackageController>(
        QUrl::fromLocalFile(m_dir->filePath("Tree.alrpkg")));
    // An Error counts as true when something went wrong, so the negated call checks for success.
    QVERIFY(!m_package->open());
    ManagedObjectContext *ctx = m_package->managedObjectContext();
    // The generated tree supplies 40 persons; the three added below bring the number of INDI
    // records in a full export to 43.
    GedcomTestTree::build(ctx, 40, GedcomTestTree::Names::Latin, m_package->mediaFolderPath());
    m_living = ctx->createNewPerson();
    m_living->setFirstName("Living");
    // A birth and no death event: this is the person whose details the option for living persons
    // has to remove.
    m_living->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth")->setDate("1 JAN 1990");
    BaseObject *note = ctx->insertNewObject("Note");
    note->setValue("text", "Secret of the living");
    m_living->addToMany("notes", note);
    m_dead = ctx->createNewPerson();
    m_dead->setFirstName("Dead");
    // The death event keeps this person out of the living ones, so the details must survive the
    // option that hides those.
    m_dead->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate("1900");
    m_private = ctx->createNewPerson();
    m_private->setFirstName("Hidden");
    // The private mark is what hides this person; a death event is added so that being alive is
    // not the reason.
    m_private->setIsPrivate(true);
    m_private->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate("1901");
    // This family gives both partners a FAMS line, and it is the one family left when only these
    // two persons are exported.
    ctx->createNewFamilyWithMan(m_dead, m_living);
    // A private event on a person who is not private: only the burial may disappear, not the
    // person or the death.
    PersonEvent *privateEvent = m_dead->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Burial");
    privateEvent->setDate("1902");
    privateEvent->setIsPrivate(true);
}

void TestGedcomExporter::cleanup()
{
    // The package goes first because its files lie in the temporary folder, which is deleted by
    // the second reset.
    m_package.reset();
    m_dir.reset();
}

// Returns the path of the written file, or an empty string after logging the error when the export
// fails.
QString TestGedcomExporter::exportWith(const std::function<void(GedcomExporter &)> &configure)
{
    // The counter gives each export a folder of its own, such as out1 and out2, so two exports in
    // one test never share files. The file itself is called Tree.ged every time, and the name of
    // the media folder depends on that.
    static int n = 0;
    const QString path = m_dir->filePath(QStringLiteral("out%1/Tree.ged").arg(++n));
    GedcomExporter exporter(path, m_package.get());
    exporter.useAllSources();
    configure(exporter);
    const Error error = exporter.exportGedcom();
    if (error)
        qWarning() << error;
    return error ? QString() : path;
}

GedcomDocument TestGedcomExporter::read(const QString &path)
{
    GedcomDocument d;
    GedcomParser().parseFileAtPath(path, d);
    return d;
}

void TestGedcomExporter::validFile_data()
{
    // The numbers are the exporter's own version values, and the parsed document reports the same
    // ones: 0 for 5.5.1 and 1 for 7.0.
    QTest::addColumn<int>("version");
    QTest::newRow("5.5.1") << 0;
    QTest::newRow("7.0") << 1;
}

void TestGedcomExporter::validFile()
{
    QFETCH(int, version);
    const QString path = exportWith([&](GedcomExporter &e) { e.setGedcomVersion(version); });
    QVERIFY(!path.isEmpty());
    const GedcomDocument d = read(path);
    QVERIFY(d.issues.isEmpty());
    QCOMPARE(int(d.version), version);
    GedcomTreeAnalyzer analyzer(d);
    analyzer.analyze();
    // Only our own extension tags are unknown to the standard; no pointer is broken, no date
    // fails to read.
    QVERIFY(!analyzer.issues().contains(GedcomIssue::Kind::BrokenPointer));
    QVERIFY(!analyzer.issues().contains(GedcomIssue::Kind::InvalidDate));
    QVERIFY(!analyzer.issues().contains(GedcomIssue::Kind::MisplacedTag));
    QVERIFY(!analyzer.issues().contains(GedcomIssue::Kind::DuplicateXref));
    for (const auto &tag : analyzer.unparsableTags())
        QVERIFY2(tag->tag().startsWith(u'_'), qPrintable(tag->path()));
    QCOMPARE(d.countRecords(u"INDI"), qsizetype(43));
    // The tree has no author: 5.5.1 needs a submitter all the same, 7.0 leaves it out.
    QCOMPARE(d.countRecords(u"SUBM"), qsizetype(version == 1 ? 0 : 1));
    QCOMPARE(QList<int>(GedcomExporter::allAvailableGEDCOMVersionEnumNumbers()), (QList<int>{0, 1}));
    QCOMPARE(GedcomExporter::localizedStringForGedcomVersion(1), QStringLiteral("GEDCOM 7.0"));
}

void TestGedcomExporter::hidePrivateAndLiving()
{
    // The export without options comes first and shows that birth, private mark and burial are
    // written at all; otherwise their absence below would prove nothing.
    const QString plain = exportWith([](GedcomExporter &) {});
    GedcomDocument d = read(plain);
    QVERIFY(recordNamed(d, "Living")->hasChild(u"BIRT"));
    QCOMPARE(recordNamed(d, "Hidden")->childValue(u"RESN"), QStringLiteral("privacy"));
    QCOMPARE(recordNamed(d, "Dead")->childrenWithTag(u"BURI").size(), size_t(1));

    const QString hidden = exportWith([](GedcomExporter &e) {
        e.setHideInfoMarkedAsPrivate(true);
        e.setHideLivingPersonDetails(true);
    });
    // The assignment replaces the records of the first export, so nodes found before this line are
    // no longer valid.
    d = read(hidden);
    const GedcomNode *living = recordNamed(d, "Living");
    QVERIFY(living);
    QVERIFY(!living->hasChild(u"BIRT"));
    QVERIFY(!living->hasChild(u"NOTE"));
    QVERIFY(living->hasChild(u"FAMS")); // the tree keeps its shape
    QVERIFY(!recordNamed(d, "Hidden"));
    // The private person keeps a record, with "Private" in place of the name and without the
    // death, so links to it still have a target.
    const GedcomNode *priv = recordNamed(d, "Private");
    QVERIFY(priv && !priv->hasChild(u"DEAT"));
    const GedcomNode *dead = recordNamed(d, "Dead");
    QVERIFY(dead->hasChild(u"DEAT"));
    QVERIFY(!dead->hasChild(u"BURI"));
    QByteArray bytes;
    QVERIFY(!GedcomParser::readFile(hidden, bytes));
    // Searching the raw bytes also finds the text if it was written somewhere other than under the
    // person.
    QVERIFY(!bytes.contains("Secret of the living"));
}

void TestGedcomExporter::chosenPersons()
{
    const QString path = exportWith([&](GedcomExporter &e) {
        e.setPersonsArray({m_dead, m_living});
    });
    const GedcomDocument d = read(path);
    // Two of the 43 persons are chosen. The family that joins them comes along, and no pointer may
    // lead to one of the 41 left out.
    QCOMPARE(d.countRecords(u"INDI"), qsizetype(2));
    QCOMPARE(d.countRecords(u"FAM"), qsizetype(1));
    GedcomTreeAnalyzer analyzer(d);
    analyzer.analyze();
    QVERIFY(!analyzer.issues().contains(GedcomIssue::Kind::BrokenPointer));
}

void TestGedcomExporter::mediaKinds_data()
{
    // The test tree has three pictures and one web link. Mode 2 writes the records and copies the
    // files, mode 1 writes the records alone and mode 0 drops the pictures, so 4 records become 1.
    // Without web links 3 remain.
    QTest::addColumn<int>("pictureMode");
    QTest::addColumn<bool>("urls");
    QTest::addColumn<int>("objeRecords");
    QTest::addColumn<int>("files");
    QTest::newRow("everything") << 2 << true << 4 << 3;
    QTest::newRow("links only") << 1 << true << 4 << 0;
    QTest::newRow("no pictures") << 0 << true << 1 << 0;
    QTest::newRow("no web links") << 2 << false << 3 << 3;
}

void TestGedcomExporter::mediaKinds()
{
    QFETCH(int, pictureMode);
    QFETCH(bool, urls);
    QFETCH(int, objeRecords);
    QFETCH(int, files);
    QString mediaFolder;
    const QString path = exportWith([&](GedcomExporter &e) {
        e.setMediaPictureExportMode(pictureMode);
        e.setExportMediaURLs(urls);
        // The exporter lives only inside exportWith, so its media folder has to be picked up here.
        mediaFolder = e.mediaFolderPath();
    });
    const GedcomDocument d = read(path);
    QCOMPARE(d.countRecords(u"OBJE"), qsizetype(objeRecords));
    QCOMPARE(QDir(mediaFolder).entryList(QDir::Files).size(), files);
    // The folder is named after the exported file: Tree.ged gives "Tree Media".
    QCOMPARE(QFileInfo(mediaFolder).fileName(), QStringLiteral("Tree Media"));
}

void TestGedcomExporter::dateFormats_data()
{
    // Mode 0 writes dates by the GEDCOM grammar, mode 1 leaves them as typed. A text that is no
    // date becomes a phrase: 5.5.1 puts it in round brackets and turns inner ones square, while
    // 7.0 leaves the value empty and adds a PHRASE line.
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("gedcom, 5.5.1") << 0 << 0 << "abt 1850" << "ABT 1850" << "";
    QTest::newRow("as entered") << 0 << 1 << "abt 1850" << "abt 1850" << "";
    QTest::newRow("phrase 5.5.1") << 0 << 0 << "spring (late)" << "(spring [late])" << "";
    QTest::newRow("phrase 7.0") << 1 << 0 << "in the spring" << "" << "in the spring";
    QTest::newRow("julian 7.0") << 1 << 0 << "@#DJULIAN@ 5 MAR 1700" << "JULIAN 5 MAR 1700" << "";
}

void TestGedcomExporter::dateFormats()
{
    QFETCH(int, version);
    QFETCH(int, mode);
    QFETCH(QString, entered);
    QFETCH(QString, written);
    QFETCH(QString, phrase);
    // Changes the date of the death event that init made, so the export holds a single DEAT with
    // the text of this row.
    auto *e = static_cast<Event *>(m_dead->deathEvent());
    e->setDate(entered);
    const QString path = exportWith([&](GedcomExporter &x) {
        x.setGedcomVersion(version);
        x.setDateFormatMode(mode);
    });
    const GedcomDocument d = read(path);
    const GedcomNode *date = recordNamed(d, "Dead")->descendant(u"DEAT.DATE");
    // The DATE line must be there even when its value is empty, since the 7.0 phrase hangs below
    // it.
    QVERIFY(date);
    QCOMPARE(date->value, written);
    QCOMPARE(date->childValue(u"PHRASE"), phrase);
}

void TestGedcomExporter::changeDates_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QDateTime>("changed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const auto utc = [](int y, int m, int d, int h, int min, int s, int ms) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::UTC);
    };
    QTest::newRow("epoch") << 0 << utc(1970, 1, 1, 0, 0, 0, 0) << "1 JAN 1970" << "00:00:00";
    // This moment is -1 ms since the epoch. Rounding towards zero would give 1 JAN 1970, so the
    // row holds the conversion to rounding down. Likewise 13:05:09.500 is written as 13:05:09.
    QTest::newRow("just before the epoch")
        << 0 << utc(1969, 12, 31, 23, 59, 59, 999) << "31 DEC 1969" << "23:59:59";
    QTest::newRow("leap day, afternoon")
        << 0 << utc(2000, 2, 29, 13, 5, 9, 500) << "29 FEB 2000" << "13:05:09";
    QTest::newRow("long ago") << 0 << utc(1601, 7, 4, 10, 30, 0, 0) << "4 JUL 1601" << "10:30:00";
    QTest::newRow("7.0") << 1 << utc(2024, 11, 30, 9, 0, 1, 0) << "30 NOV 2024" << "09:00:01";
}

void TestGedcomExporter::changeDates()
{
    QFETCH(int, version);
    QFETCH(QDateTime, changed);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // The changes left over from init are processed before the dates are set. Keep this order: the
    // two values set below have to reach the file unaltered.
    m_package->managedObjectContext()->processPendingChanges();
    m_dead->setChangeDateMSecs(changed.toMSecsSinceEpoch());
    m_dead->setCreationDateMSecs(changed.toMSecsSinceEpoch());
    const GedcomDocument d = read(exportWith([&](GedcomExporter &x) { x.setGedcomVersion(version); }));
    const GedcomNode *record = recordNamed(d, "Dead");
    QVERIFY(record);
    QStringList paths{QStringLiteral("CHAN.DATE")};
    if (version == 1)
        paths << QStringLiteral("CREA.DATE"); // 7.0 writes when the record was made as well
    for (const QString &path : paths) {
        const GedcomNode *line = record->descendant(path);
        QVERIFY2(line, qPrintable(path));
        QCOMPARE(line->value, date);
        QCOMPARE(line->childValue(u"TIME"), time);
    }
}

void TestGedcomExporter::notesOffAndEscapes()
{
    BaseObject *note = m_package->managedObjectContext()->insertNewObject("Note");
    // The note covers three cases at once: at signs that must be doubled, 400 letters that are too
    // long for one 5.5.1 line and need CONC, and a line break that becomes CONT.
    note->setValue("text", QString("@home@ is where " + QString(400, u'é') + "\nthe heart is"));
    m_dead->addToMany("notes", note);
    const QString with = exportWith([](GedcomExporter &) {});
    QByteArray bytes;
    QVERIFY(!GedcomParser::readFile(with, bytes));
    QVERIFY(bytes.contains("1 NOTE @@home@@ is where"));
    QVERIFY(bytes.contains("2 CONC "));
    QVERIFY(bytes.contains("2 CONT the heart is"));
    const GedcomDocument d = read(with);
    // Parsing undoes the escapes: the doubled signs are single again and the text is whole.
    QVERIFY(recordNamed(d, "Dead")->childValue(u"NOTE").startsWith("@home@ is where éé"));
    const QString without = exportWith([](GedcomExporter &e) { e.setExportNotes(false); });
    QVERIFY(!GedcomParser::readFile(without, bytes));
    QVERIFY(!bytes.contains("NOTE"));
}

void TestGedcomExporter::gedZipRoundTrip()
{
    QString mediaFolder;
    const QString path = exportWith([&](GedcomExporter &e) {
        // Stories are added to the sources that exportWith already takes, because the signatures
        // compared at the end cover the whole tree.
        e.useAllStories();
        mediaFolder = e.mediaFolderPath();
    });
    const QString zip = m_dir->filePath("Tree.zip");
    // Starts out as an error, so the check below also fails if the callback is never called.
    Error result(QStringLiteral("x"), 1);
    GedZipCreator(path, mediaFolder).createGedZipAtURL(zip, nullptr,
                                                       [&](const Error &e) { result = e; });
    QVERIFY(!result);
    GedZipUnarchiver unarchiver(zip);
    QString ged;
    QString media;
    unarchiver.unarchiveGedZipToURL(m_dir->filePath("unzipped"), nullptr,
                                    [&](const QString &g, const QString &m, const Error &) {
                                        ged = g;
                                        media = m;
                                    });
    CoreDataPackageController copy(QUrl::fromLocalFile(m_dir->filePath("Copy.alrpkg")));
    QVERIFY(!copy.open());
    GedcomImporter importer(copy.managedObjectContext());
    importer.setPathToImportMedia(media);
    QVERIFY(!importer.importFileAtPath(ged));
    // The same three files that a full export writes into its media folder.
    QCOMPARE(importer.statistics().mediaFilesCopied, 3);
    QCOMPARE(GedcomTestTree::signature(copy.managedObjectContext(), copy.mediaFolderPath()),
             GedcomTestTree::signature(m_package->managedObjectContext(),
                                       m_package->mediaFolderPath()));
}

void TestGedcomExporter::unwritableTarget()
{
    // A plain file stands where the export needs a folder. Creating "blocker/Tree.ged" therefore
    // fails whatever rights the user has, which a write-protected folder would not ensure.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GedcomExporter exporter(m_dir->filePath("blocker/Tree.ged"), m_package.get());
    const Error error = exporter.exportGedcom();
    QVERIFY(error.is(GedcomExporter::ErrorDomain, GedcomExporter::CannotWriteFile));
    ManagedObjectContext empty;
    GedcomExporter nothing(m_dir->filePath("empty.ged"), &empty);
    QVERIFY(nothing.exportGedcom().is(GedcomExporter::ErrorDomain, GedcomExporter::NothingToExport));
    // An export with nothing in it must not leave an empty file behind.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("empty.ged")));
}

ALR_TEST_MAIN(TestGedcomExporter)
#include "tst_gedcomexporter.moc"
