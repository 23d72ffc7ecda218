/*
 * Builds menu bars on bare windows and checks which commands they hold, which are enabled and
 * which object receives a triggered one. The menu bar tests install a bar through
 * MainMenuController, give it targets for a window or for the application, refresh the items with
 * validateAllMenus or a menu's aboutToShow, and then read or trigger the actions. The last two
 * tests need no menu bar and call the cloud and application command targets directly. Each test
 * builds its own objects, so none depends on what another left behind.
 */
#include "support/TestSupport.h"
#include "tst_menufixtures.h"

#include "app/ApplicationCloudKitHandler.h"
#include "app/ApplicationMenuCommands.h"
#include "app/DocumentMenuActions.h"
#include "app/MainMenuController.h"
#include "app/NavigationMenuController.h"
#include "panes/DocumentPrinting.h"
#include "panes/ViewForPrintingProtocol.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Flattens a top menu into command names, with "-" for a separator. The loop goes on after a
// match, so two menus with the same title would be joined into one list. An unknown title gives an
// empty list, on which a caller must not use last().
QStringList menuActions(QMenuBar *bar, const QString &title)
{
    QStringList result;
    for (QAction *top : bar->actions()) {
        if (top->text() != title)
            continue;
        for (QAction *action : top->menu()->actions())
            result << (action->isSeparator() ? QStringLiteral("-")
                                             : MainMenuController::actionName(action));
    }
    return result;
}

// Returns null when no top item has exactly this text. The tests use the result without a check,
// so the title they pass has to exist in the bar.
QMenu *menuTitled(QMenuBar *bar, const QString &title)
{
    for (QAction *top : bar->actions())
        if (top->text() == title)
            return top->menu();
    return nullptr;
}

class PrintableWindow : public QMainWindow, public ViewForPrintingProtocol
{
public:
    // Always says yes, while the object itself is the central widget. A window of this class
    // therefore needs setCentralWidget before it is asked, or the promised object is null.
    bool hasObjectForPrinting() const override { return true; }
    QObject *objectForPrinting() const override { return centralWidget(); }
};

// Counts what reaches the end of the chain.
class RecordingTarget : public MenuCommandTarget
{
public:
    // Claims terminate, which should arrive here, and also undo, which should not. Without the
    // claim on undo, an empty performed list would prove nothing about who was asked first.
    bool respondsToMenuAction(const QString &action) const override
    {
        return action == "terminate" || action == "undo";
    }
    bool validateMenuAction(const QString &) const override { return true; }
    bool performMenuAction(const QString &action) override
    {
        performed << action;
        return true;
    }
    QStringList performed;
};

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    // Runs the event loop for a moment after each test, so that events still queued are handled
    // before the next test starts.
    void cleanup() { QTest::qWait(10); }

    void layoutPutsTheApplicationItemsWhereDesktopProgramsHaveThem()
    {
        QMainWindow window;
        MainMenuController controller;
        QMenuBar *bar = controller.installMenuBarOnWindow(&window);
        QCOMPARE(window.menuBar(), bar);
        QVERIFY(menuActions(bar, "File").contains("terminate"));
        // Looking at the last entry also rules out a trailing separator, which menuActions would
        // report as "-".
        QCOMPARE(menuActions(bar, "File").last(), QStringLiteral("terminate"));
        QCOMPARE(menuActions(bar, "Edit").last(), QStringLiteral("showPreferences"));
        QCOMPARE(menuActions(bar, "Help").last(), QStringLiteral("showAbout"));
        // Every document command is somewhere in the menu bar.
        for (const QString &action : DocumentMenuActions::actionNames())
            QVERIFY2(MainMenuController::findAction(bar, action), qPrintable(action));
        for (const QString &action : ApplicationMenuCommands::actionNames())
            QVERIFY2(MainMenuController::findAction(bar, action), qPrintable(action));
        // Compared with Qt's standard key and not with a fixed Ctrl+P, because the standard keys
        // differ between platforms.
        QCOMPARE(MainMenuController::findAction(bar, "printDocument")->shortcut(),
                 QKeySequence(QKeySequence::Print));
        QCOMPARE(MainMenuController::findAction(bar, "saveDocument")->shortcut(),
                 QKeySequence(QKeySequence::Save));
        // No title is a bare key.
        for (QAction *top : bar->actions())
            for (QAction *action : top->menu()->actions())
                QVERIFY2(!action->text().startsWith('_'), qPrintable(action->text()));
        QMenu *file = menuTitled(bar, "File");
        TestSupport::grabToPng(file, "menubar-file-menu");
    }

    // Takes one window through three states: writable, read-only and writable again. An item's
    // enabled flag is only as fresh as the last validation, so each change of readOnly is followed
    // by aboutToShow before the flags are relied on.
    void itemsAreValidatedThroughTheWindowsChain()
    {
        FakeDocumentMenuTarget document;
        DocumentMenuActions actions(&document);
        DocumentPrinting printing;
        actions.setPrinting(&printing);
        ApplicationCloudKitHandler cloud;
        QMainWindow window;
        // The key window is provided here, so the print commands checked below are off because of
        // the kind of window and not because there is none.
        printing.setKeyWindowProvider([&window] { return &window; });

        MainMenuController controller;
        // The document's actions answer for this one window only; for another widget the list is
        // empty.
        controller.setTargetsForWindow([&](QWidget *w) {
            return w == &window ? QList<MenuCommandTarget *>{&actions}
                                : QList<MenuCommandTarget *>{};
        });
        controller.addApplicationTarget(&cloud);
        QMenuBar *bar = controller.installMenuBarOnWindow(&window);
        controller.validateAllMenus();

        // The action is used without a null check, so each name passed in has to be in the bar.
        const auto enabled = [bar](const char *action) {
            return MainMenuController::findAction(bar, action)->isEnabled();
        };
        QVERIFY(enabled("saveDocument"));
        QVERIFY(enabled("exportALR"));
        QVERIFY(enabled("addGedcomFile"));
        QVERIFY(enabled("performClose"));
        // Nothing to print in a plain window.
        QVERIFY(!enabled("printDocument"));
        QVERIFY(!enabled("runPageLayout"));
        // Sheets and panes of parts not built yet.
        for (const char *action :
             {"openEditLabelsSheet", "openEditSourceRepositoriesSheet", "openMergeDatabasesSheet",
              "openMergeDuplicateEntriesSheet", "exportSubtreeOfCurrentFamilyTree",
              "removeSubtreeFromCurrentFamilyTree", "openFindMissingCoordinatesForPlacesSheet",
              "openAdressBookImport", "openBackupSettings", "showSlideshowConfigurationSheet"})
            QVERIFY2(!enabled(action), action);
        // The GEDCOM export and search panes exist.
        QVERIFY(enabled("exportGedcomFile"));
        QVERIFY(enabled("openSearchPane"));
        QVERIFY(enabled("openSearchAndReplacePane"));
        // Cloud synchronisation is not available here.
        QVERIFY(!enabled("openAcceptCloudKitShareURLSheet"));
        QVERIFY(!enabled("hardResetSkyGrove"));
        // Nobody answers the application commands in this chain.
        QVERIFY(!enabled("terminate"));

        document.readOnly = true;
        // Emits by hand the signal that Qt sends when the user opens the menu, which makes the
        // controller validate its items again.
        menuTitled(bar, "File")->aboutToShow();
        QVERIFY(!enabled("saveDocument"));
        QVERIFY(!enabled("addGedcomFile"));
        QVERIFY(enabled("exportALR"));

        // A disabled item does nothing even when triggered (a stale shortcut).
        int panels = 0;
        // Counts the panels, so a command that got as far as asking for a file would be noticed
        // even though the empty path it receives means a cancelled panel.
        actions.setOpenPanel([&panels](QWidget *, const QString &) {
            ++panels;
            return QString();
        });
        MainMenuController::findAction(bar, "addGedcomFile")->trigger();
        QCOMPARE(panels, 0);
        QCOMPARE(document.saveCount, 0);
        document.readOnly = false;
        // The flags still date from the read-only state, so Save has to be validated again before
        // it can be triggered.
        menuTitled(bar, "File")->aboutToShow();
        MainMenuController::findAction(bar, "saveDocument")->trigger();
        QCOMPARE(document.saveCount, 1);
    }

    // Counterpart of the plain window above: the setup of the document is the same, but the key
    // window implements ViewForPrintingProtocol and has a central widget, so both print commands
    // come on.
    void printingFollowsTheKeyWindow()
    {
        FakeDocumentMenuTarget document;
        DocumentMenuActions actions(&document);
        DocumentPrinting printing;
        actions.setPrinting(&printing);
        PrintableWindow window;
        window.setCentralWidget(new QWidget);
        printing.setKeyWindowProvider([&window] { return &window; });
        MainMenuController controller;
        controller.setTargetsForWindow(
            [&](QWidget *) { return QList<MenuCommandTarget *>{&actions}; });
        QMenuBar *bar = controller.installMenuBarOnWindow(&window);
        menuTitled(bar, "File")->aboutToShow();
        QVERIFY(MainMenuController::findAction(bar, "printDocument")->isEnabled());
        QVERIFY(MainMenuController::findAction(bar, "runPageLayout")->isEnabled());
    }

    void theWindowAnswersBeforeTheApplication()
    {
        QMainWindow window;
        auto *field = new QLineEdit(&window);
        window.setCentralWidget(field);
        window.show();
        // Undo can reach the field only while it has the keyboard focus, and a widget gets that
        // focus only in an active window. Typing before the window is active could leave the field
        // without it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        // Typed and not set with setText, because setText clears the undo history of a line edit
        // and would leave nothing to undo.
        QTest::keyClicks(field, "Holloway");
        RecordingTarget application;
        MainMenuController controller;
        controller.addApplicationTarget(&application);
        QMenuBar *bar = controller.installMenuBarOnWindow(&window);
        controller.validateAllMenus();
        QVERIFY(MainMenuController::findAction(bar, "selectAll")->isEnabled());
        QVERIFY(MainMenuController::findAction(bar, "undo")->isEnabled());
        // Undo goes to the focused field, not further along the chain.
        MainMenuController::findAction(bar, "undo")->trigger();
        QVERIFY(application.performed.isEmpty());
        // A single undo takes back the whole word, since a line edit joins characters typed in a
        // row into one step.
        QVERIFY(field->text().isEmpty());
        // Nothing in the window answers terminate, so it travels on to the application target and
        // is recorded there once.
        MainMenuController::findAction(bar, "terminate")->trigger();
        QCOMPARE(application.performed, QStringList{"terminate"});
    }

    void theNavigationMenuIsKeptForEveryInstalledMenuBar()
    {
        NavigationMenuController navigation;
        navigation.setCategorySource([] {
            return QList<NavigationMenuCategory>{{"Edit", "Edit", QImage(), {}},
                                                 {"Charts", "Charts", QImage(), {}}};
        });
        MainMenuController controller;
        controller.setNavigationMenuController(&navigation);
        QMainWindow first, second;
        QMenuBar *a = controller.installMenuBarOnWindow(&first);
        QMenuBar *b = controller.installMenuBarOnWindow(&second);
        // Two installations in a row lead to one rebuild, which happens later from the event loop;
        // that is why the count is polled. Both bars must then hold one item per category, so two
        // each.
        QTRY_COMPARE(navigation.rebuildCount(), 1);
        for (QMenuBar *bar : {a, b})
            QCOMPARE(NavigationMenuController::navigationMenuOfMenuBar(bar)->actions().size(), 2);
    }

    void cloudCommandsFollowAvailability()
    {
        ApplicationCloudKitHandler cloud;
        QVERIFY(!cloud.isCloudKitAvailable());
        QVERIFY(!cloud.validateMenuAction("hardResetSkyGrove"));
        QVERIFY(!cloud.performMenuAction("hardResetSkyGrove"));
        // A start reported while the cloud is unavailable must not count. If it did, the two
        // starts and two finishes below would leave one start open and the last check would fail.
        cloud.cloudKitDatabaseHandlerDidStartSyncing();
        QVERIFY(!cloud.isPreventingSleep());

        // With a synchronisation (a test's stand-in): awake while any database syncs.
        cloud.setAvailability([] { return true; });
        QVERIFY(cloud.validateMenuAction("openAcceptCloudKitShareURLSheet"));
        // A spy records only what is emitted after it is connected, so it comes before the
        // command.
        QSignalSpy reset(&cloud, &ApplicationCloudKitHandler::hardResetRequested);
        QVERIFY(cloud.performMenuAction("hardResetSkyGrove"));
        QCOMPARE(reset.size(), 1);
        cloud.cloudKitDatabaseHandlerDidStartSyncing();
        cloud.cloudKitDatabaseHandlerDidStartSyncing();
        QVERIFY(cloud.isPreventingSleep());
        // Starts are counted: two are open, this finish leaves one and the next leaves none. The
        // arguments differ, true and then false, and both end a synchronisation, so the computer
        // is not kept awake by either outcome.
        cloud.cloudKitDatabaseHandlerDidFinishSyncing(true);
        QVERIFY(cloud.isPreventingSleep());
        cloud.cloudKitDatabaseHandlerDidFinishSyncing(false);
        QVERIFY(!cloud.isPreventingSleep());

        QCOMPARE(ApplicationCloudKitHandler::majorVersionForContentDownloadPackageWithIdentifier(
                     "GeographicDatabase"),
                 QStringLiteral("1"));
        // An identifier without a known version gives an empty string, not a default number.
        QVERIFY(ApplicationCloudKitHandler::majorVersionForContentDownloadPackageWithIdentifier(
                    "HistoricalEvents")
                    .isEmpty());
    }

    void applicationCommandsWithHandlers()
    {
        ApplicationMenuCommands commands(nullptr);
        // newDocument is one of this class's commands, yet it is refused until a handler is set.
        // saveDocument, checked at the end, is not claimed at all and so is left for other
        // targets.
        QVERIFY(!commands.validateMenuAction("newDocument"));
        int opened = 0;
        commands.setHandler("newDocument", [&opened] { ++opened; });
        QVERIFY(commands.validateMenuAction("newDocument"));
        QVERIFY(commands.performMenuAction("newDocument"));
        QCOMPARE(opened, 1);
        QVERIFY(!commands.respondsToMenuAction("saveDocument"));
    }
};

ALR_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
