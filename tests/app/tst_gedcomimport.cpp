/*
 * Runs GEDCOM files and zipped archives through the document controller and checks three things:
 * the document or error that comes back, the dialogs the presenter recorded, and the files left on
 * disk. A typical test writes its input below the temporary home, queues the user's answers in the
 * fixture's presenter, and only then calls open(), since the dialogs are answered from those
 * values during the call. The fixture's gedcom object records the import requests and the contents
 * of copied media, so tests can tell which source a picture came from. The controller and folders
 * are set up afresh around each test, and comparisons of folder listings before and after show
 * what a refused or cancelled import leaves behind.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/GedcomMediaReferences.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QDir>

using namespace AppTestSupport;

namespace {
// The two INDI records give an import a person count of 2, which differs from the 5 persons of the
// database prepared in aNameInUseAsksAgain().
const QByteArray TwoPersons = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Smith/\n"
                              "0 @I2@ INDI\n1 NAME Ben /Smith/\n0 TRLR\n";
// Header and trailer with nothing between them: the file can be read, but the import has no record
// to store and must fail.
const QByteArray NoRecords = "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n";
} // namespace

// Importing GEDCOM files and GEDZIP archives into new databases.
class TestGedcomImport : public QObject
{
    Q_OBJECT

    DocumentControllerFixture m_fixture;
    using OpenResult = DocumentControllerFixture::OpenResult;
    OpenResult open(const QString &path)
    {
        return m_fixture.open(path);
    }
    // outsideListing() has no exclusion for this folder, so a test that compares listings writes
    // its input here first and takes the snapshot afterwards.
    static QString files() { return TestSupport::temporaryHome() + QStringLiteral("/Downloads"); }
    // A database is found by its name plus the package extension, so "Family" is expected at
    // Family.alrpkg directly in the databases folder.
    static QString pathOf(const QString &name)
    {
        return QDir(databasesFolder()).filePath(name + QStringLiteral(".alrpkg"));
    }
    // Everything in the home folder except the databases folder and the program's own folders.
    static QStringList outsideListing()
    {
        QStringList all = filesBelow(TestSupport::temporaryHome());
        // Both excluded folders are made relative to the home folder because they are matched as
        // prefixes of the entries listed for that folder.
        const QString databases =
            QDir(TestSupport::temporaryHome()).relativeFilePath(databasesFolder());
        const QString temporary =
            QDir(TestSupport::temporaryHome())
                .relativeFilePath(DatabasesManager::pathToArborloreTempFolder());
        QStringList kept;
        // The first three exclusions must match at the start of the path, while "Backups" is
        // dropped wherever it occurs in it.
        for (const QString &file : all) {
            if (!file.startsWith(databases) && !file.startsWith(temporary) &&
                !file.startsWith(QStringLiteral(".config")) &&
                !file.contains(QStringLiteral("Backups")))
                kept << file;
        }
        return kept;
    }

private slots:
    void init()
    {
        // The controller starts last, so it begins with a reset databases folder and no inputs of
        // an earlier test. Removing the downloads matters because several tests reuse names such
        // as Family.ged, and a leftover picture beside a GEDCOM file would change whether the
        // media folder is asked for.
        DatabasesManager::startup();
        resetDatabasesFolder();
        QDir(files()).removeRecursively();
        m_fixture.start();
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test too, so the fixture is stopped even when a check
        // returned early. A stop that does not succeed counts as a failure of the test that just
        // ran.
        QVERIFY(m_fixture.stop());
    }

    void gedcomIsImportedIntoANamedDatabase()
    {
        const QString gedcom = writeFile(files() + QStringLiteral("/Family.ged"), TwoPersons);
        // Answers are used in order, one for each time the sheet appears. The proposed name comes
        // from the file name without its extension, but the name saved here decides the package
        // path.
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Family")}};
        const OpenResult result = open(gedcom);
        QVERIFY(result.called);
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QVERIFY(result.document);
        QCOMPARE(m_fixture.presenter->nameSheetRequests.first().proposedName, QStringLiteral("Family"));
        QVERIFY(!m_fixture.presenter->nameSheetRequests.first().showsDiscardButton);
        QCOMPARE(result.document->fileURL().toLocalFile(), pathOf(QStringLiteral("Family")));
        QCOMPARE(result.document->coreDataPackageController()->numberOfPersons(), 2);
        // The file links no media: nothing to ask.
        QCOMPARE(m_fixture.presenter->mediaFolderPanelCount, 0);
        QCOMPARE(m_fixture.controller->documents().size(), 1);
        // A fixed size keeps the picture's dimensions independent of the window's default size.
        // Only the existence of the picture is checked, not its content.
        result.document->mainWindow()->resize(900, 600);
        const QString png = TestSupport::grabToPng(result.document->mainWindow(),
                                                   QStringLiteral("app-window-after-import"));
        QVERIFY(QFileInfo::exists(png));
    }

    // The folder is expected to be asked for when at least one linked local file is not found
    // beside the GEDCOM file. The "copied" column lists file contents instead of names, because
    // both possible sources are called portrait.jpg.
    void mediaFolderIsAskedForOnlyWhenMediaAreMissing_data()
    {
        QTest::addColumn<QByteArray>("links");  // OBJE lines of the one person
        QTest::addColumn<bool>("besideFile");   // portrait.jpg lies beside the GEDCOM
        QTest::addColumn<QString>("answer");    // the folder chosen; empty: cancelled
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("copied");
        const QByteArray portrait = "1 OBJE\n2 FILE portrait.jpg\n";
        QTest::newRow("no media") << QByteArray() << false << QString() << false << QStringList{};
        // A web address is not a local file, so it can neither be missing nor be copied.
        QTest::newRow("web link") << QByteArray("1 OBJE\n2 FILE https://example.org/a.jpg\n")
                                  << false << QString() << false << QStringList{};
        QTest::newRow("beside the file") << portrait << true << QString() << false
                                         << QStringList{"PORTRAIT"};
        QTest::newRow("missing, cancelled") << portrait << false << QString() << true
                                            << QStringList{};
        // The media files were not found: even those beside the file are left out.
        QTest::newRow("one missing, cancelled")
            << portrait + "1 OBJE\n2 FILE gone.jpg\n" << true << QString() << true
            << QStringList{};
        // "CHOSEN" is written only to the chosen folder, so finding it among the copies proves
        // that the picture was taken from there.
        QTest::newRow("missing, folder chosen")
            << portrait << false << QStringLiteral("Pictures") << true << QStringList{"CHOSEN"};
    }
    // Take the row "one missing, cancelled": portrait.jpg lies beside the file and gone.jpg does
    // not, so the panel appears once. Its answer is empty, so nothing is copied, the issues shown
    // name portrait.jpg, and the database still gets two media records.
    void mediaFolderIsAskedForOnlyWhenMediaAreMissing()
    {
        QFETCH(QByteArray, links);
        QFETCH(bool, besideFile);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, copied);
        // Each row works in a folder named after its tag, for example "beside_the_file", so its
        // GEDCOM file and pictures stay apart from those of other rows.
        const QString folder = files() + QStringLiteral("/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        const QString gedcom = writeFile(folder + QStringLiteral("/Linked.ged"),
                                         "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Carl /Smith/\n"
                                             + links + "0 TRLR\n");
        if (besideFile)
            writeFile(folder + QStringLiteral("/portrait.jpg"), "PORTRAIT");
        // The column holds a bare folder name that becomes a full path here. An empty answer must
        // stay empty, as that is what stands for a cancelled panel.
        if (!answer.isEmpty()) {
            answer = files() + QStringLiteral("/") + answer;
            writeFile(answer + QStringLiteral("/portrait.jpg"), "CHOSEN");
        }
        m_fixture.presenter->mediaFolderAnswer = answer;
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Linked")}};
        const OpenResult result = open(gedcom);
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QVERIFY(result.document);
        QCOMPARE(m_fixture.presenter->mediaFolderPanelCount, asked ? 1 : 0);
        // The panel should open where the GEDCOM file lies, the likeliest place to look for its
        // pictures.
        if (asked)
            QCOMPARE(m_fixture.presenter->mediaFolderPanelStartFolder, QFileInfo(gedcom).absolutePath());
        QCOMPARE(m_fixture.gedcom->mediaCopied, copied);
        // Imported without media, each file is reported as missing.
        if (asked && answer.isEmpty())
            QVERIFY2(m_fixture.presenter->importIssuesShown.join(' ').contains(QStringLiteral("portrait.jpg")),
                     qPrintable(m_fixture.presenter->importIssuesShown.join('\n')));
        // The media records are imported whether or not their files came along.
        ManagedObjectContext *context =
            dynamic_cast<CoreDocumentPackage *>(result.document->coreDataPackageController())
                ->controller()
                ->managedObjectContext();
        // The request has no filter, so it counts all media of the new database. The expected
        // number is the count of FILE lines: 0 without media, 1 for the web link, 2 for the row
        // with gone.jpg.
        FetchRequest media;
        media.entityName = QStringLiteral("BaseMedia");
        QCOMPARE(int(context->fetch(media).size()), int(links.count("FILE")));
    }

    // The header names the GEDCOM file itself in a FILE line of its own: that is no medium,
    // and a file without other FILE lines asks for no media folder.
    void theHeadersFileLineIsNoMedium()
    {
        // The byte order mark is a literal of its own because a hex escape takes in every hex
        // digit that follows: joined to the text, \xBF would swallow the 0 of "0 HEAD". Both FILE
        // lines here are at level 1, so the level cannot tell them apart; the record they belong
        // to does.
        const QString gedcom = writeFile(
            files() + QStringLiteral("/Header/Family.ged"),
            "\xEF\xBB\xBF" "0 HEAD\n1 SOUR Other\n1 FILE Family.ged\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Carl /Smith/\n0 @M1@ OBJE\n1 FILE far/away.jpg\n0 TRLR\n");
        QCOMPARE(GedcomMediaReferences::linkedLocalFiles(gedcom), QStringList{"far/away.jpg"});
        const QString headerOnly = writeFile(
            files() + QStringLiteral("/Header/Only.ged"),
            "0 HEAD\n1 FILE C:\\Exports\\Only.ged\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ida /Smith/\n"
            "0 TRLR\n");
        QVERIFY(GedcomMediaReferences::linkedLocalFiles(headerOnly).isEmpty());
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Only")}};
        // If the header's path were taken for a medium, it would count as missing beside the file
        // and the panel would appear, which the count of 0 rules out.
        const OpenResult result = open(headerOnly);
        QVERIFY(result.document);
        QCOMPARE(m_fixture.presenter->mediaFolderPanelCount, 0);
    }

    void linkedFilesAreReadFromFileLines()
    {
        const QString folder = files() + QStringLiteral("/links");
        // The text mixes the cases to be told apart: FILE at level 1 in a media record and at
        // level 2 under a person, stray spaces around a value, a NOTE whose text merely looks like
        // a FILE line, a web address to leave out, and a name with UTF-8 bytes beyond ASCII.
        const QString gedcom = writeFile(
            folder + QStringLiteral("/Links.ged"),
            "\xEF\xBB\xBF" "0 HEAD\n0 @M1@ OBJE\n1 FILE photos\\wedding 1881.jpg\n"
            "0 @I1@ INDI\n1 OBJE\n2 FILE  file:///elsewhere/scan.png \n"
            "3 FORM png\n1 NOTE 1 FILE not a link\n1 OBJE\n2 FILE http://example.org/x.jpg\n"
            "0 @M2@ OBJE\n1 FILE Gr\xC3\xBC\xC3\x9F.jpg\n0 TRLR\n");
        // The link is written with a backslash and the file is stored in a real subfolder, so the
        // lookup must treat the backslash as a separator. The returned lists still keep the link
        // as it was written.
        writeFile(folder + QStringLiteral("/photos/wedding 1881.jpg"), "W");
        QCOMPARE(GedcomMediaReferences::linkedLocalFiles(gedcom),
                 (QStringList{"photos\\wedding 1881.jpg", "file:///elsewhere/scan.png",
                              QStringLiteral("Grüß.jpg")}));
        // Only the wedding picture exists, so it drops out and the other two links remain in file
        // order.
        QCOMPARE(GedcomMediaReferences::filesMissingBesideGedcom(gedcom),
                 (QStringList{"file:///elsewhere/scan.png", QStringLiteral("Grüß.jpg")}));
    }

    void cancellingTheNameSheetReturnsToTheWelcomeWindow()
    {
        const QString gedcom = writeFile(files() + QStringLiteral("/Family.ged"), TwoPersons);
        const QStringList before = filesBelow(databasesFolder());
        // No answer was queued for the name sheet, and the test relies on that acting as a cancel.
        // A cancel is a third outcome beside success and failure: the callback runs with neither a
        // document nor an error.
        const OpenResult result = open(gedcom);
        QVERIFY(result.called);
        QVERIFY(!result.document);
        QVERIFY(result.error.isNull());
        QVERIFY(m_fixture.presenter->welcomeOpen);
        QCOMPARE(filesBelow(databasesFolder()), before);
        // The name is asked for before the importer is called, so a cancelled sheet must leave no
        // import request.
        QVERIFY(m_fixture.gedcom->requests.isEmpty());
    }

    void aNameInUseAsksAgain()
    {
        makeDatabase(databasesFolder(), QStringLiteral("Family"), 5);
        // A stray item of the chosen name is not a database, yet it is never deleted either.
        writeFile(pathOf(QStringLiteral("Stray")), "keep me");
        const QString gedcom = writeFile(files() + QStringLiteral("/Family.ged"), TwoPersons);
        // "family" differs from the existing "Family" only in case and must still count as taken.
        // "Stray" is refused because something already lies at that path. The final cancel ends
        // the loop: three sheets, but only two alerts, as a cancel raises none.
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("family")},
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Stray")},
            {ApplicationPresenter::NameSheetCancel, QString()}};
        const OpenResult result = open(gedcom);
        QVERIFY(!result.document);
        QVERIFY(result.error.isNull());
        QCOMPARE(m_fixture.presenter->nameSheetRequests.size(), 3);
        // The sheet comes back with the name as typed.
        QCOMPARE(m_fixture.presenter->nameSheetRequests.at(1).proposedName, QStringLiteral("family"));
        QCOMPARE(m_fixture.presenter->alertMessages.size(), 2);
        QCOMPARE(m_fixture.presenter->alertMessages.first(),
                 L10n::app("_WelcomeWindow_CouldNotRenameMessage", "WelcomeWindowStrings"));
        // Five persons show that the existing database was neither replaced by nor merged with the
        // two imported ones.
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("Family"))), 5);
        QFile stray(pathOf(QStringLiteral("Stray")));
        QVERIFY(stray.open(QIODevice::ReadOnly));
        QCOMPARE(stray.readAll(), QByteArray("keep me"));
    }

    void aFileWithoutRecordsLeavesNoDatabase()
    {
        const QString gedcom = writeFile(files() + QStringLiteral("/Empty.ged"), NoRecords);
        const QStringList before = filesBelow(databasesFolder());
        // The name is free and accepted, so the failure comes from the import itself. Whatever was
        // created under that name by then must be gone again, which the listing comparison below
        // checks.
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Empty")}};
        const OpenResult result = open(gedcom);
        QVERIFY(!result.document);
        QCOMPARE(result.error.domain(), QStringLiteral("Gedcom Import"));
        QCOMPARE(result.error.code(), 1);
        // The suggestion is only required to be there, while the domain and code above identify
        // the error.
        QVERIFY(!result.error.localizedRecoverySuggestion().isEmpty());
        QCOMPARE(filesBelow(databasesFolder()), before);
        QVERIFY(m_fixture.presenter->welcomeOpen);
    }

    // Such names are not refused but reduced to a plain file name: leading dots, slashes and the
    // tilde vanish, and the slash inside "/tmp/evil" becomes a space, giving "tmp evil".
    void hostileNamesStayInsideTheDatabasesFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("x");
        QTest::newRow("absolute") << QStringLiteral("/tmp/evil") << QStringLiteral("tmp evil");
        QTest::newRow("home") << QStringLiteral("~/evil") << QStringLiteral("evil");
    }
    void hostileNamesStayInsideTheDatabasesFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expectedName);
        const QString gedcom = writeFile(files() + QStringLiteral("/Family.ged"), TwoPersons);
        // Taken after the GEDCOM file is written; otherwise the test's own input would show up as
        // a change.
        const QStringList outsideBefore = outsideListing();
        m_fixture.presenter->nameSheetAnswers = {{ApplicationPresenter::NameSheetSave, typed}};
        const OpenResult result = open(gedcom);
        QVERIFY(result.document);
        QCOMPARE(result.document->fileURL().toLocalFile(), pathOf(expectedName));
        QCOMPARE(outsideListing(), outsideBefore);
    }

    void gedzipProposesItsNameAndImportsItsMedia_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("gedzip") << QStringLiteral("gedzip");
        QTest::newRow("gdz") << QStringLiteral("gdz"); // the extension of GEDCOM 7 archives
    }
    void gedzipProposesItsNameAndImportsItsMedia()
    {
        QFETCH(QString, extension);
        // The archive and the GEDCOM file inside it have different names, so the proposed "Smith"
        // can only come from the archive. The link media/portrait.jpg matches an entry of the
        // archive, so no media folder needs to be asked for.
        const QString zip = writeZip(files() + QStringLiteral("/Smith.") + extension,
                                     {{"tree.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Carl /Smith/\n"
                                                   "1 OBJE\n2 FILE media/portrait.jpg\n0 TRLR\n"},
                                      {"media/portrait.jpg", "JPEGDATA"}});
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Smith")}};
        const OpenResult result = open(zip);
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QVERIFY(result.document);
        QCOMPARE(m_fixture.presenter->nameSheetRequests.first().proposedName, QStringLiteral("Smith"));
        QCOMPARE(m_fixture.presenter->mediaFolderPanelCount, 0);
        // The package holds the archive's picture.
        QCOMPARE(m_fixture.gedcom->mediaCopied, QStringList{QStringLiteral("JPEGDATA")});
        QCOMPARE(result.document->coreDataPackageController()->numberOfPersons(), 1);
        // Nothing unpacked stays in the temporary folder.
        QCOMPARE(filesBelow(DatabasesManager::pathToArborloreTempFolder()), QStringList());
    }

    void hostileArchiveChangesNothingOutside()
    {
        // tree.ged alone could be imported, but the second entry's path climbs out of the folder
        // it would be unpacked to. One such entry is enough to refuse the whole archive.
        const QString zip = writeZip(files() + QStringLiteral("/Evil.gedzip"),
                                     {{"tree.ged", TwoPersons}, {"../evil.txt", "owned"}});
        const QStringList outsideBefore = outsideListing();
        const QStringList databasesBefore = filesBelow(databasesFolder());
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Evil")}};
        const OpenResult result = open(zip);
        QVERIFY(!result.document);
        QVERIFY(!result.error.isNull());
        QCOMPARE(outsideListing(), outsideBefore);
        QCOMPARE(filesBelow(databasesFolder()), databasesBefore);
        QCOMPARE(filesBelow(DatabasesManager::pathToArborloreTempFolder()), QStringList());
        // The refusal comes before the name sheet, so the answer queued above is never used.
        QVERIFY(m_fixture.presenter->nameSheetRequests.isEmpty());
    }

    void mediaOutsideTheAllowedFoldersIsNotRead()
    {
        // The file lies beside the downloads folder, so "../secret/passwd" in the GEDCOM text
        // resolves to a file that exists. Its content is therefore absent from the copies because
        // of its location, not because it could not be found.
        const QString secret = writeFile(
            TestSupport::temporaryHome() + QStringLiteral("/secret/passwd"), "root:x:0:0");
        const QString inside = writeFile(files() + QStringLiteral("/pictures/ok.png"), "PNG");
        const QString gedcom =
            writeFile(files() + QStringLiteral("/Media.ged"),
                      "0 HEAD\n0 @I1@ INDI\n1 NAME Dora /Smith/\n1 OBJE\n2 FILE /etc/passwd\n"
                      "1 OBJE\n2 FILE " +
                          secret.toUtf8() +
                          "\n1 OBJE\n2 FILE ../secret/passwd\n"
                          "1 OBJE\n2 FILE pictures/ok.png\n0 TRLR\n");
        Q_UNUSED(inside);
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Media")}};
        // Files are missing beside the GEDCOM: the user picks its own folder.
        m_fixture.presenter->mediaFolderAnswer = files();
        const OpenResult result = open(gedcom);
        QVERIFY(result.document);
        // Several links are not found beside the file, yet the user is asked once for all of them.
        QCOMPARE(m_fixture.presenter->mediaFolderPanelCount, 1);
        const GedcomImportRequest request = m_fixture.gedcom->requests.first();
        // Media are read only from the chosen folder.
        QCOMPARE(request.allowedMediaFolders, QStringList{files()});
        QVERIFY(request.shouldImportMedia);
        // Of the four links only pictures/ok.png lies in the chosen folder, so its content is the
        // single entry.
        QCOMPARE(m_fixture.gedcom->mediaCopied, QStringList{QStringLiteral("PNG")});
    }

    void importPanelOpensInTheLastFolderOrHome()
    {
        // A folder remembered from an earlier run or test would otherwise decide where the first
        // panel opens.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            MyDocumentController::ImportPanelLastFolderDefaultsKey);
        // Cancelled at first: the panel opened in the home folder.
        m_fixture.presenter->importPanelAnswer.clear();
        m_fixture.controller->importGedcomFile();
        QCOMPARE(m_fixture.presenter->importPanelStartFolder, QDir::homePath());
        // A chosen file's folder is where the next panel opens, also after a cancel.
        m_fixture.presenter->importPanelAnswer = writeFile(files() + QStringLiteral("/notes.txt"), "x");
        // The text file cannot be imported, but its folder is remembered all the same.
        m_fixture.controller->importGedcomFile();
        m_fixture.presenter->importPanelAnswer.clear();
        m_fixture.controller->importGedcomFile();
        QCOMPARE(m_fixture.presenter->importPanelStartFolder, QFileInfo(files()).absoluteFilePath());
        // The call before this one was cancelled, so this second look shows that a cancel does not
        // clear the remembered folder.
        m_fixture.controller->importGedcomFile();
        QCOMPARE(m_fixture.presenter->importPanelStartFolder, QFileInfo(files()).absoluteFilePath());
        // A folder that is gone gives the home folder again.
        QVERIFY(QDir(files()).removeRecursively());
        // The remembered path is still the deleted folder here, so its existence has to be checked
        // each time the panel opens.
        m_fixture.controller->importGedcomFile();
        QCOMPARE(m_fixture.presenter->importPanelStartFolder, QDir::homePath());
    }

    void importMenuUsesThePanelAndPresentsErrors()
    {
        // An import started from the menu has no caller waiting for a result, so its error must
        // reach the user through the presenter. The text file is refused with code 400, shown
        // once, and the welcome window stays open.
        m_fixture.presenter->importPanelAnswer = writeFile(files() + QStringLiteral("/notes.txt"), "x");
        m_fixture.controller->importGedcomFile();
        QCOMPARE(m_fixture.presenter->presentedErrors.size(), 1);
        QCOMPARE(m_fixture.presenter->presentedErrors.first().code(), 400);
        QVERIFY(m_fixture.presenter->welcomeOpen);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header; without it the class's meta-object code would be missing at link time.
ALR_TEST_MAIN(TestGedcomImport)
#include "tst_gedcomimport.moc"
