/*
 * Switches a pane between its own content and a progress placeholder, and makes it leave when the
 * FamilySearch sign-in is lost. Both views are children of one plain content view, and
 * displayFrontView is the single place that swaps them; an event filter keeps the front one at
 * full size. The pane registers as a delegate of the document manager once it has been added to
 * the path. Removal, teardown and the destructor each undo that registration, whichever comes
 * first.
 */
#include "familysearch/FamilySearchBasePane.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/PathPaneDeferedWindowController.h"
#include "panes/PathPaneDocument.h"

#include <QEvent>

FamilySearchBasePane::FamilySearchBasePane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

FamilySearchBasePane::~FamilySearchBasePane()
{
    // Still set only if neither removal nor teardown has run; it is also null if the manager was
    // destroyed before the pane.
    if (m_registeredManager)
        m_registeredManager->removeDelegate(this);
}

FamilySearchDocumentManager *FamilySearchBasePane::familySearchDocumentManager() const
{
    // The manager is reached through the context and its package, and a gap at either step gives
    // null, so callers must check the result.
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package ? package->familySearchDocumentManager() : nullptr;
}

QWidget *FamilySearchBasePane::windowForSheets() const
{
    return contentView() ? contentView()->window() : nullptr;
}

bool FamilySearchBasePane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchPaneContentView"));
    view->resize(600, 400);
    // The content view has no layout, so its resize events are what tells the pane to fit the
    // front view.
    view->installEventFilter(this);
    m_manuallyCreatedContentView = view;
    setContentView(view);
    m_containerViewForContent = createContainerViewForContent();
    if (m_containerViewForContent) {
        m_containerViewForContent->setParent(view);
        m_containerViewForContent->hide();
    }
    displayContainerViewForContentAsFrontView();
    return true;
}

QWidget *FamilySearchBasePane::createContainerViewForContent()
{
    return new QWidget;
}

bool FamilySearchBasePane::eventFilter(QObject *watched, QEvent *event)
{
    // Only the front view follows a resize; a hidden one gets its size when displayFrontView
    // brings it forward.
    if (watched == m_manuallyCreatedContentView && event->type() == QEvent::Resize && m_currentFrontView)
        m_currentFrontView->setGeometry(m_manuallyCreatedContentView->rect());
    return BaseFunctionPaneController::eventFilter(watched, event);
}

void FamilySearchBasePane::displayFrontView(QWidget *view)
{
    // The old front view is hidden, not deleted, so the pane's content keeps its state while the
    // placeholder covers it.
    if (m_currentFrontView && m_currentFrontView != view)
        m_currentFrontView->hide();
    m_currentFrontView = view;
    if (!view || !m_manuallyCreatedContentView)
        return;
    // A view made elsewhere is adopted here. Changing the parent hides a widget, so show() has to
    // come after this step.
    if (view->parentWidget() != m_manuallyCreatedContentView)
        view->setParent(m_manuallyCreatedContentView);
    view->setGeometry(m_manuallyCreatedContentView->rect());
    view->show();
    view->raise();
}

void FamilySearchBasePane::displayContainerViewForContentAsFrontView()
{
    displayFrontView(m_containerViewForContent);
}

void FamilySearchBasePane::displayProgressViewWithMessage(const QString &message)
{
    // Made at the first wait and reused for later ones; before the content view exists, or after
    // teardown, the call does nothing.
    if (!m_progressView && m_manuallyCreatedContentView)
        m_progressView = new FamilySearchProgressPlaceholderView(m_manuallyCreatedContentView);
    if (!m_progressView)
        return;
    m_progressView->setMessage(message);
    displayFrontView(m_progressView);
}

void FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager()) {
        manager->addDelegate(this);
        // Remembered so that the removal goes to the very manager that was registered with,
        // without looking it up through the context again.
        m_registeredManager = manager;
    }
}

void FamilySearchBasePane::paneWillBeRemoved()
{
    BaseFunctionPaneController::paneWillBeRemoved();
    if (m_registeredManager)
        m_registeredManager->removeDelegate(this);
    m_registeredManager = nullptr;
}

void FamilySearchBasePane::teardown()
{
    // The flag lets this class's part run once, while the base teardown is passed every call.
    if (!m_baseTornDown) {
        m_baseTornDown = true;
        if (m_registeredManager)
            m_registeredManager->removeDelegate(this);
        m_registeredManager = nullptr;
        if (m_progressView)
            m_progressView->teardown();
        m_progressView = nullptr;
        m_currentFrontView = nullptr;
        // With this null, eventFilter no longer matches a resize and displayFrontView stops before
        // it touches any geometry.
        m_manuallyCreatedContentView = nullptr;
    }
    BaseFunctionPaneController::teardown();
}

void FamilySearchBasePane::familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager)
{
    // The notice also arrives when the sign-in is still good, and then the pane stays.
    if (!manager || manager->hasValidAccessToken())
        return;
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!controller)
        return;
    const FunctionPaneDescriptionsContainerPtr path = controller->functionPaneDescriptionContainer();
    // In a path of three entries, the third pane removes itself, while the second finds another
    // entry last and leaves the path alone. Either way the window is not closed.
    if (path && path->functionPaneDescriptions().size() > 1) {
        // Only this pane's own entry is taken away, and only while it is the last one.
        if (path->functionPaneDescriptions().last() == functionPaneDescription())
            path->removeLastFunctionPaneDescription(false);
        return;
    }
    auto *window = qobject_cast<PathPaneContainerWindow *>(windowForSheets());
    // Here the pane is the only entry or there is no path; in the main window it stays.
    if (!window || window->isMainWindow())
        return;
    if (PathPaneDocument *document = controller->document())
        for (PathPaneDeferedWindowController *deferred : document->deferredWindowControllers())
            if (deferred->window() == window) {
                // The loop is left right after the close, so the list of controllers is not walked
                // any further once closing may have changed it.
                deferred->close();
                return;
            }
}
