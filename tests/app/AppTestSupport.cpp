/*
 * Lets tests drive the document controller without a user and prepares the files they work on. The
 * scripted presenter records what it is asked and answers from queues or preset values, handing
 * most answers over through the event loop as a real sheet would. The import service runs the real
 * import and then notes which media arrived. Free functions write files, archives and databases,
 * and the fixture ties presenter, package provider and import service to a controller, with
 * start() before any open() and stop() at the end.
 */
#include "AppTestSupport.h"

#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentPackage.h"
#include "app/MyDocumentController.h"
#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "app/CoreDocumentPackage.h"
#include "core/store/CoreDataPackageController.h"
#include "stats/ZipFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

// Each alert takes the next queued response. Once the queue is empty the first button is pressed,
// so a test queues only as many answers as it cares about.
int ScriptedPresenter::runModalAlert(const AlertRequest &request)
{
    alertMessages << request.messageText;
    if (alertResponses.empty())
        return FirstButton;
    const int response = alertResponses.front();
    alertResponses.pop_front();
    return response;
}

// The alert is recorded and its response taken from the queue at once, but the completion runs
// from the event loop after this returns. A test has to process events before it sees the effect.
// An empty completion is allowed here.
void ScriptedPresenter::beginAlertSheet(QWidget *, const AlertRequest &request,
                                        std::function<void(int response)> completion)
{
    const int response = runModalAlert(request);
    QTimer::singleShot(0, [completion, response] {
        if (completion)
            completion(response);
    });
}

// The same questionAnswer serves every question until the test changes it; nothing is taken from a
// queue. The completion must be callable, as it is called unchecked.
void ScriptedPresenter::showQuestion(QWidget *, const Question &question,
                                     std::function<void(int answer)> completion)
{
    questionsShown << question.message();
    const int answer = questionAnswer;
    QTimer::singleShot(0, [completion, answer] { completion(answer); });
}

// Shares the queue of the modal variant. With no answer queued, the completion gets
// NameSheetCancel and an empty name.
void ScriptedPresenter::beginNameSheet(
    QWidget *, const NameSheetRequest &request,
    std::function<void(int result, const QString &name)> completion)
{
    QString name;
    const int result = runModalNameSheet(request, &name);
    QTimer::singleShot(0, [completion, result, name] { completion(result, name); });
}

// The queued name is written whatever the result, even for a cancel. With an empty queue the name
// is left untouched.
int ScriptedPresenter::runModalNameSheet(const NameSheetRequest &request, QString *name)
{
    nameSheetRequests << request;
    if (nameSheetAnswers.empty())
        return NameSheetCancel;
    const auto answer = nameSheetAnswers.front();
    nameSheetAnswers.pop_front();
    if (name)
        *name = answer.second;
    return answer.first;
}

void ScriptedPresenter::askToSaveChanges(QWidget *, const QString &displayName,
                                         std::function<void(int answer)> completion)
{
    saveChangesQuestions << displayName;
    // Without a queued answer the changes are discarded, so closing an edited document does not
    // wait for a script.
    int answer = SaveChangesDontSave;
    if (!saveChangesAnswers.empty()) {
        answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
    }
    QTimer::singleShot(0, [completion, answer] { completion(answer); });
}

// The report is recorded before the action runs, so it shows the issues as they stood before the
// test's action could change them. Blank lines of the report are dropped.
void ScriptedPresenter::runImportIssuesSheet(GedcomImporterIssuesAnalyzer &analyzer)
{
    importIssuesShown << analyzer.generateGedcomErrorReport().split(u'\n', Qt::SkipEmptyParts);
    if (importIssuesAction)
        importIssuesAction(analyzer);
}

std::unique_ptr<DocumentProgressWindow>
ScriptedPresenter::makeProgressWindow(QWidget *windowForSheet)
{
    // The presenter and the window share the record, so a test can still read it after the window
    // has been destroyed.
    auto record = std::make_shared<RecordingProgressWindow::Record>();
    record->isSheet = windowForSheet != nullptr;
    progressWindows << record;
    return std::make_unique<RecordingProgressWindow>(record);
}

int ScriptedPresenter::sheetProgressWindowCount() const
{
    int count = 0;
    for (const auto &record : progressWindows)
        count += record->isSheet ? 1 : 0;
    return count;
}

// Runs the real import first, then reads the files in the package's media folder, subfolders
// included, and records their contents as text rather than their names. Files from an earlier
// import are read again, so a second import into the same package lists them twice. For a package
// that is not a CoreDocumentPackage nothing is recorded.
GedcomImportResult TestGedcomImportService::importFile(DocumentPackage &package,
                                                       const GedcomImportRequest &request)
{
    requests << request;
    const GedcomImportResult result = CoreGedcomImportService::importFile(package, request);
    if (auto *core = dynamic_cast<CoreDocumentPackage *>(&package)) {
        const QString media = core->controller()->mediaFolderPath();
        QDirIterator it(media, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                mediaCopied << QString::fromUtf8(file.readAll());
        }
    }
    return result;
}

namespace AppTestSupport {

// Creates missing parent folders and replaces existing content. The path comes back even if the
// file could not be opened. The file is closed when the function returns, so the caller can read
// it at once.
QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QString writeZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An archive left from an earlier run is removed first, so the new one starts from nothing.
    QFile::remove(path);
    ZipFile zip;
    zip.open(path, ZipFile::Mode::Create);
    for (const auto &entry : entries)
        zip.writeFileInZip(QString::fromUtf8(entry.first), entry.second,
                           QDateTime::currentDateTime(), -1);
    zip.close();
    return path;
}

QString databasesFolder()
{
    return DatabasesManager::sharedDatabasesManager().localDatabasesPath();
}

// Lists files and folders, hidden ones included, as paths relative to the folder. Sorting makes
// the result independent of the order in which the file system returns entries.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

void resetDatabasesFolder()
{
    const QString folder = databasesFolder();
    QDir(folder).removeRecursively();
    // The removal takes the folder itself along, so it is made again and tests find it present and
    // empty.
    QDir().mkpath(folder);
}

} // namespace AppTestSupport

namespace AppTestSupport {

// Makes a small database with predictable contents: for name "Smith" and two persons it holds
// "Person 1" and "Person 2", both with the last name "Smith". An empty path means that the package
// could not be opened.
QString makeDatabase(const QString &folder, const QString &name, int persons)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".alrpkg"));
    auto controller =
        CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl::fromLocalFile(path));
    if (controller->open())
        return {};
    for (int i = 0; i < persons; ++i) {
        auto *person =
            controller->managedObjectContext()->insertNew<Person>(QStringLiteral("Person"));
        person->setFirstName(QStringLiteral("Person %1").arg(i + 1));
        person->setLastName(name);
    }
    controller->save();
    // Undoes the getOrCreate call above after saving; stop() later reports whether any package
    // controller is still in use.
    CoreDataPackageController::removePackageController(controller.get());
    return path;
}

// Fills the database from the tree generator, for tests that need related data in quantity. It
// uses a controller of its own on the stack instead of getOrCreate, so there is nothing to remove
// afterwards. An empty path reports a failed open or a failed save.
QString makeSyntheticDatabase(const QString &folder, const QString &name, int persons)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".alrpkg"));
    CoreDataPackageController package(QUrl::fromLocalFile(path));
    if (!package.open().isNull())
        return {};
    package.managedObjectContext()->setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = persons;
    SyntheticTreeGenerator::generate(package.managedObjectContext(), options);
    const bool saved = package.save().isNull();
    package.close();
    return saved ? path : QString();
}

int personCountOfDatabase(const QString &packagePath)
{
    auto controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
        QUrl::fromLocalFile(packagePath));
    // A failed open gives -1, which a test can tell from an empty database with 0 persons.
    if (controller->open())
        return -1;
    const int count = controller->managedObjectContext()->personCountInContext();
    CoreDataPackageController::removePackageController(controller.get());
    return count;
}

} // namespace AppTestSupport

namespace AppTestSupport {
DocumentControllerFixture::DocumentControllerFixture() = default;
DocumentControllerFixture::~DocumentControllerFixture() = default;

// The controller receives plain pointers to the three helpers, so they are made before it and must
// outlive it.
void DocumentControllerFixture::start()
{
    presenter = std::make_unique<ScriptedPresenter>();
    packages = std::make_unique<CoreDocumentPackageProvider>();
    gedcom = std::make_unique<TestGedcomImportService>();
    controller = std::make_unique<MyDocumentController>(presenter.get(), packages.get(),
                                                        gedcom.get());
    controller->awakeFromNib();
}

// Needs a preceding start(), and leaves controller null. Objects released with deleteLater still
// exist after the reset, so their pending deletions are carried out before the check; otherwise
// they could still hold a package. True means that no package controller was left in use.
bool DocumentControllerFixture::stop()
{
    controller->teardown();
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !CoreDataPackageController::isAnyPackageControllerInUse();
}

// The callback writes into the local result by reference, so this relies on the controller calling
// it before openDocumentWithContentsOfURL returns. The called field is set by the callback alone
// and shows that it ran.
DocumentControllerFixture::OpenResult DocumentControllerFixture::open(const QString &path)
{
    OpenResult result;
    controller->openDocumentWithContentsOfURL(
        QUrl::fromLocalFile(path), true,
        [&result](MyDocument *document, bool wasOpen, const Error &error) {
            result.called = true;
            result.document = document;
            result.wasOpen = wasOpen;
            result.error = error;
        });
    return result;
}
} // namespace AppTestSupport
