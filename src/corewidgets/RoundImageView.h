#pragma once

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

    static void paintImageInRect(QPainter &painter, const QRectF &rect, const QImage &image,
                                 bool isPlaceholder, const Style &style, const QColor &textColor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_isPlaceholder = false;
    Style m_style;
    std::function<void()> m_clickTarget;
};
