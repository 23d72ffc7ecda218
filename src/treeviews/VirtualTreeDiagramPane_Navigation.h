#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QTimer;
class VirtualTreeDiagramPane_Navigation_BaseTrackingView;
class VirtualTreeDiagramPane_Navigation_RotationTrackingView;
class VirtualTreeDiagramPane_Navigation_ZoomTrackingView;
class VirtualTreeView;

// Told on every tick while a tracking control is held.
class VirtualTreeDiagramPane_Navigation_TrackingViewDelegate
{
public:
    virtual ~VirtualTreeDiagramPane_Navigation_TrackingViewDelegate() = default;
    virtual void trackingViewChanged(VirtualTreeDiagramPane_Navigation_BaseTrackingView *view,
                                     const QPointF &position) = 0;
};

// A joystick-like control: while the mouse button is held, a timer reads every 0.03 seconds
// where the pointer is against the control's centre (y growing upward, in units of the
// control's size, kept within ±0.5) and, after a dead zone of 0.1, tells the delegate. The
// face is tinted to the window's tint; subclasses light arrows in the direction of travel.
class VirtualTreeDiagramPane_Navigation_BaseTrackingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TimerIntervalMilliseconds = 30;
    static constexpr float DeadZone = 0.1f;
    static constexpr double MaximumOffset = 0.5;
    static constexpr int ContentInset = 4;

    // An overlay image and the opacity to draw it at.
    struct Overlay
    {
        QString imageName;
        qreal opacity = 0;
    };

    explicit VirtualTreeDiagramPane_Navigation_BaseTrackingView(QWidget *parent = nullptr);
    ~VirtualTreeDiagramPane_Navigation_BaseTrackingView() override;

    // The offset of a point (widget coordinates, y growing downward) from the centre of a
    // control of that size, y growing upward, each axis limited to ±0.5 and past the dead zone.
    static QPointF trackingPositionForPoint(const QPointF &point, const QSizeF &size);
    static double valuePastDeadZone(double value);

    QRect contentRect() const;
    virtual void awakeFromNib();
    QImage backgroundImage() const { return m_backgroundImage; }
    void setTrackingViewDelegate(VirtualTreeDiagramPane_Navigation_TrackingViewDelegate *delegate)
    {
        m_delegate = delegate;
    }
    VirtualTreeDiagramPane_Navigation_TrackingViewDelegate *trackingViewDelegate() const { return m_delegate; }
    QPointF lastTrackingPoint() const { return m_lastTrackingPoint; }
    QTimer *timer() const { return m_timer; }
    bool isTracking() const { return m_timer != nullptr; }

    // The overlays lit for the last position (none below zero opacity).
    virtual QList<Overlay> overlays() const { return {}; }

    void startTracking();
    void stopTracking();
    // One tick: reads the pointer and reports the position.
    void timerFired();
    // The same with the pointer at the point (widget coordinates).
    void trackPointerAt(const QPointF &point);
    void teardown();

protected:
    void setBackgroundImage(const QImage &image) { m_backgroundImage = image; }
    static QList<Overlay> overlaysFor(std::initializer_list<std::pair<const char *, double>> candidates);
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_backgroundImage;
    VirtualTreeDiagramPane_Navigation_TrackingViewDelegate *m_delegate = nullptr;
    QPointF m_lastTrackingPoint;
    QTimer *m_timer = nullptr;
    // Whether the pointer was tracked since the press (a quick click is tracked at its release).
    bool m_trackedSincePress = false;
};

// Turns the tree: four arrows.
class VirtualTreeDiagramPane_Navigation_RotationTrackingView : public VirtualTreeDiagramPane_Navigation_BaseTrackingView
{
    Q_OBJECT
public:
    using VirtualTreeDiagramPane_Navigation_BaseTrackingView::VirtualTreeDiagramPane_Navigation_BaseTrackingView;
    void awakeFromNib() override;
    QList<Overlay> overlays() const override;
};

// Moves in and out: up and down arrows.
class VirtualTreeDiagramPane_Navigation_ZoomTrackingView : public VirtualTreeDiagramPane_Navigation_BaseTrackingView
{
    Q_OBJECT
public:
    using VirtualTreeDiagramPane_Navigation_BaseTrackingView::VirtualTreeDiagramPane_Navigation_BaseTrackingView;
    void awakeFromNib() override;
    QList<Overlay> overlays() const override;
};

// The top of the 3D tree pane's right column: the rotation and the zoom control, which steer
// the pane's 3D view while held.
class VirtualTreeDiagramPane_Navigation : public BaseFunctionPaneContainerSubViewController,
                                          public VirtualTreeDiagramPane_Navigation_TrackingViewDelegate
{
    Q_OBJECT
public:
    explicit VirtualTreeDiagramPane_Navigation(FunctionPaneContainerView *containerView);
    ~VirtualTreeDiagramPane_Navigation() override;

    VirtualTreeDiagramPane_Navigation_RotationTrackingView *rotationTrackingView() const { return m_rotationTrackingView; }
    VirtualTreeDiagramPane_Navigation_ZoomTrackingView *zoomTrackingView() const { return m_zoomTrackingView; }

    QString nibName() const override { return QStringLiteral("VirtualTreeDiagramPane_Navigation"); }
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 12; }
    bool manuallyCreateContentView() override;
    void trackingViewChanged(VirtualTreeDiagramPane_Navigation_BaseTrackingView *view, const QPointF &position) override;
    void teardown() override;

private:
    VirtualTreeView *virtualTreeView() const;

    QPointer<VirtualTreeDiagramPane_Navigation_RotationTrackingView> m_rotationTrackingView;
    QPointer<VirtualTreeDiagramPane_Navigation_ZoomTrackingView> m_zoomTrackingView;
    bool m_tornDown = false;
};
