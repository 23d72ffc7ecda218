/*
 * Frames one pane inside its container and supplies what surrounds it: background, scroll area,
 * bottom bar, layout margins and tint. The outer view and its bottom bar point at each other, the
 * view through m_bottomBar and the bar through outerPaneView(), and both links are QPointers that
 * turn null once the other side is destroyed. As a button bar delegate the view hears when a bar
 * needs another height, and it is also the one place to ask for the rectangles of bar and content.
 */
#pragma once

#include "controls/ButtonBar.h"
#include "controls/ButtonBarDelegate.h"
#include "panes/PathPaneCategory.h"
#include "platform/widgets/WindowTint.h"

#include <QPointer>
#include <QWidget>

class BaseFunctionPaneController;
class PathPaneBackgroundView;
class PathPaneContainerController;
class PathPaneContainerControllerOuterPaneView;
class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;

// The bottom bar of an outer pane view.
class PathPaneContainerControllerOuterPaneViewBottomBar : public ButtonBar
{
    Q_OBJECT
public:
    PathPaneContainerControllerOuterPaneViewBottomBar(
        PathPaneContainerControllerOuterPaneView *outerView, QWidget *parent);
    // Null once the outer view has been destroyed, so callers have to check it.
    PathPaneContainerControllerOuterPaneView *outerPaneView() const { return m_outerPaneView; }
    void teardown() override;

private:
    QPointer<PathPaneContainerControllerOuterPaneView> m_outerPaneView;
};

// The view, as large as the pane area, that holds one pane: its background, an optional scroll
// area, the pane's content view, the bottom bar and, while a slow pane loads, a loading screen.
// It computes the pane's layout margins and reports their changes to the container.
class PathPaneContainerControllerOuterPaneView : public QWidget,
                                                 public ButtonBarDelegate,
                                                 public WindowTintColorProtocol,
                                                 public TintColorObserver
{
    Q_OBJECT
public:
    // The outer view takes ownership of the pane.
    PathPaneContainerControllerOuterPaneView(const QRect &frame, BaseFunctionPaneController *pane,
                                             PathPaneContainerController *container,
                                             QWidget *parent = nullptr);
    ~PathPaneContainerControllerOuterPaneView() override;

    BaseFunctionPaneController *paneController() const;
    PathPaneCategoryPtr paneCategory() const { return m_paneCategory; }
    // Only stores the category; nothing is redrawn or announced here.
    void setPaneCategory(const PathPaneCategoryPtr &category) { m_paneCategory = category; }
    PathPaneCategoryPtr paneCategoryForTintColor() const { return m_paneCategoryForTintColor; }
    // The tint category wins over the pane category in customTintColor(), so a pane can keep its
    // own category and still take the colour of another.
    void setPaneCategoryForTintColor(const PathPaneCategoryPtr &category);
    // The colour of the tint category, else of the pane category; invalid without either.
    QColor customTintColor() const;
    // Answers the window tint lookup with the same colour as customTintColor(), so the two cannot
    // drift apart.
    QColor customWindowTintColor() const override { return customTintColor(); }
    void tintColorHasBeenChangedForced(bool forced) override;

    PathPaneBackgroundView *backgroundView() const;
    PathPaneBackgroundView *backgroundViewForLoadingScreen() const;
    QScrollArea *scrollView() const;
    PathPaneContainerControllerOuterPaneViewBottomBar *bottomButtonBar() const
    {
        return m_bottomBar;
    }
    int pathContainerStackDepth() const { return m_stackDepth; }
    void setPathContainerStackDepth(int depth) { m_stackDepth = depth; }

    int topLayoutMargin() const;
    int bottomLayoutMargin() const;
    int rightLayoutMarginForBars() const;
    // Fixed at 0, while the other margins are worked out in functions of their own.
    int leftLayoutMargin() const { return 0; }
    static int bottomBarLeftRightBottomInsets() { return 0; }

    void buildViews();
    bool displayLoadingScreenIfNeccessary();
    void removeLoadingScreenIfNeccessary();
    bool isShowingLoadingScreen() const;
    void checkIfLayoutMarginsHaveChangedAndNotify(bool forced = false);
    void updateBottomButtonBarBackground();
    void updateBottomBarFrame();
    void updateContentFrame();
    QRect rectForBottomBar() const;
    QRect rectForContent() const;

    // The view's opacity during transitions (1 shows it as it is).
    void setPaneOpacity(double opacity);
    double paneOpacity() const;
    QGraphicsOpacityEffect *opacityEffect() const;

    // Hooks for subclasses around the order-in animation; the base versions do nothing, so an
    // override need not call them.
    virtual void didBeginOrderInPaneAnimation(int transition) { (void)transition; }
    virtual void didEndOrderInPaneAnimation() {}

    void buttonBarChangedRequiredHeight(ButtonBar *bar) override;
    void buttonBarWantsToLayoutCustomViews(ButtonBar *bar, const QList<QWidget *> &views,
                                           const QRect &bounds) override;

    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void appearanceDidChange();

    // A QPointer never deletes its target, so this field does not itself carry the ownership that
    // the constructor takes.
    QPointer<BaseFunctionPaneController> m_pane;
    QPointer<PathPaneContainerController> m_container;
    PathPaneCategoryPtr m_paneCategory;
    PathPaneCategoryPtr m_paneCategoryForTintColor;
    // Both loading widgets are held by QPointer and read null as soon as they are deleted, without
    // a reset by hand.
    QPointer<PathPaneBackgroundView> m_loadingBackground;
    QPointer<QWidget> m_loadingIndicator;
    QPointer<PathPaneBackgroundView> m_backgroundView;
    QPointer<QScrollArea> m_scrollView;
    QPointer<PathPaneContainerControllerOuterPaneViewBottomBar> m_bottomBar;
    QPointer<QGraphicsOpacityEffect> m_opacityEffect;
    // The remembered margins start at -1, which no margin of zero or more can equal.
    // leftLayoutMargin() is 0, for example, so a first comparison of 0 with -1 already counts as a
    // change.
    int m_lastTop = -1;
    int m_lastBottom = -1;
    int m_lastRight = -1;
    int m_lastLeft = -1;
    int m_stackDepth = 0;
    bool m_tornDown = false;
};
