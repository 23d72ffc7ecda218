#include "SectionedListSectionCellView.h"

#include "SectionedListView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/WindowTint.h"

#include <cmath>

SectionedListSectionCellView::SectionedListSectionCellView()
{
    m_topBottomSpacing = 4;
    setup();
}

void SectionedListSectionCellView::setupSectionedListBaseCellView()
{
    m_textField.font = cellFontOfSize(14, QFont::DemiBold);
    m_textField.color = CommonColorsHelper::secondaryLabelColor();
    m_textField.alignment = Qt::AlignCenter;
    m_textField.elideMode = Qt::ElideMiddle;
}

void SectionedListSectionCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *listView, const SectionedListRowItem &item)
{
    if (!item.isSection())
        return;
    SectionedListSection *section = item.section;
    m_imageView.image = section->sectionImage();
    m_imageView.isPlaceholder = false;
    m_hasImage = m_imageView.hasImage();
    m_textField.text = section->sectionName();
    m_hasName = !m_textField.text.isEmpty();
    if (section->highlighted()) {
        const QColor tint = tintColorIfAvailableOrDefaultColor(listView);
        m_textField.color = CommonColorsHelper::blendedColor(
            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.01), 0.9,
            tint);
    } else {
        m_textField.color = CommonColorsHelper::secondaryLabelColor();
    }
    layoutSectionedListBaseCellView();
}

SectionedListSectionCellView::Layout SectionedListSectionCellView::layoutForSize(
    const QSize &size, bool hasImage, bool hasName, const QSize &nameSize, int alignment,
    int topBottomSpacing, int leftRightSpacing, int iconSpacing)
{
    Layout out;
    const int w = size.width();
    const int h = size.height();
    const int available = w - 2 * leftRightSpacing;
    const int iconStep = iconSpacing + SmallIconSide;
    double content = 0;
    if (hasImage && !hasName)
        content = SmallIconSide;
    else if (hasName)
        content = hasImage ? iconStep + qMin(available - 2 * iconStep, nameSize.width())
                           : qMin(available, nameSize.width());
    double x = leftRightSpacing;
    if (alignment == 2)
        x = leftRightSpacing + (available - content);
    else if (alignment == 1)
        x = leftRightSpacing + (available - content) / 2;
    if (hasImage) {
        out.image =
            QRect(int(std::floor(x)), (h - SmallIconSide) / 2, SmallIconSide, SmallIconSide);
        x += iconStep;
    }
    if (hasName) {
        if (!hasImage)
            x -= 4;
        const int nameX = int(std::floor(x));
        out.name = QRect(nameX, topBottomSpacing,
                         qMax(0, qMin(nameSize.width(), int(w - x - leftRightSpacing))),
                         h - 2 * topBottomSpacing);
    }
    return out;
}

void SectionedListSectionCellView::layoutSectionedListBaseCellView()
{
    const Layout layout =
        layoutForSize(size(), m_hasImage, m_hasName, m_textField.fittedSize(), m_cellAlignment,
                      m_topBottomSpacing, m_leftRightSpacing, m_iconSpacing);
    m_imageView.frame = layout.image;
    placeTextField(m_textField, layout.name);
}
