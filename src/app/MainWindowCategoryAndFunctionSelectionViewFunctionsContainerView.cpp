/*
 * Keeps one list view for the selected category and replaces it when the sidebar's selection moves
 * to another category. Both selection signals lead to updateWithSubViewAnimationsDisabled, which
 * either refreshes the current list in place or builds a new one and retires the old. During an
 * animated swap the two lists exist side by side; a timer removes the old one when the slide's
 * time is up. The direction of the slide follows the order of the categories in the sidebar.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "platform/UserDefaults.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

// Only connects the signals; the first list is made by the first call of
// updateWithSubViewAnimationsDisabled. Both connections pass true, so a change of selection puts
// rows in place without sliding them one by one.
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView(
        MainWindowCategoryAndFunctionSelectionView *sidebar)
    : QWidget(sidebar)
    , m_sidebar(sidebar)
{
    if (m_sidebar) {
        connect(m_sidebar, &MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryChanged, this,
                [this] { updateWithSubViewAnimationsDisabled(true); });
        connect(m_sidebar,
                &MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryFunctionChanged, this,
                [this] { updateWithSubViewAnimationsDisabled(true); });
    }
}

MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::
    ~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView()
{
    teardown();
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Has to come before m_sidebar is cleared, since the pointer names the sender to disconnect
    // from.
    if (m_sidebar)
        disconnect(m_sidebar, nullptr, this, nullptr);
    m_sidebar = nullptr;
    if (m_current)
        m_current->teardown();
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_current)
        m_current->setGeometry(rect());
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::updateWithSubViewAnimationsDisabled(
    bool disabled)
{
    if (m_tornDown || !m_sidebar)
        return;
    const PaneCategoryPtr selected = m_sidebar->selectedPaneCategory();
    // Stays null when the category is unchanged or there was no list before; in both cases there
    // is nothing to swap out.
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView> old;
    if (!m_current || m_current->paneCategory() != selected) {
        old = m_current;
        // A null category gets a list too, which stays empty because its updateAnimated returns at
        // once.
        m_current = new MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView(
            selected, this);
        m_current->setGeometry(rect());
        m_current->show();
    }
    // Rows slide on their own only when the list as a whole is not being swapped; otherwise two
    // movements would run over each other.
    m_current->updateAnimated(!disabled && !old);
    if (!old)
        return;

    const QList<PaneCategoryPtr> &categories = m_sidebar->availablePaneCategories();
    const qsizetype oldIndex = categories.indexOf(old->paneCategory());
    const qsizetype newIndex = categories.indexOf(m_current->paneCategory());
    // indexOf gives -1 for a category that is not available. The two categories differ here, so
    // equal indexes mean that neither is in the list and no direction can be told.
    const bool animate = oldIndex != newIndex
                         && UserDefaults::standardUserDefaults().boolForKey(
                             QStringLiteral("AnimateGUIElements"));
    if (!animate) {
        m_lastSwapDirection = 0;
        old->teardown();
        old->hide();
        // The deletion is left to the event loop, so code still running in the old list can return
        // first.
        old->deleteLater();
        return;
    }
    // s = +1 moving to an earlier category: both lists move up; -1: both move down.
    const int s = oldIndex > newIndex ? 1 : -1;
    // Going from index 3 to index 1 gives s = 1: the new list starts 25 below its place and the
    // old one ends 25 above. Going from 1 to 3 turns both signs round.
    m_lastSwapDirection = s;
    m_lastNewStart = QPoint(0, SwapOffset * s);
    m_lastOldEnd = QPoint(0, -SwapOffset * s);
    ++m_swapCount;

    auto *group = new QParallelAnimationGroup(this);
    auto addSlide = [group](QWidget *view, const QPoint &from, const QPoint &to, qreal a0, qreal a1) {
        auto *move = new QPropertyAnimation(view, "pos", group);
        move->setStartValue(from);
        move->setEndValue(to);
        move->setDuration(SwapDurationMilliseconds);
        move->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(move);
        // The view takes ownership of the effect, while both animations belong to the group and go
        // with it when it stops.
        auto *effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(a0);
        view->setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", group);
        fade->setStartValue(a0);
        fade->setEndValue(a1);
        fade->setDuration(SwapDurationMilliseconds);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(fade);
    };
    const QPoint place = m_current->pos();
    addSlide(m_current, place + m_lastNewStart, place, 0.0, 1.0);
    addSlide(old, old->pos(), old->pos() + m_lastOldEnd, 1.0, 0.0);
    // The finished handler holds on to this very list, because m_current may name a later one by
    // then. Dropping the effect ends the detour of painting the list through it.
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView> current = m_current;
    connect(group, &QAbstractAnimation::finished, this, [current] {
        if (current)
            current->setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
    // With this as context the timer cannot fire into a destroyed container, and old is a guarded
    // pointer in case that list is already gone.
    QTimer::singleShot(SwapDurationMilliseconds, this, [this, old] {
        if (m_current)
            m_current->orderInAnimationHasBeenCompleted();
        if (old) {
            old->teardown();
            old->hide();
            old->deleteLater();
        }
    });
}

MainWindowCategoryAndFunctionSelectionView *MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::categoryAndFunctionSelectionView() const
{
    return m_sidebar;
}

MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView *
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView::currentCategoryView() const
{
    return m_current;
}
