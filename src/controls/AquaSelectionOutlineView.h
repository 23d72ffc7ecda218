#pragma once

#include "AquaSelectionViewMixin.h"
#include "AquaSelectionViewSupport.h"

#include <QTreeView>

// The program's outline: the table's row colours, stripes and rounded selection over a tree,
// and Return firing the double action.
class AquaSelectionOutlineView : public AquaSelectionViewMixin<QTreeView>
{
    Q_OBJECT
public:
    explicit AquaSelectionOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionOutlineView() override;

    QColor alternateRowColor() const;

    // The visible rows (numbered from the top of the tree) intersecting the clip rectangle.
    QList<AquaSelectionViewSupport::RowRect>
    rowRectsInRect(const QRectF &clip, int *rowCount = nullptr, double *lastBottom = nullptr) const;
    // The index shown in a visible row, or an invalid index.
    QModelIndex indexOfVisibleRow(int number) const;
    int numberOfVisibleRows() const;
    double stripePitch() const;
    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override;
    void highlightSelectionInClipRect(QPainter &painter, const QRectF &clip) override;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
};
