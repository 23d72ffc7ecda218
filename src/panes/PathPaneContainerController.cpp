/*
 * Shows the last pane of a path of pane descriptions and swaps panes when the path changes. An
 * edit of the path arrives through pathDidChange; the current pane may first hold up its own
 * departure, then continueRebuild either updates it in place or makes a new pane in a new outer
 * view. orderInPaneWithOuterPaneView then exchanges the two views, at once or by sliding, and
 * disposes of the old one. Edits the controller makes to the path itself run under
 * m_isCurrentlyModifyingPath, so that they start no rebuild. Panes are built only after the nib
 * has loaded, and teardown() ends all further building.
 */
#include "panes/PathPaneContainerController.h"

#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneFloatingWidgets.h"
#include "panes/PathPaneBackgroundView.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/PathPaneContainerView.h"
#include "panes/PathPaneDocument.h"
#include "panes/UnavailableFunctionPane.h"
#include "platform/FreeMemory.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLoggingCategory>
#include <QPixmapCache>
#include <QPropertyAnimation>
#include <QTimer>
#include <QUuid>
#include <QWidget>

namespace {
Q_LOGGING_CATEGORY(startupLog, "arborlore.startup", QtWarningMsg)
}

namespace {

const QString kAnimateGUIElements = QStringLiteral("AnimateGUIElements");
const QString kFadeSuffix = QStringLiteral("#fade");

// Filters the pane's key changes for paneKeyDidChange. That method names the border keys and the
// margin key and treats what is left as a change of bar background, so a new key added here lands
// in that last branch unless it gets its own.
bool isObservedPaneKey(const QString &key)
{
    return key == BaseFunctionPaneController::TopBorderViewKey ||
           key == BaseFunctionPaneController::BottomBorderViewKey ||
           key == BaseFunctionPaneController::RightLayoutMarginForBarsKey ||
           key == BaseFunctionPaneController::TopBarBackgroundIsVisibleKey ||
           key == BaseFunctionPaneController::NeedsOpaqueTopAndBottomBarKey;
}

// A pane may have held much (a report of every person): what it freed goes back to the system.
// Qt's pixmap cache keeps what the pane's styled controls and icons drew (up to its limit of some
// MB); the next pane draws what it needs again.
void givePaneMemoryBack()
{
    QPixmapCache::clear();
    FreeMemory::giveBackToSystem();
}

// Once, a little after a pane has gone: its child widgets are deleted after its own destructor
// has run, objects it handed to deleteLater() go on a later turn of the event loop, and a worker
// still laying out its report lets go of its copy only when it sees that it was cancelled.
constexpr int PaneMemoryGiveBackDelayMilliseconds = 250;
// Shared by all controllers of the process, so panes that go close together cost one clean-up: one
// leaving at 0 ms and another at 100 ms are both served by the run at about 250 ms.
bool s_paneMemoryGiveBackScheduled = false;

void schedulePaneMemoryGiveBack()
{
    // The application object is the timer's context, so without it there is nothing to attach the
    // clean-up to.
    if (s_paneMemoryGiveBackScheduled || !QCoreApplication::instance())
        return;
    s_paneMemoryGiveBackScheduled = true;
    QTimer::singleShot(PaneMemoryGiveBackDelayMilliseconds, QCoreApplication::instance(), [] {
        // Lowered before the work, so that a pane which goes from now on can schedule a run of its
        // own.
        s_paneMemoryGiveBackScheduled = false;
        givePaneMemoryBack();
    });
}

} // namespace

PathPaneContainerController::PathPaneContainerController(QObject *parent)
    : NibLoadingPaneController(parent)
{
}

PathPaneContainerController::~PathPaneContainerController()
{
    // The qualified name says which teardown runs here, since a destructor does not dispatch to
    // subclasses. If teardown() was called earlier, m_tornDown makes this call return at once.
    PathPaneContainerController::teardown();
}

bool PathPaneContainerController::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("PathPaneContainerView"));
    setContentView(view);
    return true;
}

void PathPaneContainerController::nibDidLoad()
{
    QWidget *content = contentView();
    if (!content)
        return;
    // The resize events caught by this filter are what keep the pane container and the bar at the
    // size of the content view.
    content->installEventFilter(this);
    m_paneContainerView = new PathPaneContainerView(content);
    m_paneContainerView->setGeometry(content->rect());
    m_paneContainerView->show();
    // The width of 100 is provisional: layoutNavigationBarAnimated() below sets the real geometry.
    m_navigationBar = new PathPaneContainerNavigationBar(
        QRect(0, 0, 100, NavigationBarDefaultHeight), this, content);
    m_navigationBar->setDelegate(this);
    // The document may have been set before the bar existed, when setDocument() had no bar to pass
    // it to.
    m_navigationBar->setDocument(m_document);
    m_navigationBar->show();
    m_navigationBar->raise();
    layoutNavigationBarAnimated(false);
    // A path set before the nib was loaded was turned away by the guard in
    // rebuildPanesOrUpdateIfPossible(), so its pane is built now.
    rebuildPanes();
}

bool PathPaneContainerController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        contentViewFrameChanged();
    return NibLoadingPaneController::eventFilter(watched, event);
}

void PathPaneContainerController::contentViewFrameChanged()
{
    if (m_paneContainerView && contentView())
        m_paneContainerView->setGeometry(contentView()->rect());
    layoutNavigationBarAnimated(false);
}

void PathPaneContainerController::setDocument(PathPaneDocument *document)
{
    // Drops all connections from the old document to this controller, so a change of its read-only
    // state no longer reloads a pane that works on another document.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_navigationBar)
        m_navigationBar->setDocument(document);
    if (document)
        connect(document, &PathPaneDocument::readOnlyStateChanged, this,
                &PathPaneContainerController::reloadCurrentPane);
}

void PathPaneContainerController::setFunctionPaneDescriptionContainer(
    const FunctionPaneDescriptionsContainerPtr &container)
{
    // The container is shared and may live on elsewhere; without this its later edits would still
    // rebuild the panes here.
    if (m_path)
        disconnect(m_path.get(), nullptr, this, nullptr);
    m_path = container;
    if (m_path)
        connect(m_path.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
                &PathPaneContainerController::pathDidChange);
    Q_EMIT functionPaneDescriptionContainerChanged();
    // With a null or empty path the rebuild makes no pane and leaves the present one standing,
    // which is why flushAllPanes() removes the pane first.
    rebuildPanes();
}

void PathPaneContainerController::pathDidChange(const QString &key)
{
    // Changes made by this controller itself are ignored here. Without the flag, the edits inside
    // continueRebuild() could start a second rebuild in the middle of the first.
    if (key != FunctionPaneDescriptionsContainer::FunctionPaneDescriptionsKey ||
        m_isCurrentlyModifyingPath)
        return;
    // The request to skip updating counts for one change. It is read after the early return above,
    // so a change that is ignored does not use it up.
    const bool allowUpdate = !m_forceSkipUpdate;
    m_forceSkipUpdate = false;
    rebuildPanesOrUpdateIfPossible(allowUpdate);
}

BaseFunctionPaneController *PathPaneContainerController::currentPaneController() const
{
    return m_currentOuterPaneView ? m_currentOuterPaneView->paneController() : nullptr;
}

PathPaneBackgroundView *PathPaneContainerController::pathPaneBackgroundView() const
{
    return m_currentOuterPaneView ? m_currentOuterPaneView->backgroundView() : nullptr;
}

ButtonBar *PathPaneContainerController::bottomButtonBarForCurrentPane() const
{
    return m_currentOuterPaneView ? m_currentOuterPaneView->bottomButtonBar() : nullptr;
}

ButtonBarBaseTopBottomView *PathPaneContainerController::currentTopView() const
{
    // The top border view sits in the navigation bar, which outlives the panes, whereas the bottom
    // one sits in the button bar of the pane's own outer view. A new pane can therefore be offered
    // the top view its predecessor left.
    return m_navigationBar ? m_navigationBar->bottomViewBelowButtons() : nullptr;
}

ButtonBarBaseTopBottomView *PathPaneContainerController::currentBottomView() const
{
    ButtonBar *bar = bottomButtonBarForCurrentPane();
    return bar ? bar->topViewAboveButtons() : nullptr;
}

void PathPaneContainerController::appendFunctionPaneWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    // The new container is connected to pathDidChange before the description goes in, so the
    // change it announces can start the rebuild. The rebuild caused by setting the still empty
    // container makes no pane.
    if (!m_path)
        setFunctionPaneDescriptionContainer(std::make_shared<FunctionPaneDescriptionsContainer>());
    m_path->addFunctionPaneDescription(description, true);
}

void PathPaneContainerController::removeLastFunctionPane()
{
    if (m_path)
        m_path->removeLastFunctionPaneDescription(true);
}

void PathPaneContainerController::restoreFunctionPaneDescriptionsWithoutRebuilding(
    const QList<FunctionPaneDescriptionPtr> &descriptions)
{
    if (!m_path || descriptions.isEmpty())
        return;
    // With the flag up pathDidChange ignores the edit, so the pane on screen stays and only the
    // title is refreshed afterwards. The flag must come down again before returning, or later
    // edits of the path would be ignored too.
    m_isCurrentlyModifyingPath = true;
    m_path->replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions(descriptions, true);
    m_isCurrentlyModifyingPath = false;
    manualUpdateForDisplayNameChange();
}

void PathPaneContainerController::replaceFunctionPaneWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (description && m_path)
        m_path->replaceFunctionPaneWithFunctionPaneDescription(description, true);
}

void PathPaneContainerController::replaceAllFunctionPanesWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (!description)
        return;
    if (!m_path)
        setFunctionPaneDescriptionContainer(std::make_shared<FunctionPaneDescriptionsContainer>());
    m_path->replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions({description}, true);
}

void PathPaneContainerController::modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (!description)
        return;
    // A pane listed by a category is a top-level function and replaces the whole path; another one
    // is pushed on top. With the path [A], presenting B gives [B] if a category lists B, and [A,
    // B] if none does.
    if (PathPaneCategory::categoryOfFunctionWithPaneName(description->functionPaneName(),
                                                         m_availablePaneCategories))
        replaceAllFunctionPanesWithFunctionPaneDescription(description);
    else
        appendFunctionPaneWithFunctionPaneDescription(description);
}

void PathPaneContainerController::rebuildPanes()
{
    rebuildPanesOrUpdateIfPossible(true);
}

void PathPaneContainerController::reloadCurrentPane()
{
    // While the counter is raised transitionCodeForOrderIn() answers 0, so the new pane replaces
    // the old one without sliding. Passing false makes a fresh pane even where the current one
    // could have updated itself.
    disablePaneAnimations();
    rebuildPanesOrUpdateIfPossible(false);
    enablePaneAnimations();
}

void PathPaneContainerController::
    nextChangeInFunctionPaneDescriptionsShouldForceSkipUpdatingOfCurrentPane()
{
    m_forceSkipUpdate = true;
}

void PathPaneContainerController::
    checkIfCurrentPaneNeedsToBreakDisappearanceWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler)
{
    BaseFunctionPaneController *pane = currentPaneController();
    // Without a pane there is nobody to ask, so the handler runs at once. Otherwise the pane
    // decides when to run it, and the rebuild goes on only if it does.
    if (!m_currentOuterPaneView || !pane) {
        completionHandler();
        return;
    }
    pane->breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        container, std::move(completionHandler));
}

void PathPaneContainerController::rebuildPanesOrUpdateIfPossible(bool allowUpdate)
{
    // Before the nib has loaded there is no container to put a pane into; nibDidLoad() makes up
    // for the skipped call.
    if (m_tornDown || !contentView() || !nibHasBeenLoaded())
        return;
    // The pane may keep the handler for a while, for example until a question is answered. By then
    // the controller may be deleted or torn down, so both are tested when the handler runs.
    QPointer<PathPaneContainerController> self(this);
    checkIfCurrentPaneNeedsToBreakDisappearanceWithUpdatedFunctionPaneDescriptionsContainer(
        m_path.get(), [self, allowUpdate] {
            if (self && !self->m_tornDown)
                self->continueRebuild(allowUpdate);
        });
}

void PathPaneContainerController::continueRebuild(bool allowUpdate)
{
    QWidget *window = contentView() ? contentView()->window() : nullptr;
    PaneFloatingWidgets::closeCurrentWidgetsInWindow(window);

    const bool pathIsEmpty = !m_path || m_path->count() == 0;
    // Tries to keep the current pane. The view's category must not contradict the one the
    // description prefers: a pane shown under "a" is rebuilt for a description that prefers "b",
    // while an empty preference or a view without a category does not stand in the way.
    if (allowUpdate && m_currentOuterPaneView && !pathIsEmpty) {
        const FunctionPaneDescriptionPtr last = m_path->lastFunctionPaneDescription();
        const PathPaneCategoryPtr category = m_currentOuterPaneView->paneCategory();
        const bool categoryDiffers = !last->preferredCategoryIdentifier().isEmpty() && category &&
                                     category->identifier() != last->preferredCategoryIdentifier();
        BaseFunctionPaneController *pane = currentPaneController();
        if (!categoryDiffers && pane && pane->canUpdateWithFunctionPaneDescription(last)) {
            // An update in place ends here: no change signals are sent, the delegate is not told
            // and the outer view stays the same.
            pane->updateWithFunctionPaneDescription(last);
            return;
        }
    }

    // Sent while the old pane is still the current one, so a receiver can still reach it through
    // currentPaneController().
    Q_EMIT currentPaneControllerWillChange();
    // The focused widget gets its focus-out event now, while the old pane is still in place and
    // before the path is edited below.
    if (window && window->focusWidget())
        window->focusWidget()->clearFocus();
    // A pane waiting behind its loading screen may still have its building scheduled. That
    // callback works on whichever pane is current when it runs, so left alone it would build the
    // new pane a second time.
    RunLoopObserver::invalidateAndRemoveObserver(m_delayedRebuildObserverRef);
    m_delayedRebuildObserverRef = {};
    removeObserverForPane(currentPaneController());

    if (!pathIsEmpty) {
        // The class of the last pane may edit the path before anything is made from it; the flag
        // keeps those edits from starting another rebuild.
        m_isCurrentlyModifyingPath = true;
        if (const FunctionPaneClass *cls = FunctionPaneClassRegistry::classNamed(
                m_path->lastFunctionPaneDescription()->functionPaneName()))
            cls->modifyFunctionPaneDescriptionContainerPriorToRebuilding(m_path.get());
        m_isCurrentlyModifyingPath = false;
    }

    // Counted afresh instead of using pathIsEmpty, because the class may just have changed the
    // path.
    if (m_path && m_path->count() > 0) {
        // Validity loop: drop pushed panes that cannot be shown, let a root repair itself or go
        // back in the history; a root that stays invalid is shown as it is.
        for (int guard = 0; guard < 10000; ++guard) {
            // Each round tests the description that is last by now. For [A, B, C] with B and C
            // invalid, the first round drops C, the second drops B and the third finds A valid and
            // stops. A root that repaired itself is tested again, and the guard ends a repair that
            // never succeeds.
            const FunctionPaneDescriptionPtr last = m_path->lastFunctionPaneDescription();
            const FunctionPaneClass *cls = last->functionPaneClassForDescription();
            if (cls && cls->isPaneValidForFunctionPaneDescription(*last))
                break;
            m_isCurrentlyModifyingPath = true;
            bool leave = false;
            if (m_path->count() > 1) {
                m_path->removeLastFunctionPaneDescription(false);
            } else if (cls && cls->recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(
                                  last.get())) {
            } else if (m_path->canGoBackInHistory()) {
                m_path->goBackInHistory();
                m_path->collapseHistoryIfNecessary();
            } else {
                leave = true;
            }
            m_isCurrentlyModifyingPath = false;
            if (leave)
                break;
        }

        // Guarded and null for the first pane. It is taken before m_currentOuterPaneView moves on,
        // because the transition needs both views.
        QPointer<PathPaneContainerControllerOuterPaneView> previous = m_currentOuterPaneView;
        const FunctionPaneDescriptionPtr last = m_path->lastFunctionPaneDescription();
        // The class was looked up (and a missing one logged) by the validity loop.
        const FunctionPaneClass *cls =
            FunctionPaneClassRegistry::classNamed(last->functionPaneName());
        QObject *made = cls ? cls->createPane(last) : nullptr;
        auto *pane = qobject_cast<BaseFunctionPaneController *>(made);
        // An object that is not a pane is deleted here, since nothing else holds it. With the
        // fallback below, pane is not null from there on, even for an unknown class name.
        if (made && !pane)
            delete made;
        if (!pane)
            pane = new UnavailableFunctionPane(last);
        pane->setPathPaneContainerController(this);

        auto *outer = new PathPaneContainerControllerOuterPaneView(m_paneContainerView->rect(),
                                                                   pane, this, m_paneContainerView);
        // Set before the pane is filled, because delayedAddPaneForFunctionPaneDescription() and
        // the layout methods find their pane through this member.
        m_currentOuterPaneView = outer;
        // The depth is kept on the view because the path will have changed by the time this view
        // is the previous one; transitionCodeForOrderIn() compares the depths of the two views.
        outer->setPathContainerStackDepth(m_path->count());
        // Invisible until orderInPaneWithOuterPaneView() sets the opacity to 1 or fades it in.
        outer->setPaneOpacity(0.0);
        if (m_delegate) {
            outer->setPaneCategory(
                m_delegate->knownSelectedPaneCategoryForNewPathPaneContainerController(this));
            outer->setPaneCategoryForTintColor(
                m_delegate->knownSelectedPaneCategoryForTintColorForNewPathPaneContainerController(
                    this));
        }
        outer->show();
        outer->raise();
        if (m_navigationBar)
            m_navigationBar->raise();
        // Without a loading screen the pane is filled completely before the transition starts.
        // With one, the view comes in showing the loading screen, and the pane is filled by the
        // callback below.
        const bool loading = outer->displayLoadingScreenIfNeccessary();
        const bool isFirstPane = !previous;
        if (loading) {
            // Added once the loading screen has been drawn.
            m_delayedRebuildObserverRef =
                RunLoopObserver::addObserver(this, [this, last, isFirstPane] {
                    m_delayedRebuildObserverRef = {};
                    delayedAddPaneForFunctionPaneDescription(last, isFirstPane);
                });
        } else {
            delayedAddPaneForFunctionPaneDescription(last, isFirstPane);
        }
        orderInPaneWithOuterPaneView(outer, previous);
    }

    // Also sent when the path is empty and no pane was made. For a pane behind a loading screen it
    // comes before the pane's views are built.
    Q_EMIT currentPaneControllerDidChange();
    if (m_delegate)
        m_delegate->pathPaneContainerControllerDidRebuildPanes(this);
}

void PathPaneContainerController::delayedAddPaneForFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &, bool isFirstPane)
{
    // Uses the current view, not the description it is given. The call may come later than it was
    // scheduled, and if the pane has been removed meanwhile there is nothing to do.
    PathPaneContainerControllerOuterPaneView *outer = m_currentOuterPaneView;
    BaseFunctionPaneController *pane = currentPaneController();
    if (!outer || !pane)
        return;
    // The order matters: the nib is loaded before the outer view builds around the pane, and the
    // border views are in their bars before the pane finishes its own set-up.
    pane->loadNib();
    outer->buildViews();
    updateTopBottomViewOfNavigationBarAndBottomBar();
    pane->performContentViewPostInitialization();
    manualUpdateForPotentiallySafeAreaChanged();
    // Observed only from here on, so key changes the pane announces while it is being set up do
    // not lay out the bars again and again.
    addObserverForPane(pane);
    pane->pathPaneContainerControllerDidFinishAddingPane();
    // The loading screen goes once the pane has its views and has been told that it was added.
    outer->removeLoadingScreenIfNeccessary();
    updateAdditionalNavigationBarButtonsFromPane();
    // The bar's background changes without animation for the first pane, as there is no earlier
    // look to move from.
    if (m_navigationBar)
        m_navigationBar->updateNavigationBarBackgroundAnimated(!isFirstPane);
    outer->updateBottomButtonBarBackground();
    outer->checkIfLayoutMarginsHaveChangedAndNotify();
    // How soon a tree shows: said once, when the program's first pane has been drawn (with the
    // logging rule "arborlore.startup.info=true").
    static bool firstPaneReported = false;
    // The flag is set only when the message is really logged. The zero timer puts the message on a
    // later turn of the event loop, after the work going on now.
    if (!firstPaneReported && startupLog().isInfoEnabled()) {
        firstPaneReported = true;
        QTimer::singleShot(0, this, [] { qCInfo(startupLog) << "first pane shown"; });
    }
}

void PathPaneContainerController::addObserverForPane(BaseFunctionPaneController *pane)
{
    // A second connection would call paneKeyDidChange twice for one change, so the list keeps each
    // pane to a single connection.
    if (!pane || m_observedPanes.contains(pane))
        return;
    m_observedPanes.append(pane);
    connect(pane, &PreferenceSavingPaneController::didChangeValueForKey, this,
            &PathPaneContainerController::paneKeyDidChange);
}

void PathPaneContainerController::removeObserverForPane(BaseFunctionPaneController *pane)
{
    if (!pane || !m_observedPanes.contains(pane))
        return;
    m_observedPanes.removeAll(pane);
    disconnect(pane, &PreferenceSavingPaneController::didChangeValueForKey, this,
               &PathPaneContainerController::paneKeyDidChange);
}

void PathPaneContainerController::paneKeyDidChange(const QString &key)
{
    // A pane that is no longer current must not alter bars that now serve another pane.
    if (!isObservedPaneKey(key) || sender() != currentPaneController())
        return;
    if (key == BaseFunctionPaneController::TopBorderViewKey ||
        key == BaseFunctionPaneController::BottomBorderViewKey) {
        updateTopBottomViewOfNavigationBarAndBottomBar();
    } else if (key == BaseFunctionPaneController::RightLayoutMarginForBarsKey) {
        layoutNavigationBarAnimated(false);
        if (m_currentOuterPaneView)
            m_currentOuterPaneView->updateBottomBarFrame();
    } else {
        // Two keys arrive here. Both concern the navigation bar's background, but only
        // NeedsOpaqueTopAndBottomBarKey also concerns the bottom bar.
        if (m_navigationBar)
            m_navigationBar->updateNavigationBarBackgroundAnimated(true);
        if (key == BaseFunctionPaneController::NeedsOpaqueTopAndBottomBarKey &&
            m_currentOuterPaneView)
            m_currentOuterPaneView->updateBottomButtonBarBackground();
    }
}

void PathPaneContainerController::removeCurrentPane()
{
    removeObserverForPane(currentPaneController());
    if (PathPaneContainerControllerOuterPaneView *outer = m_currentOuterPaneView) {
        // Cleared before the teardown, so that code which asks for the current pane while this one
        // is being taken apart gets null and not a half-dismantled pane.
        m_currentOuterPaneView = nullptr;
        outer->hide();
        outer->teardown();
        delete outer;
    }
    // The bar lets go of the items of the pane that went.
    if (!m_tornDown)
        updateAdditionalNavigationBarButtonsFromPane();
}

void PathPaneContainerController::flushAllPanes()
{
    // The pane must go first: setting a null path does not take it off the screen.
    removeCurrentPane();
    setFunctionPaneDescriptionContainer(nullptr);
}

void PathPaneContainerController::manualUpdateForDisplayNameChange()
{
    // Several changes before the event loop waits give one refresh.
    if (RunLoopObserver::isScheduled(m_delayedManualDisplayNameObserverRef))
        return;
    m_delayedManualDisplayNameObserverRef = RunLoopObserver::addObserver(this, [this] {
        // Cleared before the refresh, so a name change caused by the refresh itself can schedule
        // another one.
        m_delayedManualDisplayNameObserverRef = {};
        if (m_navigationBar && m_navigationBar->titleView())
            m_navigationBar->titleView()->manualUpdateFromPaneController();
    });
}

void PathPaneContainerController::manualUpdateForPotentiallySafeAreaChanged()
{
    if (m_currentOuterPaneView)
        m_currentOuterPaneView->checkIfLayoutMarginsHaveChangedAndNotify();
    manualAdjustLeftSpacingForNavigationBar();
}

void PathPaneContainerController::manualAdjustLeftSpacingForNavigationBar()
{
    // Windows here have no safe-area insets; the bar keeps the spacing it was given.
}

void PathPaneContainerController::updateTopBottomViewOfNavigationBarAndBottomBar()
{
    BaseFunctionPaneController *pane = currentPaneController();
    if (!pane)
        return;
    // The pane is shown the view now in place and may return it again. Both answers are collected
    // before either bar is changed, so the second question still meets the old arrangement.
    ButtonBarBaseTopBottomView *top =
        pane->topBorderViewBelowNavigationBarWithCurrentView(currentTopView());
    ButtonBarBaseTopBottomView *bottom =
        pane->bottomBorderViewAboveButtonBarWithCurrentView(currentBottomView());
    if (m_navigationBar)
        m_navigationBar->setBottomViewBelowButtons(top);
    if (ButtonBar *bar = bottomButtonBarForCurrentPane())
        bar->setTopViewAboveButtons(bottom);
}

void PathPaneContainerController::forceReloadTopBottomViewOfNavigationBarAndBottomBar()
{
    BaseFunctionPaneController *pane = currentPaneController();
    if (!pane)
        return;
    // Passing null in place of the present views is the one difference from
    // updateTopBottomViewOfNavigationBarAndBottomBar(): the pane is offered nothing to reuse.
    ButtonBarBaseTopBottomView *top = pane->topBorderViewBelowNavigationBarWithCurrentView(nullptr);
    ButtonBarBaseTopBottomView *bottom =
        pane->bottomBorderViewAboveButtonBarWithCurrentView(nullptr);
    if (m_navigationBar)
        m_navigationBar->setBottomViewBelowButtons(top);
    if (ButtonBar *bar = bottomButtonBarForCurrentPane())
        bar->setTopViewAboveButtons(bottom);
}

void PathPaneContainerController::updateAdditionalNavigationBarButtonsFromPane()
{
    // The pane may be null here, after removeCurrentPane() for example; the bar is then rebuilt
    // for no pane.
    if (m_navigationBar)
        m_navigationBar->rebuildWithCurrentPane(currentPaneController());
}

void PathPaneContainerController::layoutNavigationBarAnimated(bool)
{
    QWidget *content = contentView();
    if (!m_navigationBar || !content)
        return;
    manualAdjustLeftSpacingForNavigationBar();
    // The bar ends where the pane's right margin for bars begins: a content width of 1000 with a
    // margin of 200 gives 800, and a margin wider than the content gives 0 and not a negative
    // width.
    const int right =
        m_currentOuterPaneView ? m_currentOuterPaneView->rightLayoutMarginForBars() : 0;
    const int width = qMax(0, content->width() - right);
    // The height is asked for after the width is known, since the bar works out its height for
    // that width.
    m_navigationBarHeight =
        m_navigationBar->requiredHeightForDesiredButtonsHeight(NavigationBarDefaultHeight, width);
    m_navigationBar->setGeometry(0, 0, width, m_navigationBarHeight);
    // The bar's new height can move the top margin of the pane, so the margins are compared after
    // the bar has its geometry.
    if (m_currentOuterPaneView)
        m_currentOuterPaneView->checkIfLayoutMarginsHaveChangedAndNotify();
}

void PathPaneContainerController::layoutMarginsChanged()
{
    if (BaseFunctionPaneController *pane = currentPaneController())
        pane->layoutMarginsChanged();
    layoutNavigationBarAnimated(false);
}

void PathPaneContainerController::buttonBarChangedRequiredHeight(ButtonBar *)
{
    layoutNavigationBarAnimated(false);
}

bool PathPaneContainerController::areAnyPaneAnimationsInProgress() const
{
    // Both a view coming in and one going out must be registered. A swap with code 0 registers
    // neither, so it does not count as an animation.
    if (m_orderingIn.isEmpty() || m_orderingOut.isEmpty())
        return false;
    // A lock that outlives its animations (a lost end call) must not freeze the window.
    return m_animationLockClock.isValid() &&
           m_animationLockClock.elapsed() < MaximumAnimationLockMilliseconds;
}

PathPaneCategoryPtr PathPaneContainerController::categoryForOuterView(
    PathPaneContainerControllerOuterPaneView *view) const
{
    if (!view)
        return nullptr;
    // The category given to the view by the delegate comes first; the search by pane name is the
    // fallback.
    if (view->paneCategory())
        return view->paneCategory();
    BaseFunctionPaneController *pane = view->paneController();
    if (!pane || !pane->functionPaneDescription())
        return nullptr;
    return PathPaneCategory::categoryOfFunctionWithPaneName(
        pane->functionPaneDescription()->functionPaneName(), m_availablePaneCategories);
}

int PathPaneContainerController::transitionCodeForOrderIn(
    PathPaneContainerControllerOuterPaneView *next,
    PathPaneContainerControllerOuterPaneView *previous) const
{
    // Code 0 means an immediate swap. A deeper path gives 13 and a shallower one 12, whatever the
    // categories are: depth 1 to 2 is 13, depth 3 to 1 is 12. At equal depth the order of the
    // categories decides: index 0 to 2 is 10, index 2 to 0 is 11.
    if (!next || !previous || m_disablePaneAnimationsCounter != 0 ||
        !UserDefaults::standardUserDefaults().boolForKey(kAnimateGUIElements))
        return 0;
    if (previous->pathContainerStackDepth() < next->pathContainerStackDepth())
        return 13;
    if (next->pathContainerStackDepth() < previous->pathContainerStackDepth())
        return 12;
    const PathPaneCategoryPtr previousCategory = categoryForOuterView(previous);
    const PathPaneCategoryPtr nextCategory = categoryForOuterView(next);
    if (!previousCategory || !nextCategory)
        return 0;
    // Shared pointers are compared by identity, so the search needs the very same category object,
    // not one with an equal identifier. A category missing from the list has index -1 and
    // therefore counts as standing before the first.
    const qsizetype p = m_availablePaneCategories.indexOf(previousCategory);
    const qsizetype n = m_availablePaneCategories.indexOf(nextCategory);
    if (p == n)
        return 0;
    return p < n ? 10 : 11;
}

// The table's offsets are given for a superview whose y axis points up; widgets count y downward,
// so a move "up" by 250 is -250 here.
QPoint PathPaneContainerController::orderInOffsetForTransition(int code)
{
    // The offset is where the incoming view starts, relative to where it ends. With code 13 and a
    // distance of 250 it starts at x = 250 and slides left to 0.
    switch (code) {
    case 10:
        return QPoint(0, -TransitionDistance);
    case 11:
        return QPoint(0, TransitionDistance);
    case 12:
        return QPoint(-TransitionDistance, 0);
    case 13:
        return QPoint(TransitionDistance, 0);
    default:
        return QPoint();
    }
}

QPoint PathPaneContainerController::orderOutOffsetForTransition(int code)
{
    // The outgoing view moves the opposite way by the same distance, so both views travel in one
    // direction: with code 13 the old one goes from x = 0 to -250 while the new one comes from 250
    // to 0.
    return -orderInOffsetForTransition(code);
}

void PathPaneContainerController::orderInPaneWithOuterPaneView(
    PathPaneContainerControllerOuterPaneView *next,
    PathPaneContainerControllerOuterPaneView *previous)
{
    if (!next)
        return;
    // A code other than 0 implies that previous is not null, and the animated part below relies on
    // this when it reads the old view's position.
    const int code = transitionCodeForOrderIn(next, previous);
    BaseFunctionPaneController *nextPane = next->paneController();
    BaseFunctionPaneController *previousPane = previous ? previous->paneController() : nullptr;
    if (nextPane)
        nextPane->didBeginOrderInPaneAnimation(code);
    if (previousPane)
        previousPane->didBeginOrderOutPaneAnimation();
    next->didBeginOrderInPaneAnimation(code);

    // The end calls follow the begin calls within this same call, so panes get the same pairs of
    // notifications as in an animated swap.
    if (code == 0) {
        next->show();
        next->setPaneOpacity(1.0);
        if (nextPane)
            nextPane->didEndOrderInPaneAnimation();
        if (previousPane)
            previousPane->didEndOrderOutPaneAnimation();
        next->didEndOrderInPaneAnimation();
        // The old view is deleted on a later turn of the event loop, because the path change that
        // led here may have come from one of its own controls.
        if (previous)
            scheduleTeardown(previous);
        return;
    }

    // Fresh identifiers keep the entries of one transition apart from those of another that is
    // still running.
    const QString inIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString outIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QPoint nextEnd = next->pos();
    const QPoint previousStart = previous->pos();

    auto *slideIn = new QPropertyAnimation(next, "pos", this);
    slideIn->setDuration(TransitionDurationMilliseconds);
    slideIn->setEasingCurve(QEasingCurve::InOutQuad);
    slideIn->setStartValue(nextEnd + orderInOffsetForTransition(code));
    slideIn->setEndValue(nextEnd);
    // Only the incoming view fades; the outgoing one slides at its present opacity.
    auto *fadeIn = new QPropertyAnimation(next->opacityEffect(), "opacity", this);
    fadeIn->setDuration(TransitionDurationMilliseconds);
    fadeIn->setEasingCurve(QEasingCurve::InOutQuad);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    auto *slideOut = new QPropertyAnimation(previous, "pos", this);
    slideOut->setDuration(TransitionDurationMilliseconds);
    slideOut->setEasingCurve(QEasingCurve::InOutQuad);
    slideOut->setStartValue(previousStart);
    slideOut->setEndValue(previousStart + orderOutOffsetForTransition(code));

    // The outgoing view is registered under both identifiers, so whichever slide ends first finds
    // it and disposes of it. The fade has no identifier of its own and is kept under the incoming
    // one with a suffix.
    m_orderingIn.insert(inIdentifier, next);
    m_orderingOut.insert(inIdentifier, previous);
    m_orderingOut.insert(outIdentifier, previous);
    m_animations.insert(inIdentifier, slideIn);
    m_animations.insert(inIdentifier + kFadeSuffix, fadeIn);
    m_animations.insert(outIdentifier, slideOut);
    // Each new transition starts the time limit in areAnyPaneAnimationsInProgress() again.
    m_animationLockClock.restart();

    connect(slideIn, &QAbstractAnimation::finished, this,
            [this, inIdentifier] { animationDidStop(inIdentifier); });
    connect(slideOut, &QAbstractAnimation::finished, this,
            [this, outIdentifier] { animationDidStop(outIdentifier); });
    // An animation torn down before its end (its view went away) clears its entries.
    connect(slideIn, &QObject::destroyed, this,
            [this, inIdentifier] { clearAnimationEntries(inIdentifier); });
    connect(slideOut, &QObject::destroyed, this,
            [this, outIdentifier] { clearAnimationEntries(outIdentifier); });
    // If either view is destroyed early, both halves of the transition are cleared and whatever
    // still runs is stopped.
    for (QWidget *view : {static_cast<QWidget *>(next), static_cast<QWidget *>(previous)})
        connect(view, &QObject::destroyed, this, [this, inIdentifier, outIdentifier] {
            clearAnimationEntries(inIdentifier);
            clearAnimationEntries(outIdentifier);
        });

    next->move(nextEnd + orderInOffsetForTransition(code));
    // The animations delete themselves when they stop, which is why m_animations holds guarded
    // pointers. After a normal end animationDidStop() has already taken the entries out, and the
    // destroyed handler finds nothing left to clear.
    slideIn->start(QAbstractAnimation::DeleteWhenStopped);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    slideOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void PathPaneContainerController::clearAnimationEntries(const QString &identifier)
{
    m_orderingIn.remove(identifier);
    m_orderingOut.remove(identifier);
    // Each animation leaves the map before it is stopped, so a handler set off by the stop cannot
    // find it again. The outgoing identifier has no fade entry, and the null taken for it is
    // skipped.
    for (const QString &key : {identifier, identifier + kFadeSuffix})
        if (QPointer<QAbstractAnimation> animation = m_animations.take(key))
            animation->stop();
}

void PathPaneContainerController::animationDidStop(const QString &identifier)
{
    if (identifier.isEmpty())
        return;
    if (m_orderingIn.contains(identifier)) {
        QPointer<PathPaneContainerControllerOuterPaneView> view = m_orderingIn.take(identifier);
        if (view) {
            // The slide can end a moment before the fade, so the opacity is put at its final value
            // and the fade is stopped below.
            view->setPaneOpacity(1.0);
            if (BaseFunctionPaneController *pane = view->paneController())
                pane->didEndOrderInPaneAnimation();
            view->didEndOrderInPaneAnimation();
        }
        if (QPointer<QAbstractAnimation> fade = m_animations.take(identifier + kFadeSuffix))
            fade->stop();
    }
    m_animations.remove(identifier);
    // Reached for either identifier, as the outgoing view is registered under both.
    if (m_orderingOut.contains(identifier)) {
        QPointer<PathPaneContainerControllerOuterPaneView> view = m_orderingOut.take(identifier);
        if (view && view != m_currentOuterPaneView) {
            // Stop whatever else still moves this view before it goes.
            for (auto it = m_animations.begin(); it != m_animations.end();) {
                auto *property = qobject_cast<QPropertyAnimation *>(it.value().data());
                if (property && property->targetObject() == view) {
                    // The pointer is copied before the erase, which destroys the map entry that
                    // held it.
                    QPointer<QAbstractAnimation> animation = it.value();
                    it = m_animations.erase(it);
                    animation->stop();
                } else {
                    ++it;
                }
            }
            // Removes the view's entry under the other identifier as well, so the end of the
            // second slide does not tear the same view down again.
            for (auto it = m_orderingOut.begin(); it != m_orderingOut.end();)
                it = it.value() == view ? m_orderingOut.erase(it) : std::next(it);
            if (BaseFunctionPaneController *pane = view->paneController())
                pane->didEndOrderOutPaneAnimation();
            view->hide();
            view->teardown();
            // Tied to the actual deletion, so the delay before memory is given back starts when
            // the view has really gone.
            connect(view, &QObject::destroyed, this, [] { schedulePaneMemoryGiveBack(); });
            // Deletion waits for the event loop, because this runs inside a signal of an animation
            // that may still have the view as its target.
            view->deleteLater();
        }
    }
}

void PathPaneContainerController::scheduleTeardown(PathPaneContainerControllerOuterPaneView *view)
{
    view->hide();
    // The list lets teardown() find views whose timer has not fired yet; with the controller gone
    // as context, that timer would no longer run.
    m_panesAwaitingTeardown.append(view);
    QPointer<PathPaneContainerControllerOuterPaneView> guarded(view);
    QTimer::singleShot(0, this, [this, guarded] {
        m_panesAwaitingTeardown.removeAll(guarded);
        // Null if the view was deleted in the meantime; a view that is the current one is left
        // alone.
        if (guarded && guarded != m_currentOuterPaneView) {
            guarded->teardown();
            delete guarded.data();
            schedulePaneMemoryGiveBack();
        }
    });
}

void PathPaneContainerController::teardown()
{
    if (m_tornDown)
        return;
    // Raised before anything is taken apart, so that a callback from the steps below cannot start
    // a rebuild and removeCurrentPane() leaves the bar's buttons alone.
    m_tornDown = true;
    m_delegate = nullptr;
    if (contentView())
        contentView()->removeEventFilter(this);
    // The loop walks a copy and the member is emptied first, because stopping an animation can
    // call handlers that change m_animations.
    const auto animations = m_animations;
    m_animations.clear();
    for (const QPointer<QAbstractAnimation> &animation : animations)
        if (animation)
            animation->stop();
    m_orderingIn.clear();
    m_orderingOut.clear();
    for (const auto &view : std::as_const(m_panesAwaitingTeardown))
        if (view) {
            view->teardown();
            delete view.data();
        }
    m_panesAwaitingTeardown.clear();
    // The pane is taken down while the path, the document and the navigation bar are still there
    // for it to reach.
    removeCurrentPane();
    // Disconnected before the reference is dropped, since another owner may keep the container
    // alive and go on editing it.
    if (m_path)
        disconnect(m_path.get(), nullptr, this, nullptr);
    m_path.reset();
    m_observedPanes.clear();
    m_availablePaneCategories.clear();
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = nullptr;
    if (m_navigationBar) {
        m_navigationBar->teardown();
        delete m_navigationBar;
    }
    // Scheduled callbacks would otherwise still reach for a pane or a title view that has just
    // been removed.
    RunLoopObserver::invalidateAndRemoveObserver(m_delayedRebuildObserverRef);
    RunLoopObserver::invalidateAndRemoveObserver(m_delayedManualDisplayNameObserverRef);
    m_delayedRebuildObserverRef = {};
    m_delayedManualDisplayNameObserverRef = {};
    // The base class goes last, after the parts built on its content view have been dealt with.
    NibLoadingPaneController::teardown();
}

PathPaneDocument *PathPaneContainerController::document() const
{
    return m_document;
}

PathPaneContainerNavigationBar *PathPaneContainerController::navigationBar() const
{
    return m_navigationBar;
}

PathPaneContainerView *PathPaneContainerController::paneContainerView() const
{
    return m_paneContainerView;
}

PathPaneContainerControllerOuterPaneView *PathPaneContainerController::currentOuterPaneView() const
{
    return m_currentOuterPaneView;
}
