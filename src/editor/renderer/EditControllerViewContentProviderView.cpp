/*
 * Shows the content controllers of one provider as a scrollable column of cards, grouped by
 * section, inside an edit controller view. When the controller reports changed content, the
 * layouters are refreshed, the card views are matched to the provider's controllers, and a layout
 * pass measures each section before place() assigns frames. place() also sizes the document view
 * inside the scroll area, which paints the page background and the card shadows beneath the cards.
 * Scrolling, resizing and showing lead back to scrollViewDidChange(), which tells the cards what
 * is visible. Focus and scroll requests that arrive too early are stored and served by a later
 * layout or by the show event. After teardown() the pointers are null, so entry points test
 * m_tornDown or the pointer first.
 */
#include "editor/renderer/EditControllerViewContentProviderView.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "corewidgets/ShadowView.h"
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditHeaderContentControllerView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "freeform/EditFreeformControlsViewContentControllerView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/PlatformAdditions.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <set>

ToolbarPreventingNSScrollView::ToolbarPreventingNSScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // place() computes the document's size itself. A resizable scroll area would stretch the
    // document to the viewport and override that size.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Clicks into the editor end editing instead of focusing the scroll area.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// ---- Document view ----------------------------------------------------------------------------

EditControllerViewContentProviderViewScrollViewDocumentView::
    EditControllerViewContentProviderViewScrollViewDocumentView(
        EditControllerViewContentProviderView *owner)
    : m_owner(owner)
{
    // Starts with an empty size, which setCurrentYScrollPosition() reads as "not laid out yet".
    setGeometry(QRect());
    setAutoFillBackground(false);
}

EditControllerViewContentProviderViewScrollViewDocumentView::
    ~EditControllerViewContentProviderViewScrollViewDocumentView()
{
    teardown();
}

// Runs from the owner's teardown and again from the destructor, so it only resets fields and may
// be repeated. With m_owner null, change and resize events that still arrive before deletion do
// nothing.
void EditControllerViewContentProviderViewScrollViewDocumentView::teardown()
{
    m_tornDown = true;
    m_owner = nullptr;
    m_showsPageBackground = false;
}

// Decides whether a page background is shown at the current width, and in which colour and corner
// radius. The rectangle itself comes from layoutPageBackgroundAnimated(), which relies on
// m_showsPageBackground being up to date and therefore has to run after this.
void EditControllerViewContentProviderViewScrollViewDocumentView::updatePageBackground()
{
    if (m_tornDown || !m_owner || !window())
        return;
    EditControllerView *view = m_owner->editControllerView();
    BaseEditController *controller = view ? view->editController() : nullptr;
    if (!controller)
        return;
    const bool wanted = controller->displayPageBackgroundBehindContentControllersForWidth(width());
    m_showsPageBackground = wanted;
    if (wanted) {
        const bool main = view->isInMainWindow();
        // A non-zero appearance gets translucent black, 60% in the main window and 50% elsewhere.
        // Otherwise the window's tint is used, at 7% or 3%.
        if (CommonColorsHelper::userInterfaceAppearance() != 0) {
            m_pageBackgroundColor = QColor(0, 0, 0);
            m_pageBackgroundColor.setAlphaF(main ? 0.6f : 0.5f);
        } else {
            m_pageBackgroundColor =
                CommonColorsHelper::colorWithAlpha(tintColorIfAvailableOrDefaultColor(this),
                                                   main ? 0.07 : 0.03);
        }
        // The radius follows the control size: a scaling of 1.5 gives 30.
        m_cornerRadius = 20 * controller->controlSizeModeScaling();
    }
    // Also needed when no background is wanted, so that one painted earlier disappears.
    update();
}

// Computes the rectangle from the document's current size and top offset, so both must be set
// first. Example: a 600 x 800 document with offset 40, margins of 20 on each side and an overlap
// of 10 gives x 20, y 40 + 20 + 10 = 70, width 560 and height 760 - 50 = 710, which ends 20 above
// the document's bottom.
void EditControllerViewContentProviderViewScrollViewDocumentView::layoutPageBackgroundAnimated(
    bool animated)
{
    // The rectangle jumps to its new place at once, even when the cards are animated.
    Q_UNUSED(animated)
    if (!m_showsPageBackground || !m_owner)
        return;
    EditControllerView *view = m_owner->editControllerView();
    BaseEditController *controller = view ? view->editController() : nullptr;
    if (!controller)
        return;
    const QMargins m = controller->pageBackgroundMarginsForWidth(width());
    // Just the overlap that leaves the page background in place counts here, whereas
    // topBarOverlap() adds both kinds. The width asked for is that of the edit controller view,
    // not of the document.
    const int overlap = controller->topBarOverlapForWidthWithoutMovingPageBackground(view->width());
    const QRect bounds = rect().adjusted(0, m_contentTopOffset, 0, 0);
    m_pageBackgroundRect = QRectF(bounds.x() + m.left(), bounds.y() + m.top() + overlap,
                                  bounds.width() - m.left() - m.right(),
                                  bounds.height() - (m.top() + m.bottom() + overlap));
    update();
}

void EditControllerViewContentProviderViewScrollViewDocumentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is invalid before the first layout, and also when the margins use up the whole
    // document; nothing is filled then.
    if (m_showsPageBackground && m_pageBackgroundRect.isValid()) {
        QPainterPath path;
        path.addRoundedRect(m_pageBackgroundRect, m_cornerRadius, m_cornerRadius);
        painter.fillPath(path, m_pageBackgroundColor);
    }
    // The shadows of the cards lie outside them, so they are painted here, below the cards.
    const QRect exposed = painter.clipBoundingRect().toAlignedRect();
    for (QObject *child : children()) {
        auto *card = qobject_cast<BaseDecoratedEditContentControllerView *>(child);
        if (!card || !card->isVisible() || !card->backgroundView())
            continue;
        const BaseDecoratedEditContentControllerViewLook look = card->backgroundView()->look();
        if (look.headerBandOnly || look.shadowOpacity <= 0)
            continue;
        const QRect frame = card->geometry();
        // The frame is grown by 12 pixels because a shadow can need repainting while its card lies
        // outside the exposed area. An empty exposed rectangle is taken as "no limit known", and
        // then no card is skipped.
        if (!exposed.isEmpty() && !exposed.intersects(frame.adjusted(-12, -12, 12, 12)))
            continue;
        QColor color = look.shadowColor;
        // setAlphaF() expects a value from 0 to 1, so the opacity is clamped; it replaces whatever
        // alpha the shadow colour carried.
        color.setAlphaF(float(std::clamp(look.shadowOpacity, 0.0, 1.0)));
        ShadowView::paintRoundedRectShadow(painter, QRectF(frame), look.cornerRadius,
                                           look.shadowRadius, color, look.shadowOffset);
    }
}

void EditControllerViewContentProviderViewScrollViewDocumentView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The background colour depends on whether the window is the main one and on the current tint,
    // so activation and palette changes both require a new one.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        updatePageBackground();
}

void EditControllerViewContentProviderViewScrollViewDocumentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Whether a background is wanted depends on the width, so it is decided again on each resize.
    updatePageBackground();
}

// ---- Content provider view --------------------------------------------------------------------

EditControllerViewContentProviderView::EditControllerViewContentProviderView(
    const QRect &frame, EditControllerView *editControllerView,
    EditControllerContentProvider *contentProvider)
    : QWidget(editControllerView)
    , m_editControllerView(editControllerView)
    , m_editController(editControllerView ? editControllerView->editController() : nullptr)
    , m_provider(contentProvider)
{
    setGeometry(frame);
    // The delegate registration is undone in teardown() or, earlier, in
    // willBeginOrderOutAnimation(). Otherwise the controller would keep a pointer to a dead view.
    if (m_editController)
        m_editController->addDelegate(this);
    m_scrollView = new ToolbarPreventingNSScrollView(this);
    m_scrollView->setGeometry(rect());
    m_documentView = new EditControllerViewContentProviderViewScrollViewDocumentView(this);
    // setWidget() reparents the document view and gives its ownership to the scroll area, which is
    // why teardown() does not delete it.
    m_scrollView->setWidget(m_documentView);
    // Fires for user scrolling, for each step of a scroll animation and for the jumps that come
    // from a changed scroll range, so the cards hear of all of them in one place.
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidChange(); });
    // Prepares the layouters only. The card views are created by rebuildContentControllerViews().
    updateLayoutStrategiesIfNecessary();
}

EditControllerViewContentProviderView::~EditControllerViewContentProviderView()
{
    teardown();
}

BaseEditController *EditControllerViewContentProviderView::editController() const
{
    return m_editController;
}

// Releases everything once; later calls, including the one from the destructor, return at the
// flag.
void EditControllerViewContentProviderView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so that calls arriving during the teardown, such as a
    // scroll change, return early instead of using half-released members.
    m_tornDown = true;
    m_dragTypes.clear();
    setAcceptDrops(false);
    for (const auto &layouter : std::as_const(m_layouters))
        layouter->teardown();
    m_layouters.clear();
    m_layoutAnimator.reset();
    if (m_editController)
        m_editController->removeDelegate(this);
    m_editController = nullptr;
    m_editControllerView = nullptr;
    m_provider = nullptr;
    // The lists are emptied before the views are destroyed, so code called back from a view's
    // teardown finds no pointer to a view that is already deleted.
    const std::vector<BaseEditContentControllerView *> views = m_views;
    m_views.clear();
    m_sectionViews.clear();
    for (BaseEditContentControllerView *view : views) {
        view->teardown();
        delete view;
    }
    if (m_documentView) {
        m_documentView->teardown();
        m_documentView = nullptr; // deleted with the scroll view
    }
    if (m_scrollView) {
        m_scrollView->hide();
        // Deferred deletion lets this run from within an event handler of the scroll area or its
        // children. The document view goes with it.
        m_scrollView->deleteLater();
        m_scrollView = nullptr;
    }
}

QStringList EditControllerViewContentProviderView::sectionIdentifiers() const
{
    return m_editController ? m_editController->sectionIdentifiers() : QStringList();
}

std::vector<BaseEditContentControllerView *>
EditControllerViewContentProviderView::viewsOfSection(const QString &identifier) const
{
    // Returns a copy, which is empty for an unknown section and unaffected by later rebuilds.
    return m_sectionViews.value(identifier);
}

// Matches by controller identity, which is what lets a rebuild reuse the view of a controller that
// stays. Returns null when the controller has no view.
BaseEditContentControllerView *
EditControllerViewContentProviderView::findEditContentControllerViewForEditContentController(
    const BaseEditContentController *c) const
{
    for (BaseEditContentControllerView *view : m_views)
        if (view->editContentController() == c)
            return view;
    return nullptr;
}

// Picks the view class from the dynamic type of the controller; the first matching cast wins.
// Returns null for other types, and rebuildContentControllerViews() then leaves that controller
// out. The new view is in m_views but in no section yet; the caller assigns that.
BaseEditContentControllerView *
EditControllerViewContentProviderView::createContentControllerViewForEditContentController(
    const std::shared_ptr<BaseEditContentController> &c)
{
    BaseEditContentControllerView *view = nullptr;
    if (dynamic_cast<BaseEditFreeformControlsViewContentController *>(c.get()))
        view = new EditFreeformControlsViewContentControllerView;
    else if (dynamic_cast<BaseEditListContentController *>(c.get()))
        view = new EditListContentControllerView;
    else if (dynamic_cast<BaseEditHeaderContentController *>(c.get()))
        view = new EditHeaderContentControllerView;
    if (!view)
        return nullptr;
    view->setParent(m_documentView);
    view->initWithEditContentController(c, this);
    m_views.push_back(view);
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    view->show();
    return view;
}

// Takes the view out of both lists before deleting it, so neither keeps a dangling pointer. The
// section is looked up by the identifier stored in the view, which must therefore match the list
// it is in. The caller's pointer is invalid afterwards.
void EditControllerViewContentProviderView::removeEditContentControllerView(
    BaseEditContentControllerView *view)
{
    auto section = m_sectionViews.find(view->sectionIdentifier());
    if (section != m_sectionViews.end()) {
        auto &list = section.value();
        list.erase(std::remove(list.begin(), list.end(), view), list.end());
        if (list.empty())
            m_sectionViews.erase(section);
    }
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->setParent(nullptr);
    view->teardown();
    delete view;
}

// Brings the views in line with the provider while keeping existing ones. Each view in use is
// moved to the end of m_views, so the kept ones end up in provider order. Example: with views A,
// B, C and a provider listing C, A, D, the list becomes B, C, A, D, and removing the unused B
// leaves C, A, D.
void EditControllerViewContentProviderView::rebuildContentControllerViews()
{
    if (m_tornDown || !m_provider)
        return;
    std::set<BaseEditContentControllerView *> kept;
    for (const BaseEditContentControllerPtr &c : m_provider->contentControllers()) {
        const QString section = c->sectionIdentifier();
        BaseEditContentControllerView *view =
            findEditContentControllerViewForEditContentController(c.get());
        if (view) {
            m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
            m_views.push_back(view);
        } else {
            view = createContentControllerViewForEditContentController(c);
            if (!view)
                continue;
        }
        kept.insert(view);
        // A null identifier marks a view that was just created. A reused view whose controller
        // changed section must leave its old list, or it would be placed twice.
        if (!view->sectionIdentifier().isNull() && view->sectionIdentifier() != section) {
            auto &old = m_sectionViews[view->sectionIdentifier()];
            old.erase(std::remove(old.begin(), old.end(), view), old.end());
        }
        auto &list = m_sectionViews[section];
        // Removing and appending puts the section's list into provider order too, and prevents
        // duplicates.
        list.erase(std::remove(list.begin(), list.end(), view), list.end());
        list.push_back(view);
        view->setSectionIdentifier(section);
    }
    // Iterates over a copy because removeEditContentControllerView() erases from m_views.
    const std::vector<BaseEditContentControllerView *> all = m_views;
    for (BaseEditContentControllerView *view : all)
        if (!kept.count(view))
            removeEditContentControllerView(view);
    for (BaseEditContentControllerView *view : std::vector(m_views))
        view->updateIfNecessary();
    // The drag types and the delegate come last, when the set of views is final.
    updateDragTypes();
    if (m_editControllerView && m_editControllerView->delegate())
        m_editControllerView->delegate()->editControllerViewDidRebuildContentControllerViews(
            m_editControllerView);
}

// Keeps one layouter per section and replaces them all when there are none, when the control size
// mode changed, or when a section has no layouter. A section that merely disappeared triggers
// nothing; its layouter stays unused until the next replacement.
void EditControllerViewContentProviderView::updateLayoutStrategiesIfNecessary()
{
    if (!m_editController)
        return;
    const QStringList sections = sectionIdentifiers();
    bool missing = false;
    for (const QString &section : sections)
        if (!m_layouters.contains(section))
            missing = true;
    if (!m_layouters.isEmpty() && m_layouterSizeMode == m_editController->controlSizeMode() &&
        !missing)
        return;
    for (const auto &layouter : std::as_const(m_layouters))
        layouter->teardown();
    m_layouters.clear();
    m_layouterSizeMode = m_editController->controlSizeMode();
    for (const QString &section : sections) {
        const UserInterfaceLayoutStrategies strategies =
            m_editController->layoutStrategiesForSectionIdentifier(section);
        // Without strategies there is no layouter, and the layout pass counts the section with
        // height 0.
        if (strategies.isEmpty())
            continue;
        auto layouter = std::make_shared<UserInterfaceLayouter>();
        layouter->setLayoutStrategies(strategies);
        m_layouters.insert(section, layouter);
    }
}

int EditControllerViewContentProviderView::topBarOverlap() const
{
    if (!m_editController || !m_editControllerView)
        return 0;
    const int w = m_editControllerView->width();
    // Each part is clamped on its own, so a negative value cannot shorten the other: -5 and 30
    // give 30, not 25.
    return std::max(0, m_editController->topBarOverlapForWidthWithoutMovingPageBackground(w)) +
           std::max(0, m_editController->topBarOverlapForWidthMovingPageBackground(w));
}

int EditControllerViewContentProviderView::contentWidthReduction() const
{
    // Scroll bars that are not transient take room beside the content.
    if (!m_scrollView || m_scrollView->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr,
                                                          m_scrollView))
        return 0;
    // The room is reserved even while the bar is hidden. The content width thus does not change
    // when the bar appears, which could otherwise alter the height that decided about the bar.
    return m_scrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollView);
}

// Measures without moving any view. It does overwrite m_sectionHeights, which is harmless because
// a real layout fills them again before place() reads them.
int EditControllerViewContentProviderView::requiredHeightForAllContentForWidth(int width)
{
    return layoutAndReturnHeightAndReallySetFrames(false, false, width);
}

// Adds the vertical margins and the height each section's layouter reports, and returns the sum;
// margins of 20 + 20 with sections of 100 and 250 give 390. With reallySetFrames the views are
// then placed by place(), which reads the target frames and section heights produced here. Returns
// 0 once the controller is gone.
int EditControllerViewContentProviderView::layoutAndReturnHeightAndReallySetFrames(
    bool reallySetFrames, bool animated, int width)
{
    if (m_tornDown || !m_editController)
        return 0;
    const QMargins m = m_editController->pageBackgroundMarginsForWidth(width);
    // For a width of 600, side margins of 20 each and a scroll bar of 15, the sections get 545.
    // The value can go negative in a very narrow view and is clamped where it is used.
    const int inner = int(width - m.left() - m.right() - contentWidthReduction());
    int height = m.top() + m.bottom();
    for (const QString &section : sectionIdentifiers()) {
        const std::vector<BaseEditContentControllerView *> views = m_sectionViews.value(section);
        const auto layouter = m_layouters.value(section);
        int sectionHeight = 0;
        if (!views.empty() && layouter) {
            std::vector<UserInterfaceLayoutable *> layoutables(views.begin(), views.end());
            sectionHeight = layouter->calculateTargetFramesForLayoutablesAndReturnHeight(
                layoutables, std::max(0, inner), reallySetFrames);
        }
        // Stored for empty sections as well, so that an old height does not push the following
        // sections down in place().
        m_sectionHeights.insert(section, sectionHeight);
        height += sectionHeight;
    }
    if (!reallySetFrames)
        return height;

    if (animated && EditControllerView::animationsEnabled()) {
        // Counts layout animations that overlap. If a second one starts while the first runs, the
        // count is 2; the first completion lowers it to 1 and does nothing more, and the second
        // reaches 0 and assigns the key views.
        ++m_layoutAnimationsStartedCount;
        m_layoutAnimator =
            std::make_unique<ViewAnimator>(true, EditControllerView::defaultAnimationDuration());
        // The completion can arrive after this view has been deleted or torn down, so the handler
        // holds a guarded pointer instead of using this.
        QPointer<EditControllerViewContentProviderView> guard = this;
        m_layoutAnimator->setCompletionHandler([guard] {
            if (!guard || guard->m_tornDown)
                return;
            if (--guard->m_layoutAnimationsStartedCount == 0)
                guard->assignKeyViewsInContentControllersAfterLayout();
        });
        place(height, true, width);
        // The member is emptied before the start, so a layout or teardown triggered from within
        // start() cannot destroy the animator that is running it.
        std::unique_ptr<ViewAnimator> animator = std::move(m_layoutAnimator);
        animator->start();
    } else {
        place(height, false, width);
        // If an animation is still running, its completion assigns the key views instead.
        if (m_layoutAnimationsStartedCount == 0)
            assignKeyViewsInContentControllersAfterLayout();
    }
    return height;
}

// Sizes the document and gives each visible view its frame, then serves one pending scroll or
// focus request. Needs the section heights and target frames of a layout pass for the same width,
// and a controller that is still set.
void EditControllerViewContentProviderView::place(int measuredHeight, bool animated, int width)
{
    updateContentInsets();
    const QMargins m = m_editController->pageBackgroundMarginsForWidth(width);
    const int inner = int(width - m.left() - m.right() - contentWidthReduction());
    const int overlap = topBarOverlap();
    const QMargins insets = m_editControllerView ? m_editControllerView->contentInsets() : QMargins();
    const int topOffset = std::max(0, insets.top() - overlap);
    const int visible = int(height() - insets.bottom() - (insets.top() - overlap));
    // The document is at least as tall as the visible part. Example: height 500, insets of 50
    // above and 10 below, and an overlap of 30 give a top offset of 20 and a visible height of
    // 470. Content of 300 then yields a document of 20 + 470 + 10 = 500, which does not scroll,
    // while content of 800 yields 830.
    const int documentHeight = std::max(measuredHeight, visible);
    // Set before the resize, since a new size can move the scroll bar and so run
    // scrollViewDidChange(), which reads this offset.
    m_documentView->setContentTopOffset(topOffset);
    const QSize documentSize(m.left() + m.right() + std::max(0, inner),
                             topOffset + documentHeight + insets.bottom());
    if (m_documentView->size() != documentSize)
        m_documentView->resize(documentSize);

    int y = m.top() + topOffset;
    for (const QString &section : sectionIdentifiers()) {
        for (BaseEditContentControllerView *view : m_sectionViews.value(section)) {
            BaseEditContentController *c = view->editContentController();
            const bool hidden = !c || c->hidden();
            if (hidden) {
                view->hide();
                // Forgets the old position, so that a view shown again appears directly at its new
                // place instead of sliding there from an outdated frame.
                view->setHasBeenLayoutedBefore(false);
                continue;
            }
            // isHidden() tells whether the view itself was hidden; isVisible() would also be false
            // whenever a parent is not on screen.
            if (view->isHidden())
                view->show();
            const bool animate = animated && view->hasBeenLayoutedBefore();
            // Target frames are relative to their section. With a left margin of 20 and the
            // section starting at 140, a target at (0, 10) lands at (20, 150).
            view->setNewFrame(view->targetFrame().translated(m.left(), y), animate);
            view->layoutIfNecessaryAnimated(animate);
            view->setHasBeenLayoutedBefore(true);
        }
        y += m_sectionHeights.value(section);
    }

    // Runs after the frames are assigned. A controller to scroll to takes precedence over a stored
    // scroll offset, and that over focusing the first control; one layout serves one of them.
    BaseEditContentController *scrollTo =
        m_provider ? m_provider->contentControllerToScrollToVisibleDuringLayout() : nullptr;
    BaseEditContentControllerView *scrollView =
        scrollTo ? findEditContentControllerViewForEditContentController(scrollTo) : nullptr;
    if (scrollView) {
        const bool animate = animated && EditControllerView::animationsEnabled();
        const QVariant element = m_provider->elementInContentControllerToScrollToVisibleDuringLayout();
        auto *list = qobject_cast<EditListContentControllerView *>(scrollView);
        if (!element.isValid()) {
            // No valid element means the whole view is wanted, with 32 pixels of room above and
            // below it.
            scrollRectToVisible(scrollView, scrollView->rect().adjusted(0, -32, 0, 32), animate);
        } else if (list) {
            // A string is a row identifier. Any other value is read as a void pointer and cast to
            // a row, so the provider has to store exactly a BaseEditListContentControllerRow
            // pointer that way.
            if (element.typeId() == QMetaType::QString)
                list->scrollRowWithIdentifierToVisible(element.toString(), animate);
            else
                list->scrollRowToVisible(
                    static_cast<BaseEditListContentControllerRow *>(element.value<void *>()),
                    animate);
        }
        // Without this the next layout would scroll to the same place again. A request whose
        // controller has no view does not get here and stays pending.
        m_provider->flushScrollToVisibleInformation();
    } else if (m_yScrollOffsetToAssignWhenLayouting >= 0) {
        const qint64 position = m_yScrollOffsetToAssignWhenLayouting;
        // Cleared before the call, because setCurrentYScrollPosition() stores the position again
        // if the view is still not visible; clearing afterwards would lose it.
        m_yScrollOffsetToAssignWhenLayouting = -1;
        setCurrentYScrollPosition(position);
    } else if (!m_hasBeenLayoutedBefore && m_provider &&
               !m_provider->contentControllerToMakeKeyViewAfterLayout() &&
               m_editController->isInEditingMode() &&
               m_provider->auxiliaryInformationForRootObject()
                   .value(EditController_ShouldAutomaticallyAssignFirstResponderToFirstKeyView)
                   .toBool() &&
               UserDefaults::standardUserDefaults().boolForKey(QStringLiteral(
                   "shouldAutomaticallyAssignFirstResponderToFirstKeyViewInEditControllers"))) {
        // Reached in the first layout only, while editing, when no controller asked for the focus
        // and both the root object's information and the user default allow it.
        makeFirstKeyViewInFirstControllerKey();
    }
    m_hasBeenLayoutedBefore = true;
}

void EditControllerViewContentProviderView::layoutContentAnimated(bool animated)
{
    if (m_tornDown)
        return;
    if (m_scrollView->geometry() != rect())
        m_scrollView->setGeometry(rect());
    // The frames come first because the page background depends on the document's new size and top
    // offset. The cards are informed last, since their visible part can change even when the
    // scroll value does not.
    layoutAndReturnHeightAndReallySetFrames(true, animated, width());
    m_documentView->updatePageBackground();
    m_documentView->layoutPageBackgroundAnimated(animated);
    scrollViewDidChange();
}

void EditControllerViewContentProviderView::updateContentInsets()
{
    // The scroll area has no insets of its own: the document starts with the part of the top
    // inset that is not overlapped by the top bars (see place()). Only its scroll bar keeps
    // clear of the bars the document scrolls under.
    if (!m_scrollView || !m_editControllerView)
        return;
    const QMargins insets = m_editControllerView->contentInsets();
    PlatformAdditions::setScrollerInsets(
        m_scrollView, QMargins(0, std::max(0, insets.top() - topBarOverlap()), 0, insets.bottom()));
}

// Measured from where the content starts, not from the document's edge: with a top offset of 20, a
// scroll value of 0 is position -20 and a value of 20 is position 0.
qint64 EditControllerViewContentProviderView::currentYScrollPosition() const
{
    if (!m_scrollView || !m_documentView)
        return 0;
    return qint64(m_scrollView->verticalScrollBar()->value()) - m_documentView->contentTopOffset();
}

void EditControllerViewContentProviderView::setCurrentYScrollPosition(qint64 position)
{
    // Negative positions are ignored; -1 in m_yScrollOffsetToAssignWhenLayouting means that
    // nothing is waiting.
    if (position < 0 || m_tornDown)
        return;
    // Before it is shown the scroll area knows no scroll range yet; the position waits for the
    // first layout after that.
    if (m_documentView->size().isEmpty() || !isVisible()) {
        m_yScrollOffsetToAssignWhenLayouting = position;
        return;
    }
    m_scrollView->verticalScrollBar()->setValue(int(position + m_documentView->contentTopOffset()));
}

bool EditControllerViewContentProviderView::isScrolledToTopExcludingTopOverlap() const
{
    const int insetTop = m_editControllerView ? m_editControllerView->contentInsets().top() : 0;
    // With a top inset of 50 and an overlap of 30 the offset is 20, so at the top this is -20 + 50
    // - 30 = 0. After scrolling by 5 pixels it is 5, which no longer counts as the top.
    return int(currentYScrollPosition() + insetTop - topBarOverlap()) < 1;
}

// Tells each card about the new visible part and how far the content has moved under the top
// inset, using the same sum as isScrolledToTopExcludingTopOverlap(). The loop runs over a copy, so
// a change to m_views made by a card does not invalidate it.
void EditControllerViewContentProviderView::scrollViewDidChange()
{
    if (m_tornDown)
        return;
    const int insetTop = m_editControllerView ? m_editControllerView->contentInsets().top() : 0;
    const int insettedTop = int(insetTop + currentYScrollPosition() - topBarOverlap());
    for (BaseEditContentControllerView *view : std::vector(m_views)) {
        view->visibleRectDidChange();
        view->possiblyChangeLayoutForChangedScrollPositionFromInsettedTop(insettedTop);
    }
    if (m_editControllerView && m_editControllerView->delegate())
        m_editControllerView->delegate()->editControllerViewDidChangeScrollPosition(
            m_editControllerView);
}

void EditControllerViewContentProviderView::visibleRectMightHaveBeenChanged()
{
    scrollViewDidChange();
}

// Returns the visible part in the view's own coordinates, or an empty rectangle for null, for a
// view outside the document or for one scrolled out of sight. Example: with scroll value 300 and a
// scroll area 500 high, a view at y 250 that is 200 high shows its rows from 50 on, a height of
// 150.
QRect EditControllerViewContentProviderView::visibleRectOfView(const QWidget *view) const
{
    if (!view || !m_scrollView || !m_documentView ||
        (view != m_documentView && !m_documentView->isAncestorOf(view)))
        return QRect();
    // From the scroll position and the scroll area's size, which are right even before the
    // viewport has been laid out (a hidden widget gets its resize events only when shown).
    const QRect inDocument(0, m_scrollView->verticalScrollBar()->value(), m_documentView->width(),
                           m_scrollView->height());
    const QPoint origin = view == m_documentView
                              ? inDocument.topLeft()
                              : view->mapFrom(m_documentView, inDocument.topLeft());
    return QRect(origin, inDocument.size()).intersected(view->rect());
}

// Scrolls by the smallest distance that brings the rectangle into view, and not at all if it
// already is. The view must lie inside the document view, whose coordinates are used.
void EditControllerViewContentProviderView::scrollRectToVisible(QWidget *view, const QRect &rect,
                                                                bool animated)
{
    if (!view || !m_documentView)
        return;
    const QRect inDocument(view->mapTo(m_documentView, rect.topLeft()), rect.size());
    QScrollBar *bar = m_scrollView->verticalScrollBar();
    const int viewportHeight = m_scrollView->viewport()->height();
    int target = bar->value();
    // QRect::bottom() is the last row inside, hence the + 1. With value 100 and a viewport of 400,
    // a rectangle from 450 to 550 gives min(450, 150) = 150. One that is 600 high gives min(450,
    // 650) = 450, so the top wins when it does not fit.
    if (inDocument.top() < target)
        target = inDocument.top();
    else if (inDocument.bottom() + 1 > target + viewportHeight)
        target = std::min(inDocument.top(), inDocument.bottom() + 1 - viewportHeight);
    // Clamped before the comparison, so that a target the bar cannot reach does not start an
    // animation that goes nowhere.
    target = std::clamp(target, bar->minimum(), bar->maximum());
    if (target == bar->value())
        return;
    if (animated && EditControllerView::animationsEnabled()) {
        auto *animation = new QPropertyAnimation(bar, "value", bar);
        // The duration is given in seconds and Qt wants milliseconds, so 0.25 becomes 250.
        animation->setDuration(int(EditControllerView::defaultAnimationDuration() * 1000));
        animation->setEndValue(target);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        bar->setValue(target);
    }
}

bool EditControllerViewContentProviderView::makeFirstKeyViewInFirstControllerKey()
{
    // Goes through the views in provider order, as left by the rebuild, and stops at the first one
    // that accepts the focus.
    for (BaseEditContentControllerView *view : std::vector(m_views))
        if (view->makeFirstControlKeyView())
            return true;
    return false;
}

void EditControllerViewContentProviderView::assignKeyViewsInContentControllersAfterLayout()
{
    if (!m_provider)
        return;
    BaseEditContentController *c = m_provider->contentControllerToMakeKeyViewAfterLayout();
    // Before the view is on screen (a popover laid out before it opens) the request waits for
    // the showing: a focus given now would be lost when the window comes up.
    if (c && !isVisible()) {
        // Returns without flushing, so the provider still holds the request when showEvent()
        // repeats the call.
        m_keyViewWaitsForShowing = true;
        return;
    }
    if (c) {
        if (BaseEditContentControllerView *view =
                findEditContentControllerViewForEditContentController(c))
            view->makeKeyViewWithUserInfo(
                m_provider->userInfoForContentControllerToMakeKeyViewAfterLayout());
    }
    // Flushed even if no view was found for the controller, so an old request cannot take the
    // focus in a later layout.
    m_provider->flushContentControllersToMakeKey();
}

void EditControllerViewContentProviderView::willBeginOrderOutAnimation()
{
    // A leaving view hears nothing more from the controller; its provider may go before it.
    if (m_editController)
        m_editController->removeDelegate(this);
    // With the controller null, later layout calls return before moving anything, so the cards
    // keep their frames while the view leaves. teardown() copes with the pointers being null
    // already.
    m_editController = nullptr;
    m_provider = nullptr;
    for (BaseEditContentControllerView *view : std::vector(m_views))
        view->willBeginOrderOutAnimationOfContentProviderView();
}

void EditControllerViewContentProviderView::willBeginOrderInAnimation()
{
    for (BaseEditContentControllerView *view : std::vector(m_views))
        view->willBeginOrderInAnimationOfContentProviderView();
}

void EditControllerViewContentProviderView::didEndOrderInAnimation()
{
    ++m_orderInAnimationsEnded;
    for (BaseEditContentControllerView *view : std::vector(m_views))
        view->didEndOrderInAnimationOfContentProviderView();
}

void EditControllerViewContentProviderView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A waiting scroll position is applied by place(), so a whole layout is needed. Otherwise it
    // is enough to report the visible part, which showing has changed.
    if (m_yScrollOffsetToAssignWhenLayouting >= 0)
        layoutContentAnimated(false);
    else
        scrollViewDidChange();
    if (m_keyViewWaitsForShowing) {
        m_keyViewWaitsForShowing = false;
        QPointer<EditControllerViewContentProviderView> self(this);
        // The zero timer runs once control is back in the event loop, after the show has been
        // handled. The view can be torn down by then, which is checked again.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->m_tornDown)
                self->assignKeyViewsInContentControllersAfterLayout();
        });
    }
}

void EditControllerViewContentProviderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scroll area pointer is null after teardown, while resize events can still arrive.
    if (m_tornDown)
        return;
    m_scrollView->setGeometry(rect());
    layoutContentAnimated(m_editControllerView &&
                          m_editControllerView->animateContentControllersOnFrameChange());
}

void EditControllerViewContentProviderView::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    if (m_editControllerView)
        m_editControllerView->commitEditingInControls();
}

void EditControllerViewContentProviderView::editControllerDidUpdateContentProvider(
    BaseEditController *, EditControllerContentProvider *provider)
{
    // The notice names the provider it concerns; one for another provider, or any after this view
    // gave up its own, is ignored.
    if (m_tornDown || provider != m_provider)
        return;
    // The layout needs both the layouters and the views, so it comes last.
    updateLayoutStrategiesIfNecessary();
    rebuildContentControllerViews();
    layoutContentAnimated(EditControllerView::animationsEnabled());
}

void EditControllerViewContentProviderView::editControllerDidChangeControlSizeMode(
    BaseEditController *)
{
    if (m_tornDown)
        return;
    // The views stay as they are. New layouters are made for the new size mode, and the result is
    // applied without animation.
    updateLayoutStrategiesIfNecessary();
    layoutContentAnimated(false);
}

// A click beside the cards first ends editing; only when no control in this window has the focus
// does it count as a click into empty space. The window itself and the widget that receives the
// focus after editing do not count as such controls. While a floating widget is open in the window
// the click does nothing.
void EditControllerViewContentProviderView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_tornDown || !m_editController)
        return;
    if (BaseFloatingWidget::isAnyWidgetVisibleInWindow(window()))
        return;
    QWidget *focus = QApplication::focusWidget();
    QWidget *resign = m_editControllerView
                          ? m_editControllerView->viewToSetAsFirstResponderWhenWantingToResignFirstResponder()
                          : nullptr;
    if (focus && focus->window() == window() && focus != window() && focus != resign) {
        m_editControllerView->resignFirstResponderInWindow();
        return;
    }
    m_editController->didClickIntoEmptySpaceBetweenContentControlls();
}

void EditControllerViewContentProviderView::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted like the press, so the release does not travel on to the parent widget.
    event->accept();
}

// Collects the types of all controllers without duplicates. With none, drops are switched off and
// Qt sends this view no drag events, so this has to run again whenever the set of controllers
// changes.
void EditControllerViewContentProviderView::updateDragTypes()
{
    QStringList types;
    if (m_provider) {
        for (const BaseEditContentControllerPtr &c : m_provider->contentControllers())
            for (const QString &type : c->draggingTypesToForwardForGlobalDragDrop())
                if (!types.contains(type))
                    types.append(type);
    }
    m_dragTypes = types;
    setAcceptDrops(!types.isEmpty());
}

// Returns the controllers, in provider order, that handle at least one format of the data. The
// pointers are borrowed from the provider and are meant for the current event only.
std::vector<BaseEditContentController *>
EditControllerViewContentProviderView::controllersForDrag(const QMimeData *data) const
{
    std::vector<BaseEditContentController *> result;
    if (!m_provider || !data)
        return result;
    const QStringList formats = data->formats();
    for (const BaseEditContentControllerPtr &c : m_provider->contentControllers()) {
        const QStringList types = c->draggingTypesToForwardForGlobalDragDrop();
        if (std::any_of(types.begin(), types.end(),
                        [&](const QString &t) { return formats.contains(t); }))
            result.push_back(c.get());
    }
    return result;
}

void EditControllerViewContentProviderView::dragEnterEvent(QDragEnterEvent *event)
{
    for (BaseEditContentController *c : controllersForDrag(event->mimeData())) {
        const Qt::DropAction action = c->draggingEntered(event->mimeData());
        if (action != Qt::IgnoreAction) {
            // The controller's answer can differ from the proposed action, so it is set explicitly
            // before accepting. The first controller with an answer decides, and later ones are
            // not asked.
            event->setDropAction(action);
            event->accept();
            return;
        }
    }
    event->ignore();
}

void EditControllerViewContentProviderView::dragMoveEvent(QDragMoveEvent *event)
{
    // The controllers are not asked again while the drag moves; what dragEnterEvent() decided
    // holds for the whole view.
    event->accept();
}

void EditControllerViewContentProviderView::dropEvent(QDropEvent *event)
{
    const std::vector<BaseEditContentController *> controllers =
        controllersForDrag(event->mimeData());
    bool prepared = false;
    for (BaseEditContentController *c : controllers)
        if ((prepared = c->prepareForDragOperation(event->mimeData())))
            break;
    if (prepared) {
        // Nothing is performed unless a controller has prepared. The matching controllers are then
        // tried in order, and the first that performs the operation ends the drop; if none does,
        // the event is ignored.
        for (BaseEditContentController *c : controllers) {
            if (c->performDragOperation(event->mimeData())) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    event->ignore();
}
