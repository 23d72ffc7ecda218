#pragma once

#include <QStyledItemDelegate>

// The painter of a row of the add-filter menu: the title on a rounded card inset by 4, corner
// radius 8; in light appearance a white card with a soft shadow, in dark a card tinted from the
// accent colour. Rows never show a selection, so a click reads as a menu choice.
class SearchPaneAddFilterContextMenuTableCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int CardInset = 4;
    static constexpr qreal CornerRadius = 8;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row as the drag shows it: the card at 0.8 opacity.
    static QImage imageRepresentation(const QString &title, const QSize &size);
};
