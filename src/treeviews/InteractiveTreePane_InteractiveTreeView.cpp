/*
 * Builds the tree view inside a plain content widget and passes on to it what the surrounding pane
 * reports. Creation sets the content view first and fills it second; from then on an event filter
 * on that widget resizes the tree and the placeholder together. Margin changes reach both as
 * insets, and animation callbacks go to the tree's current viewer after the base class has had
 * them. Teardown undoes this once, and the destructor calls it too for a controller that was not
 * torn down before.
 */
#include "InteractiveTreePane_InteractiveTreeView.h"

#include "controls/PlaceholderView.h"
#include "core/model/ManagedObjectContext.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"
#include "treeviews/InteractiveTreePane.h"

#include <QEvent>

InteractiveTreePane_InteractiveTreeView::InteractiveTreePane_InteractiveTreeView(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

InteractiveTreePane_InteractiveTreeView::~InteractiveTreePane_InteractiveTreeView()
{
    // Inside a destructor the call resolves to this class's own teardown; after an earlier
    // teardown only the base part runs again.
    teardown();
}

bool InteractiveTreePane_InteractiveTreeView::manuallyCreateContentView()
{
    // createTreeView() takes its parent and size from contentView(), so the content is set first;
    // the filter comes last, so this initial resize does not pass through it.
    auto *content = new QWidget;
    content->resize(800, 600);
    setContentView(content);
    createTreeView();
    content->installEventFilter(this);
    return true;
}

void InteractiveTreePane_InteractiveTreeView::createTreeView()
{
    QWidget *content = contentView();
    auto *pane = qobject_cast<InteractiveTreePane *>(functionPane());
    ManagedObjectContext *context = managedObjectContext();
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    const QString builder = description ? description->attribute(QStringLiteral("builderClassName")).toString()
                                        : QString();
    m_interactiveTreeView = new InteractiveTreeView(
        content->rect(), context ? context->coreDataPackageController() : nullptr, 1, QString(), pane,
        builder, {}, content);
    // The context is handed over directly only when it has no package controller; otherwise the
    // constructor was already given that controller.
    if (context && !context->coreDataPackageController())
        m_interactiveTreeView->setManagedObjectContext(context);
    m_interactiveTreeView->show();
}

bool InteractiveTreePane_InteractiveTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize) {
        if (m_interactiveTreeView)
            m_interactiveTreeView->setGeometry(contentView()->rect());
        layoutPlaceholder();
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

QMargins InteractiveTreePane_InteractiveTreeView::insets() const
{
    // QMargins takes left, top, right, bottom: margins of 10 left, 20 top and 30 bottom give (10,
    // 20, 0, 30), with the right inset fixed at 0.
    return QMargins(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin());
}

void InteractiveTreePane_InteractiveTreeView::setPlaceholderView(PlaceholderView *placeholder)
{
    if (placeholder && placeholder == m_placeholderView) {
        layoutPlaceholder();
        return;
    }
    // Reached with a different panel or with null. deleteLater() lets the old panel outlive the
    // current event, so it is also hidden at once.
    if (m_placeholderView) {
        m_placeholderView->teardown();
        m_placeholderView->deleteLater();
        m_placeholderView->hide();
    }
    m_placeholderView = placeholder;
    // The new panel is already remembered here, but without a content view it is neither parented
    // nor shown.
    if (!placeholder || !contentView())
        return;
    placeholder->setParent(contentView());
    placeholder->show();
    placeholder->raise();
    placeholder->addOrderInAnimation();
    layoutPlaceholder();
}

void InteractiveTreePane_InteractiveTreeView::layoutPlaceholder()
{
    if (m_placeholderView && contentView())
        m_placeholderView->setFrameAndLayoutInRect(contentView()->rect(), insets());
}

void InteractiveTreePane_InteractiveTreeView::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    if (m_interactiveTreeView)
        m_interactiveTreeView->setEdgeInsets(insets());
    layoutPlaceholder();
}

void InteractiveTreePane_InteractiveTreeView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_interactiveTreeView && functionPane())
        m_interactiveTreeView->setIsInReadOnlyMode(functionPane()->isInReadOnlyMode());
    // The tree view receives its edge insets only in this method, so it is called once here rather
    // than left to the next margin change.
    layoutMarginsChanged();
}

void InteractiveTreePane_InteractiveTreeView::didBeginOrderInPaneAnimation(int transition)
{
    BaseFunctionPaneContainerSubViewController::didBeginOrderInPaneAnimation(transition);
    // Coming back along a shorter path shows the tree as it was, without moving it in.
    if (transition == 12 && m_interactiveTreeView && m_interactiveTreeView->viewer()) {
        // The camera step is skipped only for a 3D viewer; the next update runs without animation
        // for any viewer.
        if (auto *threeD = qobject_cast<InteractiveTreeView3DViewer *>(m_interactiveTreeView->viewer()))
            threeD->setSkipCameraOrderInAnimation(true);
        m_interactiveTreeView->viewer()->disableAnimationsForNextUpdate();
    }
}

void InteractiveTreePane_InteractiveTreeView::willBeginAnimatingSubViewControllers()
{
    BaseFunctionPaneContainerSubViewController::willBeginAnimatingSubViewControllers();
    if (m_interactiveTreeView && m_interactiveTreeView->viewer())
        m_interactiveTreeView->viewer()->willBeginLiveResize();
}

void InteractiveTreePane_InteractiveTreeView::didEndAnimatingSubViewControllers()
{
    BaseFunctionPaneContainerSubViewController::didEndAnimatingSubViewControllers();
    if (m_interactiveTreeView && m_interactiveTreeView->viewer())
        m_interactiveTreeView->viewer()->didEndLiveResize();
}

void InteractiveTreePane_InteractiveTreeView::teardown()
{
    if (m_tornDown) {
        BaseFunctionPaneContainerSubViewController::teardown();
        return;
    }
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    if (m_interactiveTreeView) {
        m_interactiveTreeView->teardown();
        // Deleting the view clears the QPointer, so the null checks in the other methods find no
        // tree if a callback comes late.
        delete m_interactiveTreeView;
    }
    if (m_placeholderView) {
        m_placeholderView->teardown();
        delete m_placeholderView;
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(InteractiveTreePane_InteractiveTreeView)
