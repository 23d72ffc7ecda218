/*
 * Positions child widgets by hand in a row of left, centre and right groups, with an optional
 * extra view above and below, and paints the ground behind them. A populate pass sets the old
 * items aside, collects the new ones, and at its end hides the dropped views, aligns the row and
 * reports the height. alignViews() reads the size hints afresh on each run, so it has to run again
 * after a hint changes. The bar does not resize itself: notifyHeight() leaves that to the
 * delegate.
 */
#include "panes/PaneButtonBar.h"

#include "panes/PaneColors.h"

#include <QPainter>

PaneButtonBar::PaneButtonBar(QWidget *parent)
    : QWidget(parent)
{
}

PaneButtonBar::~PaneButtonBar()
{
    // In a destructor this runs PaneButtonBar's own teardown(), even when a subclass overrides it.
    teardown();
}

// Drops the bar's references only; the views remain its children until Qt deletes them with the
// bar or they get another parent.
void PaneButtonBar::teardown()
{
    m_items.clear();
    m_previousItems.clear();
    m_delegate = nullptr;
}

void PaneButtonBar::beginPopulating()
{
    m_populating = true;
    // The old items are kept for the comparison in endPopulating(). A second begin without that
    // end would overwrite them, and their views would not be hidden.
    m_previousItems = std::move(m_items);
    m_items.clear();
}

void PaneButtonBar::addView(QWidget *view, Position position, bool adjustHeight)
{
    if (!view)
        return;
    Q_UNUSED(adjustHeight)
    if (view->parentWidget() != this)
        view->setParent(this);
    // Changing the parent hides a widget, so it has to be shown again; this also brings back a
    // view that an earlier pass hid.
    view->show();
    m_items.push_back({view, position, 0});
    if (!m_populating)
        alignViews();
}

void PaneButtonBar::addSpacer(int width, Position position)
{
    // A null view marks a spacer. Nothing is aligned here, so the gap appears with the next
    // alignViews().
    m_items.push_back({nullptr, position, width});
}

void PaneButtonBar::endPopulating()
{
    m_populating = false;
    for (const Item &old : m_previousItems) {
        if (!old.view)
            continue;
        // With old items A and B and new items B and C, only A is hidden. It stays a child of the
        // bar and can be added again later.
        const bool kept = std::any_of(m_items.begin(), m_items.end(),
                                      [&](const Item &item) { return item.view == old.view; });
        if (!kept)
            old.view->hide();
    }
    m_previousItems.clear();
    alignViews();
    notifyHeight();
}

QList<QWidget *> PaneButtonBar::allViewsWithoutSpacers() const
{
    QList<QWidget *> views;
    for (const Item &item : m_items)
        if (item.view)
            views << item.view;
    return views;
}

void PaneButtonBar::setButtonHeight(int height)
{
    m_buttonHeight = height;
    alignViews();
}

void PaneButtonBar::setLeftSpacing(int spacing)
{
    m_leftSpacing = spacing;
}

void PaneButtonBar::setRightSpacing(int spacing)
{
    m_rightSpacing = spacing;
}

void PaneButtonBar::setExtraView(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return;
    // A previous view that has since moved to another parent is left visible, as it no longer
    // belongs to this bar.
    if (slot && slot->parentWidget() == this)
        slot->hide();
    slot = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    alignViews();
    notifyHeight();
}

void PaneButtonBar::setTopViewAboveButtons(QWidget *view)
{
    setExtraView(m_topView, view);
}

void PaneButtonBar::setBottomViewBelowButtons(QWidget *view)
{
    setExtraView(m_bottomView, view);
}

// Each extra view adds its hinted height, capped at 200: a desired 28 with hints of 50 above and
// 260 below gives 28 + 50 + 200 = 278.
int PaneButtonBar::requiredHeightForDesiredButtonsHeight(int desiredHeight, int width) const
{
    Q_UNUSED(width)
    int height = desiredHeight;
    if (m_topView)
        height += qMin(m_topView->sizeHint().height(), 200);
    if (m_bottomView)
        height += qMin(m_bottomView->sizeHint().height(), 200);
    return height;
}

void PaneButtonBar::notifyHeight()
{
    const int required = requiredHeightForDesiredButtonsHeight(m_buttonHeight, width());
    if (required == m_lastRequiredHeight)
        return;
    // Stored before the delegate is called, so that a call coming back from there compares with
    // the new height. The initial -1 lets the first real height through.
    m_lastRequiredHeight = required;
    if (m_delegate)
        m_delegate->buttonBarChangedRequiredHeight(this);
}

void PaneButtonBar::alignViews()
{
    // The cap of 200 must match requiredHeightForDesiredButtonsHeight(), or the row would not get
    // the height that was asked for.
    const int topExtra = m_topView ? qMin(m_topView->sizeHint().height(), 200) : 0;
    const int bottomExtra = m_bottomView ? qMin(m_bottomView->sizeHint().height(), 200) : 0;
    const int rowTop = topExtra;
    const int rowHeight = qMax(0, height() - topExtra - bottomExtra);
    if (m_topView)
        m_topView->setGeometry(0, 0, width(), topExtra);
    if (m_bottomView)
        m_bottomView->setGeometry(0, height() - bottomExtra, width(), bottomExtra);

    // An item whose view was destroyed has a null pointer and so counts as a spacer of width 0.
    auto itemWidth = [](const Item &item) {
        return item.view ? qMax(item.view->sizeHint().width(), 0) : item.spacerWidth;
    };
    auto place = [&](const Item &item, int x) {
        if (!item.view)
            return;
        // Views keep their hinted height, limited to the row, and are centred in it: a hint of 20
        // in a row of 28 starts 4 below the row's top.
        const int h = qMin(rowHeight, qMax(item.view->sizeHint().height(), 1));
        item.view->setGeometry(x, rowTop + (rowHeight - h) / 2, itemWidth(item), h);
    };
    int left = m_leftSpacing;
    for (const Item &item : m_items)
        if (item.position == Left) {
            place(item, left);
            left += itemWidth(item) + m_spaceBetweenViews;
        }
    int right = width() - m_rightSpacing;
    // Walks backwards from the right edge, so the group still reads left to right in the order
    // added. In a bar 300 wide with the default spacings, A (30) and B (20) give B at 292 - 20 =
    // 272 and A at 266 - 30 = 236.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->position == Right) {
            right -= itemWidth(*it);
            place(*it, right);
            right -= m_spaceBetweenViews;
        }
    std::vector<const Item *> centre;
    int centreWidth = 0;
    for (const Item &item : m_items)
        if (item.position == Center) {
            centre.push_back(&item);
            centreWidth += itemWidth(item);
        }
    if (centre.size() == 1 && centre.front()->view) {
        // PaneButtonBarView is not a QWidget, so this finds it only in a widget that inherits
        // both.
        auto *barView = dynamic_cast<PaneButtonBarView *>(centre.front()->view.data());
        if (barView && barView->wantsFullSizeIfSoleCenterView()) {
            // Left and right already include the gap next to their groups, so the sole view takes
            // exactly what lies between them.
            const int x = left;
            centre.front()->view->setGeometry(x, rowTop, qMax(0, right - x), rowHeight);
            return;
        }
    }
    // Three views of 20 take 60 + 2 * 6 = 72. The qMax keeps the unsigned count from wrapping
    // below zero when the centre is empty.
    centreWidth += m_spaceBetweenViews * int(qMax<size_t>(centre.size(), 1) - 1);
    // Centres on the whole bar rather than on the free gap, but starts no further left than the
    // left group allows.
    int x = qMax(left, (width() - centreWidth) / 2);
    for (const Item *item : centre) {
        place(*item, x);
        x += itemWidth(*item) + m_spaceBetweenViews;
    }
}

void PaneButtonBar::setBackgroudIsVisible(bool visible, bool animated)
{
    Q_UNUSED(animated)
    if (m_backgroundVisible == visible)
        return;
    m_backgroundVisible = visible;
    update();
}

void PaneButtonBar::setVisualEffectTintColor(const QColor &color)
{
    if (m_tint == color)
        return;
    m_tint = color;
    update();
}

void PaneButtonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignViews();
}

void PaneButtonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundVisible) {
        const QColor base = PaneColors::predominantBackgroundColor();
        // An invalid tint means none was set. The colours are fetched at each paint, so a new
        // appearance shows with the next repaint.
        const QColor tint = m_tint.isValid() ? m_tint : PaneColors::defaultTintColor();
        QColor fill = PaneColors::blended(tint, 0.9, base);
        fill.setAlphaF(0.94f);
        painter.fillRect(rect(), fill);
    }
    const QColor line = PaneColors::blended(PaneColors::predominantBackgroundColor(), 0.18,
                                            PaneColors::invertedPredominantBackgroundColor());
    if (m_topSeparator)
        painter.fillRect(0, 0, width(), 1, line);
    // The bottom line goes with the ground and vanishes when that is hidden; the top separator
    // does not depend on it.
    if (m_bottomShadow && m_backgroundVisible)
        painter.fillRect(0, height() - 1, width(), 1, line);
}
