/*
 * Paints a sidebar button by hand and turns clicks into actionTriggered, either at once or after a
 * short spell of a spinning arc. Setters store a value and ask for a repaint, and those that can
 * change the height also announce new geometry. In the delayed mode two timers run side by side: a
 * repeating one turns the arc, a single-shot one ends the wait and emits the signal.
 * m_progressShown links them, since it picks arc or icon in painting and holds off further clicks.
 */
#include "WelcomeWindowSidebarButton.h"

#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int IconSize = 22;
constexpr int LeftInset = 14;
constexpr int IconTextSpacing = 12;
constexpr int VerticalInset = 5;
} // namespace

WelcomeWindowSidebarButton::WelcomeWindowSidebarButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Tab reaches the button but a click does not focus it, so the focus highlight does not stay
    // behind after a mouse click.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This is a copy, so later changes to the widget's font reach the details line but not the
    // title, which changes through setTitleFont.
    m_titleFont = font();
    m_titleFont.setPixelSize(13);
    connect(this, &QAbstractButton::clicked, this, &WelcomeWindowSidebarButton::handleClick);
}

WelcomeWindowSidebarButton::~WelcomeWindowSidebarButton()
{
    teardown();
}

// Stopping the action timer drops a click still waiting, so actionTriggered does not follow for
// it. The timers are null until the first delayed click, hence the checks; calling this again does
// no harm.
void WelcomeWindowSidebarButton::teardown()
{
    if (m_progressTimer)
        m_progressTimer->stop();
    if (m_actionTimer)
        m_actionTimer->stop();
    m_progressShown = false;
}

void WelcomeWindowSidebarButton::setIconName(const QString &imageName)
{
    m_iconName = imageName;
    update();
}

void WelcomeWindowSidebarButton::setDetails(const QString &details)
{
    m_details = details;
    updateGeometry();
    update();
}

void WelcomeWindowSidebarButton::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    updateGeometry();
    update();
}

void WelcomeWindowSidebarButton::setPlatformContentTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void WelcomeWindowSidebarButton::setContentOpacity(qreal opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    update();
}

// Title and details stack up, but the icon's height is the minimum. With a title 16 high and
// details 13 high the result is 29 + 10 + 8 = 47; without details the icon's 22 wins over 16 and
// gives 40.
QSize WelcomeWindowSidebarButton::sizeHint() const
{
    const QFontMetrics titleMetrics(m_titleFont);
    int height = titleMetrics.height();
    if (!m_details.isEmpty()) {
        QFont detailsFont = font();
        detailsFont.setPixelSize(11);
        height += QFontMetrics(detailsFont).height();
    }
    height = qMax(height, IconSize) + 2 * VerticalInset + 8;
    return QSize(200, height);
}

void WelcomeWindowSidebarButton::handleClick()
{
    if (!m_delay) {
        Q_EMIT actionTriggered();
        return;
    }
    if (m_progressShown)
        return; // the first click's action is on its way
    m_progressShown = true;
    if (!m_progressTimer) {
        // Both timers are made on the first delayed click and reused afterwards, so the
        // connections are made once.
        m_progressTimer = new QTimer(this);
        m_progressTimer->setInterval(70);
        connect(m_progressTimer, &QTimer::timeout, this, [this] {
            // One step turns the arc by 30 degrees; within the 250 ms wait, steps at about 70, 140
            // and 210 ms turn it by 90 degrees.
            m_progressAngle = (m_progressAngle + 30) % 360;
            update();
        });
        m_actionTimer = new QTimer(this);
        m_actionTimer->setSingleShot(true);
        m_actionTimer->setInterval(ActionDelayMs);
        connect(m_actionTimer, &QTimer::timeout, this, [this] {
            // The state is reset before the signal goes out, so a receiver sees the button idle
            // again and a new click can start another wait.
            m_progressShown = false;
            m_progressTimer->stop();
            update();
            Q_EMIT actionTriggered();
        });
    }
    m_progressTimer->start();
    m_actionTimer->start();
    update();
}

void WelcomeWindowSidebarButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WelcomeWindowSidebarButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WelcomeWindowSidebarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor tint = m_tint.isValid() ? m_tint : CommonColorsHelper::generalAppTintColor();
    const QRectF frame = QRectF(rect()).adjusted(6, 2, -6, -2);

    if (isDown() || m_hovered || hasFocus()) {
        QColor fill = dark ? QColor(255, 255, 255) : tint;
        // The highlight is strongest while pressed. In the dark appearance hover or focus gives
        // 0.08 * (1 + 0.4) = 0.112 with the default factor, against 0.16 when pressed.
        fill.setAlphaF(isDown() ? (dark ? 0.16 : 0.22) : (dark ? 0.08 * (1 + m_darkBackgroundFactor)
                                                               : 0.11));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 7, 7);
    }

    // The frame already starts 6 in from the widget's edge; subtracting 6 puts the icon exactly
    // LeftInset from that edge.
    const QRectF iconRect(frame.left() + LeftInset - 6, frame.center().y() - IconSize / 2.0,
                          IconSize, IconSize);
    if (m_progressShown) {
        QPen pen(tint, 2.2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, counter-clockwise. The negated start angle
        // makes the three-quarter arc turn clockwise as m_progressAngle grows.
        painter.drawArc(iconRect.adjusted(3, 3, -3, -3), -m_progressAngle * 16, 270 * 16);
    } else if (!m_iconName.isEmpty()) {
        QImage image = ImageCatalog::imageNamed(m_iconName, QSize(IconSize, IconSize),
                                                devicePixelRatioF());
        if (ImageCatalog::isTemplate(m_iconName))
            image = GraphicsAdditions::imageTintedWithColor(image, tint);
        painter.drawImage(iconRect, image);
    }

    // Buttons without an icon keep their title in the column of the others.
    const qreal textLeft = iconRect.right() + IconTextSpacing;
    // On a button 200 wide the frame ends at 194 and the icon at 36, so the text starts at 48 and
    // has 194 - 8 - 48 = 138 left before it is elided.
    const qreal textWidth = frame.right() - 8 - textLeft;
    QFont detailsFont = font();
    detailsFont.setPixelSize(11);
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics detailsMetrics(detailsFont);
    const int blockHeight = titleMetrics.height()
        + (m_details.isEmpty() ? 0 : detailsMetrics.height());
    const qreal top = frame.center().y() - blockHeight / 2.0;
    painter.setFont(m_titleFont);
    painter.setPen(isEnabled() ? CommonColorsHelper::labelColor()
                               : CommonColorsHelper::secondaryLabelColor());
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, int(textWidth)));
    if (!m_details.isEmpty()) {
        painter.setFont(detailsFont);
        painter.setPen(CommonColorsHelper::secondaryLabelColor());
        painter.drawText(QRectF(textLeft, top + titleMetrics.height(), textWidth,
                                detailsMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         detailsMetrics.elidedText(m_details, Qt::ElideRight, int(textWidth)));
    }
}
