#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PaneCategoryContainer;

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One entry of a category as the Navigation menu lists it. A favourite is listed under its
// target function's title and icon but keeps its own identifier.
struct NavigationMenuFunction
{
    QString functionIdentifier;
    QString title;
    QImage icon;
    bool isAuxiliaryFunction = false;
};

// One function category of the sidebar, with its functions in display order.
struct NavigationMenuCategory
{
    QString identifier;
    QString title;
    QImage icon;
    QList<NavigationMenuFunction> orderedFunctions;
};

// The Navigation menu: one item per function category (Ctrl+Alt+1...7) with a submenu of the
// category's functions; the first ten functions of the category selected in the window answer
// Ctrl+0...9. Rebuilt 0.1 s after it is asked for (several requests in that time make one
// rebuild). Items are marked with tags (QAction property "alrTag"): 1000 the Navigation item of
// the menu bar, 1001 a category item, 1004 a function item; items with any other tag placed in
// the Navigation menu are left alone. Choosing an item calls the selection handler with the
// window of the menu bar, the category and (for a function item) the function identifier.
class NavigationMenuController : public QObject
{
    Q_OBJECT
public:
    static constexpr int NavigationItemTag = 1000;
    static constexpr int CategoryItemTag = 1001;
    static constexpr int FunctionItemTag = 1004;
    static constexpr double RebuildDelaySeconds = 0.1;
    static constexpr double ShortcutsDelaySeconds = 0.1;
    static constexpr int MaximumFunctionShortcuts = 10;
    static inline const char *const TagProperty = "alrTag";

    using CategorySource = std::function<QList<NavigationMenuCategory>()>;
    // The identifier of the category selected in the window; empty when none.
    using SelectedCategoryProvider = std::function<QString(QWidget *window)>;
    using MainWindowProvider = std::function<QWidget *()>;
    using SelectionHandler = std::function<void(QWidget *window, const QString &categoryIdentifier,
                                                const QString &functionIdentifier)>;

    explicit NavigationMenuController(QObject *parent = nullptr);
    ~NavigationMenuController() override;
    void teardown();

    static int tag(const QAction *action);
    static void setTag(QAction *action, int tag);

    void setCategorySource(CategorySource source) { m_categorySource = std::move(source); }
    void setSelectedCategoryProvider(SelectedCategoryProvider provider)
    {
        m_selectedCategory = std::move(provider);
    }
    void setMainWindowProvider(MainWindowProvider provider) { m_mainWindow = std::move(provider); }
    void setSelectionHandler(SelectionHandler handler) { m_selectionHandler = std::move(handler); }

    // The program's set-up: the categories of the function table (made once, without a
    // database), rebuilt 0.1 s after any category's functions change; choosing an item selects
    // it in the main window of the menu bar; the shortcuts follow that window's selected
    // category. Undone by teardown().
    void initKeyboardNavigation();
    void
    initKeyboardNavigationWithContainer(const std::shared_ptr<PaneCategoryContainer> &container);
    // The menu's view of a function table.
    static QList<NavigationMenuCategory>
    categoriesFromContainer(const PaneCategoryContainer &container);
    // What choosing an item does in a main window: select the category or function it names.
    static void selectFunctionOrCategoryInMainWindow(QWidget *window,
                                                     const QString &categoryIdentifier,
                                                     const QString &functionIdentifier);
    static QString selectedCategoryIdentifierOfMainWindow(QWidget *window);

    // A menu bar whose item tagged 1000 holds a Navigation menu to keep; window: the window
    // the menu bar belongs to (null: a menu bar of the whole application).
    void addMenuBar(QMenuBar *menuBar, QWidget *window);
    void removeMenuBar(QMenuBar *menuBar);
    static QMenu *navigationMenuOfMenuBar(QMenuBar *menuBar);

    // Asks for a rebuild (a category's functions changed, start-up).
    void updateNavigationMenu();
    bool isRebuildPending() const;
    // The rebuild itself.
    void delayedUpdateNavigationMenu();
    int rebuildCount() const { return m_rebuildCount; }

    // Gives the Ctrl+digit shortcuts to the functions of the window's selected category, 0.1 s
    // later; call when the window becomes main or its selected category changes.
    void updateShortcutsForWindow(QWidget *window);

    // The menu image of an icon: fitted into 16 x 16 and tinted with the menu's text colour.
    static QImage menuImageForIcon(const QImage &icon);

private:
    struct MenuBarEntry
    {
        QPointer<QMenuBar> menuBar;
        QPointer<QWidget> window;
    };
    void rebuildMenu(QMenu *menu, const QList<NavigationMenuCategory> &categories, QWidget *window);
    void applyShortcuts(QMenu *menu, const QString &selectedCategoryIdentifier);
    void chooseItem(QAction *action, QWidget *window);

    QList<MenuBarEntry> m_menuBars;
    std::shared_ptr<PaneCategoryContainer> m_container;
    QList<QMetaObject::Connection> m_containerConnections;
    CategorySource m_categorySource;
    SelectedCategoryProvider m_selectedCategory;
    MainWindowProvider m_mainWindow;
    SelectionHandler m_selectionHandler;
    int m_rebuildCount = 0;
    bool m_tornDown = false;
};
