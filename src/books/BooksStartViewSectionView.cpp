/*
 * Draws a titled section and lays its item views out in rows. The column count comes from
 * itemsPerRowForWidth, which heightForWidth and layoutItems share, so the reported height matches
 * the rows placed. Positions are set on a resize or by a direct call to layoutItems. Colours,
 * focus and selection go through the start view, which may be unset.
 */
#include "BooksStartViewSectionView.h"

#include "BooksStartView.h"
#include "BooksStartViewSectionItemView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

BooksStartViewSectionView::BooksStartViewSectionView(QWidget *parent)
    : QWidget(parent)
{
}

BooksStartView *BooksStartViewSectionView::booksStartView() const
{
    return qobject_cast<BooksStartView *>(m_booksStartView.data());
}

void BooksStartViewSectionView::setBooksStartView(BooksStartView *view)
{
    // The QPointer member turns null when the view is destroyed, so booksStartView() then returns
    // null and callers have to check it.
    m_booksStartView = view;
}

void BooksStartViewSectionView::setTitle(const QString &title)
{
    m_title = title;
    update();
}

// Takes the item as a child widget and gives it its size but no position, which layoutItems sets.
// The explicit show is needed because setParent hides a widget.
void BooksStartViewSectionView::addSectionItemView(BooksStartViewSectionItemView *item)
{
    item->setSectionView(this);
    item->setParent(this);
    item->resize(BooksStartViewSectionItemView::itemSize());
    m_sectionItemViews.append(item);
    item->show();
}

int BooksStartViewSectionView::itemsPerRowForWidth(double width)
{
    const double cell = BooksStartViewSectionItemView::ItemSize.width() + MinimalHorizontalSpacing;
    // With items 100 wide a cell is 120, so a width of 500 gives floor(480 / 120) = 4. The lower
    // bound of 1 keeps the divisions by this count valid for narrow widths.
    return std::max(1, int(std::floor((width - 2 * Inset) / cell)));
}

int BooksStartViewSectionView::heightForWidth(int width) const
{
    const int perRow = itemsPerRowForWidth(width);
    // Division rounded up: 9 items at 4 per row give (9 + 3) / 4 = 3 rows, and no items give 0.
    const int rows = int((m_sectionItemViews.size() + perRow - 1) / perRow);
    double height = 2 * Inset + TitleHeight + rows * BooksStartViewSectionItemView::ItemSize.height();
    if (rows > 0)
        height += (rows - 1) * VerticalSpacing;
    return int(std::ceil(height));
}

void BooksStartViewSectionView::layoutItems()
{
    const QSize item = BooksStartViewSectionItemView::itemSize();
    const double available = width() - 2 * Inset;
    const int perRow = itemsPerRowForWidth(width());
    // Leftover width shared among the cells, half on each side of an item. With 480 available and
    // four items 100 wide it is 20, so items start at 20, 140, 260 and 380.
    const double spare = std::max(0.0, (available - perRow * item.width()) / perRow);
    double top = Inset + TitleHeight;
    int column = 0;
    for (BooksStartViewSectionItemView *view : m_sectionItemViews) {
        const double x = Inset + spare / 2 + column * (item.width() + spare);
        view->setGeometry(int(std::round(x)), int(std::round(top)), item.width(), item.height());
        if (++column == perRow) {
            column = 0;
            top += item.height() + VerticalSpacing;
        }
    }
}

void BooksStartViewSectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void BooksStartViewSectionView::paintEvent(QPaintEvent *)
{
    const QColor color = booksStartView() ? booksStartView()->textAndIconColor() : QColor(102, 102, 108);
    QPainter painter(this);
    QFont font = this->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(color);
    const QRectF titleRect(Inset, Inset, width() - 2 * Inset, 25);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom,
                     QFontMetricsF(font).elidedText(m_title, Qt::ElideMiddle, titleRect.width()));
    // A rule under the title that fades out to the right.
    const QRectF rule(Inset, Inset + 29, width() - 2 * Inset, 1);
    QLinearGradient gradient(rule.topLeft(), rule.topRight());
    QColor start = color;
    start.setAlphaF(0.5);
    QColor end = color;
    end.setAlphaF(0);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(rule, gradient);
}

// A release that reaches the section itself moves the focus to the start view and clears the
// selected item.
void BooksStartViewSectionView::mouseReleaseEvent(QMouseEvent *event)
{
    if (BooksStartView *view = booksStartView()) {
        view->setFocus(Qt::MouseFocusReason);
        view->setSelectedSectionItemView(nullptr);
    }
    QWidget::mouseReleaseEvent(event);
}
