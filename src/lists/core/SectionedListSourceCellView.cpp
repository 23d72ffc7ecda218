/*
 * Fills a source row with the title, the date string, the icon and the label of one source. The
 * constructor runs the setup once to style and register the fields; after that each configure call
 * puts new content into the same fields and lays them out. The placing itself is left to the base
 * class's standard layout.
 */
#include "SectionedListSourceCellView.h"

#include "core/model/Source.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

SectionedListSourceCellView::SectionedListSourceCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation>
SectionedListSourceCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("Source"));
}

void SectionedListSourceCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_additionalInfo.font = cellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideRight;
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

void SectionedListSourceCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *, const SectionedListRowItem &item)
{
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Source")))
        return;
    // The cast is unchecked and relies on the entity test above.
    auto *source = static_cast<Source *>(item.object);
    m_textField.text = source->title().trimmed();
    // The title was trimmed first, so one made only of spaces also gets the localized fallback.
    if (m_textField.text.isEmpty())
        m_textField.text =
            L10n::core(QStringLiteral("_Common_UnnamedSource"), QStringLiteral("CoreCommon"));
    m_additionalInfo.text = source->value(QStringLiteral("dateString")).toString();
    m_mainImageView.image = ImageCatalog::imageNamed(source->objectIcon(), QSize(16, 16));
    m_mainImageView.isPlaceholder = true;
    m_mainImageStyle.additionalImageInset = 4;
    configureLabelImageView(m_labelImageView, source);
    // Comes last, so the layout works with the texts and images just set.
    layoutSectionedListBaseCellView();
}

void SectionedListSourceCellView::layoutSectionedListBaseCellView()
{
    applyStandardLayout(m_labelImageView, m_additionalInfo);
}
