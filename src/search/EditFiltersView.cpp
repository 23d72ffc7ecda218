#include "search/EditFiltersView.h"

#include "search/EditCompoundFilterView.h"
#include "search/EditFiltersContainerView.h"
#include "search/EditFiltersViewDelegateProtocol.h"
#include "search/EditSubFilterView.h"

#include "core/model/Scope.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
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
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    // The editor paints the background under the scroll area and its document.
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scrollView->setWidget(m_editFiltersContainerView);

    m_layoutTimer.setSingleShot(true);
    m_layoutTimer.setInterval(LayoutCoalescingMilliseconds);
    connect(&m_layoutTimer, &QTimer::timeout, this, [this] { delayedLayoutAnimated(m_pendingAnimated); });

    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { appearanceDidChange(); });
}

EditFiltersView::~EditFiltersView()
{
    teardown();
}

void EditFiltersView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegate = nullptr;
    m_layoutTimer.stop();
    if (m_editFiltersController) {
        m_editFiltersController->setDelegate(nullptr);
        m_editFiltersController->teardown();
    }
    if (m_saveSheet) {
        m_saveSheet->setDelegate(nullptr);
        m_saveSheet->teardown();
        m_saveSheet.reset();
    }
    m_pendingSaveHandler = nullptr;
    if (m_rootCompoundFilterView)
        m_rootCompoundFilterView->teardown();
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
    SaveCompletionHandler handler = std::exchange(m_pendingSaveHandler, nullptr);
    const QString name = sheet->saveName();
    saveNewScopeWithName(name, handler);
}

void EditFiltersView::cancelChanges(CustomSaveSheetController *)
{
    if (SaveCompletionHandler handler = std::exchange(m_pendingSaveHandler, nullptr))
        handler(nullptr, nullptr, true);
}

void EditFiltersView::resetFiltersContainerWithCompletionHandler(const std::function<void()> &completionHandler)
{
    if (!m_tornDown)
        m_editFiltersController->resetFiltersContainer();
    if (completionHandler)
        completionHandler();
}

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
    delayedLayoutAnimated(false);
    // The content moved down with the top inset: scroll by as much, so it stays where it was.
    if (topChange != 0 && m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(m_scrollView->verticalScrollBar()->value() + topChange);
}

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

void EditFiltersView::moveView(QWidget *view, const QRect &frame)
{
    if (m_animator)
        m_animator->setFrame(view, frame);
    else
        ViewAnimator::setFrameDirectly(view, frame);
}

void EditFiltersView::fadeView(QWidget *view, qreal alpha)
{
    if (m_animator)
        m_animator->setAlpha(view, alpha);
    else
        ViewAnimator::setAlphaDirectly(view, alpha);
}

void EditFiltersView::delayedLayoutAnimated(bool animated)
{
    if (m_tornDown || m_animator)
        return;
    ++m_layoutPassCount;
    m_lastLayoutPassWasAnimated = animated;
    ViewAnimator animator(animated, animated ? LayoutAnimationDuration : 0.0);
    m_animator = &animator;

    m_scrollView->setGeometry(rect());
    const int width = m_scrollView ? m_scrollView->viewport()->width() : 0;
    const int height = m_scrollView ? m_scrollView->viewport()->height() : 0;
    const int rootWidth = width - m_containerInsets.left() - m_containerInsets.right();
    const int rootHeight = m_rootCompoundFilterView
                               ? m_rootCompoundFilterView->layoutSubViewsAndReturnHeightForWidth(rootWidth, false, false)
                               : 0;
    // The container fills the part of the editor between the bars; the scroll area's document
    // also holds the inset areas, so that the content can scroll under the bars.
    int containerHeight = m_containerInsets.top() + rootHeight + m_containerInsets.bottom();
    containerHeight = std::max(containerHeight, height - m_contentInsets.top() - m_contentInsets.bottom());
    const int top = m_contentInsets.top();
    ViewAnimator::setFrameDirectly(m_editFiltersContainerView,
                                   QRect(0, 0, width, top + containerHeight + m_contentInsets.bottom()));
    if (m_rootCompoundFilterView) {
        const QRect rootFrame(m_containerInsets.left(), top + m_containerInsets.top(), rootWidth, rootHeight);
        if (m_rootCompoundFilterView->property(EditBaseFilterView::PlacedProperty).toBool())
            animator.setFrame(m_rootCompoundFilterView, rootFrame);
        else
            ViewAnimator::setFrameDirectly(m_rootCompoundFilterView, rootFrame);
        m_rootCompoundFilterView->setProperty(EditBaseFilterView::PlacedProperty, true);
        m_rootCompoundFilterView->show();
        m_rootCompoundFilterView->layoutSubViewsAndReturnHeightForWidth(rootWidth, true, animated);
    }
    m_animator = nullptr;
    animator.start();
    update();
}

void EditFiltersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAnimated(false);
}

void EditFiltersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QPointer<EditFiltersView> guard(this);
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

EditBaseFilterView *EditFiltersView::filterViewForFilter(const QueryObjectsControllerBaseFilter *filter) const
{
    return m_filterToFilterViewMapTable.value(filter);
}

EditBaseFilterView *EditFiltersView::getOrCreateFilterViewForFilter(const std::shared_ptr<QueryObjectsControllerBaseFilter> &filter)
{
    if (!filter || m_tornDown)
        return nullptr;
    if (EditBaseFilterView *view = m_filterToFilterViewMapTable.value(filter.get())) {
        m_unusedFilterViews.removeOne(view);
        return view;
    }
    EditBaseFilterView *view = nullptr;
    if (filterViewClassIsCompoundForFilter(filter.get()))
        view = new EditCompoundFilterView(filter, this);
    else
        view = new EditSubFilterView(filter, this);
    view->hide();
    m_filterToFilterViewMapTable.insert(filter.get(), view);
    return view;
}

void EditFiltersView::removeFilterViewForFilter(const QueryObjectsControllerBaseFilter *filter)
{
    EditBaseFilterView *view = m_filterToFilterViewMapTable.take(filter);
    if (!view)
        return;
    view->teardown();
    view->hide();
    view->deleteLater();
    view->setParent(nullptr);
}

void EditFiltersView::beginUpdatingFilterViews()
{
    m_updating = true;
    m_unusedFilterViews = m_filterToFilterViewMapTable.values();
}

void EditFiltersView::endUpdatingFilterViews()
{
    const QList<EditBaseFilterView *> unused = std::exchange(m_unusedFilterViews, {});
    for (EditBaseFilterView *view : unused) {
        const QueryObjectsControllerBaseFilter *key = m_filterToFilterViewMapTable.key(view, nullptr);
        if (key)
            removeFilterViewForFilter(key);
    }
    m_updating = false;
    updateKeyViewLoop();
}

void EditFiltersView::updateFilterViews()
{
    if (m_tornDown)
        return;
    beginUpdatingFilterViews();
    const auto container = m_editFiltersController->filtersContainer();
    const std::shared_ptr<QueryObjectsControllerCompoundFilter> root =
        container ? container->rootCompoundFilter() : nullptr;
    if (root) {
        auto *view = static_cast<EditCompoundFilterView *>(getOrCreateFilterViewForFilter(root));
        if (view != m_rootCompoundFilterView) {
            if (m_rootCompoundFilterView)
                m_rootCompoundFilterView->setParent(nullptr);
            m_rootCompoundFilterView = view;
            view->setParent(m_editFiltersContainerView);
            view->setProperty(EditBaseFilterView::PlacedProperty, false);
        }
        view->updateSubFilterViewsUsingEditFiltersView(this);
    } else if (m_rootCompoundFilterView) {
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
    if (first && last && first != last)
        QWidget::setTabOrder(last, first);
}

// --- Reports of the controller --------------------------------------------------------------

void EditFiltersView::filtersContainerChangedForEditFiltersController(EditFiltersController *)
{
    updateFilterViews();
    layoutAnimated(false);
}

void EditFiltersView::filtersContainerWasResetForEditFiltersController(EditFiltersController *)
{
    updateFilterViews();
    layoutAnimated(false);
    if (m_delegate)
        m_delegate->filtersContainerWasResetForEditFiltersView(this);
}

void EditFiltersView::filtersContainerWasModifiedForEditFiltersController(EditFiltersController *)
{
    updateFilterViews();
    layoutAnimated(true);
    if (m_delegate)
        m_delegate->filtersContainerWasModifiedForEditFiltersView(this);
}

// --- Look -----------------------------------------------------------------------------------

void EditFiltersView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    if (CommonColorsHelper::isDarkAppearance()) {
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::black);
    } else {
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor::fromRgbF(0.94, 0.95, 0.97));
    }
    p.fillRect(rect(), gradient);
}

void EditFiltersView::appearanceDidChange()
{
    update();
    const auto views = findChildren<QWidget *>();
    for (QWidget *view : views)
        QCoreApplication::postEvent(view, new QEvent(QEvent::PaletteChange));
}

void EditFiltersView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
