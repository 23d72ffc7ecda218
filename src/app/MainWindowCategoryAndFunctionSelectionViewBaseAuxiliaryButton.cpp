/*
 * Draws the icon from two cached parts: an image coloured from the subclass's mask, and an opacity
 * worked out from window and mouse state. Event handlers change the mouse flags and then call
 * updateIconAnimated, which refreshes the opacity; redisplayIconAnimated drops the image first,
 * for when the colour itself may have changed. A left press reaches the subclass through
 * mouseDownWithEvent.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QWindow>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using BaseButton = MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton;

BaseButton::MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(
    MainWindowCategoryAndFunctionSelectionView *sidebar)
    : QWidget(sidebar)
    , m_sidebar(sidebar)
{
    setGeometry(0, 0, 24, 24);
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    // The callback captures this, so the registration must be gone before the button is; teardown
    // removes it.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { redisplayIconAnimated(false); });
    // The window becoming or ceasing to be the active one.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateIconAnimated(false); });
}

BaseButton::~MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton()
{
    // Qualified because the subclass part is already destroyed here, so an override of teardown
    // does not run from this call.
    BaseButton::teardown();
}

void BaseButton::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_sidebar = nullptr;
    m_iconImage = QImage();
}

PathPaneContainerController *BaseButton::pathPaneContainerController() const
{
    // Null once the sidebar is gone or teardown has run, which makes myDocument null as well.
    return m_sidebar ? m_sidebar->pathPaneContainerController() : nullptr;
}

PathPaneDocument *BaseButton::myDocument() const
{
    PathPaneContainerController *controller = pathPaneContainerController();
    return controller ? controller->document() : nullptr;
}

QSize BaseButton::requiredSizeForMaximumWidth(int) const
{
    return QSize(22, 24);
}

QColor BaseButton::iconColor() const
{
    return CommonColorsHelper::blendedColor(tintColorIfAvailableOrDefaultColor(this), 0.3,
                                            CommonColorsHelper::invertedPredominantBackgroundColor());
}

bool BaseButton::windowIsMain() const
{
    return window() && window()->isActiveWindow();
}

void BaseButton::updateIconAnimated(bool)
{
    // Only a missing image is rebuilt, so mouse and activation changes cost no recolouring. An
    // empty mask leaves the image null.
    if (m_iconImage.isNull()) {
        const QImage mask = iconMask();
        if (!mask.isNull())
            m_iconImage = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(mask, iconColor());
    }
    m_iconOpacity = currentIconOpacity();
    iconLayerHasBeenUpdated();
    update();
}

// The order of the tests decides: an inactive window gives 0.25 even under the pointer, and
// hovering gives 1.0 even during a press.
qreal BaseButton::currentIconOpacity() const
{
    if (!windowIsMain())
        return 0.25;
    if (m_mouseIsInside)
        return 1.0;
    if (m_mouseDownInside)
        return 0.7;
    return 0.5;
}

void BaseButton::redisplayIconAnimated(bool animated)
{
    m_iconImage = QImage();
    updateIconAnimated(animated);
}

void BaseButton::tintColorHasBeenChangedForced(bool)
{
    redisplayIconAnimated(true);
}

void BaseButton::paintEvent(QPaintEvent *)
{
    if (m_iconImage.isNull() || m_iconOpacity != currentIconOpacity())
        updateIconAnimated(false);
    if (m_iconImage.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setOpacity(m_iconOpacity);
    const int inset = iconInsets();
    // The icon is fitted by its logical size, pixels divided by the device pixel ratio, so a 44 x
    // 48 image at ratio 2.0 is fitted as 22 x 24.
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.drawImage(TQDrawing_GeometryHelper::fittedRectInBounds(bounds, QSizeF(m_iconImage.size())
                                                                         / m_iconImage.devicePixelRatio()),
                m_iconImage);
}

void BaseButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseDown = true;
    m_mouseDownInside = true;
    updateIconAnimated(true);
    mouseDownWithEvent(event);
}

void BaseButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseDown) {
        // Qt keeps sending moves to the pressed widget when the pointer leaves it, so dragging out
        // clears the flag and dragging back sets it again.
        m_mouseDownInside = rect().contains(event->position().toPoint());
        updateIconAnimated(true);
    }
}

void BaseButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The subclass is told before the flags are cleared, so it can still read m_mouseDownInside to
    // tell whether the pointer was over the button.
    mouseUpWithEvent(event);
    m_mouseDown = false;
    m_mouseDownInside = false;
    updateIconAnimated(true);
}

void BaseButton::enterEvent(QEnterEvent *event)
{
    m_mouseIsInside = true;
    updateIconAnimated(true);
    QWidget::enterEvent(event);
}

void BaseButton::leaveEvent(QEvent *event)
{
    m_mouseIsInside = false;
    updateIconAnimated(true);
    QWidget::leaveEvent(event);
}

void BaseButton::changeEvent(QEvent *event)
{
    // Activation affects only the opacity, while a palette change can alter the icon colour and so
    // needs the image rebuilt.
    if (event->type() == QEvent::ActivationChange)
        updateIconAnimated(false);
    else if (event->type() == QEvent::PaletteChange)
        redisplayIconAnimated(false);
    QWidget::changeEvent(event);
}

MainWindowCategoryAndFunctionSelectionView *MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton::categoryAndFunctionSelectionView() const
{
    return m_sidebar;
}

MainWindowCategoryAndFunctionSelectionView *MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton::sidebar() const
{
    return m_sidebar;
}
