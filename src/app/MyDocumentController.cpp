/*
 * Runs the program's life around its open family-tree documents: it seeds preferences, starts and
 * ends the shared services, opens or imports databases, and quits once the documents agree.
 * Opening enters through openDocumentWithContentsOfURL(), which sorts by file extension; GEDCOM
 * and zipped GEDCOM are first turned into a database and then join the path of an existing one,
 * through its checks, a possible conversion and finalDatabaseStep(). Results travel back through
 * completion handlers, where a null document without an error means that there is nothing to
 * report, for example after the user cancelled. The list m_documents is shared by lookup, closing
 * and quitting, and is read through documents(), which leaves out documents that are gone or torn
 * down. awakeFromNib() comes before applicationWillFinishLaunching(), and teardown() takes back
 * hooks that capture the controller.
 */
#include "MyDocumentController.h"

#include "ApplicationCloudKitHandler.h"
#include "familysearch/FamilySearchLoginHandlerPane.h"
#include "app/FavoritesPlaceholderPane.h"
#include "welcome/PreferencePaneCategoryConfigurations.h"
#include "core/cloud/CloudKitCoordinator.h"
#include "welcome/CloudKitAlertHelper.h"

#include "editor/panes/BaseEditFunctionPaneController.h"
#include "merge/SliceBaseSheet.h"
#include "welcome/PreferencePane.h"

#include "panes/UnavailableFeatureAlert.h"
#include "configuration/ConfigurationViewFontControl.h"
#include "AppDefaultsKeys.h"
#include "ApplicationPresenter.h"
#include "GedcomMediaReferences.h"
#include "DocumentPackage.h"
#include "DocumentProgressWindow.h"
#include "DocumentWindowFrame.h"
#include "GedcomImportService.h"
#include "GedcomImportSheetHooks.h"
#include "CoreGedcomImportService.h"
#include "MainWindow.h"
#include "MyDocument.h"
#include "WelcomeWindowConnector.h"
#include "core/database/BackupRestoreManager.h"
#include "core/dates/DateParser.h"
#include "core/research/ResearchAssistant.h"
#include "core/database/CrashChecker.h"
#include "core/database/DatabaseConverter.h"
#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SampleTree.h"
#include "research/ChangeLogWidget.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "stats/TovaneStats.h"
#include "DocumentMenuActions.h"
#include "DocumentMenuTarget.h"
#include "entry/EntrySheetRegistrations.h"
#include "media/MediaSheetRegistrations.h"
#include "media/SlideshowConfigurationSheet.h"
#include "merge/ConflictResolutionControllerMacUserInterface.h"
#include "app/CoreDocumentPackage.h"
#include "merge/MergeDatabasesSheet.h"
#include "merge/iCloudConflictsSheet.h"
#include "core/cloud/FileVersionProvider.h"
#include "merge/MergeSheetRegistrations.h"
#include "panes/AutoSaveSuspension.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/ConfigureableEditControllers.h"
#include "core/history/HistoryDatabase.h"
#include "core/model/PersonNameFormat.h"
#include "core/model/SourceRelation.h"
#include "entry/MapKitWidget.h"
#include "welcome/BackupConfigurationSheet.h"
#include "welcome/PreferencePaneColors.h"
#include "welcome/PreferencePaneDatabase.h"
#include "welcome/PreferenceWindowController.h"
#include "welcome/WelcomeWindowController.h"

#include <QApplication>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>

namespace {

// Not owning: the first controller constructed puts itself here and its teardown() clears the
// slot, so a second controller neither replaces the first nor clears it.
MyDocumentController *s_sharedController = nullptr;

// The maker's web site; the build names none, so the web actions open nothing.
const QString WebSiteBase;

// The extension lists are written in lower case and without a dot, because they are compared with
// the lower-cased suffix after the last dot: "Old.Tree.ALRPKG" is looked up as "alrpkg".
const QStringList DatabaseExtensions = {QStringLiteral("alrpkg")};
// Recognised only so that opening such a file can answer with a message of its own instead of the
// general one for unknown files.
const QStringList OlderDatabaseExtensions = {QStringLiteral("alr"), QStringLiteral("alrsql")};
const QStringList GedZipExtensions = {QStringLiteral("zip"), QStringLiteral("gedzip"),
                                      QStringLiteral("gdz")};
const QStringList GedcomExtensions = {QStringLiteral("ged"), QStringLiteral("uged"),
                                      QStringLiteral("uged16")};

// Makes two spellings of one path comparable: "/trees/x/../Tree.alrpkg/" becomes
// "/trees/Tree.alrpkg", without the trailing slash that folder URLs may carry. The clean-up works
// on the text alone, so symbolic links are not resolved and the file need not exist.
QString standardizedPath(const QUrl &url)
{
    return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

// Copies a folder tree (also from the resource system) to a target that must not exist.
bool copyTree(const QString &source, const QString &target)
{
    // A source that does not exist would be treated like an empty folder further down, so the
    // caller has to test for it first.
    const QFileInfo info(source);
    // Refusing an existing target means that nothing is overwritten or merged. The recursion
    // relies on it too, since each level creates its own target.
    if (QFileInfo::exists(target))
        return false;
    if (info.isFile()) {
        if (!QFile::copy(source, target))
            return false;
        // Files from the resource system are read-only and QFile::copy() carries the permissions
        // over; without this the copied database could not be written.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    if (!QDir().mkpath(target))
        return false;
    const QDir dir(source);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // Links are left out, so the copy cannot lead out of the source tree or run in a circle.
        if (entry.isSymLink())
            continue;
        // The first failure ends the whole copy and leaves what was copied so far; removing that
        // remainder is the caller's task.
        if (!copyTree(entry.filePath(), QDir(target).filePath(entry.fileName())))
            return false;
    }
    return true;
}

} // namespace

// The presenter, the package provider and the import service are kept as given and may be null,
// which is why the methods test them before they begin work that needs them. Without a defaults
// store the standard one is used.
MyDocumentController::MyDocumentController(ApplicationPresenter *presenter,
                                           DocumentPackageProvider *packages,
                                           GedcomImportService *gedcomImport,
                                           UserDefaults *defaults, QObject *parent)
    : QObject(parent)
    , m_presenter(presenter)
    , m_packages(packages)
    , m_gedcomImport(gedcomImport)
    , m_defaults(defaults ? defaults : &UserDefaults::standardUserDefaults())
{
    if (!s_sharedController)
        s_sharedController = this;
    // Called by terminateAfterClosingDocuments() as the very last step. Being a stored function,
    // it can be exchanged for something that does not end the event loop.
    m_quitHandler = [] { QCoreApplication::quit(); };
}

MyDocumentController::~MyDocumentController()
{
    // Harmless after an explicit teardown(), which returns at once the second time.
    teardown();
}

// Releases what start-up created, in dependency order: first the calls that could still come in,
// then the documents, then the services and window controllers. The flag is set before any other
// work, so a call that comes back here during the teardown does nothing.
void MyDocumentController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Delayed calls such as the check for the welcome window capture this controller and must not
    // fire after it is gone.
    DelayedPerform::cancelPreviousPerformRequests(this);
    // These handlers were set with lambdas that capture this controller. The panes keep them
    // statically, so they would outlive it unless replaced by empty ones.
    FamilySearchLoginHandlerPane::setPreferencesPresenter({});
    FavoritesPlaceholderPane::setConfigureFavoritesHandler({});
    ContentDownloadManager::sharedContentDownloadManager()->removeDelegate(this);
    // The loops run over a copy, so a document that leaves m_documents during its own teardown
    // cannot disturb them. The QPointers in the copy turn null if a document is deleted in
    // between.
    const QList<QPointer<MyDocument>> documents = m_documents;
    for (const QPointer<MyDocument> &document : documents) {
        if (document)
            document->teardown();
    }
    // A second pass, so that no document is scheduled for deletion before all of them are torn
    // down. deleteLater() puts the deletion off to the event loop, which lets calls still running
    // on a document return first.
    for (const QPointer<MyDocument> &document : documents) {
        if (document)
            document->deleteLater();
    }
    m_documents.clear();
    if (m_tovaneStats) {
        m_tovaneStats->teardown();
        m_tovaneStats.reset();
    }
    if (m_appearanceController) {
        m_appearanceController->teardown();
        m_appearanceController.reset();
    }
    if (m_preferenceWindowController) {
        m_preferenceWindowController->teardown();
        m_preferenceWindowController.reset();
    }
    if (m_welcomeWindowConnector) {
        // The shared welcome window lives longer than the connector. Its delegate is cleared
        // before the connector is released, but only if it is still ours, so another controller's
        // delegate stays in place.
        WelcomeWindowController &welcome = WelcomeWindowController::sharedWelcomeWindowController();
        if (welcome.delegate() == m_welcomeWindowConnector.get())
            welcome.setDelegate(nullptr);
        m_welcomeWindowConnector.reset();
    }
    // The sheets' hooks point at this controller: they go with it.
    AutoSaveSuspension::setHandlers({}, {});
    MergeDatabasesSheet::setGedcomImporterPreparation({});
    if (s_sharedController == this)
        s_sharedController = nullptr;
}

// Null before the first controller is constructed and again after that one's teardown(), so
// callers have to be ready for null.
MyDocumentController *MyDocumentController::sharedDocumentController()
{
    return s_sharedController;
}

// ---- Registered user defaults ------------------------------------------------------------

void MyDocumentController::setStandardUserDefaults(UserDefaults &defaults)
{
    // Tests for a missing key, not for a zero or false value: a setting the user switched off is
    // stored as false, counts as present and survives the next launch.
    auto integerIfMissing = [&defaults](const QString &key, int value) {
        if (defaults.objectIsMissing(key))
            defaults.setObject(key, value);
    };
    auto yesIfMissing = [&defaults](const QString &key) {
        if (defaults.objectIsMissing(key))
            defaults.setObject(key, true);
    };
    // The colours of persons and the research assistant's timeout are seeded without replacing
    // stored ones.
    if (&defaults == &UserDefaults::standardUserDefaults()) {
        // Neither call is given the store, so both are left out when the method is asked to seed a
        // store other than the standard one.
        CommonColorsHelper::setStandardColorsOverwritingExistingColors(false);
        ResearchAssistant::setStandardPreferences(false);
    }
    // These values are written into the store, unlike the ones passed to registerDefaults() below.
    // After the first launch they count as present, so changing a number here reaches only stores
    // that do not have the key yet.
    integerIfMissing(QStringLiteral("maxPersonAge"), 100);
    integerIfMissing(QStringLiteral("genderSymbols"), 3);
    DateParser::setStandardStringAndParseDateFormatsIfNecessary();
    yesIfMissing(QStringLiteral("showHelpTextInEmptyList"));
    yesIfMissing(QStringLiteral("alwaysSizeToFitCharts"));
    if (defaults.objectIsMissing(QStringLiteral("adjustDateDateFormat")))
        defaults.setObject(QStringLiteral("adjustDateDateFormat"), QStringLiteral("MM/dd/y"));
    yesIfMissing(QStringLiteral("AutoCompletionEnabled"));
    // Has to come before the sorting format, which copies this value. A new store gets 0 for both;
    // a store that holds 2 for display and nothing for sorting gets 2 for sorting as well.
    integerIfMissing(AppDefaultsKeys::NameFormat, 0);
    // The sorting format starts as a copy of the display format.
    if (defaults.objectIsMissing(AppDefaultsKeys::NameFormatForSorting) &&
        defaults.hasValue(AppDefaultsKeys::NameFormat))
        defaults.setObject(AppDefaultsKeys::NameFormatForSorting,
                           defaults.objectForKey(AppDefaultsKeys::NameFormat));
    yesIfMissing(AppDefaultsKeys::NameFormatForSortingIncludesNamePrefix);
    // The settings of the preference panes read as these until the user changes them.
    defaults.registerDefaults({
        {PersonNameFormat::DisplayDefaultsKey, int(PersonNameFormat::FirstMiddleLast)},
        {PersonNameFormat::SortingDefaultsKey, int(PersonNameFormat::LastCommaFirstMiddle)},
        {SourceRelation::DefaultQualityKey, 0},
        {SourceRelation::DefaultInformationKey, 0},
        {SourceRelation::DefaultEvidenceKey, 0},
        {BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey, 0},
        {MapKitWidget::DefaultMapTypeKey, 0},
    });
    BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
        QStringLiteral("EditPersonHeaderContentController"), 0);
    BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
        QStringLiteral("EditFamilyHeaderContentController"), 10);
    BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
        QStringLiteral("EditPlaceHeaderContentController"), 1);
    BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
        QStringLiteral("EditStoryHeaderContentController"), 1);
    yesIfMissing(AppDefaultsKeys::ReopenStartupWindowOnLastDocumentClose);
    yesIfMissing(QStringLiteral("imagesViewerReflectionEnabled"));
    yesIfMissing(QStringLiteral("EditMediaPictureDetailView_ShowAssignmentRects"));
    yesIfMissing(QStringLiteral("automaticallyAddLastNamesToInsertedChildrenAndParents"));
    yesIfMissing(QStringLiteral("automaticallyAddLastNamesToInsertedPartners"));
    integerIfMissing(AppDefaultsKeys::PersonAdditionalNamePreferenceConfiguration, 1);
    yesIfMissing(QStringLiteral("AnimateGUIElements"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskMatch"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskRecordMatch"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskCheckUpdate"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskCheckFurtherInfo"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskPersonMemories"));
    yesIfMissing(QStringLiteral("familySearchStartBackgroundTaskOrdinances"));
    yesIfMissing(QStringLiteral("familySearchAutomaticallyAssignGoodMatches"));
    yesIfMissing(QStringLiteral("hideBarButtonsInEditControllers"));
    yesIfMissing(
        QStringLiteral("shouldAutomaticallyAssignFirstResponderToFirstKeyViewInEditControllers"));
    // The edit controllers seed their default edit mode themselves once they exist.
    yesIfMissing(QStringLiteral("ShowCountsInEditMode"));
    integerIfMissing(QStringLiteral("InteractiveTreeEditControllerSizeMode"), 2);
    integerIfMissing(QStringLiteral("editMediaEditControllerSizeMode"), 2);
    yesIfMissing(QStringLiteral("SpeechRecognitionEnabled"));
    yesIfMissing(QStringLiteral("EditPlacePaneHasVerticalLayout"));
    yesIfMissing(QStringLiteral("EditPlacePaneAlwaysCenterPlaceWhenSelected"));
    yesIfMissing(QStringLiteral("BaseEditController_ShouldTopOverlapIfPossible"));
    yesIfMissing(QStringLiteral("EditUseVisionForFaceDetection"));
    yesIfMissing(AppDefaultsKeys::VisionMediaScannerEnabled);
    yesIfMissing(QStringLiteral("DisplayPlaceFlagsInEditMode"));
    yesIfMissing(QStringLiteral("DisplayKinshipsInEdit"));
}

// ---- Start-up -----------------------------------------------------------------------------

void MyDocumentController::awakeFromNib()
{
    // Paths noted by an earlier run of this object mean nothing now; the list starts empty before
    // anything can add to it.
    m_temporaryFilePaths.clear();
    // Comes before the start-up steps that read preferences, such as the start-up action in
    // applicationWillFinishLaunching(), so that those find their keys filled.
    setStandardUserDefaults(*m_defaults);
    // Made once even if this method runs again. The connector is owned here while the welcome
    // window holds a plain pointer to it, which teardown() takes back.
    if (!m_welcomeWindowConnector) {
        m_welcomeWindowConnector = std::make_unique<WelcomeWindowConnector>(this);
        WelcomeWindowController::sharedWelcomeWindowController().setDelegate(
            m_welcomeWindowConnector.get());
    }
}

// Sets up everything an open document can ask for, such as sheets, preferences and history events,
// before it opens one near the end. A new registration that documents depend on belongs above the
// start-up action; placed below it, the reopened database could come up without it.
void MyDocumentController::applicationWillFinishLaunching()
{
    // The cast gives null when the program runs on a plain QCoreApplication without widgets; then
    // no appearance controller exists and teardown() skips it.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_appearanceController = std::make_unique<AppearanceController>(application, m_defaults);
    // Clears what an earlier run left in the temporary folder. It runs before the steps of this
    // launch that put files there, such as unpacking an archive.
    DatabasesManager::cleanupArborloreTempFolder();
    CrashChecker::sharedCrashChecker().appHasStartedUp();
    DateParser::initDateParser();
    // The first-launch notification is sent only by sandboxed builds; this one is not.
    DatabasesManager::startup();
    // A databases folder the user moved elsewhere is attached again before anything lists it.
    PreferencePaneDatabase::restoreCustomDatabasePath(m_defaults);
    // Searches the databases folder, so it follows the step that attaches a moved folder. It also
    // precedes the opening of a recent document, whose file may be the one that has to be put
    // back.
    recoverInterruptedMigrations();
    EntrySheetRegistrations::registerSheets();
    MediaSheetRegistrations::registerSheets();
    MergeSheetRegistrations::registerSheets();
    // Conflicts between versions of records are settled in a sheet on their database's window.
    ConflictResolutionControllerMacUserInterface::registerAsUserInterface();
    // Maps a package of the core back to the window of its document. Only packages of the type
    // CoreDocumentPackage have a core controller to compare; others are passed over, and null is
    // the answer when no open document holds the package.
    ConflictResolutionControllerMacUserInterface::setWindowForPackageControllerLookup(
        [this](CoreDataPackageController *package) -> QWidget * {
            for (MyDocument *document : documents())
                if (auto *core = dynamic_cast<CoreDocumentPackage *>(document->coreDataPackageController());
                    core && core->controller() == package)
                    return document->windowForSheet();
            return nullptr;
        });
    // The merge and slicing sheets pause automatic saving while they are open.
    AutoSaveSuspension::setHandlers([this] { suspendAutoSave(); }, [this] { resumeAutoSave(); });
    // A GEDCOM file merged into a tree asks for its encoding and shows its issues as an import does.
    MergeDatabasesSheet::setGedcomImporterPreparation([this](GedcomImporter *importer, const QString &path) {
        // The request serves only as a carrier here: it takes the path and the sheets, and the
        // importer is connected to the sheets from it. The merge sheet runs the import itself.
        GedcomImportRequest request;
        request.gedcomFilePath = path;
        attachGedcomImportSheets(request, m_presenter);
        CoreGedcomImportService::attachRequestSheetsToImporter(*importer, request);
    });
    // The font pop-ups' previews load one family per tick from now on.
    ConfigurationViewFontControl::cacheFontFamiliesAndPrepareForFontSetChanges();
    // The File menu's backup settings of a database window.
    DocumentMenuActions::registerSheetFactory(
        QStringLiteral("openBackupSettings"),
        [](DocumentMenuTarget *target) -> std::shared_ptr<BaseSheet> {
            // The factory answers null when there is nothing to show a sheet for: a temporary
            // package, or one without a path, has no location to which backup settings could
            // belong.
            const BackupRestoreManagerPackageState state = target->backupPackageState();
            if (state.isTemporary || state.packagePath.isEmpty())
                return nullptr;
            return BackupConfigurationSheet::sheetForPackageControllerURL(
                QUrl::fromLocalFile(state.packagePath));
        });
    // File › "Export Subtree…" and "Remove Subtree…": the slicing sheets over the document's tree;
    // an exported subtree opens in a window of its own when the user asks for it.
    DocumentMenuActions::registerSheetFactory(
        QStringLiteral("exportSubtreeOfCurrentFamilyTree"),
        [](DocumentMenuTarget *target) -> std::shared_ptr<BaseSheet> {
            ManagedObjectContext *context = target ? target->managedObjectContext() : nullptr;
            return context ? std::make_shared<SliceExportSubtreeSheet>(context) : nullptr;
        });
    DocumentMenuActions::registerSheetFactory(
        QStringLiteral("removeSubtreeFromCurrentFamilyTree"),
        [](DocumentMenuTarget *target) -> std::shared_ptr<BaseSheet> {
            ManagedObjectContext *context = target ? target->managedObjectContext() : nullptr;
            // Removing changes the tree, so a read-only document gets no sheet. Exporting above
            // only needs a context and is offered for read-only documents too.
            if (!context || target->isReadOnly())
                return nullptr;
            return std::make_shared<SliceRemoveSubtreeSheet>(context);
        });
    SliceExportSubtreeSheet::setOpenDocumentHandler([this](const QUrl &url) {
        openDocumentWithContentsOfURL(url, true, {});
    });
    // File › "Slideshow…": every picture of the database.
    DocumentMenuActions::registerSheetFactory(
        QStringLiteral("showSlideshowConfigurationSheet"),
        [](DocumentMenuTarget *target) -> std::shared_ptr<BaseSheet> {
            ManagedObjectContext *context = target ? target->managedObjectContext() : nullptr;
            if (!context)
                return nullptr;
            return std::make_shared<SlideshowConfigurationSheet>(context);
        });
    ConfigureableEditControllers::registerAll();
    if (!m_preferenceWindowController) {
        // Created before the handlers below are installed. They fetch it again at every call and
        // test for null, because teardown() releases it.
        m_preferenceWindowController = std::make_unique<PreferenceWindowController>(m_defaults);
        m_preferenceWindowController->registerStandardPanes();
    }
    HistoryDatabase::migrateOldCustomHistoryEventsToCurrentReleaseIfNecessary();
    HistoryDatabase::initializeHistoryDatabase();
    // The timeline chart shows the historical events of its years along its axis.
    HistoryDatabase::installAsTimelineHistoricalEventsSource();
    // The edit panes' "Edit-Controller Preferences…" opens the pane of edit controllers at the
    // entry of the pane's controller (the pane answers the selection when it has it).
    BaseEditFunctionPaneController::setControllerPreferencesPresenter([this](const QString &className) {
        PreferenceWindowController *preferences = m_preferenceWindowController.get();
        if (!preferences)
            return;
        preferences->open();
        const QString identifier = BaseEditFunctionPaneController::ControllerPreferencePaneIdentifier;
        preferences->selectPrefPaneWithIdentifier(identifier, false);
        // The pane is reached by the method's name, so this code need not know its class. Qt looks
        // the name up at run time: a renamed or missing method does not break the build, the call
        // simply has no effect beyond a warning.
        if (PreferencePane *pane = preferences->prefPaneWithIdentifier(identifier))
            QMetaObject::invokeMethod(pane, "selectContentControllerConfigurationWithClassName",
                                      Q_ARG(QString, className));
    });

    // The FamilySearch sign-in pane's button to the settings of the connection.
    FamilySearchLoginHandlerPane::setPreferencesPresenter([this] {
        if (PreferenceWindowController *preferences = m_preferenceWindowController.get()) {
            preferences->open();
            preferences->selectPrefPaneWithIdentifier(QStringLiteral("PreferencePaneFamilySearch"), false);
        }
    });

    // The Favorites placeholder's "Configure Favorites…" opens the sidebar settings at the
    // Favorites category, where functions are added to and removed from it.
    FavoritesPlaceholderPane::setConfigureFavoritesHandler([this](QWidget *) {
        PreferenceWindowController *preferences = m_preferenceWindowController.get();
        if (!preferences)
            return;
        preferences->open();
        const QString identifier = QStringLiteral("PreferencePaneCategoryConfigurations");
        preferences->selectPrefPaneWithIdentifier(identifier, false);
        // The pane is looked up by identifier and may be null or of another class; the cast turns
        // both cases into null, and the window then stays open without a selected category.
        if (auto *pane = qobject_cast<PreferencePaneCategoryConfigurations *>(
                preferences->prefPaneWithIdentifier(identifier)))
            pane->selectFavoritesCategory();
    });

    // Skipped when a document is already open by now, so that neither the last database nor the
    // welcome window appears on top of it.
    if (documents().isEmpty()) {
        // A value of 1 reopens the most recent database, or shows the welcome window when the list
        // is empty. 0 shows the welcome window, and any other value opens nothing.
        const qint64 startupAction = m_defaults->integerForKey(AppDefaultsKeys::StartupAction);
        if (startupAction == 1) {
            const QList<QUrl> recent = recentDocumentURLs();
            if (!recent.isEmpty()) {
                // Opening can finish later, through alerts and a conversion, and the controller
                // may be gone by then. The QPointer turns null in that case and the handler
                // returns.
                QPointer<MyDocumentController> self(this);
                // An outcome with neither a document nor an error is possible, for instance when
                // the user declines a conversion. Nothing is reported then, but the welcome window
                // has to come back, or the program would run without a window.
                openDocumentWithContentsOfURL(
                    recent.first(), true, [self](MyDocument *document, bool, const Error &error) {
                        if (!self)
                            return;
                        // A failed reopen is reported and leaves the user at the welcome window.
                        if (!error.isNull())
                            self->presentError(error);
                        else if (!document)
                            self->checkIfWelcomeWindowShouldBeOpened();
                    });
            } else {
                showWelcomeWindow();
            }
        } else if (startupAction == 0) {
            showWelcomeWindow();
        }
    }
    copySampleTreeIfNecessary();
    // Registered before the packages are queried, so an error from that query already finds its
    // way to contentDownloadManagerWantsToDisplayError().
    ContentDownloadManager::sharedContentDownloadManager()->addDelegate(this);
    ContentDownloadManager::sharedContentDownloadManager()->requeryAndRevalidatePackagesIfNecessary();
    if (!m_tovaneStats)
        m_tovaneStats = TovaneStats::initWithDelegate(this, true);
}

bool MyDocumentController::contentDownloadManagerWantsToDisplayError(ContentDownloadManager *, const Error &error)
{
    return presentError(error);
}

QString MyDocumentController::majorVersionForContentDownloadPackageWithIdentifier(const QString &identifier)
{
    return ApplicationCloudKitHandler::majorVersionForContentDownloadPackageWithIdentifier(identifier);
}

// Undoes a conversion that was cut off between setting the original aside and opening the
// converted database. The pattern below must stay in step with the name that migrateDatabase()
// builds, or set-aside databases would no longer be found.
void MyDocumentController::recoverInterruptedMigrations()
{
    // A conversion sets the original aside under a hidden name until the converted database
    // opened. When the program ended in between, the original goes back to its place.
    const QDir folder(DatabasesManager::sharedDatabasesManager().localDatabasesPath());
    // ".Tree.alrpkg.premigration-" followed by a UUID yields "Tree.alrpkg". A UUID without braces
    // has 36 characters, 32 hexadecimal digits and 4 hyphens, and Qt writes it in lower case, so
    // the class needs no capitals.
    static const QRegularExpression asideName(
        QStringLiteral(R"(^\.(.+)\.premigration-[0-9a-f-]{36}$)"));
    // The names begin with a dot, so they are listed only with the Hidden filter. AllEntries is
    // needed because a database can be a folder as well as a file.
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch match = asideName.match(entry);
        if (!match.hasMatch())
            continue;
        const QString original = folder.filePath(match.captured(1));
        // If something already stands in the original's place, for example the converted database,
        // nothing is moved and the hidden original stays where it is.
        if (!QFileInfo::exists(original))
            DatabaseFileUtilities::moveItem(folder.filePath(entry), original);
    }
}

void MyDocumentController::applicationDidFinishLaunching()
{
    // Every pane's change-log button opens the object's changes.
    ChangeLogWidget::installAsChangeLogPresenter();
    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    // Cloud errors are shown as alerts on the window the user works in.
    coordinator->setErrorPresenter([](const Error &error, CloudKitCoordinatorDatabaseHandler *, int) {
        CloudKitAlertHelper::presentError(QApplication::activeWindow(), error);
    });
    coordinator->applicationDidFinishLaunching();
    askUserToReportCrashToSupportIfAppropriate();
}

bool MyDocumentController::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows)
        return true;
    showWelcomeWindow();
    return false;
}

void MyDocumentController::applicationDidBecomeActive()
{
    DatabasesManager::sharedDatabasesManager().checkIfICloudAccountChanged();
}

void MyDocumentController::showWelcomeWindow()
{
    if (m_presenter)
        m_presenter->openWelcomeWindow();
}

void MyDocumentController::openAcceptCloudKitShareURLSheet()
{
    showWelcomeWindow();
    WelcomeWindowController::sharedWelcomeWindowController().openAcceptCloudKitShareURLSheet();
}

void MyDocumentController::hardResetSkyGrove()
{
    if (!m_presenter)
        return;
    AlertRequest question;
    question.messageText = L10n::app("_CloudKit_ResetCloudKitMessage");
    question.informativeText = L10n::app("_CloudKit_ResetCloudKitInformative");
    question.iconName = QStringLiteral("CloudKitLogo");
    question.buttonTitles = {L10n::core("_Common_CancelButton", "CoreCommon"),
                             L10n::core("_Common_ResetButton", "CoreCommon")};
    // Cancel comes first in the button list, so the reset needs the second button. Every other
    // answer leaves everything as it is.
    if (m_presenter->runModalAlert(question) != ApplicationPresenter::SecondButton)
        return;
    showWelcomeWindow();
    // Shared because the completion handler needs the window after this method has returned; the
    // copy it captures keeps the window alive until the reset has finished.
    std::shared_ptr<DocumentProgressWindow> progress = m_presenter->makeProgressWindow(m_presenter->welcomeWindow());
    if (progress) {
        progress->setHeadlineTextString(L10n::app("_CloudKit_ProgressWindow_ResettingCloudKitMessage"));
        progress->setInformativeTextString(L10n::app("_CloudKit_ProgressWindow_ResettingCloudKitInformative"));
        progress->setIconName(QStringLiteral("CloudKitLogo"));
        progress->setProgress(-1);
        progress->open();
    }
    CloudKitCoordinator::sharedCloudKitCoordinator()->hardResetCloudKitWithCompletionHandler([progress](const Error &error) {
        if (progress)
            progress->close();
        CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(error, nullptr, 2);
    });
}

// Takes the first document, in the order of m_documents, that has a main window. With no such
// document the welcome window appears, so the call ends with some window in front whenever there
// is a presenter.
void MyDocumentController::bringToFront()
{
    for (MyDocument *document : documents()) {
        if (MainWindow *window = document->mainWindow()) {
            document->showWindows();
            window->raise();
            window->activateWindow();
            return;
        }
    }
    showWelcomeWindow();
}

void MyDocumentController::checkIfWelcomeWindowShouldBeOpened()
{
    // Asks at the moment of the call, which makes it harmless to call from several places: with a
    // document open it does nothing.
    if (documents().isEmpty())
        showWelcomeWindow();
}

void MyDocumentController::delayedCheckStartupWindowNeedsReopening()
{
    checkIfWelcomeWindowShouldBeOpened();
}

// Answers whether the error was taken on for display. A conflict error is left out because
// delayedOpeniCloudConflictsSheet() already brings its own sheet for that database.
bool MyDocumentController::presentError(const Error &error)
{
    if (error.isNull() || error.domain() == ConflictErrorDomain)
        return false;
    // Before the alert, so that a failed opening, which had closed the welcome window, does not
    // leave the user without any window afterwards.
    checkIfWelcomeWindowShouldBeOpened();
    if (m_presenter)
        m_presenter->presentError(error.underlyingError() ? *error.underlyingError() : error);
    return true;
}

void MyDocumentController::copySampleTreeIfNecessary()
{
    if (m_defaults->boolForKey(AppDefaultsKeys::SampleTreeHasBeenCopied))
        return;
    const QString folder = DatabasesManager::sharedDatabasesManager().localDatabasesPath();
    const QString name =
        DatabasesManager::cleanedDatabaseName(L10n::app("_MyDocumentController_SampleTreeName"));
    // The early returns here and below leave the flag unset, so a launch without a usable name or
    // an available sample tries again the next time.
    if (name.isEmpty())
        return;
    if (m_sampleTreeSourcePath.isEmpty()) {
        // The program's own sample, unpacked from its resources.
        if (!SampleTree::isSampleTreeAvailable())
            return;
        Error error;
        SampleTree::copySampleTreeToFolder(folder, &error, name);
    } else {
        if (!QFileInfo::exists(m_sampleTreeSourcePath))
            return;
        // The databases folder may not exist on a first launch, and copyTree() creates only its
        // own target.
        QDir().mkpath(folder);
        // A cleaned name "Sample" gives "Sample." plus the package extension in the databases
        // folder. The extension matters, because opening chooses its path by it.
        const QString target = QDir(folder).filePath(
            QStringLiteral("%1.%2").arg(name, PackageFormat::PackageExtension));
        // An existing item of that name stays as it is; a copy that broke off is removed.
        if (!QFileInfo::exists(target) && !copyTree(m_sampleTreeSourcePath, target))
            DatabaseFileUtilities::removeItem(target);
    }
    // Written whether or not the copy succeeded: it is not tried again.
    m_defaults->setBool(AppDefaultsKeys::SampleTreeHasBeenCopied, true);
}

// ---- Quitting -----------------------------------------------------------------------------

bool MyDocumentController::applicationShouldTerminate()
{
    // No cloud synchronisation runs here, so nothing can hold the quit back.
    return true;
}

// Entry point for the user's Quit. A value still being typed in the active window is not yet part
// of the database, so it is committed before terminate() asks the documents whether they may
// close.
void MyDocumentController::beginTerminate()
{
    QWidget *active = QApplication::activeWindow();
    if (auto *window = qobject_cast<MainWindow *>(active)) {
        if (auto *document = qobject_cast<MyDocument *>(window->document())) {
            document->commitEditingInDocumentWindows();
            DocumentPackage *package = document->coreDataPackageController();
            // The commit may have changed the undo state before the document's change count heard
            // of it. Without this step isDocumentEdited() would still answer no, and closing could
            // treat the fresh edit as already saved.
            if (package && !package->isAtSavedUndoState() && !document->isDocumentEdited())
                document->updateChangeCount(MyDocument::ChangeDone);
        }
    }
    terminate();
}

void MyDocumentController::terminate()
{
    // Quit can be chosen again while a document is still asking about its changes; the first flag
    // keeps a second round from starting, the other one ends the matter after the quit.
    if (m_isTerminating || m_hasTerminated)
        return;
    if (!applicationShouldTerminate())
        return;
    m_isTerminating = true;
    terminateAfterClosingDocuments(m_documents);
}

// Asks one document at a time. The answer may come much later, so the method takes the remaining
// list by value and calls itself from the completion handler until the list is empty or one
// document refuses.
void MyDocumentController::terminateAfterClosingDocuments(QList<QPointer<MyDocument>> remaining)
{
    // Documents can be closed while an earlier one is still asking. Those that are gone or torn
    // down are dropped here, so the call further down works on a live document.
    while (!remaining.isEmpty() && (!remaining.first() || remaining.first()->isTornDown()))
        remaining.removeFirst();
    if (remaining.isEmpty()) {
        // Cleared before the last steps; from then on m_hasTerminated, set at the start of
        // applicationWillTerminate(), keeps the welcome window from coming back.
        m_isTerminating = false;
        applicationWillTerminate();
        if (m_quitHandler)
            m_quitHandler();
        return;
    }
    QPointer<MyDocument> document = remaining.takeFirst();
    QPointer<MyDocumentController> self(this);
    // The document asked was already taken out of the list, so the captured copy holds just those
    // still to come. With documents A, B and C, the handler of A carries B and C.
    document->canCloseDocument([self, remaining](bool shouldClose) {
        if (!self)
            return;
        if (!shouldClose) {
            // One refusal ends the whole quit. This controller tears documents down in
            // applicationWillTerminate(), after the last one has agreed, so those that agreed
            // earlier are not torn down here. Clearing the flag allows a later attempt.
            self->m_isTerminating = false;
            return;
        }
        self->terminateAfterClosingDocuments(remaining);
    });
}

// Reports each finished step by name, in order, to an observer if one is set.
void MyDocumentController::noteTerminationStep(const QString &step)
{
    if (m_terminationStepObserver)
        m_terminationStepObserver(step);
}

// Ends the services in a fixed order and runs at most once. The documents go before the history
// database and the temporary folder, because they may still be using both while they are torn
// down.
void MyDocumentController::applicationWillTerminate()
{
    if (m_hasTerminated)
        return;
    m_hasTerminated = true;
    CloudKitCoordinator::sharedCloudKitCoordinator()->applicationWillTerminate();
    noteTerminationStep(QStringLiteral("cloudKit"));
    if (m_tovaneStats) {
        m_tovaneStats->appWillTerminate();
        m_tovaneStats->teardown();
        m_tovaneStats.reset();
    }
    noteTerminationStep(QStringLiteral("stats"));
    const QList<QPointer<MyDocument>> documents = m_documents;
    for (const QPointer<MyDocument> &document : documents) {
        if (document) {
            // The frame has to be saved first: teardown() ends the document, and both its window
            // and its file path are needed as the key and the source of the frame.
            if (MainWindow *window = document->mainWindow())
                DocumentWindowFrame::saveFrameForFile(window, document->fileURL().toLocalFile());
            document->teardown();
        }
    }
    for (const QPointer<MyDocument> &document : documents) {
        if (document)
            document->deleteLater();
    }
    m_documents.clear();
    noteTerminationStep(QStringLiteral("documents"));
    HistoryDatabase::closeHistoryDatabase();
    noteTerminationStep(QStringLiteral("historyDatabase"));
    DatabasesManager::cleanupArborloreTempFolder();
    m_temporaryFilePaths.clear();
    noteTerminationStep(QStringLiteral("temporaryFolder"));
    // Comes last, so a crash in one of the steps above is not recorded as a graceful exit and can
    // still be noticed at the next launch.
    CrashChecker::sharedCrashChecker().appIsAboutToGracefullyExit();
    noteTerminationStep(QStringLiteral("crashChecker"));
}

// ---- Documents ----------------------------------------------------------------------------

QList<MyDocument *> MyDocumentController::documents() const
{
    // The stored list can hold null pointers, from deleted documents, and torn-down documents
    // still waiting for deletion. The result holds neither, but its plain pointers should not be
    // kept beyond the current call.
    QList<MyDocument *> list;
    for (const QPointer<MyDocument> &document : m_documents) {
        if (document && !document->isTornDown())
            list.append(document);
    }
    return list;
}

MyDocument *MyDocumentController::documentForURL(const QUrl &url) const
{
    if (url.isEmpty())
        return nullptr;
    // Both sides are standardised, so a database counts as open however its path was written.
    // Documents without a file URL have no path to compare and are passed over.
    const QString path = standardizedPath(url);
    for (MyDocument *document : documents()) {
        if (!document->fileURL().isEmpty() && standardizedPath(document->fileURL()) == path)
            return document;
    }
    return nullptr;
}

void MyDocumentController::addDocument(MyDocument *document)
{
    // Adding twice has no effect, so quitting asks a document once.
    if (document && !m_documents.contains(document))
        m_documents.append(document);
}

void MyDocumentController::removeDocument(MyDocument *document)
{
    // Also sweeps out entries whose document was deleted without being removed, which have turned
    // null in the meantime.
    m_documents.removeAll(document);
    m_documents.removeAll(nullptr);
    // While quitting, the last document's departure must not bring up the welcome window.
    if (m_hasTerminated || m_isTerminating)
        return;
    if (m_defaults->boolForKey(AppDefaultsKeys::ReopenStartupWindowOnLastDocumentClose)) {
        // The short delay lets the closing finish first. The check looks at the open documents
        // again when it fires, so a database opened within that tenth of a second keeps the
        // welcome window away.
        DelayedPerform::performAfterDelay(
            this, QStringLiteral("delayedCheckStartupWindowNeedsReopening"), 0.1,
            [this] { delayedCheckStartupWindowNeedsReopening(); });
    }
}

MyDocument *MyDocumentController::currentDocument() const
{
    QWidget *active = QApplication::activeWindow();
    // Compares with main windows only. While a sheet, an alert or the preferences window is active
    // the answer is null, even if a document's window lies behind it.
    for (MyDocument *document : documents()) {
        if (document->mainWindow() && document->mainWindow() == active)
            return document;
    }
    return nullptr;
}

QList<QUrl> MyDocumentController::recentDocumentURLs() const
{
    QList<QUrl> urls;
    const QStringList stored = m_defaults->stringArrayForKey(AppDefaultsKeys::RecentDocumentURLs);
    // Entries that are not valid local file URLs are skipped in the answer but stay in the store.
    // Whether a file still exists is not tested here; opening it reports that.
    for (const QString &text : stored) {
        const QUrl url(text);
        if (url.isValid() && url.isLocalFile())
            urls.append(url);
    }
    return urls;
}

void MyDocumentController::noteNewRecentDocumentURL(const QUrl &url)
{
    if (!url.isValid() || !url.isLocalFile())
        return;
    QStringList stored = m_defaults->stringArrayForKey(AppDefaultsKeys::RecentDocumentURLs);
    const QString text = url.toString();
    // Removing before prepending moves a known entry to the front instead of listing it twice:
    // noting C in A, B, C gives C, A, B. The comparison is by exact text, and the oldest entries
    // beyond the limit fall off the end.
    stored.removeAll(text);
    stored.prepend(text);
    while (stored.size() > MaximumRecentDocumentCount)
        stored.removeLast();
    m_defaults->setObject(AppDefaultsKeys::RecentDocumentURLs, stored);
}

MyDocument *MyDocumentController::openUntitledDocumentAndDisplay(bool display, Error *error)
{
    auto *document = new MyDocument(this);
    // A constructor cannot return an error, so its outcome is read from this flag. The document
    // has not been added to the list yet and can be deleted directly.
    if (!document->isPackageOpenedByDocument()) {
        document->teardown();
        delete document;
        const Error failure(ArborloreErrorDomain, CannotOpenCode,
                            L10n::app("_MyDocument_NewDatabaseCannotBeOpenedError"));
        if (error)
            *error = failure;
        // The failure is both handed to the caller and shown here, so a caller that gets null need
        // not present it again.
        presentError(failure);
        return nullptr;
    }
    addDocument(document);
    if (display) {
        document->makeWindowControllers();
        document->showWindows();
    }
    return document;
}

// ---- Opening ------------------------------------------------------------------------------

QString MyDocumentController::displayFileNameForURL(const QUrl &url)
{
    // Decodes percent signs, so "My%20Tree.alrpkg" reads "My Tree". Only the last extension goes,
    // "old.tree.ged" becoming "old.tree", and a name whose sole dot comes first, such as ".ged",
    // stays whole.
    QString name = url.fileName(QUrl::FullyDecoded);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return name;
}

void MyDocumentController::applyMigrationProgress(DocumentProgressWindow *progressWindow,
                                                  const QString &stepText, qint64 current,
                                                  qint64 total, double fraction)
{
    if (!progressWindow)
        return;
    // Turns a fraction into percent, 0.25 into 25. A negative fraction becomes exactly -1, the
    // value the other progress windows here begin with while no share is known.
    progressWindow->setProgress(fraction < 0 ? -1.0f : float(fraction * 100.0));
    if (stepText.isEmpty()) {
        progressWindow->setProgressTextUnderIndicator(QString());
        return;
    }
    const QLocale locale;
    // The three texts go into one arg() call, which replaces the markers in a single pass; a "%2"
    // inside the step text is therefore not mistaken for a marker.
    progressWindow->setProgressTextUnderIndicator(
        L10n::app("_MyDocument_MigratingALRDatabaseProgressProgressInfoText")
            .arg(stepText, locale.toString(current), locale.toString(total)));
}

// Builds a progress window that belongs to no other window. It is returned configured but not
// opened, so the caller can add to it and then open it. Without a presenter the answer is null,
// which callers test at each use.
std::unique_ptr<DocumentProgressWindow>
MyDocumentController::freeProgressWindow(const QString &iconName, const QString &headline,
                                         const QString &informative)
{
    if (!m_presenter)
        return nullptr;
    std::unique_ptr<DocumentProgressWindow> progress = m_presenter->makeProgressWindow(nullptr);
    if (progress) {
        progress->setProgress(-1);
        progress->setIconName(iconName);
        progress->setHeadlineTextString(headline);
        progress->setInformativeTextString(informative);
    }
    return progress;
}

void MyDocumentController::openDocumentWithContentsOfURL(const QUrl &url, bool display,
                                                         OpenCompletionHandler completionHandler)
{
    // Wraps the caller's handler, which may be empty, in one that can be called in any case. The
    // methods it is passed to, openGedZipArchive() among them, rely on that and call it without
    // testing.
    auto complete = [completionHandler](MyDocument *document, bool wasOpen, const Error &error) {
        if (completionHandler)
            completionHandler(document, wasOpen, error);
    };
    if (m_presenter)
        m_presenter->closeWelcomeWindow();
    // A database must not be opened twice. The document already open is brought up and answered
    // with the second argument true, which tells the caller that nothing new was loaded.
    if (MyDocument *open = documentForURL(url)) {
        if (display)
            open->showWindows();
        complete(open, true, {});
        return;
    }
    const QString extension = QFileInfo(url.toLocalFile()).suffix().toLower();
    if (DatabaseExtensions.contains(extension)) {
        // The steps below can take long and may return after the controller is gone. The handler
        // then does nothing, as there is no list left to add the document to.
        QPointer<MyDocumentController> self(this);
        makeDocumentWithALRDatabaseAtPath(
            url, [self, display, complete](MyDocument *document, const Error &error) {
                if (self)
                    self->finishOpening(document, error, display, complete);
            });
    } else if (OlderDatabaseExtensions.contains(extension)) {
        complete(nullptr, false,
                 Error(ArborloreErrorDomain, NotOursCode,
                       L10n::app("_MyDocumentController_OlderDatabaseFormatError")));
    } else if (GedZipExtensions.contains(extension)) {
        openGedZipArchive(url, display, complete);
    } else if (GedcomExtensions.contains(extension)) {
        QPointer<MyDocumentController> self(this);
        // With an empty URL for the media folder and an empty name, the import finds the media
        // itself and proposes the file's own name for the new database.
        makeDocumentWithGEDCOMFileAtPath(
            url, QUrl(), QString(),
            [self, display, complete](MyDocument *document, const Error &error) {
                if (self)
                    self->finishOpening(document, error, display, complete);
            });
    } else {
        complete(nullptr, false,
                 Error(OpenErrorDomain, CannotOpenFileCode,
                       L10n::app("_MyDocumentController_CannotOpenFile")));
    }
}

// Common end of the opening paths that create a document. It registers the document before its
// windows appear, so code run by showing them already finds it in documents(). A null document is
// passed on with its error, or without one after a cancellation.
void MyDocumentController::finishOpening(MyDocument *document, const Error &error, bool display,
                                         const OpenCompletionHandler &completionHandler)
{
    if (document && error.isNull()) {
        addDocument(document);
        noteNewRecentDocumentURL(document->fileURL());
        if (display) {
            document->makeWindowControllers();
            document->showWindows();
        }
    }
    if (completionHandler)
        completionHandler(document, false, error);
}

// Answers whether opening may go on. False means that the conflict sheet is already scheduled and
// the current attempt has to end.
bool MyDocumentController::checkForiCloudConflictsOfDatabaseAtURL(const QUrl &url)
{
    // The program's file-version provider keeps no versions: no database ever stops here.
    DatabasesManager &databases = DatabasesManager::sharedDatabasesManager();
    if (!databases.isDatabaseAtURLInICloud(url) ||
        databases.fileVersionProvider().unresolvedConflictVersionsOfItemAtURL(url).isEmpty())
        return true;
    // The sheet is modal and starts a new opening when it ends. The delay lets the present attempt
    // finish first, with an error of the conflict domain that presentError() keeps silent about.
    QTimer::singleShot(100, this, [this, url] { delayedOpeniCloudConflictsSheet(url); });
    return false;
}

void MyDocumentController::delayedOpeniCloudConflictsSheet(const QUrl &url)
{
    auto sheet = std::make_shared<iCloudConflictsSheet>(url);
    const qint64 result = sheet->openAsModal();
    sheet->teardown();
    // A result other than 0 starts the opening from the beginning, including the check for
    // conflicts, so versions that are still unresolved lead back to the sheet. With 0 the user is
    // returned to the welcome window if nothing is open.
    if (result != 0)
        openDocumentWithContentsOfURL(url, true, [](MyDocument *, bool, const Error &) {});
    else
        checkIfWelcomeWindowShouldBeOpened();
}

// Leads an existing database through its checks in order: being converted, already open, missing,
// import cut off, outside the databases folder, in conflict, older or newer format. Each check
// that fails ends in exactly one call of the completion handler and a return. A new check has to
// keep to that, or the caller would hear nothing or hear twice.
void MyDocumentController::makeDocumentWithALRDatabaseAtPath(
    const QUrl &inputURL, DocumentCompletionHandler completionHandler)
{
    auto complete = [completionHandler](MyDocument *document, const Error &error) {
        if (completionHandler)
            completionHandler(document, error);
    };
    // A copy, because the move into the databases folder may change the location; everything after
    // that has to work with the new one.
    QUrl url = inputURL;
    if (DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(url)) {
        checkIfWelcomeWindowShouldBeOpened();
        complete(nullptr, Error::userCancelled(
                              L10n::app("_MyDocument_DatabaseIsAlreadyMigratingPleaseWaitError")));
        return;
    }
    // Neither a document nor an error: openDocumentWithContentsOfURL() has already dealt with open
    // documents, so this concerns other callers, and there is nothing to report.
    if (documentForURL(url)) {
        complete(nullptr, {});
        return;
    }
    if (!QFileInfo::exists(url.toLocalFile())) {
        complete(nullptr, Error(ArborloreErrorDomain, MissingFileCode,
                                L10n::app("_MyDocument_DatabaseFileMissingError")));
        return;
    }
    DatabasesManager &databases = DatabasesManager::sharedDatabasesManager();
    if (CoreDataPackageController::isImportInProgressForPackageAtURL(url)) {
        // An import that was cut off (a crash or a kill) left only part of its file behind.
        AlertRequest interrupted;
        interrupted.messageText = L10n::app("_MyDocument_ImportInterruptedMessage");
        interrupted.informativeText =
            L10n::app("_MyDocument_ImportInterruptedInformative").arg(displayFileNameForURL(url));
        interrupted.buttonTitles = {L10n::app("_MyDocument_ImportInterruptedOpenButton"),
                                    L10n::app("_MyDocument_ImportInterruptedDiscardButton"),
                                    L10n::core("_Common_CancelButton", "CoreCommon")};
        // Without a presenter nobody can be asked, so the answer counts as Cancel: the partial
        // database is neither opened nor deleted.
        const int answer = m_presenter ? m_presenter->runModalAlert(interrupted)
                                       : ApplicationPresenter::ThirdButton;
        // Deletes the partial database at the user's word. A successful deletion still ends in a
        // cancellation error, as there is no document to give; a failed one passes on its own
        // error.
        if (answer == ApplicationPresenter::SecondButton) {
            const Error deleteError = databases.deleteDatabaseAtURL(url);
            checkIfWelcomeWindowShouldBeOpened();
            complete(nullptr, deleteError.isNull()
                                  ? Error::userCancelled(L10n::app(
                                        "_MyDocument_ImportInterruptedDiscardedError"))
                                  : deleteError);
            return;
        }
        // Only the first button goes on, and the partly imported database then runs through the
        // remaining checks like any other.
        if (answer != ApplicationPresenter::FirstButton) {
            checkIfWelcomeWindowShouldBeOpened();
            complete(nullptr, Error::userCancelled(
                                  L10n::app("_MyDocument_ImportInterruptedDiscardedError")));
            return;
        }
    }
    if (!databases.isURLInDatabasesFolder(url)) {
        AlertRequest consent;
        consent.messageText = L10n::app("_MyDocument_DatabaseNotInContainerMessage");
        consent.informativeText = L10n::app("_MyDocument_DatabaseNotInContainerInformative");
        consent.buttonTitles = {L10n::core("_Common_OKButton", "CoreCommon"),
                                L10n::core("_Common_CancelButton", "CoreCommon")};
        // Moving the user's file needs consent, so without a presenter to ask the database stays
        // where it is and is not opened.
        if (!m_presenter ||
            m_presenter->runModalAlert(consent) != ApplicationPresenter::FirstButton) {
            checkIfWelcomeWindowShouldBeOpened();
            complete(nullptr, Error::userCancelled(L10n::app(
                                  "_MyDocument_DatabaseCannotBeOpenedWhenOutsideContainerError")));
            return;
        }
        std::unique_ptr<DocumentProgressWindow> progress = freeProgressWindow(
            QStringLiteral("DocIcon"), L10n::app("_MyDocumentController_CopyToContainerHeadline"),
            displayFileNameForURL(url));
        if (progress)
            progress->open();
        Error moveError;
        const QUrl moved = databases.moveDatabaseAtURLtoContainer(url, &moveError);
        if (progress)
            progress->close();
        if (moved.isEmpty()) {
            // Reported rather than dropped: the user agreed and expects the database to open.
            checkIfWelcomeWindowShouldBeOpened();
            complete(nullptr, moveError.isNull()
                                  ? Error(ArborloreErrorDomain, CannotOpenCode,
                                          L10n::app("_MyDocument_DatabaseCannotBeOpenedError"))
                                  : moveError);
            return;
        }
        url = moved;
    }
    if (!checkForiCloudConflictsOfDatabaseAtURL(url)) {
        // The domain matters here more than the code: presentError() recognises it and shows no
        // alert next to the coming sheet.
        complete(nullptr, Error(ConflictErrorDomain, 0));
        return;
    }
    // -1 means that no conversion is needed. Any other answer is the version of the file: if the
    // current one were 12, a file of version 13 would be refused and one of version 11 converted.
    const int version = DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(url.toLocalFile());
    if (version == -1) {
        finalDatabaseStep(url, false, complete);
        return;
    }
    if (version > DatabaseConverter::currentSchemaVersion()) {
        complete(nullptr,
                 Error(ArborloreErrorDomain, NewerVersionCode,
                       L10n::app("_DatabaseMigration_CreatedWithNewerVersionInformativeText")));
        return;
    }
    migrateDatabase(url, version, complete);
}

// Converts a copy and exchanges it for the original at the end. The order is question, backup,
// conversion into a temporary place, backup check, original set aside, copy moved in, copy opened.
// Until the copy has opened, every failure leads back to the original, which is why the steps must
// not be reordered.
void MyDocumentController::migrateDatabase(const QUrl &url, int version,
                                           DocumentCompletionHandler completion)
{
    AlertRequest ask;
    ask.messageText = L10n::app("_DatabaseMigration_MessageText");
    ask.informativeText = L10n::app("_DatabaseMigration_InformativeText");
    const QString changes = DatabaseConverter::changesStringForConversionFromVersion(version);
    if (!changes.isEmpty())
        ask.informativeText += QStringLiteral("\n\n") +
                               L10n::app("_DatabaseMigration_ChangesInfo") +
                               QStringLiteral("\n\n") + changes;
    ask.buttonTitles = {L10n::core("_Common_OKButton", "CoreCommon"),
                        L10n::core("_Common_CancelButton", "CoreCommon")};
    // Declining gives neither a document nor an error, so no alert follows; the welcome window is
    // brought back here if no document is open.
    if (!m_presenter || m_presenter->runModalAlert(ask) != ApplicationPresenter::FirstButton) {
        checkIfWelcomeWindowShouldBeOpened();
        completion(nullptr, {});
        return;
    }
    AlertRequest skip;
    skip.iconName = QStringLiteral("ChangeLogMaskIcon");
    skip.messageText =
        L10n::core("_DatabaseConverter_SkipChangeLogQuestion_Title", "CoreDatabaseConverter");
    skip.informativeText =
        L10n::core("_DatabaseConverter_SkipChangeLogQuestion_Informative", "CoreDatabaseConverter");
    skip.buttonTitles = {
        L10n::core("_DatabaseConverter_SkipChangeLogQuestion_SkipButton", "CoreDatabaseConverter"),
        L10n::core("_DatabaseConverter_SkipChangeLogQuestion_MigrateButton",
                   "CoreDatabaseConverter")};
    // Skipping needs the first button. Any other way of ending the alert takes the change log
    // along, so no history is lost by accident.
    const bool skipChangeLog =
        m_presenter->runModalAlert(skip) == ApplicationPresenter::FirstButton;

    // Shared, because the backup, conversion and progress handlers each hold it after this method
    // has returned.
    std::shared_ptr<DocumentProgressWindow> progress = m_presenter->makeProgressWindow(nullptr);
    if (progress)
        progress->setProgress(-1);
    const QString sourcePath = url.toLocalFile();
    QPointer<MyDocumentController> self(this);
    // The common way out for failures after the questions. The second argument is empty as long as
    // no intermediate database was written; otherwise that one is removed. The original is not
    // touched here, so a caller that moved it has to move it back first.
    auto fail = [progress, completion](const Error &error, const QString &intermediate) {
        if (progress)
            progress->close();
        if (!intermediate.isEmpty())
            DatabaseFileUtilities::removeItem(intermediate);
        completion(nullptr, error);
    };

    BackupRestoreManager &backups = BackupRestoreManager::sharedBackupRestoreManager();
    backups.createAutomaticBackupOfCoreDataPackageControllerAtURLIfNecessary(
        url, BackupRestoreManager::MigrationScope, false, {},
        [self, url, version, sourcePath, skipChangeLog, progress, completion,
         fail](const Error &backupError) {
            if (!self)
                return;
            // No conversion without a backup to return to.
            if (!backupError.isNull()) {
                fail(backupError, QString());
                return;
            }
            if (progress) {
                progress->setIconName(QStringLiteral("DocIcon"));
                progress->setHeadlineTextString(
                    L10n::app("_MyDocument_MigratingALRDatabaseProgressHeadline"));
                progress->setInformativeTextString(displayFileNameForURL(url));
                progress->open();
            }
            // The converter writes to a random path of its own, so a conversion that breaks off
            // leaves the source as it was.
            const QString intermediate =
                DatabaseConverter::randomIntermediateTargetPathForMigration();
            DatabaseConverter converter;
            converter.convertDatabaseAtPath(
                sourcePath, version, intermediate, skipChangeLog,
                [self, progress](const QString &stepText, qint64 current, qint64 total,
                                 double fraction) {
                    // Reports come from the conversion's thread.
                    QMetaObject::invokeMethod(
                        qApp,
                        [self, progress, stepText, current, total, fraction] {
                            // Runs on the main thread, where windows may be touched. The report
                            // waited in the event queue, so the controller is tested now and not
                            // when the report was posted.
                            if (self)
                                applyMigrationProgress(progress.get(), stepText, current, total,
                                                       fraction);
                        },
                        Qt::QueuedConnection);
                },
                [self, url, sourcePath, intermediate, progress, completion,
                 fail](const Error &conversionError) {
                    if (!self)
                        return;
                    if (!conversionError.isNull()) {
                        fail(conversionError, intermediate);
                        return;
                    }
                    // The same question as before the conversion, put again directly before the
                    // original is moved. As the method's name says, a new backup is made only if
                    // necessary.
                    BackupRestoreManager::sharedBackupRestoreManager()
                        .createAutomaticBackupOfCoreDataPackageControllerAtURLIfNecessary(
                            url, BackupRestoreManager::MigrationScope, false, {},
                            [self, url, sourcePath, intermediate, progress, completion,
                             fail](const Error &secondBackupError) {
                                if (!self)
                                    return;
                                if (!secondBackupError.isNull()) {
                                    fail(secondBackupError, intermediate);
                                    return;
                                }
                                // The original is set aside, not deleted, until the migrated
                                // database is in its place and has opened.
                                const QFileInfo original(sourcePath);
                                const QString folder = original.absolutePath();
                                // "Tree.alrpkg" becomes ".Tree.alrpkg.premigration-" plus a UUID,
                                // in the same folder. The leading dot hides it, the UUID avoids a
                                // clash with an earlier one, and recoverInterruptedMigrations()
                                // reads the original name back out of it.
                                const QString aside = QDir(folder).filePath(
                                    QStringLiteral(".%1.premigration-%2")
                                        .arg(original.fileName(),
                                             QUuid::createUuid().toString(QUuid::WithoutBraces)));
                                Error moveError =
                                    DatabaseFileUtilities::moveItem(sourcePath, aside);
                                if (!moveError.isNull()) {
                                    // The original has not moved, so only the intermediate
                                    // database has to go.
                                    fail(moveError, intermediate);
                                    return;
                                }
                                QString baseName = original.fileName();
                                const qsizetype dot = baseName.lastIndexOf(u'.');
                                if (dot > 0)
                                    baseName.truncate(dot);
                                // With the original out of the way its own name is normally free
                                // again, so "Tree" keeps its name. An original with another
                                // extension gets the package extension, and if that name is taken,
                                // freePath() supplies a free one.
                                const QString target = DatabaseFileUtilities::freePath(
                                    folder, baseName,
                                    QStringLiteral(".") + PackageFormat::PackageExtension);
                                moveError = DatabaseFileUtilities::moveItem(intermediate, target);
                                if (!moveError.isNull()) {
                                    // The original goes back before the failure is reported, so
                                    // the caller finds the database in its old place.
                                    DatabaseFileUtilities::moveItem(aside, sourcePath);
                                    fail(moveError, intermediate);
                                    return;
                                }
                                if (progress)
                                    progress->close();
                                self->finalDatabaseStep(
                                    QUrl::fromLocalFile(target), true,
                                    [aside, sourcePath, target, completion](MyDocument *document,
                                                                            const Error &error) {
                                        if (document && error.isNull()) {
                                            // The first point at which the old database is given
                                            // up: the converted one is in place and a document has
                                            // opened it.
                                            DatabaseFileUtilities::removeItem(aside);
                                        } else {
                                            // The converted database is removed first, because it
                                            // may occupy the very name to which the original has
                                            // to return.
                                            DatabaseFileUtilities::removeItem(target);
                                            DatabaseFileUtilities::moveItem(aside, sourcePath);
                                        }
                                        completion(document, error);
                                    });
                            });
                });
        });
}

void MyDocumentController::finalDatabaseStep(const QUrl &url, bool migrated,
                                             DocumentCompletionHandler completion)
{
    Q_UNUSED(migrated); // media recompression after a migration is not needed by our store
    // Vacuuming works on a closed database, so it has to come before the document opens the
    // package just below.
    if (m_packages && m_packages->needsVacuumForDatabaseAtPackageURL(url)) {
        std::unique_ptr<DocumentProgressWindow> progress =
            freeProgressWindow(QStringLiteral("DocIcon"),
                               L10n::core("_PackageController_VacuumDatabaseProgressHeadline",
                                          "CorePackageController"),
                               displayFileNameForURL(url));
        if (progress) {
            progress->setProgressTextUnderIndicator(L10n::core(
                "_PackageController_VacuumDatabaseProgressInformative", "CorePackageController"));
            progress->open();
        }
        if (m_packages->needsVacuumForDatabaseAtPackageURL(url)) {
            const Error vacuumError = m_packages->performVacuumOnClosedDatabaseAtPackageURL(url);
            // A failed vacuum is shown but does not stop the opening, since it concerns the file's
            // upkeep and not its content.
            if (!vacuumError.isNull() && m_presenter) {
                AlertRequest alert;
                alert.messageText = vacuumError.localizedDescription();
                alert.informativeText = vacuumError.localizedRecoverySuggestion();
                m_presenter->runModalAlert(alert);
            }
        }
        if (progress)
            progress->close();
    }
    Error error;
    MyDocument *document = MyDocument::makeWithContentsOfURL(this, url, &error);
    // The error counts only without a document, so the handler gets either a document and no
    // error, or null and the reason.
    completion(document, document ? Error() : error);
}

Error MyDocumentController::exportALRFileAtURL(const QUrl &source, const QUrl &target)
{
    if (!m_packages)
        return Error(ArborloreErrorDomain, CannotOpenCode,
                     L10n::app("_MyDocument_DatabaseCannotBeOpenedError"));
    std::unique_ptr<DocumentProgressWindow> progress = freeProgressWindow(
        QStringLiteral("DocIcon"), L10n::app("_MyDocumentController_ExportingALRDatabaseHeadline"),
        displayFileNameForURL(source));
    if (progress)
        progress->open();
    Error error;
    if (DocumentPackagePointer package = m_packages->getOrCreatePackageForURL(source)) {
        error = package->copyToURL(target, true);
        // The package was fetched only for copying and is taken out of the provider again whether
        // or not the copy succeeded, so a later opening does not meet it there.
        m_packages->removePackage(package);
    }
    if (progress)
        progress->close();
    return error;
}

// ---- GEDCOM and GEDZIP --------------------------------------------------------------------

void MyDocumentController::importGedcomFile()
{
    if (!m_presenter)
        return;
    // The panel opens where the last import came from, else in the home folder (never in the
    // program's working folder).
    QString startFolder = userDefaults().stringForKey(ImportPanelLastFolderDefaultsKey);
    if (startFolder.isEmpty() || !QFileInfo(startFolder).isDir())
        startFolder = QDir::homePath();
    // The panel offers plain and zipped files together, and openDocumentWithContentsOfURL() tells
    // them apart by extension.
    const QString path = m_presenter->runImportPanel(
        {QStringLiteral("ged"), QStringLiteral("gedcom"), QStringLiteral("uged"),
         QStringLiteral("uged16"), QStringLiteral("txt"), QStringLiteral("zip"),
         QStringLiteral("gedzip"), QStringLiteral("gdz")},
        startFolder);
    if (path.isEmpty())
        return;
    // Remembered before the import starts, so the panel returns to this folder even if the import
    // fails or is cancelled.
    userDefaults().setString(ImportPanelLastFolderDefaultsKey, QFileInfo(path).absolutePath());
    QPointer<MyDocumentController> self(this);
    openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
                                  [self](MyDocument *, bool, const Error &error) {
                                      // A cancelled name sheet comes back without an error, so no
                                      // alert follows it.
                                      if (self && !error.isNull())
                                          self->presentError(error);
                                  });
}

void MyDocumentController::openGedZipArchive(const QUrl &url, bool display,
                                             OpenCompletionHandler completionHandler)
{
    if (!m_gedcomImport) {
        completionHandler(nullptr, false,
                          Error(OpenErrorDomain, CannotOpenFileCode,
                                L10n::app("_MyDocumentController_CannotOpenFile")));
        return;
    }
    std::unique_ptr<DocumentProgressWindow> progress =
        freeProgressWindow(QStringLiteral("GedcomIcon"),
                           L10n::core("_GedZip_UnarchiveProgressHeadline", "CoreGedcomImporter"),
                           displayFileNameForURL(url));
    if (progress)
        progress->open();
    std::shared_ptr<GedZipUnpacking> unarchiver =
        m_gedcomImport->makeGedZipUnarchiver(url.toLocalFile());
    // A folder with a fresh UUID for each archive, so the files of two archives cannot mix.
    const QString target = QDir(DatabasesManager::pathToArborloreTempFolder())
                               .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString gedcomPath;
    QString mediaPath;
    Error unpackError;
    // The handler writes to local variables by reference, which works because it is called before
    // unarchiveToFolder() returns; the lines below already read the results. An unpacking that
    // answered later would need another way of handing them over.
    unarchiver->unarchiveToFolder(
        target, [&](const QString &gedcom, const QString &media, const Error &error) {
            gedcomPath = gedcom;
            mediaPath = media;
            unpackError = error;
        });
    if (progress)
        progress->close();
    // An archive that unpacks without an error can still contain no GEDCOM file. Both cases remove
    // the unpacked files, and the second gets the error for an import without data.
    if (!unpackError.isNull() || gedcomPath.isEmpty()) {
        unarchiver->cleanUpAllUnarchivedURLs();
        completionHandler(
            nullptr, false,
            unpackError.isNull()
                ? Error(GedcomImportErrorDomain, NothingImportedCode,
                        L10n::app("_MyDocumentController_NoGEDCOMDataImportedHeadline"))
                : unpackError);
        return;
    }
    QPointer<MyDocumentController> self(this);
    // The archive's name is proposed and not that of the file inside, which is often a general
    // one: "Family.zip" holding "data.ged" suggests "Family".
    makeDocumentWithGEDCOMFileAtPath(
        QUrl::fromLocalFile(gedcomPath),
        mediaPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(mediaPath), displayFileNameForURL(url),
        [self, display, completionHandler, unarchiver](MyDocument *document, const Error &error) {
            if (self)
                self->finishOpening(document, error, display, completionHandler);
            // The captured pointer keeps the unarchiver until the import is over, since the import
            // reads the unpacked files. The clean-up stands outside the test, so the files go even
            // if the controller no longer exists.
            unarchiver->cleanUpAllUnarchivedURLs();
        });
}

void MyDocumentController::makeDocumentWithGEDCOMFileAtPath(
    const QUrl &gedcomFile, const QUrl &forcedMediaFolder, const QString &proposedFileName,
    DocumentCompletionHandler completionHandler)
{
    auto complete = [completionHandler](MyDocument *document, const Error &error) {
        if (completionHandler)
            completionHandler(document, error);
    };
    // Tested once for the whole import: continueGedcomImport() uses all three without asking again
    // and must therefore be reached through here.
    if (!m_presenter || !m_gedcomImport || !m_packages) {
        complete(nullptr, Error(GedcomImportErrorDomain, NothingImportedCode,
                                L10n::app("_MyDocumentController_NoGEDCOMDataImportedHeadline")));
        return;
    }
    NameSheetRequest request;
    request.proposedName =
        proposedFileName.isEmpty() ? displayFileNameForURL(gedcomFile) : proposedFileName;
    request.showsDiscardButton = false;
    request.messageText = L10n::app("_MyDocument_GEDCOMImportChooseNameMessage");
    request.informativeText = L10n::app("_MyDocument_GEDCOMImportChooseNameInformative");
    request.saveButtonTitle = L10n::core("_Common_ImportButton", "CoreCommon");
    request.windowTitle = L10n::app("_MyDocument_GEDCOMImportWindowTitle");
    request.iconName = QStringLiteral("GedcomIcon");

    DatabasesManager &databases = DatabasesManager::sharedDatabasesManager();
    QString name;
    // Asks until the name is usable and free, or the user cancels. Each round ends in a return, a
    // continue after an alert, or the break with a valid name.
    for (;;) {
        QString typed;
        if (m_presenter->runModalNameSheet(request, &typed) !=
            ApplicationPresenter::NameSheetSave) {
            showWelcomeWindow();
            // Cancelling is not an error, so there is no alert, only the welcome window.
            complete(nullptr, {});
            return;
        }
        // The next round starts from what the user typed and not from the cleaned form, so a small
        // correction is enough.
        request.proposedName = typed;
        const QString cleaned = DatabasesManager::cleanedDatabaseName(typed);
        const QUrl url = MyDocument::urlForNewDatabaseName(cleaned);
        AlertRequest alert;
        alert.iconName = QStringLiteral("DocIcon");
        if (url.isEmpty()) {
            alert.messageText = L10n::app("_MyDocument_DatabaseNameInvalidMessage");
            alert.informativeText = L10n::app("_MyDocument_DatabaseNameInvalidInformative");
            m_presenter->runModalAlert(alert);
            continue;
        }
        // Whatever has that name - a database or any other item - stays; the user picks again.
        if (databases.isDatabaseNameAlreadyInUse(cleaned) || QFileInfo::exists(url.toLocalFile())) {
            alert.messageText =
                L10n::app("_WelcomeWindow_CouldNotRenameMessage", "WelcomeWindowStrings");
            alert.informativeText =
                L10n::app("_WelcomeWindow_CouldNotRenameInformative", "WelcomeWindowStrings");
            m_presenter->runModalAlert(alert);
            continue;
        }
        // The cleaned name is kept, the same one that was tested; continueGedcomImport() builds
        // the database's URL from it again.
        name = cleaned;
        break;
    }
    continueGedcomImport(gedcomFile, forcedMediaFolder, name, complete);
}

// Imports into a new package and saves and closes it, then opens the result through the ordinary
// path for databases. The package used for importing is thus not the one the document works with.
// If anything fails, the new package is deleted again.
void MyDocumentController::continueGedcomImport(const QUrl &gedcomFile,
                                                const QUrl &forcedMediaFolder, const QString &name,
                                                DocumentCompletionHandler completion)
{
    const QString gedcomPath = gedcomFile.toLocalFile();
    const QString gedcomFolder = QFileInfo(gedcomPath).absolutePath();
    GedcomImportRequest request;
    request.gedcomFilePath = gedcomPath;
    request.shouldImportMedia = true;
    // Media files are looked for in this empty folder when the user chose to import without
    // them: none is copied, and each is reported as missing while its record keeps the link.
    std::unique_ptr<QTemporaryDir> withoutMedia;
    if (!forcedMediaFolder.isEmpty()) {
        request.pathToImportMedia = forcedMediaFolder.toLocalFile();
        // The media of an archive comes first, but links may also point to files beside the GEDCOM
        // file, so that folder is allowed as well.
        request.allowedMediaFolders = {request.pathToImportMedia, gedcomFolder};
    } else if (const QStringList missing =
                   GedcomMediaReferences::filesMissingBesideGedcom(gedcomPath);
               missing.isEmpty()) {
        // Every linked file lies beside the GEDCOM file (or it links none): nothing to ask.
        request.pathToImportMedia = gedcomFolder;
        request.allowedMediaFolders = {gedcomFolder};
    } else {
        const QString chosen = m_presenter->runMediaFolderPanel(
            L10n::app("_MyDocument_GEDCOMImportSelectMediaFolderMessage"),
            L10n::app("_MyDocument_GEDCOMImportSelectMediaFolderOKButton"), gedcomFolder);
        if (chosen.isEmpty()) {
            // QTemporaryDir creates only its own folder, so the parent has to exist. The object is
            // declared outside the branch because its destructor deletes the folder, which must
            // still be there while the importer runs.
            QDir().mkpath(DatabasesManager::pathToArborloreTempFolder());
            withoutMedia = std::make_unique<QTemporaryDir>(
                DatabasesManager::pathToArborloreTempFolder() + QStringLiteral("/no-media-XXXXXX"));
            request.pathToImportMedia = withoutMedia->path();
            request.allowedMediaFolders = {withoutMedia->path()};
        } else {
            request.pathToImportMedia = chosen;
            request.allowedMediaFolders = {chosen};
            // Canonical paths resolve symbolic links, so the GEDCOM folder is not listed a second
            // time when the user reached the same folder by another route.
            if (QFileInfo(chosen).canonicalFilePath() != QFileInfo(gedcomFolder).canonicalFilePath())
                request.allowedMediaFolders << gedcomFolder;
        }
    }

    const QUrl url = MyDocument::urlForNewDatabaseName(name);
    // The name was tested as unused just before, so this creates a new package. That matters
    // further down, where a failed import deletes the package.
    DocumentPackagePointer package = m_packages->getOrCreatePackageForURL(url);
    Error error;
    bool imported = false;
    if (!package) {
        error = Error(ArborloreErrorDomain, CannotOpenCode,
                      L10n::app("_MyDocument_NewDatabaseCannotBeOpenedError"));
    } else {
        error = package->open(false);
    }
    std::shared_ptr<DocumentProgressWindow> progress;
    // A missing package has set an error above, so inside this branch the package exists and is
    // open.
    if (error.isNull()) {
        package->removeAllScopesAndLabels();
        progress = m_presenter->makeProgressWindow(nullptr);
        if (progress) {
            progress->setProgress(-1);
            progress->setIconName(QStringLiteral("GedcomIcon"));
            progress->setInformativeTextString(displayFileNameForURL(gedcomFile));
            progress->open();
        }
        // A plain pointer: the shared pointer declared outside the branch keeps the window alive
        // until the import has returned.
        request.progressWindow = progress.get();
        request.saveWhileImporting = true;
        attachGedcomImportSheets(request, m_presenter);
        package->setUndoRegistrationEnabled(false);
        const GedcomImportResult result = m_gedcomImport->importFile(*package, request);
        error = result.error;
        if (error.isNull()) {
            // Importing can succeed and still bring in nothing. That is turned into an error
            // below, so the empty database is deleted instead of opened.
            imported = result.anyDataImported;
            package->addDefaultScopesAndStandardLabels();
            // Saved before closing, as the document later reads the package from disk. After an
            // import error this part is skipped, and the package is still open when the clean-up
            // below reaches it.
            const Error saveError = package->save();
            package->close();
            if (!saveError.isNull())
                error = saveError;
            else if (!imported)
                error = Error(GedcomImportErrorDomain, NothingImportedCode,
                              L10n::app("_MyDocumentController_NoGEDCOMDataImportedHeadline"))
                            .setLocalizedRecoverySuggestion(
                                L10n::app("_MyDocumentController_NoGEDCOMDataImportedInformative"));
        }
    }
    if (progress)
        progress->close();
    // Covers a failed opening, import or save as well as an import without data. The package is
    // closed before its files are deleted.
    if (!error.isNull() && package) {
        // An empty or broken database never stays behind.
        if (package->isOpen())
            package->close();
        package->deletePackage();
    }
    // Taken out of the provider in success and failure alike. The opening below can then start
    // with a package of its own and not with this used one, in which undo registration is switched
    // off.
    if (package)
        m_packages->removePackage(package);
    if (error.isNull() && imported) {
        // The new database goes through the same checks as one the user picked, and the completion
        // handler is passed on to be called there.
        makeDocumentWithALRDatabaseAtPath(url, completion);
        return;
    }
    showWelcomeWindow();
    completion(nullptr, error);
}

// ---- Services -----------------------------------------------------------------------------

QString MyDocumentController::createTemporaryFileForData(const QByteArray &data,
                                                         const QString &suffix)
{
    const QString path = DatabasesManager::createTemporaryFileForData(data, suffix);
    addPathToTemporaryFiles(path);
    return path;
}

void MyDocumentController::addPathToTemporaryFiles(const QString &path)
{
    // An empty path, as from a file that could not be created, is not noted;
    // createTemporaryFileForData() still returns it to its caller.
    if (!path.isEmpty())
        m_temporaryFilePaths.append(path);
}

void MyDocumentController::suspendAutoSave()
{
    // Counts instead of switching, since pauses can overlap: if two sheets suspend saving, the
    // count is 2 and closing one of them leaves it at 1, still suspended.
    ++m_suspendAutoSaveCounter;
}

void MyDocumentController::resumeAutoSave()
{
    // Stops at zero. If a surplus call went to -1, the next suspendAutoSave() would only reach 0
    // and saving would go on during a sheet that had asked for a pause.
    if (m_suspendAutoSaveCounter <= 0) {
        m_suspendAutoSaveCounter = 0;
        qInfo().noquote() << "resumeAutoSave called to often!";
        return;
    }
    --m_suspendAutoSaveCounter;
}

// Builds a page's address from the site's base, with the path replacing any path of the base. The
// answer without a base is a default QUrl, which is not valid; the callers test for that before
// opening anything.
QUrl MyDocumentController::webPageURL(const QString &path, const QString &query)
{
    if (WebSiteBase.isEmpty())
        return {};
    QUrl url(WebSiteBase);
    url.setPath(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

void MyDocumentController::openUserGuide()
{
    // There may be no statistics object, before start-up has created one or after quitting, so the
    // pointer is tested.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("Open User Guide"));
    const QUrl url = webPageURL(QStringLiteral("/arborlore/guide"));
    if (url.isValid() && !url.isEmpty())
        QDesktopServices::openUrl(url);
    else
        // The program has no manual of its own yet.
        UnavailableFeatureAlert::show(QApplication::activeWindow(),
                                      L10n::app("_UnavailableFeature_UserGuide"));
}

void MyDocumentController::openVideoTutorials()
{
    const QUrl url = webPageURL(QStringLiteral("/arborlore/tutorials"));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void MyDocumentController::openFAQs()
{
    const QUrl url = webPageURL(QStringLiteral("/arborlore/questions"));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void MyDocumentController::visitALRCom()
{
    const QUrl url = webPageURL(QStringLiteral("/"));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void MyDocumentController::sendFeedback()
{
    const QUrl url = webPageURL(QStringLiteral("/contact"), QStringLiteral("identifier=ALR11"));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void MyDocumentController::askUserToReportCrashToSupportIfAppropriate()
{
    if (!CrashChecker::sharedCrashChecker().shouldAlertUserBecauseOfRecentCrashes())
        return;
    // Put off so that the question does not fall into the start-up. teardown() cancels the pending
    // call, so the captured controller is still alive when it runs.
    DelayedPerform::performAfterDelay(
        this, QStringLiteral("askUserToReportCrash"), m_crashPromptDelaySeconds, [this] {
            // Returning here skips the note below, so without a presenter the question is not
            // counted as asked.
            if (!m_presenter)
                return;
            AlertRequest alert;
            alert.messageText = L10n::app("_MyDocumentController_AskForCrashReportMessage");
            alert.informativeText = L10n::app("_MyDocumentController_AskForCrashReportInformative");
            alert.buttonTitles = {
                L10n::app("_MyDocumentController_AskForCrashReportContactSupportButton"),
                L10n::app("_MyDocumentController_AskForCrashReportNoThanksButton")};
            if (m_presenter->runModalAlert(alert) == ApplicationPresenter::FirstButton)
                sendFeedback();
            // Noted after either button, so declining also counts as an answer to the recent
            // crashes.
            CrashChecker::sharedCrashChecker().didAlertUserBecauseOfRecentCrashes();
        });
}

// Part of the delegate's interface; this controller has no values of its own to add.
void MyDocumentController::updateStatisticValuesBeforeFinishedForStats(TovaneStats *) {}

bool MyDocumentController::isUserQuestAllowedNow()
{
    // True from the third launch on: with a count of 1 or 2 the user is left alone.
    return CrashChecker::sharedCrashChecker().totalLaunchCount() > 2;
}

QWidget *MyDocumentController::windowForUserQuestAlert()
{
    // Null without a presenter, so the caller has to be ready for an alert without a parent
    // window.
    return m_presenter ? m_presenter->welcomeWindow() : nullptr;
}
