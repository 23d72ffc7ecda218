#pragma once

#include "panes/PaneContentView.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class BaseFunctionPaneController;
class BaseFunctionPaneContainerSubViewController;
class FunctionPaneContainerViewSplitterView;

// The content view of a pane divided into columns: it makes one column per class name the pane
// lists (see SubViewControllerRegistry), asks the pane for every column's rectangle, hides and
// shows columns (remembered per pane class), animates frame changes with its own timer and
// places, draws and drags the splitters the pane lists.
class FunctionPaneContainerView : public QWidget, public PaneContentView
{
    Q_OBJECT
public:
    static constexpr int AnimationIntervalMilliseconds = 10;
    static constexpr int SplitterHitThreshold = 3;

    explicit FunctionPaneContainerView(QWidget *parent = nullptr);
    ~FunctionPaneContainerView() override;

    BaseFunctionPaneController *functionPaneController() const;
    void setFunctionPaneController(BaseFunctionPaneController *pane) { m_pane = pane; }

    void rebuildSubViewControllersAndAnimate(bool animate, bool layout);
    void layoutSubViewControllersAndAnimate(bool animate);
    BaseFunctionPaneContainerSubViewController *
    functionPaneSubViewControllerWithName(const QString &name) const;
    QList<BaseFunctionPaneContainerSubViewController *> subViewControllers() const;

    void hideSubViewControllerWithName(const QString &name);
    void showSubViewControllerWithName(const QString &name);
    void toggleSubViewControllerHiddenWithName(const QString &name);
    bool isSubViewControllerHidden(const QString &name) const;
    bool isSubViewControllerVisible(const QString &name) const;
    QString keyForSubViewControllerIsHidden(const QString &name) const;
    bool isCurrentlyAnimatingSplitters() const { return m_animationTimer.isActive(); }

    // One step of a frame animation from current towards target over dt seconds.
    static float animationStep(float current, float target, float dt);
    // Runs one animation tick with the given dt (the timer uses the real elapsed time).
    void animationTick(double dt);

    // Splitters.
    void rebuildSplittersAndAnimate(bool animate);
    FunctionPaneContainerViewSplitterView *splitterForIdentifier(const QString &identifier) const;
    QList<FunctionPaneContainerViewSplitterView *> splitters() const;
    void layoutSplittersWithoutAttachedControllerAndAnimate(bool animate);
    void layoutSplittersWithAttachedControllerAndAnimate(bool animate);
    FunctionPaneContainerViewSplitterView *splitterViewForPoint(const QPoint &point,
                                                                int threshold) const;
    // Whether a press at this point of the window lies within 3 points of a splitter.
    bool checkForSplitterHitWithEvent(const QPoint &windowPosition) const;
    bool isCurrentlyDraggingSplitters() const;
    int rightMarginForBarsFromSplitters() const;
    void checkIfRightMarginHasChangedAndNotify();
    // Mouse handling, also called by the window when it redirects a splitter press.
    void splitterMouseDown(const QPoint &point);
    void splitterMouseDragged(const QPoint &point);
    void splitterMouseUp();
    // Shows the resize cursor while the pointer is over a splitter (also over the columns).
    void updateHoveredSplitterForPoint(const QPoint &point);

    // PaneContentView
    void teardown() override;
    void performContentViewInitialization() override;
    void performContentViewPostInitialization() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void didBeginOrderInPaneAnimation(int transition) override;
    void didEndOrderInPaneAnimation() override;
    void didBeginOrderOutPaneAnimation() override;
    void didEndOrderOutPaneAnimation() override;
    void layoutMarginsChanged() override;
    bool answersPopulateBottomButtonBar() const override { return true; }
    void populateBottomButtonBar(ButtonBar *bar) override;
    QList<QWidget *> additionalViewsForNavigationButtonBarRightToStandardButtons() override;
    void contentViewWillBeRemovedFromSuperView() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void startSubViewControllersAnimationTimer();
    void stopSubViewControllersAnimationTimer();

    QPointer<BaseFunctionPaneController> m_pane;
    std::vector<std::unique_ptr<BaseFunctionPaneContainerSubViewController>> m_columns;
    QList<QPointer<FunctionPaneContainerViewSplitterView>> m_splitters;
    QPointer<FunctionPaneContainerViewSplitterView> m_draggingSplitter;
    QPointer<FunctionPaneContainerViewSplitterView> m_hoveringSplitter;
    QTimer m_animationTimer;
    QElapsedTimer m_animationClock;
    qint64 m_lastReportedRightMarginForBars = -1;
    bool m_tornDown = false;
};
