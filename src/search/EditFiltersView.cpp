/*
 * Shows a tree of filters as nested views and lets the user rearrange it. The controller owns the
 * model and reports changes here; each report rebuilds the view tree from the filters, reusing the
 * view already mapped to a filter, and then lays it out. Layout measures first and sets frames
 * second, while m_animator tells nested views whether to move directly or animated. Grip drags and
 * drags from the add-filter menu share one placeholder view as the drop slot, and its position
 * becomes the index passed to the controller.
 */
#include "search/EditFiltersView.h"

#include "search/EditCompoundFilterView.h"
#include "search/EditDropPlaceholderFilterView.h"
#include "search/EditFilterDragView.h"
#include "search/SearchPaneAddFilterContextMenuWidget.h"
#include "search/EditFiltersContainerView.h"
#include "search/EditFiltersViewDelegateProtocol.h"
#include "search/EditSubFilterView.h"

#include "core/model/Scope.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFilterCatalogue.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QDragEnterEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

EditFiltersView::EditFiltersView(const QRect &frame, ManagedObjectContext *context, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_editFiltersController = std::make_unique<EditFiltersController>(context);
    m_editFiltersController->setDelegate(this);

    m_editFiltersContainerView = new EditFiltersContainerView;
    m_editFiltersContainerView->setGeometry(0, 0, 100, 100);

    m_scrollView = new QScrollArea(this);
    m_scrollView->setGeometry(0, 0, frame.width(), frame.height());
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document does not follow the viewport by itself; delayedLayoutAnimated() computes its
    // size.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    // The editor paints the background under the scroll area and its document.
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of the container, which was created without a parent.
    m_scrollView->setWidget(m_editFiltersContainerView);

    // Restarting this single-shot timer merges a burst of animated layout requests into one pass.
    m_layoutTimer.setSingleShot(true);
    m_layoutTimer.setInterval(LayoutCoalescingMilliseconds);
    connect(&m_layoutTimer, &QTimer::timeout, this, [this] { delayedLayoutAnimated(m_pendingAnimated); });

    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { appearanceDidChange(); });
    setupExternalDragAndDrop();
}

EditFiltersView::~EditFiltersView()
{
    teardown();
}

// Runs once, whether called by the owner or by the destructor. The steps first cut the ways in
// which others can call back, then take the views apart.
void EditFiltersView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is dismantled, so that layout, rebuild and save calls arriving during
    // the teardown return early.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegate = nullptr;
    m_layoutTimer.stop();
    if (m_editFiltersController) {
        // Clearing the delegate first keeps the controller from reporting into a view that is
        // being dismantled.
        m_editFiltersController->setDelegate(nullptr);
        m_editFiltersController->teardown();
    }
    if (m_saveSheet) {
        m_saveSheet->setDelegate(nullptr);
        m_saveSheet->teardown();
        m_saveSheet.reset();
    }
    // A save still waiting for its name is dropped; its handler is not called.
    m_pendingSaveHandler = nullptr;
    if (m_highlightAnimation)
        m_highlightAnimation->stop();
    // The slot leaves its group before the groups themselves are torn down.
    if (m_dropPlaceholderFilterView) {
        m_dropPlaceholderFilterView->removeFromContainingFilterView();
        m_dropPlaceholderFilterView->deleteLater();
    }
    if (m_rootCompoundFilterView)
        m_rootCompoundFilterView->teardown();
    // The root is also in this table, so a filter view's teardown() has to tolerate a second call.
    for (EditBaseFilterView *view : std::as_const(m_filterToFilterViewMapTable))
        view->teardown();
    // Views that left the tree have no parent: delete them here.
    for (EditBaseFilterView *view : std::as_const(m_filterToFilterViewMapTable))
        if (!view->parentWidget())
            delete view;
    m_filterToFilterViewMapTable.clear();
    m_unusedFilterViews.clear();
}

ManagedObjectContext *EditFiltersView::managedObjectContext() const
{
    return m_editFiltersController ? m_editFiltersController->managedObjectContext() : nullptr;
}

void EditFiltersView::setFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container)
{
    if (!m_tornDown)
        m_editFiltersController->setFiltersContainer(std::move(container));
}

std::shared_ptr<QueryObjectsControllerFiltersContainer> EditFiltersView::filtersContainer() const
{
    return m_editFiltersController->filtersContainer();
}

bool EditFiltersView::filtersContainerIsModified() const
{
    return m_editFiltersController->filtersContainerIsModified();
}

// --- Saving and resetting -------------------------------------------------------------------

void EditFiltersView::saveFiltersContainerToScopeWithCompletionHandler(SaveCompletionHandler completionHandler)
{
    // A container that already belongs to a scope is stored at once and the handler runs before
    // this returns. Otherwise a sheet asks for a name, and the handler waits in
    // m_pendingSaveHandler for saveChanges() or cancelChanges(). After teardown the handler is not
    // called.
    if (m_tornDown)
        return;
    if (Scope *scope = m_editFiltersController->scopeForFiltersContainer()) {
        if (const auto container = m_editFiltersController->filtersContainer())
            scope->storeFiltersContainer(*container);
        m_editFiltersController->filtersContainerWasSaved();
        if (completionHandler)
            completionHandler(scope, nullptr, false);
        return;
    }
    // An earlier sheet is detached before it is replaced, so that it cannot answer for the new
    // request.
    if (m_saveSheet) {
        m_saveSheet->setDelegate(nullptr);
        m_saveSheet->teardown();
    }
    m_saveSheet = std::make_shared<CustomSaveSheetController>(QString());
    m_pendingSaveHandler = std::move(completionHandler);
    m_saveSheet->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ScopeIcon"), true, QSize(64, 64)));
    m_saveSheet->setMessageText(L10n::core(QStringLiteral("_Scopes_SaveScope_MessageText"), QStringLiteral("CoreScopes")));
    m_saveSheet->setInformativeText(
        L10n::core(QStringLiteral("_Scopes_SaveScope_InformativeText"), QStringLiteral("CoreScopes")));
    m_saveSheet->setDelegate(this);
    m_saveSheet->setDiscardButtonHidden(true);
    m_saveSheet->openSheetForWindow(window());
}

// The handler's last argument is true when the controller could not create a scope; the scope is
// then null.
void EditFiltersView::saveNewScopeWithName(const QString &name, const SaveCompletionHandler &completionHandler)
{
    Scope *scope = m_editFiltersController->createScopeForFiltersContainer();
    if (scope)
        scope->setScopeName(name);
    if (completionHandler)
        completionHandler(scope, nullptr, !scope);
}

void EditFiltersView::saveChanges(CustomSaveSheetController *sheet)
{
    // Takes the handler out of the member before it runs, so it is called once and may itself
    // start another save.
    SaveCompletionHandler handler = std::exchange(m_pendingSaveHandler, nullptr);
    const QString name = sheet->saveName();
    saveNewScopeWithName(name, handler);
}

void EditFiltersView::cancelChanges(CustomSaveSheetController *)
{
    // Cancelling reports a null scope with the last argument true, the same form as a failed
    // creation.
    if (SaveCompletionHandler handler = std::exchange(m_pendingSaveHandler, nullptr))
        handler(nullptr, nullptr, true);
}

// The handler runs even after teardown, when there is nothing left to reset.
void EditFiltersView::resetFiltersContainerWithCompletionHandler(const std::function<void()> &completionHandler)
{
    if (!m_tornDown)
        m_editFiltersController->resetFiltersContainer();
    if (completionHandler)
        completionHandler();
}

// After teardown the handler still gets its call, with a null container.
void EditFiltersView::newScopeWithEmptyFiltersContainerForEntityName(const QString &entityName,
                                                                     const NewScopeCompletionHandler &completionHandler)
{
    auto container = m_tornDown ? nullptr : m_editFiltersController->newScopeWithEmptyFiltersContainerForEntityName(entityName);
    if (completionHandler)
        completionHandler(container, nullptr);
}

// --- Insets ---------------------------------------------------------------------------------

void EditFiltersView::setContentInsets(const QMargins &insets)
{
    if (insets == m_contentInsets)
        return;
    const int topChange = insets.top() - m_contentInsets.top();
    m_contentInsets = insets;
    // The layout has to run before the scrolling below: a scroll bar clamps its value to its
    // range, and the range grows with the document. A top inset going from 0 to 40 then moves the
    // value up by 40.
    delayedLayoutAnimated(false);
    // The content moved down with the top inset: scroll by as much, so it stays where it was.
    if (topChange != 0 && m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(m_scrollView->verticalScrollBar()->value() + topChange);
}

// These insets lie between the container's edge and the root view, inside the content insets that
// keep room for the bars.
void EditFiltersView::setEditFiltersContainerViewInsets(const QMargins &insets)
{
    if (insets == m_containerInsets)
        return;
    m_containerInsets = insets;
    layoutAnimated(false);
}

// --- Layout ---------------------------------------------------------------------------------

void EditFiltersView::layoutAnimated(bool animated)
{
    // A new request replaces the pending one: an immediate layout cancels a waiting animated pass,
    // and an animated one starts the wait again.
    m_layoutTimer.stop();
    if (m_tornDown)
        return;
    if (!animated) {
        delayedLayoutAnimated(false);
        return;
    }
    m_pendingAnimated = true;
    m_layoutTimer.start();
}

// During a layout pass the frame goes to the pass's animator; outside one it is set at once.
void EditFiltersView::moveView(QWidget *view, const QRect &frame)
{
    if (m_animator)
        m_animator->setFrame(view, frame);
    else
        ViewAnimator::setFrameDirectly(view, frame);
}

// Follows the same rule as moveView(), for opacity.
void EditFiltersView::fadeView(QWidget *view, qreal alpha)
{
    if (m_animator)
        m_animator->setAlpha(view, alpha);
    else
        ViewAnimator::setAlphaDirectly(view, alpha);
}

// Runs one complete pass: size the scroll area, measure the root, size the document, then place
// the root and its subviews.
void EditFiltersView::delayedLayoutAnimated(bool animated)
{
    // A non-null m_animator also marks a running pass. Resizing widgets below can trigger another
    // layout request, which ends here instead of nesting.
    if (m_tornDown || m_animator)
        return;
    ++m_layoutPassCount;
    m_lastLayoutPassWasAnimated = animated;
    ViewAnimator animator(animated, animated ? LayoutAnimationDuration : 0.0);
    // Points to a local object, so it must be null again before this method returns.
    m_animator = &animator;

    // Comes first, because the viewport's width and height read next depend on it.
    m_scrollView->setGeometry(rect());
    const int width = m_scrollView ? m_scrollView->viewport()->width() : 0;
    const int height = m_scrollView ? m_scrollView->viewport()->height() : 0;
    const int rootWidth = width - m_containerInsets.left() - m_containerInsets.right();
    // With setFrames false this call measures without placing anything; the frames are set at the
    // end, once the root has its own frame.
    const int rootHeight = m_rootCompoundFilterView
                               ? m_rootCompoundFilterView->layoutSubViewsAndReturnHeightForWidth(rootWidth, false, false)
                               : 0;
    // The container fills the part of the editor between the bars; the scroll area's document
    // also holds the inset areas, so that the content can scroll under the bars.
    int containerHeight = m_containerInsets.top() + rootHeight + m_containerInsets.bottom();
    // Stretches short content to the visible area. With a viewport height of 500, content insets
    // of 40 and 20 and content of 320, the container gets 440. The document is then 40 + 440 + 20
    // = 500, so there is nothing to scroll.
    containerHeight = std::max(containerHeight, height - m_contentInsets.top() - m_contentInsets.bottom());
    const int top = m_contentInsets.top();
    ViewAnimator::setFrameDirectly(m_editFiltersContainerView,
                                   QRect(0, 0, width, top + containerHeight + m_contentInsets.bottom()));
    if (m_rootCompoundFilterView) {
        const QRect rootFrame(m_containerInsets.left(), top + m_containerInsets.top(), rootWidth, rootHeight);
        // A root that has not been placed yet jumps to its frame; sliding is kept for one that
        // already had a position.
        if (m_rootCompoundFilterView->property(EditBaseFilterView::PlacedProperty).toBool())
            animator.setFrame(m_rootCompoundFilterView, rootFrame);
        else
            ViewAnimator::setFrameDirectly(m_rootCompoundFilterView, rootFrame);
        m_rootCompoundFilterView->setProperty(EditBaseFilterView::PlacedProperty, true);
        m_rootCompoundFilterView->show();
        m_rootCompoundFilterView->layoutSubViewsAndReturnHeightForWidth(rootWidth, true, animated);
    }
    // From here on moveView() and fadeView() act directly again, and a new pass may begin.
    m_animator = nullptr;
    animator.start();
    update();
}

void EditFiltersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Lays out without delay or animation, so the content keeps up with the resize.
    layoutAnimated(false);
}

void EditFiltersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QPointer<EditFiltersView> guard(this);
    // Rebuilds the tab order half a second after the view is shown. The timer is bound to this
    // object, so it does not fire once the view is destroyed.
    QTimer::singleShot(500, this, [guard] {
        if (guard)
            guard->updateKeyViewLoop();
    });
}

// --- The tree of views ----------------------------------------------------------------------

bool EditFiltersView::filterViewClassIsCompoundForFilter(const QueryObjectsControllerBaseFilter *filter)
{
    return dynamic_cast<const QueryObjectsControllerCompoundFilter *>(filter) != nullptr;
}

// Gives null for a filter that has no view yet.
EditBaseFilterView *EditFiltersView::filterViewForFilter(const QueryObjectsControllerBaseFilter *filter) const
{
    return m_filterToFilterViewMapTable.value(filter);
}

// Keeps one view per filter, keyed by the filter's address. Returning the same view on each
// rebuild preserves the widget and whatever state it holds.
EditBaseFilterView *EditFiltersView::getOrCreateFilterViewForFilter(const std::shared_ptr<QueryObjectsControllerBaseFilter> &filter)
{
    if (!filter || m_tornDown)
        return nullptr;
    if (EditBaseFilterView *view = m_filterToFilterViewMapTable.value(filter.get())) {
        // Marks the view as still needed, so that endUpdatingFilterViews() spares it.
        m_unusedFilterViews.removeOne(view);
        return view;
    }
    EditBaseFilterView *view = nullptr;
    if (filterViewClassIsCompoundForFilter(filter.get()))
        view = new EditCompoundFilterView(filter, this);
    else
        view = new EditSubFilterView(filter, this);
    // A new view stays hidden until it has been given a place.
    view->hide();
    m_filterToFilterViewMapTable.insert(filter.get(), view);
    return view;
}

// The entry leaves the table first, so no lookup can return a view that is being torn down.
void EditFiltersView::removeFilterViewForFilter(const QueryObjectsControllerBaseFilter *filter)
{
    EditBaseFilterView *view = m_filterToFilterViewMapTable.take(filter);
    if (!view)
        return;
    view->teardown();
    view->hide();
    // Deletion waits for the event loop, because the call may come from an event handler of this
    // very view. Removing the parent takes it out of the widget tree right away.
    view->deleteLater();
    view->setParent(nullptr);
}

// Starts by assuming that no view is needed. Views requested during the rebuild leave the list,
// and the rest is removed at the end: with views for A, B and C and a new tree of A and C, B goes.
void EditFiltersView::beginUpdatingFilterViews()
{
    m_updating = true;
    m_unusedFilterViews = m_filterToFilterViewMapTable.values();
}

void EditFiltersView::endUpdatingFilterViews()
{
    const QList<EditBaseFilterView *> unused = std::exchange(m_unusedFilterViews, {});
    for (EditBaseFilterView *view : unused) {
        // Looks the filter up by its view. A null key means the view has already left the table,
        // so it is skipped.
        const QueryObjectsControllerBaseFilter *key = m_filterToFilterViewMapTable.key(view, nullptr);
        if (key)
            removeFilterViewForFilter(key);
    }
    m_updating = false;
    updateKeyViewLoop();
}

// Brings the view tree in line with the model without setting frames; callers follow it with a
// layout request.
void EditFiltersView::updateFilterViews()
{
    if (m_tornDown)
        return;
    beginUpdatingFilterViews();
    const auto container = m_editFiltersController->filtersContainer();
    const std::shared_ptr<QueryObjectsControllerCompoundFilter> root =
        container ? container->rootCompoundFilter() : nullptr;
    if (root) {
        // The cast holds because getOrCreateFilterViewForFilter() makes a compound view for a
        // compound filter.
        auto *view = static_cast<EditCompoundFilterView *>(getOrCreateFilterViewForFilter(root));
        if (view != m_rootCompoundFilterView) {
            // The former root is only detached here. If the rebuild does not ask for it again, the
            // cleanup at the end removes it.
            if (m_rootCompoundFilterView)
                m_rootCompoundFilterView->setParent(nullptr);
            m_rootCompoundFilterView = view;
            view->setParent(m_editFiltersContainerView);
            // Makes the next layout pass put the new root straight into position.
            view->setProperty(EditBaseFilterView::PlacedProperty, false);
        }
        view->updateSubFilterViewsUsingEditFiltersView(this);
    } else if (m_rootCompoundFilterView) {
        // Without a root filter no view is requested, so the cleanup empties the whole table.
        m_rootCompoundFilterView->setParent(nullptr);
        m_rootCompoundFilterView = nullptr;
    }
    endUpdatingFilterViews();
}

void EditFiltersView::updateKeyViewLoop()
{
    if (!m_rootCompoundFilterView)
        return;
    QWidget *first = nullptr;
    QWidget *last = nullptr;
    m_rootCompoundFilterView->updateKeyViewLoopWithFirstKeyView(&first, &last);
    // Links the last field back to the first and closes the ring; a single field needs no link.
    if (first && last && first != last)
        QWidget::setTabOrder(last, first);
}

// --- Reports of the controller --------------------------------------------------------------

void EditFiltersView::filtersContainerChangedForEditFiltersController(EditFiltersController *)
{
    // The views must match the model before they are measured. A different container appears
    // without animation.
    updateFilterViews();
    layoutAnimated(false);
}

void EditFiltersView::filtersContainerWasResetForEditFiltersController(EditFiltersController *)
{
    updateFilterViews();
    layoutAnimated(false);
    // The delegate hears of the reset after the views have been rebuilt and laid out.
    if (m_delegate)
        m_delegate->filtersContainerWasResetForEditFiltersView(this);
}

void EditFiltersView::filtersContainerWasModifiedForEditFiltersController(EditFiltersController *)
{
    updateFilterViews();
    // Edits within the same container are animated, so filters slide to their new places.
    layoutAnimated(true);
    if (m_delegate)
        m_delegate->filtersContainerWasModifiedForEditFiltersView(this);
}

// --- Look -----------------------------------------------------------------------------------

void EditFiltersView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    // Normal colours, then the highlight of a drag from the add-filter menu, top then bottom.
    const bool dark = CommonColorsHelper::isDarkAppearance();
    // In the dark appearance both ends have the same colour, which makes the gradient a flat fill;
    // the light one shades towards the bottom.
    const QColor normalTop = dark ? QColor(Qt::black) : QColor(Qt::white);
    const QColor normalBottom = dark ? QColor(Qt::black) : QColor::fromRgbF(0.94, 0.95, 0.97);
    const QColor highlightTop = dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor(Qt::white);
    const QColor highlightBottom = dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor::fromRgbF(0.788, 0.851, 0.967);
    const qreal t = m_highlightProgress;
    gradient.setColorAt(0, CommonColorsHelper::blendedColor(normalTop, t, highlightTop));
    gradient.setColorAt(1, CommonColorsHelper::blendedColor(normalBottom, t, highlightBottom));
    p.fillRect(rect(), gradient);
}

void EditFiltersView::appearanceDidChange()
{
    update();
    const auto views = findChildren<QWidget *>();
    // Posted events are handled later from the event loop, which then deletes them, so every view
    // needs an event of its own.
    for (QWidget *view : views)
        QCoreApplication::postEvent(view, new QEvent(QEvent::PaletteChange));
}

void EditFiltersView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

// --- Dragging a filter by its grip ----------------------------------------------------------

bool EditFiltersView::isDraggingFilterViewAllowed(EditBaseFilterView *view)
{
    // The root group has to stay in place, and a null view is refused as well.
    auto *compound = qobject_cast<EditCompoundFilterView *>(view);
    return view && !(compound && compound->isRootCompoundFilterView());
}

// Climbs from the innermost widget under the point until it meets a grip. A press anywhere else
// finds none and starts no drag.
EditBaseFilterView *EditFiltersView::filterViewToBeDraggedForLocation(const QPoint &location, QPoint *dragOffset) const
{
    if (!m_rootCompoundFilterView)
        return nullptr;
    QWidget *hit = childAt(location);
    for (QWidget *w = hit; w && w != this; w = w->parentWidget()) {
        if (auto *grip = qobject_cast<EditFilterDragView *>(w)) {
            EditBaseFilterView *view = grip->filterView();
            // Leaves out a grip whose view is not below the root, such as one floating above the
            // scroll area.
            if (!view || !m_rootCompoundFilterView->isAncestorOf(view))
                return nullptr;
            // The offset is in the view's own coordinates: a point at y 130 on a view starting at
            // 100 gives 30.
            if (dragOffset)
                *dragOffset = view->mapFrom(this, location);
            return view;
        }
    }
    return nullptr;
}

void EditFiltersView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_mouseDownLocation = event->position().toPoint();
    m_mouseIsDown = true;
    // Only notes the press; whether it becomes a drag is decided in mouseMoveEvent().
    event->accept();
}

void EditFiltersView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mouseIsDown) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    if (!m_isCurrentlyDragging) {
        const QPointF delta = QPointF(p - m_mouseDownLocation);
        // The straight-line distance counts: 3 across and 4 down make 5. It must exceed
        // DragStartDistance; reaching it is not enough.
        const float distance = std::hypot(float(delta.x()), float(delta.y()));
        if (distance <= DragStartDistance)
            return;
        QPoint offset(0, 0);
        EditBaseFilterView *view = filterViewToBeDraggedForLocation(p, &offset);
        if (!view || !isDraggingFilterViewAllowed(view))
            return;
        m_isCurrentlyDragging = true;
        m_currentlyDraggedFilterView = view;
        m_dragOffsetInCurrentlyDraggedFilterView = offset;
        // Needs the members set just above, and clears them again if the view cannot be taken out
        // of its group.
        prepareDraggingFilterView();
        return;
    }
    draggedFilterViewToLocation(m_currentlyDraggedFilterView, p);
}

void EditFiltersView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_isCurrentlyDragging) {
        // The drag counts as over before the commit changes views and model.
        m_isCurrentlyDragging = false;
        commitDraggingFilterView(m_currentlyDraggedFilterView);
        m_currentlyDraggedFilterView = nullptr;
    }
    m_mouseIsDown = false;
    m_mouseDownLocation = QPoint(0, 0);
}

// Puts the slot in the dragged view's place and lifts the view out of the scroll area. If the
// group cannot make the swap, the drag is called off.
void EditFiltersView::prepareDraggingFilterView()
{
    EditBaseFilterView *view = m_currentlyDraggedFilterView;
    if (!view)
        return;
    if (!m_dropPlaceholderFilterView)
        m_dropPlaceholderFilterView = new EditDropPlaceholderFilterView(this);
    EditDropPlaceholderFilterView *placeholder = m_dropPlaceholderFilterView;
    // The slot may still sit in a group from an earlier drag, and it can have one place at a time.
    placeholder->removeFromContainingFilterView();
    EditCompoundFilterView *compound = view->containingCompoundFilterViewAndIndex(nullptr);
    if (!compound || !compound->replaceSubFilterView(view, placeholder)) {
        m_isCurrentlyDragging = false;
        m_currentlyDraggedFilterView = nullptr;
        return;
    }
    // Both positions have to be read before setParent() changes the coordinate system. A view at y
    // 30 in a group that starts at 100 gets the origin 130.
    const QRect oldFrame = view->geometry();
    const QPoint origin = view->mapTo(this, QPoint(0, 0));
    placeholder->setParent(compound);
    // With the height of the lifted view, the slot leaves the other filters where they are as the
    // drag begins.
    placeholder->setPlaceholderHeight(oldFrame.height());
    ViewAnimator::setFrameDirectly(placeholder, oldFrame);
    placeholder->setProperty(EditBaseFilterView::PlacedProperty, true);
    placeholder->show();
    // The dragged view floats above the scroll area until it is dropped.
    view->setParent(this);
    ViewAnimator::setFrameDirectly(view, QRect(origin, oldFrame.size()));
    view->show();
    view->raise();
    view->setIsDragged(true);
}

void EditFiltersView::draggedFilterViewToLocation(EditBaseFilterView *view, const QPoint &location)
{
    if (!view)
        return;
    // Moves the slot first and then the floating view, which follows the pointer vertically and
    // keeps its x. With the pointer at 220 and an offset of 30, its top lies at 190.
    moveDropPlaceholderFilterViewToCompoundFilterViewForDragLocation(location);
    ViewAnimator::setFrameDirectly(view, QRect(QPoint(view->x(), location.y() - m_dragOffsetInCurrentlyDraggedFilterView.y()),
                                               view->size()));
    layoutAnimated(true);
}

void EditFiltersView::moveDropPlaceholderFilterViewToCompoundFilterViewForDragLocation(const QPoint &location)
{
    if (!m_rootCompoundFilterView || !m_dropPlaceholderFilterView)
        return;
    int index = -1;
    EditCompoundFilterView *target = m_rootCompoundFilterView->dropTargetCompoundFilterViewAndIndex(
        &index, m_rootCompoundFilterView->mapFrom(this, location));
    // An index of -1 means that the group under the pointer offers no position, so the slot stays
    // where it is.
    if (target && index >= 0)
        moveFilterViewToCompoundFilterViewAtIndex(m_dropPlaceholderFilterView, target, index);
    if (location.y() > m_rootCompoundFilterView->height()) {
        const auto *root = m_rootCompoundFilterView->compoundFilter();
        moveFilterViewToCompoundFilterViewAtIndex(m_dropPlaceholderFilterView, m_rootCompoundFilterView,
                                                  root ? int(root->subFilters().size()) : 0);
    }
}

// Takes the drop slot out of its present group and inserts it into the target, showing or hiding
// each group's placeholder text to match.
void EditFiltersView::moveFilterViewToCompoundFilterViewAtIndex(EditBaseFilterView *view, EditCompoundFilterView *target,
                                                                int index)
{
    if (!view || !target)
        return;
    // Parent and frame are read before the move, since they describe where the view came from.
    const bool wasInTarget = view->parentWidget() == target;
    const QRect frame = view->geometry();
    if (m_dropPlaceholderFilterView) {
        EditCompoundFilterView *holder = m_dropPlaceholderFilterView->containingCompoundFilterViewAndIndex(nullptr);
        if (holder && holder->subFilterViews().contains(view)) {
            holder->removeSubFilterView(view);
            if (holder != target)
                holder->showPlaceholderText(holder->subFilterViews().isEmpty());
        }
    }
    // Taking the view out may have shortened the list: index 3 in a group of three becomes 2 once
    // two views remain.
    target->addSubFilterView(view, std::min(index, int(target->subFilterViews().size())));
    if (wasInTarget) {
        // Staying in the same group: slide from where it stood.
        ViewAnimator::setFrameDirectly(view, frame);
        view->setProperty(EditBaseFilterView::PlacedProperty, true);
    }
    view->show();
    target->showPlaceholderText(false);
}

// Turns the slot's position into a move in the model and puts the floating view where the slot
// was.
void EditFiltersView::commitDraggingFilterView(EditBaseFilterView *view)
{
    if (!view)
        return;
    EditDropPlaceholderFilterView *placeholder = m_dropPlaceholderFilterView;
    int index = -1;
    EditCompoundFilterView *target = placeholder ? placeholder->containingCompoundFilterViewAndIndex(&index) : nullptr;
    // Without a slot in a group there is no destination; rebuilding from the unchanged model puts
    // the view back.
    if (!target || index < 0) {
        view->setIsDragged(false);
        updateFilterViews();
        layoutAnimated(true);
        return;
    }
    auto *filter = view->filter();
    auto *targetFilter = target->compoundFilter();
    const bool sameGroup = filter && targetFilter && filter->parentFilter() == targetFilter;
    // The old position matters only within one group; for a move to another group it is -1 and
    // goes unused.
    const int oldIndex = sameGroup ? targetFilter->indexOfSubFilter(filter) : -1;
    // The views are rearranged before the model, so the controller's report finds every view
    // already in its group and none is torn down.
    const QRect frame(target->mapFrom(this, view->pos()), view->size());
    // The frame above was computed while the view was still a child of the editor. Restoring it
    // after the insertion lets the next layout slide the view from where it was dropped.
    target->addSubFilterView(view, index);
    placeholder->removeFromContainingFilterView();
    ViewAnimator::setFrameDirectly(view, frame);
    view->setProperty(EditBaseFilterView::PlacedProperty, true);
    view->show();
    view->setIsDragged(false);
    // The slot's index counts the group without the dragged filter; the controller counts it
    // as the group stands before the move.
    const int modelIndex = sameGroup && index >= oldIndex ? index + 1 : index;
    // In a group A, B, C, D with B dragged behind C, the slot's index is 2 among A, C, D, and the
    // model gets 3, the place before D. If the controller declines the move, the views are rebuilt
    // from the model.
    if (!filter || !targetFilter || !m_editFiltersController->moveFilter(filter, targetFilter, modelIndex)) {
        updateFilterViews();
        layoutAnimated(true);
    }
}

// --- Filters from the add-filter menu -------------------------------------------------------

void EditFiltersView::setupExternalDragAndDrop()
{
    setAcceptDrops(true);
    // teardown() removes these three observers together through removeObserver(this).
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, SearchPaneAddFilterContextMenuWidget::DidClickFilterNotification,
                       [this](const Notification &n) {
                           // Only a menu opened from this editor's window may add to it.
                           QWidget *origin = SearchPaneAddFilterContextMenuWidget::originWindowOfSender(n.sender);
                           if (!origin || origin != window())
                               return;
                           appendFilterItemToRoot(n.userInfo);
                       });
    // The highlight follows the start and end of the menu's drag, even before the pointer reaches
    // this view.
    center.addObserver(this, SearchPaneAddFilterContextMenuWidget::DidStartDraggingFilterNotification,
                       [this](const Notification &) { animateDragHighlight(true); });
    center.addObserver(this, SearchPaneAddFilterContextMenuWidget::DidEndDraggingFilterNotification,
                       [this](const Notification &) { animateDragHighlight(false); });
}

// Starts from the progress reached so far: if a drag ends at 0.4, the highlight fades from 0.4 to
// 0 without a jump.
void EditFiltersView::animateDragHighlight(bool highlighted)
{
    if (m_tornDown)
        return;
    m_dragHighlighted = highlighted;
    if (!m_highlightAnimation) {
        m_highlightAnimation = new QVariantAnimation(this);
        m_highlightAnimation->setDuration(500);
        connect(m_highlightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_highlightProgress = value.toReal();
            update();
        });
    }
    // Stopped before its values change, so a running animation does not pick up a new range
    // halfway.
    m_highlightAnimation->stop();
    m_highlightAnimation->setStartValue(m_highlightProgress);
    m_highlightAnimation->setEndValue(highlighted ? 1.0 : 0.0);
    m_highlightAnimation->setEasingCurve(highlighted ? QEasingCurve::InQuad : QEasingCurve::OutQuad);
    // With animations off the final value is set directly and the animation is not started.
    if (!ViewAnimator::animationsEnabled()) {
        m_highlightProgress = highlighted ? 1.0 : 0.0;
        update();
        return;
    }
    m_highlightAnimation->start();
}

// Decides whether an item from the menu fits this editor: it must come from the same database, and
// the catalogue must know its class and type for the container's entity.
bool EditFiltersView::acceptsFilterItem(const QVariantMap &item) const
{
    const auto container = filtersContainer();
    ManagedObjectContext *context = managedObjectContext();
    if (!container || !context || item.isEmpty())
        return false;
    if (item.value(SearchPaneAddFilterContextMenuWidget::DatabaseIdentifierKey).toString() != context->databaseIdentifier())
        return false;
    const QVariant type = item.value(SearchPaneAddFilterContextMenuWidget::FilterTypeKey);
    if (!type.canConvert<int>())
        return false;
    const QVariant selection = item.value(SearchPaneAddFilterContextMenuWidget::SelectionKey);
    // A missing selection is allowed and later becomes an empty map; a value of another type is
    // refused.
    if (selection.isValid() && selection.typeId() != QMetaType::QVariantMap)
        return false;
    return QueryObjectsControllerFilterCatalogue::entry(
               container->entityName(), item.value(SearchPaneAddFilterContextMenuWidget::FilterClassNameKey).toString(),
               type.toInt())
           != nullptr;
}

QVariantMap EditFiltersView::acceptedFilterItemFromMimeData(const QMimeData *mimeData) const
{
    if (!mimeData || !mimeData->hasFormat(SearchPaneAddFilterContextMenuWidget::FilterItemMimeType))
        return {};
    const QVariantMap item = SearchPaneAddFilterContextMenuWidget::decodedFilterItem(
        mimeData->data(SearchPaneAddFilterContextMenuWidget::FilterItemMimeType));
    // An empty map stands for refused data. acceptsFilterItem() rejects an empty item too, so
    // performDropOfFilterItem() can take the result unchecked.
    return acceptsFilterItem(item) ? item : QVariantMap();
}

bool EditFiltersView::appendFilterItemToRoot(const QVariantMap &item)
{
    if (!m_rootCompoundFilterView || !acceptsFilterItem(item))
        return false;
    QueryObjectsControllerCompoundFilter *root = m_rootCompoundFilterView->compoundFilter();
    if (!root)
        return false;
    // The number of subfilters is the index behind the last one: with three filters the new one
    // goes in at 3. The result is true if the controller returned a filter.
    return m_editFiltersController->addFilterWithFilterClass(
               item.value(SearchPaneAddFilterContextMenuWidget::FilterClassNameKey).toString(),
               item.value(SearchPaneAddFilterContextMenuWidget::FilterTypeKey).toInt(),
               item.value(SearchPaneAddFilterContextMenuWidget::SelectionKey).toMap(), root, int(root->subFilters().size()))
           != nullptr;
}

// Moves the slot while a menu item hovers. A group that offers an index gets the slot there; a
// group without one leaves it where it is.
void EditFiltersView::updateForDroppingFilterItemAtLocation(const QPoint &location)
{
    if (!m_rootCompoundFilterView || !m_dropPlaceholderFilterView)
        return;
    const QPoint p = m_rootCompoundFilterView->mapFrom(this, location);
    int index = -1;
    EditCompoundFilterView *target = m_rootCompoundFilterView->dropTargetCompoundFilterViewAndIndex(&index, p);
    if (target && index >= 0) {
        moveFilterViewToCompoundFilterViewAtIndex(m_dropPlaceholderFilterView, target, index);
    } else if (!target) {
        // Outside any group the root takes the slot, at the start or the end depending on the
        // half: in a root 400 high, y 150 gives index 0 and y 250 gives the end.
        const auto *root = m_rootCompoundFilterView->compoundFilter();
        const int end = root ? int(root->subFilters().size()) : 0;
        moveFilterViewToCompoundFilterViewAtIndex(m_dropPlaceholderFilterView, m_rootCompoundFilterView,
                                                  p.y() < m_rootCompoundFilterView->height() / 2 ? 0 : end);
    }
    layoutAnimated(true);
}

void EditFiltersView::removeDropPlaceholder()
{
    if (!m_dropPlaceholderFilterView)
        return;
    // The group must be found before the slot is taken out, as it is looked up through the slot.
    EditCompoundFilterView *holder = m_dropPlaceholderFilterView->containingCompoundFilterViewAndIndex(nullptr);
    m_dropPlaceholderFilterView->removeFromContainingFilterView();
    if (holder)
        holder->showPlaceholderText(holder->subFilterViews().isEmpty());
}

bool EditFiltersView::performDropOfFilterItem(const QVariantMap &item)
{
    if (!acceptsFilterItem(item) || !m_dropPlaceholderFilterView)
        return false;
    int index = -1;
    // Fetches group and index now, because both are needed after the slot that supplies them is
    // gone.
    EditCompoundFilterView *target = m_dropPlaceholderFilterView->containingCompoundFilterViewAndIndex(&index);
    if (!target || index < 0 || !target->compoundFilter())
        return false;
    QueryObjectsControllerCompoundFilter *compound = target->compoundFilter();
    // The slot is not a filter: take it out before the model changes, so the report rebuilds
    // the group from its filters alone.
    removeDropPlaceholder();
    // The slot's index holds for the filters alone: with the slot between A and B it is 1, and the
    // new filter goes in at 1.
    return m_editFiltersController->addFilterWithFilterClass(
               item.value(SearchPaneAddFilterContextMenuWidget::FilterClassNameKey).toString(),
               item.value(SearchPaneAddFilterContextMenuWidget::FilterTypeKey).toInt(),
               item.value(SearchPaneAddFilterContextMenuWidget::SelectionKey).toMap(), compound, index)
           != nullptr;
}

void EditFiltersView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(SearchPaneAddFilterContextMenuWidget::FilterItemMimeType)) {
        event->ignore();
        return;
    }
    if (!m_dropPlaceholderFilterView)
        m_dropPlaceholderFilterView = new EditDropPlaceholderFilterView(this);
    // Drops the height that an earlier grip drag may have given the shared slot.
    m_dropPlaceholderFilterView->setPlaceholderHeight(EditDropPlaceholderFilterView::UnsetHeight);
    // Shows the slot at once at the entry point. Here only the data's format is checked; its
    // content is examined on the drop.
    dragMoveEvent(event);
}

void EditFiltersView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(SearchPaneAddFilterContextMenuWidget::FilterItemMimeType)) {
        event->ignore();
        return;
    }
    updateForDroppingFilterItemAtLocation(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditFiltersView::dragLeaveEvent(QDragLeaveEvent *)
{
    // The model has not been touched while hovering, so removing the slot is enough to undo the
    // preview.
    removeDropPlaceholder();
    layoutAnimated(true);
}

void EditFiltersView::dropEvent(QDropEvent *event)
{
    const QVariantMap item = acceptedFilterItemFromMimeData(event->mimeData());
    // Runs while the slot is still in place, since the slot holds the destination.
    const bool accepted = performDropOfFilterItem(item);
    // Needed for a refused drop, which can leave the slot behind; after a successful one it finds
    // no group and changes nothing there.
    removeDropPlaceholder();
    layoutAnimated(true);
    if (accepted) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
