/*
 * Keeps a pane's columns and splitters in step with what the pane lists and with the hidden flags
 * in the user defaults. A rebuild creates or drops columns, and a layout then asks the pane for
 * rectangles and either applies them at once or stores them as animation targets. The timer moves
 * the frames towards those targets, and the first tick that finds nothing left to move ends the
 * run with an unanimated rebuild. Dragging a splitter reports a delta to the pane and lays out
 * again, so the pane decides all positions.
 */
#include "panes/FunctionPaneContainerView.h"

#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QMouseEvent>

#include <cmath>

namespace {
const QString kAnimateGUIElements = QStringLiteral("AnimateGUIElements");

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3, where a plain cast would cut
// 2.9 down to 2.
int roundHalfAway(float value)
{
    return int(std::lround(value));
}
} // namespace

FunctionPaneContainerView::FunctionPaneContainerView(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover cursor
    // over splitters would not appear.
    setMouseTracking(true);
    m_animationTimer.setInterval(AnimationIntervalMilliseconds);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] {
        // Real elapsed time keeps the speed independent of late timer events: 25 ms since the last
        // tick gives 0.025. The fallback of 0.01 s equals the timer interval.
        const double dt = m_animationClock.isValid() ? m_animationClock.restart() / 1000.0 : 0.01;
        animationTick(dt);
    });
}

FunctionPaneContainerView::~FunctionPaneContainerView()
{
    FunctionPaneContainerView::teardown();
}

// The pointers stay owned by the container and are valid only until a rebuild drops the column or
// teardown runs.
QList<BaseFunctionPaneContainerSubViewController *>
FunctionPaneContainerView::subViewControllers() const
{
    QList<BaseFunctionPaneContainerSubViewController *> list;
    for (const auto &column : m_columns)
        list << column.get();
    return list;
}

BaseFunctionPaneContainerSubViewController *
FunctionPaneContainerView::functionPaneSubViewControllerWithName(const QString &name) const
{
    for (const auto &column : m_columns)
        if (column->className() == name)
            return column.get();
    return nullptr;
}

// The pane's class name is part of the key, so panes of the same class share the setting. Pane
// class P and column C give SubViewControllerIsHidden_P_C.
QString FunctionPaneContainerView::keyForSubViewControllerIsHidden(const QString &name) const
{
    return QStringLiteral("SubViewControllerIsHidden_%1_%2")
        .arg(m_pane ? m_pane->className() : QString(), name);
}

bool FunctionPaneContainerView::isSubViewControllerHidden(const QString &name) const
{
    return UserDefaults::standardUserDefaults().boolForKey(keyForSubViewControllerIsHidden(name));
}

// Tells whether the view is in the container now, not what the stored flag says. A column that is
// being animated out still counts as visible until its view is detached.
bool FunctionPaneContainerView::isSubViewControllerVisible(const QString &name) const
{
    BaseFunctionPaneContainerSubViewController *column =
        functionPaneSubViewControllerWithName(name);
    return column && column->view() && column->view()->parentWidget() == this;
}

// The flag is stored first because the rebuild and layout read it back. The view is not removed
// here: it stays in the container until its frame has reached its target.
void FunctionPaneContainerView::hideSubViewControllerWithName(const QString &name)
{
    UserDefaults::standardUserDefaults().setBool(keyForSubViewControllerIsHidden(name), true);
    rebuildSubViewControllersAndAnimate(true, true);
}

void FunctionPaneContainerView::showSubViewControllerWithName(const QString &name)
{
    UserDefaults::standardUserDefaults().setBool(keyForSubViewControllerIsHidden(name), false);
    rebuildSubViewControllersAndAnimate(true, true);
}

void FunctionPaneContainerView::toggleSubViewControllerHiddenWithName(const QString &name)
{
    if (isSubViewControllerHidden(name))
        showSubViewControllerWithName(name);
    else
        hideSubViewControllerWithName(name);
}

// Brings the columns in line with the pane's list and can be called repeatedly, since existing
// columns are reused. Hidden columns are created too, but their views are not inserted. With
// layout false the caller has to build the splitters and lay out afterwards, as the two
// initialization steps do.
void FunctionPaneContainerView::rebuildSubViewControllersAndAnimate(bool animate, bool layout)
{
    if (!m_pane)
        return;
    const QStringList names = m_pane->subViewControllerClassNames();
    for (const QString &name : names) {
        BaseFunctionPaneContainerSubViewController *column =
            functionPaneSubViewControllerWithName(name);
        if (!column) {
            std::unique_ptr<BaseFunctionPaneContainerSubViewController> made =
                SubViewControllerRegistry::instance().create(name, this);
            // A name for which the registry makes nothing is skipped, and it is tried again on the
            // next rebuild.
            if (!made)
                continue;
            made->initializeColumn();
            column = made.get();
            m_columns.push_back(std::move(made));
            column->subViewDidAddToContainerView();
        }
        if (!isSubViewControllerHidden(name) && column->view() &&
            column->view()->parentWidget() != this) {
            // Changing the parent hides a widget in Qt, so it has to be shown again explicitly.
            column->view()->setParent(this);
            column->view()->show();
        }
    }
    // Drops columns the pane no longer lists. The column is told while its view is still in place,
    // then the view is detached, and teardown runs before the erase destroys the object. The
    // iterator advances either through the increment or through the result of erase.
    for (auto it = m_columns.begin(); it != m_columns.end();) {
        if (names.contains((*it)->className())) {
            ++it;
            continue;
        }
        (*it)->subViewWillBeRemoved();
        if ((*it)->view())
            (*it)->view()->setParent(nullptr);
        (*it)->teardown();
        it = m_columns.erase(it);
    }
    // Newly inserted column views land on top of their siblings, so the splitters are raised again
    // to stay above them.
    for (const auto &splitter : std::as_const(m_splitters))
        if (splitter)
            splitter->raise();
    if (layout) {
        rebuildSplittersAndAnimate(animate);
        layoutSubViewControllersAndAnimate(animate);
    }
}

// Works in a fixed order: splitter positions first, then column frames, then the splitters
// attached to a column, which need the new frames. Nothing happens while the container has no area
// or no pane.
void FunctionPaneContainerView::layoutSubViewControllersAndAnimate(bool animate)
{
    if (width() <= 0 || height() <= 0 || !m_pane)
        return;
    layoutSplittersWithoutAttachedControllerAndAnimate(animate);
    // The user's setting can veto an animation the caller asks for, but it does not force one.
    const bool animated =
        animate && UserDefaults::standardUserDefaults().boolForKey(kAnimateGUIElements);
    for (const auto &column : m_columns) {
        FunctionPaneSubViewContainerView *frameView = column->view();
        if (!frameView)
            continue;
        const QRect target = m_pane->rectOfSubViewController(column.get(), rect(), this);
        // A null rectangle has both width and height 0 and means the pane gave no answer, so the
        // column keeps its frame. A rectangle of width 0 and height 500 is not null and is
        // applied.
        if (target.isNull()) {
            qWarning().noquote()
                << QStringLiteral("No Frame for SubViewController %1").arg(column->className());
            continue;
        }
        if (target == frameView->geometry())
            continue;
        if (animated) {
            frameView->setAnimationTargetRect(target);
        } else {
            // Target and current rectangle follow the geometry, so the check below finds nothing
            // to animate and a later animation starts from this frame.
            frameView->setGeometry(target);
            frameView->setAnimationTargetRect(target);
            frameView->setAnimationCurrentRect(target);
        }
    }
    layoutSplittersWithAttachedControllerAndAnimate(animate);
    // One frame short of its target is enough to start the timer, and the ticks then handle the
    // remaining columns. A hidden column is detached only once its frame has arrived, so it can
    // move out of sight first.
    for (const auto &column : m_columns) {
        FunctionPaneSubViewContainerView *frameView = column->view();
        if (!frameView)
            continue;
        if (frameView->geometry() != frameView->animationTargetRect()) {
            startSubViewControllersAnimationTimer();
            break;
        }
        if (frameView->parentWidget() == this && isSubViewControllerHidden(column->className())) {
            frameView->hide();
            frameView->setParent(nullptr);
        }
    }
    checkIfRightMarginHasChangedAndNotify();
}

// Moves a share of the remaining distance, so the motion slows down near the target. With dt 0.01,
// going from 0 to 200 clamps the distance to 100 and gives 15; with only 10 left the step is 1.5.
float FunctionPaneContainerView::animationStep(float current, float target, float dt)
{
    const float d = target - current;
    float s = qBound(-100.0f, d, 100.0f);
    if (d > 0 && d < 1)
        s = 1;
    else if (d < 0 && d > -1)
        s = -1;
    float next = current + dt * s * 15.0f;
    // Snaps when less than 1 remains or when the step passed the target, so a long dt cannot make
    // the frame swing around it. With dt 0.1 and 10 left, the step of 15 ends exactly on the
    // target.
    if (std::fabs(next - target) < 1.0f || (current < target && target < next) ||
        (next < target && target < current))
        next = target;
    return next;
}

void FunctionPaneContainerView::animationTick(double dt)
{
    bool moved = false;
    for (const auto &column : m_columns) {
        FunctionPaneSubViewContainerView *frameView = column->view();
        if (!frameView)
            continue;
        const QRect target = frameView->animationTargetRect();
        if (frameView->geometry() == target) {
            if (frameView->parentWidget() == this &&
                isSubViewControllerHidden(column->className())) {
                frameView->hide();
                frameView->setParent(nullptr);
            }
            continue;
        }
        // The fractional rectangle carries the progress between ticks. Widget geometry holds whole
        // numbers, so a step of 0.2 would be lost each time if the geometry were the starting
        // point.
        QRectF current = frameView->animationCurrentRect();
        const float fdt = float(dt);
        const QRectF next(animationStep(float(current.x()), float(target.x()), fdt),
                          animationStep(float(current.y()), float(target.y()), fdt),
                          animationStep(float(current.width()), float(target.width()), fdt),
                          animationStep(float(current.height()), float(target.height()), fdt));
        frameView->setAnimationCurrentRect(next);
        frameView->setGeometry(roundHalfAway(float(next.x())), roundHalfAway(float(next.y())),
                               roundHalfAway(float(next.width())),
                               roundHalfAway(float(next.height())));
        moved = true;
    }
    // Attached splitters and the bar margin depend on the moved frames and are updated in every
    // tick that moves something.
    if (moved) {
        layoutSplittersWithAttachedControllerAndAnimate(true);
        checkIfRightMarginHasChangedAndNotify();
        return;
    }
    // The timer stops before the rebuild, so columns hear the end of the animation before the
    // final layout, which runs without animation.
    stopSubViewControllersAnimationTimer();
    rebuildSubViewControllersAndAnimate(false, true);
}

// Returns early during a run, so a layout that changes targets midway does not announce a second
// beginning or restart the clock.
void FunctionPaneContainerView::startSubViewControllersAnimationTimer()
{
    if (m_animationTimer.isActive())
        return;
    for (const auto &column : m_columns)
        column->willBeginAnimatingSubViewControllers();
    m_animationClock.start();
    m_animationTimer.start();
}

void FunctionPaneContainerView::stopSubViewControllersAnimationTimer()
{
    if (!m_animationTimer.isActive())
        return;
    m_animationTimer.stop();
    m_animationClock.invalidate();
    for (const auto &column : m_columns)
        column->didEndAnimatingSubViewControllers();
}

// Replaces all splitters with those the pane returns for the current bounds. The old ones are
// deleted, so a drag in progress ends here and pointers obtained earlier must not be kept.
void FunctionPaneContainerView::rebuildSplittersAndAnimate(bool)
{
    for (const auto &splitter : std::as_const(m_splitters))
        delete splitter.data();
    m_splitters.clear();
    m_draggingSplitter = nullptr;
    m_hoveringSplitter = nullptr;
    if (!m_pane)
        return;
    for (FunctionPaneContainerViewSplitterView *splitter :
         m_pane->subViewControllerSplittersForBounds(rect())) {
        if (!splitter)
            continue;
        splitter->setParent(this);
        splitter->show();
        splitter->raise();
        m_splitters.append(splitter);
    }
}

FunctionPaneContainerViewSplitterView *
FunctionPaneContainerView::splitterForIdentifier(const QString &identifier) const
{
    for (const auto &splitter : m_splitters)
        if (splitter && splitter->identifier() == identifier)
            return splitter;
    return nullptr;
}

QList<FunctionPaneContainerViewSplitterView *> FunctionPaneContainerView::splitters() const
{
    QList<FunctionPaneContainerViewSplitterView *> list;
    for (const auto &splitter : m_splitters)
        if (splitter)
            list << splitter;
    return list;
}

// Position and ray limits are refreshed for every splitter; only the geometry is left out for
// attached ones. The ray runs along the splitter: in an 800 by 600 container it starts as 0 to 600
// for a vertical one and 0 to 800 for a horizontal one.
void FunctionPaneContainerView::layoutSplittersWithoutAttachedControllerAndAnimate(bool)
{
    if (!m_pane)
        return;
    for (const auto &splitter : std::as_const(m_splitters)) {
        if (!splitter)
            continue;
        int minimumRay =
            splitter->orientation() == FunctionPaneContainerViewSplitterView::Vertical ? 0 : 0;
        int maximumRay = splitter->orientation() == FunctionPaneContainerViewSplitterView::Vertical
                             ? height()
                             : width();
        const int position =
            m_pane->positionOfSplitter(splitter, minimumRay, maximumRay, rect(), this);
        splitter->setPosition(position);
        splitter->setMinimumRay(minimumRay);
        splitter->setMaximumRay(maximumRay);
        if (!splitter->attachedSubViewControllerForVisualization())
            splitter->setGeometry(splitter->rectOfSplitterWithThreshold(0));
    }
}

void FunctionPaneContainerView::layoutSplittersWithAttachedControllerAndAnimate(bool)
{
    for (const auto &splitter : std::as_const(m_splitters))
        if (splitter && splitter->attachedSubViewControllerForVisualization())
            splitter->setGeometry(splitter->rectOfSplitterWithThreshold(0));
}

FunctionPaneContainerViewSplitterView *
FunctionPaneContainerView::splitterViewForPoint(const QPoint &point, int threshold) const
{
    if (!m_pane)
        return nullptr;
    // Points in the pane's top and bottom margins never hit a splitter. With height 600, top
    // margin 30 and bottom margin 40, y from 30 to 560 is accepted.
    if (point.y() < m_pane->topLayoutMargin() ||
        point.y() > height() - m_pane->bottomLayoutMargin())
        return nullptr;
    for (const auto &splitter : m_splitters)
        if (splitter && splitter->rectOfSplitterWithThreshold(threshold).contains(point))
            return splitter;
    return nullptr;
}

bool FunctionPaneContainerView::checkForSplitterHitWithEvent(const QPoint &windowPosition) const
{
    if (!window())
        return false;
    return splitterViewForPoint(mapFrom(window(), windowPosition), SplitterHitThreshold) != nullptr;
}

void FunctionPaneContainerView::splitterMouseDown(const QPoint &point)
{
    m_draggingSplitter = splitterViewForPoint(point, SplitterHitThreshold);
    if (m_draggingSplitter)
        m_draggingSplitter->pushCursorForSplitter();
}

void FunctionPaneContainerView::splitterMouseDragged(const QPoint &point)
{
    if (!m_draggingSplitter || !m_pane)
        return;
    const int coordinate =
        m_draggingSplitter->orientation() == FunctionPaneContainerViewSplitterView::Vertical
            ? point.x()
            : point.y();
    // Measured from the splitter's position, not from the previous mouse point. If the splitter is
    // at 200 and the pointer at 215, the delta is 15; if the pane then stops at 210, a move to 216
    // gives 6, so no error builds up.
    const int delta = coordinate - int(m_draggingSplitter->position());
    m_pane->splitterHasBeenDraggedByDelta(m_draggingSplitter, delta, rect());
    layoutSubViewControllersAndAnimate(false);
}

void FunctionPaneContainerView::splitterMouseUp()
{
    if (m_draggingSplitter)
        m_draggingSplitter->popCursorForSplitter();
    m_draggingSplitter = nullptr;
}

void FunctionPaneContainerView::mousePressEvent(QMouseEvent *event)
{
    splitterMouseDown(event->position().toPoint());
    // A press that hits a splitter is kept here. Other presses go to QWidget, which ignores them
    // so that the parent can receive them.
    if (!m_draggingSplitter)
        QWidget::mousePressEvent(event);
}

void FunctionPaneContainerView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_draggingSplitter)
        splitterMouseDragged(point);
    else
        updateHoveredSplitterForPoint(point);
    QWidget::mouseMoveEvent(event);
}

// Each splitter gets one cursor push on entry and one pop on exit. Staying on the same splitter
// changes nothing, and going straight from one to another pops the old cursor before pushing the
// new one.
void FunctionPaneContainerView::updateHoveredSplitterForPoint(const QPoint &point)
{
    if (m_draggingSplitter)
        return;
    FunctionPaneContainerViewSplitterView *hovering =
        splitterViewForPoint(point, SplitterHitThreshold);
    if (hovering == m_hoveringSplitter)
        return;
    if (m_hoveringSplitter)
        m_hoveringSplitter->popCursorForSplitter();
    m_hoveringSplitter = hovering;
    if (hovering)
        hovering->pushCursorForSplitter();
}

void FunctionPaneContainerView::mouseReleaseEvent(QMouseEvent *event)
{
    splitterMouseUp();
    QWidget::mouseReleaseEvent(event);
}

void FunctionPaneContainerView::leaveEvent(QEvent *event)
{
    // The pointer may leave the container during a drag, so the hover state is kept until the drag
    // is over.
    if (m_hoveringSplitter && !m_draggingSplitter) {
        m_hoveringSplitter->popCursorForSplitter();
        m_hoveringSplitter = nullptr;
    }
    QWidget::leaveEvent(event);
}

// Distance from the leftmost marked splitter to the right edge: with width 1000 and splitters at x
// 700 and 850 the margin is 300. Without a marked splitter it is 0.
int FunctionPaneContainerView::rightMarginForBarsFromSplitters() const
{
    int smallest = -1;
    for (const auto &splitter : m_splitters)
        if (splitter && splitter->setsRightMarginForBars())
            smallest =
                smallest < 0 ? splitter->geometry().x() : qMin(smallest, splitter->geometry().x());
    return smallest < 0 ? 0 : width() - smallest;
}

void FunctionPaneContainerView::checkIfRightMarginHasChangedAndNotify()
{
    const int margin = rightMarginForBarsFromSplitters();
    if (margin == m_lastReportedRightMarginForBars)
        return;
    // Stored before the announcement, so a layout triggered by an observer does not report the
    // same margin again. The initial -1 lets a first margin of 0 be reported.
    m_lastReportedRightMarginForBars = margin;
    if (m_pane) {
        m_pane->announceWillChangeValueForKey(
            BaseFunctionPaneController::RightLayoutMarginForBarsKey);
        m_pane->announceDidChangeValueForKey(
            BaseFunctionPaneController::RightLayoutMarginForBarsKey);
    }
}

void FunctionPaneContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubViewControllersAndAnimate(false);
}

// First of two steps: creates the columns and inserts their views, leaving splitters and frames to
// the post-initialization.
void FunctionPaneContainerView::performContentViewInitialization()
{
    rebuildSubViewControllersAndAnimate(false, false);
}

void FunctionPaneContainerView::performContentViewPostInitialization()
{
    rebuildSplittersAndAnimate(false);
    layoutSubViewControllersAndAnimate(false);
}

// Like the notifications below, this reaches every column in creation order, including hidden ones
// whose views are not inserted.
void FunctionPaneContainerView::pathPaneContainerControllerDidFinishAddingPane()
{
    for (const auto &column : m_columns)
        column->pathPaneContainerControllerDidFinishAddingPane();
}

void FunctionPaneContainerView::didBeginOrderInPaneAnimation(int transition)
{
    for (const auto &column : m_columns)
        column->didBeginOrderInPaneAnimation(transition);
}

void FunctionPaneContainerView::didEndOrderInPaneAnimation()
{
    for (const auto &column : m_columns)
        column->didEndOrderInPaneAnimation();
}

void FunctionPaneContainerView::didBeginOrderOutPaneAnimation()
{
    for (const auto &column : m_columns)
        column->didBeginOrderOutPaneAnimation();
}

void FunctionPaneContainerView::didEndOrderOutPaneAnimation()
{
    for (const auto &column : m_columns)
        column->didEndOrderOutPaneAnimation();
}

void FunctionPaneContainerView::layoutMarginsChanged()
{
    for (const auto &column : m_columns)
        column->layoutMarginsChanged();
}

void FunctionPaneContainerView::populateBottomButtonBar(ButtonBar *bar)
{
    for (const auto &column : m_columns)
        column->populatePaneBottomButtonBar(bar);
}

QList<QWidget *>
FunctionPaneContainerView::additionalViewsForNavigationButtonBarRightToStandardButtons()
{
    QList<QWidget *> views;
    for (const auto &column : m_columns)
        views += column->additionalViewsForNavigationButtonBar();
    return views;
}

// Columns are told first and the animation is ended after that, so during a run they still get its
// end callback. The columns themselves live on until teardown.
void FunctionPaneContainerView::contentViewWillBeRemovedFromSuperView()
{
    for (const auto &column : m_columns)
        column->subViewWillBeRemoved();
    stopSubViewControllersAnimationTimer();
}

// Runs once, whether called by the owner or by the destructor; the flag is set first so that a
// nested call returns at once. The timer stops before the columns go, and columns get no end
// callback for a running animation.
void FunctionPaneContainerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_animationTimer.stop();
    for (const auto &column : m_columns)
        column->teardown();
    m_columns.clear();
    for (const auto &splitter : std::as_const(m_splitters))
        delete splitter.data();
    m_splitters.clear();
    m_draggingSplitter = nullptr;
    m_hoveringSplitter = nullptr;
}

// Becomes null by itself when the pane is destroyed, so callers have to check the result.
BaseFunctionPaneController *FunctionPaneContainerView::functionPaneController() const
{
    return m_pane;
}

bool FunctionPaneContainerView::isCurrentlyDraggingSplitters() const
{
    return !m_draggingSplitter.isNull();
}
