/*
 * Reads an image from the row's object at the column's key path and draws it as a small square in
 * the middle of the cell. Configuring replaces the image and the template flag together, and paint
 * works from both: a template image is recoloured in the text colour first, through a cache that
 * is kept from row to row.
 */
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
    // In a 40 by 24 cell the 16 pixel icon starts 12 to the right and 4 down.
    const QRect r(cellRect.x() + int((cellRect.width() - ImageSize) * 0.5),
                  cellRect.y() + int((cellRect.height() - ImageSize) * 0.5), ImageSize, ImageSize);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_template) {
        painter.drawImage(r, m_image);
    } else {
        // The colour is part of the key because a selected row can paint the same image in another
        // text colour.
        const std::pair<qint64, QRgb> key(m_image.cacheKey(), textColor.rgba());
        auto it = m_tinted.constFind(key);
        if (it == m_tinted.constEnd()) {
            // Emptying the cache at 64 entries bounds its memory; images still in use are tinted
            // again when next painted.
            if (m_tinted.size() >= 64)
                m_tinted.clear();
            it = m_tinted.insert(key, TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(m_image, textColor));
        }
        painter.drawImage(r, *it);
    }
    painter.restore();
}
