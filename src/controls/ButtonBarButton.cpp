/*
 * Draws a clickable bar item with an optional image, label, background and badge, and runs its
 * action on release. Setters mark the content stale through setNeedsDisplay, and the next paint
 * renders it once into m_contents; glow ticks, tint changes and some state changes render at once
 * through updateContentsLayerAnimated, which can fade from the previous picture. The geometry
 * methods build on one another: the image takes the space above the label, and the background
 * surrounds both. The recoloured image is cached apart from m_contents, so whatever alters its
 * colour or source must clear m_cachedImage as well.
 */
#include "ButtonBarButton.h"

#include "ButtonBar.h"
#include "platform/CommonColorsHelper.h"
#include "ControlsColors.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

ButtonBarButton::ButtonBarButton(const QImage &maskImage, const QString &label,
                                 const QString &toolTip, Action action, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_labelFont(TQDrawing_FontHelper::systemFontOfSize(9))
    , m_maskImage(maskImage)
    , m_action(std::move(action))
{
    // This is a starting size; resizeEvent marks the content stale when the size changes later.
    setGeometry(0, 0, 20, 100);
    if (!toolTip.isEmpty())
        setToolTip(toolTip);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setNeedsDisplay();
}

ButtonBarButton::~ButtonBarButton()
{
    teardown();
}

void ButtonBarButton::teardown()
{
    // The destructor calls this again after an explicit teardown, and the flag turns the second
    // call into a no-op.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_buttonBar = nullptr;
    stopGlow();
    m_attachedWidgets.clear();
    m_cachedImage = QImage();
    m_representedObject = QVariant();
}

void ButtonBarButton::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    setNeedsDisplay();
}

void ButtonBarButton::setLabelFont(const QFont &font)
{
    if (font == m_labelFont)
        return;
    m_labelFont = font;
    setNeedsDisplay();
}

void ButtonBarButton::setLabelColor(const QColor &color)
{
    if (color == m_labelColor)
        return;
    m_labelColor = color;
    setNeedsDisplay();
}

void ButtonBarButton::setMaskImage(const QImage &image)
{
    if (image == m_maskImage)
        return;
    m_maskImage = image;
    // drawContent rebuilds the coloured copy only when it is null, so without this reset the old
    // picture would stay on screen.
    m_cachedImage = QImage();
    setNeedsDisplay();
}

void ButtonBarButton::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    setNeedsDisplay();
}

void ButtonBarButton::setBadgeString(const QString &badge)
{
    if (badge == m_badgeString)
        return;
    m_badgeString = badge;
    setNeedsDisplay();
}

void ButtonBarButton::setHighlightsOnHover(bool value)
{
    if (value == m_highlightsOnHover)
        return;
    m_highlightsOnHover = value;
    setAttribute(Qt::WA_Hover, value);
    setMouseTracking(value);
    if (!value)
        m_hoverMouseIsInside = false;
    else
        m_hoverMouseIsInside = rect().contains(mapFromGlobal(QCursor::pos())) && underMouse();
    setNeedsDisplay();
}

void ButtonBarButton::setImageInset(double inset)
{
    m_imageInset = inset;
    setNeedsDisplay();
}

void ButtonBarButton::setButtonFrameInsets(const EdgeInsets &insets)
{
    m_insets = insets;
    setNeedsDisplay();
}

ButtonBar *ButtonBarButton::buttonBar() const
{
    return m_buttonBar;
}

void ButtonBarButton::setButtonBar(ButtonBar *bar)
{
    m_buttonBar = bar;
    // The bar supplies the tint factor, so an image coloured for the previous bar may have the
    // wrong colour.
    m_cachedImage = QImage();
    setNeedsDisplay();
}

// The result is the larger of the label's and the image's needs, not their sum, since the two are
// stacked. With insets of 8 and 8, a label 40.3 wide needs int(16 + 40.3 + 1) = 57; a mask 48
// pixels wide at ratio 2 needs 16 + 12 = 28, so the answer is 57. With neither label nor image it
// is 0, without the insets.
std::optional<int> ButtonBarButton::requiredWidth() const
{
    const int s = int(m_insets.left + m_insets.right);
    int withLabel = 0;
    if (!m_label.isNull()) {
        const double w = QFontMetricsF(m_labelFont).horizontalAdvance(m_label);
        withLabel = std::max(0, int(s + w + 1));
    }
    int withImage = 0;
    // The image counts at half its logical width, which is its pixel width divided by the device
    // pixel ratio.
    if (!m_maskImage.isNull())
        withImage = s + int(m_maskImage.width() / m_maskImage.devicePixelRatio() * 0.5);
    return std::max(withLabel, withImage);
}

QRectF ButtonBarButton::labelRect() const
{
    const double bw = width();
    const double bh = height();
    const double lh = m_label.isNull() ? 0 : int(QFontMetricsF(m_labelFont).height());
    const double w = bw - m_insets.left - m_insets.right;
    // With an image the label sits on the bottom inset, otherwise it is centred vertically. In a
    // height of 60 with a text height of 12 and a bottom inset of 4, its top is at 44 with an
    // image and at 24 without.
    if (!m_maskImage.isNull())
        return QRectF(m_insets.left, bh - lh - m_insets.bottom, w, lh);
    return QRectF(m_insets.left, bh / 2 - int(lh) / 2, w, lh);
}

QRectF ButtonBarButton::imageRect() const
{
    if (m_maskImage.isNull())
        return QRectF();
    // The label's top edge is the lower limit of the image area. A null label has height 0, which
    // leaves the image everything down to the bottom inset.
    const QRectF label = labelRect();
    QRectF area(m_insets.left, m_insets.top, width() - m_insets.left - m_insets.right,
                label.y() - m_insets.top);
    area.adjust(m_imageInset, m_imageInset, -m_imageInset, -m_imageInset);
    const QSizeF size = QSizeF(m_maskImage.size()) / m_maskImage.devicePixelRatio();
    const QRectF placed = TQDrawing_GeometryHelper::scaledRectInBounds(area, size);
    // An empty rectangle must not reach toAlignedRect, which rounds outward: zero width at x 3.5
    // would become the pixel from 3 to 4.
    if (placed.isEmpty())
        return QRectF(placed.topLeft(), QSizeF(0, 0));
    return QRectF(placed.toAlignedRect());
}

QRectF ButtonBarButton::badgeRect() const
{
    if (m_badgeString.isEmpty())
        return QRectF();
    // Without an image the size to fit is zero, so the badge's anchor does not depend on any
    // picture.
    const QSizeF size = m_maskImage.isNull()
                            ? QSizeF(0, 0)
                            : QSizeF(m_maskImage.size()) / m_maskImage.devicePixelRatio();
    const QRectF anchor =
        TQDrawing_GeometryHelper::fittedRectInBounds(QRectF(0, 4, width(), height() - 23), size);
    const double tw = QFontMetricsF(TQDrawing_FontHelper::systemFontOfSize(10, QFont::Bold))
                          .horizontalAdvance(m_badgeString);
    // The pill's right edge meets the anchor's right edge, with 5 units of padding on either side
    // of the text. An anchor at x 10 and 30 wide with text 12 wide gives a pill from 18 to 40.
    return QRectF(anchor.x() + anchor.width() - tw - 10, anchor.y(), tw + 10, 16);
}

QColor ButtonBarButton::tintedColorForContent() const
{
    return tintedColorForContentOfView(this, m_buttonBar);
}

QColor ButtonBarButton::tintedColorForContentOfView(const QWidget *view, const ButtonBar *bar)
{
    const QColor base = ControlsColors::widgetIsDark(view) ? QColor(Qt::white) : QColor(Qt::black);
    // Without a bar the factor is 0 and the plain black or white base is returned.
    double f = bar ? bar->tintColorFactorForContent() : 0.0;
    // Where the widget's darkness differs from the application's appearance, the tint is weakened:
    // a factor of 1.0 becomes 0.3.
    if (ControlsColors::widgetIsDark(view) != CommonColorsHelper::isDarkAppearance())
        f *= 0.3;
    const QColor tint = tintColorIfAvailableOrNull(view);
    if (f > 0 && tint.isValid())
        return CommonColorsHelper::blendedColor(base, f, tint);
    return base;
}

bool ButtonBarButton::windowIsMain() const
{
    return isVisible() && window()->isActiveWindow();
}

double ButtonBarButton::contentAlpha() const
{
    // The factors multiply, so a disabled button in an inactive window gets 0.6 * 0.35 = 0.21. The
    // pressed factor applies to enabled buttons only.
    double a = windowIsMain() ? 1.0 : 0.6;
    if (!isEnabled())
        a *= 0.35;
    else if (m_mouseIsDownAndInside)
        a *= 0.7;
    return a;
}

// A null result means that no background is drawn; both drawContent and currentBackgroundFillColor
// depend on that. An explicit background colour takes precedence over hover and grows the content
// by half the insets, while hover grows it by 4 on each side.
QRectF ButtonBarButton::currentBackgroundRect() const
{
    const QRectF image = imageRect();
    const QRectF label = labelRect();
    const bool hasImage = !m_maskImage.isNull();
    const bool hasLabel = !m_label.isNull() && label.height() > 0;
    QRectF content;
    if (hasImage && hasLabel)
        content = image.united(label);
    else if (hasImage)
        content = image;
    else if (hasLabel)
        content = label;
    else
        return QRectF();
    if (m_backgroundColor.isValid())
        return content.adjusted(-m_insets.left / 2, -m_insets.top / 2, m_insets.right / 2,
                                m_insets.bottom / 2);
    if (m_hoverMouseIsInside && isEnabled())
        return content.adjusted(-4, -4, 4, 4);
    return QRectF();
}

QColor ButtonBarButton::currentBackgroundFillColor() const
{
    if (currentBackgroundRect().isNull())
        return QColor();
    const bool dark = ControlsColors::widgetIsDark(this);
    const QColor primary = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor contrast = dark ? QColor(Qt::black) : QColor(Qt::white);
    // For an explicit colour, pressed wins over hovered. In the resting state its alpha is 1.0 in
    // the active window and 0.6 elsewhere.
    if (m_backgroundColor.isValid()) {
        if (m_mouseIsDownAndInside)
            return CommonColorsHelper::blendedColor(m_backgroundColor, 0.35, contrast);
        if (m_hoverMouseIsInside)
            return CommonColorsHelper::blendedColor(m_backgroundColor, 0.15, contrast);
        return CommonColorsHelper::colorWithAlpha(m_backgroundColor,
                                                  0.6 + 0.4 * (windowIsMain() ? 1 : 0));
    }
    // This is reached for a hover background without an explicit colour. It tests m_mouseIsDown,
    // which stays set while a press is dragged outside, unlike the branch above.
    return CommonColorsHelper::colorWithAlpha(primary, m_mouseIsDown ? 0.2 : 0.1);
}

// The factor is a sine wave between 1.0 and 0.25 with a period of 2 * pi / 7, about 0.9 seconds.
// At 0 seconds the sine is -1 and the result 1.0, so the glow starts at full strength; at about
// 0.45 seconds the sine is 1 and the result 0.25.
double ButtonBarButton::glowAlphaFactor(double secondsSinceStart)
{
    const double d = -secondsSinceStart;
    const float s = std::sin(float(7.0 * d - M_PI / 2));
    return ((1.0 - (s + 1.0) / 2.0) * 0.75) + 0.25;
}

bool ButtonBarButton::glows() const
{
    return m_glowTimer != nullptr;
}

void ButtonBarButton::setGlows(bool glows)
{
    if (glows && !m_glowTimer) {
        m_glowTimer = new QTimer(this);
        m_glowTimer->setInterval(GlowIntervalMs);
        connect(m_glowTimer, &QTimer::timeout, this,
                [this] { updateContentsLayerAnimated(false); });
        m_glowTimer->start();
        m_glowStart.start();
    } else if (!glows && m_glowTimer) {
        stopGlow();
    } else {
        // The requested state is already in place, so a running glow keeps its phase and nothing
        // is rendered.
        return;
    }
    // A hidden top-level button is not rendered here; a child is, even while hidden.
    if (window() != this || isVisible())
        updateContentsLayerAnimated(false);
}

void ButtonBarButton::stopGlow()
{
    if (!m_glowTimer)
        return;
    m_glowTimer->stop();
    delete m_glowTimer;
    // The pointer doubles as the glow state: glows and drawContent test it, and setGlows creates a
    // new timer only when it is null.
    m_glowTimer = nullptr;
    m_glowStart.invalidate();
}

void ButtonBarButton::flushImageCache()
{
    // This schedules no repaint; the image is coloured again at the next render.
    m_cachedImage = QImage();
}

void ButtonBarButton::setNeedsDisplay()
{
    // Rendering waits for paintEvent, so several setters called in a row cost a single render.
    m_needsRender = true;
    update();
}

void ButtonBarButton::updateContentsLayerAnimated(bool animated)
{
    // Returning here leaves m_needsRender as it was, so a pending render still happens once the
    // button has a size.
    if (width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // The image is allocated in device pixels, rounded up, while drawing stays in logical units. A
    // 20 by 100 button at ratio 2 gets 40 by 200 pixels.
    QImage image(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is shared with m_contents.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        drawContent(p);
    }
    if (animated && !m_contents.isNull()) {
        // The fade needs the old picture, so it is saved before m_contents is replaced below. On
        // the first render there is nothing to fade from and the new picture appears at once.
        m_previousContents = m_contents;
        if (!m_fade) {
            m_fade = new QVariantAnimation(this);
            m_fade->setDuration(FadeDurationMs);
            m_fade->setStartValue(0.0);
            m_fade->setEndValue(1.0);
            connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_fadeProgress = v.toReal();
                update();
            });
            connect(m_fade, &QVariantAnimation::finished, this, [this] {
                m_previousContents = QImage();
                m_fadeProgress = 1.0;
                update();
            });
        }
        // Calling start on a running animation does nothing, so it is stopped first to begin again
        // from 0. Stopping midway does not emit finished, so the picture just saved is kept.
        m_fade->stop();
        m_fadeProgress = 0.0;
        m_fade->start();
    }
    m_contents = image;
    m_needsRender = false;
    m_contentsHasBeenUpdatedBefore = true;
    update();
}

void ButtonBarButton::tintColorHasBeenChangedForced(bool)
{
    // The cached image carries the old tint and has to go before the render, which would otherwise
    // reuse it.
    m_cachedImage = QImage();
    updateContentsLayerAnimated(true);
}

void ButtonBarButton::drawContent(QPainter &p)
{
    const bool dark = ControlsColors::widgetIsDark(this);
    const double a = contentAlpha();

    const QRectF backgroundRect = currentBackgroundRect();
    if (!backgroundRect.isNull()) {
        QPainterPath path;
        const double radius = m_backgroundColor.isValid() ? 10 : 4;
        path.addRoundedRect(backgroundRect, radius, radius);
        p.fillPath(path, currentBackgroundFillColor());
    }

    if (!m_maskImage.isNull()) {
        if (m_cachedImage.isNull())
            m_cachedImage = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                m_maskImage, tintedColorForContent());
        double fraction = a;
        // The glow modulates the image alone; label, background and badge keep their strength. In
        // an inactive window the image opacity swings between 0.6 and 0.15.
        if (m_glowTimer)
            fraction *= glowAlphaFactor(m_glowStart.elapsed() / 1000.0);
        p.save();
        p.setOpacity(fraction);
        p.drawImage(imageRect(), m_cachedImage);
        p.restore();
    }

    if (!m_label.isNull()) {
        QColor color;
        // An explicit label colour bypasses the tint and the darkening, but is still dimmed by the
        // content alpha.
        if (m_labelColor.isValid()) {
            color = CommonColorsHelper::colorWithAlpha(m_labelColor, a);
        } else {
            color = CommonColorsHelper::colorWithAlpha(tintedColorForContent(), a);
            if (!dark)
                color = CommonColorsHelper::blendedColor(
                    color, 0.5, CommonColorsHelper::colorWithAlpha(Qt::black, a));
        }
        p.setPen(color);
        p.setFont(m_labelFont);
        p.drawText(labelRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    }
    drawBadge(p);
}

void ButtonBarButton::drawBadge(QPainter &p)
{
    if (m_badgeString.isEmpty())
        return;
    const QRectF pill = badgeRect();
    QPainterPath path;
    path.addRoundedRect(pill, 5, 5);
    p.save();
    // A soft shadow below and to the right of the pill.
    for (int i = 3; i >= 1; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(pill.translated(1, 1).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5),
                              5 + i * 0.5, 5 + i * 0.5);
        p.fillPath(shadow, CommonColorsHelper::colorWithAlpha(Qt::black, 0.4 / 4));
    }
    p.fillPath(path, QColor::fromRgbF(1, 0, 0, 1));
    p.restore();
    p.setPen(QPen(Qt::white, 2));
    p.drawPath(path);
    p.setPen(Qt::white);
    p.setFont(TQDrawing_FontHelper::systemFontOfSize(10, QFont::Bold));
    p.drawText(pill.adjusted(5, 2, -5, -2), Qt::AlignCenter, m_badgeString);
}

void ButtonBarButton::paintEvent(QPaintEvent *)
{
    // Rendering clears m_needsRender, so the update it requests leads to a repaint without another
    // render.
    if (m_needsRender)
        updateContentsLayerAnimated(false);
    QPainter p(this);
    // During a fade the old picture loses the opacity that the new one gains: at progress 0.25
    // they are drawn at 0.75 and 0.25.
    if (!m_previousContents.isNull() && m_fadeProgress < 1.0) {
        p.setOpacity(1.0 - m_fadeProgress);
        p.drawImage(QPointF(0, 0), m_previousContents);
        p.setOpacity(m_fadeProgress);
    }
    p.drawImage(QPointF(0, 0), m_contents);
}

void ButtonBarButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setNeedsDisplay();
}

void ButtonBarButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (m_contentsHasBeenUpdatedBefore)
            updateContentsLayerAnimated(true);
        else
            setNeedsDisplay();
        break;
    case QEvent::PaletteChange:
        // Dark or light detection may give another result under the new palette, so the colour is
        // worked out afresh.
        m_cachedImage = QImage();
        if (m_contentsHasBeenUpdatedBefore)
            updateContentsLayerAnimated(false);
        break;
    default:
        break;
    }
}

bool ButtonBarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && !parentWidget())
        leftWindow();
    // Window activation feeds windowIsMain, and through it the content alpha and the resting
    // background alpha.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        setNeedsDisplay();
    return QWidget::event(event);
}

// Drops the state tied to the former parent: a press in progress is forgotten, and the next
// enabled change is not faded. The glow does not resume by itself after reparenting;
// setGlows(true) has to be called again.
void ButtonBarButton::leftWindow()
{
    stopGlow();
    m_contentsHasBeenUpdatedBefore = false;
    m_mouseIsDown = false;
    m_mouseIsDownAndInside = false;
}

void ButtonBarButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // The base class ignores the press, which lets it travel on to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    buttonMouseDown(event->position().toPoint());
}

void ButtonBarButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        buttonMouseDragged(event->position().toPoint());
    else
        QWidget::mouseMoveEvent(event);
}

void ButtonBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    buttonMouseUp(event->position().toPoint());
}

void ButtonBarButton::buttonMouseDown(const QPoint &)
{
    m_mouseIsDown = true;
    m_mouseIsDownAndInside = true;
    setNeedsDisplay();
}

void ButtonBarButton::buttonMouseDragged(const QPoint &pos)
{
    m_mouseIsDownAndInside = rect().contains(pos);
    // Qt holds back enter and leave events while a button is pressed, so hover has to follow the
    // drag position.
    if (m_highlightsOnHover)
        m_hoverMouseIsInside = m_mouseIsDownAndInside;
    setNeedsDisplay();
}

void ButtonBarButton::buttonMouseUp(const QPoint &pos)
{
    // A release without a press of ours (the press went to a menu) performs nothing.
    const bool wasPressed = m_mouseIsDown;
    // The press state is cleared and the repaint requested before the action runs, because the
    // action may delete this button; no member is touched after it.
    m_mouseIsDown = false;
    m_mouseIsDownAndInside = false;
    setNeedsDisplay();
    if (wasPressed && callTargetAndActionOnMouseUp() && rect().contains(pos))
        performAction(this);
}

bool ButtonBarButton::performAction(QWidget *sender)
{
    if (!m_action || !isEnabled())
        return false;
    // The action may tear the bar down; keep a guard on ourselves.
    QPointer<ButtonBarButton> guard(this);
    // The call goes through a local copy, which outlives m_action if the action deletes the
    // button.
    Action action = m_action;
    action(sender);
    return true;
}

void ButtonBarButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The hover flag may already be set by a drag or by setHighlightsOnHover; testing it avoids a
    // needless render.
    if (m_highlightsOnHover && !m_hoverMouseIsInside) {
        m_hoverMouseIsInside = true;
        setNeedsDisplay();
    }
}

void ButtonBarButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_highlightsOnHover && m_hoverMouseIsInside) {
        m_hoverMouseIsInside = false;
        setNeedsDisplay();
    }
}

void ButtonBarButton::floatingWidgetDidShowAttached(QObject *widget)
{
    m_attachedWidgets.insert(widget);
    setNeedsDisplay();
}

void ButtonBarButton::floatingWidgetDidCloseAttached(QObject *widget)
{
    m_attachedWidgets.remove(widget);
    setNeedsDisplay();
}
