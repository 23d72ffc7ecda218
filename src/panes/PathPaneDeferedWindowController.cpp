/*
 * Runs a separate window whose pane path starts at one given description. The window makes its
 * controller in initializeContent, so the path and the navigation bar can be set up only after
 * that call. Closing takes two passes: the first asks the current pane and refuses, then the
 * pane's consent queues close(), which gets through, takes this object off the document's list and
 * schedules its deletion. The destructor finally destroys the window.
 */
#include "panes/PathPaneDeferedWindowController.h"

#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/PathPaneDocument.h"

#include <QKeySequence>
#include <QShortcut>

PathPaneDeferedWindowController::PathPaneDeferedWindowController(
    const FunctionPaneDescriptionPtr &description, PathPaneDocument *document,
    const QColor &tintColor, const QRect &frame)
    : m_document(document)
{
    m_window = new PathPaneContainerWindow;
    // The window must outlive its closing, since the destructor still tears it down and deletes
    // it.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    // An invalid frame still carries a position: one at (32, 32) with size 0 by 0 moves the window
    // and leaves its size alone.
    if (frame.isValid())
        m_window->setGeometry(frame);
    else
        m_window->move(frame.topLeft());
    m_window->initializeContent(document);
    PathPaneContainerController *controller = m_window->pathPaneContainerController();
    controller->setDisableAutomaticInsetAdjustmentForNavigationBar(true);
    if (controller->navigationBar()) {
        controller->navigationBar()->setLeftSpacing(90);
        controller->navigationBar()->alignViews();
    }
    m_window->setCustomWindowTintColor(tintColor);
    controller->setDocument(document);
    controller->setFunctionPaneDescriptionContainer(
        FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(description));
    if (controller->navigationBar())
        controller->navigationBar()->setDisplayNameChangeCallback(
            [this] { synchronizeWindowTitleWithDocumentName(); });
    m_window->setShouldCloseHandler([this] { return windowShouldClose(); });
    // The window has no menu bar of its own, so it answers the close shortcut itself.
    auto *closeShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), m_window);
    closeShortcut->setContext(Qt::WindowShortcut);
    QObject::connect(closeShortcut, &QShortcut::activated, m_window, [window = m_window] {
        window->close();
    });
    synchronizeWindowTitleWithDocumentName();
}

PathPaneDeferedWindowController::~PathPaneDeferedWindowController()
{
    if (m_document)
        m_document->m_deferredWindowControllers.removeAll(this);
    if (m_window) {
        // The handler calls into this object, so it is dropped before the window is dismantled.
        m_window->setShouldCloseHandler(nullptr);
        m_window->teardown();
        delete m_window;
    }
}

QRect PathPaneDeferedWindowController::deferredWindowFrameForSourceFrame(const QRect &sourceFrame)
{
    // Screen coordinates count y downward, so "32 points lower" adds 32.
    if (sourceFrame.isNull())
        return QRect(QPoint(32, 32), QSize(0, 0));
    // A source of 800 by 600 at (100, 80) gives the same size at (132, 112).
    return sourceFrame.translated(32, 32);
}

PathPaneContainerController *PathPaneDeferedWindowController::pathPaneContainerController() const
{
    return m_window ? m_window->pathPaneContainerController() : nullptr;
}

void PathPaneDeferedWindowController::setDocument(PathPaneDocument *document)
{
    m_document = document;
    if (PathPaneContainerController *controller = pathPaneContainerController())
        controller->setDocument(document);
}

QString
PathPaneDeferedWindowController::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    PathPaneContainerController *controller = pathPaneContainerController();
    const FunctionPaneDescriptionsContainerPtr path =
        controller ? controller->functionPaneDescriptionContainer() : nullptr;
    if (!path || path->count() == 0)
        return displayName;
    // The title names the root of the path, not the current pane, so moving deeper does not change
    // it. The count test above is what makes first() valid.
    const FunctionPaneDescriptionPtr root = path->functionPaneDescriptions().first();
    const FunctionPaneClass *cls = FunctionPaneClassRegistry::classNamed(root->functionPaneName());
    const QString paneName = cls ? cls->displayNameWithDescription(*root) : QString();
    // Both values go into one arg() call, so a document name that contains %2 is not taken for a
    // placeholder.
    return QStringLiteral("%1 - %2").arg(displayName, paneName);
}

void PathPaneDeferedWindowController::synchronizeWindowTitleWithDocumentName()
{
    if (m_window)
        m_window->setWindowTitle(
            windowTitleForDocumentDisplayName(m_document ? m_document->displayName() : QString()));
}

void PathPaneDeferedWindowController::showWindow()
{
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
}

bool PathPaneDeferedWindowController::windowShouldClose()
{
    if (m_hasAskedPathPaneContainerControllerIfItIsOKToClose)
        return true;
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!controller)
        return true;
    // The callback may run after this call has returned, so it holds a QPointer and does nothing
    // if the object is gone. Until consent comes, the false returned below keeps the window open.
    QPointer<PathPaneDeferedWindowController> self(this);
    controller
        ->checkIfCurrentPaneNeedsToBreakDisappearanceWithUpdatedFunctionPaneDescriptionsContainer(
            nullptr, [self] {
                if (!self)
                    return;
                self->m_hasAskedPathPaneContainerControllerIfItIsOKToClose = true;
                // Queued even if consent comes at once: the close event that led here finishes
                // before close() starts a new one, which the flag set above lets through.
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self)
                            self->close();
                    },
                    Qt::QueuedConnection);
            });
    return false;
}

void PathPaneDeferedWindowController::close()
{
    if (m_window)
        m_window->close();
    if (m_document)
        m_document->m_deferredWindowControllers.removeAll(this);
    // Deletion waits for the event loop, so the code that called close() can still finish.
    deleteLater();
}

PathPaneContainerWindow *PathPaneDeferedWindowController::window() const
{
    return m_window;
}

PathPaneDocument *PathPaneDeferedWindowController::document() const
{
    return m_document;
}
