/*
 * Creates the menu helpers as children of one object and joins them: application targets are fixed
 * at construction, while a window's document targets are looked up whenever the main menu asks for
 * them. An application-wide event filter drives the rest, installing a menu bar on a main window's
 * Show event and refreshing shortcuts and menu validation on WindowActivate. Pane and sidebar
 * classes reach the same document menus through static handlers, which hold only a guarded pointer
 * back to this object. Teardown removes the application filter before it shuts the helpers down.
 */
#include "ApplicationMenus.h"

#include "app/ApplicationCloudKitHandler.h"
#include "app/ApplicationMenuCommands.h"
#include "app/DocumentMenus.h"
#include "app/EditPlaceholderPane.h"
#include "editor/panes/EditPersonPane.h"
#include "app/MainMenuController.h"
#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "app/NavigationMenuController.h"
#include "merge/DatabaseMaintenancePane.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMainWindow>

namespace {
// Set as the last step of the constructor, so code that finds an instance here finds one whose
// helpers are already joined.
ApplicationMenus *g_shared = nullptr;
// Dynamic property that marks a window as served. The mark lives on the window itself, so no list
// of windows has to be kept and cleaned up here.
const char *const InstalledProperty = "alrMenuBarInstalled";
} // namespace

ApplicationMenus::ApplicationMenus(MyDocumentController *controller,
                                   GedcomImportService *gedcomImport, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_gedcomImport(gedcomImport)
{
    m_mainMenu = new MainMenuController(this);
    m_navigation = new NavigationMenuController(this);
    m_applicationCommands = new ApplicationMenuCommands(controller, this);
    m_cloudKit = new ApplicationCloudKitHandler(this);
    // Without a controller the share-link and hard-reset requests stay unconnected, and
    // documentForWindow() answers null for every window; the menus themselves are still built.
    if (controller) {
        connect(m_cloudKit, &ApplicationCloudKitHandler::acceptShareLinkRequested, controller,
                &MyDocumentController::openAcceptCloudKitShareURLSheet);
        connect(m_cloudKit, &ApplicationCloudKitHandler::hardResetRequested, controller,
                &MyDocumentController::hardResetSkyGrove);
    }
    m_mainMenu->setNavigationMenuController(m_navigation);
    m_mainMenu->addApplicationTarget(m_applicationCommands);
    m_mainMenu->addApplicationTarget(m_cloudKit);
    // The lookup runs per request instead of storing a list, because documents come and go while
    // the main menu lives on. A window without document menus gives an empty list.
    m_mainMenu->setTargetsForWindow([this](QWidget *window) {
        DocumentMenus *menus = documentMenusForDocument(documentForWindow(window));
        return menus ? menus->menuTargets() : QList<MenuCommandTarget *>();
    });
    m_navigation->initKeyboardNavigation();
    installSidebarHandlers();
    // Every document's main window gets the menu bar when it is first shown.
    qApp->installEventFilter(this);
    g_shared = this;
}

ApplicationMenus::~ApplicationMenus()
{
    teardown();
}

// Runs its body once, whether called directly or from the destructor. In the destructor the
// helpers still exist at this point, because QObject deletes its children only after this class's
// destructor body has ended.
void ApplicationMenus::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // qApp is null once the application object is gone, which can happen before this object is
    // destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
    // The handlers are static and shared by the whole program. Only the instance made last clears
    // them; with two instances, tearing down the older one would otherwise strip the newer one of
    // its handlers.
    if (g_shared == this) {
        g_shared = nullptr;
        MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setMenuProvider({});
        MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setMenuProvider({});
        MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::
            setOpenBackupSettingsHandler({});
        EditPlaceholderPane::setAddressBookImportHandler({});
        EditPersonPane::setAddressBookImportHandler({});
    }
    if (m_mainMenu)
        m_mainMenu->teardown();
    if (m_navigation)
        m_navigation->teardown();
    if (m_applicationCommands)
        m_applicationCommands->teardown();
    if (m_cloudKit)
        m_cloudKit->teardown();
}

MainMenuController *ApplicationMenus::mainMenuController() const
{
    return m_mainMenu;
}

NavigationMenuController *ApplicationMenus::navigationMenuController() const
{
    return m_navigation;
}

ApplicationMenuCommands *ApplicationMenus::applicationCommands() const
{
    return m_applicationCommands;
}

ApplicationCloudKitHandler *ApplicationMenus::cloudKitHandler() const
{
    return m_cloudKit;
}

void ApplicationMenus::installSidebarHandlers()
{
    // The handlers below are kept in static places and can outlive this object. The QPointer turns
    // null on destruction, so menusOf then answers null instead of calling into a deleted object.
    // A document that is not a MyDocument becomes null in the cast.
    QPointer<ApplicationMenus> self(this);
    const auto menusOf = [self](PathPaneDocument *document) -> DocumentMenus * {
        return self ? self->documentMenusForDocument(qobject_cast<MyDocument *>(document))
                    : nullptr;
    };
    MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setMenuProvider(
        [menusOf](PathPaneDocument *document, QWidget *parent) -> QMenu * {
            DocumentMenus *menus = menusOf(document);
            return menus && menus->quickAccessController()
                       ? menus->quickAccessController()->menuForQuickAccessController(parent)
                       : nullptr;
        });
    MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setMenuProvider(
        [menusOf](PathPaneDocument *document, QWidget *parent) -> QMenu * {
            DocumentMenus *menus = menusOf(document);
            return menus && menus->labelsQuickAccessController()
                       ? menus->labelsQuickAccessController()->menuForLabelsQuickAccessController(
                             parent)
                       : nullptr;
        });
    // A document command, or the "not available" message where the document cannot do it.
    const auto performOrSayUnavailable = [menusOf](PathPaneDocument *document, QWidget *sender,
                                                   const QString &action, const QString &feature) {
        // The tests stop at the first failure, so the command is tried at most once. A false
        // answer from performMenuAction() leads to the same message as a document without menus.
        DocumentMenus *menus = menusOf(document);
        if (!menus || !menus->actions() || !menus->actions()->performMenuAction(action))
            UnavailableFeatureAlert::show(sender, feature);
    };
    MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::setOpenBackupSettingsHandler(
        [performOrSayUnavailable](PathPaneDocument *document, QWidget *sender) {
            performOrSayUnavailable(document, sender, QStringLiteral("openBackupSettings"),
                                    L10n::app("_UnavailableFeature_BackupSettings"));
        });
    // The empty tree's overview offers the address-book import of the document's menus.
    EditPlaceholderPane::setAddressBookImportHandler(
        [performOrSayUnavailable](PathPaneDocument *document, QWidget *sender) {
            performOrSayUnavailable(document, sender, QStringLiteral("openAdressBookImport"),
                                    L10n::app("_UnavailableFeature_AddressBookImport"));
        });
    // So does the person pane's actions menu.
    EditPersonPane::setAddressBookImportHandler(
        [performOrSayUnavailable](PathPaneDocument *document, QWidget *sender) {
            performOrSayUnavailable(document, sender, QStringLiteral("openAdressBookImport"),
                                    L10n::app("_UnavailableFeature_AddressBookImport"));
        });
    // The maintenance pane's merge and subtree rows run the document's commands.
    DatabaseMaintenancePane::DocumentHooks maintenanceHooks;
    // Answers false to the pane when the command could not run and shows no message itself, unlike
    // performOrSayUnavailable.
    maintenanceHooks.perform = [menusOf](PathPaneDocument *document, QWidget *, const QString &action) {
        DocumentMenus *menus = menusOf(document);
        return menus && menus->actions() && menus->actions()->performMenuAction(action);
    };
    // Asked by action name alone, so the answer here does not depend on which document the pane
    // shows.
    maintenanceHooks.isAvailable = [](const QString &action) { return DocumentMenuActions::isActionAvailable(action); };
    maintenanceHooks.showReadOnlyAlert = [menusOf](PathPaneDocument *document, QWidget *) {
        if (DocumentMenus *menus = menusOf(document); menus && menus->actions())
            menus->actions()->showDatabaseIsReadOnlyAlert();
    };
    DatabaseMaintenancePane::setDocumentHooks(std::move(maintenanceHooks));
}

ApplicationMenus *ApplicationMenus::sharedApplicationMenus()
{
    return g_shared;
}

void ApplicationMenus::installMenuBarOnWindow(QMainWindow *window)
{
    if (m_tornDown || !m_mainMenu || !window || window->property(InstalledProperty).toBool())
        return;
    // Marked before the installation starts, so a nested call for the same window, such as one
    // from a Show event raised meanwhile, returns at the check above.
    window->setProperty(InstalledProperty, true);
    m_mainMenu->installMenuBarOnWindow(window);
    // The Ctrl+digit shortcuts follow the category selected in a main window.
    if (auto *mainWindow = qobject_cast<MainWindow *>(window)) {
        // With this object as the connection's context, Qt drops the connection when either the
        // sidebar or this object is destroyed.
        if (MainWindowCategoryAndFunctionSelectionView *sidebar =
                mainWindow->categoryAndFunctionSelectionView())
            connect(sidebar,
                    &MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryChanged, this,
                    [this, mainWindow] { updateShortcutsForWindow(mainWindow); });
        window->installEventFilter(this);
        // The signal reports later changes only, so the category already selected is applied once
        // here.
        updateShortcutsForWindow(mainWindow);
    }
}

// As a filter on qApp this sees the events of many unrelated objects, so the event type is tested
// before any cast. Events are always passed on to QObject::eventFilter(), which lets normal
// delivery continue.
bool ApplicationMenus::eventFilter(QObject *watched, QEvent *event)
{
    // A filter runs before the receiver handles the event, so the bar is in place when the window
    // processes its own Show. Hiding and showing a window again brings another Show, which the
    // installed mark turns into a no-op.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        if (auto *window = qobject_cast<MainWindow *>(watched))
            installMenuBarOnWindow(window);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::WindowActivate)
        if (auto *window = qobject_cast<MainWindow *>(watched)) {
            // Shortcuts are switched to the activated window first, then the menus are validated.
            updateShortcutsForWindow(window);
            if (m_mainMenu)
                m_mainMenu->validateAllMenus();
        }
    return QObject::eventFilter(watched, event);
}

void ApplicationMenus::updateShortcutsForWindow(QWidget *window)
{
    // Main windows keep this object as their event filter after teardown, so activations can still
    // arrive here; the flag drops them.
    if (!m_tornDown && m_navigation)
        m_navigation->updateShortcutsForWindow(window);
}

MyDocument *ApplicationMenus::documentForWindow(QWidget *window) const
{
    if (!window || !m_controller)
        return nullptr;
    // Any widget inside a main window resolves to that window's document, for example a button in
    // its sidebar. A dialog is its own top-level window even when it has a parent, so it matches
    // no document and the answer is null.
    QWidget *top = window->window();
    for (MyDocument *document : m_controller->documents())
        if (document && document->mainWindow() &&
            static_cast<QWidget *>(document->mainWindow()) == top)
            return document;
    return nullptr;
}

DocumentMenus *ApplicationMenus::documentMenusForDocument(MyDocument *document) const
{
    return DocumentMenus::forDocument(document, m_gedcomImport);
}
