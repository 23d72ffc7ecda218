#pragma once

#include "app/MenuCommandTarget.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class NavigationMenuController;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// One item of the menu layout: a command (action name), a separator (empty action) or a
// submenu holder (tag 1000: the Navigation menu).
struct MainMenuItem
{
    QString action;   // the command's name; empty for a separator
    QString titleKey; // key of the program's string table
    QKeySequence shortcut;
};

struct MainMenuDescription
{
    QString titleKey;
    QList<MainMenuItem> items;
    int tag = 0; // 1000 for the Navigation menu
};

// The menu bar of the program's windows, built in code: File, Edit, View, Navigation, Window
// and Help, laid out as usual for desktop programs on this platform (Preferences in Edit,
// About in Help, Quit in File). Every item is a named command; the menu bar asks the window's
// responder chain for it - the window itself, then the targets the window's owner adds (its
// document's commands), then the application's targets - and the first target that responds
// enables and runs it. Items are validated whenever a menu opens and when the focus moves, and
// once more before a command runs (a shortcut may fire between two validations).
class MainMenuController : public QObject
{
    Q_OBJECT
public:
    static inline const char *const ActionProperty = "alrMenuAction";
    using TargetsForWindow = std::function<QList<MenuCommandTarget *>(QWidget *window)>;

    explicit MainMenuController(QObject *parent = nullptr);
    ~MainMenuController() override;
    void teardown();

    // The layout of the menu bar.
    static QList<MainMenuDescription> menuLayout();

    // Builds a menu bar for the window and gives it to the window; the Navigation menu is kept
    // by the navigation controller when one is set.
    QMenuBar *installMenuBarOnWindow(QMainWindow *window);
    // A menu bar for window (not installed); the caller owns it.
    QMenuBar *buildMenuBar(QWidget *window);

    void setNavigationMenuController(NavigationMenuController *controller);
    NavigationMenuController *navigationMenuController() const { return m_navigation; }

    // The targets of a window's chain after the window itself (its document's commands...).
    void setTargetsForWindow(TargetsForWindow provider)
    {
        m_targetsForWindow = std::move(provider);
    }
    // Targets asked last for every window (the application, cloud handling). Not owned.
    void addApplicationTarget(MenuCommandTarget *target);
    void removeApplicationTarget(MenuCommandTarget *target);

    // The chain the window's commands go through.
    QList<MenuCommandTarget *> responderChainForWindow(QWidget *window) const;
    bool validateAction(QWidget *window, const QString &action) const;
    bool performAction(QWidget *window, const QString &action);
    // Enables and disables every item of the menu (and its submenus) for the window.
    void validateMenu(QMenu *menu, QWidget *window) const;
    void validateAllMenus();
    // validateAllMenus on the next turn of the event loop, once for changes in a row.
    void scheduleValidation();

    static QAction *findAction(QMenuBar *menuBar, const QString &action);
    static QString actionName(const QAction *action);

private:
    struct Installed
    {
        QPointer<QMenuBar> menuBar;
        QPointer<QWidget> window;
    };
    QMenu *buildMenu(const MainMenuDescription &description, QWidget *window, QWidget *parent);

    QList<Installed> m_menuBars;
    QList<MenuCommandTarget *> m_applicationTargets;
    TargetsForWindow m_targetsForWindow;
    QPointer<NavigationMenuController> m_navigation;
    bool m_validationPending = false;
    QMetaObject::Connection m_focusConnection;
    bool m_tornDown = false;
};

// The commands every window answers itself: closing, minimising and zooming, undo and redo,
// the clipboard commands of the focused field, and the pane path's back, forward, close-pane and
// edit-mode commands of a pane window.
class MainMenuController_WindowCommands : public MenuCommandTarget
{
public:
    explicit MainMenuController_WindowCommands(QWidget *window)
        : m_window(window)
    {
    }
    static QStringList actionNames();
    bool respondsToMenuAction(const QString &action) const override;
    bool validateMenuAction(const QString &action) const override;
    bool performMenuAction(const QString &action) override;
    // The item's title now: Undo and Redo name the step they take back ("Undo Add Father");
    // empty for every other command (the title stays).
    QString titleForMenuAction(const QString &action) const;

private:
    QWidget *focusWidget() const;
    QPointer<QWidget> m_window;
};
