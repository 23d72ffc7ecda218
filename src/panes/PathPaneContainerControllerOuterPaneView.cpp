/*
 * Wraps one pane in a widget that stacks a background, the pane's content (directly or in a scroll
 * area), a bottom button bar and, for some pane classes, a loading screen. The constructor links
 * pane and wrapper, buildViews() creates the views, and teardown() takes everything apart and
 * deletes the pane. Geometry flows from the left, right and bottom margins: they give the bar and
 * content rectangles, and a change in them is passed on to the container. Tint colours come from
 * the pane categories and are pushed into the background and the bar.
 */
#include "panes/PathPaneContainerControllerOuterPaneView.h"

#include "core/panes/FunctionPaneClass.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneColors.h"
#include "panes/PathPaneBackgroundView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

namespace {

const QString kAppearanceDidChange =
    QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange");
constexpr int kBottomBarDesiredHeight = 48;

// The spinner of the loading screen.
class LoadingSpinner : public QWidget
{
public:
    explicit LoadingSpinner(QWidget *parent)
        : QWidget(parent)
    {
        m_timer.setInterval(50);
        // Each tick turns the arc by 30 degrees, so 12 ticks of 50 ms make a full turn in about
        // 600 ms. The modulo keeps the angle between 0 and 330.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(PaneColors::invertedPredominantBackgroundColor(), 3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise when positive, so the
        // negated start makes the spinner run clockwise. At angle 90 the start is -1440. The span
        // of 270 degrees leaves a quarter open, and the 4 pixel margin keeps the 3 pixel pen
        // inside the widget.
        painter.drawArc(rect().adjusted(4, 4, -4, -4), -m_angle * 16, 270 * 16);
    }

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace

PathPaneContainerControllerOuterPaneViewBottomBar::
    PathPaneContainerControllerOuterPaneViewBottomBar(
        PathPaneContainerControllerOuterPaneView *outerView, QWidget *parent)
    : ButtonBar(QRect(), parent)
    , m_outerPaneView(outerView)
{
}

void PathPaneContainerControllerOuterPaneViewBottomBar::teardown()
{
    // The back pointer goes first, so nothing run by the base teardown can reach the outer view
    // through it.
    m_outerPaneView = nullptr;
    ButtonBar::teardown();
}

PathPaneContainerControllerOuterPaneView::PathPaneContainerControllerOuterPaneView(
    const QRect &frame, BaseFunctionPaneController *pane, PathPaneContainerController *container,
    QWidget *parent)
    : QWidget(parent)
    , m_pane(pane)
    , m_container(container)
{
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    if (m_pane)
        m_pane->setPathPaneContainerControllerOuterPaneView(this);
    // The callback captures this, so the registration must not outlive the view; teardown()
    // removes it.
    NotificationCenter::defaultCenter().addObserver(
        this, kAppearanceDidChange, [this](const Notification &) { appearanceDidChange(); });
}

PathPaneContainerControllerOuterPaneView::~PathPaneContainerControllerOuterPaneView()
{
    // Runs while the child widgets still exist, so the pane is taken down in order before QWidget
    // deletes its children. After an explicit teardown() this does nothing.
    teardown();
}

void PathPaneContainerControllerOuterPaneView::setPaneCategoryForTintColor(
    const PathPaneCategoryPtr &category)
{
    if (m_paneCategoryForTintColor == category)
        return;
    // Others may keep the old category alive, and its colour changes would still reach this view
    // if the connection stayed.
    if (m_paneCategoryForTintColor)
        disconnect(m_paneCategoryForTintColor.get(), nullptr, this, nullptr);
    m_paneCategoryForTintColor = category;
    if (category)
        connect(category.get(), &PathPaneCategory::colorChanged, this,
                [this] { tintColorHasBeenChangedForced(true); });
    tintColorHasBeenChangedForced(false);
}

// The category set for the tint wins over the pane's own category. With neither, the colour is
// invalid, which callers test with isValid().
QColor PathPaneContainerControllerOuterPaneView::customTintColor() const
{
    if (m_paneCategoryForTintColor)
        return m_paneCategoryForTintColor->color();
    if (m_paneCategory)
        return m_paneCategory->color();
    return {};
}

void PathPaneContainerControllerOuterPaneView::tintColorHasBeenChangedForced(bool)
{
    if (m_backgroundView)
        m_backgroundView->updateForChangedTintColor();
    updateBottomButtonBarBackground();
    update();
}

int PathPaneContainerControllerOuterPaneView::topLayoutMargin() const
{
    return m_container ? m_container->navigationBarHeight() : 0;
}

int PathPaneContainerControllerOuterPaneView::bottomLayoutMargin() const
{
    // isHidden() reads the bar's own hidden state, so a bar with items counts even before the
    // window is on screen.
    if (!m_bottomBar || m_bottomBar->isHidden())
        return 0;
    const int inset = bottomBarLeftRightBottomInsets();
    const int right = m_pane ? m_pane->rightLayoutMarginForBars() : 0;
    // Must equal the width in rectForBottomBar(), because the bar's required height may depend on
    // it. With a view 800 wide, left margin 0, right margin 20 and inset 10, both give 760; a
    // required height of 48 then makes the bottom margin 58.
    const int width = this->width() - right - 2 * inset - leftLayoutMargin();
    return m_bottomBar->requiredHeightForDesiredButtonsHeight(kBottomBarDesiredHeight, width) +
           inset;
}

int PathPaneContainerControllerOuterPaneView::rightLayoutMarginForBars() const
{
    // The loading screen covers the pane, so the pane's right margin doesn't count while the
    // spinner exists. Showing or removing the screen can therefore change the margins.
    if (m_loadingIndicator)
        return 0;
    return m_pane ? m_pane->rightLayoutMarginForBars() : 0;
}

QRect PathPaneContainerControllerOuterPaneView::rectForBottomBar() const
{
    const int inset = bottomBarLeftRightBottomInsets();
    const int left = inset + leftLayoutMargin();
    const int right = inset + (m_pane ? m_pane->rightLayoutMarginForBars() : 0);
    const int width = this->width() - left - right;
    const int height =
        m_bottomBar
            ? m_bottomBar->requiredHeightForDesiredButtonsHeight(kBottomBarDesiredHeight, width)
            : kBottomBarDesiredHeight;
    // Measured from the bottom edge.
    return QRect(left, this->height() - inset - height, width, height);
}

QRect PathPaneContainerControllerOuterPaneView::rectForContent() const
{
    QRect bounds = rect();
    // setLeft() moves only the left edge: at width 800 and left margin 200, the content is 600
    // wide. Top and bottom are not cut off here; a scroll view gets them as contents margins
    // instead.
    bounds.setLeft(bounds.left() + leftLayoutMargin());
    return bounds;
}

void PathPaneContainerControllerOuterPaneView::updateContentFrame()
{
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
    // With a scroll view, only that view is placed here, not the content in it. Otherwise the
    // content view is placed only while it is still a child of our background, so one moved to
    // another parent keeps its geometry.
    if (m_scrollView)
        m_scrollView->setGeometry(rectForContent());
    else if (m_pane && m_pane->contentView() && m_backgroundView &&
             m_pane->contentView()->parentWidget() == m_backgroundView->viewForSubviews())
        m_pane->contentView()->setGeometry(rectForContent());
}

void PathPaneContainerControllerOuterPaneView::updateBottomBarFrame()
{
    if (m_bottomBar)
        m_bottomBar->setGeometry(rectForBottomBar());
}

void PathPaneContainerControllerOuterPaneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateBottomBarFrame();
    updateContentFrame();
    if (m_loadingBackground) {
        m_loadingBackground->setGeometry(rect());
        if (m_loadingIndicator)
            m_loadingIndicator->move(qRound(width() / 2.0) - 16, qRound(height() / 2.0) - 16);
    }
}

void PathPaneContainerControllerOuterPaneView::buildViews()
{
    if (!m_pane)
        return;
    // The bar is made before the pane is attached, so it already exists when the pane is asked to
    // fill it.
    m_bottomBar = new PathPaneContainerControllerOuterPaneViewBottomBar(this, this);
    m_bottomBar->setDelegate(this);
    m_bottomBar->setHasSeparatorOnTop(true);
    m_bottomBar->setMaximumHeightOfTopViewBeforeCollapsingIntoScrollView(200);
    m_bottomBar->setBackgroundMode(1);
    m_bottomBar->setSpaceBetweenViews(6);
    m_bottomBar->setGeometry(rectForBottomBar());

    m_backgroundView = new PathPaneBackgroundView(rect(), m_pane->pathPaneBackgroundMode(), this);
    m_backgroundView->show();
    QWidget *holder = m_backgroundView->viewForSubviews();
    if (m_pane->outerScrollViewForPane()) {
        m_scrollView = new QScrollArea(holder);
        m_scrollView->setFrameShape(QFrame::NoFrame);
        m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollView->setGeometry(rectForContent());
        m_scrollView->show();
        m_pane->addAsSubViewToScrollView(m_scrollView);
    } else {
        m_pane->addAsSubViewToContainerView(holder);
    }
    updateContentFrame();
    m_pane->performContentViewInitialization();
    m_pane->startBottomButtonBarPopulate();
    // Decided after the pane was asked to populate the bar; a bar left empty is hidden and adds no
    // bottom margin.
    m_bottomBar->setVisible(m_bottomBar->hasItems());
    // The background was created after the bar and would cover it. The loading screen, if already
    // up, must end above both.
    m_bottomBar->raise();
    if (m_loadingBackground)
        m_loadingBackground->raise();
}

// Returns true only when this call put the screen up; false if the pane's class doesn't want one
// or it is already showing.
bool PathPaneContainerControllerOuterPaneView::displayLoadingScreenIfNeccessary()
{
    const FunctionPaneClass *cls = m_pane ? m_pane->paneClass() : nullptr;
    if (!cls || !cls->displayLoadingScreenPriorToOpen() || m_loadingBackground)
        return false;
    m_loadingBackground = new PathPaneBackgroundView(rect(), 11, this);
    m_loadingBackground->show();
    m_loadingIndicator = new LoadingSpinner(m_loadingBackground->viewForSubviews());
    m_loadingIndicator->setGeometry(qRound(width() / 2.0) - 16, qRound(height() / 2.0) - 16, 32,
                                    32);
    m_loadingIndicator->show();
    checkIfLayoutMarginsHaveChangedAndNotify();
    return true;
}

void PathPaneContainerControllerOuterPaneView::removeLoadingScreenIfNeccessary()
{
    if (!m_loadingIndicator)
        return;
    delete m_loadingIndicator;
    delete m_loadingBackground;
    checkIfLayoutMarginsHaveChangedAndNotify();
}

void PathPaneContainerControllerOuterPaneView::checkIfLayoutMarginsHaveChangedAndNotify(bool forced)
{
    const int top = topLayoutMargin();
    const int bottom = bottomLayoutMargin();
    const int right = rightLayoutMarginForBars();
    const int left = leftLayoutMargin();
    if (!forced && top == m_lastTop && bottom == m_lastBottom && right == m_lastRight &&
        left == m_lastLeft)
        return;
    // Stored before the container is told, so an unforced call made from within
    // layoutMarginsChanged() finds equal values and returns instead of recursing.
    m_lastTop = top;
    m_lastBottom = bottom;
    m_lastRight = right;
    m_lastLeft = left;
    if (m_container)
        m_container->layoutMarginsChanged();
    updateContentFrame();
    updateBottomBarFrame();
    if (m_scrollView)
        m_scrollView->setContentsMargins(0, top, 0, bottom);
}

void PathPaneContainerControllerOuterPaneView::updateBottomButtonBarBackground()
{
    if (!m_bottomBar)
        return;
    const QColor custom = customTintColor();
    m_bottomBar->setVisualEffectTintColor(
        custom.isValid() ? custom : PaneColors::tintColorIfAvailableOrNull(this));
    m_bottomBar->setBackgroudIsVisible(true, false);
}

// Below 1.0 one effect is created and then reused, as in a fade from 0.4 to 0.7. At 1.0 or more
// the effect is removed, which in Qt also deletes it, and the view paints directly again.
void PathPaneContainerControllerOuterPaneView::setPaneOpacity(double opacity)
{
    if (opacity >= 1.0) {
        setGraphicsEffect(nullptr);
        return;
    }
    if (!m_opacityEffect) {
        m_opacityEffect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacityEffect);
    }
    m_opacityEffect->setOpacity(opacity);
}

double PathPaneContainerControllerOuterPaneView::paneOpacity() const
{
    return m_opacityEffect ? m_opacityEffect->opacity() : 1.0;
}

void PathPaneContainerControllerOuterPaneView::buttonBarChangedRequiredHeight(ButtonBar *bar)
{
    if (bar)
        bar->setGeometry(rectForBottomBar());
    checkIfLayoutMarginsHaveChangedAndNotify();
}

void PathPaneContainerControllerOuterPaneView::buttonBarWantsToLayoutCustomViews(
    ButtonBar *bar, const QList<QWidget *> &views, const QRect &bounds)
{
    if (m_pane)
        m_pane->bottomButtonBarWantsToLayoutAdditionalViews(bar, views, bounds);
}

void PathPaneContainerControllerOuterPaneView::appearanceDidChange()
{
    // Forced, since a new appearance can leave all four margins equal and the check would then
    // return early. Having this as context object cancels the timer if the view is deleted within
    // the 10 ms.
    QTimer::singleShot(10, this, [this] { checkIfLayoutMarginsHaveChangedAndNotify(true); });
}

bool PathPaneContainerControllerOuterPaneView::event(QEvent *event)
{
    // When moved to another parent, takes the focus only if the window is visible and no widget in
    // it holds the focus.
    if (event->type() == QEvent::ParentChange && window() && window()->isVisible() &&
        !window()->focusWidget())
        setFocus();
    return QWidget::event(event);
}

// Safe to repeat: the flag is set before any other work, so calls made from the pane's own
// teardown return at once.
void PathPaneContainerControllerOuterPaneView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_paneCategory.reset();
    if (m_paneCategoryForTintColor)
        disconnect(m_paneCategoryForTintColor.get(), nullptr, this, nullptr);
    m_paneCategoryForTintColor.reset();
    delete m_loadingIndicator;
    delete m_loadingBackground;
    if (BaseFunctionPaneController *pane = m_pane) {
        // Cleared before the pane is called, so a callback into this view no longer finds it. The
        // pane hears of its removal while the views around it still exist, and is deleted before
        // them.
        m_pane = nullptr;
        pane->setPathPaneContainerControllerOuterPaneView(nullptr);
        pane->paneWillBeRemoved();
        pane->removeFromSuperView();
        pane->setPathPaneContainerController(nullptr);
        pane->teardown();
        delete pane;
    }
    // The scroll view lives inside the background, so it goes first.
    delete m_scrollView;
    delete m_backgroundView;
    if (m_bottomBar) {
        m_bottomBar->teardown();
        delete m_bottomBar;
    }
    m_container = nullptr;
}

BaseFunctionPaneController *PathPaneContainerControllerOuterPaneView::paneController() const
{
    return m_pane;
}

PathPaneBackgroundView *PathPaneContainerControllerOuterPaneView::backgroundView() const
{
    return m_backgroundView;
}

PathPaneBackgroundView *
PathPaneContainerControllerOuterPaneView::backgroundViewForLoadingScreen() const
{
    return m_loadingBackground;
}

QScrollArea *PathPaneContainerControllerOuterPaneView::scrollView() const
{
    return m_scrollView;
}

QGraphicsOpacityEffect *PathPaneContainerControllerOuterPaneView::opacityEffect() const
{
    return m_opacityEffect;
}

// Tests the loading background, not the spinner on it.
bool PathPaneContainerControllerOuterPaneView::isShowingLoadingScreen() const
{
    return !m_loadingBackground.isNull();
}
