#pragma once

#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

#include <QFont>

// A line of text: the value at the column's key path, truncated in the middle.
class SectionedMultiColumnListTextCellView : public SectionedMultiColumnListBaseCellView
{
public:
    SectionedMultiColumnListTextCellView();
    QString identifier() const override { return QStringLiteral("SectionedMultiColumnListTextCellView"); }
    void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView, const QVariant &object,
                                                         const QVariantMap &columnInformation) override;
    void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const override;
    QString text() const { return m_text; }
    // The text's rectangle in a cell of the size.
    QRect textRectInCell(const QSize &cellSize) const;

    // The shown text of a value: dates in the short local form, numbers as they are.
    static QString displayStringForValue(const QVariant &value);

private:
    QString m_text;
    QFont m_font;
};
