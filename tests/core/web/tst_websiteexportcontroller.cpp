/*
 * Follows a family tree from a ManagedObjectContext to a folder of web pages, and the web site's
 * settings from a live WebSite into its SavedWebsite record and back. An export goes on after
 * exportWebSiteToURL() returns, so the tests run the event loop until the completion handler sets
 * a flag. The marker file links the export tests: its list of written paths decides whether a
 * folder counts as an earlier export and may be emptied without consent. Changes to the tree go
 * through processPendingChanges() before an export or a preview reads it. The last tests cover the
 * preview and the list of web sites, whose questions ListDelegate answers.
 */
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedWebsite.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteExportController.h"
#include "core/web/WebSitesController.h"
#include "core/web/WebSiteWriter.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Creates the folders above the file first and replaces an existing file. QVERIFY returns from
// this helper alone: the test is marked as failed but its next lines still run.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

struct Delegate : WebSiteExportControllerDelegateProtocol
{
    int limited = 0;
    int previewChanges = 0;
    void webSiteExportControllerLimitedPersonsForPreview(WebSiteExportController *) override { ++limited; }
    void webSiteExportControllerPreviewDidChange(WebSiteExportController *) override { ++previewChanges; }
};

// Records what the list asks and answers its questions with the given answer.
struct ListDelegate : WebSitesControllerDelegateProtocol
{
    int answer = Question::OKAnswer;
    QStringList questions;
    QStringList placeholders; // titles, "" for a removal
    QList<SavedWebsite *> edits;
    int selectionChanges = 0;
    std::function<void()> placeholderAction;
    void selectionChangedForWebSitesController(WebSitesController *, SavedWebsite *) override { ++selectionChanges; }
    bool webSitesControllerRequestsToEditSavedWebsite(WebSitesController *, SavedWebsite *website) override
    {
        edits.append(website);
        return true;
    }
    bool webSitesControllerWantsToPresentQuestion(WebSitesController *, const Question &question,
                                                  const std::function<void(int)> &completion) override
    {
        questions.append(question.message());
        // Answers before the call returns, so a deletion is settled by the time
        // deleteSelectedWebsite() comes back and the test can check the list right after it.
        completion(answer);
        return true;
    }
    void webSitesControllerWantsToDisplayPlaceholder(WebSitesController *, const QString &title, const QString &,
                                                     const QString &, const std::function<void()> &action) override
    {
        placeholders.append(title);
        placeholderAction = action;
    }
};

} // namespace

class TestWebSiteExportController : public QObject
{
    Q_OBJECT

private slots:
    // The word in setUp picks the folder to build. In each row keptWithoutConsent is the opposite
    // of replaceable: either the folder may be emptied without asking, or what it holds must
    // survive the refusal.
    void exportFolderStates_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("replaceable");
        QTest::addColumn<bool>("keptWithoutConsent");
        const int foreign = WebSiteExportController::ForeignExportFolder;
        QTest::newRow("missing") << "missing" << int(WebSiteExportController::MissingExportFolder) << true << false;
        QTest::newRow("empty") << "empty" << int(WebSiteExportController::EmptyExportFolder) << true << false;
        QTest::newRow("earlier export") << "ours" << int(WebSiteExportController::EarlierExportFolder) << true << false;
        QTest::newRow("foreign folder") << "foreign" << foreign << false << true;
        QTest::newRow("a file") << "file" << foreign << false << true;
        QTest::newRow("earlier export and a file of the user's") << "ours+foreign" << foreign << false << true;
        QTest::newRow("marker of no list") << "old marker" << foreign << false << true;
        QTest::newRow("marker listing a way out") << "marker out" << foreign << false << true;
        QTest::newRow("a listed file is a link") << "listed link" << foreign << false << true;
        QTest::newRow("a listed folder is a link") << "folder link" << foreign << false << true;
    }
    // Builds one folder under a temporary root, asks for its state, then prepares it without
    // consent and, where that has to be refused, again with consent. outside.txt lies beside the
    // folder and must survive in every row.
    void exportFolderStates()
    {
        QFETCH(QString, setUp);
        QFETCH(int, state);
        QFETCH(bool, replaceable);
        QFETCH(bool, keptWithoutConsent);
        QTemporaryDir root;
        const QString path = QDir(root.path()).filePath(QStringLiteral("Site"));
        const QString marker = path + QStringLiteral("/") + WebSiteWriter::MarkerFileName;
        const QString outside = QDir(root.path()).filePath(QStringLiteral("outside.txt"));
        writeFile(outside, "not the site's");
        // What must be there after a refusal, and never be deleted.
        QString kept = path + QStringLiteral("/thesis.txt");
        // Lists a single page two folders deep, so that emptying an earlier export has to remove
        // the folders persons/old and persons as well as the file.
        const QByteArray listing = WebSiteWriter::markerContents({QStringLiteral("persons/old/index.html")});
        if (setUp == QLatin1String("empty")) {
            QDir().mkpath(path);
        } else if (setUp.startsWith(QLatin1String("ours"))) {
            writeFile(marker, listing);
            writeFile(path + QStringLiteral("/persons/old/index.html"), "old");
            // The branch takes both "ours" and "ours+foreign". thesis.txt is in no list, so adding
            // it turns an earlier export into a folder to ask about.
            if (setUp.endsWith(QLatin1String("+foreign")))
                writeFile(kept, "my thesis");
        } else if (setUp == QLatin1String("foreign")) {
            writeFile(kept, "my thesis");
        } else if (setUp == QLatin1String("file")) {
            // Here the path is itself a file, so kept is the path; after consent a folder has to
            // stand in its place.
            writeFile(path, "a file");
            kept = path;
        } else if (setUp == QLatin1String("old marker")) {
            // Has the expected first line and no list, so nothing says which files are the
            // export's own.
            writeFile(marker, "Arborlore web site\n");
            writeFile(kept, "my thesis");
        } else if (setUp == QLatin1String("marker out")) {
            // Seen from Site, ../outside.txt is the file beside it; acting on this entry would
            // delete something the export did not write.
            writeFile(marker, WebSiteWriter::markerContents({QStringLiteral("../outside.txt")}));
            kept = outside;
        } else if (setUp == QLatin1String("listed link")) {
            writeFile(marker, WebSiteWriter::markerContents({QStringLiteral("media/m1/file.txt")}));
            QDir().mkpath(path + QStringLiteral("/media/m1"));
            // The listed path lies inside the folder, yet what is there is a link to a file
            // outside.
            QVERIFY(QFile::link(outside, path + QStringLiteral("/media/m1/file.txt")));
            kept = outside;
        } else if (setUp == QLatin1String("folder link")) {
            writeFile(marker, WebSiteWriter::markerContents({QStringLiteral("media/outside.txt")}));
            // The link makes Site/media the root itself, so the listed media/outside.txt, though
            // free of "..", leads to the outside.txt beside Site.
            QVERIFY(QFile::link(root.path(), path + QStringLiteral("/media")));
            kept = outside;
        }
        QCOMPARE(int(WebSiteExportController::exportFolderStateAtPath(path)), state);

        // An Error converts to true when it holds an error, so a refusal must come back exactly
        // where replaceable is false.
        const Error refused = WebSiteExportController::prepareExportFolderAtPath(path, false);
        QCOMPARE(bool(refused), !replaceable);
        QVERIFY(QFileInfo::exists(outside));
        if (keptWithoutConsent) {
            QVERIFY(QFileInfo::exists(kept));
            // With consent the folder goes to the trash, never away.
            const Error moved = WebSiteExportController::prepareExportFolderAtPath(path, true);
            QVERIFY2(!moved, qPrintable(moved.localizedDescription()));
            QVERIFY(QFileInfo(path).isDir());
            QVERIFY(QFileInfo::exists(outside));
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("/thesis.txt")));
            // The trash of the test's own home, in the files folder where the desktop trash layout
            // keeps what was thrown away; it must hold something once a folder has been moved.
            const QString trash = TestSupport::temporaryHome() + QStringLiteral("/.local/share/Trash/files");
            QVERIFY(!QDir(trash).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        } else {
            // For the missing row this shows that the folder was made. The checks that follow
            // matter for the earlier export, whose listed page, emptied folders and marker must be
            // gone.
            QVERIFY(QFileInfo(path).isDir());
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("/persons/old/index.html")));
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("/persons")));
            QVERIFY(!QFileInfo::exists(marker));
        }
    }

    // The marker lists what the export wrote; replacing the export removes exactly those files,
    // so that what the user put beside them since makes the folder one to ask about.
    void theMarkerListsTheWrittenFiles()
    {
        ManagedObjectContext context;
        Person::createNewPerson(&context)->setLastName(QStringLiteral("Ash"));
        context.processPendingChanges();
        WebSiteExportController controller(&context);
        controller.setWebSite(std::make_unique<WebSite>());
        QTemporaryDir folder;
        bool completed = false;
        Error error;
        // Returns while the export is still under way. The handler writes to locals by reference,
        // so the test has to stay in this function until completed is set.
        controller.exportWebSiteToURL(folder.path(), WebSiteWriter::WebServerExportMode, {},
                                      [&](const Error &e, const QStringList &) {
                                          completed = true;
                                          error = e;
                                      });
        QTRY_VERIFY_WITH_TIMEOUT(completed, 30000);
        QVERIFY2(!error, qPrintable(error.localizedDescription()));
        QFile marker(folder.filePath(WebSiteWriter::MarkerFileName));
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QSet<QString> listed;
        QVERIFY(WebSiteWriter::pathsListedInMarker(marker.readAll(), &listed));
        QSet<QString> onDisk;
        // Hidden files count as well, since a dot file the export wrote and did not list would
        // otherwise go unnoticed. The paths are made relative to the folder, the form the marker
        // uses.
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            onDisk.insert(QDir(folder.path()).relativeFilePath(files.next()));
        // The marker leaves itself out of its list, and a list that names it is refused.
        onDisk.remove(WebSiteWriter::MarkerFileName);
        QCOMPARE(listed, onDisk);
        QVERIFY(listed.contains(QStringLiteral("index.html")));

        // Lies in a folder the export made, so a known folder name is not enough: an unlisted file
        // inside it makes the state foreign.
        writeFile(folder.filePath(QStringLiteral("persons/notes.txt")), "mine");
        QCOMPARE(WebSiteExportController::exportFolderStateAtPath(folder.path()),
                 WebSiteExportController::ForeignExportFolder);
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("persons/notes.txt"))));
        QVERIFY(!WebSiteExportController::prepareExportFolderAtPath(folder.path(), false));
        // Includes hidden entries, so the marker has to be gone too.
        QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    void markersThatAreRefused_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("another first line") << QByteArray("A web site\nindex.html\n");
        // Without a final line break the last name may be a cut-off piece of a longer one, so the
        // whole list is refused.
        QTest::newRow("cut short") << QByteArray("Arborlore web site\nindex.html");
        QTest::newRow("absolute") << QByteArray("Arborlore web site\n/etc/passwd\n");
        // persons/.. is the folder itself and the second .. its parent, so this path ends beside
        // the folder although it starts inside.
        QTest::newRow("up and out") << QByteArray("Arborlore web site\npersons/../../x\n");
        // %2E%2E decodes to .., so the path has to be checked after decoding.
        QTest::newRow("encoded way up") << QByteArray("Arborlore web site\n%2E%2E/x\n");
        QTest::newRow("the marker itself") << QByteArray("Arborlore web site\n.arborlore-website\n");
        QTest::newRow("an empty line") << QByteArray("Arborlore web site\n\n");
    }
    void markersThatAreRefused()
    {
        QFETCH(QByteArray, contents);
        QSet<QString> paths;
        QVERIFY(!WebSiteWriter::pathsListedInMarker(contents, &paths));
        // Counterpart to the refusals: a name with a space and a line break survives the way into
        // a marker and back. The break has to be encoded, or the path would read as two lines.
        QVERIFY(WebSiteWriter::pathsListedInMarker(
            WebSiteWriter::markerContents({QStringLiteral("media/a b\nc/file.jpg")}), &paths));
        QCOMPARE(paths, QSet<QString>{QStringLiteral("media/a b\nc/file.jpg")});
    }

    void exportWritesTheSiteAndReportsOnTheMainThread_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("web server") << int(WebSiteWriter::WebServerExportMode);
        QTest::newRow("local viewing") << int(WebSiteWriter::LocalViewingExportMode);
    }
    void exportWritesTheSiteAndReportsOnTheMainThread()
    {
        QFETCH(int, mode);
        ManagedObjectContext context;
        for (int i = 0; i < 30; ++i) {
            Person *person = Person::createNewPerson(&context);
            person->setFirstName(QStringLiteral("P%1").arg(i));
            person->setLastName(QStringLiteral("Family%1").arg(i % 4));
        }
        auto *record = context.insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
        context.processPendingChanges();
        WebSiteExportController controller(&context);
        controller.setWebSite(record->restoreWebSite(), record);
        QTemporaryDir folder;
        QList<int> progress;
        bool completed = false;
        QStringList written;
        // Starts out holding an error, so the check for no error passes only if the handler has
        // replaced it.
        Error error(QStringLiteral("x"), 1, QStringLiteral("not called"));
        controller.exportWebSiteToURL(
            folder.path(), mode,
            [&](int percent, const QString &) {
                // Writing happens off the main thread, so the controller has to bring its reports
                // back to it. The comparison returns from the lambda alone; a mismatch still fails
                // the test.
                QCOMPARE(QThread::currentThread(), qApp->thread());
                progress.append(percent);
            },
            [&](const Error &e, const QStringList &persons) {
                QCOMPARE(QThread::currentThread(), qApp->thread());
                completed = true;
                error = e;
                written = persons;
            });
        QVERIFY(controller.isExporting());
        QTRY_VERIFY_WITH_TIMEOUT(completed, 30000);
        QVERIFY2(!error, qPrintable(error.localizedDescription()));
        QCOMPARE(written.size(), 30);
        QVERIFY(!progress.isEmpty());
        // The reports may repeat a value but not fall back, and the last one has to be 100.
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("index.html"))));
        QVERIFY(QFileInfo::exists(folder.filePath(WebSiteWriter::MarkerFileName)));
        QFile index(folder.filePath(QStringLiteral("index.html")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        // Opened from disk, a link to a folder does not find its index page, so local viewing
        // needs the file name spelled out; a web server adds it, and the name must then be absent.
        // The comparison checks both directions.
        QCOMPARE(index.readAll().contains("surnames/1/index.html"), mode == WebSiteWriter::LocalViewingExportMode);
        QVERIFY(record->lastExportDate().isValid());
        QCOMPARE(WebSiteExportController::exportFolderStateAtPath(folder.path()),
                 WebSiteExportController::EarlierExportFolder);
    }

    // An export takes the persons' details a slice at a time while it writes; the site is the
    // same as one written from a snapshot with every detail. The first slices' persons have no
    // places or sources, so the lists those pages link are found only in later slices.
    void aSiteWrittenSliceBySliceIsTheSameAsAWholeOne()
    {
        ManagedObjectContext context;
        // More than one slice of persons with nothing but names: the 200 extra reach into the
        // second slice, so the pages written first know of no place or source.
        for (int i = 0; i < WebSiteSnapshot::PersonDetailsSliceSize + 200; ++i) {
            Person *person = Person::createNewPerson(&context);
            person->setFirstName(QStringLiteral("Bare%1").arg(i));
            person->setLastName(QStringLiteral("Early"));
        }
        SyntheticTreeOptions options;
        options.personCount = 1500;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        WebSite site;
        const auto whole = std::make_shared<WebSiteWriter>(
            WebSiteSnapshot::snapshotOfTree(&context, *site.webSiteConfiguration(), site.selectedTheme()),
            WebSiteWriter::LocalViewingExportMode);
        // These three conditions make the comparison worth something: the first writer has every
        // detail from the start, and there are places and sources to find late.
        QVERIFY(!whole->snapshot().hasPendingPersonDetails());
        QVERIFY(!whole->snapshot().places.isEmpty());
        QVERIFY(!whole->snapshot().sources.isEmpty());
        QTemporaryDir wholeFolder;
        QVERIFY(!whole->writeToFolder(wholeFolder.path()));

        WebSiteExportController controller(&context);
        controller.setWebSite(std::make_unique<WebSite>());
        QTemporaryDir sliced;
        bool completed = false;
        Error error;
        QList<int> progress;
        controller.exportWebSiteToURL(
            sliced.path(), WebSiteWriter::LocalViewingExportMode, [&](int percent, const QString &) { progress << percent; },
            [&](const Error &e, const QStringList &) {
                completed = true;
                error = e;
            });
        QTRY_VERIFY_WITH_TIMEOUT(completed, 60000);
        QVERIFY2(!error, qPrintable(error.localizedDescription()));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 100);

        const QStringList paths = whole->filePaths();
        QVERIFY(paths.size() > 2700);
        int compared = 0;
        // Counts hidden files too, or the marker would be missed. An equal count, together with
        // the loop below that opens each path, proves that the sliced export has no file beyond
        // the expected ones.
        for (QDirIterator it(sliced.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            it.next();
            ++compared;
        }
        QCOMPARE(compared, int(paths.size()) + 1); // and the marker
        for (const QString &path : paths) {
            QFile a(wholeFolder.filePath(path)), b(sliced.filePath(path));
            QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), qPrintable(path));
            // Compared with == and the path as message, so a failure names the page and does not
            // print the contents of both files.
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(path));
        }
    }

    void exportThatCannotWriteReportsItsError_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("a file where a folder must go") << "file";
    }
    void exportThatCannotWriteReportsItsError()
    {
        QFETCH(QString, obstacle);
        ManagedObjectContext context;
        Person::createNewPerson(&context)->setLastName(QStringLiteral("Ann"));
        context.processPendingChanges();
        QTemporaryDir folder;
        if (obstacle == QLatin1String("read-only")) {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(folder.filePath(QStringLiteral("probe")));
            // Some users, root above all, may write despite the permissions, and the export would
            // then succeed. The probe finds that out, and QSKIP returns at once, so the
            // permissions are put back before it.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.close();
                probe.remove();
                QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user may write into read-only folders");
            }
        } else {
            writeFile(folder.filePath(QStringLiteral("persons")), "in the way");
        }
        WebSiteExportController controller(&context);
        controller.setWebSite(std::make_unique<WebSite>());
        bool completed = false;
        Error error;
        // Filled beforehand, so that the empty list checked below must have come from the handler.
        QStringList written{QStringLiteral("x")};
        controller.exportWebSiteToURL(folder.path(), WebSiteWriter::LocalViewingExportMode, {},
                                      [&](const Error &e, const QStringList &persons) {
                                          completed = true;
                                          error = e;
                                          written = persons;
                                      });
        QTRY_VERIFY_WITH_TIMEOUT(completed, 30000);
        // Comes before the checks because a failing one returns at once, and QTemporaryDir could
        // not remove the contents of a folder still closed to writing.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(error);
        QVERIFY(!error.localizedDescription().isEmpty());
        QVERIFY(written.isEmpty());
        // Without a marker, whatever a failed export managed to write is not taken for an earlier
        // export that may be replaced without asking.
        QVERIFY(!QFileInfo::exists(folder.filePath(WebSiteWriter::MarkerFileName)));
    }

    void aControllerGoneDuringAnExportHearsNothing()
    {
        ManagedObjectContext context;
        // Enough persons that the export is still at work when the controller goes away.
        for (int i = 0; i < 3000; ++i)
            Person::createNewPerson(&context)->setLastName(QStringLiteral("Name%1").arg(i % 50));
        context.processPendingChanges();
        QTemporaryDir folder;
        // Declared outside the block below, as a handler called after the controller is gone would
        // still write to it.
        int calls = 0;
        {
            auto controller = std::make_unique<WebSiteExportController>(&context);
            controller->setWebSite(std::make_unique<WebSite>());
            // A progress report of 0 percent is left out of the count; one above it, or a
            // completion, adds one. The controller dies at the end of the block, before the event
            // loop has run.
            controller->exportWebSiteToURL(folder.path(), WebSiteWriter::LocalViewingExportMode,
                                           [&](int percent, const QString &) { calls += percent > 0; },
                                           [&](const Error &, const QStringList &) { ++calls; });
        }
        // The worker stops (or ends) on its own; nothing reaches the handlers of the controller
        // that went.
        QTest::qWait(1500);
        QCOMPARE(calls, 0);
    }

    void modifiedSiteIsStoredIntoItsRecord()
    {
        ManagedObjectContext context;
        auto *record = context.insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
        record->setTitle(QStringLiteral("Old title"));
        context.processPendingChanges();
        WebSiteExportController controller(&context);
        controller.setWebSite(record->restoreWebSite(), record);
        QCOMPARE(controller.webSiteConfiguration()->websiteTitle(), QStringLiteral("Old title"));
        QVERIFY(!controller.webSiteWasModified());
        controller.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, QStringLiteral("New title"));
        QVERIFY(controller.webSiteWasModified());
        bool stored = false;
        // The handler is called before the method returns, so the flag can be checked without a
        // wait.
        controller.storeWebSiteWithCompletionHandler([&] { stored = true; });
        QVERIFY(stored);
        QVERIFY(!controller.webSiteWasModified());
        QCOMPARE(record->title(), QStringLiteral("New title"));
        // Restores the site anew from the record, which shows that the settings themselves were
        // stored and not just the title field.
        QCOMPARE(record->restoreWebSite()->webSiteConfiguration()->websiteTitle(), QStringLiteral("New title"));
        // Theme changes count as well.
        controller.selectedWebSiteTheme()->setValue(WebSiteBaseTheme::FontSizeKey, 22);
        QVERIFY(controller.webSiteWasModified());

        // A read-only tree keeps what it has.
        context.setReadOnly(true);
        controller.storeWebSiteWithCompletionHandler();
        // 22 went into the live theme and was not stored, so the record still yields 17, the size
        // it held at the last store.
        QCOMPARE(record->restoreWebSite()->selectedTheme()->fontSize(), 17);
    }

    void previewIsLimitedAndFollowsChanges()
    {
        ManagedObjectContext context;
        for (int i = 0; i < WebSiteExportController::PreviewPersonLimit + 20; ++i)
            Person::createNewPerson(&context)->setLastName(QStringLiteral("Name%1").arg(i % 7));
        context.processPendingChanges();
        WebSiteExportController controller(&context);
        Delegate delegate;
        // Added before the site is loaded, because the notice about the limit comes during
        // setupAndLoadWebsite() and is checked right after it.
        controller.addDelegate(&delegate);
        controller.setWebSite(std::make_unique<WebSite>());
        controller.setupAndLoadWebsite();
        QCOMPARE(delegate.limited, 1);
        QCOMPARE(controller.previewPersonCount(), WebSiteExportController::PreviewPersonLimit);
        QCOMPARE(controller.totalPersonCount(), WebSiteExportController::PreviewPersonLimit + 20);
        QString mime;
        bool found = false;
        // The path "/" stands for the start page. The mime type and the found flag are optional:
        // calls further down leave them out.
        QVERIFY(controller.previewContentsOfPath(QStringLiteral("/"), &mime, &found).contains("Name0"));
        QVERIFY(found);
        QCOMPARE(mime, QStringLiteral("text/html"));
        controller.previewContentsOfPath(QStringLiteral("/style.css"), &mime, &found);
        QCOMPARE(mime, QStringLiteral("text/css"));

        // Loading may already have sent notices, so the test compares with the count so far and
        // not with zero.
        const int before = delegate.previewChanges;
        controller.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, QStringLiteral("Changed title"));
        QTRY_VERIFY(delegate.previewChanges > before);
        QVERIFY(controller.previewContentsOfPath(QStringLiteral("/")).contains("Changed title"));
        // Selecting another theme changes the style sheet.
        WebSiteBaseTheme *modern = controller.webSite()->addWebSiteThemeWithIdentifier(WebSiteModernTheme::Identifier, &context);
        int selectionNotices = 0;
        // Registered under this and capturing a local by reference, so it has to be removed before
        // the method ends.
        controller.observable().addObserver(this, WebSiteExportController::SelectedWebSiteThemeKey,
                                            [&](const QString &, bool) { ++selectionNotices; });
        controller.setSelectedWebSiteTheme(modern);
        QCOMPARE(selectionNotices, 1);
        QTRY_VERIFY(controller.previewContentsOfPath(QStringLiteral("/style.css")).contains("#1f6fc5"));
        controller.observable().removeObserver(this);
        // The delegate was declared after the controller and is destroyed before it, so the
        // controller must let go of it first.
        controller.removeDelegate(&delegate);
    }

    void listOfWebSites()
    {
        ManagedObjectContext context;
        WebSitesController controller(&context);
        ListDelegate delegate;
        controller.addDelegate(&delegate);
        controller.start();
        // The empty state first, with a button that adds a web site.
        QCOMPARE(delegate.placeholders, QStringList{QStringLiteral("No Websites")});
        QVERIFY(delegate.placeholderAction);
        // Presses the button: a web site is added and selected, and the empty title that follows
        // is the placeholder's removal.
        delegate.placeholderAction();
        QCOMPARE(controller.websites().size(), 1);
        QCOMPARE(delegate.placeholders.last(), QString());
        SavedWebsite *first = controller.selectedWebsite();
        QVERIFY(first);
        QCOMPARE(first->titleToDisplay(), QStringLiteral("Our Family"));

        SavedWebsite *copy = controller.duplicateWebsite(first);
        QVERIFY(copy && copy != first);
        QCOMPARE(copy->titleToDisplay(), QStringLiteral("Our Family copy"));
        // Checks the stored configuration besides the record: both have to carry the copy's title,
        // or the list and the web site would differ.
        QCOMPARE(copy->restoreWebSite()->webSiteConfiguration()->websiteTitle(), QStringLiteral("Our Family copy"));
        QCOMPARE(controller.websites(), (QList<SavedWebsite *>{first, copy}));

        controller.editWebsite(copy);
        QCOMPARE(delegate.edits, QList<SavedWebsite *>{copy});

        // Deleting asks; cancelling keeps the web site.
        controller.setSelectedWebsite(copy);
        delegate.answer = Question::CancelAnswer;
        controller.deleteSelectedWebsite();
        QCOMPARE(delegate.questions.size(), 1);
        QCOMPARE(controller.websites().size(), 2);
        delegate.answer = Question::OKAnswer;
        controller.deleteSelectedWebsite();
        QCOMPARE(controller.websites(), QList<SavedWebsite *>{first});
        // Nothing is selected after a deletion; the selection does not move on to the remaining
        // web site.
        QCOMPARE(controller.selectedWebsite(), nullptr);
        // Undo brings it back into the list.
        context.undo();
        // Unlike the deletion, the return through undo reaches the list by way of the event loop,
        // hence the wait.
        QTRY_COMPARE(controller.websites().size(), 2);

        // Read-only: nothing is added, and the empty state has no button.
        context.setReadOnly(true);
        QVERIFY(!controller.addNewWebsiteAndSelect(true));
        QVERIFY(!controller.duplicateWebsite(first));
        controller.removeDelegate(&delegate);
    }
};

ALR_TEST_MAIN(TestWebSiteExportController)
#include "tst_websiteexportcontroller.moc"
