#pragma once

#include "DocumentPackage.h"
#include "core/database/BackupRestoreManagerAutomaticSavingController.h"
#include "panes/PathPaneDocument.h"
#include "platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class DocumentProgressWindow;
class MainWindow;
class MyDocumentController;
class QFileSystemWatcher;
class QWidget;

// One open family-tree database: its package, its main window, its change count, saving under
// a name chosen in the name sheet, automatic saving, closing and the checks after opening.
// Made by the document controller; call teardown() (or close()) before releasing.
class MyDocument : public PathPaneDocument,
                   public BackupRestoreManagerAutomaticSavingControllerDelegate
{
    Q_OBJECT
public:
    enum ChangeType { ChangeDone = 0, ChangeUndone = 1, ChangeCleared = 2 };
    enum SaveOperation {
        SaveOperation = 0,
        SaveAsOperation = 1,
        SaveToOperation = 2,
        AutosaveOperation = 3
    };
    using SaveCompletionHandler = std::function<void(const Error &error)>;
    // Answers a save request of the platform: did the document get saved (or may it go on).
    using DidSaveHandler = std::function<void(bool didSave)>;

    static constexpr int MaximumDisplayNameLength = 30;

    // A new, untitled database: creates and opens an empty package. Check
    // isPackageOpenedByDocument() for the outcome.
    explicit MyDocument(MyDocumentController *controller);
    // An existing database: opens the package at url under a progress window. Null and the
    // error when it cannot be opened.
    static MyDocument *makeWithContentsOfURL(MyDocumentController *controller, const QUrl &url,
                                             Error *error);
    ~MyDocument() override;

    void teardown();
    bool isTornDown() const { return m_tornDown; }

    MyDocumentController *documentController() const { return m_controller; }
    DocumentPackage *coreDataPackageController() const { return m_package.get(); }
    bool isPackageOpenedByDocument() const { return m_packageOpenedByDocument; }
    // Set for a database created untitled here until its first successful save.
    bool isUntitledAndNeverSaved() const { return m_createdUntitledAndNeverSaved; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    QString databaseIdentifier() const;

    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url);

    // PathPaneDocument
    QString displayName() const override;
    QString filePath() const override { return m_fileURL.toLocalFile(); }
    bool isDocumentEdited() const override { return m_changeCount != 0; }
    bool isInReadOnlyMode() const override;
    QWidget *windowForSheet() const override;
    QWidget *mainDocumentWindow() const override;
    QUndoStack *undoStack() const override;

    // The file name without extension, cut to 30 characters plus "…" on a character boundary.
    static QString displayNameForFileName(const QString &fileName);

    // Window set-up.
    void makeWindowControllers();
    void showWindows();

    // The change count.
    void updateChangeCount(ChangeType change);

    // Saving.
    void saveDocument(DidSaveHandler didSave = {});
    void saveDocumentAs(DidSaveHandler didSave = {});
    void saveToURL(const QUrl &url, int saveOperation, SaveCompletionHandler completionHandler);
    void runModalSavePanelForSaveOperation(int saveOperation, DidSaveHandler didSave);
    bool isCurrentlyAutoSaving() const { return m_isCurrentlyAutoSaving; }
    void backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(
        BackupRestoreManagerAutomaticSavingController *controller) override;
    BackupRestoreManagerAutomaticSavingController *automaticSavingController() const
    {
        return m_autoSavingController.get();
    }
    // The folder new databases are named into; a typed name is cleaned first. Empty when the
    // name is unusable.
    static QUrl urlForNewDatabaseName(const QString &typedName);

    // Closing.
    void canCloseDocument(std::function<void(bool shouldClose)> completion);
    void close();
    // Commits an edit in progress in one of this document's windows (focus leaves the field);
    // answers the widget that had the focus, or null.
    QWidget *commitEditingInDocumentWindows();

    // File coordination: the package was deleted or replaced by someone else.
    void accommodatePresentedItemDeletion();
    void saveOnMainThreadIfHasChanges();

    // Checks after the window opened.
    void checkIfUserShouldBeAskedAboutBackups();
    void delayedCheckIfUserShouldBeAskedAboutBackups();
    static constexpr double BackupQuestionDelaySeconds = 2.0;
    // The progress window shown while the core converts a video of this database, or null.
    DocumentProgressWindow *mediaConversionProgressWindow() const
    {
        return m_mediaConversionProgressWindow.get();
    }
    static inline const QString MediaVideoWillBeginConvertingVideo =
        QStringLiteral("MediaVideoWillBeginConvertingVideo");
    static inline const QString MediaVideoDidFinishConvertingVideo =
        QStringLiteral("MediaVideoDidFinishConvertingVideo");
    static constexpr double DocumentEditedNoticeDelaySeconds = 2.0;

    // documentEditedChanged() (the "documentEdited" notice) comes 2 seconds after the edited
    // state last changed; at once when the document is no longer edited and the edited state
    // had already been told.

signals:
    void willClose();

private:
    MyDocument(MyDocumentController *controller, bool preexisting);
    Error readFromURL(const QUrl &url);
    void observePackage();
    // The content and undo-stack observation that keeps the edited state.
    void observePackageContent();
    void updateEditedStateFromUndoStack();
    void initMediaConversionProgressHandling();
    void deallocMediaConversionProgressHandling();
    void watchPackageOnDisk();
    void delayedFireChangedDocumentEditedFlag();
    void nameSheetEnded(int saveOperation, int result, const QString &name, DidSaveHandler didSave);
    void finishSave(const Error &error);

    MyDocumentController *m_controller = nullptr;
    DocumentPackagePointer m_package;
    QPointer<MainWindow> m_mainWindow;
    std::unique_ptr<BackupRestoreManagerAutomaticSavingController> m_autoSavingController;
    QFileSystemWatcher *m_watcher = nullptr;
    std::unique_ptr<DocumentProgressWindow> m_mediaConversionProgressWindow;
    QUrl m_fileURL;
    int m_changeCount = 0;
    bool m_isPreexistingDocument = false;
    bool m_packageOpenedByDocument = false;
    bool m_createdUntitledAndNeverSaved = false;
    bool m_isCurrentlyAutoSaving = false;
    bool m_isSaving = false;
    bool m_closing = false;
    bool m_tornDown = false;
    // The delayed "documentEdited" notice is on its way.
    bool m_editedNoticePending = false;
};
