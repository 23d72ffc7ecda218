/*
 * Turns a category's ordered functions into a stack of row views inside a scroll area.
 * updateAnimated is the centre: it makes or reuses a row for each usable function, drops the rest,
 * lays the rows out and then scrolls to a newly selected one. The order of m_functionViews is the
 * order on screen, and m_targetGeometries holds the final place of each row, so scrolling and key
 * handling need not wait for running animations. The selection itself belongs to the sidebar,
 * reached through the container; the rows only mirror it.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

// Builds the empty scroller only. Rows appear with the first updateAnimated, which the container
// calls after giving the list its geometry.
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView(
        const PaneCategoryPtr &category,
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView *container)
    : QWidget(container)
    , m_category(category)
    , m_container(container)
{
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // layoutViewsAnimated sizes the content itself. If the scroll area resized it to the viewport,
    // that height would be overridden.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    // A thin overlay-like scroller that leaves the rows their width.
    m_scrollView->setStyleSheet(QStringLiteral(
        // The viewport and the rows' container are transparent too: whatever a style sheet
        // fills is filled from the palette it was polished with, and would keep the old
        // appearance's colour when the appearance changes while the window is open.
        "QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#sidebarFunctionsContent"
        " { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 110); border-radius: 3px;"
        " min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // The list takes the keyboard focus itself; the scroller does not.
    setFocusPolicy(Qt::StrongFocus);
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    // The style sheet above finds the content by this name; the two have to be changed together.
    m_content->setObjectName(QStringLiteral("sidebarFunctionsContent"));
    m_content->setAutoFillBackground(false);
    m_scrollView->setWidget(m_content);
    if (m_category)
        connect(m_category.get(), &PaneCategory::functionsChanged, this, [this] { updateAnimated(true); });
}

MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::
    ~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView()
{
    teardown();
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_category)
        disconnect(m_category.get(), nullptr, this, nullptr);
    // The member is emptied before the rows are torn down, so code reached from a row's teardown
    // finds no rows left to work on.
    const auto views = m_functionViews;
    m_functionViews.clear();
    for (auto *view : views)
        view->teardown();
    m_container = nullptr;
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// Brings the rows in line with the category and the sidebar's state. It can be called as often as
// needed, since existing rows are reused, and does nothing after teardown or without a category.
void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::updateAnimated(bool animated)
{
    if (m_tornDown || !m_container || !m_category)
        return;
    MainWindowCategoryAndFunctionSelectionView *sidebar = m_container->categoryAndFunctionSelectionView();
    if (!sidebar)
        return;
    const bool readOnly = sidebar->isInReadOnlyMode();
    const bool loggedIn = sidebar->isFamilySearchLoggedIn();
    const bool lds = sidebar->isFamilySearchLDSAccount();
    const PaneCategoryBaseFunctionPtr selected = sidebar->selectedPaneCategoryFunction();

    QSet<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *> wanted;
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *newlySelected = nullptr;
    for (const PaneCategoryBaseFunctionPtr &entry : m_category->orderedFunctions()) {
        // A favourite answers for its target: it is left out whenever the target could not be
        // used with this database or sign-in.
        const PaneCategoryFunction *properties = entry->functionForProperties();
        if (!entry->enabled() || !properties
            || !properties->isAvailable(readOnly, loggedIn, lds))
            continue;
        // Each call moves its row to the end of m_functionViews, which leaves the list in the
        // category's order. With rows A, B, C and wanted C, A, the list becomes A, B, C, then B,
        // C, A, and C, A once B is removed below.
        auto *view = findOrCreateFunctionViewForCategoryFunction(entry);
        wanted.insert(view);
        const bool wasSelected = view->isSelected();
        const bool isSelected = selected && selected->functionIdentifier() == entry->functionIdentifier();
        view->setIsSelected(isSelected);
        // Only a row that has just become selected is scrolled to; a plain refresh leaves the
        // user's scroll position alone.
        if (isSelected && !wasSelected)
            newlySelected = view;
    }
    // Loops over a copy, because removeFunctionView takes entries out of m_functionViews.
    const auto views = m_functionViews;
    for (auto *view : views)
        if (!wanted.contains(view))
            removeFunctionView(view);
    // Has to come before the scrolling, which needs the new target places and the new content
    // height.
    layoutViewsAnimated(animated);
    if (newlySelected)
        scrollFunctionViewToVisible(newlySelected);
}

QRect MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::
    targetGeometryOfFunctionView(
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view) const
{
    // A row that has not been laid out yet answers with its present geometry, and null with an
    // empty rectangle.
    return m_targetGeometries.value(view, view ? view->geometry() : QRect());
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::
    scrollFunctionViewToVisible(
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view)
{
    if (!m_scrollView || !view)
        return;
    const QRect r = targetGeometryOfFunctionView(view);
    // Passing the centre with half the row's size as margin asks for the whole row plus about 16
    // pixels around it. A row from y 100 to 129 has its centre at 114 and a margin of 31, so 83 to
    // 145 is brought into view.
    m_scrollView->ensureVisible(r.center().x(), r.center().y(), 16 + r.width() / 2,
                                16 + r.height() / 2);
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::keyPressEvent(
    QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted before the checks below, so these four keys do not travel on to the parent even
    // when the list is empty.
    event->accept();
    MainWindowCategoryAndFunctionSelectionView *sidebar =
        m_container ? m_container->categoryAndFunctionSelectionView() : nullptr;
    if (!sidebar || m_functionViews.isEmpty())
        return;
    // The rows in the order shown.
    QList<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *> rows =
        m_functionViews;
    // Sorts by target place, not by present geometry, which during a row animation may still be
    // anywhere along the way.
    std::stable_sort(rows.begin(), rows.end(), [this](auto *a, auto *b) {
        return targetGeometryOfFunctionView(a).top() < targetGeometryOfFunctionView(b).top();
    });
    int current = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->isSelected())
            current = i;
    // With nothing selected, Up and Down both choose the first row. At the ends the index is
    // clamped: with 5 rows and row 4 current, Down gives 4 again, and the unchanged index returns
    // below without selecting anew.
    int next = current;
    if (key == Qt::Key_Home)
        next = 0;
    else if (key == Qt::Key_End)
        next = int(rows.size()) - 1;
    else if (key == Qt::Key_Up)
        next = current < 0 ? 0 : qMax(0, current - 1);
    else
        next = current < 0 ? 0 : qMin(int(rows.size()) - 1, current + 1);
    if (next == current || next < 0)
        return;
    sidebar->setSelectedPaneCategoryFunction(rows.at(next)->paneCategoryBaseFunction());
    // Selecting may have run updateAnimated through the container. A row dropped there is deleted
    // with deleteLater, so the pointer in rows can still be used here.
    scrollFunctionViewToVisible(rows.at(next));
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::focusInEvent(
    QFocusEvent *event)
{
    // The list holds the keyboard focus, so the rows get no focus event of their own and are asked
    // to repaint from here and from focusOutEvent.
    QWidget::focusInEvent(event);
    for (auto *view : std::as_const(m_functionViews))
        view->update();
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::focusOutEvent(
    QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    for (auto *view : std::as_const(m_functionViews))
        view->update();
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::layoutViews()
{
    layoutViewsAnimated(false);
}

// Stacks the rows from top to bottom in the order of m_functionViews and then sizes the content to
// fit. The first row starts at 16; with rows 30 high the second starts at 50, or at 60 if the
// first asks for spacing after it.
void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::layoutViewsAnimated(bool animated)
{
    if (!m_scrollView || !m_content)
        return;
    m_scrollView->setGeometry(rect());
    const int w = width();
    int y = TopMargin;
    for (auto *view : m_functionViews) {
        const int h = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView::
                              isCollapsedForWidth(w)
                          ? MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView::CollapsedRowHeight
                          : MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView::RowHeight;
        const QRect target(0, int(std::lround(y)), w, h);
        // Recorded before the row moves, so the final place is known from the start of an
        // animation.
        m_targetGeometries.insert(view, target);
        if (!animated) {
            view->setGeometry(target);
        } else {
            // A row shown for the first time starts one list width to the left and slides in: at
            // width 200 it goes from x = -200 to 0. Rows placed before start from where they are
            // now.
            if (view->geometry().isEmpty() || !view->hasBeenPlaced())
                view->setGeometry(target.translated(-w, 0));
            // The row is the animation's parent, so a row deleted halfway takes its animation
            // along.
            auto *animation = new QPropertyAnimation(view, "geometry", view);
            animation->setStartValue(view->geometry());
            animation->setEndValue(target);
            animation->setDuration(RowAnimationMilliseconds);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
        // Set in the unanimated case too, so a later animated layout moves the row from its place
        // instead of sliding it in from the left.
        view->markPlaced();
        y += h + (view->paneCategoryBaseFunction()->hasSpacingAfter() ? GapWithSpacing : Gap);
    }
    // y already includes the gap after the last row, and the bottom margin is added to it: one row
    // 30 high without spacing gives 16 + 30 + 4 + 8 = 58.
    m_content->setGeometry(0, 0, w, m_functionViews.isEmpty() ? EmptyContentHeight : y + BottomMargin);
}

MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::findFunctionViewForCategoryFunction(
    const PaneCategoryBaseFunction *function) const
{
    for (auto *view : m_functionViews)
        if (view->paneCategoryBaseFunction().get() == function)
            return view;
    return nullptr;
}

// Returns the row for the function, always as the last entry of m_functionViews. Callers have to
// ask in display order, because the layout follows that list.
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *
MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::
    findOrCreateFunctionViewForCategoryFunction(const PaneCategoryBaseFunctionPtr &function)
{
    if (auto *view = findFunctionViewForCategoryFunction(function.get())) {
        m_functionViews.removeOne(view);
        m_functionViews.append(view);
        return view;
    }
    auto *view = new MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView(
        m_container, function, m_content);
    m_functionViews.append(view);
    // A child added to a parent that is already visible stays hidden until it is shown.
    view->show();
    return view;
}

void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::removeFunctionView(
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view)
{
    // A row that is not in the list, such as one removed before, is left alone, so it is not torn
    // down twice.
    if (!m_functionViews.removeOne(view))
        return;
    // The key is a plain pointer. Left behind, the entry could be found again for a later row
    // created at the same address.
    m_targetGeometries.remove(view);
    view->hide();
    view->teardown();
    view->deleteLater();
}

// Called by the container when a swap's slide time is over. Only content taller than the viewport
// shows the scroll bar and raises the count; an exact fit does not.
void MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView::orderInAnimationHasBeenCompleted()
{
    if (m_content && m_scrollView && m_content->height() > m_scrollView->viewport()->height()) {
        ++m_flashCount;
        m_scrollView->verticalScrollBar()->show();
    }
}
