#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class PreferencePane;
class QAction;
class QActionGroup;
#include <QToolBar>
class UserDefaults;

// The window of PreferenceWindowController: tells its controller when it closes.
class PreferenceWindowController_Window : public QMainWindow
{
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
Q_SIGNALS:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The preferences window: a toolbar with one item per registered pane (in the order of adding)
// and the pane on show below it. Panes are added at start-up; the window is made on the first
// open() and selects the pane shown last (remembered in the user defaults), else the first.
// Closing the window keeps it and its pane for the next open().
class PreferenceWindowController : public QObject
{
    Q_OBJECT
public:
    static inline const QString ToolbarIdentifier = QStringLiteral("PreferenceToolbar");
    static inline const QString SelectedPaneDefaultsKey =
        QStringLiteral("PreferenceWindowSelectedPaneIdentifier");
    static constexpr int ToolbarHeight = 78;
    // How far the window can be narrowed below its pane's width.
    static constexpr int NarrowingAllowance = 200;

    // defaults: the standard user defaults when null.
    explicit PreferenceWindowController(UserDefaults *defaults = nullptr);
    ~PreferenceWindowController() override;
    void teardown();

    // Makes a pane of the registered class (a plain PreferencePane for an unknown name), gives it
    // its identifier, label and icon, appends it and loads its content at once.
    PreferencePane *addPreferencePaneFromNibFileNamed(const QString &nibName,
                                                      const QString &paneName,
                                                      const QString &iconName,
                                                      const QString &customPaneClassName);
    PreferencePane *addPreferencePaneFromNibFileNamed(const QString &nibName,
                                                      const QString &paneName,
                                                      const QString &iconName);
    // Adds the application's panes in their order, those whose classes exist so far.
    void registerStandardPanes();

    // Makes the window on first use, or refreshes the current pane; then brings it up.
    void open();
    // Selects the pane as a click on its toolbar item would; nothing for an unknown identifier,
    // before the window exists, or when that pane is on show already.
    void selectPrefPaneWithIdentifier(const QString &identifier, bool animated);
    PreferencePane *prefPaneWithIdentifier(const QString &identifier) const;
    PreferencePane *paneForNibName(const QString &nibName) const;

    QMainWindow *window() const { return m_preferenceWindow; }
    QToolBar *toolbar() const { return m_toolbar; }
    PreferencePane *currentPane() const { return m_currentPane; }
    QList<PreferencePane *> panes() const;
    QString selectedItemIdentifier() const;

private:
    void createWindow();
    void selectionChanged(QAction *item, bool animate);
    // The width that shows every pane's item of the toolbar.
    int fullToolbarWidth() const;
    void removeCurrentPane();
    void windowWillClose();

    UserDefaults *m_defaults = nullptr;
    QPointer<PreferenceWindowController_Window> m_preferenceWindow;
    QPointer<QToolBar> m_toolbar;
    QActionGroup *m_actionGroup = nullptr;
    PreferencePane *m_currentPane = nullptr;
    std::vector<std::unique_ptr<PreferencePane>> m_panes;
    bool m_tornDown = false;
};
