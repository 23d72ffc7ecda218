#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QSizeF>
#include <QVector3D>

// The camera of a 3D scene: it looks at a target from a distance (the mouse scale) and a
// rotation (yaw around the vertical axis, pitch above the horizon). Every input is clamped, so
// the matrices stay finite whatever the mouse or the joysticks send.
class VirtualTreeCamera
{
public:
    static constexpr float MinimumScale = 4.0f;
    static constexpr float MaximumScale = 400.0f;
    static constexpr float DefaultScale = 18.0f;
    static constexpr float MaximumPitch = 80.0f;
    static constexpr float MaximumRotationStep = 45.0f;
    static constexpr float FieldOfView = 45.0f;

    void setViewportSize(const QSizeF &size);
    QSizeF viewportSize() const { return m_viewport; }

    QVector3D target() const { return m_target; }
    void setTarget(const QVector3D &target);
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    void setRotation(float yaw, float pitch);
    // Turns by a step in degrees (x: yaw, y: pitch), each clamped to MaximumRotationStep.
    void changeTargetRotationBy(const QPointF &delta);

    float mouseScale() const { return m_scale; }
    void setMouseScale(float scale);
    // Multiplies the distance by (1 + delta), delta clamped to [-0.9, 10].
    void changeMouseScaleBy(float delta);
    void setScaleRange(float minimum, float maximum);
    float minimumScale() const { return m_minimumScale; }
    float maximumScale() const { return m_maximumScale; }

    // Look-at flight: from the current target to another, advanced by progress 0…1 (eased).
    void beginLookAt(const QVector3D &target);
    void advanceLookAt(qreal progress);
    bool isFlying() const { return m_flying; }

    QVector3D eye() const;
    QVector3D forward() const;
    QVector3D right() const;
    QVector3D up() const;
    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix() const;
    // A point in space on the viewport (y down), with its depth; nullopt-like: z < 0 behind.
    QVector3D project(const QVector3D &point) const;
    // The ray through a viewport point: origin and unit direction.
    void rayThroughPoint(const QPointF &point, QVector3D *origin, QVector3D *direction) const;

private:
    QSizeF m_viewport {800, 600};
    QVector3D m_target;
    float m_yaw = 0;
    float m_pitch = 12;
    float m_scale = DefaultScale;
    float m_minimumScale = MinimumScale;
    float m_maximumScale = MaximumScale;
    QVector3D m_flightStart;
    QVector3D m_flightEnd;
    bool m_flying = false;
};
