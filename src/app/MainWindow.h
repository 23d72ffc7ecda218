#pragma once

#include "core/familysearch/FamilySearchDocumentManager.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "panes/PaneCategoryContainer.h"
#include "panes/PathPaneDocument.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/widgets/WindowTint.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSplitter>
#include <QVariantMap>

#include <optional>

class CoreDataPackageController;
class MainWindowCategoryAndFunctionSelectionView;
class MainWindowDocument;
class ManagedObjectContext;
class PaneCategoryCountObserver;
class QSplitter;

// The window of one open database: the sidebar of categories and functions at the left, the
// panes at the right. It owns the window's function table with live counts, tints the window in
// the colour of the selected category, opens the edit pane of an object when some part of the
// program posts ShowEditForObjectNotificationName, and selects functions by identifier for the
// document's actions and the Navigation menu.
//
// Hosting: make it with the document's context and package controller (and the document itself
// when there is one), call initializeContent() once, restore its geometry, show it, and call
// teardown() before releasing it. The frame is saved per database file when the window closes;
// savedFrameForFile() gives it back for the next window of that file.
class MainWindow : public PathPaneContainerWindow, public FamilySearchDocumentManagerDelegate
{
    Q_OBJECT
public:
    // The sidebar beside a pane that can still be read and used.
    static constexpr QSize MinimumMainWindowSize{720, 480};
    static inline const QString WindowPositionOfFileKeyFormat
        = QStringLiteral("WindowPositionOfFile_%1");
    static constexpr double EditRequestDelaySeconds = 0.1;

    // A window for a document without a document object of its own: a stand-in document answers
    // the display name, path and read-only state from the package controller (which may be null).
    MainWindow(ManagedObjectContext *context, CoreDataPackageController *packageController,
               const QString &displayName, QWidget *parent = nullptr);
    // A window for the program's document, which answers the pane framework's questions itself.
    MainWindow(PathPaneDocument *document, ManagedObjectContext *context,
               CoreDataPackageController *packageController, QWidget *parent = nullptr);
    ~MainWindow() override;
    bool isMainWindow() const override { return true; }

    // The function table.
    static PaneCategoryContainerPtr
    allAvailablePaneCategoriesWithManagedObjectContext(ManagedObjectContext *context,
                                                       PaneCategoryCountObserver *countObserver);
    static void fillEditCategory(PaneCategory *category, ManagedObjectContext *context,
                                 PaneCategoryCountObserver *countObserver);
    static void fillChartsCategory(PaneCategory *category, ManagedObjectContext *context,
                                   PaneCategoryCountObserver *countObserver);
    static void fillViewCategory(PaneCategory *category, ManagedObjectContext *context,
                                 PaneCategoryCountObserver *countObserver);
    static void fillReportsCategory(PaneCategory *category, ManagedObjectContext *context,
                                    PaneCategoryCountObserver *countObserver);
    static void fillListReportsCategory(PaneCategory *category, ManagedObjectContext *context,
                                        PaneCategoryCountObserver *countObserver);
    static void fillPublishCategory(PaneCategory *category, ManagedObjectContext *context,
                                    PaneCategoryCountObserver *countObserver);
    static PaneCategoryBaseFunctionPtr
    functionWithIdentifier(const QString &identifier, const QList<PaneCategoryPtr> &categories);
    static PaneCategoryBaseFunctionPtr
    functionWithFunctionPaneName(const QString &paneName, const QList<PaneCategoryPtr> &categories);
    // Functions whose panes are not part of the program yet open the "not available" pane
    // instead of doing nothing.
    static void registerStandInPanesForMissingFunctionPanes(const PaneCategoryContainerPtr &table);
    // The window's own table, built on first use with live counts.
    PaneCategoryContainerPtr allAvailablePaneCategories();

    // Shows the document's name as the title, with the platform's modified mark.
    void setDocumentTitle(const QString &displayName);
    // The main window of the pane's window, or null.
    static MainWindow *mainWindowForWidget(const QWidget *widget);

    void initializeContent();
    void initializeContent(PathPaneDocument *document) override;
    QWidget *containerViewForPathPaneContainerController() override;
    void teardown() override;

    PathPaneDocument *document() const { return m_document; }
    ManagedObjectContext *managedObjectContext() const;
    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    MainWindowCategoryAndFunctionSelectionView *categoryAndFunctionSelectionView() const
    {
        return m_sidebar;
    }
    PaneCategoryCountObserver *availablePaneCategoriesCountObserver() const
    {
        return m_countObserver.get();
    }
    PaneCategoryFunction *familySearchPaneCategoryFunction() const
    {
        return m_familySearchFunction.get();
    }
    PaneCategoryPtr lastKnownCurrentPaneCategory() const { return m_lastKnownCategory; }
    QSplitter *mainSplitter() const { return m_splitter; }

    // WindowTintColorProtocol.
    QColor customWindowTintColor() const override
    {
        return PathPaneContainerWindow::customWindowTintColor();
    }
    void updateTintColor();

    // Selecting functions (document actions, the Navigation menu).
    void selectFunctionWithIdentifier(const QString &identifier);
    // For a menu item's represented object: a function entry or a category.
    void selectFunctionOrCategoryFromMenuItem(QObject *representedObject);

    // Edit requests.
    void requestEditForObject(const QVariantMap &dictionary);
    void delayedEditObject(const QVariantMap &dictionary);

    // FamilySearch, as the database's document manager tells: signed in, ordinance access,
    // and the count of what the background scans found (-1, none, while signed out).
    bool familySearchHasValidAccessToken() const;
    bool familySearchHasOrdinanceAccess() const;
    void updateCountDisplay();
    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager) override;
    void familySearchDocumentManagerBackgroundScannerDidUpdateResults(
        FamilySearchDocumentManager *manager, FamilySearchBackgroundScanner *scanner,
        const QList<BaseObject *> &affectedObjects) override;
    void familySearchDocumentManagerBackgroundScannerDidChangeState(FamilySearchDocumentManager *manager,
                                                                    FamilySearchBackgroundScanner *scanner) override;

    // PathPaneContainerControllerDelegate.
    void pathPaneContainerControllerDidRebuildPanes(PathPaneContainerController *controller) override;
    PathPaneCategoryPtr
    knownSelectedPaneCategoryForNewPathPaneContainerController(PathPaneContainerController *) override;
    PathPaneCategoryPtr knownSelectedPaneCategoryForTintColorForNewPathPaneContainerController(
        PathPaneContainerController *) override;

    QString windowPositionDefaultsKey() const;

    // The frame a window of the database at the path had when it was last closed, brought onto
    // the screens present now (see frameConstrainedToScreens()); nothing when none was saved or
    // the stored text is not a frame.
    static std::optional<QRect> savedFrameForFile(const QString &path);
    // Stores the frame for the database at the path as "{{x, y}, {w, h}}"; an empty path or an
    // empty frame stores nothing.
    static void saveFrame(const QString &path, const QRect &frame);
    // The frame moved and shrunk so that a person can reach it: on the screen it overlaps most
    // (the first of the list, the primary screen, when it overlaps none) and no larger than that
    // screen. A frame that fits stays where it is.
    static QRect frameConstrainedToScreens(const QRect &frame, const QList<QRect> &screens);
    // "{{x, y}, {w, h}}" and back; a text that is not a frame with a positive size gives nothing.
    static QString stringFromFrame(const QRect &frame);
    static std::optional<QRect> frameFromString(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initEditRequests();
    void teardownEditRequests();
    FamilySearchDocumentManager *familySearchDocumentManager() const;
    void sidebarSelectedPaneCategoryChanged();
    void rememberWindowPosition();

    QPointer<PathPaneDocument> m_document;
    std::unique_ptr<MainWindowDocument> m_ownDocument;
    QPointer<ManagedObjectContext> m_context;
    CoreDataPackageController *m_packageController = nullptr;
    QPointer<QSplitter> m_splitter;
    QPointer<QWidget> m_paneArea;
    QPointer<MainWindowCategoryAndFunctionSelectionView> m_sidebar;
    PaneCategoryContainerPtr m_paneCategoryContainer;
    std::unique_ptr<PaneCategoryCountObserver> m_countObserver;
    PaneCategoryFunctionPtr m_familySearchFunction;
    PaneCategoryPtr m_lastKnownCategory;
    bool m_contentInitialized = false;
    bool m_tornDown = false;
};
