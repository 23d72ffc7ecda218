/*
 * Draws the rows of the add-filter menu and the picture a dragged row shows, both through the one
 * paintCard helper so that the two look alike. The table calls paint with the row's rectangle and
 * index; a drag calls imageRepresentation with the title and the row's size. No state is kept
 * between calls: colours and font are read anew for each card.
 */
#include "search/SearchPaneAddFilterContextMenuTableCellView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

void paintCard(QPainter *painter, const QRect &bounds, const QString &title)
{
    const QColor tint = QApplication::palette().color(QPalette::Highlight);
    // The inset leaves a gap of 4 on each side, so a row 32 high carries a card 24 high and
    // neighbouring cards stand 8 apart.
    const QRectF card = QRectF(bounds).adjusted(SearchPaneAddFilterContextMenuTableCellView::CardInset,
                                                SearchPaneAddFilterContextMenuTableCellView::CardInset,
                                                -SearchPaneAddFilterContextMenuTableCellView::CardInset,
                                                -SearchPaneAddFilterContextMenuTableCellView::CardInset);
    QPainterPath path;
    path.addRoundedRect(card, SearchPaneAddFilterContextMenuTableCellView::CornerRadius,
                        SearchPaneAddFilterContextMenuTableCellView::CornerRadius);
    // Pairs with restore() below, since the pen, font and render hint set here would otherwise
    // carry over to the next row drawn with the same painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill;
    QColor stroke;
    if (CommonColorsHelper::isDarkAppearance()) {
        fill = CommonColorsHelper::blendedColor(tint, 0.85, Qt::black);
        stroke = CommonColorsHelper::blendedColor(tint, 0.75, Qt::black);
    } else {
        fill = Qt::white;
        stroke = QColor::fromRgbF(0.8, 0.8, 0.8, 1.0);
        // A soft shadow two points below the card.
        QPainterPath shadow = path.translated(0, 2);
        painter->fillPath(shadow, QColor::fromRgbF(0, 0, 0, 0.1));
    }
    painter->fillPath(path, fill);
    painter->setPen(QPen(stroke, 0.5));
    painter->drawPath(path);
    painter->setPen(CommonColorsHelper::isDarkAppearance() ? QColor(Qt::white) : tint.darker(130));
    painter->setFont(TQDrawing_FontHelper::systemFontOfSize(TQDrawing_FontHelper::systemFontSize()));
    // The 10 taken off each side matches the 20 taken off the elision width: a card 252 wide
    // leaves 232 for the title.
    painter->drawText(card.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, int(card.width()) - 20));
    painter->restore();
}

} // namespace

void SearchPaneAddFilterContextMenuTableCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                        const QModelIndex &index) const
{
    paintCard(painter, option.rect, index.data(Qt::DisplayRole).toString());
}

QSize SearchPaneAddFilterContextMenuTableCellView::sizeHint(const QStyleOptionViewItem &option,
                                                            const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 32);
}

QImage SearchPaneAddFilterContextMenuTableCellView::imageRepresentation(const QString &title, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the area round the card could show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(0.8);
    paintCard(&painter, QRect(QPoint(0, 0), size), title);
    return image;
}
