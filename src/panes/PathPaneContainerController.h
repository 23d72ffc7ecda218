#pragma once

#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/NibLoadingPaneController.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarDelegate.h"
#include "panes/PathPaneCategory.h"
#include "platform/RunLoopObserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <functional>

class BaseFunctionPaneController;
class PathPaneBackgroundView;
class PathPaneContainerController;
class PathPaneContainerControllerOuterPaneView;
class PathPaneContainerNavigationBar;
class PathPaneContainerView;
class PathPaneDocument;
class QAbstractAnimation;

// What the path-pane container asks of its window.
class PathPaneContainerControllerDelegate
{
public:
    virtual ~PathPaneContainerControllerDelegate() = default;
    // After every rebuild (also of an empty path); not after an in-place update.
    virtual void pathPaneContainerControllerDidRebuildPanes(PathPaneContainerController *) = 0;
    virtual PathPaneCategoryPtr
    knownSelectedPaneCategoryForNewPathPaneContainerController(PathPaneContainerController *)
    {
        return nullptr;
    }
    virtual PathPaneCategoryPtr
    knownSelectedPaneCategoryForTintColorForNewPathPaneContainerController(
        PathPaneContainerController *)
    {
        return nullptr;
    }
};

// Runs the pane area of one window: holds the window's path, observes it and, whenever it
// changes, lets the visible pane update itself in place or builds the pane the last description
// names (by class name), wraps it in an outer view and animates it in while the previous pane is
// animated out and torn down. Above the panes lies the navigation bar. Everything that opens a
// pane in a window goes through the navigation operations below. Main thread only.
//
// Hosting: make it, setDocument(), setDelegate(), place it with
// addAsSubViewToContainerView(view), then setFunctionPaneDescriptionContainer() and
// setAvailablePaneCategories(); open panes with
// modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription().
class PathPaneContainerController : public NibLoadingPaneController, public ButtonBarDelegate
{
    Q_OBJECT
public:
    static constexpr int NavigationBarDefaultHeight = 52;
    // The longest an input lock for pane animations may last, in milliseconds.
    static constexpr int MaximumAnimationLockMilliseconds = 1000;
    static constexpr int TransitionDurationMilliseconds = 300;
    static constexpr int TransitionDistance = 250;

    explicit PathPaneContainerController(QObject *parent = nullptr);
    ~PathPaneContainerController() override;

    static int navigationBarDefaultHeightWithoutAdditionalViews()
    {
        return NavigationBarDefaultHeight;
    }

    PathPaneDocument *document() const;
    void setDocument(PathPaneDocument *document);
    PathPaneContainerControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(PathPaneContainerControllerDelegate *delegate) { m_delegate = delegate; }
    QList<PathPaneCategoryPtr> availablePaneCategories() const { return m_availablePaneCategories; }
    void setAvailablePaneCategories(const QList<PathPaneCategoryPtr> &categories)
    {
        m_availablePaneCategories = categories;
    }
    FunctionPaneDescriptionsContainerPtr functionPaneDescriptionContainer() const { return m_path; }
    void setFunctionPaneDescriptionContainer(const FunctionPaneDescriptionsContainerPtr &container);

    PathPaneContainerNavigationBar *navigationBar() const;
    PathPaneContainerView *paneContainerView() const;
    PathPaneContainerControllerOuterPaneView *currentOuterPaneView() const;
    BaseFunctionPaneController *currentPaneController() const;
    PathPaneBackgroundView *pathPaneBackgroundView() const;
    ButtonBar *bottomButtonBarForCurrentPane() const;
    ButtonBarBaseTopBottomView *currentTopView() const;
    ButtonBarBaseTopBottomView *currentBottomView() const;
    int navigationBarHeight() const { return m_navigationBarHeight; }
    bool disableAutomaticInsetAdjustmentForNavigationBar() const
    {
        return m_disableInsetAdjustment;
    }
    void setDisableAutomaticInsetAdjustmentForNavigationBar(bool disable)
    {
        m_disableInsetAdjustment = disable;
    }

    // Navigation (each takes effect through the observation of the path).
    void
    appendFunctionPaneWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description);
    // Puts the path back as it was, without rebuilding the panes (a pane that stays after a
    // change of the path was asked for).
    void restoreFunctionPaneDescriptionsWithoutRebuilding(const QList<FunctionPaneDescriptionPtr> &descriptions);
    void removeLastFunctionPane();
    void
    replaceFunctionPaneWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description);
    void replaceAllFunctionPanesWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description);
    // The usual way to open a pane: a top-level function replaces the path, any other is pushed.
    void modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description);

    void rebuildPanes();
    void reloadCurrentPane();
    void nextChangeInFunctionPaneDescriptionsShouldForceSkipUpdatingOfCurrentPane();
    void removeCurrentPane();
    void flushAllPanes();
    void manualUpdateForDisplayNameChange();
    void manualUpdateForPotentiallySafeAreaChanged();
    void updateTopBottomViewOfNavigationBarAndBottomBar();
    void forceReloadTopBottomViewOfNavigationBarAndBottomBar();
    void updateAdditionalNavigationBarButtonsFromPane();
    void layoutNavigationBarAnimated(bool animated);
    void layoutMarginsChanged();
    void buttonBarChangedRequiredHeight(ButtonBar *bar) override;

    // Asks the current pane whether the path may change (nil container: the path is going away)
    // and continues with the handler once it agrees.
    void checkIfCurrentPaneNeedsToBreakDisappearanceWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler);

    // Transitions.
    void disablePaneAnimations() { ++m_disablePaneAnimationsCounter; }
    void enablePaneAnimations() { --m_disablePaneAnimationsCounter; }
    bool areAnyPaneAnimationsInProgress() const;
    // The transition code from previous to next view: 0, 10, 11, 12 or 13.
    int transitionCodeForOrderIn(PathPaneContainerControllerOuterPaneView *next,
                                 PathPaneContainerControllerOuterPaneView *previous) const;
    void orderInPaneWithOuterPaneView(PathPaneContainerControllerOuterPaneView *next,
                                      PathPaneContainerControllerOuterPaneView *previous);
    void animationDidStop(const QString &animationIdentifier);
    int panesAwaitingTeardownCount() const { return int(m_panesAwaitingTeardown.size()); }
    bool hasPendingDelayedAdd() const
    {
        return RunLoopObserver::isScheduled(m_delayedRebuildObserverRef);
    }
    // Where the new view starts and the old view ends, relative to their places, per code.
    static QPoint orderInOffsetForTransition(int code);
    static QPoint orderOutOffsetForTransition(int code);

    void teardown() override;

Q_SIGNALS:
    void currentPaneControllerWillChange();
    void currentPaneControllerDidChange();
    void functionPaneDescriptionContainerChanged();

protected:
    bool manuallyCreateContentView() override;
    void nibDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildPanesOrUpdateIfPossible(bool allowUpdate);
    void continueRebuild(bool allowUpdate);
    void delayedAddPaneForFunctionPaneDescription(const FunctionPaneDescriptionPtr &description,
                                                  bool isFirstPane);
    void addObserverForPane(BaseFunctionPaneController *pane);
    void removeObserverForPane(BaseFunctionPaneController *pane);
    void paneKeyDidChange(const QString &key);
    void pathDidChange(const QString &key);
    void manualAdjustLeftSpacingForNavigationBar();
    void contentViewFrameChanged();
    void scheduleTeardown(PathPaneContainerControllerOuterPaneView *view);
    void clearAnimationEntries(const QString &identifier);
    PathPaneCategoryPtr categoryForOuterView(PathPaneContainerControllerOuterPaneView *view) const;

    QList<QPointer<PathPaneContainerControllerOuterPaneView>> m_panesAwaitingTeardown;
    QHash<QString, QPointer<PathPaneContainerControllerOuterPaneView>> m_orderingIn;
    QHash<QString, QPointer<PathPaneContainerControllerOuterPaneView>> m_orderingOut;
    QHash<QString, QPointer<QAbstractAnimation>> m_animations;
    QList<QPointer<BaseFunctionPaneController>> m_observedPanes;
    PathPaneContainerControllerDelegate *m_delegate = nullptr;
    QPointer<PathPaneContainerControllerOuterPaneView> m_currentOuterPaneView;
    FunctionPaneDescriptionsContainerPtr m_path;
    QList<PathPaneCategoryPtr> m_availablePaneCategories;
    QPointer<PathPaneDocument> m_document;
    QPointer<PathPaneContainerView> m_paneContainerView;
    RunLoopObserver::Handle m_delayedRebuildObserverRef;
    RunLoopObserver::Handle m_delayedManualDisplayNameObserverRef;
    QPointer<PathPaneContainerNavigationBar> m_navigationBar;
    QElapsedTimer m_animationLockClock;
    int m_navigationBarHeight = NavigationBarDefaultHeight;
    bool m_disableInsetAdjustment = false;
    bool m_isCurrentlyModifyingPath = false;
    bool m_forceSkipUpdate = false;
    qint8 m_disablePaneAnimationsCounter = 0;
    quint64 m_rebuildGeneration = 0;
    bool m_tornDown = false;
};
