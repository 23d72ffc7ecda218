/*
 * Fills the Navigation menu of each registered menu bar from a category source and moves the digit
 * shortcuts to the selected category. Requests for a rebuild are gathered by a delay; the rebuild
 * then reads the source once, replaces the tagged items in every registered menu and asks for a
 * delayed shortcut pass. Items carry identifiers rather than pointers, so choosing one makes the
 * selection handler look up the category or function in the window's own table. Registering a menu
 * bar does not fill it: a rebuild has to be requested afterwards. teardown() is final, since
 * m_tornDown is never reset.
 */
#include "NavigationMenuController.h"

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "platform/DelayedPerform.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

namespace {

// The two delayed jobs have separate keys, so cancelling a pending rebuild leaves a pending
// shortcut pass in place.
const QString RebuildKey = QStringLiteral("delayedUpdateNavigationMenu");
const QString ShortcutsKey = QStringLiteral("updateShortcutsForWindow");
const char *const CategoryProperty = "alrCategoryIdentifier";
const char *const FunctionProperty = "alrFunctionIdentifier";

} // namespace

NavigationMenuController::NavigationMenuController(QObject *parent)
    : QObject(parent)
{
}

NavigationMenuController::~NavigationMenuController()
{
    teardown();
}

void NavigationMenuController::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that the entry points which test it do nothing from here on. It also makes the
    // destructor's call harmless after an explicit teardown().
    m_tornDown = true;
    // The delayed jobs capture this, so they must be cancelled before the object goes away.
    DelayedPerform::cancelPreviousPerformRequests(this);
    for (const QMetaObject::Connection &connection : std::as_const(m_containerConnections))
        disconnect(connection);
    m_containerConnections.clear();
    m_container.reset();
    m_menuBars.clear();
    m_categorySource = nullptr;
    m_selectedCategory = nullptr;
    m_mainWindow = nullptr;
    m_selectionHandler = nullptr;
}

void NavigationMenuController::initKeyboardNavigation()
{
    // A container already installed is kept, along with its connections and handlers; a repeated
    // call changes nothing.
    if (!m_container)
        initKeyboardNavigationWithContainer(
            MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr));
}

void NavigationMenuController::initKeyboardNavigationWithContainer(
    const std::shared_ptr<PaneCategoryContainer> &container)
{
    if (m_tornDown || !container)
        return;
    // The old categories may outlive this change if someone else shares their container; left
    // connected, they would go on asking for rebuilds of a menu that no longer shows them.
    for (const QMetaObject::Connection &connection : std::as_const(m_containerConnections))
        disconnect(connection);
    m_containerConnections.clear();
    m_container = container;
    for (const PaneCategoryPtr &category : container->categories())
        m_containerConnections << connect(category.get(), &PaneCategory::functionsChanged, this,
                                          &NavigationMenuController::updateNavigationMenu);
    // The source captures a plain pointer that stays valid only while m_container owns the table,
    // so the container and the source have to be replaced together.
    PaneCategoryContainer *table = container.get();
    setCategorySource([table] { return categoriesFromContainer(*table); });
    setSelectionHandler(selectFunctionOrCategoryInMainWindow);
    setSelectedCategoryProvider(selectedCategoryIdentifierOfMainWindow);
    setMainWindowProvider([] {
        return static_cast<QWidget *>(
            MainWindow::mainWindowForWidget(QApplication::activeWindow()));
    });
    updateNavigationMenu();
}

QList<NavigationMenuCategory>
NavigationMenuController::categoriesFromContainer(const PaneCategoryContainer &container)
{
    QList<NavigationMenuCategory> result;
    for (const PaneCategoryPtr &category : container.categories()) {
        NavigationMenuCategory entry{
            category->identifier(), category->title(), category->icon(), {}};
        for (const PaneCategoryBaseFunctionPtr &function : category->orderedFunctions()) {
            // A favourite is shown as the function it stands for.
            const PaneCategoryFunction *shown = function->functionForProperties();
            // An entry with no function to show has no title or icon to offer and is left out of
            // the menu.
            if (!shown)
                continue;
            // The identifier and the auxiliary flag come from the listed entry itself, so choosing
            // a favourite selects the favourite and not its target.
            entry.orderedFunctions
                << NavigationMenuFunction{function->functionIdentifier(), shown->title(),
                                          shown->icon(), function->isAuxiliaryFunction()};
        }
        result << entry;
    }
    return result;
}

void NavigationMenuController::selectFunctionOrCategoryInMainWindow(
    QWidget *window, const QString &categoryIdentifier, const QString &functionIdentifier)
{
    MainWindow *mainWindow = MainWindow::mainWindowForWidget(window);
    // The window is null for an application-wide menu bar, or once the menu bar's window has been
    // destroyed; the active window then takes the choice.
    if (!mainWindow)
        mainWindow = MainWindow::mainWindowForWidget(QApplication::activeWindow());
    if (!mainWindow)
        return;
    // The menu may have been built from a different table than this window's, so the identifiers
    // are resolved again here. A category the window does not have is ignored.
    const PaneCategoryContainerPtr table = mainWindow->allAvailablePaneCategories();
    const PaneCategoryPtr category =
        table ? table->categoryWithIdentifier(categoryIdentifier) : PaneCategoryPtr();
    if (!category)
        return;
    if (functionIdentifier.isEmpty()) {
        mainWindow->selectFunctionOrCategoryFromMenuItem(category.get());
        return;
    }
    // An unknown function identifier selects nothing; it does not fall back to the category.
    if (const PaneCategoryBaseFunctionPtr function =
            category->functionWithIdentifier(functionIdentifier))
        mainWindow->selectFunctionOrCategoryFromMenuItem(function.get());
}

QString NavigationMenuController::selectedCategoryIdentifierOfMainWindow(QWidget *window)
{
    MainWindow *mainWindow = MainWindow::mainWindowForWidget(window);
    if (!mainWindow || !mainWindow->categoryAndFunctionSelectionView())
        return QString();
    const PaneCategoryPtr selected =
        mainWindow->categoryAndFunctionSelectionView()->selectedPaneCategory();
    return selected ? selected->identifier() : QString();
}

int NavigationMenuController::tag(const QAction *action)
{
    // An action without the property, such as a separator, reads as 0. applyShortcuts() relies on
    // this to skip separators.
    return action ? action->property(TagProperty).toInt() : 0;
}

void NavigationMenuController::setTag(QAction *action, int tag)
{
    if (action)
        action->setProperty(TagProperty, tag);
}

void NavigationMenuController::addMenuBar(QMenuBar *menuBar, QWidget *window)
{
    if (!menuBar || m_tornDown)
        return;
    // Adding a menu bar again replaces its entry, so it is rebuilt once per pass and follows the
    // window given last.
    removeMenuBar(menuBar);
    m_menuBars.append({menuBar, window});
}

void NavigationMenuController::removeMenuBar(QMenuBar *menuBar)
{
    // Entries whose menu bar has been destroyed are swept out as well, whichever menu bar is being
    // removed.
    m_menuBars.removeIf([menuBar](const MenuBarEntry &entry) {
        return !entry.menuBar || entry.menuBar == menuBar;
    });
}

QMenu *NavigationMenuController::navigationMenuOfMenuBar(QMenuBar *menuBar)
{
    if (!menuBar)
        return nullptr;
    for (QAction *action : menuBar->actions())
        if (tag(action) == NavigationItemTag)
            return action->menu();
    return nullptr;
}

void NavigationMenuController::updateNavigationMenu()
{
    // A pending request keeps its original time and is not pushed back: requests at 0.00 s and
    // 0.06 s lead to one rebuild about 0.1 s after the first. A steady stream of changes therefore
    // cannot postpone the rebuild for ever.
    if (m_tornDown || isRebuildPending())
        return;
    DelayedPerform::performAfterDelay(this, RebuildKey, RebuildDelaySeconds,
                                      [this] { delayedUpdateNavigationMenu(); });
}

bool NavigationMenuController::isRebuildPending() const
{
    return DelayedPerform::pendingPerformRequestCount(const_cast<NavigationMenuController *>(this),
                                                      RebuildKey) > 0;
}

void NavigationMenuController::delayedUpdateNavigationMenu()
{
    // When called directly, this rebuild also satisfies a request still waiting, which would
    // otherwise repeat the work.
    DelayedPerform::cancelPreviousPerformRequests(this, RebuildKey);
    if (m_tornDown)
        return;
    ++m_rebuildCount;
    // Without a source the list is empty, and the rebuild then just removes the old category
    // items.
    const QList<NavigationMenuCategory> categories =
        m_categorySource ? m_categorySource() : QList<NavigationMenuCategory>();
    for (const MenuBarEntry &entry : std::as_const(m_menuBars))
        if (QMenu *menu = navigationMenuOfMenuBar(entry.menuBar))
            rebuildMenu(menu, categories, entry.window);
    // The new function items have no shortcuts yet, so they are handed out again for the main
    // window.
    if (QWidget *mainWindow = m_mainWindow ? m_mainWindow() : nullptr)
        updateShortcutsForWindow(mainWindow);
}

void NavigationMenuController::rebuildMenu(QMenu *menu,
                                           const QList<NavigationMenuCategory> &categories,
                                           QWidget *window)
{
    const QList<QAction *> existing = menu->actions();
    for (QAction *action : existing) {
        if (tag(action) != CategoryItemTag)
            continue;
        menu->removeAction(action);
        // A category item is its submenu's own menuAction(), so deleting the submenu removes the
        // item and its function items together. deleteLater() waits for the event loop, which
        // keeps an action alive if it is still sending its signal.
        if (QMenu *submenu = action->menu())
            submenu->deleteLater();
        else
            action->deleteLater();
    }

    // The window may be destroyed before the menu; the connections below then pass null instead of
    // a dangling pointer.
    QPointer<QWidget> owner(window);
    int n = 0;
    for (const NavigationMenuCategory &category : categories) {
        ++n;
        auto *submenu = new QMenu(category.title, menu);
        QAction *categoryItem = submenu->menuAction();
        setTag(categoryItem, CategoryItemTag);
        categoryItem->setProperty(CategoryProperty, category.identifier);
        // Key_0 + n is a digit key only up to 9: the third category gets Ctrl+Alt+3, while a tenth
        // would land on the key code after 9 and so gets no shortcut.
        if (n <= 9)
            categoryItem->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + n)));
        if (!category.icon.isNull())
            categoryItem->setIcon(QIcon(QPixmap::fromImage(menuImageForIcon(category.icon))));
        connect(categoryItem, &QAction::triggered, this,
                [this, categoryItem, owner] { chooseItem(categoryItem, owner); });
        // Items are appended, so the categories come after any other items that were left in the
        // menu.
        menu->addAction(categoryItem);

        bool first = true;
        bool previousAuxiliary = false;
        for (const NavigationMenuFunction &function : category.orderedFunctions) {
            // A separator goes wherever the auxiliary flag changes, never before the first item:
            // flags false, false, true give a single separator, before the third function.
            if (!first && function.isAuxiliaryFunction != previousAuxiliary)
                submenu->addSeparator();
            first = false;
            previousAuxiliary = function.isAuxiliaryFunction;
            QAction *item = submenu->addAction(function.title);
            setTag(item, FunctionItemTag);
            item->setProperty(CategoryProperty, category.identifier);
            item->setProperty(FunctionProperty, function.functionIdentifier);
            if (!function.icon.isNull())
                item->setIcon(QIcon(QPixmap::fromImage(menuImageForIcon(function.icon))));
            connect(item, &QAction::triggered, this,
                    [this, item, owner] { chooseItem(item, owner); });
        }
    }
}

void NavigationMenuController::chooseItem(QAction *action, QWidget *window)
{
    if (!m_selectionHandler || !action)
        return;
    // Category items never get FunctionProperty, so their function identifier arrives empty; the
    // handler takes that to mean the category itself.
    m_selectionHandler(window, action->property(CategoryProperty).toString(),
                       action->property(FunctionProperty).toString());
}

void NavigationMenuController::updateShortcutsForWindow(QWidget *window)
{
    if (m_tornDown)
        return;
    QPointer<QWidget> target(window);
    DelayedPerform::performAfterDelay(this, ShortcutsKey, ShortcutsDelaySeconds, [this, target] {
        // The selection is read when the delay ends, so a change made in the meantime counts. An
        // empty answer leaves all shortcuts as they were.
        const QString selected = m_selectedCategory ? m_selectedCategory(target) : QString();
        if (selected.isEmpty())
            return;
        for (const MenuBarEntry &entry : std::as_const(m_menuBars)) {
            // The shortcuts of a window's menu bar follow that window; an application-wide
            // menu bar follows whichever window asks.
            if (entry.window && entry.window != target)
                continue;
            if (QMenu *menu = navigationMenuOfMenuBar(entry.menuBar))
                applyShortcuts(menu, selected);
        }
    });
}

void NavigationMenuController::applyShortcuts(QMenu *menu, const QString &selected)
{
    for (QAction *categoryItem : menu->actions()) {
        if (tag(categoryItem) != CategoryItemTag || !categoryItem->menu())
            continue;
        // Functions of the other categories lose their shortcuts, because Qt treats a key sequence
        // shared by two enabled actions as ambiguous and triggers neither.
        const bool isSelected = categoryItem->property(CategoryProperty).toString() == selected;
        int j = 0;
        for (QAction *item : categoryItem->menu()->actions()) {
            // Separators use up no digit: two functions, a separator and a third function get
            // Ctrl+0, Ctrl+1 and Ctrl+2. An eleventh function has its shortcut cleared.
            if (tag(item) == 0)
                continue;
            if (isSelected && j < MaximumFunctionShortcuts)
                item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + j)));
            else
                item->setShortcut(QKeySequence());
            ++j;
        }
    }
}

QImage NavigationMenuController::menuImageForIcon(const QImage &icon)
{
    if (icon.isNull())
        return QImage();
    const QSizeF size =
        TQDrawing_GeometryHelper::proportionallyScaleSize(icon.size(), QSizeF(16, 16));
    // The size already has the right proportions, so the aspect ratio is ignored here. Raising it
    // to at least 1 x 1 keeps thin icons visible: 100 x 2 fitted to 16 x 0.32 would round to a
    // height of 0 and give a null image.
    QImage scaled = icon.scaled(size.toSize().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // The colour is read when the image is made, so existing menu icons take on a changed palette
    // at the next rebuild.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    return TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(scaled, text);
}
