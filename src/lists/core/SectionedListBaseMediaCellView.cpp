/*
 * Fills and lays out the row of a medium: its title, its label icon, and a thumbnail or, failing
 * that, the icon of its kind. The constructor registers the fields once; each configuration then
 * refills them and ends with the standard layout of the base class.
 */
#include "SectionedListBaseMediaCellView.h"

#include "core/model/BaseMedia.h"
#include "core/model/ThumbnailCache.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

SectionedListBaseMediaCellView::SectionedListBaseMediaCellView()
{
    // Called here, not in the base constructor, so that the override below is the one that runs.
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListBaseMediaCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("BaseMedia"));
}

void SectionedListBaseMediaCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

void SectionedListBaseMediaCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                                                  const SectionedListRowItem &item)
{
    // Cleared before any return, so that the label and detail of the previous row cannot show up
    // in this one. The detail stays empty for media, which centres the title vertically.
    m_labelImageView.clear();
    m_additionalInfo.text.clear();
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("BaseMedia")))
        return;
    auto *media = static_cast<BaseMedia *>(item.object);
    m_textField.text = media->title().trimmed();
    if (m_textField.text.isEmpty())
        m_textField.text = L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon"));
    const QImage picture = mediaThumbnailForList(listView, media, QSize(64, 64));
    m_mainImageView.image = picture.isNull() ? ImageCatalog::imageNamed(media->objectIcon(), QSize(16, 16)) : picture;
    m_mainImageView.isPlaceholder = picture.isNull();
    // Set both ways because the style outlives the row: a thumbnail after an icon would otherwise
    // keep the icon's extra margin.
    m_mainImageStyle.additionalImageInset = picture.isNull() ? 4 : 0;
    configureLabelImageView(m_labelImageView, media);
    // The size is usually unchanged between rows, and setFrameSize would then skip the layout.
    layoutSectionedListBaseCellView();
}

void SectionedListBaseMediaCellView::layoutSectionedListBaseCellView()
{
    applyStandardLayout(m_labelImageView, m_additionalInfo);
}
