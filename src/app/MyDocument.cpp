/*
 * Ties one database package to its windows, its edited mark and its place on disk. A document
 * either makes an untitled package in its constructor or loads one through makeWithContentsOfURL;
 * makeWindowControllers then builds the main window, automatic saving and the disk watch. Saves
 * meet in saveToURL, which prepares the package, moves and writes it, then waits for the backup.
 * Closing leads from canCloseDocument, which may ask and save, to close and teardown. These paths
 * share m_package, m_fileURL, m_isSaving and m_tornDown, and late callbacks check m_tornDown or a
 * QPointer before they act.
 */
#include "MyDocument.h"

#include "ApplicationPresenter.h"
#include "DocumentMenuActions.h"
#include "DocumentMenus.h"
#include "DocumentProgressWindow.h"
#include "CoreDocumentPackage.h"
#include "DocumentWindowFrame.h"
#include "MainWindow.h"
#include "MyDocumentController.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/PathPaneDeferedWindowController.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTextBoundaryFinder>
#include <QUndoStack>

namespace {
// Names of the notifications the core's package controller posts (sender: the controller).
const QString PackageURLDidChange = QStringLiteral("CoreDataPackageControllerURLDidChange");
const QString PackageDidSave = QStringLiteral("CoreDataPackageControllerDidSave");
const QString PackageDidChangeReadOnlyState =
    QStringLiteral("CoreDataPackageControllerDidChangeReadOnlyState");
// Metadata written while the first download of a cloud database runs.
const QString CloudKitInitialDownloadDoneKey =
    QStringLiteral("coreDataPackageController_MetadataCloudKitInitialDownloadDone");

const QString DelayedEditedNoticeKey = QStringLiteral("delayedFireChangedDocumentEditedFlag");
const QString DelayedBackupCheckKey = QStringLiteral("delayedCheckIfUserShouldBeAskedAboutBackups");

bool hasVisibleModalChild(QWidget *window)
{
    if (!window)
        return false;
    const auto dialogs = window->findChildren<QDialog *>();
    for (QDialog *dialog : dialogs) {
        if (dialog->isVisible() && dialog->isWindow())
            return true;
    }
    return false;
}
} // namespace

MyDocument::MyDocument(MyDocumentController *controller)
    : MyDocument(controller, false)
{
}

// Observing starts before a package exists because the handlers look at m_package when a
// notification arrives, so they also serve one assigned later by readFromURL. A new document asks
// for a package with an empty URL; a preexisting one has none until readFromURL.
MyDocument::MyDocument(MyDocumentController *controller, bool preexisting)
    : PathPaneDocument(nullptr)
    , m_controller(controller)
    , m_isPreexistingDocument(preexisting)
{
    observePackage();
    if (!m_isPreexistingDocument && m_controller && m_controller->packageProvider()) {
        m_package = m_controller->packageProvider()->getOrCreatePackageForURL(QUrl());
        if (m_package) {
            // Set before opening: whatever happens, this package is ours to remove on close.
            m_createdUntitledAndNeverSaved = true;
            m_package->assignPropertiesForNewlyCreatedEmptyDocument();
            // A failed open is only logged and the package is kept. m_packageOpenedByDocument then
            // stays false, so teardown does not close a package that never opened, though it still
            // removes it from the provider.
            const Error error = m_package->open(false);
            if (error.isNull())
                m_packageOpenedByDocument = true;
            else
                qWarning().noquote() << "A new database could not be opened:" << error;
            observePackageContent();
        }
    }
    if (m_controller && m_controller->presenter())
        m_controller->presenter()->closeWelcomeWindow();
    initMediaConversionProgressHandling();
}

// Opens a progress window on the begin notification and drops it on the finish one. Only notices
// sent by this package's content are heeded, so a conversion in another document shows nothing
// here. A null sender is refused before the comparison, as it could equal a null content sender.
// While one window is up further begin notices are ignored, and the first finish closes it.
void MyDocument::initMediaConversionProgressHandling()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, MediaVideoWillBeginConvertingVideo, [this](const Notification &n) {
        if (m_mediaConversionProgressWindow || !m_package || !n.sender ||
            n.sender != m_package->contentNotificationSender())
            return;
        QWidget *window = windowForSheet();
        if (!window || !window->isVisible() || !m_controller || !m_controller->presenter())
            return;
        m_mediaConversionProgressWindow = m_controller->presenter()->makeProgressWindow(nullptr);
        if (!m_mediaConversionProgressWindow)
            return;
        m_mediaConversionProgressWindow->setHeadlineTextString(
            L10n::app("_MyDocument_MediaConversionHeadline"));
        m_mediaConversionProgressWindow->setInformativeTextString(
            L10n::app("_MyDocument_MediaConversionInformative"));
        m_mediaConversionProgressWindow->setIconName(QStringLiteral("DocIcon"));
        m_mediaConversionProgressWindow->setProgress(-1);
        m_mediaConversionProgressWindow->open();
    });
    center.addObserver(this, MediaVideoDidFinishConvertingVideo, [this](const Notification &n) {
        if (!m_mediaConversionProgressWindow || !m_package || !n.sender ||
            n.sender != m_package->contentNotificationSender())
            return;
        m_mediaConversionProgressWindow->close();
        m_mediaConversionProgressWindow.reset();
    });
}

void MyDocument::deallocMediaConversionProgressHandling()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.removeObserver(this, MediaVideoWillBeginConvertingVideo);
    center.removeObserver(this, MediaVideoDidFinishConvertingVideo);
    if (m_mediaConversionProgressWindow) {
        m_mediaConversionProgressWindow->close();
        m_mediaConversionProgressWindow.reset();
    }
}

MyDocument *MyDocument::makeWithContentsOfURL(MyDocumentController *controller, const QUrl &url,
                                              Error *error)
{
    // The caller gets either a loaded document or null, with the reason in error if it passed one;
    // the failed document is torn down and deleted here. m_fileURL is set directly rather than
    // through setFileURL, so this step adds no recent entry and starts no disk watch.
    // makeWindowControllers starts the watch later.
    auto *document = new MyDocument(controller, true);
    const Error readError = document->readFromURL(url);
    if (!readError.isNull()) {
        if (error)
            *error = readError;
        document->teardown();
        delete document;
        return nullptr;
    }
    document->m_fileURL = url;
    return document;
}

MyDocument::~MyDocument()
{
    teardown();
}

Error MyDocument::readFromURL(const QUrl &url)
{
    ApplicationPresenter *presenter = m_controller ? m_controller->presenter() : nullptr;
    std::shared_ptr<DocumentProgressWindow> progress;
    if (presenter) {
        progress = presenter->makeProgressWindow(nullptr);
        if (progress) {
            progress->setProgress(-1);
            progress->setIconName(QStringLiteral("DocIcon"));
            progress->setHeadlineTextString(
                L10n::app("_MyDocument_LoadingALRDatabaseProgressHeadline"));
            progress->setInformativeTextString(MyDocumentController::displayFileNameForURL(url));
            progress->open();
        }
    }
    auto closeProgressSoon = [progress, this] {
        if (!progress)
            return;
        // The delayed close hangs on the controller or the application, not on this document:
        // after a failed load the document is deleted at once, and its teardown cancels its own
        // delayed calls, which would leave the window up. The captured pointer keeps the window
        // alive until then.
        QObject *target = m_controller ? static_cast<QObject *>(m_controller) : qApp;
        DelayedPerform::performAfterDelay(target, QStringLiteral("closeLoadingProgressWindow"), 0,
                                          [progress] { progress->close(); });
    };

    DocumentPackageProvider *provider = m_controller ? m_controller->packageProvider() : nullptr;
    if (!provider) {
        closeProgressSoon();
        return Error(MyDocumentController::ArborloreErrorDomain, 1,
                     L10n::app("_MyDocument_DatabaseCannotBeOpenedError"));
    }
    if (m_package) {
        provider->removePackage(m_package);
        m_package.reset();
    }
    m_package = provider->getOrCreatePackageForURL(url);
    if (!m_package) {
        closeProgressSoon();
        return Error(MyDocumentController::ArborloreErrorDomain, 1,
                     L10n::app("_MyDocument_DatabaseCannotBeOpenedError"));
    }
    // A cloud database whose first download has not finished opens without maintenance.
    const QVariant downloadDone = m_package->metadataValueForKey(CloudKitInitialDownloadDoneKey);
    // A missing key gives an invalid QVariant and a normal open; only a stored value that reads as
    // false skips maintenance.
    const bool skipMaintenance = downloadDone.isValid() && !downloadDone.toBool();
    const Error error = m_package->open(skipMaintenance);
    closeProgressSoon();
    if (!error.isNull())
        return error;
    m_packageOpenedByDocument = true;
    observePackageContent();
    return {};
}

void MyDocument::observePackageContent()
{
    m_package->setContentChangedHandler([this] { updateEditedStateFromUndoStack(); });
    if (QUndoStack *stack = m_package->undoStack()) {
        // Undo and redo move the edited state with the stack: back at the saved step the
        // document is no longer edited.
        connect(stack, &QUndoStack::indexChanged, this, [this] { updateEditedStateFromUndoStack(); });
        connect(stack, &QUndoStack::cleanChanged, this, [this] { updateEditedStateFromUndoStack(); });
    }
}

// Reduces the package's undo position to edited or not. The count is raised only while the
// document is not yet marked edited, so ten edits in a row count once. Calls with nothing to
// change do nothing, which matters because two stack signals and the content handler can all lead
// here for one edit.
void MyDocument::updateEditedStateFromUndoStack()
{
    if (m_tornDown || !m_package)
        return;
    const bool edited = !m_package->isAtSavedUndoState();
    if (edited && !isDocumentEdited())
        updateChangeCount(ChangeDone);
    else if (!edited && isDocumentEdited())
        updateChangeCount(ChangeCleared);
}

void MyDocument::observePackage()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The observers are registered without a sender and so hear of other packages too. The
    // comparison uses the package held at that moment.
    auto isOwn = [this](const Notification &n) {
        return m_package && n.sender && n.sender == m_package->notificationSender();
    };
    center.addObserver(this, PackageURLDidChange, [this, isOwn](const Notification &n) {
        // Comparing with m_fileURL keeps the two sides from calling each other in a loop:
        // setFileURL stores the new URL before it tells the package, so a notice about that same
        // URL finds them equal and stops here.
        if (isOwn(n) && m_package->url() != m_fileURL)
            setFileURL(m_package->url());
    });
    center.addObserver(this, PackageDidSave, [this, isOwn](const Notification &n) {
        if (isOwn(n))
            updateChangeCount(ChangeCleared);
    });
    center.addObserver(this, PackageDidChangeReadOnlyState, [this, isOwn](const Notification &n) {
        if (!isOwn(n))
            return;
        if (m_package->isInReadOnlyMode())
            m_package->forgetFamilySearchSessionInformation(false);
        emit readOnlyStateChanged();
    });
    // FamilySearch switched off or its settings changed: the sign-in and its stored token go.
    center.addObserver(this, FamilySearchSettings::DidDisableFamilySearchNotification, [this](const Notification &) {
        if (m_package)
            m_package->forgetFamilySearchSessionInformation(true);
    });
}

QString MyDocument::databaseIdentifier() const
{
    return m_package ? m_package->databaseIdentifier() : QString();
}

void MyDocument::setFileURL(const QUrl &url)
{
    const bool changed = url != m_fileURL;
    // Assigned first because displayName and watchPackageOnDisk read it below. An empty URL is
    // stored but reaches neither the package nor the recent list, and an unchanged one leaves the
    // watch and the title alone.
    m_fileURL = url;
    if (m_package && !url.isEmpty() && m_package->url() != url)
        m_package->changeURLTo(url);
    if (m_controller && !url.isEmpty())
        m_controller->noteNewRecentDocumentURL(url);
    if (changed) {
        watchPackageOnDisk();
        if (m_mainWindow)
            m_mainWindow->setDocumentTitle(displayName());
        emit fileURLChanged();
    }
}

QString MyDocument::displayName() const
{
    if (m_fileURL.isEmpty())
        return L10n::app("_MyDocument_UntitledDisplayName");
    return displayNameForFileName(QFileInfo(m_fileURL.toLocalFile()).fileName());
}

// Drops the last extension and shortens long names. A leading dot does not start an extension:
// ".data" stays whole, while "a.b.data" becomes "a.b".
QString MyDocument::displayNameForFileName(const QString &fileName)
{
    QString name = fileName;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    // Count and cut user-perceived characters, never inside one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    int characters = 0;
    qsizetype cut = -1;
    // cut remembers where character number MaximumDisplayNameLength ends, and counting goes on to
    // learn whether more follow. A name of exactly that length is returned whole; with one more it
    // is cut there and gets an ellipsis, so the result can be one character longer than the
    // maximum.
    while (finder.toNextBoundary() != -1) {
        ++characters;
        if (characters == MaximumDisplayNameLength)
            cut = finder.position();
    }
    if (characters > MaximumDisplayNameLength && cut > 0)
        return name.left(cut) + QChar(0x2026);
    return name;
}

void MyDocument::makeWindowControllers()
{
    if (m_mainWindow || m_tornDown)
        return;
    auto *core = dynamic_cast<CoreDocumentPackage *>(m_package.get());
    CoreDataPackageController *packageController = core ? core->controller() : nullptr;
    m_mainWindow = new MainWindow(this, core ? packageController->managedObjectContext() : nullptr,
                                  packageController);
    // Closing the window closes the document, after its save question.
    QPointer<MyDocument> self(this);
    // The window's own close is refused while the save question is open; a positive answer calls
    // close, which hides the window through teardown. Once m_closing or m_tornDown is set the
    // handler agrees, so a close during shutdown is not asked about again.
    m_mainWindow->setShouldCloseHandler([self] {
        if (!self || self->m_closing || self->m_tornDown)
            return true;
        self->canCloseDocument([self](bool shouldClose) {
            if (shouldClose && self)
                self->close();
        });
        return false;
    });
    DocumentWindowFrame::placeWindowForFile(m_mainWindow, m_fileURL.toLocalFile());
    m_mainWindow->initializeContent();

    if (m_package) {
        BackupRestoreManagerAutomaticSavingController::PackageHooks hooks;
        hooks.hasUnsavedChanges = [this] { return m_package && m_package->hasChanges(); };
        hooks.isReadOnly = [this] { return !m_package || m_package->isInReadOnlyMode(); };
        m_autoSavingController = std::make_unique<BackupRestoreManagerAutomaticSavingController>(
            hooks, &m_controller->userDefaults());
        m_autoSavingController->setDelegate(this);
        m_package->startVisionMediaScanner();
    }
    watchPackageOnDisk();
    // The cloud checks need CloudKit, which is not available here; the backup check remains.
    checkIfUserShouldBeAskedAboutBackups();
}

void MyDocument::showWindows()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

bool MyDocument::isInReadOnlyMode() const
{
    return m_package && m_package->isInReadOnlyMode();
}

QUndoStack *MyDocument::undoStack() const
{
    return m_package ? m_package->undoStack() : nullptr;
}

// When the active window is neither the main window nor a pane of this document, the main window
// is used. That is null before makeWindowControllers and after teardown, so callers must expect
// null.
QWidget *MyDocument::windowForSheet() const
{
    // A sheet asked for from a pane window of this document attaches to that window.
    QWidget *active = QApplication::activeWindow();
    if (active && m_mainWindow && active == m_mainWindow.data())
        return active;
    for (PathPaneDeferedWindowController *controller : deferredWindowControllers()) {
        if (active && controller->window() == active)
            return active;
    }
    return m_mainWindow;
}

QWidget *MyDocument::mainDocumentWindow() const
{
    return m_mainWindow;
}

void MyDocument::updateChangeCount(ChangeType change)
{
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case ChangeDone:
        ++m_changeCount;
        break;
    case ChangeUndone:
        --m_changeCount;
        break;
    case ChangeCleared:
        m_changeCount = 0;
        break;
    }
    if (wasEdited != isDocumentEdited()) {
        if (m_mainWindow)
            m_mainWindow->setWindowModified(isDocumentEdited());
        // Cancelling first restarts the wait. An edit followed by a save within the wait: the
        // pending flag is still set, atOnce is false and one late notice covers both. A save after
        // the notice has fired: the flag is clear and the delay is 0.
        DelayedPerform::cancelPreviousPerformRequests(this, DelayedEditedNoticeKey);
        // A burst of changes gives one notice after it. A save (or an undo back to the saved
        // state) after the edited mark was shown is told at once, so that the pane's title
        // loses its mark together with the window's.
        const bool wasPending = std::exchange(m_editedNoticePending, true);
        const bool atOnce = !isDocumentEdited() && !wasPending;
        DelayedPerform::performAfterDelay(this, DelayedEditedNoticeKey,
                                          atOnce ? 0.0 : DocumentEditedNoticeDelaySeconds,
                                          [this] { delayedFireChangedDocumentEditedFlag(); });
    }
}

void MyDocument::delayedFireChangedDocumentEditedFlag()
{
    m_editedNoticePending = false;
    emit documentEditedChanged();
}

// Gives an empty URL when cleaning leaves nothing of the name or when the resulting path would
// fall outside the local databases folder; nameSheetEnded treats both as an invalid name.
QUrl MyDocument::urlForNewDatabaseName(const QString &typedName)
{
    const QString cleaned = DatabasesManager::cleanedDatabaseName(typedName);
    if (cleaned.isEmpty())
        return {};
    const QString folder = DatabasesManager::sharedDatabasesManager().localDatabasesPath();
    const QString path = QDir(folder).filePath(
        QStringLiteral("%1.%2").arg(cleaned, PackageFormat::PackageExtension));
    if (!DatabaseFileUtilities::isPathInsideFolder(path, folder))
        return {};
    return QUrl::fromLocalFile(path);
}

void MyDocument::saveDocument(DidSaveHandler didSave)
{
    if (m_tornDown) {
        if (didSave)
            didSave(false);
        return;
    }
    if (m_fileURL.isEmpty()) {
        runModalSavePanelForSaveOperation(SaveOperation, std::move(didSave));
        return;
    }
    QPointer<MyDocument> self(this);
    saveToURL(m_fileURL, SaveOperation, [self, didSave](const Error &error) {
        if (!error.isNull() && !error.isUserCancelled() && self && self->m_controller)
            self->m_controller->presentError(error);
        if (didSave)
            didSave(error.isNull());
    });
}

void MyDocument::saveDocumentAs(DidSaveHandler didSave)
{
    runModalSavePanelForSaveOperation(SaveAsOperation, std::move(didSave));
}

void MyDocument::saveToURL(const QUrl &url, int saveOperation,
                           SaveCompletionHandler completionHandler)
{
    if (saveOperation == SaveToOperation || m_tornDown || !m_package) {
        // The flag marks a single save, so the early return has to clear it too; otherwise the
        // next manual save would count as automatic.
        m_isCurrentlyAutoSaving = false;
        if (completionHandler)
            completionHandler(m_package || saveOperation == SaveToOperation
                                  ? Error()
                                  : Error(MyDocumentController::ArborloreErrorDomain, 1,
                                          L10n::app("_MyDocument_DatabaseCannotBeSavedError")));
        return;
    }
    // Taken now: the backup after the save belongs to the kind of save that started.
    const bool autoSaving = m_isCurrentlyAutoSaving;
    const int backupScope = autoSaving ? BackupRestoreManager::AfterAutoSaveScope
                                       : BackupRestoreManager::AfterSaveScope;

    // An edit in progress reaches the model before the package is written; the field gets
    // its focus back afterwards. Automatic saves leave the focus alone.
    QPointer<QWidget> rememberedFocus;
    if (!autoSaving)
        rememberedFocus = commitEditingInDocumentWindows();
    // Read after the pending edit is committed, so that edit counts, and before the write, which
    // can leave the package without changes.
    const bool contextWasDirty = m_package->hasChanges();

    std::shared_ptr<DocumentProgressWindow> progress;
    // A progress sheet is made only for a manual save started from an active window of this
    // document with no dialog showing over it. In other cases progress stays null, hence the
    // checks further down.
    QWidget *sheetWindow = windowForSheet();
    if (!autoSaving && sheetWindow && sheetWindow == QApplication::activeWindow() &&
        !hasVisibleModalChild(sheetWindow) && m_controller && m_controller->presenter()) {
        progress = m_controller->presenter()->makeProgressWindow(sheetWindow);
        if (progress) {
            progress->setProgress(-1);
            progress->setIconName(QStringLiteral("DocIcon"));
            progress->setHeadlineTextString(
                L10n::app("_MyDocument_WritingALRDatabaseProgressHeadline"));
            progress->setInformativeTextString(MyDocumentController::displayFileNameForURL(url));
            // Over a floating widget the sheet stays hidden.
            if (!BaseFloatingWidget::currentTopmostWidgetInWindow(sheetWindow))
                progress->open();
        }
    }

    // Stays set until the save fails or the backup answers. Meanwhile automatic saving holds back,
    // and accommodatePresentedItemDeletion does not take the package's own move for a deletion.
    m_isSaving = true;
    QPointer<MyDocument> self(this);
    // The copy keeps the package within reach of the callback even if teardown resets m_package in
    // the meantime; self tells whether the document is still there.
    DocumentPackagePointer package = m_package;
    package->beginPrepareForSaveSession([self, package, url, saveOperation, backupScope,
                                         contextWasDirty, progress, rememberedFocus,
                                         completionHandler](const Error &prepareError) {
        auto fail = [&](const Error &error) {
            if (self)
                self->m_isSaving = false;
            if (progress)
                progress->close();
            if (completionHandler)
                completionHandler(error);
        };
        if (!self || self->m_tornDown) {
            fail(Error(MyDocumentController::ArborloreErrorDomain, 1,
                       L10n::app("_MyDocument_DatabaseCannotBeSavedError")));
            return;
        }
        if (!prepareError.isNull()) {
            fail(prepareError);
            return;
        }
        // A save as of a titled database keeps the old package; a save to the place the
        // package already is never removes it.
        bool deleteOldPackage = saveOperation != SaveAsOperation || package->isTemporaryURL();
        // The first save of an untitled database removes the temporary package after the move, and
        // a save as of a titled one keeps the old package. A plain save in place comes out of the
        // line above as true and is turned to false here, since the old package and the one being
        // written are the same.
        if (url == package->url())
            deleteOldPackage = false;
        const Error moveError = package->moveToURLAndSave(url, deleteOldPackage);
        if (!moveError.isNull()) {
            fail(moveError);
            return;
        }
        // From here teardown must no longer delete the package, so the flag goes first. These
        // three lines run only after a successful move; a failed one leaves the document with its
        // old URL and its edited mark.
        self->m_createdUntitledAndNeverSaved = false;
        self->setFileURL(url);
        self->updateChangeCount(ChangeCleared);

        BackupRestoreManagerPackageState state;
        state.packagePath = url.toLocalFile();
        state.isTemporary = package->isTemporaryURL();
        state.isReadOnly = package->isInReadOnlyMode();
        BackupRestoreManager::sharedBackupRestoreManager()
            .createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
                state, backupScope, contextWasDirty,
                [progress](double value) {
                    if (progress)
                        progress->setProgress(float(value));
                },
                [self, progress, rememberedFocus, completionHandler](const Error &backupError) {
                    // The save ends with the backup, not with the write: m_isSaving, the progress
                    // window and the completion handler all wait for it. The document may be gone
                    // by now while the rest still has to be finished, so only the flag depends on
                    // self.
                    if (self)
                        self->m_isSaving = false;
                    if (rememberedFocus)
                        rememberedFocus->setFocus(Qt::OtherFocusReason);
                    if (progress)
                        progress->close();
                    if (completionHandler)
                        completionHandler(backupError);
                });
    });
    m_isCurrentlyAutoSaving = false;
}

void MyDocument::runModalSavePanelForSaveOperation(int saveOperation, DidSaveHandler didSave)
{
    ApplicationPresenter *presenter = m_controller ? m_controller->presenter() : nullptr;
    if (!presenter || m_tornDown) {
        if (didSave)
            didSave(false);
        return;
    }
    NameSheetRequest request;
    request.messageText = L10n::app("_MyDocument_ChooseSaveNameMessage");
    request.informativeText = L10n::app("_MyDocument_ChooseSaveNameInformative");
    request.iconName = QStringLiteral("DocIcon");
    // Discarding is an answer for a database that was never saved, not for a copy.
    request.showsDiscardButton = saveOperation != SaveAsOperation;
    QPointer<MyDocument> self(this);
    presenter->beginNameSheet(windowForSheet(), request,
                              [self, saveOperation, didSave](int result, const QString &name) {
                                  if (!self) {
                                      if (didSave)
                                          didSave(false);
                                      return;
                                  }
                                  self->nameSheetEnded(saveOperation, result, name, didSave);
                              });
}

void MyDocument::nameSheetEnded(int saveOperation, int result, const QString &name,
                                DidSaveHandler didSave)
{
    ApplicationPresenter *presenter = m_controller->presenter();
    // Discarding counts as settled: didSave gets true so that a waiting close or quit goes on.
    // That may already have closed the document; the close below then returns at once because
    // m_closing is set, and the object still exists because close only schedules its deletion.
    if (result == ApplicationPresenter::NameSheetDiscard) {
        if (didSave)
            didSave(true);
        close();
        return;
    }
    if (result != ApplicationPresenter::NameSheetSave) {
        if (didSave)
            didSave(false);
        return;
    }
    const QString cleaned = DatabasesManager::cleanedDatabaseName(name);
    const QUrl url = urlForNewDatabaseName(cleaned);
    QPointer<MyDocument> self(this);
    auto askAgain = [self, saveOperation, didSave](int) {
        // The pending request (a close or a quit) goes on with the next answer.
        if (self)
            self->runModalSavePanelForSaveOperation(saveOperation, didSave);
        else if (didSave)
            didSave(false);
    };
    if (url.isEmpty()) {
        AlertRequest alert;
        alert.messageText = L10n::app("_MyDocument_DatabaseNameInvalidMessage");
        alert.informativeText = L10n::app("_MyDocument_DatabaseNameInvalidInformative");
        alert.iconName = QStringLiteral("DocIcon");
        presenter->beginAlertSheet(windowForSheet(), alert, askAgain);
        return;
    }
    if (DatabasesManager::sharedDatabasesManager().isDatabaseNameAlreadyInUse(cleaned) ||
        QFileInfo::exists(url.toLocalFile())) {
        AlertRequest alert;
        alert.messageText = L10n::app("_MyDocument_DatabaseNameInUseMessage");
        alert.informativeText = L10n::app("_MyDocument_DatabaseNameInUseInformative");
        alert.iconName = QStringLiteral("DocIcon");
        presenter->beginAlertSheet(windowForSheet(), alert, askAgain);
        return;
    }
    const int operation = saveOperation == SaveAsOperation ? SaveAsOperation : SaveOperation;
    saveToURL(url, operation, [self, didSave](const Error &error) {
        if (!error.isNull() && !error.isUserCancelled() && self && self->m_controller)
            self->m_controller->presentError(error);
        if (didSave)
            didSave(error.isNull());
    });
}

void MyDocument::backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(
    BackupRestoreManagerAutomaticSavingController *)
{
    if (m_tornDown || !m_controller || m_controller->isAutoSaveSuspended())
        return;
    // An untitled database would need a name: automatic saving never asks for one.
    if (m_fileURL.isEmpty() || m_isSaving)
        return;
    // saveToURL reads and clears this mark. With a file URL present saveDocument goes straight
    // there without a name sheet, so the mark cannot linger until some later manual save.
    m_isCurrentlyAutoSaving = true;
    saveDocument();
}

// Taking the focus away lets an input field finish its edit, so that the typed text counts in the
// save or the edited check that follows. Returns the widget so that the caller can give the focus
// back, or null when the focus lies outside the main window.
QWidget *MyDocument::commitEditingInDocumentWindows()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !m_mainWindow || focus->window() != m_mainWindow.data())
        return nullptr;
    focus->clearFocus();
    return focus;
}

// Calls completion at once or after the user's answer, with true when the close may go on.
// Documents that are torn down, read-only or unedited agree without a question.
void MyDocument::canCloseDocument(std::function<void(bool shouldClose)> completion)
{
    if (m_tornDown || !m_package) {
        completion(true);
        return;
    }
    if (!m_package->isInReadOnlyMode()) {
        // A committed edit may just have changed a clean document, so the mark is brought up to
        // date before it is tested below.
        if (commitEditingInDocumentWindows())
            updateEditedStateFromUndoStack();
    } else {
        completion(true);
        return;
    }
    if (!isDocumentEdited()) {
        completion(true);
        return;
    }
    ApplicationPresenter *presenter = m_controller ? m_controller->presenter() : nullptr;
    // With no way to ask, an edited document refuses to close rather than lose its changes.
    if (!presenter) {
        completion(false);
        return;
    }
    QPointer<MyDocument> self(this);
    presenter->askToSaveChanges(windowForSheet(), displayName(), [self, completion](int answer) {
        if (!self) {
            completion(true);
            return;
        }
        // Choosing to save closes only if the save succeeded: a cancelled name sheet or an error
        // gives false and the document stays open. An answer that is neither save nor don't save
        // also gives false.
        if (answer == ApplicationPresenter::SaveChangesSave)
            self->saveDocument([completion](bool didSave) { completion(didSave); });
        else
            completion(answer == ApplicationPresenter::SaveChangesDontSave);
    });
}

// The order matters: willClose goes out while window and package still exist, the frame is stored
// before teardown lets go of the window, and the controller drops the document after that.
// Deletion is deferred because close can run inside the document's own callbacks, such as
// nameSheetEnded or the folder watch. No save question is asked here; that is the part of
// canCloseDocument.
void MyDocument::close()
{
    if (m_closing)
        return;
    m_closing = true;
    emit willClose();
    if (m_mainWindow)
        DocumentWindowFrame::saveFrameForFile(m_mainWindow, m_fileURL.toLocalFile());
    teardown();
    if (m_controller)
        m_controller->removeDocument(this);
    deleteLater();
}

// Runs once, whether from close, a failed load or the destructor. m_tornDown is set first so that
// callbacks set off by the steps below return early.
void MyDocument::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    for (PathPaneDeferedWindowController *controller : deferredWindowControllers()) {
        if (PathPaneContainerWindow *window = controller->window()) {
            window->teardown();
            window->hide();
        }
    }
    if (m_mainWindow) {
        MainWindow *window = m_mainWindow;
        // The member is cleared before the window is torn down, so code called back meanwhile
        // finds no main window instead of a half-dismantled one.
        m_mainWindow = nullptr;
        window->teardown();
        window->hide();
        window->deleteLater();
    }
    NotificationCenter::defaultCenter().removeObserver(this);
    DelayedPerform::cancelPreviousPerformRequests(this);
    deallocMediaConversionProgressHandling();
    if (m_package) {
        m_package->stopVisionMediaScanner();
        m_package->forgetFamilySearchSessionInformation(false);
    }
    if (m_autoSavingController) {
        m_autoSavingController->teardown();
        m_autoSavingController.reset();
    }
    delete m_watcher;
    m_watcher = nullptr;
    // Emptying the handler first keeps the closing package from reporting changes to this
    // document. Deletion needs two signs, never saved and still at a temporary URL, so a saved
    // database is not removed with its document. The provider and m_package let go last, as the
    // steps before them still use the package.
    if (m_package) {
        m_package->setContentChangedHandler({});
        if (m_packageOpenedByDocument) {
            m_package->close();
            m_packageOpenedByDocument = false;
        }
        // Only a database made here and never saved goes away with its document.
        if (m_createdUntitledAndNeverSaved && m_package->isTemporaryURL())
            m_package->deletePackage();
        m_createdUntitledAndNeverSaved = false;
        if (m_controller && m_controller->packageProvider())
            m_controller->packageProvider()->removePackage(m_package);
        m_package.reset();
    }
}

// Watches the parent folder, not the package: the signal comes for other changes in that folder
// too, so the slot tests whether the path still exists. The path is captured, so a new file URL
// needs a new watcher; setFileURL calls this again and the old one is deleted first. Without a
// file URL nothing is watched.
void MyDocument::watchPackageOnDisk()
{
    delete m_watcher;
    m_watcher = nullptr;
    if (m_fileURL.isEmpty() || m_tornDown)
        return;
    const QString path = m_fileURL.toLocalFile();
    const QString parent = QFileInfo(path).absolutePath();
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(parent);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this, path] {
        if (!QFileInfo::exists(path))
            accommodatePresentedItemDeletion();
    });
}

// Closes the document without a save question once its package has gone from its path, whether it
// was deleted or moved elsewhere.
void MyDocument::accommodatePresentedItemDeletion()
{
    if (m_tornDown || !m_package)
        return;
    // While this document writes or moves its own package, the change is its own.
    if (m_isSaving || m_package->isCurrentlySaving() || m_package->isCurrentlyMoving())
        return;
    close();
}

void MyDocument::saveOnMainThreadIfHasChanges()
{
    if (m_package && m_package->hasChanges())
        saveDocument();
}

void MyDocument::checkIfUserShouldBeAskedAboutBackups()
{
    DelayedPerform::performAfterDelay(this, DelayedBackupCheckKey, BackupQuestionDelaySeconds,
                                      [this] { delayedCheckIfUserShouldBeAskedAboutBackups(); });
}

void MyDocument::delayedCheckIfUserShouldBeAskedAboutBackups()
{
    if (m_tornDown || !m_package || !m_controller)
        return;
    // The question leads to the backup settings; without them it is not asked (and so is asked
    // once they exist).
    if (!DocumentMenuActions::isActionAvailable(QStringLiteral("openBackupSettings")))
        return;
    BackupRestoreManagerPackageState state;
    state.packagePath = m_package->url().toLocalFile();
    state.isTemporary = m_package->isTemporaryURL();
    state.isReadOnly = m_package->isInReadOnlyMode();
    QPointer<MyDocument> self(this);
    BackupRestoreManager::sharedBackupRestoreManager()
        .checkIfUserShouldBeAskedToConfigureBackupForCoreDataPackageController(
            state,
            [self](const Question &question, std::function<void(int)> answer) {
                // The question is answered even when the document is gone: cancelling lets the
                // request end instead of waiting for a reply.
                if (!self || self->m_tornDown) {
                    answer(Question::CancelAnswer);
                    return;
                }
                self->m_controller->presenter()->showQuestion(self->windowForSheet(), question,
                                                              answer);
            },
            [self](bool openSettings) {
                if (!openSettings || !self || self->m_tornDown)
                    return;
                DocumentMenus *menus = DocumentMenus::forDocument(
                    self, self->m_controller ? self->m_controller->gedcomImportService() : nullptr);
                if (menus && menus->actions())
                    menus->actions()->performMenuAction(QStringLiteral("openBackupSettings"));
            });
}
