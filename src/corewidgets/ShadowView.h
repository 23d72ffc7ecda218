#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A soft shadow strip drawn along one edge of a view: the edge selected by the direction is the
// darkest and the shadow fades out towards the opposite edge. Used above and below expanded rows
// and wherever a thin shadow separates two areas. It never takes mouse events.
class ShadowView : public QWidget
{
    Q_OBJECT
public:
    enum Type {
        LinearType = 0,    // straight fade
        QuadraticType = 1, // fades quickly near the dark edge
        SoftType = 2,      // a gentle S-shaped fade
        InnerShadowType = 3 // like the shadow a raised edge casts into a hollow
    };
    // Which edge is dark: 0 the top edge (the shadow falls downwards), 1 the bottom edge,
    // 2 the left edge, 3 the right edge.
    enum Direction { FromTop = 0, FromBottom = 1, FromLeft = 2, FromRight = 3 };

    explicit ShadowView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~ShadowView() override;

    int type() const { return m_type; }
    void setType(int type);
    int direction() const { return m_direction; }
    void setDirection(int direction);
    qreal shadowOpacity() const { return m_opacity; }
    void setShadowOpacity(qreal opacity);
    // An invalid colour draws no shadow at all.
    QColor shadowPlatformColor() const { return m_color; }
    void setShadowPlatformColor(const QColor &color);

    // The shadow's alpha (0..1, before the opacity) at a distance 0..1 from the dark edge.
    static qreal alphaAtDistance(int type, qreal distance);

    // Paints the soft shadow a rounded rectangle casts: the rectangle's shape in the colour
    // (its alpha is the shadow's opacity), blurred by the radius and moved by the offset.
    // Shadows are kept per size, so that many cards of one size cost one blur.
    static void paintRoundedRectShadow(QPainter &painter, const QRectF &rect, qreal cornerRadius,
                                       qreal blurRadius, const QColor &color,
                                       const QPointF &offset);

    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_type = LinearType;
    int m_direction = FromTop;
    qreal m_opacity = 0.3;
    QColor m_color = QColor(0, 0, 0);
};
