/*
 * Runs the bar at the top of a pane window by tying three sources together: the container that
 * knows the current pane, the history object behind the back and forward buttons, and the pane's
 * own extra views. A new history object is swapped in through
 * setFunctionPaneDescriptionContainer(), which moves the signal connection and refreshes the
 * buttons. The views are laid out by rebuildWithCurrentPane(), which fills the bar afresh in one
 * populating pass for each pane. The document is kept by the title view alone, and teardown() cuts
 * the links to history and container before the base bar is torn down.
 */
#include "panes/PathPaneContainerNavigationBar.h"

#include "core/panes/FunctionPaneClass.h"
#include "panes/BaseFunctionPaneController.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarLongPressButton.h"
#include "panes/PaneColors.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneDocument.h"
#include "platform/L10n.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

PathPaneContainerNavigationBar::PathPaneContainerNavigationBar(
    const QRect &frame, PathPaneContainerController *container, QWidget *parent)
    : ButtonBar(frame, parent)
    , m_container(container)
{
    setSpaceBetweenViews(0);
    setMaximumHeightOfBottomViewBeforeCollapsingIntoScrollView(200);
    setBackgroundMode(0);
    setHasShadowOnBottom(true);
    setLeftSpacing(0);
    setRightSpacing(0);

    // The button callbacks are plain function objects that no disconnect can reach, so they hold a
    // QPointer and do nothing once the bar is gone.
    QPointer<PathPaneContainerNavigationBar> self(this);
    m_titleView = new PathPaneContainerNavigationBarTitleView(this, container);
    m_historyBackButton = PaneBarButtons::makeLongPressButton(
        QStringLiteral("HistoryBackButton"),
        L10n::app(QStringLiteral("_PathPaneContainerNavigationBar_HistoryBackButtonTooltip")),
        [self](QWidget *) {
            if (self)
                self->historyBack();
        },
        {0, 14, 0, 8}, this);
    m_historyForwardButton = PaneBarButtons::makeLongPressButton(
        QStringLiteral("HistoryForwardButton"),
        L10n::app(QStringLiteral("_PathPaneContainerNavigationBar_HistoryForwardButtonTooltip")),
        [self](QWidget *) {
            if (self)
                self->historyForward();
        },
        {0, 8, 0, 14}, this);

    if (container) {
        connect(container, &PathPaneContainerController::functionPaneDescriptionContainerChanged,
                this, [this] {
                    if (m_container)
                        setFunctionPaneDescriptionContainer(
                            m_container->functionPaneDescriptionContainer());
                });
        // Has to come after both history buttons are made, because it sets their enabled state.
        setFunctionPaneDescriptionContainer(container->functionPaneDescriptionContainer());
    }
    // No pane is known yet, so the bar starts with the history buttons and the title only.
    rebuildWithCurrentPane(nullptr);
}

PathPaneContainerNavigationBar::~PathPaneContainerNavigationBar()
{
    // The qualified call names this class's version, which is the one a destructor would reach
    // anyway. After an earlier teardown() it returns at once.
    PathPaneContainerNavigationBar::teardown();
}

void PathPaneContainerNavigationBar::setFunctionPaneDescriptionContainer(
    const FunctionPaneDescriptionsContainerPtr &container)
{
    // The same history is not connected a second time, which would run the handler twice for each
    // change; only the button states are refreshed.
    if (m_path == container) {
        updateHistoryButtonStates();
        return;
    }
    // The old history must be disconnected before m_path is replaced, or its later changes would
    // still reach this bar.
    if (m_path)
        disconnect(m_path.get(), nullptr, this, nullptr);
    m_path = container;
    if (m_path)
        connect(m_path.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
                [this](const QString &key) {
                    if (key == FunctionPaneDescriptionsContainer::CanGoBackKey ||
                        key == FunctionPaneDescriptionsContainer::CanGoForwardKey)
                        updateHistoryButtonStates();
                });
    updateHistoryButtonStates();
}

// Without a history both buttons are disabled, which is also how teardown() leaves them.
void PathPaneContainerNavigationBar::updateHistoryButtonStates()
{
    if (m_historyBackButton)
        m_historyBackButton->setEnabled(m_path && m_path->canGoBackInHistory());
    if (m_historyForwardButton)
        m_historyForwardButton->setEnabled(m_path && m_path->canGoForwardInHistory());
}

void PathPaneContainerNavigationBar::historyBack()
{
    if (m_path)
        m_path->goBackInHistory();
}

void PathPaneContainerNavigationBar::historyForward()
{
    if (m_path)
        m_path->goForwardInHistory();
}

QMenu *
PathPaneContainerNavigationBar::longPressButtonRequestsPopUpMenu(ButtonBarLongPressButton *button)
{
    // The null check matters: a null argument would compare equal to a button pointer that has
    // itself become null.
    if (button && button == m_historyBackButton)
        return historyMenuForward(false);
    if (button && button == m_historyForwardButton)
        return historyMenuForward(true);
    return nullptr;
}

// Builds a new menu on each call from the snapshots on one side of the current one. The menu is a
// child of the bar, so it lives no longer than the bar does.
QMenu *PathPaneContainerNavigationBar::historyMenuForward(bool forward)
{
    if (!m_path)
        return nullptr;
    const QList<FunctionPaneDescriptionsContainer::Snapshot> snapshots =
        forward ? m_path->allFunctionPaneDescriptionsAfterCurrentDescription()
                : m_path->allFunctionPaneDescriptionsBeforeCurrentDescription();
    if (snapshots.isEmpty())
        return nullptr;
    auto *menu = new QMenu(this);
    int added = 0;
    for (const FunctionPaneDescriptionsContainer::Snapshot &snapshot : snapshots) {
        // The last description of a snapshot gives the entry its title and icon.
        const FunctionPaneDescriptionPtr last = snapshot.last();
        const QString title = last->displayTitle();
        if (title.isEmpty())
            continue;
        QAction *action = menu->addAction(title);
        const QImage icon = last->displayIcon();
        if (!icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(
                icon.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        QPointer<PathPaneContainerNavigationBar> self(this);
        // The snapshot is captured by value because the local list is gone by the time an entry is
        // chosen. The history is looked up again at that moment, so a choice made after teardown()
        // does nothing.
        connect(action, &QAction::triggered, this, [self, snapshot] {
            if (self && self->m_path)
                self->m_path->jumpToFunctionPaneDescriptionsInHistory(snapshot);
        });
        // Only entries that were added count towards the limit; a snapshot skipped for its empty
        // title does not use up one of the 51 places.
        if (++added >= MaximumHistoryMenuItems)
            break;
    }
    return menu;
}

void PathPaneContainerNavigationBar::rebuildWithCurrentPane(BaseFunctionPaneController *pane)
{
    // Views stay in the bar only if they are added again between beginPopulating() and
    // endPopulating(), so the history buttons and the title are repeated in each pass.
    beginPopulating();
    addView(m_historyBackButton, true, Left);
    addView(m_historyForwardButton, true, Left);
    addView(m_titleView, true, Center);
    // The right-hand group is added in a fixed order: the pane's views for the right of the
    // standard buttons, then the defer button, then those for the left. Keep this order when
    // adding items.
    if (pane)
        for (QWidget *view : pane->additionalViewsForNavigationButtonBarRightToStandardButtons())
            addView(view, true, Right);
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    if (cls && cls->canBeDeferedFromMainWindow()) {
        // The button is reused while one pane that can be deferred follows another, and made only
        // when there is none.
        if (!m_deferToNewWindowButton) {
            QPointer<PathPaneContainerNavigationBar> self(this);
            m_deferToNewWindowButton = PaneBarButtons::makeButton(
                QStringLiteral("DeferWindowButton"), QString(),
                L10n::app(
                    QStringLiteral("_PathPaneContainerNavigationBar_DeferWindowButtonTooltip")),
                [self](QWidget *) {
                    if (self)
                        self->deferToNewWindow();
                },
                {0, 8, 0, 8});
        }
        addView(m_deferToNewWindowButton, true, Right);
    }
    // A defer button not added again leaves the bar (which deletes it) when the pass ends.
    if (pane)
        for (QWidget *view : pane->additionalViewsForNavigationButtonBarLeftToStandardButtons())
            addView(view, true, Right);
    endPopulating();
    // Cleared by hand because a QPointer turns null only when the button is really destroyed. The
    // next pane that can be deferred then gets a new button instead of the one that has left the
    // bar.
    if (!(cls && cls->canBeDeferedFromMainWindow()))
        m_deferToNewWindowButton = nullptr;
}

void PathPaneContainerNavigationBar::deferToNewWindow()
{
    // The pane is looked up at the time of the click and checked again, since it may not be the
    // one the button was added for. A class that is not null implies a pane that is not null, so
    // the pane needs no check of its own below.
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    PathPaneDocument *document = m_container ? m_container->document() : nullptr;
    if (!cls || !cls->canBeDeferedFromMainWindow() || !document)
        return;
    document->newPathPaneDeferedWindowForFunctionPaneDescription(
        pane->functionPaneDescriptionForDeferredWindow(),
        PaneColors::tintColorIfAvailableOrDefaultColor(this));
}

void PathPaneContainerNavigationBar::updateNavigationBarBackgroundAnimated(bool animated)
{
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    setBackgroudIsVisible(pane && pane->topBarBackgroundIsVisible(), animated);
    // The tint is sought in the pane's content view first and then in the container's. If neither
    // has one, the colour stays invalid and is passed on as such. The animated flag affects only
    // the background's visibility, not the tint.
    QColor tint;
    if (pane && pane->contentView())
        tint = PaneColors::tintColorIfAvailableOrNull(pane->contentView());
    if (!tint.isValid() && m_container && m_container->contentView())
        tint = PaneColors::tintColorIfAvailableOrNull(m_container->contentView());
    setVisualEffectTintColor(tint);
}

void PathPaneContainerNavigationBar::setDocument(PathPaneDocument *document)
{
    if (m_titleView)
        m_titleView->setDocument(document);
}

PathPaneDocument *PathPaneContainerNavigationBar::document() const
{
    return m_titleView ? m_titleView->document() : nullptr;
}

void PathPaneContainerNavigationBar::mousePressEvent(QMouseEvent *event)
{
    // The window handle is null until the native window exists; without it, or with another mouse
    // button, the press goes to the base class.
    if (event->button() == Qt::LeftButton && window() && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    ButtonBar::mousePressEvent(event);
}

void PathPaneContainerNavigationBar::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Drops the history connection through the normal setter, which also disables both buttons
    // while they still exist.
    setFunctionPaneDescriptionContainer(nullptr);
    if (m_container)
        disconnect(m_container, nullptr, this, nullptr);
    m_container = nullptr;
    // The title view has its own connections to the container, which the disconnect above does not
    // touch, so it has to cut them itself.
    if (m_titleView)
        m_titleView->teardown();
    // The bar tears down the buttons it holds; they go with it.
    ButtonBar::teardown();
}

PathPaneContainerNavigationBarTitleView *PathPaneContainerNavigationBar::titleView() const
{
    return m_titleView;
}

ButtonBarLongPressButton *PathPaneContainerNavigationBar::historyBackButton() const
{
    return m_historyBackButton;
}

ButtonBarLongPressButton *PathPaneContainerNavigationBar::historyForwardButton() const
{
    return m_historyForwardButton;
}

ButtonBarButton *PathPaneContainerNavigationBar::deferToNewWindowButton() const
{
    return m_deferToNewWindowButton;
}
