/*
 * Lays out and paints a section's image and name as one group. Configuring takes both from the
 * section, layoutInCell turns them into rectangles relative to the cell, and paint moves these to
 * the cell's place. An absent image or name takes no room.
 */
#include "lists/multicolumn/SectionedMultiColumnListSectionCellView.h"

#include "core/lists/SectionedListSection.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QPainter>

#include <cmath>

SectionedMultiColumnListSectionCellView::SectionedMultiColumnListSectionCellView()
    : m_font(TQDrawing_FontHelper::semiboldSystemFontOfSize(13))
{
    setBorder({2, 2});
    setSpacing({4, 4});
}

void SectionedMultiColumnListSectionCellView::configureCellViewInSectionedMultiColumnListView(
    SectionedMultiColumnListView *, const QVariant &object, const QVariantMap &)
{
    auto *section = object.value<SectionedListSection *>();
    if (!section)
        return;
    m_image = section->sectionImage();
    m_name = section->sectionName();
    m_hasImage = !m_image.isNull();
    m_hasName = !m_name.isEmpty();
}

void SectionedMultiColumnListSectionCellView::layoutInCell(const QSize &cellSize, QRect *imageRect, QRect *nameRect) const
{
    const int w = cellSize.width();
    const int h = cellSize.height();
    const int bx = int(border().width());
    const int by = int(border().height());
    const int s = int(spacing().width());
    int available = w - 2 * bx;
    int content = 0;
    int side = 0;
    if (m_hasImage) {
        // The image is square and fills the height between the borders: 22 - 2 * 2 = 18 in a cell
        // of the standard height.
        side = h - 2 * by;
        content = side;
        available -= side + s;
    }
    int nameWidth = 0;
    if (m_hasName) {
        if (m_hasImage)
            content += s;
        // Rounded up: a name measured a fraction short is elided when drawn ("Un…wn").
        nameWidth = int(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_name))) + 1;
        content += std::min(nameWidth, available);
    }
    // Alignment 2 is right, 1 is centred and other values are left. In a 200 by 22 cell with an
    // image and a name 60 wide, the content is 18 + 4 + 60 = 82 and 114 pixels are free, so x is
    // 2, 59 or 116 for left, centred and right.
    int x = bx;
    if (m_cellAlignment == 2)
        x = bx + (w - 2 * bx - content);
    else if (m_cellAlignment == 1)
        x = bx + int(std::floor(float(w - 2 * bx - content) * 0.5f));
    if (imageRect)
        *imageRect = m_hasImage ? QRect(x, by, side, side) : QRect();
    if (m_hasImage)
        x += side + s;
    if (nameRect) {
        if (!m_hasName) {
            *nameRect = QRect();
        } else {
            // Makes up for the 4 pixels that paint adds before the text, so a name without an
            // image starts at the border when aligned left: 2 - 4 + 4 = 2.
            if (!m_hasImage)
                x -= 4;
            *nameRect = QRect(x, by, std::min(nameWidth, w - x - bx), h - 2 * by);
        }
    }
}

void SectionedMultiColumnListSectionCellView::paint(QPainter &painter, const QRect &cellRect, const QColor &) const
{
    QRect imageRect;
    QRect nameRect;
    layoutInCell(cellRect.size(), &imageRect, &nameRect);
    painter.save();
    if (m_hasImage)
        painter.drawImage(imageRect.translated(cellRect.topLeft()), m_image);
    if (m_hasName) {
        painter.setFont(m_font);
        painter.setPen(CommonColorsHelper::secondaryLabelColor());
        const QRect r = nameRect.translated(cellRect.topLeft()).adjusted(4, 0, 4, 0);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(m_font).elidedText(m_name, Qt::ElideMiddle, r.width()));
    }
    painter.restore();
}
