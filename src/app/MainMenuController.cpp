/*
 * Builds menu bars from one table and routes every item by its action name. The same name is used
 * to enable an item and to run it: the window's own commands are asked first, then the targets
 * supplied for the window, then the application targets, and the first one that responds decides.
 * Items are validated when a bar is installed, when a menu opens, and in a queued pass after focus
 * or undo changes. Menus with a tag other than 0 are left out of that validation, as their content
 * belongs to the navigation controller.
 */
#include "MainMenuController.h"

#include "app/NavigationMenuController.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/L10n.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The action name is what targets are asked for later, so it must match the name they respond to
// exactly, including case.
MainMenuItem item(const char *action, const char *titleKey, const QKeySequence &shortcut = {})
{
    return {QLatin1String(action), QLatin1String(titleKey), shortcut};
}

// An entry with an empty action name is what buildMenu() turns into a separator line.
MainMenuItem separator()
{
    return {};
}

// The signature must be in normalized form with parentheses, such as "copy()". Inherited methods
// are found too, and a null object has none.
bool hasSlot(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(signature) >= 0;
}

} // namespace

MainMenuController::MainMenuController(QObject *parent)
    : QObject(parent)
{
    // Validated on the next turn of the event loop: focus also moves while a window and its
    // children are being destroyed, when walking them is not safe. Changes in a row are
    // validated once.
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this] { scheduleValidation(); });
}

MainMenuController::~MainMenuController()
{
    teardown();
}

void MainMenuController::teardown()
{
    if (m_tornDown)
        return;
    // The flag stays set: a validation still waiting in the event queue then returns at once, and
    // no further menu bar can be installed.
    m_tornDown = true;
    disconnect(m_focusConnection);
    // The navigation controller has to let go of the bars before the list that names them is
    // cleared.
    if (m_navigation)
        for (const Installed &installed : std::as_const(m_menuBars))
            m_navigation->removeMenuBar(installed.menuBar);
    m_menuBars.clear();
    m_applicationTargets.clear();
    m_targetsForWindow = nullptr;
    m_navigation = nullptr;
}

// Menus and items appear in the order of this table. An item needs a target that responds to its
// action name, or it stays disabled. The Navigation menu has no items here; its tag lets the
// navigation controller recognise it.
QList<MainMenuDescription> MainMenuController::menuLayout()
{
    const QKeySequence none;
    return {
        {"_MainMenu_File",
         {item("newDocument", "_MainMenu_NewDocument", QKeySequence::New),
          item("openDocument", "_MainMenu_OpenDocument", QKeySequence::Open),
          item("importGedcomFile", "_MainMenu_ImportGedcomFile",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)),
          item("addGedcomFile", "_MainMenu_AddGedcomFile"),
          separator(),
          item("performClose", "_MainMenu_CloseWindow", QKeySequence(Qt::CTRL | Qt::Key_W)),
          item("saveDocument", "_MainMenu_SaveDocument", QKeySequence::Save),
          separator(),
          item("exportGedcomFile", "_MainMenu_ExportGedcomFile",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)),
          item("exportALR", "_MainMenu_ExportALR"),
          item("exportSubtreeOfCurrentFamilyTree", "_MainMenu_ExportSubtree"),
          item("openAdressBookImport", "_MainMenu_ImportContacts"),
          separator(),
          item("createBackupNow", "_MainMenu_CreateBackupNow"),
          item("openBackupSettings", "_MainMenu_BackupSettings"),
          item("showOrganizeBackupSheet", "_MainMenu_OrganizeBackups"),
          separator(),
          item("openAcceptCloudKitShareURLSheet", "_MainMenu_AcceptShareLink"),
          item("hardResetSkyGrove", "_MainMenu_ResetCloudData"),
          separator(),
          item("runPageLayout", "_MainMenu_PageSetup",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
          item("printDocument", "_MainMenu_Print", QKeySequence::Print),
          separator(),
          item("terminate", "_MainMenu_Quit", QKeySequence(Qt::CTRL | Qt::Key_Q))}},
        {"_MainMenu_Edit",
         {item("undo", "_MainMenu_Undo", QKeySequence::Undo),
          item("redo", "_MainMenu_Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
          separator(), item("cut", "_MainMenu_Cut", QKeySequence::Cut),
          item("copy", "_MainMenu_Copy", QKeySequence::Copy),
          item("paste", "_MainMenu_Paste", QKeySequence::Paste),
          item("selectAll", "_MainMenu_SelectAll", QKeySequence::SelectAll), separator(),
          item("openSearchPane", "_MainMenu_Search", QKeySequence::Find),
          item("openSearchAndReplacePane", "_MainMenu_SearchAndReplace",
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F)),
          separator(), item("openEditLabelsSheet", "_MainMenu_EditLabels"),
          item("openEditSourceRepositoriesSheet", "_MainMenu_EditRepositories"),
          item("openFindMissingCoordinatesForPlacesSheet", "_MainMenu_FindMissingCoordinates"),
          item("openMergeDuplicateEntriesSheet", "_MainMenu_MergeDuplicates"),
          item("openMergeDatabasesSheet", "_MainMenu_MergeDatabases"),
          item("removeSubtreeFromCurrentFamilyTree", "_MainMenu_RemoveSubtree"), separator(),
          item("showPreferences", "_MainMenu_Preferences",
               QKeySequence(Qt::CTRL | Qt::Key_Comma))}},
        {"_MainMenu_View",
         {item("goBackInHistory", "_MainMenu_Back", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)),
          item("goForwardInHistory", "_MainMenu_Forward",
               QKeySequence(Qt::CTRL | Qt::Key_BracketRight)),
          item("closeCurrentPane", "_MainMenu_ClosePane",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)),
          separator(), item("toggleEditMode", "_MainMenu_ToggleEditMode", none),
          item("showSlideshowConfigurationSheet", "_MainMenu_SlideshowSettings")}},
        {"_MainMenu_Navigation", {}, NavigationMenuController::NavigationItemTag},
        {"_MainMenu_Window",
         {item("minimizeWindow", "_MainMenu_Minimize", QKeySequence(Qt::CTRL | Qt::Key_M)),
          item("zoomWindow", "_MainMenu_Zoom"), separator(),
          item("showWelcomeWindow", "_MainMenu_WelcomeWindow",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1))}},
        {"_MainMenu_Help",
         {item("openUserGuide", "_MainMenu_UserGuide", QKeySequence::HelpContents),
          item("openVideoTutorials", "_MainMenu_VideoTutorials"),
          item("openFAQs", "_MainMenu_FAQs"), item("visitALRCom", "_MainMenu_Website"),
          item("sendFeedback", "_MainMenu_SendFeedback"), separator(),
          item("showAbout", "_MainMenu_About")}},
    };
}

// The controller may be set before or after windows get their bars: bars already installed are
// handed over here, later ones in installMenuBarOnWindow(). Null detaches this object from
// navigation.
void MainMenuController::setNavigationMenuController(NavigationMenuController *controller)
{
    m_navigation = controller;
    if (!controller)
        return;
    for (const Installed &installed : std::as_const(m_menuBars))
        controller->addMenuBar(installed.menuBar, installed.window);
    controller->updateNavigationMenu();
}

// Returns null without a window or after teardown. A repeated call for the same window gives it a
// new bar, and the unique connection keeps its undo signal from being connected twice.
QMenuBar *MainMenuController::installMenuBarOnWindow(QMainWindow *window)
{
    if (!window || m_tornDown)
        return nullptr;
    QMenuBar *menuBar = buildMenuBar(window);
    // The bar was created without a parent; from here on the window owns it.
    window->setMenuBar(menuBar);
    // Entries whose bar has been destroyed are dropped here, so the list does not keep growing as
    // windows come and go.
    m_menuBars.removeIf([](const Installed &i) { return !i.menuBar; });
    m_menuBars.append({menuBar, window});
    // A shortcut fires only while its item is enabled: Undo and Redo follow the undo stack at
    // once, not only when the focus moves or a menu opens.
    if (auto *paneWindow = qobject_cast<PathPaneContainerWindow *>(window))
        connect(paneWindow, &PathPaneContainerWindow::undoStateChanged, this,
                &MainMenuController::scheduleValidation, Qt::UniqueConnection);
    if (m_navigation) {
        m_navigation->addMenuBar(menuBar, window);
        m_navigation->updateNavigationMenu();
    }
    // Shortcuts work without a menu ever being opened, so the items need their correct state right
    // away.
    validateAllMenus();
    return menuBar;
}

QMenuBar *MainMenuController::buildMenuBar(QWidget *window)
{
    auto *menuBar = new QMenuBar;
    for (const MainMenuDescription &description : menuLayout()) {
        QMenu *menu = buildMenu(description, window, menuBar);
        menuBar->addMenu(menu);
        // The tag is set on the menu's own action, where validateMenu() and validateAllMenus()
        // read it to decide whether to skip the menu.
        NavigationMenuController::setTag(menu->menuAction(), description.tag);
    }
    return menuBar;
}

QMenu *MainMenuController::buildMenu(const MainMenuDescription &description, QWidget *window,
                                     QWidget *parent)
{
    auto *menu = new QMenu(L10n::app(description.titleKey), parent);
    // The handlers below hold a guarded pointer, so they see null instead of a dangling address if
    // the window is gone.
    QPointer<QWidget> owner(window);
    for (const MainMenuItem &entry : description.items) {
        if (entry.action.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(L10n::app(entry.titleKey));
        // actionName() reads this property back; validation and findAction() depend on it, as the
        // visible title is translated and can change.
        action->setProperty(ActionProperty, entry.action);
        action->setObjectName(entry.action);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(entry.shortcut);
        const QString name = entry.action;
        connect(action, &QAction::triggered, this,
                [this, owner, name] { performAction(owner, name); });
    }
    // State that changes without a focus or undo signal, such as the clipboard's content, is
    // caught here just before the menu is seen.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, owner] { validateMenu(menu, owner); });
    return menu;
}

// The pointer is stored without ownership, so a target must be removed before it is destroyed.
// Targets are asked in the order they were added, and adding one twice has no effect.
void MainMenuController::addApplicationTarget(MenuCommandTarget *target)
{
    if (target && !m_applicationTargets.contains(target))
        m_applicationTargets.append(target);
}

void MainMenuController::removeApplicationTarget(MenuCommandTarget *target)
{
    m_applicationTargets.removeAll(target);
}

// The window's targets come before the application's, so a document can answer an action that the
// application also knows. The list may hold null entries, which callers skip.
QList<MenuCommandTarget *> MainMenuController::responderChainForWindow(QWidget *window) const
{
    QList<MenuCommandTarget *> chain;
    if (m_targetsForWindow)
        chain << m_targetsForWindow(window);
    chain << m_applicationTargets;
    return chain;
}

// The first responder's answer is final: if it says no, later targets are not asked. An action
// nobody responds to is invalid, which leaves its item disabled.
bool MainMenuController::validateAction(QWidget *window, const QString &action) const
{
    MainMenuController_WindowCommands windowCommands(window);
    if (windowCommands.respondsToMenuAction(action))
        return windowCommands.validateMenuAction(action);
    for (MenuCommandTarget *target : responderChainForWindow(window))
        if (target && target->respondsToMenuAction(action))
            return target->validateMenuAction(action);
    return false;
}

// Follows the same order as validateAction(), so the command runs on the object that enabled it.
// False means that nobody responded or that the responder reported failure.
bool MainMenuController::performAction(QWidget *window, const QString &action)
{
    MainMenuController_WindowCommands windowCommands(window);
    if (windowCommands.respondsToMenuAction(action))
        return windowCommands.performMenuAction(action);
    for (MenuCommandTarget *target : responderChainForWindow(window))
        if (target && target->respondsToMenuAction(action))
            return target->performMenuAction(action);
    return false;
}

void MainMenuController::scheduleValidation()
{
    // Changes in a row are validated once, on the next turn of the event loop: focus also moves
    // while a window and its children are being destroyed, when walking them is not safe.
    if (m_validationPending)
        return;
    m_validationPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the validation runs, so a change that occurs during it can queue
            // another pass instead of being lost.
            m_validationPending = false;
            validateAllMenus();
        },
        Qt::QueuedConnection);
}

// Sets the state of each named item and descends into submenus. The window decides which targets
// are asked and may be null, in which case the window commands refuse.
void MainMenuController::validateMenu(QMenu *menu, QWidget *window) const
{
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        const QString name = actionName(action);
        // Separators and submenu entries have no action name. Validating them would find no
        // responder and disable whole submenus.
        if (!name.isEmpty())
            action->setEnabled(validateAction(window, name));
        if (name == QLatin1String("undo") || name == QLatin1String("redo")) {
            // The title is rewritten at each pass, so an item that named the last operation
            // returns to the plain wording once there is nothing to name.
            const QString title = MainMenuController_WindowCommands(window).titleForMenuAction(name);
            action->setText(title.isEmpty() ? L10n::app(name == QLatin1String("undo")
                                                            ? QStringLiteral("_MainMenu_Undo")
                                                            : QStringLiteral("_MainMenu_Redo"))
                                            : title);
        }
        if (action->menu() && NavigationMenuController::tag(action) == 0)
            validateMenu(action->menu(), window);
    }
}

void MainMenuController::validateAllMenus()
{
    if (m_tornDown)
        return;
    for (const Installed &installed : std::as_const(m_menuBars)) {
        if (!installed.menuBar)
            continue;
        // Covers closed menus as well, since their shortcuts depend on the enabled state too.
        for (QAction *top : installed.menuBar->actions())
            if (top->menu() && NavigationMenuController::tag(top) == 0)
                validateMenu(top->menu(), installed.window);
    }
}

QString MainMenuController::actionName(const QAction *action)
{
    return action ? action->property(ActionProperty).toString() : QString();
}

// Searches depth first through submenus and returns the first item with this action name, or null.
// The search is held in a std::function because the lambda has to call itself.
QAction *MainMenuController::findAction(QMenuBar *menuBar, const QString &action)
{
    if (!menuBar)
        return nullptr;
    std::function<QAction *(const QList<QAction *> &)> search =
        [&](const QList<QAction *> &actions) -> QAction * {
        for (QAction *candidate : actions) {
            if (actionName(candidate) == action)
                return candidate;
            if (candidate->menu())
                if (QAction *found = search(candidate->menu()->actions()))
                    return found;
        }
        return nullptr;
    };
    return search(menuBar->actions());
}

// These names are claimed by the window before any other target is asked. A name added here also
// needs a branch in validateMenuAction() and performMenuAction(); any other action goes on to the
// responder chain.
QStringList MainMenuController_WindowCommands::actionNames()
{
    static const QStringList names = {
        QStringLiteral("performClose"),
        QStringLiteral("minimizeWindow"),
        QStringLiteral("zoomWindow"),
        QStringLiteral("undo"),
        QStringLiteral("redo"),
        QStringLiteral("cut"),
        QStringLiteral("copy"),
        QStringLiteral("paste"),
        QStringLiteral("selectAll"),
        QStringLiteral("goBackInHistory"),
        QStringLiteral("goForwardInHistory"),
        QStringLiteral("closeCurrentPane"),
        QStringLiteral("toggleEditMode"),
    };
    return names;
}

bool MainMenuController_WindowCommands::respondsToMenuAction(const QString &action) const
{
    return actionNames().contains(action);
}

// Focus counts only if it lies in the same top-level window as this command object. Otherwise Copy
// in one window could act on a text field in another.
QWidget *MainMenuController_WindowCommands::focusWidget() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !m_window || focus->window() != m_window->window())
        return nullptr;
    return focus;
}

// The order of the tests matters: the clipboard commands are settled before the pane window is
// asked, so they depend on the focused widget and not on the window's own validation.
bool MainMenuController_WindowCommands::validateMenuAction(const QString &action) const
{
    if (!m_window)
        return false;
    // These three need nothing but an existing window of any kind.
    if (action == QLatin1String("performClose") || action == QLatin1String("minimizeWindow") ||
        action == QLatin1String("zoomWindow"))
        return true;
    // Action names double as slot names: "copy" becomes "copy()", which a focused text field
    // offers and a button does not.
    const QByteArray slot = action.toLatin1() + "()";
    auto *paneWindow = qobject_cast<PathPaneContainerWindow *>(m_window);
    // A focused widget with its own paste slot takes precedence. Without one, a pane window may
    // accept the clipboard's content itself; other windows refuse.
    if (action == QLatin1String("paste") && !hasSlot(focusWidget(), slot.constData()))
        return paneWindow && paneWindow->validRequestorForPasteboard(QGuiApplication::clipboard()->mimeData());
    if (action == QLatin1String("cut") || action == QLatin1String("copy") ||
        action == QLatin1String("paste") || action == QLatin1String("selectAll"))
        return hasSlot(focusWidget(), slot.constData());
    // In a pane window, undo and redo follow the window's own check even while a text field has
    // the focus.
    if (paneWindow)
        return paneWindow->validateAction(action);
    // Other windows have no such check, so undo and redo go to the focused widget. The history,
    // pane and edit mode commands end up refused there.
    if (action == QLatin1String("undo") || action == QLatin1String("redo"))
        return hasSlot(focusWidget(), slot.constData());
    return false;
}

// Gives a title such as Undo followed by the operation's name, for undo and redo in a pane window
// that can perform them now. An empty result tells validateMenu() to use the standard title.
QString MainMenuController_WindowCommands::titleForMenuAction(const QString &action) const
{
    const bool undo = action == QLatin1String("undo");
    if (!undo && action != QLatin1String("redo"))
        return {};
    auto *paneWindow = qobject_cast<PathPaneContainerWindow *>(m_window);
    const QString name = paneWindow && validateMenuAction(action)
                             ? paneWindow->undoActionName(undo)
                             : QString();
    if (name.isEmpty())
        return {};
    return L10n::app(undo ? QStringLiteral("_MainMenu_UndoActionName")
                          : QStringLiteral("_MainMenu_RedoActionName"))
        .arg(name);
}

bool MainMenuController_WindowCommands::performMenuAction(const QString &action)
{
    // Checked again because the state may have changed since the item was enabled. The code below
    // relies on it: the window exists, and a command sent to the focused widget has a slot there.
    if (!validateMenuAction(action))
        return false;
    QWidget *window = m_window->window();
    if (action == QLatin1String("performClose")) {
        // True means the command was handled; the window may still refuse to close.
        window->close();
        return true;
    }
    if (action == QLatin1String("minimizeWindow")) {
        window->showMinimized();
        return true;
    }
    if (action == QLatin1String("zoomWindow")) {
        // A second call undoes the first: a maximized window returns to its normal size.
        window->isMaximized() ? window->showNormal() : window->showMaximized();
        return true;
    }
    auto *paneWindow = qobject_cast<PathPaneContainerWindow *>(m_window);
    const QByteArray slot = action.toLatin1();
    // Repeats the test from validateMenuAction(), so paste goes to the same receiver that was
    // validated. Here the result tells whether the window took the data.
    if (action == QLatin1String("paste") && !hasSlot(focusWidget(), (slot + "()").constData()))
        return paneWindow && paneWindow->readSelectionFromPasteboard(QGuiApplication::clipboard()->mimeData());
    // Cut, copy, paste and select all are excluded, so that even in a pane window they reach the
    // focused widget at the end.
    if (paneWindow && action != QLatin1String("cut") && action != QLatin1String("copy") &&
        action != QLatin1String("paste") && action != QLatin1String("selectAll")) {
        if (action == QLatin1String("undo"))
            paneWindow->undo();
        else if (action == QLatin1String("redo"))
            paneWindow->redo();
        else if (action == QLatin1String("goBackInHistory"))
            paneWindow->goBackInHistory();
        else if (action == QLatin1String("goForwardInHistory"))
            paneWindow->goForwardInHistory();
        else if (action == QLatin1String("closeCurrentPane"))
            paneWindow->closeCurrentPane();
        else if (action == QLatin1String("toggleEditMode"))
            paneWindow->toggleEditMode(nullptr);
        return true;
    }
    // Reached by the four text commands, and by undo and redo outside a pane window. The slot is
    // named without parentheses here, unlike in hasSlot().
    return QMetaObject::invokeMethod(focusWidget(), slot.constData());
}
