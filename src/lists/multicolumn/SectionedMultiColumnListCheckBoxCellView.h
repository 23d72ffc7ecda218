/*
 * Declares the check box cell, one instance of which serves the rows of its column, so the object
 * and state it holds belong to the row configured last.
 */
#pragma once

#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

class BaseObject;

// The check box of the check-box column; a click tells the list, which keeps the checked
// objects.
class SectionedMultiColumnListCheckBoxCellView : public SectionedMultiColumnListBaseCellView
{
public:
    static constexpr int BoxSize = 14;
    QString identifier() const override { return QStringLiteral("SectionedMultiColumnListCheckBoxCellView"); }
    void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView, const QVariant &object,
                                                         const QVariantMap &columnInformation) override;
    void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const override;
    bool mouseClicked(const QPoint &location, const QSize &cellSize) override;

    // Needed for clicks: mouseClicked uses nothing but this list and returns false while it is
    // null, although painting can do with the list given to configure.
    void setSectionedMultiColumnListView(SectionedMultiColumnListView *listView) { m_listView = listView; }
    SectionedMultiColumnListView *sectionedMultiColumnListView() const { return m_listView; }
    bool isChecked() const { return m_checked; }
    QRect boxRectInCell(const QSize &cellSize) const;

private:
    SectionedMultiColumnListView *m_listView = nullptr;
    // Not owned; a click is reported for this object.
    BaseObject *m_object = nullptr;
    bool m_checked = false;
};
