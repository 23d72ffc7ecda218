#include "lists/multicolumn/SectionedMultiColumnListImageCellView.h"

#include "core/lists/SectionedMultiColumnListInformation.h"
#include "core/model/BaseObject.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

SectionedMultiColumnListImageCellView::SectionedMultiColumnListImageCellView()
{
    setBorder({4, 4});
    setSpacing({4, 4});
}

void SectionedMultiColumnListImageCellView::configureCellViewInSectionedMultiColumnListView(
    SectionedMultiColumnListView *, const QVariant &object, const QVariantMap &columnInformation)
{
    auto *o = object.value<BaseObject *>();
    const QString keyPath = columnInformation.value(SectionedMultiColumnListInformation::KeyPathToDisplayKey).toString();
    const QVariant value = o && !keyPath.isEmpty() ? o->valueForKeyPath(keyPath) : QVariant();
    // A reused painter never keeps the previous row's image.
    m_image = value.canConvert<QImage>() ? value.value<QImage>() : QImage();
    m_template = columnInformation.value(SectionedMultiColumnListInformation::HasTemplateImageKey).toBool();
}

void SectionedMultiColumnListImageCellView::paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const
{
    if (m_image.isNull())
        return;
    const QRect r(cellRect.x() + int((cellRect.width() - ImageSize) * 0.5),
                  cellRect.y() + int((cellRect.height() - ImageSize) * 0.5), ImageSize, ImageSize);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, m_template ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(m_image, textColor) : m_image);
    painter.restore();
}
