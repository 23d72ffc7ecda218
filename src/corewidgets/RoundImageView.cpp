/*
 * Draws an image in one of two ways: a template or placeholder is fitted whole and filled with a
 * tint, while another picture is cropped to fill a rounded rectangle above a soft shadow. The
 * widget's setters store the image or a style value and request a repaint, and paintEvent hands
 * everything to the static paintImageInRect. That function keeps no state of its own, so other
 * code can call it with its own painter and, if it wishes, a store of tinted images. The widget
 * passes no such store and tints again on each paint.
 */
#include "RoundImageView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

RoundImageView::RoundImageView(QWidget *parent)
    : QWidget(parent)
{
}

void RoundImageView::setImage(const QImage &image, bool isPlaceholder)
{
    m_image = image;
    m_isPlaceholder = isPlaceholder;
    update();
}

void RoundImageView::setCornerRadius(qreal radius)
{
    m_style.cornerRadius = radius;
    update();
}

void RoundImageView::setImageInset(qreal inset)
{
    m_style.imageInset = inset;
    update();
}

void RoundImageView::setAdditionalImageInset(qreal inset)
{
    m_style.additionalImageInset = inset;
    update();
}

void RoundImageView::setShadowRadius(qreal radius)
{
    m_style.shadowRadius = radius;
    update();
}

void RoundImageView::setShadowOffset(const QPointF &offset)
{
    m_style.shadowOffset = offset;
    update();
}

void RoundImageView::setOverridePlatformTintColorToRenderPlaceholderImages(const QColor &color)
{
    m_style.placeholderTint = color;
    update();
}

qreal RoundImageView::bestWidthForHeight(qreal height) const
{
    return bestWidthForHeight(m_image, height, m_style);
}

// The insets do not scale with the picture, so they are taken off before the ratio is applied and
// added back after. A 400 x 200 image at height 54 with inset 2 has an inner height of 50, so the
// width is 50 * 2 + 4 = 104. Without an image the result is a square.
qreal RoundImageView::bestWidthForHeight(const QImage &image, qreal height, const Style &style)
{
    const qreal inset = style.imageInset + style.additionalImageInset;
    // A height smaller than the two insets counts as no room, not as a negative width.
    const qreal inner = qMax<qreal>(0, height - 2 * inset);
    if (image.isNull() || image.height() <= 0)
        return height;
    return std::ceil(inner * image.width() / image.height() + 2 * inset);
}

namespace {
// Shared by the kept and the direct path, so both draw the same picture.
QImage renderedAndTinted(const QImage &image, const QSizeF &size, qreal devicePixelRatio,
                         const QColor &tint)
{
    return TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        ImageCatalog::renderedForDrawing(image, size, devicePixelRatio), tint);
}
} // namespace

QImage RoundImageView::TintedImages::tinted(const QImage &image, const QSizeF &size,
                                            qreal devicePixelRatio, const QColor &tint)
{
    // QImage's cacheKey changes when the pixels are modified, so an altered image does not find
    // its old entry.
    const Key key{image.cacheKey(), size, devicePixelRatio, tint.rgba()};
    auto it = m_images.constFind(key);
    if (it == m_images.constEnd()) {
        // Emptied as a whole before the 65th entry goes in; the iterator is then taken from the
        // insert, so it stays valid.
        if (m_images.size() >= 64)
            m_images.clear();
        it = m_images.insert(key, renderedAndTinted(image, size, devicePixelRatio, tint));
    }
    // Returned by value: the caller's copy shares the pixels and outlives a later clear.
    return *it;
}

void RoundImageView::paintImageInRect(QPainter &painter, const QRectF &rect, const QImage &image,
                                      bool isPlaceholder, const Style &style,
                                      const QColor &textColor, TintedImages *kept)
{
    if (image.isNull() || rect.isEmpty())
        return;
    const qreal inset = style.imageInset + style.additionalImageInset;
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    // Insets can use up the whole frame, for example 5 on each side of a 10 x 10 rectangle.
    if (inner.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Icons are rendered for the device's real pixels, so they stay sharp on high-density screens.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (isPlaceholder || TQDrawing_ImagesHelper::isTemplateImage(image) ||
        ImageCatalog::isTemplate(image.text(ImageCatalog::ImageNameTextKey))) {
        // Fits the whole icon without distortion: a 64 x 32 icon in a 40 x 40 frame becomes 40 x
        // 20, centred with 10 above and below.
        const QSizeF fitted = QSizeF(image.size() / image.devicePixelRatio())
                                  .scaled(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                            fitted);
        const QColor tint = style.placeholderTint.isValid() ? style.placeholderTint : textColor;
        painter.drawImage(target, kept ? kept->tinted(image, target.size(), dpr, tint)
                                       : renderedAndTinted(image, target.size(), dpr, tint));
    } else {
        QPainterPath path;
        path.addRoundedRect(inner, style.cornerRadius, style.cornerRadius);
        if (style.shadowRadius > 0) {
            // The alpha is halved before each fill: 70 gives 35 for the inner ring and 17 for the
            // outer, and 140 gives 70 and 35. The larger second shape also covers the first, so
            // the shadow fades outwards.
            QColor shadow(0, 0, 0, CommonColorsHelper::isDarkAppearance() ? 140 : 70);
            for (int i = 1; i <= 2; ++i) {
                QPainterPath s;
                // With a shadow radius of 1 the two shapes grow by 0.5 and 1, and their corners
                // grow with them to stay parallel.
                const qreal grow = style.shadowRadius * i / 2.0;
                s.addRoundedRect(inner.translated(style.shadowOffset.x(), style.shadowOffset.y())
                                     .adjusted(-grow, -grow, grow, grow),
                                 style.cornerRadius + grow, style.cornerRadius + grow);
                shadow.setAlpha(shadow.alpha() / 2);
                painter.fillPath(s, shadow);
            }
        }
        // Set after the shadow, which lies partly outside this path and would be cut off.
        // Intersecting keeps a clip the caller has already set.
        painter.setClipPath(path, Qt::IntersectClip);
        // Cover the square: cut the longer side.
        const QSizeF source = image.size();
        // The frame's shape is fitted into the source: for a 100 x 100 frame and a 300 x 200 image
        // the cut is 200 x 200, starting at x = 50, y = 0.
        QSizeF cut = inner.size().scaled(source, Qt::KeepAspectRatio);
        const QRectF from((source.width() - cut.width()) / 2, (source.height() - cut.height()) / 2,
                          cut.width(), cut.height());
        painter.drawImage(inner, image, from);
    }
    painter.restore();
}

void RoundImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintImageInRect(painter, rect(), m_image, m_isPlaceholder, m_style,
                     palette().color(QPalette::WindowText));
}

void RoundImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, and the event goes to the base class as it
    // does when no target is set.
    if (m_clickTarget && rect().contains(event->position().toPoint())) {
        m_clickTarget();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
