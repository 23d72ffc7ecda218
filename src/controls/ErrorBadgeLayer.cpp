/*
 * Lays a mouse-transparent overlay with an icon and a wrapped message over a host widget. The
 * static overloads add defaults and end in one that constructs the badge and calls showInLayer,
 * which parents it to the host, watches the host for resizes and starts two animations. These
 * write m_scale and m_opacity and request repaints. Painting takes its layout from plateRect,
 * textRect and iconRect, which all rest on the measured text height. Appearance changes arrive
 * through NotificationCenter and rebuild the icon.
 */
#include "ErrorBadgeLayer.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace {
const QString DefaultIcon = QStringLiteral("LargeWarningSign");
}

ErrorBadgeLayer *ErrorBadgeLayer::showErrorBadgeWithString(const QString &text, QWidget *host,
                                                           qint64 top, qint64 bottom, qint64 left,
                                                           qint64 right)
{
    // An invalid colour means none was given; effectiveColor then chooses one on each call, so it
    // follows the appearance.
    return showErrorBadgeWithString(text, QColor(), host, top, bottom, left, right);
}

ErrorBadgeLayer *ErrorBadgeLayer::showErrorBadgeWithString(const QString &text,
                                                           const QColor &textAndIcon, QWidget *host,
                                                           qint64 top, qint64 bottom, qint64 left,
                                                           qint64 right)
{
    // An invalid background makes paintEvent leave out the plate.
    return showErrorBadgeWithString(text, textAndIcon, QColor(), host, top, bottom, left, right);
}

ErrorBadgeLayer *ErrorBadgeLayer::showErrorBadgeWithString(const QString &text,
                                                           const QColor &textAndIcon,
                                                           const QColor &background, QWidget *host,
                                                           qint64 top, qint64 bottom, qint64 left,
                                                           qint64 right)
{
    return showErrorBadgeWithString(text, textAndIcon, background, DefaultIcon, host, top, bottom,
                                    left, right);
}

ErrorBadgeLayer *ErrorBadgeLayer::showErrorBadgeWithString(
    const QString &text, const QColor &textAndIcon, const QColor &background,
    const QString &iconName, QWidget *host, qint64 top, qint64 bottom, qint64 left, qint64 right)
{
    // The badge has no parent until showInLayer adopts it. With a null host it is still returned,
    // hidden and parentless, and the caller has to delete it.
    auto *badge =
        new ErrorBadgeLayer(text, textAndIcon, background, iconName, top, bottom, left, right);
    badge->showInLayer(host);
    return badge;
}

ErrorBadgeLayer::ErrorBadgeLayer(const QString &errorString, const QColor &textAndIconColor,
                                 const QColor &backgroundColor, const QString &iconName, qint64 top,
                                 qint64 bottom, qint64 left, qint64 right)
    : QWidget(nullptr)
    , m_top(top)
    , m_bottom(bottom)
    , m_left(left)
    , m_right(right)
    , m_errorString(errorString)
    , m_iconName(iconName)
    , m_color(textAndIconColor)
    , m_background(backgroundColor)
    , m_font(TQDrawing_FontHelper::systemFontOfSize(20))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // No host exists yet, so this call only prepares the icon; showInLayer sets the geometry.
    updateLayerProperties();
    // The callback captures this, which is why the destructor has to remove the observer.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateLayerProperties(); });
}

ErrorBadgeLayer::~ErrorBadgeLayer()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // m_host is a QPointer and reads null once the host is gone.
    if (m_host)
        m_host->removeEventFilter(this);
}

QColor ErrorBadgeLayer::effectiveColor() const
{
    return m_color.isValid() ? m_color : CommonColorsHelper::invertedPredominantBackgroundColor();
}

// The icon is coloured here, ahead of painting, while the text takes effectiveColor at paint time.
// A change that affects the colour therefore needs this call, not just update().
void ErrorBadgeLayer::updateLayerProperties()
{
    const QColor color = effectiveColor();
    const QImage image = TQDrawing_ImagesHelper::imageNamed(m_iconName);
    // Plain black keeps the icon's own colours; any other colour fills it.
    if (color.rgba() == QColor(Qt::black).rgba())
        m_icon = image;
    else
        m_icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(image, color);
    if (m_host)
        setGeometry(m_host->rect());
    update();
}

void ErrorBadgeLayer::showInLayer(QWidget *host)
{
    if (!host)
        return;
    m_host = host;
    // setParent hides a widget, so show() has to come after it; raise() puts the badge above the
    // host's other children.
    setParent(host);
    setGeometry(host->rect());
    host->installEventFilter(this);
    raise();
    show();
    // Pop-in: scale 0.85 -> 1.07 -> 1.0 over 0.75 s, fade in over 1.5 s.
    auto *scale = new QVariantAnimation(this);
    scale->setDuration(750);
    scale->setEasingCurve(QEasingCurve::InOutQuad);
    // Key positions count eased progress, not time. InOutQuad reaches 0.65 at about 0.58 of the
    // duration, so the 1.07 peak falls near 436 ms of the 750.
    scale->setKeyValueAt(0, 0.85);
    scale->setKeyValueAt(0.65, 1.07);
    scale->setKeyValueAt(1, 1.0);
    connect(scale, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toDouble();
        update();
    });
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(1500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toDouble();
        update();
    });
    // Sets the starting look, so that a frame painted before the first animation tick does not
    // show the badge at full size and opacity.
    m_scale = 0.85;
    m_opacity = 0;
    // Each animation frees itself when it ends; as a child of the badge it also goes if the badge
    // is deleted earlier.
    scale->start(QAbstractAnimation::DeleteWhenStopped);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ErrorBadgeLayer::updateInsets(qint64 top, qint64 bottom, qint64 left, qint64 right)
{
    m_top = top;
    m_bottom = bottom;
    m_left = left;
    m_right = right;
    // The insets are read when painting computes plateRect, so a repaint is enough to move the
    // badge.
    update();
}

int ErrorBadgeLayer::textHeight() const
{
    // Font, width and word wrap match those of the drawText call in paintEvent, so the measured
    // height fits what is drawn. The height of 100000 only leaves room for many lines.
    return int(QFontMetricsF(m_font)
                   .boundingRect(QRectF(0, 0, TextWidth, 100000),
                                 Qt::AlignHCenter | Qt::TextWordWrap, m_errorString)
                   .height());
}

QRectF ErrorBadgeLayer::plateRect() const
{
    // The 150 around the text is 15 above the icon, 100 for the icon, 10 between the two and 25
    // below the text. textRect and iconRect repeat this sum and must change with it.
    const double h = textHeight() + 150;
    // Centres within what the insets leave: at width 800 with a left inset of 100 and none on the
    // right, cx is 100 + 700 / 2 = 450 and the plate starts at 175.
    const double cx = std::round(m_left + (width() - m_left - m_right) / 2.0);
    const double cy = std::round(m_top + (height() - m_top - m_bottom) / 2.0);
    return QRectF(cx - PlateWidth / 2.0, cy - h / 2, PlateWidth, h);
}

// The icon stands above the text: the text 25 points above the plate's bottom edge, the icon
// 10 points above the text.
QRectF ErrorBadgeLayer::textRect() const
{
    const double h = textHeight();
    return QRectF(25, (h + 150) - 25 - h, TextWidth, h);
}

QRectF ErrorBadgeLayer::iconRect() const
{
    const double h = textHeight();
    // The text height cancels out, so the icon area starts 15 below the plate's top for any
    // message; x 125 centres its 300 in the plate's 550.
    return QRectF(125, (h + 150) - (h + 35) - 100, 300, 100);
}

void ErrorBadgeLayer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(m_opacity);
    const QRectF plate = plateRect();
    // Scaling happens with the origin at the plate's centre, so the plate grows evenly to all
    // sides. The second translate moves the origin to its top-left corner, which lets everything
    // below use plate coordinates.
    p.translate(plate.center());
    p.scale(m_scale, m_scale);
    p.translate(-plate.width() / 2, -plate.height() / 2);
    if (m_background.isValid()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, plate.width(), plate.height()), CornerRadius,
                            CornerRadius);
        p.fillPath(path, m_background);
    }
    if (!m_icon.isNull()) {
        const QSizeF size = QSizeF(m_icon.size()) / m_icon.devicePixelRatio();
        const QRectF area = iconRect();
        // Fits the icon to the area in either direction: 200 x 200 becomes 100 x 100, drawn from x
        // 225.
        const QSizeF fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
        p.save();
        // setOpacity replaces the current value instead of multiplying it, so the fade has to be
        // part of the product. restore() brings the full m_opacity back for the text.
        p.setOpacity(m_opacity * 0.5);
        p.drawImage(QRectF(area.center().x() - fitted.width() / 2,
                           area.center().y() - fitted.height() / 2, fitted.width(),
                           fitted.height()),
                    m_icon);
        p.restore();
    }
    p.setFont(m_font);
    p.setPen(effectiveColor());
    p.drawText(textRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_errorString);
}

bool ErrorBadgeLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The host already has its new size when Resize arrives. The event is passed on, so the host
    // still handles it.
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}
