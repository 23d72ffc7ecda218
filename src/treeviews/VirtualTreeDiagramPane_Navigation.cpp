/*
 * Runs two hold-to-steer controls and passes their readings to the pane's 3D tree view. A left
 * press starts a repeating timer; each tick turns the pointer's place into an offset from the
 * control's centre, hands it to the delegate and repaints when the offset changed. Releasing the
 * button or disabling the control drops the timer and the offset, so the arrows go dark. The timer
 * pointer doubles as the tracking state. The column is the delegate of both controls and tells
 * them apart by pointer.
 */
#include "treeviews/VirtualTreeDiagramPane_Navigation.h"

#include "corewidgets/VirtualTreeView.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/widgets/WindowTint.h"
#include "treeviews/VirtualTreeDiagramPane.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int RotationSide = 120;
constexpr int ZoomWidth = 48;

QImage paneImage(const QString &name, const QSize &size)
{
    return ImageCatalog::imageNamed(name, size);
}

} // namespace

// --- Tracking views --------------------------------------------------------------------------

VirtualTreeDiagramPane_Navigation_BaseTrackingView::VirtualTreeDiagramPane_Navigation_BaseTrackingView(QWidget *parent)
    : QWidget(parent)
{
}

VirtualTreeDiagramPane_Navigation_BaseTrackingView::~VirtualTreeDiagramPane_Navigation_BaseTrackingView()
{
    teardown();
}

// The zone's width is taken off what lies beyond it, so the result grows from zero at the edge
// without a jump: 0.11 gives about 0.01, 0.3 gives 0.2 and -0.3 gives -0.2. With input limited to
// ±0.5 the result stays within ±0.4.
double VirtualTreeDiagramPane_Navigation_BaseTrackingView::valuePastDeadZone(double value)
{
    const double zone = double(DeadZone);
    if (value > -zone && value < zone)
        return 0;
    return value >= zone ? value - zone : value + zone;
}

QPointF VirtualTreeDiagramPane_Navigation_BaseTrackingView::trackingPositionForPoint(const QPointF &point, const QSizeF &size)
{
    // An empty size would divide by zero below; it gives (0, 0), which means no movement.
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // Upward y, as the steps of the 3D view expect.
    const double y = size.height() - point.y();
    // In a 128 by 128 control, the point (96, 32) has y 96 after the flip, so both offsets are 32
    // / 128 = 0.25 and the result is (0.15, 0.15). The clamp matters when the pointer is dragged
    // outside the control.
    const double dx = std::clamp((point.x() - size.width() / 2) / size.width(), -MaximumOffset, MaximumOffset);
    const double dy = std::clamp((y - size.height() / 2) / size.height(), -MaximumOffset, MaximumOffset);
    return {valuePastDeadZone(dx), valuePastDeadZone(dy)};
}

QRect VirtualTreeDiagramPane_Navigation_BaseTrackingView::contentRect() const
{
    return rect().adjusted(ContentInset, ContentInset, -ContentInset, -ContentInset);
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::awakeFromNib()
{
    m_backgroundImage = QImage();
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::startTracking()
{
    // A second press without a release replaces the running timer.
    delete m_timer;
    m_timer = new QTimer(this);
    m_timer->setInterval(TimerIntervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &VirtualTreeDiagramPane_Navigation_BaseTrackingView::timerFired);
    m_timer->start();
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::stopTracking()
{
    // overlays() reads this point, so clearing it makes the repaint below show the face without
    // arrows.
    m_lastTrackingPoint = QPointF();
    delete m_timer;
    m_timer = nullptr;
    update();
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::timerFired()
{
    // The pointer is polled instead of followed through move events, so one held still keeps
    // reporting, and one dragged outside the widget is still read.
    trackPointerAt(mapFromGlobal(QCursor::pos()));
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::trackPointerAt(const QPointF &point)
{
    m_trackedSincePress = true;
    const QPointF position = trackingPositionForPoint(point, size());
    // The delegate hears of an unchanged position too, since each report is one more step of
    // movement; inside the dead zone it gets (0, 0).
    if (m_delegate)
        m_delegate->trackingViewChanged(this, position);
    // update() merely queues the repaint, so storing the point afterwards is early enough for
    // paintEvent.
    if (position != m_lastTrackingPoint)
        update();
    m_lastTrackingPoint = position;
}

// Can run twice, from the column and from the destructor, because deleting a null timer does
// nothing.
void VirtualTreeDiagramPane_Navigation_BaseTrackingView::teardown()
{
    m_backgroundImage = QImage();
    delete m_timer;
    m_timer = nullptr;
}

QList<VirtualTreeDiagramPane_Navigation_BaseTrackingView::Overlay>
VirtualTreeDiagramPane_Navigation_BaseTrackingView::overlaysFor(std::initializer_list<std::pair<const char *, double>> candidates)
{
    QList<Overlay> lit;
    for (const auto &[name, strength] : candidates) {
        // Twice the strength, at most 1: an offset of 0.15 lights its arrow at 0.3, the largest
        // offset of 0.4 at 0.8. Callers pass an axis with both signs, and the negative one falls
        // out below, so opposite arrows are never lit together.
        const qreal opacity = std::min(1.0, 2 * strength);
        if (opacity > 0)
            lit.append({QLatin1String(name), opacity});
    }
    return lit;
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A control disabled while held would otherwise keep ticking, as a disabled widget gets no
    // mouse release.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && isTracking())
        stopTracking();
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    startTracking();
    // Cleared for each press; trackPointerAt sets it, so a release after a tick reports nothing
    // more.
    m_trackedSincePress = false;
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // A click shorter than the timer's interval still moves the view one step.
    if (isTracking() && !m_trackedSincePress)
        trackPointerAt(event->position());
    stopTracking();
}

void VirtualTreeDiagramPane_Navigation_BaseTrackingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.4);
    const QRect target = contentRect();
    if (!m_backgroundImage.isNull()) {
        const QColor tint = tintColorIfAvailableOrDefaultColor(this);
        // hueF() is -1 for a colour without hue, such as grey, and counts as 0 here. The hue from
        // 0 to 1 is then turned into radians, so 0.5 becomes π.
        const qreal hue = std::max(0.0f, tint.hueF());
        painter.drawImage(target, GraphicsAdditions::imageByApplyingHue(m_backgroundImage, hue * 2 * M_PI));
    }
    // Arrows are dimmed along with a disabled face: an overlay of 0.3 is drawn at 0.4 * 0.3 =
    // 0.12.
    const qreal base = painter.opacity();
    for (const Overlay &overlay : overlays()) {
        painter.setOpacity(base * overlay.opacity);
        painter.drawImage(target, paneImage(overlay.imageName, target.size()));
    }
}

void VirtualTreeDiagramPane_Navigation_RotationTrackingView::awakeFromNib()
{
    // The base clears the background, so it has to run before the image is set.
    VirtualTreeDiagramPane_Navigation_BaseTrackingView::awakeFromNib();
    setBackgroundImage(paneImage(QStringLiteral("VirtualTreeDiagramPane_RotationViewBackground"),
                                 QSize(RotationSide, RotationSide)));
}

QList<VirtualTreeDiagramPane_Navigation_BaseTrackingView::Overlay>
VirtualTreeDiagramPane_Navigation_RotationTrackingView::overlays() const
{
    const QPointF p = lastTrackingPoint();
    // Positive y is up and positive x is right, so (0.15, -0.2) lights the right arrow at 0.3 and
    // the bottom one at 0.4.
    return overlaysFor({{"VirtualTreeDiagramPane_RotationViewTop", p.y()},
                        {"VirtualTreeDiagramPane_RotationViewBottom", -p.y()},
                        {"VirtualTreeDiagramPane_RotationViewRight", p.x()},
                        {"VirtualTreeDiagramPane_RotationViewLeft", -p.x()}});
}

void VirtualTreeDiagramPane_Navigation_ZoomTrackingView::awakeFromNib()
{
    VirtualTreeDiagramPane_Navigation_BaseTrackingView::awakeFromNib();
    setBackgroundImage(paneImage(QStringLiteral("VirtualTreeDiagramPane_ZoomViewBackground"),
                                 QSize(ZoomWidth, RotationSide)));
}

QList<VirtualTreeDiagramPane_Navigation_BaseTrackingView::Overlay>
VirtualTreeDiagramPane_Navigation_ZoomTrackingView::overlays() const
{
    const QPointF p = lastTrackingPoint();
    return overlaysFor({{"VirtualTreeDiagramPane_ZoomViewTop", p.y()}, {"VirtualTreeDiagramPane_ZoomViewBottom", -p.y()}});
}

// --- The column ------------------------------------------------------------------------------

VirtualTreeDiagramPane_Navigation::VirtualTreeDiagramPane_Navigation(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

VirtualTreeDiagramPane_Navigation::~VirtualTreeDiagramPane_Navigation()
{
    // Named with its class because a virtual call from a destructor no longer reaches a subclass;
    // m_tornDown makes this do nothing if teardown already ran.
    VirtualTreeDiagramPane_Navigation::teardown();
}

bool VirtualTreeDiagramPane_Navigation::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->setObjectName(nibName());
    content->resize(260, 160);
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(24);
    m_rotationTrackingView = new VirtualTreeDiagramPane_Navigation_RotationTrackingView(content);
    m_rotationTrackingView->setObjectName(QStringLiteral("rotationTrackingView"));
    // The inset is added here and taken off again by contentRect(), so the face is drawn at 120 by
    // 120 within a widget of 128 by 128.
    m_rotationTrackingView->setFixedSize(RotationSide + 2 * VirtualTreeDiagramPane_Navigation_BaseTrackingView::ContentInset,
                                         RotationSide + 2 * VirtualTreeDiagramPane_Navigation_BaseTrackingView::ContentInset);
    m_rotationTrackingView->setToolTip(
        L10n::app(QStringLiteral("_VirtualTreeDiagramPane_RotationControl"), VirtualTreeDiagramPane::StringsTable));
    m_zoomTrackingView = new VirtualTreeDiagramPane_Navigation_ZoomTrackingView(content);
    m_zoomTrackingView->setObjectName(QStringLiteral("zoomTrackingView"));
    m_zoomTrackingView->setFixedSize(ZoomWidth + 2 * VirtualTreeDiagramPane_Navigation_BaseTrackingView::ContentInset,
                                     RotationSide + 2 * VirtualTreeDiagramPane_Navigation_BaseTrackingView::ContentInset);
    m_zoomTrackingView->setToolTip(
        L10n::app(QStringLiteral("_VirtualTreeDiagramPane_ZoomControl"), VirtualTreeDiagramPane::StringsTable));
    layout->addStretch(1);
    layout->addWidget(m_rotationTrackingView, 0, Qt::AlignVCenter);
    layout->addWidget(m_zoomTrackingView, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    for (VirtualTreeDiagramPane_Navigation_BaseTrackingView *control :
         {static_cast<VirtualTreeDiagramPane_Navigation_BaseTrackingView *>(m_rotationTrackingView),
          static_cast<VirtualTreeDiagramPane_Navigation_BaseTrackingView *>(m_zoomTrackingView)}) {
        control->awakeFromNib();
        control->setTrackingViewDelegate(this);
    }
    setContentView(content);
    return true;
}

VirtualTreeView *VirtualTreeDiagramPane_Navigation::virtualTreeView() const
{
    // The cast gives null for no pane or a pane of another class, and trackingViewChanged then
    // ignores the report.
    auto *pane = qobject_cast<VirtualTreeDiagramPane *>(functionPane());
    return pane ? pane->virtualTreeView() : nullptr;
}

void VirtualTreeDiagramPane_Navigation::trackingViewChanged(VirtualTreeDiagramPane_Navigation_BaseTrackingView *view,
                                                            const QPointF &position)
{
    VirtualTreeView *tree = virtualTreeView();
    if (!tree || !view)
        return;
    // The position is a step, passed on at every tick: at about 33 ticks a second, a full
    // deflection of 0.4 adds up to roughly 13 a second.
    if (view == m_rotationTrackingView)
        tree->changeTargetRotationBy(position);
    else if (view == m_zoomTrackingView)
        tree->changeMouseScaleBy(float(position.y()));
}

void VirtualTreeDiagramPane_Navigation::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    for (VirtualTreeDiagramPane_Navigation_BaseTrackingView *control :
         {static_cast<VirtualTreeDiagramPane_Navigation_BaseTrackingView *>(m_rotationTrackingView),
          static_cast<VirtualTreeDiagramPane_Navigation_BaseTrackingView *>(m_zoomTrackingView)})
        if (control) {
            // The delegate is cleared first so that a control outliving this object can't call
            // back into it. The QPointers are null if the controls were already deleted with their
            // parent.
            control->setTrackingViewDelegate(nullptr);
            control->teardown();
        }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(VirtualTreeDiagramPane_Navigation)
