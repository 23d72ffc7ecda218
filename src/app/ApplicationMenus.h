#pragma once

#include <QObject>
#include <QPointer>

class ApplicationCloudKitHandler;
class ApplicationMenuCommands;
class DocumentMenus;
class GedcomImportService;
class MainMenuController;
class MyDocument;
class MyDocumentController;
class NavigationMenuController;
class QMainWindow;
class QWidget;

// The menu bar of the whole program: made once beside the document controller, it puts a menu
// bar on every document main window when that window is first shown (and on any other window it
// is given), keeps their Navigation menus, and routes each window's commands to the window, the
// window's document (DocumentMenus) and the application. It also gives the sidebar's Bookmarks,
// Labels and Backup buttons the document's menus.
class ApplicationMenus : public QObject
{
    Q_OBJECT
public:
    // gedcomImport: the engine the document controller imports with (not owned).
    ApplicationMenus(MyDocumentController *controller, GedcomImportService *gedcomImport,
                     QObject *parent = nullptr);
    ~ApplicationMenus() override;
    void teardown();

    // The instance made last (null before and after).
    static ApplicationMenus *sharedApplicationMenus();

    // Gives the window the program's menu bar (once; later calls do nothing). A main window's
    // selected category then moves the Ctrl+digit shortcuts by itself.
    void installMenuBarOnWindow(QMainWindow *window);
    // Call when the window becomes main or its selected category changes.
    void updateShortcutsForWindow(QWidget *window);

    // The document shown by the window (its main window), or null.
    MyDocument *documentForWindow(QWidget *window) const;
    DocumentMenus *documentMenusForDocument(MyDocument *document) const;

    MainMenuController *mainMenuController() const;
    NavigationMenuController *navigationMenuController() const;
    ApplicationMenuCommands *applicationCommands() const;
    ApplicationCloudKitHandler *cloudKitHandler() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The sidebar's Bookmarks, Labels and Backup buttons use the document's menus.
    void installSidebarHandlers();

    QPointer<MyDocumentController> m_controller;
    GedcomImportService *m_gedcomImport = nullptr;
    QPointer<MainMenuController> m_mainMenu;
    QPointer<NavigationMenuController> m_navigation;
    QPointer<ApplicationMenuCommands> m_applicationCommands;
    QPointer<ApplicationCloudKitHandler> m_cloudKit;
    bool m_tornDown = false;
};
