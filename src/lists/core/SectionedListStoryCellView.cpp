/*
 * Shows a story as a picture on the left, a title with an optional date line beside it, and an
 * optional label icon on the right. Configuring fills the fields and then lays them out; the
 * layout override measures the texts and hands only sizes to the static storyLayoutForSize(),
 * which does the arithmetic. Texts must therefore be set before the layout runs.
 */
#include "SectionedListStoryCellView.h"

#include "core/model/Story.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"

#include <cmath>

SectionedListStoryCellView::SectionedListStoryCellView()
{
    // Virtual calls made while this body runs reach this class's overrides; from a base
    // constructor they would not.
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListStoryCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(QStringLiteral("Story"));
}

SectionedListStoryCellView::StoryLayout SectionedListStoryCellView::storyLayoutForSize(const QSize &size, bool hasLabel,
                                                                                       const QSize &nameSize,
                                                                                       const QSize &detailSize,
                                                                                       bool personGroupLines)
{
    constexpr int T = 6, L = 6, IS = 4, IT = 2;
    const int w = size.width();
    const int h = size.height();
    // The picture is a square filling the height between the margins: a cell 40 high gives 40 - 2
    // * 6 = 28, the size at which the story image is requested below.
    const int s = h - 2 * T;
    StoryLayout layout;
    layout.image = QRect(L, T, s, s);
    const int textX = L + s + IS;
    // For a cell 200 wide and 40 high, the text starts at 6 + 28 + 4 = 38 and gets 200 - 38 - 4 =
    // 158; a label takes its own side and one more gap from that.
    int width = w - textX - IS;
    if (hasLabel) {
        width -= IS + SmallIconSide;
        layout.label = QRect(w - L - SmallIconSide, (h - SmallIconSide) / 2, SmallIconSide, SmallIconSide);
    }
    // An empty size means there is no second line, so the name is centred: 15 high in 40 starts at
    // floor(12.5) = 12. The detail rectangle stays null.
    if (detailSize.isEmpty()) {
        layout.name = QRect(textX, int(std::floor((h - nameSize.height()) / 2.0)), width, nameSize.height());
        return layout;
    }
    // Rows are drawn from the top here: the name above the middle, the detail below it.
    double nameBottom, detailTop;
    if (personGroupLines) {
        // At height 40 the name ends at 20 and the detail starts at 22; the other branch gives 19
        // and 21.
        nameBottom = h / 2.0 - IT / 2.0 + 1;
        detailTop = h / 2.0 + IT / 2.0 + 1;
    } else {
        nameBottom = h / 2.0 - IT + 1;
        detailTop = h / 2.0 + 1;
    }
    layout.name = QRect(textX, int(std::floor(nameBottom - nameSize.height())), width, nameSize.height());
    layout.detail = QRect(textX, int(std::floor(detailTop)), width, detailSize.height());
    return layout;
}

void SectionedListStoryCellView::setupSectionedListBaseCellView()
{
    m_textField.font = cellFontOfSize(12);
    m_additionalInfo.font = cellFontOfSize(10, QFont::Medium);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

void SectionedListStoryCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *,
                                                                              const SectionedListRowItem &item)
{
    // Cleared before the check below, so an item that is no story does not keep the label or date
    // of the previous one.
    m_labelImageView.clear();
    m_additionalInfo.text.clear();
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Story")))
        return;
    auto *story = static_cast<Story *>(item.object);
    m_textField.text = story->titleOrUnnamed();
    m_additionalInfo.text = story->fromToDateString();
    m_imageView.image = ImageCatalog::imageNamed(story->storyIconOrImage(), QSize(28, 28));
    m_imageView.isPlaceholder = true;
    configureLabelImageView(m_labelImageView, story);
    layoutSectionedListBaseCellView();
}

void SectionedListStoryCellView::layoutSectionedListBaseCellView()
{
    const StoryLayout layout = storyLayoutForSize(size(), m_labelImageView.hasImage(), m_textField.fittedSize(),
                                                  m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize(),
                                                  false);
    m_imageView.frame = layout.image;
    m_labelImageView.frame = layout.label;
    placeTextField(m_textField, layout.name);
    placeTextField(m_additionalInfo, layout.detail);
    m_additionalInfo.toolTip.clear();
    // The separator starts where the text starts, not under the picture.
    m_separatorLeftInset = layout.name.x();
}
