#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>

class QAbstractAnimation;
class QAnimationGroup;
class QEasingCurve;

// A picture of a view that stands in for it while it animates: the editor scales, moves and
// fades this picture (live widgets cannot be transformed) and shows the real view again when
// the animation has ended. The picture is drawn scaled about its centre, then moved.
class EditSnapshotAnimationOverlay : public QWidget
{
    Q_OBJECT
public:
    // A picture of the view at its frame in the parent.
    EditSnapshotAnimationOverlay(QWidget *parent, QWidget *viewToPicture);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    QPointF translation() const { return m_translation; }
    void setTranslation(const QPointF &translation);
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    // Animations of the picture, added to the group. Scale and translation go from their first
    // to their last key value (key times 0..1).
    void addTransformAnimation(QAnimationGroup *group, const QList<QPair<qreal, qreal>> &scaleKeys,
                               const QPointF &fromTranslation, const QPointF &toTranslation,
                               int durationMs, const QEasingCurve &curve);
    void addOpacityAnimation(QAnimationGroup *group, qreal from, qreal to, int durationMs,
                             const QEasingCurve &curve);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    qreal m_scale = 1.0;
    QPointF m_translation;
    qreal m_opacity = 1.0;
};
