#pragma once

#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

#include "core/lists/SectionedListSection.h"

#include <QFont>

// The full-width header of a section row: the section's image and name, aligned left, centred
// or right.
class SectionedMultiColumnListSectionCellView : public SectionedMultiColumnListBaseCellView
{
public:
    static constexpr int CellHeight = 22;
    SectionedMultiColumnListSectionCellView();
    QString identifier() const override { return QStringLiteral("SectionedMultiColumnListSectionCellView"); }
    static int cellHeight() { return CellHeight; }
    void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView, const QVariant &object,
                                                         const QVariantMap &columnInformation) override;
    void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const override;

    int cellAlignment() const { return m_cellAlignment; }
    void setCellAlignment(int alignment) { m_cellAlignment = alignment; }
    bool hasImage() const { return m_hasImage; }
    bool hasName() const { return m_hasName; }
    QString name() const { return m_name; }
    // Where the image and the name go in a cell of the size (empty rectangles for what is not
    // there).
    void layoutInCell(const QSize &cellSize, QRect *imageRect, QRect *nameRect) const;

private:
    int m_cellAlignment = 0;
    bool m_hasImage = false;
    bool m_hasName = false;
    QImage m_image;
    QString m_name;
    QFont m_font;
};

Q_DECLARE_METATYPE(SectionedListSection *)
