/*
 * Builds the bar and its controls once, then follows the filter in two steps. The update step
 * rebuilds the list of sub views in the filter's order, reusing the views the editor hands out;
 * the layout step measures that list and places it, so it needs the update first. User actions
 * take the other way: a new combination is passed to the editor's controller, and a drag asks here
 * for the group and index under the pointer. Views move between groups by reparenting, so the
 * parent widget tells which group holds a view now.
 */
#include "search/EditCompoundFilterView.h"

#include "search/EditCompoundFilterBarView.h"
#include "search/EditCompoundFilterCompoundModeView.h"
#include "search/EditFilterDragView.h"
#include "search/EditFiltersView.h"
#include "search/EditFiltersViewAddFilterWidget.h"

#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace {

QIcon tintedIcon(const QString &name, const QColor &color)
{
    // The image is requested at 40 by 40, twice ButtonImageSize in each direction.
    return QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        TQDrawing_ImagesHelper::imageNamed(name, QSize(40, 40)), color)));
}

} // namespace

EditCompoundFilterView::EditCompoundFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter,
                                               EditFiltersView *editFiltersView)
    : EditBaseFilterView(std::move(filter), editFiltersView)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover reactions
    // depend on them.
    setMouseTracking(true);
    setupBarView();
}

EditCompoundFilterView::~EditCompoundFilterView()
{
    // In a destructor the call is bound to this class's version. It runs while the child widgets
    // still exist, since QWidget deletes them later; after an earlier teardown the list is empty
    // and no sub view is ended twice.
    teardown();
}

void EditCompoundFilterView::teardown()
{
    // Views that another group took over in the last pass are no longer ours to end.
    for (EditBaseFilterView *view : std::as_const(m_subFilterViews))
        if (view->parentWidget() == this)
            view->teardown();
    m_subFilterViews.clear();
    EditBaseFilterView::teardown();
}

QueryObjectsControllerCompoundFilter *EditCompoundFilterView::compoundFilter() const
{
    // Null when the filter is missing or of another kind, so callers test the result before using
    // it.
    return dynamic_cast<QueryObjectsControllerCompoundFilter *>(filter());
}

void EditCompoundFilterView::setupBarView()
{
    QueryObjectsControllerCompoundFilter *compound = compoundFilter();
    // Fixed at construction: the root is the group whose filter has no parent. It gets neither
    // grip nor remove button, so both members stay null there and need a test before they are
    // dereferenced.
    m_isRoot = compound && !compound->parentFilter();
    // The bar comes first because the other controls become its children; their positions are
    // therefore in the bar's coordinates.
    m_barView = new EditCompoundFilterBarView(this);
    m_barView->setCompoundFilterType(compound ? compound->compoundFilterType() : 0);
    if (!m_isRoot) {
        m_dragView = createFilterDragView();
        m_dragView->setParent(m_barView);
    }
    m_addFilterButton = createAddFilterButton();
    m_compoundModeView = new EditCompoundFilterCompoundModeView(this);
    m_compoundModeView->setParent(m_barView);
    if (compound)
        m_compoundModeView->setCompoundModeString(compound->shortLabel());
    if (!m_isRoot) {
        m_removeFilterButton = createRemoveFilterButton();
        m_removeFilterButton->setParent(m_barView);
    }
    // Comes last, as it only colours the controls that exist by now.
    updateButtonsTintColor();
}

void EditCompoundFilterView::updateButtonsTintColor()
{
    if (m_removeFilterButton)
        m_removeFilterButton->setIcon(tintedIcon(QStringLiteral("RemoveFilter"), Qt::white));
    if (m_dragView)
        m_dragView->setDragImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditFilterDragViewIcon"), QSize(40, 40)), Qt::white));
    if (m_addFilterButton)
        m_addFilterButton->setIcon(tintedIcon(QStringLiteral("AddFilter"), Qt::white));
}

QToolButton *EditCompoundFilterView::createAddFilterButton()
{
    auto *button = new QToolButton(m_barView);
    button->setAutoRaise(true);
    // A click must not take the keyboard focus away from a text field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(ButtonImageSize, ButtonImageSize));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    button->setToolTip(L10n::app(QStringLiteral("_EditFilters_AddFilterToolTip"), QStringLiteral("SearchPaneStrings")));
    // The layout reads the button's current height to work out the bar's height, so the size has
    // to be set before the first pass.
    button->resize(ButtonImageSize, ButtonImageSize);
    connect(button, &QToolButton::clicked, this, &EditCompoundFilterView::openAddFilterWidget);
    return button;
}

void EditCompoundFilterView::openAddFilterWidget()
{
    if (!editFiltersView() || !compoundFilter())
        return;
    // A click on the button while its widget is open closes that widget and ends here instead of
    // opening it again.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(m_addFilterButton))
        return;
    auto widget = std::make_shared<EditFiltersViewAddFilterWidget>(editFiltersView(), compoundFilter());
    widget->showAttachedToView(m_addFilterButton, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void EditCompoundFilterView::changedCompoundMode(QAction *item)
{
    QueryObjectsControllerCompoundFilter *compound = compoundFilter();
    if (!item || !compound || !editFiltersView())
        return;
    const int type = item->data().toInt();
    // Picking the current combination again sends nothing to the controller.
    if (type == compound->compoundFilterType())
        return;
    // The bar changes colour at once; the label's text follows when an update or layout pass reads
    // the filter again.
    m_barView->setCompoundFilterType(type);
    editFiltersView()->editFiltersController()->changeCompoundFilterTypeForCompoundFilter(compound, type);
}

void EditCompoundFilterView::addSubFilterView(EditBaseFilterView *view, int index)
{
    if (!view)
        return;
    // An index out of range means the end: 5 or -1 in a list of two both become 2.
    if (index < 0 || index > m_subFilterViews.size())
        index = int(m_subFilterViews.size());
    m_subFilterViews.insert(index, view);
    if (view->parentWidget() != this) {
        view->setParent(this);
        // The old position was in another parent's coordinates, so the next layout must treat the
        // view as new rather than move it from there.
        view->setProperty(PlacedProperty, false);
    }
}

void EditCompoundFilterView::removeSubFilterView(EditBaseFilterView *view)
{
    // A view that isn't in this group's list is left untouched, even if it is a child widget.
    if (!view || !m_subFilterViews.removeOne(view))
        return;
    view->hide();
    // The view is detached but not deleted. Without a parent it would count as a window of its
    // own, so it is hidden first.
    view->setParent(nullptr);
}

bool EditCompoundFilterView::replaceSubFilterView(EditBaseFilterView *view, EditBaseFilterView *replacement)
{
    const int index = view ? int(m_subFilterViews.indexOf(view)) : -1;
    // The replacement may not be in the list already, or it would be laid out twice in the same
    // column.
    if (!view || !replacement || view == replacement || index < 0 || m_subFilterViews.contains(replacement)) {
        qWarning() << "replaceSubFilterView failed";
        return false;
    }
    // Only the list entry changes: unlike addSubFilterView(), this neither reparents a view nor
    // resets its placed mark.
    m_subFilterViews[index] = replacement;
    return true;
}

int EditCompoundFilterView::indexOfSubFilterView(EditBaseFilterView *view) const
{
    return int(m_subFilterViews.indexOf(view));
}

void EditCompoundFilterView::updateSubFilterViewsUsingEditFiltersView(EditFiltersView *editFiltersView)
{
    QueryObjectsControllerCompoundFilter *compound = compoundFilter();
    // The old list is kept to find what is left over. With views A and B and a filter now holding
    // A and C, the new list is A, C and B remains here. Without a filter or an editor every old
    // view remains and the group ends up empty.
    QList<EditBaseFilterView *> oldViews = m_subFilterViews;
    m_subFilterViews.clear();
    if (compound && editFiltersView) {
        m_barView->setCompoundFilterType(compound->compoundFilterType());
        m_compoundModeView->setCompoundModeString(compound->shortLabel());
        for (const auto &sub : compound->subFilters()) {
            EditBaseFilterView *view = editFiltersView->getOrCreateFilterViewForFilter(sub);
            if (!view)
                continue;
            // Nested groups update first and may take views from this one; the parent test on the
            // leftovers below relies on that.
            view->updateSubFilterViewsUsingEditFiltersView(editFiltersView);
            if (view->parentWidget() != this) {
                view->setParent(this);
                view->setProperty(PlacedProperty, false);
            }
            m_subFilterViews.append(view);
            oldViews.removeOne(view);
        }
    }
    // Views of filters that left this group: the editor drops them at the end of the pass
    // unless another group took them meanwhile.
    for (EditBaseFilterView *view : std::as_const(oldViews)) {
        // If B moved into a nested group, it already has that group as parent and must not be
        // hidden or detached.
        if (view->parentWidget() == this) {
            view->hide();
            view->setParent(nullptr);
        }
    }
    showPlaceholderText(m_subFilterViews.isEmpty());
}

void EditCompoundFilterView::createPlaceholderTextField()
{
    m_placeholderTextField = new QLabel(this);
    m_placeholderTextField->setGeometry(0, 0, 100, 100);
    m_placeholderTextField->setText(
        L10n::core(QStringLiteral("_Scopes_EditScopes_CompoundFilter_NoFilterAdded_Placeholder_Key"),
                   QStringLiteral("CoreScopes")));
    m_placeholderTextField->setAlignment(Qt::AlignCenter);
    m_placeholderTextField->setWordWrap(true);
    m_placeholderTextField->setFont(TQDrawing_FontHelper::systemFontOfSize(12));
    // The hint lies over the group's free area, and mouse events have to reach the group beneath
    // it.
    m_placeholderTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_placeholderTextField->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    m_placeholderTextField->setPalette(palette);
    // Starts invisible so that the first showPlaceholderText(true) has something to fade in from.
    ViewAnimator::setAlphaDirectly(m_placeholderTextField, 0);
}

void EditCompoundFilterView::showPlaceholderText(bool show)
{
    // The label is made when a group is first found empty; a group that never was empty has none.
    if (show && !m_placeholderTextField)
        createPlaceholderTextField();
    if (!m_placeholderTextField)
        return;
    // A child added to a visible parent stays hidden until shown. The way back only fades to 0 and
    // leaves the label in place.
    if (show)
        m_placeholderTextField->show();
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(m_placeholderTextField, show ? 1.0 : 0.0);
}

int EditCompoundFilterView::layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated)
{
    EditFiltersView *editor = editFiltersView();
    // The column of sub filters.
    const int subWidth = width - SubFilterInset;
    // y is the top of the next view, while columnHeight leaves out the gap after the last one:
    // heights of 30 and 50 put the views at 0 and 38 and give a column of 88, not 96.
    int y = 0;
    int columnHeight = 0;
    for (int i = 0; i < m_subFilterViews.size(); ++i) {
        EditBaseFilterView *view = m_subFilterViews[i];
        // Measured first because the view's frame needs its height; the second call then places
        // its contents inside that frame.
        const int h = view->layoutSubViewsAndReturnHeightForWidth(subWidth, false, false);
        if (setFrames) {
            placeAppearingView(view, QRect(SubFilterInset, y, subWidth, h));
            view->layoutSubViewsAndReturnHeightForWidth(subWidth, true, animated);
        }
        columnHeight += h + (i > 0 ? Spacing : 0);
        y += h + Spacing;
    }

    // The bar's height from its controls.
    if (QueryObjectsControllerCompoundFilter *compound = compoundFilter())
        m_compoundModeView->setCompoundModeString(compound->shortLabel());
    // The size depends on the text, so the label is refreshed before it is measured.
    const QSize modeSize = m_compoundModeView->requiredSizeForWidth(20);
    QList<int> controlHeights;
    if (m_dragView)
        controlHeights << m_dragView->height();
    controlHeights << m_addFilterButton->height() << modeSize.height();
    if (m_removeFilterButton)
        controlHeights << m_removeFilterButton->height();
    // One gap above the first control and one below each: a root bar with a button of 20 and a
    // label of 44 needs 8 + 28 + 52 = 88.
    int barHeight = Spacing;
    for (int i = 0; i < controlHeights.size(); ++i)
        barHeight += controlHeights[i] + Spacing;
    // A short or empty column still leaves the bar room for all its controls.
    const int height = std::max(columnHeight, barHeight);

    if (setFrames) {
        const int barWidth = EditCompoundFilterBarView::BarWidth;
        // The first time the frame is set directly, otherwise the bar would be seen moving out of
        // the provisional geometry from its constructor.
        if (m_barView->property(PlacedProperty).toBool() && editor)
            editor->moveView(m_barView, QRect(0, 0, barWidth, height));
        else
            ViewAnimator::setFrameDirectly(m_barView, QRect(0, 0, barWidth, height));
        m_barView->setProperty(PlacedProperty, true);
        m_barView->show();
        // Keeps the bar beneath its siblings, the sub views and the hint.
        m_barView->lower();

        // A control 20 wide in the bar of 36 gets x = 8.
        auto centredX = [&](int w) { return int(std::lround((barWidth - w) / 2.0)); };
        int pen = Spacing;
        if (m_dragView) {
            placeControl(m_dragView, QRect(QPoint(centredX(m_dragView->width()), Spacing), m_dragView->size()));
            pen = m_dragView->height() + 2 * Spacing;
        }
        placeControl(m_addFilterButton, QRect(QPoint(centredX(m_addFilterButton->width()), pen), m_addFilterButton->size()));
        pen += m_addFilterButton->height() + Spacing;
        int lowerLimit = height - Spacing;
        if (m_removeFilterButton) {
            // The remove button is set from the bottom up, the grip and add button from the top
            // down; the label takes the middle of what remains.
            const int removeY = (height - Spacing) - m_removeFilterButton->height();
            placeControl(m_removeFilterButton,
                         QRect(QPoint(centredX(m_removeFilterButton->width()), removeY), m_removeFilterButton->size()));
            lowerLimit = removeY - Spacing;
        }
        // With a height of 150, a grip and buttons of 20 and a label of 44, the free stretch runs
        // from 64 to 114 and the label starts at 67. As the height is at least barHeight, the
        // stretch is never shorter than the label.
        placeControl(m_compoundModeView,
                     QRect(centredX(modeSize.width()), pen + (lowerLimit - pen - modeSize.height()) / 2,
                           modeSize.width(), modeSize.height()));

        if (m_placeholderTextField) {
            const QRect area(44, 0, width - 44, height);
            // Bounded by the area, so a long hint can't reach over the bar in a narrow editor.
            const QSize fits = m_placeholderTextField->sizeHint().boundedTo(area.size());
            placeControl(m_placeholderTextField,
                         TQDrawing_GeometryHelper::fittedRectInBounds(area, fits).toRect());
        }
    }
    return height;
}

void EditCompoundFilterView::updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView)
{
    // The same two pointers pass through all sub views in column order, nested groups included, so
    // the chain built so far carries on from one view to the next.
    for (EditBaseFilterView *view : std::as_const(m_subFilterViews))
        view->updateKeyViewLoopWithFirstKeyView(firstKeyView, lastKeyView);
}

void EditCompoundFilterView::setIsDragged(bool isDragged)
{
    EditBaseFilterView::setIsDragged(isDragged);
    for (EditBaseFilterView *view : std::as_const(m_subFilterViews))
        view->setIsDragged(isDragged);
    // The bar's shadow depends on the dragged state, and the bar has no other notice of the
    // change.
    m_barView->update();
}

void EditCompoundFilterView::updateHoverForLocation(const QPoint &location)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    // Target frames are used so that the hover matches where a control will come to rest, even
    // while it is still moving.
    const QRect barFrame = ViewAnimator::targetFrame(m_barView);
    animator.setAlpha(m_removeFilterButton, barFrame.contains(location) ? 1.0 : RestingButtonAlpha);
    // The label's frame is relative to the bar and has to be shifted into this view's coordinates,
    // in which the location is given.
    const QRect modeFrame = ViewAnimator::targetFrame(m_compoundModeView).translated(barFrame.topLeft());
    m_compoundModeView->setHighlighted(modeFrame.contains(location));
}

void EditCompoundFilterView::mouseMoveEvent(QMouseEvent *event)
{
    updateHoverForLocation(event->position().toPoint());
    EditBaseFilterView::mouseMoveEvent(event);
}

// Deliberately empty, so the base's reaction doesn't run: entering the group is not enough, the
// pointer has to be over the bar.
void EditCompoundFilterView::enterEvent(QEnterEvent *) {}

void EditCompoundFilterView::leaveEvent(QEvent *)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(m_removeFilterButton, RestingButtonAlpha);
    m_compoundModeView->setHighlighted(false);
}

EditCompoundFilterView *EditCompoundFilterView::dropTargetCompoundFilterViewAndIndex(int *index, const QPoint &location)
{
    // The location must be in this view's coordinates. Null tells an outer group that the point
    // isn't inside, and the index is then left unwritten.
    if (!rect().contains(location))
        return nullptr;
    auto answer = [&](int i) {
        if (index)
            *index = i;
        return this;
    };
    // An open drop slot alone in the group counts as empty, so the answer stays 0 while the slot
    // is shown.
    const bool onlyPlaceholder = m_subFilterViews.size() == 1
                                 && qobject_cast<EditDropPlaceholderFilterView *>(m_subFilterViews.first());
    if (m_subFilterViews.isEmpty() || onlyPlaceholder)
        return answer(0);
    const int y = location.y();
    for (int i = 0; i < m_subFilterViews.size(); ++i) {
        EditBaseFilterView *view = m_subFilterViews[i];
        const QRect frame = view->geometry();
        if (auto *compound = qobject_cast<EditCompoundFilterView *>(view)) {
            // The innermost group containing the point wins, hence the recursion before the test
            // of the zones around the group.
            if (EditCompoundFilterView *inner =
                    compound->dropTargetCompoundFilterViewAndIndex(index, location - frame.topLeft()))
                return inner;
            // QRect's bottom() is the last row inside, so the edge is one further: a group at 38
            // with a height of 100 is matched from 34 to 142. Points beside it, over this group's
            // own bar, match as well because only y is tested.
            if (y >= frame.top() - NestedGroupDropZone && y <= frame.bottom() + 1 + NestedGroupDropZone)
                return answer(y < frame.center().y() ? std::max(i - 1, 0) : i + 1);
        } else if (qobject_cast<EditDropPlaceholderFilterView *>(view)) {
            // The slot also claims half its height above and below, so it doesn't jump at small
            // movements: at 100 with a height of 40 it holds for y from 81 to 159.
            const double h = frame.height();
            if (y > frame.top() - h / 2 && y < frame.top() + 1.5 * h)
                return answer(i);
        } else if (y < frame.bottom() + 1) {
            // Anywhere above the view's lower edge means before it; to get behind the last plain
            // view the pointer has to be below it.
            return answer(i);
        }
    }
    // Reached when no view claimed the point, as in the free space under a short column: the lower
    // half appends, the upper half inserts at the front.
    return answer(y < height() / 2 ? 0 : int(m_subFilterViews.size()));
}
