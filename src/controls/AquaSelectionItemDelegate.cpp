/*
 * Prepares each cell so that the standard delegate paints content only, leaving stripes and
 * selection to the view. paint fills group rows, narrows the outer cells and calls the base paint,
 * which comes back through initStyleOption for the final flags and text colour.
 */
#include "AquaSelectionItemDelegate.h"

#include "AquaSelectionTableRowView.h"

#include <QAbstractItemView>
#include <QPainter>

AquaSelectionItemDelegate::AquaSelectionItemDelegate(QObject *parent, std::function<bool()> keyLook,
                                                     std::function<QColor()> selectionColor)
    : QStyledItemDelegate(parent)
    , m_keyLook(std::move(keyLook))
    , m_selectionColor(std::move(selectionColor))
{
}

void AquaSelectionItemDelegate::initStyleOption(QStyleOptionViewItem *option,
                                                const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::Alternate;
    option->state &= ~QStyle::State_HasFocus;
    // Read before the flag is cleared, as the text colour below still depends on it.
    const bool selected = option->state & QStyle::State_Selected;
    option->state &= ~QStyle::State_Selected;
    if (selected && m_keyLook && m_keyLook() && m_selectionColor) {
        const QColor fill = m_selectionColor();
        // Weighted brightness from 0 to 1. A blue of (0, 122, 255) gives about 0.39 and gets white
        // text; a yellow of (255, 204, 0) gives about 0.77 and keeps the palette's colour.
        const double lightness = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
        if (lightness < 0.6) {
            option->palette.setColor(QPalette::Text, Qt::white);
            option->palette.setColor(QPalette::WindowText, Qt::white);
        }
    }
}

void AquaSelectionItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (index.data(GroupRowRole).isValid()) {
        auto *view = qobject_cast<const QAbstractItemView *>(parent());
        AquaSelectionTableGroupRowView::drawBackgroundInRect(*painter, option.rect, view);
    }
    // Keep the text clear of the rounded selection's inset ends.
    QStyleOptionViewItem inset = option;
    // The group fill above used the full rectangle; only the content is inset. In a single-column
    // view both adjustments apply, making the cell 12 narrower.
    if (index.column() == 0)
        inset.rect.adjust(6, 0, 0, 0);
    if (index.model() && index.column() == index.model()->columnCount(index.parent()) - 1)
        inset.rect.adjust(0, 0, -6, 0);
    QStyledItemDelegate::paint(painter, inset, index);
}
