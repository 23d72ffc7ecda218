/*
 * Runs DocumentMenuActions against a fake document target and checks when each command is enabled
 * and what it does to that target. Commands that open a sheet or a pane are available only while a
 * factory or a pane class is registered for them, so init registers test ones and cleanup removes
 * them again. File panels and the contacts permission are replaced by callbacks, and alerts are
 * recorded by the target, so no test waits for a user. The two backup tests also set the folder of
 * the shared backup manager and clear it at their end.
 */
#include "support/TestSupport.h"
#include "tst_menufixtures.h"

#include "app/DocumentMenuActions.h"
#include "core/database/BackupRestoreManager.h"
#include "core/model/Place.h"
#include "panes/BaseSheet.h"
#include "platform/L10n.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Commands that open a sheet, used as the keys of the sheet factories. A command that is missing
// here has no factory during these tests and would be validated as disabled.
const QStringList kSheetActions = {
    "openEditLabelsSheet",
    "openEditSourceRepositoriesSheet",
    "openMergeDatabasesSheet",
    "openMergeDuplicateEntriesSheet",
    "exportSubtreeOfCurrentFamilyTree",
    "removeSubtreeFromCurrentFamilyTree",
    "openFindMissingCoordinatesForPlacesSheet",
    "openAdressBookImport",
    "openBackupSettings",
    "showSlideshowConfigurationSheet",
};
// Without these pane classes openSearchPane, openSearchAndReplacePane and exportGedcomFile are
// unavailable.
const QStringList kPaneClasses = {"SearchPane", "SearchAndReplacePane", "ExportGEDCOMPane"};

} // namespace

class TestMenuDocumentActions : public QObject
{
    Q_OBJECT

private:
    // Commands whose sheet factory was called, in the order of the calls. An empty list shows that
    // a command stopped before it came to its sheet.
    QStringList m_sheetsAsked;

    // Each factory notes its command and returns an empty pointer, so a command can run up to its
    // sheet without a window being opened.
    void registerEverything()
    {
        for (const QString &action : kSheetActions)
            DocumentMenuActions::registerSheetFactory(action, [this, action](DocumentMenuTarget *) {
                // The factory keeps a pointer to this object in a static registry, so it has to be
                // unregistered while the object still exists.
                m_sheetsAsked << action;
                return std::shared_ptr<BaseSheet>();
            });
        for (const QString &name : kPaneClasses)
            FunctionPaneClassRegistry::registerClass(std::make_shared<NamedPaneClass>(name));
    }
    // Runs twice in a row for the test that calls it itself, because cleanup follows. Removing a
    // name that is already gone therefore has to be harmless.
    void unregisterEverything()
    {
        for (const QString &action : kSheetActions)
            DocumentMenuActions::unregisterSheetFactory(action);
        for (const QString &name : kPaneClasses)
            FunctionPaneClassRegistry::unregisterClass(name);
    }

private slots:
    void init()
    {
        // All tests and data rows use the same object, so a sheet asked for by an earlier one
        // would otherwise still be in the list.
        m_sheetsAsked.clear();
        registerEverything();
    }
    void cleanup() { unregisterEverything(); }

    void validationOnReadOnlyDatabase_data()
    {
        // Each row gives a command and the two answers expected for it, first on a writable and
        // then on a read-only database.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("enabledWritable");
        QTest::addColumn<bool>("enabledReadOnly");
        // Writing commands go off on a read-only database.
        for (const char *action :
             {"saveDocument", "openAdressBookImport", "openEditLabelsSheet",
              "openEditSourceRepositoriesSheet", "openFindMissingCoordinatesForPlacesSheet",
              "openMergeDuplicateEntriesSheet", "openMergeDatabasesSheet",
              "removeSubtreeFromCurrentFamilyTree", "addGedcomFile"})
            QTest::newRow(action) << QString::fromLatin1(action) << true << false;
        // Reading commands stay on (the search commands answer with the read-only alert).
        for (const char *action :
             {"openSearchPane", "openSearchAndReplacePane", "exportGedcomFile", "exportALR",
              "exportSubtreeOfCurrentFamilyTree", "showSlideshowConfigurationSheet"})
            QTest::newRow(action) << QString::fromLatin1(action) << true << true;
        // Nothing offers printing here, and an untitled package cannot be backed up.
        QTest::newRow("printDocument") << QStringLiteral("printDocument") << false << false;
        QTest::newRow("runPageLayout") << QStringLiteral("runPageLayout") << false << false;
        QTest::newRow("createBackupNow") << QStringLiteral("createBackupNow") << false << false;
        // A name that is not a command is refused in both states.
        QTest::newRow("unknown") << QStringLiteral("noSuchCommand") << false << false;
    }
    void validationOnReadOnlyDatabase()
    {
        QFETCH(QString, action);
        QFETCH(bool, enabledWritable);
        QFETCH(bool, enabledReadOnly);
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        // The same object is asked twice and only the flag changes in between, so validation has
        // to read the flag at each call and must not keep the value it had at construction.
        QCOMPARE(actions.validateMenuAction(action), enabledWritable);
        target.readOnly = true;
        QCOMPARE(actions.validateMenuAction(action), enabledReadOnly);
    }

    void commandsOfMissingSheetsAndPanesAreDisabled()
    {
        // Takes away what init registered, so that the commands meet empty registries.
        unregisterEverything();
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        for (const QString &action :
             kSheetActions +
                 QStringList{"openSearchPane", "openSearchAndReplacePane", "exportGedcomFile"}) {
            QVERIFY2(!DocumentMenuActions::isActionAvailable(action), qPrintable(action));
            QVERIFY2(!actions.validateMenuAction(action), qPrintable(action));
            // Performing has to refuse on its own, since a caller may not have validated the
            // command first.
            QVERIFY(!actions.performMenuAction(action));
        }
        // These two need neither a sheet nor a registered pane, so they stay on.
        QVERIFY(actions.validateMenuAction("exportALR"));
        QVERIFY(actions.validateMenuAction("addGedcomFile"));
        QVERIFY(target.selectedFunctions.isEmpty());
    }

    void writingCommandsShowTheReadOnlyAlert_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("search") << QStringLiteral("openSearchPane");
        QTest::newRow("search and replace") << QStringLiteral("openSearchAndReplacePane");
        QTest::newRow("add GEDCOM") << QStringLiteral("addGedcomFile");
    }
    // Validation leaves the two search commands on for a read-only database and turns
    // addGedcomFile off. Called directly, all three must stop at the same alert before they touch
    // the target.
    void writingCommandsShowTheReadOnlyAlert()
    {
        QFETCH(QString, action);
        FakeDocumentMenuTarget target;
        target.readOnly = true;
        DocumentMenuActions actions(&target);
        int panels = 0;
        // Returns a usable path, so if the alert did not stop addGedcomFile, an import would
        // follow and the checks on the requests and the panel count would fail.
        actions.setOpenPanel([&panels](QWidget *, const QString &) {
            ++panels;
            return QStringLiteral("/tmp/x.ged");
        });
        // Called directly, as a toolbar or another part of the program would.
        QMetaObject::invokeMethod(&actions, [&] {
            if (action == "openSearchPane")
                actions.openSearchPane();
            else if (action == "openSearchAndReplacePane")
                actions.openSearchAndReplacePane();
            else
                actions.addGedcomFile();
        });
        QCOMPARE(target.scripted.alertMessages,
                 QStringList{L10n::app("_DatabaseIsReadOnlyAlertMessage")});
        QVERIFY(target.scripted.sheetAlertMessages.isEmpty()); // application-modal
        // The check above takes both sides from the same lookup and would pass even without a
        // translation, so the wording itself is compared as well.
        QCOMPARE(target.scripted.alertMessages.first(),
                 QStringLiteral("This family tree is read-only."));
        QVERIFY(target.selectedFunctions.isEmpty());
        QVERIFY(target.appended.isEmpty());
        QVERIFY(target.importRequests.isEmpty());
        QCOMPARE(panels, 0);
        QCOMPARE(target.editedCount, 0);
    }

    void searchCommandsOnAWritableDatabase()
    {
        // Two ways to open a pane are covered. Search and GEDCOM export select a function by name,
        // such as "Search" for the class SearchPane, while search and replace appends a pane
        // description that carries the document's context.
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        QVERIFY(actions.performMenuAction("openSearchPane"));
        QCOMPARE(target.selectedFunctions, QStringList{"Search"});
        QVERIFY(actions.performMenuAction("openSearchAndReplacePane"));
        QCOMPARE(target.appended.size(), 1);
        QCOMPARE(target.appended.first()->functionPaneName(),
                 QStringLiteral("SearchAndReplacePane"));
        QCOMPARE(target.appended.first()->attribute("showEntityNameControl"), QVariant(true));
        QCOMPARE(target.appended.first()->managedObjectContext(), target.managedObjectContext());
        QVERIFY(actions.performMenuAction("exportGedcomFile"));
        // The list holds two entries by now, "Search" and this one, because search and replace did
        // not select a function.
        QCOMPARE(target.selectedFunctions.last(), QStringLiteral("ExportGEDCOM"));
        QVERIFY(target.scripted.alertMessages.isEmpty());
    }

    void findCoordinatesWhenAllPlacesHaveThem()
    {
        FakeDocumentMenuTarget target;
        auto *place = static_cast<Place *>(target.managedObjectContext()->createNewPlace());
        // The only place has a coordinate, so there is nothing to look up. The command is still
        // handled and returns true, but it ends in an alert and its sheet factory is not called.
        place->createCoordinate();
        DocumentMenuActions actions(&target);
        QVERIFY(!actions.anyUnmatchedPlacesPresent());
        QVERIFY(actions.performMenuAction("openFindMissingCoordinatesForPlacesSheet"));
        QCOMPARE(target.scripted.sheetAlertMessages,
                 QStringList{QStringLiteral("All places have coordinates.")});
        QCOMPARE(target.scripted.sheetAlertIcons, QStringList{"EditPlaceMaskIcon"});
        QVERIFY(m_sheetsAsked.isEmpty());

        // A place without coordinates opens the lookup sheet instead.
        target.managedObjectContext()->createNewPlace();
        // One place without a coordinate is enough, although the other one has its own.
        QVERIFY(actions.anyUnmatchedPlacesPresent());
        QVERIFY(actions.performMenuAction("openFindMissingCoordinatesForPlacesSheet"));
        QCOMPARE(m_sheetsAsked, QStringList{"openFindMissingCoordinatesForPlacesSheet"});
        // Still the alert from the first run; opening the sheet added none.
        QCOMPARE(target.scripted.sheetAlertMessages.size(), 1);
    }

    void contactsImportRefused()
    {
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        // Calls the handler at once, so the outcome can be checked without waiting. A refusal
        // still counts as a handled command, which is why performMenuAction returns true and only
        // the alert tells the difference.
        actions.setContactsAuthorizer([](std::function<void(bool)> handler) { handler(false); });
        QVERIFY(actions.performMenuAction("openAdressBookImport"));
        QCOMPARE(target.scripted.sheetAlertMessages,
                 QStringList{L10n::app("_ImportFromContactsSheet_RequiresPermissionMessage")});
        QVERIFY(m_sheetsAsked.isEmpty());
        actions.setContactsAuthorizer([](std::function<void(bool)> handler) { handler(true); });
        QVERIFY(actions.performMenuAction("openAdressBookImport"));
        // A single entry: the refused attempt did not reach the factory, the permitted one did.
        QCOMPARE(m_sheetsAsked, QStringList{"openAdressBookImport"});
    }

    void addGedcomFileImportsAndMarksEdited()
    {
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        QString panelMessage;
        // Gives a path only when the panel belongs to the document's window. With another window,
        // or none, the answer would be a cancelled panel and no import request would follow.
        actions.setOpenPanel([&](QWidget *window, const QString &message) {
            panelMessage = message;
            return window == target.window.get() ? QStringLiteral("/data/trees/smith.ged")
                                                 : QString();
        });
        QSignalSpy finished(&actions, &DocumentMenuActions::gedcomImportFinished);
        QVERIFY(actions.performMenuAction("addGedcomFile"));
        QCOMPARE(panelMessage, L10n::app("_MyDocument_AddGedcomFileOpenPanelMessage"));
        QCOMPARE(target.importRequests.size(), 1);
        const GedcomImportRequest &request = target.importRequests.first();
        QCOMPARE(request.gedcomFilePath, QStringLiteral("/data/trees/smith.ged"));
        QVERIFY(request.shouldImportMedia);
        QVERIFY(request.pathToImportMedia.isEmpty());
        // The allowed folder comes from the chosen file: /data/trees/smith.ged gives /data/trees.
        // The media path itself stays empty.
        QCOMPARE(request.allowedMediaFolders, QStringList{"/data/trees"});
        QVERIFY(request.progressWindow);
        QCOMPARE(target.scripted.sheetProgressWindowCount(), 1);
        // An import cannot be undone, so the older undo steps are dropped, and the document is
        // marked as edited, once each.
        QCOMPARE(target.removeUndoCount, 1);
        QCOMPARE(target.editedCount, 1);
        QCOMPARE(finished.size(), 1);

        // Cancelling the panel changes nothing.
        actions.setOpenPanel([](QWidget *, const QString &) { return QString(); });
        // Cancelling is a handled command too, so the result is true while the counts stay at 1
        // from the first run.
        QVERIFY(actions.performMenuAction("addGedcomFile"));
        QCOMPARE(target.importRequests.size(), 1);
        QCOMPARE(target.editedCount, 1);
    }

    void exportOfAnUntitledDatabaseAsksToSaveFirst()
    {
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        int panels = 0;
        actions.setSavePanel([&](QWidget *, const QString &, const QString &, const QString &) {
            ++panels;
            return QString();
        });
        QVERIFY(actions.performMenuAction("exportALR"));
        // The alert takes the place of the save panel. A document that was never saved has no
        // package to copy, so asking for a destination first would be pointless.
        QCOMPARE(panels, 0);
        QCOMPARE(target.scripted.alertMessages,
                 QStringList{L10n::app("_MyDocument_ExportALRFamiledSaveFirstMessage")});
        QCOMPARE(target.scripted.modalAlertIcons,
                 QStringList{"system.externaldrive.fill.badge.timemachine"});
    }

    void exportOfATitledDatabaseProposesItsName()
    {
        QTemporaryDir folder;
        const QString path = AppTestSupport::makeDatabase(folder.path(), "Holloway", 2);
        QVERIFY(!path.isEmpty());
        FakeDocumentMenuTarget target(path);
        DocumentMenuActions actions(&target);
        QString proposed, extension;
        actions.setSavePanel(
            [&](QWidget *, const QString &, const QString &name, const QString &ext) {
                // The answer has no extension and the command adds it, so "Copy of Holloway" is
                // written to "Copy of Holloway.alrpkg".
                proposed = name;
                extension = ext;
                return folder.filePath("Copy of Holloway");
            });
        QVERIFY(actions.performMenuAction("exportALR"));
        // The proposed name is that of the package on disk, with its extension.
        QCOMPARE(proposed, QStringLiteral("Holloway.alrpkg"));
        QCOMPARE(extension, QStringLiteral("alrpkg"));
        QCOMPARE(target.exports.size(), 1);
        // An export is recorded as a pair, the source first and the destination second.
        QCOMPARE(target.exports.first().first, QUrl::fromLocalFile(path));
        QCOMPARE(target.exports.first().second,
                 QUrl::fromLocalFile(folder.filePath("Copy of Holloway.alrpkg")));
    }

    void backingUpNowCreatesABackup()
    {
        QTemporaryDir folder;
        const QString backups = folder.filePath("Backups");
        BackupRestoreManager &manager = BackupRestoreManager::sharedBackupRestoreManager();
        // The manager is shared by the whole process, so its folder is set before the backup
        // starts and cleared at the end. The temporary folder is deleted with this test and must
        // not be used by a later one.
        manager.setBackupsFolderPath(backups);
        const QString path =
            AppTestSupport::makeDatabase(folder.filePath("Databases"), "Ashgrove", 3);
        QVERIFY(!path.isEmpty());
        FakeDocumentMenuTarget target(path);
        DocumentMenuActions actions(&target);
        QVERIFY(actions.validateMenuAction("createBackupNow"));
        // A path makes the backup possible and the read-only flag alone takes it away again, so
        // both conditions are checked on one target.
        target.readOnly = true;
        QVERIFY(!actions.validateMenuAction("createBackupNow"));
        target.readOnly = false;

        QSignalSpy finished(&actions, &DocumentMenuActions::backupFinished);
        QVERIFY(actions.performMenuAction("createBackupNow"));
        // The signal comes from the event loop. wait only sees signals that arrive while it is
        // waiting, so one already sent during performMenuAction would make it run into the timeout
        // of 10 seconds.
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        const auto available = manager.orderedAvailableBackupsForPackageName("Ashgrove");
        QCOMPARE(available.size(), 1);
        // The user is told where the backup went.
        QCOMPARE(target.scripted.sheetAlertMessages, QStringList({"The backup was made."}));
        const QString informative = target.scripted.sheetAlertInformativeTexts.value(0);
        // The text has to name the database in curly quotes and the place of the backup as a path
        // with the platform's own separators.
        QVERIFY2(informative.contains(QStringLiteral("\u201cAshgrove\u201d")) &&
                     informative.contains(QDir::toNativeSeparators(
                         available.first().urlToBackupPackageController().toLocalFile())),
                 qPrintable(informative));
        QCOMPARE(target.scripted.progressWindows.size(), 1);
        QCOMPARE(target.scripted.progressWindows.first()->openCount, 1);
        // Opened once and closed once, so the progress sheet does not stay on the document's
        // window after the backup.
        QCOMPARE(target.scripted.progressWindows.first()->closeCount, 1);
        QVERIFY(target.scripted.progressWindows.first()->isSheet);
        manager.setBackupsFolderPath(QString());
    }

    void failedBackupShowsTheErrorAsASheet()
    {
        QTemporaryDir folder;
        BackupRestoreManager &manager = BackupRestoreManager::sharedBackupRestoreManager();
        manager.setBackupsFolderPath(folder.filePath("Backups"));
        const QString path = AppTestSupport::makeDatabase(folder.filePath("Databases"), "Gone", 1);
        FakeDocumentMenuTarget target(path);
        DocumentMenuActions actions(&target);
        // The package disappears between validation and the backup.
        QVERIFY(QDir(path).removeRecursively());
        QSignalSpy finished(&actions, &DocumentMenuActions::backupFinished);
        // Called directly and not through performMenuAction, so the command itself has to deal
        // with the folder that is gone.
        actions.createBackupNow();
        QVERIFY(finished.wait(10000));
        // Failure is reported through the same signal as success, with false as its first
        // argument, so a listener needs to wait for one signal only.
        QCOMPARE(finished.first().first().toBool(), false);
        // One alert in all, so the error is not followed by the message of a finished backup.
        QCOMPARE(target.scripted.sheetAlertMessages.size(), 1);
        manager.setBackupsFolderPath(QString());
    }
};

ALR_TEST_MAIN(TestMenuDocumentActions)
#include "tst_menudocumentactions.moc"
