#pragma once

#include "core/content/ContentDownloadManager.h"
#include "platform/Error.h"
#include "stats/TovaneStatsDelegateProtocol.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class AppearanceController;
class ApplicationPresenter;
class DocumentPackageProvider;
class DocumentProgressWindow;
class GedcomImportService;
class MyDocument;
class PreferenceWindowController;
class WelcomeWindowConnector;
class TovaneStats;
class UserDefaults;

// The application's delegate and its document controller: start-up and quitting, the user
// defaults it relies on, the open documents and the recent ones, opening, migrating and
// importing databases, temporary files, automatic-saving suspension and the help actions.
// Everything it shows goes through the presenter; packages come from the provider and GEDCOM
// files are read by the import service. One per application; main thread only.
class MyDocumentController : public QObject, public TovaneStatsDelegateProtocol, public ContentDownloadManagerDelegate
{
    Q_OBJECT
public:
    // (document or null, the document was open already, error or null)
    using OpenCompletionHandler =
        std::function<void(MyDocument *document, bool wasAlreadyOpen, const Error &error)>;
    // (document or null, error or null); both null: stopped without a message.
    using DocumentCompletionHandler = std::function<void(MyDocument *document, const Error &error)>;

    static inline const QString OpenErrorDomain = QStringLiteral("ALROpen");
    // The folder of the last file chosen in the import panel.
    static inline const QString ImportPanelLastFolderDefaultsKey =
        QStringLiteral("MyDocumentController_ImportPanelLastFolder");
    static constexpr int CannotOpenFileCode = 400;
    static inline const QString ArborloreErrorDomain = QStringLiteral("Arborlore");
    static constexpr int NewerVersionCode = 1000;
    static constexpr int NotOursCode = 1001;     // an older program's single-file database
    static constexpr int MissingFileCode = 1002; // nothing at the path
    static constexpr int CannotOpenCode = 1003;  // a new or existing database did not open
    static inline const QString ConflictErrorDomain =
        QStringLiteral("MyDocumentController_Conflict");
    static inline const QString GedcomImportErrorDomain = QStringLiteral("Gedcom Import");
    static constexpr int NothingImportedCode = 1;
    static inline const QString PackageDocumentType =
        QStringLiteral("com.tovanesoftware.arborloresqlitepackage");

    // The three services must outlive the controller. defaults: the standard user defaults.
    MyDocumentController(ApplicationPresenter *presenter, DocumentPackageProvider *packages,
                         GedcomImportService *gedcomImport, UserDefaults *defaults = nullptr,
                         QObject *parent = nullptr);
    ~MyDocumentController() override;
    void teardown();

    static MyDocumentController *sharedDocumentController();

    ApplicationPresenter *presenter() const { return m_presenter; }
    // The application's preferences window, made during start-up.
    PreferenceWindowController *preferenceWindowController() const
    {
        return m_preferenceWindowController.get();
    }
    DocumentPackageProvider *packageProvider() const { return m_packages; }
    UserDefaults &userDefaults() const { return *m_defaults; }

    // Writes every preference the program relies on that has no value yet.
    static void setStandardUserDefaults(UserDefaults &defaults);

    // Start-up, in this order.
    void awakeFromNib();
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // Puts back originals that a conversion set aside when the program ended during it.
    void recoverInterruptedMigrations();

    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    bool applicationShouldOpenUntitledFile() const { return false; }
    void applicationDidBecomeActive();

    void showWelcomeWindow();
    // The cloud menu commands: the sheet in which a share link is pasted (on the welcome
    // window), and the reset of everything the account keeps on the cloud service after a
    // question whose default answer is Cancel.
    void openAcceptCloudKitShareURLSheet();
    void hardResetSkyGrove();
    // The GEDCOM engine the documents import with.
    GedcomImportService *gedcomImportService() const { return m_gedcomImport; }
    // Shows the program's front window: a document's window, else the welcome window.
    void bringToFront();
    void checkIfWelcomeWindowShouldBeOpened();
    void delayedCheckStartupWindowNeedsReopening();

    // Presents the error (its underlying error when it has one); answers false for the silent
    // conflict errors. Brings up the welcome window when nothing else is open.
    bool presentError(const Error &error);

    // The sample tree: copied once into the databases folder, from the program's resources or,
    // when a source path is set, from that package folder.
    void copySampleTreeIfNecessary();
    QString sampleTreeSourcePath() const { return m_sampleTreeSourcePath; }
    void setSampleTreeSourcePath(const QString &path) { m_sampleTreeSourcePath = path; }

    // Quitting. beginTerminate() is the Quit command: it commits an edit in progress, asks every
    // edited document whether to save, and then terminates.
    bool applicationShouldTerminate();
    void beginTerminate();
    void terminate();
    void applicationWillTerminate();
    // What terminating finally does (default: quit the event loop).
    void setQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }
    // Called with the name of every step of applicationWillTerminate (diagnostics, tests).
    void setTerminationStepObserver(std::function<void(const QString &)> observer)
    {
        m_terminationStepObserver = std::move(observer);
    }

    // Documents.
    QList<MyDocument *> documents() const;
    MyDocument *documentForURL(const QUrl &url) const;
    void addDocument(MyDocument *document);
    void removeDocument(MyDocument *document);
    MyDocument *currentDocument() const;

    QList<QUrl> recentDocumentURLs() const;
    void noteNewRecentDocumentURL(const QUrl &url);
    static constexpr int MaximumRecentDocumentCount = 10;

    // A new, empty, untitled database in its window; reported and null when it cannot open.
    MyDocument *openUntitledDocumentAndDisplay(bool display, Error *error = nullptr);

    // Opening.
    void openDocumentWithContentsOfURL(const QUrl &url, bool display,
                                       OpenCompletionHandler completionHandler);
    void makeDocumentWithALRDatabaseAtPath(const QUrl &url,
                                           DocumentCompletionHandler completionHandler);
    // True when the database may be opened now. False when the file-version provider keeps
    // unresolved conflict versions of it: the conflict sheet then opens 0.1 s later.
    bool checkForiCloudConflictsOfDatabaseAtURL(const QUrl &url);
    // Runs the conflict sheet for the database application-modally; the database opens when
    // one version was kept, else the welcome window may come back.
    void delayedOpeniCloudConflictsSheet(const QUrl &url);
    // Copies a database package with its media elsewhere.
    Error exportALRFileAtURL(const QUrl &source, const QUrl &target);
    // The name shown in progress windows: the last path component without extension, decoded.
    static QString displayFileNameForURL(const QUrl &url);
    // A conversion's progress report as the progress window shows it.
    static void applyMigrationProgress(DocumentProgressWindow *progressWindow,
                                       const QString &stepText, qint64 current, qint64 total,
                                       double fraction);

    // GEDCOM and GEDZIP import.
    void importGedcomFile();
    void makeDocumentWithGEDCOMFileAtPath(const QUrl &gedcomFile, const QUrl &forcedMediaFolder,
                                          const QString &proposedFileName,
                                          DocumentCompletionHandler completionHandler);

    // Services.
    // A new file in the program's temporary folder holding data; the suffix is reduced to a
    // short plain extension. Empty when it could not be written.
    QString createTemporaryFileForData(const QByteArray &data, const QString &suffix);
    void addPathToTemporaryFiles(const QString &path);
    QStringList temporaryFilePaths() const { return m_temporaryFilePaths; }
    void suspendAutoSave();
    void resumeAutoSave();
    bool isAutoSaveSuspended() const { return m_suspendAutoSaveCounter > 0; }

    // Help menu and web pages (nothing opens while the program has no manual or web site).
    void openUserGuide();
    void showHelp() { openUserGuide(); }
    void openVideoTutorials();
    void openFAQs();
    void visitALRCom();
    void sendFeedback();
    // The page of the maker's web site, or an empty URL while the build names no site.
    static QUrl webPageURL(const QString &path, const QString &query = QString());

    void askUserToReportCrashToSupportIfAppropriate();
    void setCrashPromptDelaySeconds(double seconds) { m_crashPromptDelaySeconds = seconds; }

    // TovaneStatsDelegateProtocol
    void updateStatisticValuesBeforeFinishedForStats(TovaneStats *stats) override;
    bool isUserQuestAllowedNow() override;
    QWidget *windowForUserQuestAlert() override;

    TovaneStats *tovaneStats() const { return m_tovaneStats.get(); }

    // ContentDownloadManagerDelegate: the package versions this program uses; failures no list
    // showed are presented here.
    void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *) override {}
    bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *manager, const Error &error) override;
    QString majorVersionForContentDownloadPackageWithIdentifier(const QString &identifier) override;

private:
    using OpenStep = std::function<void(const QUrl &url)>;

    void finishOpening(MyDocument *document, const Error &error, bool display,
                       const OpenCompletionHandler &completionHandler);
    void openGedZipArchive(const QUrl &url, bool display, OpenCompletionHandler completionHandler);
    void migrateDatabase(const QUrl &url, int version, DocumentCompletionHandler completion);
    void finalDatabaseStep(const QUrl &url, bool migrated, DocumentCompletionHandler completion);
    void continueGedcomImport(const QUrl &gedcomFile, const QUrl &forcedMediaFolder,
                              const QString &name, DocumentCompletionHandler completion);
    std::unique_ptr<DocumentProgressWindow> freeProgressWindow(const QString &iconName,
                                                               const QString &headline,
                                                               const QString &informative);
    void terminateAfterClosingDocuments(QList<QPointer<MyDocument>> remaining);
    void noteTerminationStep(const QString &step);

    ApplicationPresenter *m_presenter = nullptr;
    DocumentPackageProvider *m_packages = nullptr;
    GedcomImportService *m_gedcomImport = nullptr;
    UserDefaults *m_defaults = nullptr;
    QList<QPointer<MyDocument>> m_documents;
    QStringList m_temporaryFilePaths;
    qint64 m_suspendAutoSaveCounter = 0;
    std::unique_ptr<TovaneStats> m_tovaneStats;
    std::unique_ptr<AppearanceController> m_appearanceController;
    std::unique_ptr<PreferenceWindowController> m_preferenceWindowController;
    std::unique_ptr<WelcomeWindowConnector> m_welcomeWindowConnector;
    QString m_sampleTreeSourcePath;
    std::function<void()> m_quitHandler;
    std::function<void(const QString &)> m_terminationStepObserver;
    double m_crashPromptDelaySeconds = 5.0;
    bool m_isTerminating = false;
    bool m_hasTerminated = false;
    bool m_tornDown = false;
};
