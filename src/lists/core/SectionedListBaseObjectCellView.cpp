#include "SectionedListBaseObjectCellView.h"

#include "core/model/BaseMedia.h"
#include "core/model/ThumbnailCache.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QLocale>

SectionedListBaseObjectCellView::SectionedListBaseObjectCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation> SectionedListBaseObjectCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("BaseObject"));
}

void SectionedListBaseObjectCellView::setupSectionedListBaseCellView()
{
    createMainImageView();
    m_additionalInfo.font = monospacedCellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    addTextField(&m_additionalInfo);
    addImageField(&m_labelImageView);
}

void SectionedListBaseObjectCellView::sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                                                   const SectionedListRowItem &item)
{
    m_labelImageView.clear();
    m_additionalInfo.text.clear();
    if (item.isSection() || !item.object)
        return;
    BaseObject *object = item.object;
    m_textField.text = object->objectDescription().trimmed();
    if (m_textField.text.isEmpty())
        m_textField.text = L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon"));
    const QDateTime changed = object->changeDate();
    m_additionalInfo.text = changed.isValid() ? QLocale().toString(changed.date(), QLocale::ShortFormat) : QString();
    const QImage picture = mediaThumbnailForList(listView, object, QSize(64, 64));
    m_mainImageView.image = picture.isNull() ? ImageCatalog::imageNamed(object->objectIcon(), QSize(16, 16)) : picture;
    m_mainImageView.isPlaceholder = picture.isNull();
    m_mainImageStyle.additionalImageInset = picture.isNull() ? 4 : 0;
    layoutSectionedListBaseCellView();
}

void SectionedListBaseObjectCellView::layoutSectionedListBaseCellView()
{
    applyStandardLayout(m_labelImageView, m_additionalInfo);
}
