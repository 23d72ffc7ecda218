#pragma once

#include "AquaSelectionViewSupport.h"

#include <QTreeView>

#include <functional>

// The program's outline: the table's row colours, stripes and rounded selection over a tree,
// and Return firing the double action.
class AquaSelectionOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit AquaSelectionOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionOutlineView() override;

    bool useAlternateColorIfNotFirstResponder() const { return m_useAlternateColor; }
    void setUseAlternateColorIfNotFirstResponder(bool value);
    void setDoubleAction(std::function<void()> action) { m_doubleAction = std::move(action); }

    QColor normalRowColor() const;
    QColor alternateRowColor() const;
    bool selectionUsesKeyLook() const;

    // The visible rows (numbered from the top of the tree) intersecting the clip rectangle.
    QList<AquaSelectionViewSupport::RowRect>
    rowRectsInRect(const QRectF &clip, int *rowCount = nullptr, double *lastBottom = nullptr) const;
    // The index shown in a visible row, or an invalid index.
    QModelIndex indexOfVisibleRow(int number) const;
    int numberOfVisibleRows() const;
    double stripePitch() const;
    virtual void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip);
    void highlightSelectionInClipRect(QPainter &painter, const QRectF &clip);

    virtual void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    virtual void appearanceChanged();

private:
    bool m_useAlternateColor = true;
    std::function<void()> m_doubleAction;
    bool m_tornDown = false;
};
