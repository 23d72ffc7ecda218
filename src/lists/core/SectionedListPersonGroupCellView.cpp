#include "SectionedListPersonGroupCellView.h"

#include "SectionedListStoryCellView.h"

#include "core/model/PersonGroup.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

SectionedListPersonGroupCellView::SectionedListPersonGroupCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListPersonGroupCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("PersonGroup"));
}

QString SectionedListPersonGroupCellView::memberCountText(int count)
{
    const QString format = L10n::core(count == 1 ? QStringLiteral("_Common_PersonCountSingular")
                                                 : QStringLiteral("_Common_PersonCountPlural"),
                                      QStringLiteral("CoreCommon"));
    // The format's placeholder becomes an argument of QString::arg, never a printf format.
    QString converted = format;
    converted.replace(QStringLiteral("%@"), QStringLiteral("%1"));
    return converted.contains(QStringLiteral("%1")) ? converted.arg(count) : converted;
}

void SectionedListPersonGroupCellView::setupSectionedListBaseCellView()
{
    m_additionalInfo.font = cellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

void SectionedListPersonGroupCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *,
                                                                                    const SectionedListRowItem &item)
{
    m_labelImageView.clear();
    m_additionalInfo.text.clear();
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("PersonGroup")))
        return;
    auto *group = static_cast<PersonGroup *>(item.object);
    m_textField.text = group->nameOrUnnamed();
    m_additionalInfo.text = memberCountText(group->numberOfPersons());
    m_imageView.image = ImageCatalog::imageNamed(group->objectIcon(), QSize(28, 28));
    m_imageView.isPlaceholder = true;
    layoutSectionedListBaseCellView();
}

void SectionedListPersonGroupCellView::layoutSectionedListBaseCellView()
{
    const auto layout = SectionedListStoryCellView::storyLayoutForSize(
        size(), false, m_textField.fittedSize(),
        m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize(), true);
    m_imageView.frame = layout.image;
    placeTextField(m_textField, layout.name);
    placeTextField(m_additionalInfo, layout.detail);
    m_additionalInfo.toolTip.clear();
    m_separatorLeftInset = layout.name.x();
}
