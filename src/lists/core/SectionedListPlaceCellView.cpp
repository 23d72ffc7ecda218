#include "SectionedListPlaceCellView.h"

#include "core/model/Place.h"

#include "corewidgets/CountBadgeView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

SectionedListPlaceCellView::SectionedListPlaceCellView()
{
    setup();
}

QList<SectionedListObjectAttributeInformation>
SectionedListPlaceCellView::defaultObjectAttributeInformations()
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
        QStringLiteral("Place"));
}

void SectionedListPlaceCellView::setupSectionedListBaseCellView()
{
    m_additionalInfo.font = cellFontOfSize(10);
    m_additionalInfo.color = CommonColorsHelper::secondaryLabelColor();
    m_additionalInfo.elideMode = Qt::ElideMiddle;
    addTextField(&m_additionalInfo);
    addImageField(&m_coordinate);
    addImageField(&m_media);
    addImageField(&m_labelImageView);
}

void SectionedListPlaceCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *, const SectionedListRowItem &item)
{
    if (item.isSection() || !item.object || !item.object->isKindOfEntity(QStringLiteral("Place")))
        return;
    auto *place = static_cast<Place *>(item.object);
    m_textField.text = place->normalLocationStringWithOnlyFirstKeyRelation();
    if (m_textField.text.isEmpty())
        m_textField.text =
            L10n::core(QStringLiteral("_Common_UnnamedPlace"), QStringLiteral("CoreCommon"));
    m_additionalInfo.text = place->normalLocationStringOmittingFirstKeyRelation();
    m_placeDetailCount = int(place->placeDetails().size());
    m_coordinate.clear();
    m_coordinate.image = place->hasCoordinateIcon();
    m_coordinate.isPlaceholder = m_coordinate.hasImage();
    m_media.clear();
    m_media.image = place->hasMediaIcon();
    m_media.isPlaceholder = m_media.hasImage();
    configureLabelImageView(m_labelImageView, place);
    layoutSectionedListBaseCellView();
}

SectionedListPlaceCellView::Layout
SectionedListPlaceCellView::layoutForSize(const QSize &size, const LayoutInput &input)
{
    constexpr int L = 6, IS = 4, IT = 2;
    Layout out;
    const int w = size.width();
    const int h = size.height();
    int cursor = w - L;
    if (!input.badgeSize.isEmpty()) {
        out.badge = QRect(cursor - input.badgeSize.width(), (h - input.badgeSize.height()) / 2,
                          input.badgeSize.width(), input.badgeSize.height());
        cursor -= input.badgeSize.width() + IS;
    }
    cursor = layoutIconStrip(cursor + L, h, L, IS,
                             {{input.hasCoordinate, &out.coordinate},
                              {input.hasMedia, &out.media},
                              {input.hasLabel, &out.label}});
    nameAndDetailBlock(L, cursor - L, h, IT, input.nameSize, input.detailSize, &out.name,
                       &out.detail);
    return out;
}

void SectionedListPlaceCellView::layoutSectionedListBaseCellView()
{
    LayoutInput input;
    if (m_placeDetailCount > 0)
        input.badgeSize = CountBadgeView::requiredSizeForCount(m_placeDetailCount);
    input.hasCoordinate = m_coordinate.hasImage();
    input.hasMedia = m_media.hasImage();
    input.hasLabel = m_labelImageView.hasImage();
    input.nameSize = m_textField.fittedSize();
    input.detailSize = m_additionalInfo.isEmpty() ? QSize() : m_additionalInfo.fittedSize();
    const Layout layout = layoutForSize(size(), input);
    m_badgeFrame = layout.badge;
    m_coordinate.frame = layout.coordinate;
    m_media.frame = layout.media;
    m_labelImageView.frame = layout.label;
    placeTextField(m_textField, layout.name);
    placeTextField(m_additionalInfo, layout.detail);
    m_separatorLeftInset = m_leftRightSpacing;
}

void SectionedListPlaceCellView::paintExtras(QPainter &painter) const
{
    if (m_placeDetailCount <= 0 || m_badgeFrame.isEmpty())
        return;
    const QColor text = isEmphasized() ? QColor(Qt::white) : CommonColorsHelper::labelColor();
    const QColor fill = CommonColorsHelper::colorWithAlpha(
        isEmphasized() ? QColor(Qt::white) : CommonColorsHelper::secondaryLabelColor(), 0.25);
    CountBadgeView::paintBadge(painter, m_badgeFrame, m_placeDetailCount, fill, text);
}
