#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

class QLabel;

// One of the two panels of the search-and-replace options: a rounded box with a shadow, an
// icon and a title in the highlight colour; the search panel has an arrow on its right side
// that points at the replace panel. The parent paints the boxes (paintBoxInParent), since
// the arrow reaches beyond the panel's bounds.
class SearchAndReplacePaneOptionsGroupView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal CornerRadius = 6;
    static constexpr qreal ArrowHeight = 60;
    static constexpr qreal ArrowWidth = 30;

    explicit SearchAndReplacePaneOptionsGroupView(QWidget *parent = nullptr);
    void teardown() {}

    QString groupName() const;
    void setGroupName(const QString &name);
    QImage groupIcon() const { return m_icon; }
    void setGroupIcon(const QImage &icon);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    bool showArrow() const { return m_showArrow; }
    void setShowArrow(bool show);

    // Places the icon and the title; answers the header's height.
    int layoutHeaderSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated);
    // The box (and the arrow when shown) for a rectangle.
    QPainterPath shapeInRect(const QRectF &rect, bool withArrow, qreal cornerRadius,
                             qreal arrowHeight, qreal arrowWidth) const;
    QPainterPath currentShape() const { return m_shape; }
    QLabel *groupNameLabel() const { return m_label; }

    // What the box is drawn with now (main window or not, light or dark).
    struct Look
    {
        QColor fill, stroke, shadow;
        qreal shadowOpacity = 0, shadowRadius = 0;
        QPointF shadowOffset;
        qreal lineWidth = 1;
    };
    Look currentLook() const;

    // Paints the box in the parent's coordinates: the parent paints both boxes behind its
    // children, so that the arrow and the shadow may reach beyond the panel's bounds.
    void paintBoxInParent(QPainter *painter) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateIcon();
    void updateBox();

    QLabel *m_iconView = nullptr;
    QLabel *m_label = nullptr;
    QImage m_icon;
    QColor m_highlightColor;
    bool m_showArrow = false;
    QPainterPath m_shape;
};
