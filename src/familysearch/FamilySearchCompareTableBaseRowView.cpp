/*
 * Draws and lays out the two kinds of rows of a compare table: group rows, which paint one or two
 * titles themselves, and side-by-side rows, which host a left and a right cell view and an
 * optional button between them. For both kinds, update() pulls the content from the row
 * description and reports whether anything changed, requiredHeightForWidth() gives the height
 * needed, and layoutViews() places the content, also on each resize. Cell views belong to the
 * table and are only borrowed by a row, so they can move from one row to another.
 */
#include "familysearch/FamilySearchCompareTableBaseRowView.h"

#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableUserActionButton.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a
// plain cast would cut both to 2 and -2.
int nearest(double v)
{
    return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// Half of the gap between the columns; both kinds of rows measure from the middle with it, so
// titles and cells keep the same centre strip free.
constexpr int HalfCenter = FamilySearchCompareTableView::CenterSpacingWidth / 2;

} // namespace

// --- Base -----------------------------------------------------------------------------------

FamilySearchCompareTableBaseRowView::FamilySearchCompareTableBaseRowView(
    const FamilySearchCompareTableBaseRowDescriptionPtr &rowDescription, FamilySearchCompareTableView *compareTableView,
    QWidget *parent)
    : QWidget(parent), m_rowDescription(rowDescription), m_compareTableView(compareTableView)
{
}

FamilySearchCompareTableBaseRowView::~FamilySearchCompareTableBaseRowView() = default;

void FamilySearchCompareTableBaseRowView::teardown()
{
    // Without the table, takeCell() can no longer obtain cell views, so a later update() would
    // empty the slots.
    m_compareTableView.clear();
}

void FamilySearchCompareTableBaseRowView::setNextRowIsGroupRow(bool next)
{
    if (m_nextRowIsGroupRow == next)
        return;
    m_nextRowIsGroupRow = next;
    // Qualified on purpose: the row's own update() reloads the content from the description, while
    // only a repaint is wanted.
    QWidget::update();
}

void FamilySearchCompareTableBaseRowView::resizeEvent(QResizeEvent *)
{
    layoutViews();
}

// --- Group row ------------------------------------------------------------------------------

FamilySearchCompareTableGroupRowView::FamilySearchCompareTableGroupRowView(
    const std::shared_ptr<FamilySearchCompareTableGroupRowDescription> &rowDescription,
    FamilySearchCompareTableView *compareTableView, QWidget *parent)
    : FamilySearchCompareTableBaseRowView(rowDescription, compareTableView, parent)
{
}

int FamilySearchCompareTableGroupRowView::groupLevel() const
{
    return m_level;
}

// An empty title() switches to two titles, one over each column. Returns false and leaves layout
// and painting alone when titles, mode and level are all unchanged.
bool FamilySearchCompareTableGroupRowView::update()
{
    // The unchecked cast holds because the constructor accepts nothing but a group row
    // description.
    auto group = std::static_pointer_cast<FamilySearchCompareTableGroupRowDescription>(m_rowDescription);
    if (!group)
        return false;
    const bool two = group->title().isEmpty();
    const QString title = two ? group->leftTitle() : group->title();
    const QString title2 = two ? group->rightTitle() : QString();
    if (title == m_title && title2 == m_title2 && two == m_twoTitles && group->groupLevel() == m_level)
        return false;
    m_title = title;
    m_title2 = title2;
    m_twoTitles = two;
    m_level = group->groupLevel();
    // The cached height is keyed by width alone, yet titles and level also affect it through
    // wrapping, font and spacing, so it has to be invalidated.
    m_cachedWidth = -1;
    layoutViews();
    QWidget::update();
    return true;
}

int FamilySearchCompareTableGroupRowView::yTopBottomSpacing() const
{
    switch (m_level) {
    case 0: return 6;
    case 1:
    case 2:
    case 3: return 2;
    default: return 0;
    }
}

QFont FamilySearchCompareTableGroupRowView::titleFont() const
{
    QFont font;
    switch (m_level) {
    case 0: font.setPixelSize(16); font.setWeight(QFont::Bold); break;
    case 1: font.setPixelSize(13); font.setWeight(QFont::DemiBold); break;
    case 2: font.setPixelSize(11); font.setWeight(QFont::DemiBold); break;
    case 3: font.setPixelSize(10); font.setWeight(QFont::DemiBold); break;
    default: break;
    }
    return font;
}

QColor FamilySearchCompareTableGroupRowView::titleColor() const
{
    return m_level == 0 ? QColor(Qt::white) : CommonColorsHelper::secondaryLabelColor();
}

// Levels other than 0 to 3 return an invalid colour, which paintEvent() takes as no fill; the
// initial -1 therefore never reaches blended().
QColor FamilySearchCompareTableGroupRowView::fillColor() const
{
    double fraction = -1;
    switch (m_level) {
    case 0: fraction = 0.5; break;
    case 1: fraction = 0.92; break;
    case 2: fraction = 0.935; break;
    case 3: fraction = 0.95; break;
    default: return QColor();
    }
    return PaneColors::blended(PaneColors::tintColorIfAvailableOrDefaultColor(this), fraction,
                               PaneColors::predominantBackgroundColor());
}

// The text height is capped at 100 pixels, and an empty title still counts as one line of the
// font. At level 0, text 20 high gives 2 * 6 + 20 = 32. The width passed to the metrics is kept at
// 1 or more, so a row narrower than 21 pixels still gets a valid rectangle.
int FamilySearchCompareTableGroupRowView::requiredHeightForWidth(int width)
{
    if (width == m_cachedWidth)
        return m_cachedHeight;
    const QString &measured = !m_title2.isEmpty() ? m_title2 : m_title;
    int textHeight = 0;
    if (!measured.isEmpty()) {
        const QFontMetrics metrics(titleFont());
        textHeight = qMin(100, metrics.boundingRect(QRect(0, 0, qMax(1, width - 20), 100),
                                                    Qt::TextWordWrap | Qt::AlignHCenter, measured).height());
    } else {
        textHeight = QFontMetrics(titleFont()).height();
    }
    m_cachedWidth = width;
    m_cachedHeight = 2 * yTopBottomSpacing() + textHeight;
    return m_cachedHeight;
}

// Computes the frames that paintEvent() draws into; no child widgets are involved. If HalfCenter
// were 20, a row 600 wide with two titles would get frames 280 wide at x 0 and x 320.
void FamilySearchCompareTableGroupRowView::layoutViews()
{
    const int s = yTopBottomSpacing();
    const int W = width();
    if (!m_twoTitles) {
        m_titleFrame = QRect(0, s, W, height() - 2 * s);
        m_titleFrame2 = QRect();
    } else {
        const int w = nearest(W / 2.0 - HalfCenter);
        m_titleFrame = QRect(0, s, w, height() - 2 * s);
        m_titleFrame2 = QRect(nearest(W / 2.0 + HalfCenter), s, w, height() - 2 * s);
    }
}

// Consecutive group rows touch each other. After another kind of row, or with no previous row, the
// gap depends on the level: 35, 10, or 3 for the rest.
int FamilySearchCompareTableGroupRowView::spacingAboveRow(FamilySearchCompareTableBaseRowView *previousRowView) const
{
    if (previousRowView && previousRowView->isGroupRow())
        return 0;
    return m_level == 0 ? 35 : m_level == 1 ? 10 : 3;
}

int FamilySearchCompareTableGroupRowView::tag() const
{
    return m_level == 0 ? 100 : -100;
}

void FamilySearchCompareTableGroupRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = fillColor();
    if (fill.isValid())
        painter.fillRect(rect(), fill);
    painter.setFont(titleFont());
    painter.setPen(titleColor());
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    painter.drawText(m_titleFrame, flags, m_title);
    if (m_twoTitles)
        painter.drawText(m_titleFrame2, flags, m_title2);
}

// --- Side-by-side row -----------------------------------------------------------------------

FamilySearchCompareTableSideBySideRowView::FamilySearchCompareTableSideBySideRowView(
    const std::shared_ptr<FamilySearchCompareTableSideBySideRowDescription> &rowDescription,
    FamilySearchCompareTableView *compareTableView, QWidget *parent)
    : FamilySearchCompareTableBaseRowView(rowDescription, compareTableView, parent)
{
}

void FamilySearchCompareTableSideBySideRowView::teardown()
{
    // The button belongs to this row. deleteLater() leaves it alive until control returns to the
    // event loop, which matters if the teardown was set off by the button's own click.
    if (m_centerUserActionButton) {
        m_centerUserActionButton->teardown();
        m_centerUserActionButton->deleteLater();
    }
    // The cells belong to the table; they leave this row.
    for (QPointer<FamilySearchCompareTableCellView> *slot : {&m_leftCellView, &m_rightCellView}) {
        // Another row may have taken the cell in the meantime by reparenting it; hiding or
        // detaching it then would remove it from that row.
        if (*slot && (*slot)->parentWidget() == this) {
            (*slot)->hide();
            (*slot)->setParent(nullptr);
        }
        slot->clear();
    }
    FamilySearchCompareTableBaseRowView::teardown();
}

// Puts the table's view for this cell description into the slot and returns whether the slot
// changed. A null description or a cleared table empties the slot. The previous view is hidden and
// detached only if it is still a child of this row, and it is not deleted, since the table owns
// it.
bool FamilySearchCompareTableSideBySideRowView::takeCell(QPointer<FamilySearchCompareTableCellView> &slot,
                                                         const FamilySearchCompareTableBaseCellDescriptionPtr &cell, bool right)
{
    FamilySearchCompareTableCellView *view = cell && m_compareTableView ? m_compareTableView->findOrCreateCellViewForDescription(cell)
                                                                         : nullptr;
    if (view == slot)
        return false;
    if (slot && slot->parentWidget() == this) {
        slot->hide();
        slot->setParent(nullptr);
    }
    slot = view;
    if (!view)
        return true;
    view->setIsPositionedInRightColumn(right);
    const bool wasHidden = view->isHidden();
    view->setParent(this);
    // Changing the parent hides a widget, so the cell must be shown again. In a row that is not
    // yet visible this marks the cell to appear together with the row.
    if (wasHidden || !view->isVisible())
        view->show();
    return true;
}

bool FamilySearchCompareTableSideBySideRowView::update()
{
    auto row = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(m_rowDescription);
    if (!row)
        return false;
    // The results are combined with |= so that every call runs; a short-circuiting || would skip
    // the right cell once the left one had changed.
    bool changed = takeCell(m_leftCellView, row->leftCellDescription(), false);
    changed |= takeCell(m_rightCellView, row->rightCellDescription(), true);
    if (m_leftCellView)
        changed |= m_leftCellView->update();
    if (m_rightCellView)
        changed |= m_rightCellView->update();
    const FamilySearchCompareTableUserActionPtr action = row->centerUserAction();
    if (action && !m_centerUserActionButton) {
        m_centerUserActionButton = new FamilySearchCompareTableUserActionButton(action, this);
        m_centerUserActionButton->setObjectName(QStringLiteral("centerUserActionButton"));
        m_centerUserActionButton->show();
        changed = true;
    } else if (!action && m_centerUserActionButton) {
        // Deletion is deferred, so the button is hidden at once, and the pointer is cleared so
        // that height and layout ignore it and a later action gets a new button.
        m_centerUserActionButton->teardown();
        m_centerUserActionButton->hide();
        m_centerUserActionButton->deleteLater();
        m_centerUserActionButton.clear();
        changed = true;
    } else if (action) {
        // Swapping the action does not count as a change, because requiredSize() is static and the
        // layout does not depend on the action.
        m_centerUserActionButton->setUserAction(action);
    }
    if (changed)
        layoutViews();
    return changed;
}

// The row is as tall as its tallest part: cells needing 40 and 62 give 62, unless the button with
// its inset above and below needs more. A row with no cells and no button needs 0.
int FamilySearchCompareTableSideBySideRowView::requiredHeightForWidth(int width)
{
    const int cellWidth = width / 2 - HalfCenter - OuterLeftRightSpacingForCells - InnerLeftRightSpacingForCells;
    int height = 0;
    if (m_leftCellView)
        height = qMax(0, m_leftCellView->requiredHeightForWidth(cellWidth));
    if (m_rightCellView)
        height = qMax(height, m_rightCellView->requiredHeightForWidth(cellWidth));
    if (m_centerUserActionButton)
        height = qMax(height, 2 * YInsetForCenterUserActionButton + FamilySearchCompareTableUserActionButton::requiredSize().height());
    return height;
}

// Each cell keeps its own required height and is centred vertically, so the shorter of two cells
// floats in the middle: in a row 75 high, a cell of 40 starts at 17.5, rounded to 18. The button
// is centred both ways over the gap.
void FamilySearchCompareTableSideBySideRowView::layoutViews()
{
    const int W = width();
    const int H = height();
    const int half = nearest(W / 2.0);
    const int w = half - HalfCenter - OuterLeftRightSpacingForCells - InnerLeftRightSpacingForCells;
    auto place = [&](FamilySearchCompareTableCellView *cell, int x) {
        if (!cell)
            return;
        const int h = cell->requiredHeightForWidth(w);
        const QRect frame(x, nearest(H / 2.0 - h / 2.0), w, h);
        if (cell->geometry() == frame)
            return;
        cell->setGeometry(frame);
    };
    place(m_leftCellView, OuterLeftRightSpacingForCells);
    place(m_rightCellView, half + HalfCenter + InnerLeftRightSpacingForCells);
    if (m_centerUserActionButton) {
        const QSize size = FamilySearchCompareTableUserActionButton::requiredSize();
        const QRect frame(half - nearest(size.width() / 2.0), nearest(H / 2.0 - size.height() / 2.0), size.width(), size.height());
        if (m_centerUserActionButton->geometry() != frame)
            m_centerUserActionButton->setGeometry(frame);
    }
}

void FamilySearchCompareTableSideBySideRowView::paintEvent(QPaintEvent *)
{
    // No separator is drawn directly above a group row; setNextRowIsGroupRow() repaints when this
    // changes.
    if (m_nextRowIsGroupRow)
        return;
    QPainter painter(this);
    // One device pixel in logical units: at a device pixel ratio of 2 this is 0.5, so the line
    // stays hairline thin and sits on the row's last physical pixel row.
    const qreal pixel = 1.0 / qMax(1.0, devicePixelRatioF());
    const QColor color = CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.14);
    const qreal y = height() - pixel;
    const int W = width();
    // Each column gets its own line, leaving the centre gap free and 6 percent of the width at the
    // outer edges. For a width of 610 the inset is 36, so the lines run from 36 to 305 -
    // HalfCenter and from 305 + HalfCenter to 574.
    const int inset = int(W * 0.06);
    painter.fillRect(QRectF(inset, y, W / 2 - HalfCenter - inset, pixel), color);
    painter.fillRect(QRectF(W / 2 + HalfCenter, y, W - inset - (W / 2 + HalfCenter), pixel), color);
}
