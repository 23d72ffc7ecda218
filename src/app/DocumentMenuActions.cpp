/*
 * Carries out a document's menu commands, which are addressed by action name. performMenuAction
 * checks a name against the target, the registries and the read-only state, then calls a member
 * function from a table or the printing object. Sheet commands meet in openSheet, which makes the
 * sheet and holds it in m_openSheet; the others select panes or run file panels, imports, exports
 * and backups through the target and its presenter. teardown clears the target, and callbacks that
 * arrive later test for that before they act.
 */
#include "DocumentMenuActions.h"

#include "app/ApplicationPresenter.h"
#include "app/DocumentMenuTarget.h"
#include "panes/DocumentPrinting.h"
#include "app/DocumentProgressWindow.h"
#include "app/GedcomImportSheetHooks.h"
#include "core/contacts/ImportFromContactsController.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Predicate.h"
#include "core/places/PlaceLookupBatchQueryController.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "panes/BaseSheet.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace {

// One table for the whole process, shared by all documents and built on first use, so factories
// can be registered before any instance exists. It has no lock, so register and look up on one
// thread.
QHash<QString, DocumentMenuActions::SheetFactory> &sheetFactories()
{
    static QHash<QString, DocumentMenuActions::SheetFactory> factories;
    return factories;
}

// The commands whose sheet another subsystem registers by class name (SheetRegistry): the sheet
// is made for the document's database. Empty while that sheet is not registered.
QString registeredSheetClassForAction(const QString &action)
{
    static const QHash<QString, QString> classes = {
        {QStringLiteral("openEditLabelsSheet"), QStringLiteral("EditLabelsSheet")},
        {QStringLiteral("openEditSourceRepositoriesSheet"),
         QStringLiteral("EditSourceRepositoriesSheet")},
        {QStringLiteral("openFindMissingCoordinatesForPlacesSheet"),
         QStringLiteral("BatchPlaceLookupSheet")},
        {QStringLiteral("openAdressBookImport"), QStringLiteral("ImportFromContactsSheet")},
        {QStringLiteral("openMergeDatabasesSheet"), QStringLiteral("MergeDatabasesSheet")},
        {QStringLiteral("openMergeDuplicateEntriesSheet"), QStringLiteral("MergeDuplicateEntriesSheet")},
    };
    // An action missing from the map gives an empty class name, and the result is then empty
    // whichever way the registry answers.
    const QString className = classes.value(action);
    return SheetRegistryHelper::isRegistered(className) ? className : QString();
}

// The commands that only open a sheet made elsewhere.
const QStringList &sheetActions()
{
    // For a name in this list isActionAvailable asks for a factory or a registered sheet class. A
    // new sheet command also has to be added to actionNames and to the table in performMenuAction,
    // and to needsWritableDatabase if it changes data.
    static const QStringList actions = {
        QStringLiteral("openEditLabelsSheet"),
        QStringLiteral("openEditSourceRepositoriesSheet"),
        QStringLiteral("openMergeDatabasesSheet"),
        QStringLiteral("openMergeDuplicateEntriesSheet"),
        QStringLiteral("exportSubtreeOfCurrentFamilyTree"),
        QStringLiteral("removeSubtreeFromCurrentFamilyTree"),
        QStringLiteral("openFindMissingCoordinatesForPlacesSheet"),
        QStringLiteral("openAdressBookImport"),
        QStringLiteral("openBackupSettings"),
        QStringLiteral("showSlideshowConfigurationSheet"),
    };
    return actions;
}

// The commands that open a pane of another part, by pane class.
QString paneClassForAction(const QString &action)
{
    if (action == QLatin1String("openSearchPane"))
        return DocumentMenuActions::SearchPaneName;
    if (action == QLatin1String("openSearchAndReplacePane"))
        return DocumentMenuActions::SearchAndReplacePaneName;
    if (action == QLatin1String("exportGedcomFile"))
        return DocumentMenuActions::ExportGEDCOMPaneName;
    // Empty means that no pane class has to exist for this action.
    return QString();
}

// Enabled only while the database can be written.
bool needsWritableDatabase(const QString &action)
{
    // The two search commands are not in this list: they stay enabled on a read-only database and
    // explain themselves with an alert when chosen.
    static const QStringList actions = {
        QStringLiteral("saveDocument"),
        QStringLiteral("openAdressBookImport"),
        QStringLiteral("openEditLabelsSheet"),
        QStringLiteral("openEditSourceRepositoriesSheet"),
        QStringLiteral("openFindMissingCoordinatesForPlacesSheet"),
        QStringLiteral("openMergeDuplicateEntriesSheet"),
        QStringLiteral("openMergeDatabasesSheet"),
        QStringLiteral("removeSubtreeFromCurrentFamilyTree"),
        // Importing writes into the open database like the commands above.
        QStringLiteral("addGedcomFile"),
    };
    return actions.contains(action);
}

// Builds an alert with a single OK button. There is no choice to evaluate, which is why the sheets
// shown with it get an empty response handler.
AlertRequest okAlert(const QString &message, const QString &informative,
                     const QString &iconName = QString())
{
    AlertRequest request;
    request.messageText = message;
    request.informativeText = informative;
    request.iconName = iconName;
    request.buttonTitles = {L10n::core("_Common_OKButton", "CoreCommon")};
    return request;
}

QString defaultOpenPanel(QWidget *window, const QString &message)
{
    // Gives an empty string when the user cancels, which the commands take as a request to do
    // nothing.
    return QFileDialog::getOpenFileName(window, message);
}

QString defaultSavePanel(QWidget *window, const QString &message, const QString &proposedName,
                         const QString &extension)
{
    QFileDialog dialog(window, message);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.%1").arg(extension));
    // Expects the extension without its dot. For "abc" the filter is "*.abc", and a typed name
    // "Smith" comes back as "Smith.abc", while a name that already has some other suffix keeps it.
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

DocumentMenuActions::DocumentMenuActions(DocumentMenuTarget *target, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_openPanel(defaultOpenPanel)
    , m_savePanel(defaultSavePanel)
{
    // Contacts come from a vCard file the user chooses: reading is granted when a readable
    // address-book file was chosen; choosing none does nothing.
    m_contactsAuthorizer = [this](std::function<void(bool)> handler) {
        // The panel is looked up when the command runs, not when this function is created, so a
        // panel set later is the one used.
        if (!m_target || !m_openPanel)
            return;
        const QString path = m_openPanel(m_target->windowForSheet(),
                                         L10n::app("_ImportFromContactsSheet_OpenPanelMessage"));
        if (path.isEmpty())
            return;
        // A refusal makes openAdressBookImport show its permission alert, unlike the cancelled
        // panel above, where the handler is not called at all.
        if (!ContactStore::isReadableVCardFile(path)) {
            handler(false);
            return;
        }
        // Must come before handler(true), because the handler opens the import sheet at once. The
        // store is a shared one, so the chosen path is not limited to this document.
        ContactStore::sharedContactStore().setFilePath(path);
        handler(true);
    };
}

DocumentMenuActions::~DocumentMenuActions()
{
    teardown();
}

void DocumentMenuActions::teardown()
{
    // The destructor calls this too, so an owner may tear down early and the second call does
    // nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_openSheet.reset();
    m_printing = nullptr;
    // From here on validateMenuAction refuses every action, and pending callbacks that look at the
    // target stop.
    m_target = nullptr;
}

QStringList DocumentMenuActions::actionNames()
{
    // A name has to be here to be accepted at all. Each one also needs an entry in the table of
    // performMenuAction, except the two printing commands, which are handled separately there.
    static const QStringList names = {
        QStringLiteral("openSearchPane"),
        QStringLiteral("openSearchAndReplacePane"),
        QStringLiteral("openEditLabelsSheet"),
        QStringLiteral("openEditSourceRepositoriesSheet"),
        QStringLiteral("openMergeDatabasesSheet"),
        QStringLiteral("openMergeDuplicateEntriesSheet"),
        QStringLiteral("exportSubtreeOfCurrentFamilyTree"),
        QStringLiteral("removeSubtreeFromCurrentFamilyTree"),
        QStringLiteral("openFindMissingCoordinatesForPlacesSheet"),
        QStringLiteral("openAdressBookImport"),
        QStringLiteral("addGedcomFile"),
        QStringLiteral("exportGedcomFile"),
        QStringLiteral("exportALR"),
        QStringLiteral("openBackupSettings"),
        QStringLiteral("createBackupNow"),
        QStringLiteral("showSlideshowConfigurationSheet"),
        QStringLiteral("saveDocument"),
        QStringLiteral("printDocument"),
        QStringLiteral("runPageLayout"),
    };
    return names;
}

void DocumentMenuActions::setPrinting(DocumentPrinting *printing)
{
    m_printing = printing;
}

DocumentPrinting *DocumentMenuActions::printing() const
{
    // Gives null when nothing is set or the object is of another type, so test the result before
    // use.
    return qobject_cast<DocumentPrinting *>(m_printing.data());
}

bool DocumentMenuActions::respondsToAction(const QString &action)
{
    return actionNames().contains(action);
}

// Tells whether a command has something to run, whatever the state of the document. Sheet commands
// need a factory or a registered sheet class, pane commands need their pane class, and the rest
// only have to be known names.
bool DocumentMenuActions::isActionAvailable(const QString &action)
{
    if (sheetActions().contains(action))
        return sheetFactories().contains(action) ||
               !registeredSheetClassForAction(action).isEmpty();
    const QString paneClass = paneClassForAction(action);
    if (!paneClass.isEmpty())
        return FunctionPaneClassRegistry::classNamed(paneClass) != nullptr;
    return respondsToAction(action);
}

void DocumentMenuActions::registerSheetFactory(const QString &action, SheetFactory factory)
{
    // An empty factory removes the entry instead of being stored. isActionAvailable relies on
    // this, since it only checks that the key is present. Registering an action again replaces its
    // earlier factory.
    if (factory)
        sheetFactories().insert(action, std::move(factory));
    else
        sheetFactories().remove(action);
}

void DocumentMenuActions::unregisterSheetFactory(const QString &action)
{
    sheetFactories().remove(action);
}

// Decides whether a menu item is enabled. The general checks come first, then the printing and
// backup commands get their own answer and return, so the read-only test at the end applies only
// to the remaining ones.
bool DocumentMenuActions::validateMenuAction(const QString &action) const
{
    // The target has to be tested first, as the checks below use it without asking again.
    if (!m_target || !respondsToAction(action) || !isActionAvailable(action))
        return false;
    if (action == QLatin1String("printDocument") || action == QLatin1String("runPageLayout"))
        return printing() && printing()->validatePrinting();
    const BackupRestoreManager &backups = BackupRestoreManager::sharedBackupRestoreManager();
    // Both backup commands leave the decision to the backup manager, which judges the package
    // state and not just whether the database can be written.
    if (action == QLatin1String("createBackupNow"))
        return backups.canCreateBackupOfCoreDataPackageController(m_target->backupPackageState());
    if (action == QLatin1String("openBackupSettings"))
        return backups.canManageBackupSettingsOfCoreDataPackageController(
            m_target->backupPackageState());
    if (needsWritableDatabase(action))
        return !m_target->isReadOnly();
    return true;
}

// Returns true when the command was started, not when it succeeded: choosing an import and
// cancelling its file panel still gives true.
bool DocumentMenuActions::performMenuAction(const QString &action)
{
    // A shortcut may fire before the menu was validated again.
    if (!validateMenuAction(action))
        return false;
    // Built once and shared by all instances. It holds member function pointers, so each call runs
    // on the object that received the action.
    static const QHash<QString, void (DocumentMenuActions::*)()> commands = {
        {QStringLiteral("openSearchPane"), &DocumentMenuActions::openSearchPane},
        {QStringLiteral("openSearchAndReplacePane"),
         &DocumentMenuActions::openSearchAndReplacePane},
        {QStringLiteral("openEditLabelsSheet"), &DocumentMenuActions::openEditLabelsSheet},
        {QStringLiteral("openEditSourceRepositoriesSheet"),
         &DocumentMenuActions::openEditSourceRepositoriesSheet},
        {QStringLiteral("openMergeDatabasesSheet"), &DocumentMenuActions::openMergeDatabasesSheet},
        {QStringLiteral("openMergeDuplicateEntriesSheet"),
         &DocumentMenuActions::openMergeDuplicateEntriesSheet},
        {QStringLiteral("exportSubtreeOfCurrentFamilyTree"),
         &DocumentMenuActions::exportSubtreeOfCurrentFamilyTree},
        {QStringLiteral("removeSubtreeFromCurrentFamilyTree"),
         &DocumentMenuActions::removeSubtreeFromCurrentFamilyTree},
        {QStringLiteral("openFindMissingCoordinatesForPlacesSheet"),
         &DocumentMenuActions::openFindMissingCoordinatesForPlacesSheet},
        {QStringLiteral("openAdressBookImport"), &DocumentMenuActions::openAdressBookImport},
        {QStringLiteral("addGedcomFile"), &DocumentMenuActions::addGedcomFile},
        {QStringLiteral("exportGedcomFile"), &DocumentMenuActions::exportGedcomFile},
        {QStringLiteral("exportALR"), &DocumentMenuActions::exportALR},
        {QStringLiteral("openBackupSettings"), &DocumentMenuActions::openBackupSettings},
        {QStringLiteral("createBackupNow"), &DocumentMenuActions::createBackupNow},
        {QStringLiteral("showSlideshowConfigurationSheet"),
         &DocumentMenuActions::showSlideshowConfigurationSheet},
        {QStringLiteral("saveDocument"), &DocumentMenuActions::saveDocument},
    };
    // Printing belongs to another object and so cannot be in the table. The validation above has
    // already made sure that printing() is not null.
    if (action == QLatin1String("printDocument")) {
        printing()->printDocument();
        return true;
    }
    if (action == QLatin1String("runPageLayout")) {
        printing()->runPageLayout();
        return true;
    }
    // An unknown key yields a null member pointer, which must not be called.
    const auto command = commands.value(action);
    if (!command)
        return false;
    (this->*command)();
    return true;
}

void DocumentMenuActions::showDatabaseIsReadOnlyAlert(ApplicationPresenter *presenter)
{
    if (!presenter)
        return;
    presenter->runModalAlert(okAlert(L10n::app("_DatabaseIsReadOnlyAlertMessage"),
                                     L10n::app("_DatabaseIsReadOnlyAlertInformative")));
}

void DocumentMenuActions::showDatabaseIsReadOnlyAlert()
{
    if (m_target)
        showDatabaseIsReadOnlyAlert(m_target->presenter());
}

// Makes the sheet for an action and opens it on the target's window. Returns false, with no sheet
// opened, when the target is gone or nothing can make the sheet.
bool DocumentMenuActions::openSheet(const QString &action)
{
    if (!m_target)
        return false;
    std::shared_ptr<BaseSheet> sheet;
    // A factory registered for the action wins over a sheet class from the registry. The factory
    // is copied out of the table, so it may change its own registration while it runs.
    if (const SheetFactory factory = sheetFactories().value(action)) {
        sheet = factory(m_target);
    } else if (const QString className = registeredSheetClassForAction(action);
               !className.isEmpty()) {
        SheetRequest request;
        request.managedObjectContext = m_target->managedObjectContext();
        sheet = SheetRegistry::instance().create(className, request);
    }
    // Tested before the old sheet is torn down, so a sheet that cannot be made leaves the present
    // one open.
    if (!sheet)
        return false;
    // One sheet at a time: the earlier one is closed down before its reference is replaced.
    if (m_openSheet)
        m_openSheet->teardown();
    // Stored before opening, so a completion that fires during the call below finds the sheet and
    // clears it. Storing it afterwards would keep a sheet that is already finished.
    m_openSheet = sheet;
    QPointer<DocumentMenuActions> self(this);
    sheet->openAsSheetModalForWindow(m_target->windowForSheet(), [self, sheet](qint64) {
        // Clears the member only if it still holds this very sheet. When sheet A was replaced by
        // sheet B, the late callback of A sees B here and leaves it alone. The guarded pointer
        // covers the case that this object is gone by then.
        if (self && self->m_openSheet == sheet)
            self->m_openSheet.reset();
    });
    emit sheetOpened(action);
    return true;
}

void DocumentMenuActions::openSearchPane()
{
    if (!m_target)
        return;
    // The menu item is enabled even on a read-only database, so the refusal and its explanation
    // happen here.
    if (m_target->isReadOnly()) {
        showDatabaseIsReadOnlyAlert();
        return;
    }
    m_target->selectFunctionWithIdentifier(QStringLiteral("Search"));
}

void DocumentMenuActions::openSearchAndReplacePane()
{
    if (!m_target)
        return;
    if (m_target->isReadOnly()) {
        showDatabaseIsReadOnlyAlert();
        return;
    }
    // This pane is built from a description and appended, not selected by identifier, because its
    // attribute has to be set before the pane is added.
    FunctionPaneDescriptionPtr description =
        FunctionPaneDescription::create(SearchAndReplacePaneName, m_target->managedObjectContext());
    description->setAttribute(QStringLiteral("showEntityNameControl"), true);
    m_target->appendFunctionPaneWithFunctionPaneDescription(description);
}

void DocumentMenuActions::openEditLabelsSheet()
{
    // The string has to equal the action key used for the factory or sheet class. With any other
    // text openSheet finds nothing and the command has no effect. The same holds for the sheet
    // commands that follow.
    openSheet(QStringLiteral("openEditLabelsSheet"));
}

void DocumentMenuActions::openEditSourceRepositoriesSheet()
{
    openSheet(QStringLiteral("openEditSourceRepositoriesSheet"));
}

void DocumentMenuActions::openMergeDatabasesSheet()
{
    openSheet(QStringLiteral("openMergeDatabasesSheet"));
}

void DocumentMenuActions::openMergeDuplicateEntriesSheet()
{
    openSheet(QStringLiteral("openMergeDuplicateEntriesSheet"));
}

void DocumentMenuActions::exportSubtreeOfCurrentFamilyTree()
{
    openSheet(QStringLiteral("exportSubtreeOfCurrentFamilyTree"));
}

void DocumentMenuActions::removeSubtreeFromCurrentFamilyTree()
{
    openSheet(QStringLiteral("removeSubtreeFromCurrentFamilyTree"));
}

// Makes a new query controller on each call, so the answer fits the present contents of the
// context. It is asked when the command runs and not while the menu is validated.
bool DocumentMenuActions::anyUnmatchedPlacesPresent() const
{
    ManagedObjectContext *context = m_target ? m_target->managedObjectContext() : nullptr;
    if (!context)
        return false;
    return PlaceLookupBatchQueryController::initAndFetchAllPlacesAndPlaceDetailsWithMissingCoordinatesFromCoreDataPackageController(
               context)
        ->anyUnmatchedPlacesPresent();
}

void DocumentMenuActions::openFindMissingCoordinatesForPlacesSheet()
{
    if (!m_target)
        return;
    // Without unmatched places the sheet would have nothing to work on, so an alert says that all
    // places have coordinates.
    if (anyUnmatchedPlacesPresent()) {
        openSheet(QStringLiteral("openFindMissingCoordinatesForPlacesSheet"));
        return;
    }
    m_target->presenter()->beginAlertSheet(
        m_target->windowForSheet(),
        okAlert(L10n::core("_BatchLookup_AllPlacesAndPlaceDetailsHaveCoordinatesTitle",
                           "CorePlaceLookup"),
                L10n::core("_BatchLookup_AllPlacesAndPlaceDetailsHaveCoordinatesMessage",
                           "CorePlaceLookup"),
                QStringLiteral("EditPlaceMaskIcon")),
        [](int) {});
}

void DocumentMenuActions::openAdressBookImport()
{
    if (!m_target || !m_contactsAuthorizer)
        return;
    // The authorizer decides when, and whether, it answers. Both this object and its target may be
    // gone by then, so the callback checks them again.
    QPointer<DocumentMenuActions> self(this);
    m_contactsAuthorizer([self](bool granted) {
        if (!self || !self->m_target)
            return;
        if (granted) {
            self->openSheet(QStringLiteral("openAdressBookImport"));
            return;
        }
        self->m_target->presenter()->beginAlertSheet(
            self->m_target->windowForSheet(),
            okAlert(L10n::app("_ImportFromContactsSheet_RequiresPermissionMessage"),
                    L10n::app("_ImportFromContactsSheet_RequiresPermissionInformative")),
            [](int) {});
    });
}

void DocumentMenuActions::addGedcomFile()
{
    if (!m_target)
        return;
    // The command writes into the database: refuse on a read-only one even when it was not
    // reached through a validated menu item.
    if (m_target->isReadOnly()) {
        showDatabaseIsReadOnlyAlert();
        return;
    }
    // Without a panel function the path stays empty, which ends the command just like a cancelled
    // panel.
    const QString path = m_openPanel
                             ? m_openPanel(m_target->windowForSheet(),
                                           L10n::app("_MyDocument_AddGedcomFileOpenPanelMessage"))
                             : QString();
    if (path.isEmpty())
        return;

    ApplicationPresenter *presenter = m_target->presenter();
    // Stays null without a presenter, and the import then runs without showing progress.
    std::unique_ptr<DocumentProgressWindow> progress =
        presenter ? presenter->makeProgressWindow(m_target->windowForSheet()) : nullptr;
    GedcomImportRequest request;
    request.gedcomFilePath = path;
    request.shouldImportMedia = true;
    // Only the folder that holds the chosen file is listed as a media folder: for /home/a/tree.ged
    // that is /home/a.
    request.allowedMediaFolders = {QFileInfo(path).absolutePath()};
    // The request only borrows the window. That is enough here because importGedcomFile returns
    // its result directly, while progress is still alive.
    request.progressWindow = progress.get();
    attachGedcomImportSheets(request, presenter);
    const GedcomImportResult result = m_target->importGedcomFile(request);
    // The window goes away before any error sheet is put on the same parent window. The import may
    // have closed it already, hence the test.
    if (progress && progress->isOpen())
        progress->close();
    progress.reset();

    // An import cannot be undone step by step.
    m_target->removeAllUndoActionsFromUndoManager();
    // Done whatever the result was, because an import that failed or was cancelled can still have
    // written part of its data.
    m_target->markDocumentEdited();
    // A cancelled import was the user's own choice and needs no error sheet.
    if (result.error && !result.error.isUserCancelled())
        showErrorAsSheet(result.error.localizedDescription(),
                         result.error.localizedRecoverySuggestion());
    // Sent for every import that was run, also after an error, with the flag telling whether data
    // came in. The early returns above send nothing.
    emit gedcomImportFinished(result.anyDataImported);
}

void DocumentMenuActions::exportGedcomFile()
{
    if (m_target)
        m_target->selectFunctionWithIdentifier(QStringLiteral("ExportGEDCOM"));
}

void DocumentMenuActions::exportALR()
{
    if (!m_target)
        return;
    const QUrl fileURL = m_target->fileURL();
    // The export starts from the package on disk, so a document without a local file has no source
    // yet and the user is asked to save first.
    if (fileURL.isEmpty() || !fileURL.isLocalFile()) {
        AlertRequest request =
            okAlert(L10n::app("_MyDocument_ExportALRFamiledSaveFirstMessage"),
                    L10n::app("_MyDocument_ExportALRFamiledSaveFirstInformative"),
                    QStringLiteral("system.externaldrive.fill.badge.timemachine"));
        if (m_target->presenter())
            m_target->presenter()->runModalAlert(request);
        return;
    }
    // Proposes the package's own file name, suffix included; a package /home/a/Smith.abc is
    // offered as Smith.abc.
    const QString proposedName = QFileInfo(fileURL.toLocalFile()).fileName();
    QString path = m_savePanel ? m_savePanel(m_target->windowForSheet(),
                                             L10n::app("_MyDocument_ExportALRSavePanelMessage"),
                                             proposedName, PackageExtension)
                               : QString();
    if (path.isEmpty())
        return;
    // Only packages may be written.
    if (QFileInfo(path).suffix().compare(PackageExtension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + PackageExtension;
    // The path now ends in the package extension. A different suffix was kept and the extension
    // added after it, so "Tree.zip" becomes "Tree.zip" plus the extension; a suffix differing only
    // in upper or lower case was left as typed.
    const Error error = m_target->exportALRFileAtURL(fileURL, QUrl::fromLocalFile(path));
    if (error)
        showErrorAsSheet(error.localizedDescription(), error.localizedRecoverySuggestion());
}

void DocumentMenuActions::openBackupSettings()
{
    openSheet(QStringLiteral("openBackupSettings"));
}

void DocumentMenuActions::createBackupNow()
{
    if (!m_target)
        return;
    ApplicationPresenter *presenter = m_target->presenter();
    // Shared, because both callbacks below hold a copy and the window has to last until the
    // manager has let go of them. The import above can do with a single owner, as it ends within
    // the call.
    std::shared_ptr<DocumentProgressWindow> progress;
    if (presenter)
        progress = presenter->makeProgressWindow(m_target->windowForSheet());
    if (progress) {
        progress->setIconName(QStringLiteral("BackupIcon"));
        progress->setProgress(-1);
        progress->open();
    }
    QPointer<DocumentMenuActions> self(this);
    // Taken by value before the backup starts, so the completion can name the package without
    // going back to the target.
    const BackupRestoreManagerPackageState package = m_target->backupPackageState();
    BackupRestoreManager::sharedBackupRestoreManager().createBackupOfCoreDataPackageController(
        package, false,
        [progress](double value) {
            if (progress)
                progress->setProgress(float(value));
        },
        [self, progress, package](const Error &error) {
            // Closed before the check of self, so the window does not stay open when this object
            // was destroyed during the backup.
            if (progress && progress->isOpen())
                progress->close();
            if (!self)
                return;
            if (error)
                self->showErrorAsSheet(error.localizedDescription(),
                                       error.localizedRecoverySuggestion());
            else
                self->showMadeBackupOfPackage(package.packagePath);
            // Sent for success and failure alike, with true meaning that no error was reported.
            emit self->backupFinished(!error);
        });
}

void DocumentMenuActions::showSlideshowConfigurationSheet()
{
    openSheet(QStringLiteral("showSlideshowConfigurationSheet"));
}

void DocumentMenuActions::saveDocument()
{
    if (m_target)
        m_target->saveDocument();
}

// Says where the backup just made went: the newest backup of the database.
void DocumentMenuActions::showMadeBackupOfPackage(const QString &packagePath)
{
    if (!m_target || !m_target->presenter())
        return;
    const BackupRestoreManager &backups = BackupRestoreManager::sharedBackupRestoreManager();
    // Only the last suffix is cut off, so "My.Tree.abc" gives "My.Tree" before cleaning. The
    // cleaned name is the key for finding the backups.
    const QString name = DatabasesManager::cleanedDatabaseName(QFileInfo(packagePath).completeBaseName());
    const auto available = backups.orderedAvailableBackupsForPackageName(name);
    // Takes the first entry as the newest and so depends on the order the manager returns. With no
    // entry in the list the message names the backup folder itself.
    const QString where = QDir::toNativeSeparators(
        available.isEmpty() ? backups.backupsFolderPath()
                            : available.first().urlToBackupPackageController().toLocalFile());
    // Name and path go into the message through one arg() call. Two calls in a row would also
    // replace a "%2" that happens to be part of the database name.
    m_target->presenter()->beginAlertSheet(
        m_target->windowForSheet(),
        okAlert(L10n::app("_MainMenu_BackupMadeTitle"),
                L10n::app("_MainMenu_BackupMadeMessage").arg(name, where), QStringLiteral("BackupIcon")),
        [](int) {});
}

void DocumentMenuActions::showErrorAsSheet(const QString &message, const QString &informative)
{
    // Callbacks can end up here after teardown. There is no window left to show the message on
    // then, so it is dropped.
    if (!m_target || !m_target->presenter())
        return;
    m_target->presenter()->beginAlertSheet(m_target->windowForSheet(),
                                           okAlert(message, informative), [](int) {});
}
