/*
 * Centres a check box in its cell, paints it in the application's style and toggles it on a click
 * near it. Configuring reads the state from the list; a click flips the local copy and reports it
 * back for the object last configured, so the cell has to be configured for the clicked row before
 * mouseClicked is called.
 */
#include "lists/multicolumn/SectionedMultiColumnListCheckBoxCellView.h"

#include "lists/multicolumn/SectionedMultiColumnListView.h"

#include "platform/widgets/WindowTint.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

void SectionedMultiColumnListCheckBoxCellView::configureCellViewInSectionedMultiColumnListView(
    SectionedMultiColumnListView *listView, const QVariant &object, const QVariantMap &)
{
    m_object = object.value<BaseObject *>();
    const SectionedMultiColumnListView *view = listView ? listView : m_listView;
    m_checked = view && m_object && view->checkBoxStateForObject(m_object);
}

QRect SectionedMultiColumnListCheckBoxCellView::boxRectInCell(const QSize &cellSize) const
{
    return QRect((cellSize.width() - BoxSize) / 2, (cellSize.height() - BoxSize) / 2, BoxSize, BoxSize);
}

void SectionedMultiColumnListCheckBoxCellView::paint(QPainter &painter, const QRect &cellRect, const QColor &) const
{
    QStyleOptionButton option;
    option.rect = boxRectInCell(cellRect.size()).translated(cellRect.topLeft());
    option.state = QStyle::State_Enabled | (m_checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

bool SectionedMultiColumnListCheckBoxCellView::mouseClicked(const QPoint &location, const QSize &cellSize)
{
    // The hit area reaches 4 pixels past the box on each side: in a 40 by 22 cell the box starts
    // at (13, 4), and clicks count from (9, 0) to (30, 21).
    if (!m_listView || !m_object || !boxRectInCell(cellSize).adjusted(-4, -4, 4, 4).contains(location))
        return false;
    m_checked = !m_checked;
    m_listView->changedCheckBoxStateToForObject(m_checked, m_object);
    return true;
}
