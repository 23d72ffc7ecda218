#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

// A picture with rounded corners and a soft shadow, or a tinted placeholder icon. Also usable
// as a painter (paintImageInRect), which the list rows use so that they need no widgets.
class RoundImageView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        qreal cornerRadius = 3;
        qreal imageInset = 2;
        qreal additionalImageInset = 0;
        qreal shadowRadius = 1;
        QPointF shadowOffset = QPointF(1, 1);
        // Placeholders (template images) are filled with this colour; invalid: the text colour.
        QColor placeholderTint;
    };

    explicit RoundImageView(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    bool isPlaceholder() const { return m_isPlaceholder; }
    void setImage(const QImage &image, bool isPlaceholder);

    const Style &style() const { return m_style; }
    void setCornerRadius(qreal radius);
    qreal imageInset() const { return m_style.imageInset; }
    void setImageInset(qreal inset);
    void setAdditionalImageInset(qreal inset);
    void setShadowRadius(qreal radius);
    void setShadowOffset(const QPointF &offset);
    void setOverridePlatformTintColorToRenderPlaceholderImages(const QColor &color);
    // Called on a click inside the picture; none: clicks pass on.
    void setClickTarget(std::function<void()> target) { m_clickTarget = std::move(target); }

    // The width the view needs at this height to show the whole picture.
    qreal bestWidthForHeight(qreal height) const;
    static qreal bestWidthForHeight(const QImage &image, qreal height, const Style &style);

    // Tinted pictures as drawn (rendered at the size and pixel ratio they are drawn at), kept
    // by picture, size, pixel ratio and colour: rows paint the same few placeholders and marks
    // again and again. Up to 64; the kept ones are dropped when more are asked for.
    class TintedImages
    {
    public:
        QImage tinted(const QImage &image, const QSizeF &size, qreal devicePixelRatio,
                      const QColor &tint);

    private:
        struct Key
        {
            qint64 image;
            QSizeF size;
            qreal devicePixelRatio;
            QRgb tint;
            bool operator==(const Key &) const = default;
            friend size_t qHash(const Key &key, size_t seed = 0)
            {
                return qHashMulti(seed, key.image, key.size.width(), key.size.height(),
                                  key.devicePixelRatio, key.tint);
            }
        };
        QHash<Key, QImage> m_images;
    };

    // Placeholders and template pictures are tinted through kept, where given.
    static void paintImageInRect(QPainter &painter, const QRectF &rect, const QImage &image,
                                 bool isPlaceholder, const Style &style, const QColor &textColor,
                                 TintedImages *kept = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_isPlaceholder = false;
    Style m_style;
    std::function<void()> m_clickTarget;
};
