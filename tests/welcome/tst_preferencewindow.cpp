/*
 * Checks how a preference window builds its panes, switches between them, sizes itself and
 * remembers the last choice, and which standard panes it offers. Panes are added to a
 * PreferenceWindowController first, open() then makes the window, and later selections come by
 * identifier, by toolbar action or by mouse. A pane that counts its calls shows when content is
 * loaded, refreshed and taken away. The fixture gives the tests fresh settings and a fresh
 * controller, while the pane registry and the cloud coordinator are shared by the whole process,
 * so a test that installs a fake cloud provider takes it out again at its end.
 */
#include "support/FakeCloudProvider.h"
#include "support/TestSupport.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "platform/L10n.h"
#include "welcome/PreferencePaneCloudKit.h"

#include <QLabel>

#include "core/database/DatabasesManager.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "welcome/PreferencePane.h"
#include "welcome/PreferencePaneDatabase.h"
#include "welcome/PreferencePaneRegistry.h"
#include "welcome/PreferenceWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QToolButton>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// A pane that counts the window's calls.
class CountingPane : public PreferencePane
{
public:
    // The fixed 600 x 450 content differs from the 400 x 300 of a default pane, so the size test
    // can see the window change when it goes from one to the other.
    void loadNib() override
    {
        PreferencePane::loadNib();
        ++loads;
        makeContentView(QSize(600, 450));
    }
    void update() override { ++updates; }
    void paneWillBeRemoved() override { ++removals; }
    int loads = 0;
    int updates = 0;
    int removals = 0;
};

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() before and cleanup()
// after each test function or data row. A slot whose name ends in _data supplies the rows for the
// test of the same name.
class TestPreferenceWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registryMakesKnownClassesAndFallsBack();
    void panesAppearInOrderAndFirstIsShown();
    void windowTakesThePaneSize();
    void switchingAndReselecting();
    void selectBeforeOpenDoesNothing();
    void closeAndReopenKeepThePane();
    void lastPaneIsRememberedAcrossRuns();
    void standardPanesAreThoseBuilt();
    void cloudPaneOnlyOnACompatibleSystem();
    void standardPanesFollowTheTable_data();
    void standardPanesFollowTheTable();
    void everyPaneItemStaysInSight();
    void screenshots();

private:
    // Declared outside the slots section, so Qt Test does not run this helper as a test.
    void addThreePanes(PreferenceWindowController &controller);

    // Members are destroyed in reverse order: the controller goes before the settings it was given
    // as a raw pointer, and the settings go before the directory that holds their file. Keep this
    // order when adding members.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<PreferenceWindowController> m_controller;
};

void TestPreferenceWindow::initTestCase()
{
    // The registry is filled once for the whole run, since a second registration under the same
    // name is refused.
    PreferencePaneRegistry::registerPaneClass(QStringLiteral("CountingPane"),
                                              [] { return std::make_unique<CountingPane>(); });
    DatabasesManager::startup();
}

void TestPreferenceWindow::init()
{
    // A new directory per test means that a pane remembered by one test cannot change which pane
    // another test opens with.
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<UserDefaults>(m_dir->filePath("defaults.ini"));
    m_controller = std::make_unique<PreferenceWindowController>(m_defaults.get());
}

void TestPreferenceWindow::cleanup()
{
    // This also runs after tests that never opened the window and after one that has already
    // called teardown() itself, so teardown() has to accept both cases.
    m_controller->teardown();
    m_controller.reset();
}

// The three panes take three routes: a registered class, a class name the registry does not know,
// and no class name at all. Tests rely on the order Alpha, Beta, Gamma and on PaneA being a
// CountingPane.
void TestPreferenceWindow::addThreePanes(PreferenceWindowController &controller)
{
    controller.addPreferencePaneFromNibFileNamed("PaneA", "Alpha", "PreferencePaneGeneral",
                                                 "CountingPane");
    controller.addPreferencePaneFromNibFileNamed("PaneB", "Beta", "PreferencePaneMaps",
                                                 "NoSuchPaneClass");
    controller.addPreferencePaneFromNibFileNamed("PaneC", "Gamma", "PreferencePanePDF");
}

void TestPreferenceWindow::registryMakesKnownClassesAndFallsBack()
{
    QVERIFY(PreferencePaneRegistry::isRegistered("PreferencePaneDatabase"));
    // Registering a taken name returns false.
    QVERIFY(!PreferencePaneRegistry::registerPaneClass("CountingPane",
                                                       [] { return std::make_unique<CountingPane>(); }));
    // The registry itself returns null for an unknown class. The fallback to a plain pane, checked
    // below with PaneB, therefore happens in the controller when the pane is added.
    QVERIFY(!PreferencePaneRegistry::createPane("NoSuchPaneClass"));

    addThreePanes(*m_controller);
    auto *a = dynamic_cast<CountingPane *>(m_controller->prefPaneWithIdentifier("PaneA"));
    QVERIFY(a);
    QCOMPARE(a->loads, 1); // content made when added
    QCOMPARE(a->paneName(), QStringLiteral("Alpha"));
    PreferencePane *b = m_controller->prefPaneWithIdentifier("PaneB");
    QVERIFY(b && !dynamic_cast<CountingPane *>(b));
    QVERIFY(b->contentView());
    QVERIFY(!m_controller->prefPaneWithIdentifier("Nothing"));
    QVERIFY(!m_controller->window()); // no window until it opens
}

void TestPreferenceWindow::panesAppearInOrderAndFirstIsShown()
{
    addThreePanes(*m_controller);
    m_controller->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_controller->window()));
    QStringList identifiers, labels;
    // Each toolbar action carries the pane's identifier in its data and the visible name in its
    // text. The toolbar holds no other actions, so positions in this list match the order in which
    // panes were added.
    for (QAction *item : m_controller->toolbar()->actions()) {
        identifiers << item->data().toString();
        labels << item->text();
    }
    QCOMPARE(identifiers, (QStringList{"PaneA", "PaneB", "PaneC"}));
    QCOMPARE(labels, (QStringList{"Alpha", "Beta", "Gamma"}));
    QCOMPARE(m_controller->selectedItemIdentifier(), QStringLiteral("PaneA"));
    auto *a = static_cast<CountingPane *>(m_controller->currentPane());
    QCOMPARE(a->nibName(), QStringLiteral("PaneA"));
    // Showing a pane for the first time calls update() once, separately from the load that
    // happened when it was added.
    QCOMPARE(a->updates, 1);
    QVERIFY(a->contentView()->isVisible());
    QCOMPARE(m_controller->window()->windowTitle(), QStringLiteral("Preferences"));
}

void TestPreferenceWindow::windowTakesThePaneSize()
{
    addThreePanes(*m_controller);
    m_controller->open();
    QMainWindow *window = m_controller->window();
    // The toolbar's height depends on the style and font, so it is measured rather than written as
    // a number.
    const int toolbar = m_controller->toolbar()->sizeHint().height();
    QCOMPARE(window->size(), QSize(600, 450 + toolbar));
    QCOMPARE(window->maximumSize(), QSize(600, 450 + toolbar));
    // Minimum and maximum height are equal, so the height is fixed by the pane; the width may go
    // from 400 up to the pane's own 600.
    QCOMPARE(window->minimumSize(), QSize(400, 450 + toolbar));
    // A default pane (400 x 300); the window keeps its centre and its top.
    const QRect before = window->geometry();
    // Going from 600 to 400 wide must move the left edge right by 100 to keep the centre. With a
    // left edge at 100, the old span 100 to 699 and the new span 200 to 599 both have their centre
    // at 399.
    m_controller->selectPrefPaneWithIdentifier("PaneB", false);
    QCOMPARE(window->size(), QSize(400, 300 + toolbar));
    QCOMPARE(window->geometry().top(), before.top());
    QCOMPARE(window->geometry().center().x(), before.center().x());
}

void TestPreferenceWindow::switchingAndReselecting()
{
    addThreePanes(*m_controller);
    m_controller->open();
    auto *a = static_cast<CountingPane *>(m_controller->prefPaneWithIdentifier("PaneA"));
    // The pane on show again: nothing happens.
    m_controller->selectPrefPaneWithIdentifier("PaneA", false);
    QCOMPARE(a->removals, 0);
    QCOMPARE(a->updates, 1);
    // Triggering the action of the current pane takes the toolbar's route to the same result: no
    // removal and no second update.
    m_controller->toolbar()->actions().at(0)->trigger();
    QCOMPARE(a->updates, 1);
    // Another pane through its toolbar item.
    m_controller->toolbar()->actions().at(1)->trigger();
    QCOMPARE(a->removals, 1);
    QCOMPARE(m_controller->currentPane()->nibName(), QStringLiteral("PaneB"));
    // The pane left behind is hidden but not destroyed, which is why its pointer and counters can
    // still be used below.
    QVERIFY(!a->contentView()->isVisible());
    // Unknown identifiers leave the selection.
    m_controller->selectPrefPaneWithIdentifier("Unknown", false);
    m_controller->selectPrefPaneWithIdentifier(QString(), false);
    QCOMPARE(m_controller->selectedItemIdentifier(), QStringLiteral("PaneB"));
    // The result is checked without waiting, so with true as well the switch must be complete when
    // the call returns. The second update is the one for coming back; the first came from open().
    m_controller->selectPrefPaneWithIdentifier("PaneA", true);
    QCOMPARE(a->updates, 2);
    QCOMPARE(m_controller->currentPane(), a);
}

void TestPreferenceWindow::selectBeforeOpenDoesNothing()
{
    addThreePanes(*m_controller);
    // A selection made before open() must leave no trace, neither a current pane nor a stored
    // value. Otherwise the open() below would start on PaneB instead of the first pane.
    m_controller->selectPrefPaneWithIdentifier("PaneB", false);
    QVERIFY(!m_controller->currentPane());
    QVERIFY(m_defaults->objectIsMissing(PreferenceWindowController::SelectedPaneDefaultsKey));
    m_controller->open();
    QCOMPARE(m_controller->currentPane()->nibName(), QStringLiteral("PaneA"));
}

void TestPreferenceWindow::closeAndReopenKeepThePane()
{
    addThreePanes(*m_controller);
    m_controller->open();
    auto *a = static_cast<CountingPane *>(m_controller->currentPane());
    QMainWindow *window = m_controller->window();
    window->close();
    // Closing tells the pane that it will be removed although it remains the current one, so code
    // in paneWillBeRemoved() must not assume that another pane follows.
    QCOMPARE(a->removals, 1);
    QCOMPARE(m_controller->currentPane(), a); // stays current
    m_controller->open();
    // Reopening shows the same window object again, and the pane gets another update() to refresh
    // what it displays.
    QCOMPARE(m_controller->window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(a->updates, 2);
}

void TestPreferenceWindow::lastPaneIsRememberedAcrossRuns()
{
    addThreePanes(*m_controller);
    m_controller->open();
    m_controller->selectPrefPaneWithIdentifier("PaneC", false);
    m_controller->teardown();

    // A second controller over the same settings stands for the next run of the program. The panes
    // must be added before open(), because the remembered identifier is looked up among them.
    PreferenceWindowController next(m_defaults.get());
    addThreePanes(next);
    next.open();
    QCOMPARE(next.currentPane()->nibName(), QStringLiteral("PaneC"));
    QCOMPARE(next.selectedItemIdentifier(), QStringLiteral("PaneC"));
    next.teardown();

    // A remembered pane that is no longer registered: the first one.
    m_defaults->setString(PreferenceWindowController::SelectedPaneDefaultsKey, "Removed");
    PreferenceWindowController third(m_defaults.get());
    addThreePanes(third);
    third.open();
    QCOMPARE(third.currentPane()->nibName(), QStringLiteral("PaneA"));
}

void TestPreferenceWindow::standardPanesAreThoseBuilt()
{
    // Both calls come before the list is read, so a repeated registration would show up as
    // duplicates below.
    m_controller->registerStandardPanes();
    m_controller->registerStandardPanes(); // twice adds nothing
    QStringList identifiers;
    for (PreferencePane *pane : m_controller->panes())
        identifiers << pane->nibName();
    QVERIFY(identifiers.contains("PreferencePaneDatabase"));
    QVERIFY(!identifiers.contains("PreferencePaneCloudKit"));
    // removeDuplicates() returns how many entries it took out, so 0 means that the identifiers
    // were unique.
    QCOMPARE(identifiers.removeDuplicates(), 0);
    // For standard panes the nib name is also the registered class name. This catches a table
    // entry whose class was never registered, which would otherwise quietly become a plain pane.
    for (const QString &identifier : std::as_const(identifiers))
        QVERIFY2(PreferencePaneRegistry::isRegistered(identifier), qPrintable(identifier));
    PreferencePane *database = m_controller->prefPaneWithIdentifier("PreferencePaneDatabase");
    QVERIFY(dynamic_cast<PreferencePaneDatabase *>(database));
    QCOMPARE(database->paneName(), QStringLiteral("Databases"));
}

void TestPreferenceWindow::cloudPaneOnlyOnACompatibleSystem()
{
    auto fake = std::make_unique<FakeCloudProvider>();
    // Ownership moves to the coordinator below, so this plain pointer is kept to drive the fake.
    // It is valid until the provider is replaced at the end of the test.
    FakeCloudProvider *provider = fake.get();
    // The provider has to be in place before registerStandardPanes(), since that call decides
    // whether the cloud pane is added.
    CloudKitCoordinator::sharedCloudKitCoordinator()->setProvider(std::move(fake));
    PreferenceWindowController controller(m_defaults.get());
    controller.registerStandardPanes();
    // The size check turns a list that is too short into a failed comparison instead of an index
    // out of range.
    QCOMPARE(controller.panes().size() > 1 ? controller.panes().at(1)->nibName() : QString(),
             QStringLiteral("PreferencePaneCloudKit"));
    auto *pane = dynamic_cast<PreferencePaneCloudKit *>(controller.prefPaneWithIdentifier("PreferencePaneCloudKit"));
    QVERIFY(pane);
    controller.open();
    controller.selectPrefPaneWithIdentifier("PreferencePaneCloudKit", false);
    QVERIFY(pane->statusLabel());
    QCOMPARE(pane->statusLabel()->text(), L10n::app("_PreferencePaneCloudKit_Available"));
    // The new status is set before the change is announced, so that the pane reads it when it
    // reacts. The label must follow without the pane being selected again.
    provider->status = CloudProvider::AccountNone;
    provider->changeAccount(QString());
    QCOMPARE(pane->statusLabel()->text(), L10n::app("_PreferencePaneCloudKit_NoAccount"));
    controller.teardown();
    // The coordinator is shared by the process. A fake left in it would add the cloud pane to
    // later tests that expect the list without it.
    CloudKitCoordinator::sharedCloudKitCoordinator()->setProvider(nullptr);
}

void TestPreferenceWindow::standardPanesFollowTheTable_data()
{
    QTest::addColumn<bool>("fakeProvider");
    QTest::newRow("the program's provider") << false;
    QTest::newRow("the fake provider") << true;
}

// Every row of the pane table is built: thirteen panes with the program's cloud provider, and
// the cloud pane second with one that works.
void TestPreferenceWindow::standardPanesFollowTheTable()
{
    QFETCH(bool, fakeProvider);
    if (fakeProvider)
        CloudKitCoordinator::sharedCloudKitCoordinator()->setProvider(std::make_unique<FakeCloudProvider>());
    PreferenceWindowController controller(m_defaults.get());
    controller.registerStandardPanes();
    // The full list has fourteen entries in display order; the row without the fake takes out the
    // cloud pane and leaves thirteen. The comparison below is sensitive to order, so a pane added
    // or moved in the table needs the same change here.
    QStringList expected = {"PreferencePaneGeneral", "PreferencePaneCloudKit",
                            "PreferencePaneCategoryConfigurations",
                            "PreferencePaneEditControllersConfigurations", "PreferencePaneDatabase",
                            "PreferencePaneColors", "PreferencePaneMaps", "PreferencePaneDateFormats",
                            "PreferencePaneNameFormat", "PreferencePanePDF", "PreferencePaneFamilySearch",
                            "PreferencePaneHistory", "PreferencePaneDefaultValues",
                            "PreferencePaneContentDownloadManager"};
    if (!fakeProvider)
        expected.removeOne("PreferencePaneCloudKit");
    QStringList identifiers;
    for (PreferencePane *pane : controller.panes()) {
        identifiers << pane->nibName();
        QVERIFY2(!pane->paneName().isEmpty(), qPrintable(pane->nibName()));
    }
    QCOMPARE(identifiers, expected);
    controller.teardown();
    if (fakeProvider)
        CloudKitCoordinator::sharedCloudKitCoordinator()->setProvider(nullptr);
}

// With all the standard panes, every pane's item of the toolbar is shown whole (no overflow
// menu) whichever pane is chosen with the mouse, and the pane itself is shown whole.
void TestPreferenceWindow::everyPaneItemStaysInSight()
{
    m_controller->registerStandardPanes();
    m_controller->open();
    QMainWindow *window = m_controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QToolBar *toolbar = m_controller->toolbar();
    const QList<QAction *> items = toolbar->actions();
    // Guards against a pass by default: with few items the toolbar would never run out of room.
    QVERIFY(items.size() >= 10);
    for (QAction *chosen : items) {
        QWidget *button = toolbar->widgetForAction(chosen);
        QVERIFY(button);
        // A real click, unlike trigger(), needs a button at a place the mouse can reach. The short
        // wait then lets pending resize and layout events run before positions are checked.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(m_controller->selectedItemIdentifier(), chosen->data().toString());
        // This is the object name Qt gives to the button that opens a toolbar's overflow menu. If
        // Qt has made no such button the loop has nothing to check.
        for (QToolButton *extension : toolbar->findChildren<QToolButton *>(
                 QStringLiteral("qt_toolbar_ext_button")))
            QVERIFY2(!extension->isVisible(), qPrintable(chosen->text()));
        // All items are checked again after each choice, because the window takes the size of the
        // chosen pane and a narrow one leaves the toolbar less room.
        for (QAction *item : items) {
            QWidget *widget = toolbar->widgetForAction(item);
            QVERIFY2(widget && widget->isVisible() && toolbar->rect().contains(widget->geometry()),
                     qPrintable(chosen->text() + QStringLiteral(": ") + item->text()));
        }
        PreferencePane *pane = m_controller->prefPaneWithIdentifier(chosen->data().toString());
        QVERIFY(pane && pane->contentView());
        // The content view's corner is converted to window coordinates before comparing. For
        // example, a 600 x 450 view below a toolbar 60 high gives a rectangle from (0, 60), which
        // fits a window of 600 x 510 exactly.
        const QRect shown(pane->contentView()->mapTo(window, QPoint()), pane->contentView()->size());
        QVERIFY2(window->rect().contains(shown), qPrintable(chosen->text()));
    }
    QTest::mouseClick(toolbar->widgetForAction(items.first()), Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(!TestSupport::grabToPng(window, "preferences-window-all-panes").isEmpty());
}

void TestPreferenceWindow::screenshots()
{
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        // The appearance is set and the shared colours are told of it before the controller
        // exists, so the panes are built under the new appearance. A new controller is made for
        // each pass for the same reason.
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        PreferenceWindowController controller(m_defaults.get());
        controller.addPreferencePaneFromNibFileNamed("PaneA", "General", "PreferencePaneGeneral",
                                                     "CountingPane");
        controller.registerStandardPanes();
        controller.open();
        controller.selectPrefPaneWithIdentifier("PreferencePaneDatabase", false);
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        QVERIFY(!TestSupport::grabToPng(controller.window(),
                                        dark ? "preferences-window-dark" : "preferences-window-light")
                     .isEmpty());
        controller.teardown();
    }
    appearance.teardown();
}

// The class with Q_OBJECT is declared in this source file rather than in a header, so the
// generated moc code has to be included at the end, after the class is complete.
ALR_TEST_MAIN(TestPreferenceWindow)
#include "tst_preferencewindow.moc"
