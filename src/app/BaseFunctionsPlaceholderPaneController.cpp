/*
 * Builds a category overview in two stages. The content view is created with its delegate and
 * access flags, but it is configured and rebuilt only after the container has finished adding the
 * pane. Subclasses supply the category through the configure hook, usually by an index into the
 * categories of the main window found here. A function chosen in the view comes back through the
 * delegate call and is passed to the container controller to be presented.
 */
#include "app/BaseFunctionsPlaceholderPaneController.h"

#include "app/MainWindow.h"
#include "app/PlaceholderPaneContentView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "platform/TQDrawing_ImagesHelper.h"

BaseFunctionsPlaceholderPaneController::BaseFunctionsPlaceholderPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

// Virtual calls in a destructor do not reach subclasses, and the qualified name makes that plain:
// a subclass's own teardown() override would not run from here.
BaseFunctionsPlaceholderPaneController::~BaseFunctionsPlaceholderPaneController()
{
    BaseFunctionsPlaceholderPaneController::teardown();
}

QImage BaseFunctionsPlaceholderPaneController::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("PlaceholderPaneMaskIcon"));
}

MainWindow *BaseFunctionsPlaceholderPaneController::mainWindow() const
{
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!controller)
        return nullptr;
    // Tries the nearest source first: the controller's parent, then the window around its content
    // view, and last the document's main window.
    if (auto *window = qobject_cast<MainWindow *>(controller->parent()))
        return window;
    if (MainWindow *window = controller->contentView()
                                 ? MainWindow::mainWindowForWidget(controller->contentView())
                                 : nullptr)
        return window;
    // A window of its own ("Open in a New Window") shows the functions of its document's main
    // window.
    PathPaneDocument *document = controller->document();
    return document ? qobject_cast<MainWindow *>(document->mainDocumentWindow()) : nullptr;
}

PaneCategory *BaseFunctionsPlaceholderPaneController::categoryAtIndex(int index) const
{
    MainWindow *window = mainWindow();
    if (!window)
        return nullptr;
    const PaneCategoryContainerPtr container = window->allAvailablePaneCategories();
    // Valid indexes run from 0 to size - 1: with seven categories, 6 is accepted and 7 gives null.
    // The returned pointer carries no ownership.
    if (!container || index < 0 || index >= container->categories().size())
        return nullptr;
    return container->categories().at(index).get();
}

bool BaseFunctionsPlaceholderPaneController::manuallyCreateContentView()
{
    auto *view = new PlaceholderPaneContentView(containerView());
    if (containerView())
        view->setGeometry(containerView()->rect());
    view->setDelegate(this);
    // These flags are read once at creation; reconfigureAndRebuild() does not refresh them.
    // Without a main window both FamilySearch flags are false.
    view->setHideReadWriteOnlyPaneCategoryFunctions(isInReadOnlyMode());
    MainWindow *window = mainWindow();
    view->setIsFamilySearchLoggedIn(window && window->familySearchHasValidAccessToken());
    view->setIsFamilySearchLDSAccount(window && window->familySearchHasOrdinanceAccess());
    m_contentView = view;
    setContentView(view);
    return true;
}

void BaseFunctionsPlaceholderPaneController::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    // QMargins takes left, top, right, bottom: margins of 40 above and 10 below become (0, 40, 0,
    // 10), so the sides stay without inset.
    if (m_contentView)
        m_contentView->setContentInsets(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void BaseFunctionsPlaceholderPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    reconfigureAndRebuild();
}

void BaseFunctionsPlaceholderPaneController::reconfigureAndRebuild()
{
    if (!m_contentView || m_tornDown)
        return;
    // Configuration is repeated before every rebuild, so overrides must tolerate being called more
    // than once on the same view.
    configurePlaceholderPaneContentView(m_contentView);
    m_contentView->rebuild();
}

void BaseFunctionsPlaceholderPaneController::configurePlaceholderPaneContentView(PlaceholderPaneContentView *)
{
}

void BaseFunctionsPlaceholderPaneController::placeholderPaneContentViewWantsToSelectPaneCategoryFunction(
    PlaceholderPaneContentView *, PaneCategoryBaseFunction *function)
{
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!controller || !function)
        return;
    controller->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        function->functionPaneDescription());
}

void BaseFunctionsPlaceholderPaneController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The view holds this object as its delegate and may live longer, so the link is cut before
    // the pointer is dropped and the base class tears down.
    if (m_contentView)
        m_contentView->setDelegate(nullptr);
    m_contentView = nullptr;
    BaseFunctionPaneController::teardown();
}
