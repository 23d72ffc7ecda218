#include "panes/PathPaneContainerNavigationBar.h"

#include "core/panes/FunctionPaneClass.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneBarButton.h"
#include "panes/PaneColors.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/PathPaneDocument.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

PathPaneContainerNavigationBar::PathPaneContainerNavigationBar(const QRect &frame,
                                                               PathPaneContainerController *container,
                                                               QWidget *parent)
    : PaneButtonBar(parent)
    , m_container(container)
{
    setGeometry(frame);
    setSpaceBetweenViews(0);
    setShowsBottomShadow(true);
    setButtonHeight(PathPaneContainerController::NavigationBarDefaultHeight);
    setLeftSpacing(0);
    setRightSpacing(0);

    m_titleView = new PathPaneContainerNavigationBarTitleView(this, container);
    m_historyBackButton = new PaneBarButton(QStringLiteral("HistoryBackButton"), QString(), this);
    m_historyBackButton->setToolTip(QStringLiteral("Back"));
    m_historyBackButton->setFrameInsets(0, 14, 0, 8);
    m_historyBackButton->setLongPressMenuProvider([this] { return historyMenuForward(false); });
    connect(m_historyBackButton, &QToolButton::clicked, this, [this] { historyBack(); });
    m_historyForwardButton = new PaneBarButton(QStringLiteral("HistoryForwardButton"), QString(), this);
    m_historyForwardButton->setToolTip(QStringLiteral("Forward"));
    m_historyForwardButton->setFrameInsets(0, 8, 0, 14);
    m_historyForwardButton->setLongPressMenuProvider([this] { return historyMenuForward(true); });
    connect(m_historyForwardButton, &QToolButton::clicked, this, [this] { historyForward(); });

    if (container) {
        connect(container, &PathPaneContainerController::functionPaneDescriptionContainerChanged, this,
                [this] {
                    if (m_container)
                        setFunctionPaneDescriptionContainer(m_container->functionPaneDescriptionContainer());
                });
        setFunctionPaneDescriptionContainer(container->functionPaneDescriptionContainer());
    }
    rebuildWithCurrentPane(nullptr);
}

PathPaneContainerNavigationBar::~PathPaneContainerNavigationBar()
{
    PathPaneContainerNavigationBar::teardown();
}

void PathPaneContainerNavigationBar::setFunctionPaneDescriptionContainer(
    const FunctionPaneDescriptionsContainerPtr &container)
{
    if (m_path == container) {
        updateHistoryButtonStates();
        return;
    }
    if (m_path)
        disconnect(m_path.get(), nullptr, this, nullptr);
    m_path = container;
    if (m_path)
        connect(m_path.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
                [this](const QString &key) {
                    if (key == FunctionPaneDescriptionsContainer::CanGoBackKey
                        || key == FunctionPaneDescriptionsContainer::CanGoForwardKey)
                        updateHistoryButtonStates();
                });
    updateHistoryButtonStates();
}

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

QMenu *PathPaneContainerNavigationBar::historyMenuForward(bool forward)
{
    if (!m_path)
        return nullptr;
    const QList<FunctionPaneDescriptionsContainer::Snapshot> snapshots
        = forward ? m_path->allFunctionPaneDescriptionsAfterCurrentDescription()
                  : m_path->allFunctionPaneDescriptionsBeforeCurrentDescription();
    if (snapshots.isEmpty())
        return nullptr;
    auto *menu = new QMenu(this);
    int added = 0;
    for (const FunctionPaneDescriptionsContainer::Snapshot &snapshot : snapshots) {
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
        connect(action, &QAction::triggered, this, [self, snapshot] {
            if (self && self->m_path)
                self->m_path->jumpToFunctionPaneDescriptionsInHistory(snapshot);
        });
        if (++added >= MaximumHistoryMenuItems)
            break;
    }
    return menu;
}

void PathPaneContainerNavigationBar::rebuildWithCurrentPane(BaseFunctionPaneController *pane)
{
    beginPopulating();
    addView(m_historyBackButton, Left);
    addView(m_historyForwardButton, Left);
    addView(m_titleView, Center);
    if (pane)
        for (QWidget *view : pane->additionalViewsForNavigationButtonBarRightToStandardButtons())
            addView(view, Right);
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    if (cls && cls->canBeDeferedFromMainWindow()) {
        if (!m_deferToNewWindowButton) {
            m_deferToNewWindowButton = new PaneBarButton(QStringLiteral("DeferWindowButton"), QString(), this);
            m_deferToNewWindowButton->setToolTip(QStringLiteral("Open in a New Window"));
            m_deferToNewWindowButton->setFrameInsets(0, 8, 0, 8);
            connect(m_deferToNewWindowButton, &QToolButton::clicked, this, [this] { deferToNewWindow(); });
        }
        addView(m_deferToNewWindowButton, Right);
    } else if (m_deferToNewWindowButton) {
        delete m_deferToNewWindowButton;
    }
    if (pane)
        for (QWidget *view : pane->additionalViewsForNavigationButtonBarLeftToStandardButtons())
            addView(view, Right);
    endPopulating();
}

void PathPaneContainerNavigationBar::deferToNewWindow()
{
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    PathPaneDocument *document = m_container ? m_container->document() : nullptr;
    if (!cls || !cls->canBeDeferedFromMainWindow() || !document)
        return;
    document->newPathPaneDeferedWindowForFunctionPaneDescription(
        pane->functionPaneDescriptionForDeferredWindow(), PaneColors::tintColorIfAvailableOrDefaultColor(this));
}

void PathPaneContainerNavigationBar::updateNavigationBarBackgroundAnimated(bool animated)
{
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    setBackgroudIsVisible(pane && pane->topBarBackgroundIsVisible(), animated);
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
    if (event->button() == Qt::LeftButton && window() && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    PaneButtonBar::mousePressEvent(event);
}

void PathPaneContainerNavigationBar::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    setFunctionPaneDescriptionContainer(nullptr);
    if (m_container)
        disconnect(m_container, nullptr, this, nullptr);
    m_container = nullptr;
    if (m_titleView) {
        m_titleView->teardown();
        delete m_titleView;
    }
    delete m_historyBackButton;
    delete m_historyForwardButton;
    delete m_deferToNewWindowButton;
    PaneButtonBar::teardown();
}

PathPaneContainerNavigationBarTitleView *PathPaneContainerNavigationBar::titleView() const
{
    return m_titleView;
}

PaneBarButton *PathPaneContainerNavigationBar::historyBackButton() const
{
    return m_historyBackButton;
}

PaneBarButton *PathPaneContainerNavigationBar::historyForwardButton() const
{
    return m_historyForwardButton;
}

PaneBarButton *PathPaneContainerNavigationBar::deferToNewWindowButton() const
{
    return m_deferToNewWindowButton;
}
