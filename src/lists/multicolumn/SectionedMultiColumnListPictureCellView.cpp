/*
 * Finds the picture of a row's object and paints it centred in the cell. For a person, configuring
 * asks the thumbnail cache for one source after another and ends with an image, waiting or with
 * neither; paint then draws the picture, a faint placeholder or nothing. A picture that arrives
 * late is not stored here: the list repaints, and the next configuring asks the cache again.
 */
#include "lists/multicolumn/SectionedMultiColumnListPictureCellView.h"

#include "core/lists/SectionedMultiColumnListInformation.h"
#include "core/model/Person.h"
#include "core/model/PersonThumbnailSources.h"
#include "core/model/ThumbnailCache.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "platform/ImageCatalog.h"
#include "platform/UserDefaults.h"

#include <QPainter>

#include <memory>

SectionedMultiColumnListPictureCellView::SectionedMultiColumnListPictureCellView()
{
    setBorder({0, 0});
    setSpacing({0, 0});
    m_style.cornerRadius = 3;
    m_style.imageInset = 2;
    m_style.shadowRadius = 1.0;
    m_style.shadowOffset = QPointF(1, 1);
}

void SectionedMultiColumnListPictureCellView::configureCellViewInSectionedMultiColumnListView(
    SectionedMultiColumnListView *listView, const QVariant &object, const QVariantMap &columnInformation)
{
    // Cleared before the early returns, since the painter is reused and would otherwise show the
    // previous row's picture.
    m_image = QImage();
    m_waiting = false;
    auto *o = object.value<BaseObject *>();
    if (!o)
        return;
    // This test also guards the static_cast to Person further down.
    if (!o->isKindOfEntity(QStringLiteral("Person"))) {
        const QString keyPath = columnInformation.value(SectionedMultiColumnListInformation::KeyPathToDisplayKey).toString();
        const QVariant value = keyPath.isEmpty() ? QVariant() : o->valueForKeyPath(keyPath);
        if (value.canConvert<QImage>())
            m_image = value.value<QImage>();
        return;
    }
    const bool useFaceRect =
        UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("EditUseVisionForFaceDetection"));
    // The first picture that decodes wins, as in the person's own thumbnail; one that is not
    // decoded yet stops the search until it arrives.
    for (const PersonThumbnailSource &source : thumbnailSourcesOfPerson(static_cast<Person *>(o), useFaceRect)) {
        // Shared by the loop and the callback, which may run inside the request or after
        // configuring has returned; the shared pointer keeps it alive for the late case.
        struct Answer
        {
            bool inRequest = true;
            bool answered = false;
            QImage image;
        };
        auto answer = std::make_shared<Answer>();
        QPointer<SectionedMultiColumnListView> view(listView);
        ThumbnailCache::sharedCache().requestThumbnailForFile(
            source.filePath, QSize(ThumbnailSide, ThumbnailSide), source.relativeRect, listView,
            [answer, view](const QImage &image) {
                if (answer->inRequest) {
                    answer->answered = true;
                    answer->image = image;
                } else if (view) {
                    view->pictureDidArrive();
                }
            });
        // From here on a callback counts as late and just asks the list, if it still exists, to
        // repaint.
        answer->inRequest = false;
        if (!answer->answered) {
            m_waiting = true;
            return;
        }
        // A null image means that this source gave no picture, so the loop goes on to the next
        // one.
        if (!answer->image.isNull()) {
            m_image = answer->image;
            return;
        }
    }
}

QRect SectionedMultiColumnListPictureCellView::pictureRectInCell(const QSize &cellSize) const
{
    return QRect(int((cellSize.width() - PictureSide) * 0.5), int((cellSize.height() - PictureSide) * 0.5), PictureSide,
                 PictureSide);
}

void SectionedMultiColumnListPictureCellView::paint(QPainter &painter, const QRect &cellRect,
                                                    const QColor &textColor) const
{
    if (m_image.isNull() && !m_waiting)
        return;
    const QRect r = pictureRectInCell(cellRect.size()).translated(cellRect.topLeft());
    if (m_waiting) {
        static const QImage placeholder = ImageCatalog::imageNamed(QStringLiteral("PersonIcon"), QSize(16, 16));
        RoundImageView::Style style = m_style;
        // (32 - 16) / 2 - 2 gives 6; with the style's own inset of 2 that makes 8 on each side,
        // which leaves 16 pixels for the icon.
        style.additionalImageInset = (PictureSide - 16) / 2 - m_style.imageInset;
        style.placeholderTint = textColor;
        style.placeholderTint.setAlphaF(0.35f);
        RoundImageView::paintImageInRect(painter, r, placeholder, true, style, textColor);
        return;
    }
    RoundImageView::paintImageInRect(painter, r, m_image, false, m_style, textColor);
}
