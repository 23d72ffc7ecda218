/*
 * Grabs a picture of a view once, at construction, and redraws it with a scale, translation and
 * opacity that can change at any time. The two add methods put animations into the caller's group;
 * each new value goes through a setter, which stores it and requests a repaint, and paintEvent
 * combines the three. The group owns the animations, while the overlay is the context of their
 * connections, so updates stop once it is destroyed.
 */
#include "editor/renderer/EditSnapshotAnimationOverlay.h"

#include <QAnimationGroup>
#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

EditSnapshotAnimationOverlay::EditSnapshotAnimationOverlay(QWidget *parent, QWidget *viewToPicture)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (viewToPicture) {
        m_pixmap = viewToPicture->grab();
        // This geometry is in the coordinates of the view's own parent, so the picture covers the
        // view only if the overlay has the same parent.
        setGeometry(viewToPicture->geometry());
    }
    raise();
    show();
}

void EditSnapshotAnimationOverlay::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

void EditSnapshotAnimationOverlay::setTranslation(const QPointF &translation)
{
    m_translation = translation;
    update();
}

void EditSnapshotAnimationOverlay::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void EditSnapshotAnimationOverlay::addTransformAnimation(
    QAnimationGroup *group, const QList<QPair<qreal, qreal>> &scaleKeys,
    const QPointF &fromTranslation, const QPointF &toTranslation, int durationMs,
    const QEasingCurve &curve)
{
    // Without scale keys the translation is not animated either, and first() below needs a
    // non-empty list.
    if (scaleKeys.isEmpty())
        return;
    auto *scale = new QVariantAnimation(group);
    for (const auto &[time, value] : scaleKeys)
        scale->setKeyValueAt(time, value);
    scale->setDuration(durationMs);
    scale->setEasingCurve(curve);
    connect(scale, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setScale(v.toReal()); });
    group->addAnimation(scale);
    if (fromTranslation != toTranslation) {
        auto *move = new QVariantAnimation(group);
        move->setStartValue(fromTranslation);
        move->setEndValue(toTranslation);
        move->setDuration(durationMs);
        move->setEasingCurve(curve);
        connect(move, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { setTranslation(v.toPointF()); });
        group->addAnimation(move);
    }
    // Apply the starting values at once, so the picture is right before the group runs. The key
    // for time 0 must therefore come first in the list.
    setScale(scaleKeys.first().second);
    setTranslation(fromTranslation);
}

void EditSnapshotAnimationOverlay::addOpacityAnimation(QAnimationGroup *group, qreal from,
                                                       qreal to, int durationMs,
                                                       const QEasingCurve &curve)
{
    auto *fade = new QVariantAnimation(group);
    fade->setStartValue(from);
    fade->setEndValue(to);
    fade->setDuration(durationMs);
    fade->setEasingCurve(curve);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setOpacity(v.toReal()); });
    group->addAnimation(fade);
    setOpacity(from);
}

void EditSnapshotAnimationOverlay::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() || m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QPointF centre = QRectF(rect()).center();
    // The painter applies these calls to a point in reverse order, so the translation is not
    // scaled. With width 100, scale 0.5 and translation 10, x = 0 becomes -50, -25, 25 and finally
    // 35.
    painter.translate(m_translation);
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    painter.drawPixmap(rect(), m_pixmap);
}
