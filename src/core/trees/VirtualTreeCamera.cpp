/*
 * Keeps a target point, two angles and a distance, and derives the rest from them on demand: the
 * eye, the axes, the two matrices and the mapping between scene and viewport. The setters replace
 * non-finite input and clamp the angles and distance before storing them, so the derived methods
 * can divide and normalize without checking again. A flight moves only the target: beginLookAt
 * records both ends, then the caller feeds progress to advanceLookAt.
 */
#include "VirtualTreeCamera.h"

#include <QtMath>

#include <cmath>

namespace {
float finiteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// One bad component rejects the whole vector, so a result never mixes old and new coordinates.
QVector3D finiteOr(const QVector3D &v, const QVector3D &fallback)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) ? v : fallback;
}
} // namespace

void VirtualTreeCamera::setViewportSize(const QSizeF &size)
{
    m_viewport = QSizeF(qMax<qreal>(1, size.width()), qMax<qreal>(1, size.height()));
}

void VirtualTreeCamera::setTarget(const QVector3D &target)
{
    // A rejected target keeps the old position, but a running flight is still cancelled.
    m_target = finiteOr(target, m_target);
    m_flying = false;
}

void VirtualTreeCamera::setRotation(float yaw, float pitch)
{
    // The finite check must come first, since fmod of infinity is NaN. fmod keeps the sign, hence
    // the next step: -30 becomes 330.
    yaw = std::fmod(finiteOr(yaw, m_yaw), 360.0f);
    m_yaw = yaw < 0 ? yaw + 360.0f : yaw;
    // The pitch limit keeps the view off the vertical, where the cross product in right() would
    // vanish.
    m_pitch = qBound(-MaximumPitch, finiteOr(pitch, m_pitch), MaximumPitch);
}

void VirtualTreeCamera::changeTargetRotationBy(const QPointF &delta)
{
    const float dx = qBound(-MaximumRotationStep, finiteOr(float(delta.x()), 0), MaximumRotationStep);
    const float dy = qBound(-MaximumRotationStep, finiteOr(float(delta.y()), 0), MaximumRotationStep);
    setRotation(m_yaw + dx, m_pitch + dy);
}

void VirtualTreeCamera::setMouseScale(float scale)
{
    m_scale = qBound(m_minimumScale, finiteOr(scale, m_scale), m_maximumScale);
}

void VirtualTreeCamera::changeMouseScaleBy(float delta)
{
    // The lower bound keeps the factor positive. At distance 18, a delta of -0.9 gives 1.8, which
    // setMouseScale raises to the default minimum of 4.
    setMouseScale(m_scale * (1.0f + qBound(-0.9f, finiteOr(delta, 0), 10.0f)));
}

void VirtualTreeCamera::setScaleRange(float minimum, float maximum)
{
    m_minimumScale = qMax(0.5f, finiteOr(minimum, MinimumScale));
    // A reversed range collapses onto its minimum: (10, 5) becomes 10 to 10.
    m_maximumScale = qMax(m_minimumScale, finiteOr(maximum, MaximumScale));
    setMouseScale(m_scale);
}

void VirtualTreeCamera::beginLookAt(const QVector3D &target)
{
    m_flightStart = m_target;
    m_flightEnd = finiteOr(target, m_target);
    m_flying = true;
}

void VirtualTreeCamera::advanceLookAt(qreal progress)
{
    if (!m_flying)
        return;
    // Non-finite progress counts as 1, so it ends the flight instead of leaving it hanging.
    const float t = float(qBound<qreal>(0, finiteOr(float(progress), 1), 1));
    // Smoothstep starts and stops gently: 0.25 gives about 0.16, 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    m_target = m_flightStart + (m_flightEnd - m_flightStart) * eased;
    if (t >= 1)
        m_flying = false;
}

QVector3D VirtualTreeCamera::eye() const
{
    const float yaw = qDegreesToRadians(m_yaw);
    const float pitch = qDegreesToRadians(m_pitch);
    const QVector3D direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                              std::cos(yaw) * std::cos(pitch));
    return m_target + direction * m_scale;
}

QVector3D VirtualTreeCamera::forward() const
{
    const QVector3D f = m_target - eye();
    // The scale is never below the minimum, but a guard keeps a zero vector from turning into NaN.
    return f.lengthSquared() > 1e-12f ? f.normalized() : QVector3D(0, 0, -1);
}

QVector3D VirtualTreeCamera::right() const
{
    const QVector3D r = QVector3D::crossProduct(forward(), QVector3D(0, 1, 0));
    return r.lengthSquared() > 1e-12f ? r.normalized() : QVector3D(1, 0, 0);
}

QVector3D VirtualTreeCamera::up() const
{
    return QVector3D::crossProduct(right(), forward()).normalized();
}

QMatrix4x4 VirtualTreeCamera::viewMatrix() const
{
    QMatrix4x4 m;
    m.lookAt(eye(), m_target, up());
    return m;
}

QMatrix4x4 VirtualTreeCamera::projectionMatrix() const
{
    QMatrix4x4 m;
    // The far plane grows with the distance once that passes 50; at 400 it lies at 8000.
    const float farPlane = qMax(1000.0f, m_scale * 20);
    m.perspective(FieldOfView, float(m_viewport.width() / m_viewport.height()), 0.5f, farPlane);
    return m;
}

QVector3D VirtualTreeCamera::project(const QVector3D &point) const
{
    // For a perspective matrix, w is the depth along the view direction. The target itself lands
    // mid-viewport with w equal to the distance.
    const QVector4D clip = projectionMatrix() * viewMatrix() * QVector4D(point, 1);
    if (qFuzzyIsNull(clip.w()))
        return QVector3D(0, 0, -1);
    const QVector3D ndc = clip.toVector3DAffine();
    return QVector3D(float((ndc.x() + 1) / 2 * m_viewport.width()),
                     float((1 - ndc.y()) / 2 * m_viewport.height()), clip.w());
}

void VirtualTreeCamera::rayThroughPoint(const QPointF &point, QVector3D *origin,
                                        QVector3D *direction) const
{
    const float x = float(2 * point.x() / m_viewport.width() - 1);
    const float y = float(1 - 2 * point.y() / m_viewport.height());
    // Undoes the matrix used by project(), so both must keep the same order and the same y flip.
    const QMatrix4x4 inverse = (projectionMatrix() * viewMatrix()).inverted();
    // The ray starts on the near plane, not at the eye.
    const QVector3D nearPoint = inverse.map(QVector3D(x, y, -1));
    const QVector3D farPoint = inverse.map(QVector3D(x, y, 1));
    *origin = nearPoint;
    const QVector3D d = farPoint - nearPoint;
    *direction = d.lengthSquared() > 1e-12f ? d.normalized() : forward();
}
