/*
 * Paints a rounded button by hand and turns mouse and key input into clicked() or pressed(). The
 * setters store a value and ask for a repaint; no geometry is cached. Each paint derives it again
 * from plateRect(): the insets give the content area, the title is broken into lines for its
 * width, the number of lines decides the height of the texts, and the icon takes what they leave.
 * The input handlers keep the hover and press flags and the pulse animation keeps its phase;
 * paintEvent() turns these into colours and line widths.
 */
#include "corewidgets/EffectButton.h"

#include "platform/ImageCatalog.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

EffectButton::EffectButton(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    // Reached with Tab and used with Return, Enter or Space, like any push button; a click does
    // not take the focus, so the ring shows only for keyboard use.
    setFocusPolicy(Qt::TabFocus);
}

EffectButton::~EffectButton()
{
    teardown();
}

void EffectButton::teardown()
{
    // May be called ahead of the destructor, which calls it again; the flag lets the work run
    // once.
    if (m_tornDown)
        return;
    m_tornDown = true;
    removeHighlightPulseAnimation();
}

void EffectButton::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    update();
}

void EffectButton::setDetails(const QString &details)
{
    if (m_details == details)
        return;
    m_details = details;
    update();
}

void EffectButton::setPlatformIcon(const QImage &icon)
{
    m_icon = icon;
    update();
}

void EffectButton::setIconFillMode(int mode)
{
    m_iconFillMode = mode;
    update();
}

void EffectButton::setPlatformContentTintColor(const QColor &color)
{
    if (m_tint == color)
        return;
    m_tint = color;
    update();
}

void EffectButton::setLightShadowPlatformContentTintColor(const QColor &color)
{
    m_lightShadowTint = color;
    update();
}

void EffectButton::setDarkShadowPlatformContentTintColor(const QColor &color)
{
    m_darkShadowTint = color;
    update();
}

void EffectButton::setTintShadowColorAccordingToContentTintColor(bool tint)
{
    m_tintShadow = tint;
    update();
}

QColor EffectButton::shadowColor() const
{
    // Black unless tinting is on. Then the colour set for the current appearance wins, next the
    // content tint, and black again if neither is set; an invalid QColor counts as not set.
    if (!m_tintShadow)
        return QColor(0, 0, 0);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor own = dark ? m_darkShadowTint : m_lightShadowTint;
    if (own.isValid())
        return own;
    return m_tint.isValid() ? m_tint : QColor(0, 0, 0);
}

void EffectButton::setAlignment(int alignment)
{
    m_alignment = alignment;
    update();
}

void EffectButton::setTitleFontSize(int size)
{
    // A font size has to be above zero, so 0 and negative values become 1.
    m_titleFontSize = qMax(1, size);
    update();
}

void EffectButton::setDetailsFontSize(int size)
{
    m_detailsFontSize = qMax(1, size);
    update();
}

void EffectButton::setTitleMaximumNumberOfLines(int lines)
{
    // Values below 1 become 1, the single elided line; titleLinesForWidth() subtracts one from
    // this and relies on it not being negative.
    m_titleMaximumLines = qMax(1, lines);
    update();
}

void EffectButton::setTitleLineBreakMode(Qt::TextElideMode mode)
{
    m_titleElide = mode;
    update();
}

void EffectButton::setXContentInsets(int insets)
{
    m_xInsets = insets;
    update();
}

void EffectButton::setYContentInsets(int insets)
{
    m_yInsets = insets;
    update();
}

void EffectButton::setAdditionalLabelsIconSpacing(int spacing)
{
    m_labelsIconSpacing = spacing;
    update();
}

void EffectButton::setAdditionalLabelDetailSpacing(int spacing)
{
    m_labelDetailSpacing = spacing;
    update();
}

void EffectButton::setMinimumSpaceForTitleAndDetailsWithTopIcon(int space)
{
    m_minimumLabelsSpace = space;
    update();
}

void EffectButton::setCornerRadius(int radius)
{
    m_cornerRadius = qMax(0, radius);
    update();
}

void EffectButton::setShadowRadius(qreal radius)
{
    m_shadowRadius = qMax<qreal>(0, radius);
    update();
}

void EffectButton::setShadowOffset(const QSizeF &offset)
{
    m_shadowOffset = offset;
    update();
}

void EffectButton::setLightAppearanceShadowOpacity(qreal opacity)
{
    m_lightShadowOpacity = opacity;
    update();
}

void EffectButton::setDarkAppearanceShadowOpacity(qreal opacity)
{
    m_darkShadowOpacity = opacity;
    update();
}

void EffectButton::setDarkApperanceBackgroundTintFactor(qreal factor)
{
    m_darkBackgroundTintFactor = factor;
    update();
}

void EffectButton::setDarkApperanceBackgroundBevelStrength(qreal strength)
{
    m_darkBevel = strength;
    update();
}

void EffectButton::setLightApperanceBackgroundBevelStrength(qreal strength)
{
    m_lightBevel = strength;
    update();
}

void EffectButton::setIsSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void EffectButton::setTitleFontWeight(QFont::Weight weight)
{
    if (weight == m_titleFontWeight)
        return;
    m_titleFontWeight = weight;
    updateGeometry();
    update();
}

QFont EffectButton::titleFont() const
{
    // Measuring and drawing both use this font, so lines broken for a width also fit when painted.
    return TQDrawing_FontHelper::systemFontOfSize(m_titleFontSize, m_titleFontWeight);
}

QFont EffectButton::detailsFont() const
{
    return TQDrawing_FontHelper::systemFontOfSize(m_detailsFontSize, QFont::Normal);
}

int EffectButton::requiredWidthForFullNameAndDetails() const
{
    const qreal title = QFontMetricsF(titleFont()).horizontalAdvance(m_title);
    const qreal details = m_details.isEmpty()
                              ? 0.0
                              : QFontMetricsF(detailsFont()).horizontalAdvance(m_details);
    // Title and details stand one above the other, so the wider one counts. Example for an icon at
    // the left: title 80, details 50, height 40, insets 4 and 6, spacing 3 give 80 + 28 + 3 + 8 =
    // 119.
    qreal text = qMax(title, details);
    if (m_alignment == IconAtLeft) {
        // Taken from the full height, while iconRect() uses the lower plate. The surplus makes up
        // for the pixel the plate gives away at each side, so the title still fits.
        const qreal iconSide = qMax(0, height() - 2 * m_yInsets);
        text += iconSide + m_labelsIconSpacing;
    }
    return int(std::ceil(text)) + 2 * m_xInsets;
}

QRectF EffectButton::plateRect() const
{
    // Room for the shadow below the plate.
    const qreal below = qBound<qreal>(1.0, m_shadowOffset.height() + 1.0, 6.0);
    // The default offset of 2 leaves 3 pixels below the plate; an offset of 10 is held at 6, a
    // negative one at 1. The pixel on the other sides takes the half of the border line that falls
    // outside the plate.
    return QRectF(rect()).adjusted(1.0, 1.0, -1.0, -below);
}

namespace {

struct Labels
{
    qreal titleHeight;
    qreal detailsHeight;
    qreal total;
};

} // namespace

static Labels labelHeights(const QFont &title, const QFont &details, bool hasDetails, int spacing,
                           int titleLines = 1)
{
    Labels l;
    l.titleHeight = std::ceil(QFontMetricsF(title).height()) * qMax(1, titleLines);
    l.detailsHeight = hasDetails ? std::ceil(QFontMetricsF(details).height()) : 0.0;
    l.total = l.titleHeight + (hasDetails ? spacing + l.detailsHeight : 0.0);
    return l;
}

// Repeats the horizontal arithmetic of titleRect() instead of calling it: titleRect() and
// iconRect() need the number of title lines, which depends on this width, so a call would recurse
// without end. A change to the width in one place has to be made in the other too.
qreal EffectButton::titleWidth() const
{
    const QRectF content = plateRect().adjusted(m_xInsets, m_yInsets, -m_xInsets, -m_yInsets);
    if (m_alignment == IconAtLeft) {
        const qreal x = content.left() + content.height() + m_labelsIconSpacing;
        return qMax<qreal>(0.0, content.right() - x);
    }
    // With the icon on top the title may reach half an inset past the content on each side, as in
    // titleRect(): 2 pixels each for an inset of 4.
    return qMax<qreal>(0.0, content.width() + m_xInsets);
}

QStringList EffectButton::titleLinesForWidth(qreal width) const
{
    const QFontMetricsF metrics(titleFont());
    if (m_title.isEmpty())
        return {};
    // A title that fits comes back unchanged from elidedText(). Without any width there is nothing
    // to wrap into, so that case is settled here too.
    if (m_titleMaximumLines <= 1 || metrics.horizontalAdvance(m_title) <= width || width <= 0)
        return {metrics.elidedText(m_title, m_titleElide, width)};
    QTextLayout layout(m_title, titleFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    int next = 0;
    layout.beginLayout();
    // Wraps all lines but the last allowed one. With a maximum of 3, up to two lines come from the
    // layout and everything after them goes into one elided line.
    while (lines.size() < m_titleMaximumLines - 1) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line is asked for its text: this call decides where the
        // line breaks.
        line.setLineWidth(width);
        // Trimming removes the space at which the line was broken, which would shift centred text.
        const QString text = m_title.mid(line.textStart(), line.textLength()).trimmed();
        // A single word wider than the line is elided on its own line.
        lines << (line.naturalTextWidth() > width + 0.5
                      ? metrics.elidedText(text, Qt::ElideRight, width)
                      : text);
        // Remembers where the unwrapped remainder starts; it stays 0 if no line was laid out.
        next = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString rest = m_title.mid(next).trimmed();
    // Empty when the text ended within the wrapped lines; then no blank line is added, which would
    // enlarge the title's height.
    if (!rest.isEmpty())
        lines << metrics.elidedText(rest, m_titleElide, width);
    return lines;
}

QStringList EffectButton::displayedTitleLines() const
{
    return titleLinesForWidth(titleWidth());
}

QRectF EffectButton::iconRect() const
{
    const QRectF content = plateRect().adjusted(m_xInsets, m_yInsets, -m_xInsets, -m_yInsets);
    // The insets can use up a small button completely; the empty rectangle makes paintEvent()
    // leave out the icon.
    if (content.width() <= 0 || content.height() <= 0)
        return QRectF();
    const Labels l = labelHeights(titleFont(), detailsFont(), !m_details.isEmpty(),
                                  m_labelDetailSpacing, int(displayedTitleLines().size()));
    if (m_alignment == IconAtLeft) {
        // The icon box is a square as high as the content. titleWidth() counts on that when it
        // places the title.
        const qreal side = content.height();
        return QRectF(content.left(), content.top(), side, side);
    }
    // Example: content 60 high, texts 25, minimum 30, spacing 3. The texts reserve 33 and 27
    // remain for the icon. As long as the texts stay within the minimum, adding details does not
    // change the icon's size. Without any text the icon gets the whole height.
    const qreal labels = m_title.isEmpty() && m_details.isEmpty()
                             ? 0.0
                             : qMax<qreal>(m_minimumLabelsSpace, l.total) + m_labelsIconSpacing;
    const QRectF area(content.left(), content.top(), content.width(),
                      qMax<qreal>(0.0, content.height() - labels));
    // The largest square that fits, centred in the area above the texts.
    const qreal side = qMin(area.width(), area.height());
    return QRectF(area.center().x() - side / 2, area.top() + (area.height() - side) / 2, side,
                  side);
}

QRectF EffectButton::titleRect() const
{
    const QRectF content = plateRect().adjusted(m_xInsets, m_yInsets, -m_xInsets, -m_yInsets);
    const Labels l = labelHeights(titleFont(), detailsFont(), !m_details.isEmpty(),
                                  m_labelDetailSpacing, int(displayedTitleLines().size()));
    const QRectF icon = iconRect();
    if (m_alignment == IconAtLeft) {
        const qreal x = icon.right() + m_labelsIconSpacing;
        // Title and details are centred as one block beside the icon, so a button without details
        // has its title in the middle.
        const qreal top = content.top() + (content.height() - l.total) / 2;
        return QRectF(x, top, qMax<qreal>(0.0, content.right() - x), l.titleHeight);
    }
    // The same reserved space as in iconRect(), with the block centred in it: 25 of text in a
    // space of 30 starts 2.5 below its top.
    const qreal labelsSpace = qMax<qreal>(m_minimumLabelsSpace, l.total);
    const qreal top = content.bottom() - labelsSpace + (labelsSpace - l.total) / 2;
    return QRectF(content.left() - m_xInsets / 2.0, top, content.width() + m_xInsets,
                  l.titleHeight);
}

QRectF EffectButton::detailsRect() const
{
    if (m_details.isEmpty())
        return QRectF();
    const QRectF title = titleRect();
    // Rounded up as in labelHeights(), so title, gap and details add up to the total that
    // titleRect() centred.
    const qreal h = std::ceil(QFontMetricsF(detailsFont()).height());
    return QRectF(title.left(), title.bottom() + m_labelDetailSpacing, title.width(), h);
}

QString EffectButton::displayedTitle() const
{
    return displayedTitleLines().join(QLatin1Char('\n'));
}

QImage EffectButton::tintedIcon(const QColor &color, const QSize &pixelSize) const
{
    // The size is in device pixels, already multiplied by the screen's ratio in paintEvent(),
    // hence the scale of 1.0 below. A null image means that no icon is drawn.
    if (m_icon.isNull() || pixelSize.isEmpty())
        return QImage();
    // Vector icons are rendered at the drawn pixel size rather than scaled from a small bitmap.
    QImage scaled = ImageCatalog::renderedForDrawing(m_icon, QSizeF(pixelSize), 1.0);
    if (m_iconFillMode == 1)
        scaled = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(scaled, color);
    return scaled;
}

void EffectButton::addHighlightPulseAnimation()
{
    // A second call leaves the running pulse as it is, without restarting it.
    if (m_pulse)
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    // The phase climbs to 1 at 800 ms and is back at 0 at the end, so the endless loops join
    // without a jump.
    animation->setKeyValueAt(0.5, 1.0);
    animation->setEndValue(0.0);
    animation->setDuration(1600);
    animation->setLoopCount(-1);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_pulsePhase = v.toReal();
        update();
    });
    m_pulse = animation;
    animation->start();
}

void EffectButton::removeHighlightPulseAnimation()
{
    if (!m_pulse)
        return;
    m_pulse->stop();
    // Deleted from the event loop, so the pulse can be removed even while the animation is
    // delivering a value. Clearing the pointer at once makes hasHighlightPulseAnimation() answer
    // false right away.
    m_pulse->deleteLater();
    m_pulse = nullptr;
    m_pulsePhase = 0;
    update();
}

void EffectButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    // Without a tint of its own the button takes the application's.
    const QColor tint = m_tint.isValid() ? m_tint : CommonColorsHelper::generalAppTintColor();
    const QRectF plate = plateRect();
    if (plate.width() <= 2 || plate.height() <= 2)
        return;
    // Limited to half the shorter side: on a plate 12 high a radius of 8 becomes 6, giving round
    // ends.
    const qreal radius = qMin<qreal>(m_cornerRadius, qMin(plate.width(), plate.height()) / 2);

    // Shadow: a few widening rounded plates, offset and fading out.
    const qreal opacity = dark ? m_darkShadowOpacity : m_lightShadowOpacity;
    // The default radius of 4 gives 3 steps, growing by 2.4, 1.6 and 0.8. With an opacity of 0.15
    // their alphas are about 0.023, 0.047 and 0.07, so the overlapping layers are darkest next to
    // the plate. A radius of 0 still draws one layer.
    const int steps = qBound(1, int(std::ceil(m_shadowRadius / 1.5)), 6);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = m_shadowRadius * i / steps * 0.6;
        QColor c = shadowColor();
        c.setAlphaF(qBound(0.0, opacity / steps * 1.4 * (1.0 - (i - 1.0) / steps), 1.0));
        QPainterPath path;
        path.addRoundedRect(plate.translated(m_shadowOffset.width() * 0.5, m_shadowOffset.height() * 0.6)
                                .adjusted(-grow, -grow * 0.5, grow, grow),
                            radius + grow, radius + grow);
        p.fillPath(path, c);
    }

    // Plate.
    QColor fill;
    if (m_selected)
        fill = dark ? CommonColorsHelper::blendedColor(tint, 0.15, background) : tint;
    else if (dark)
        fill = CommonColorsHelper::blendedColor(
            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.1),
            m_darkBackgroundTintFactor * 0.35, tint);
    else
        fill = CommonColorsHelper::blendedColor(background, 0.05, tint);
    // A selected button shows no hover tint.
    if (!m_selected && m_hover)
        fill = CommonColorsHelper::blendedColor(fill, dark ? 0.08 : 0.06, tint);
    // Drawn only while the pointer is over the button: dragging off it with the mouse held takes
    // this shade away, dragging back restores it.
    if (m_pressed && m_pressInside)
        fill = CommonColorsHelper::blendedColor(fill, 0.12, dark ? QColor(0, 0, 0) : tint);
    QPainterPath platePath;
    platePath.addRoundedRect(plate, radius, radius);
    p.fillPath(platePath, fill);

    const qreal bevel = dark ? m_darkBevel : m_lightBevel;
    // White fades out from the top to the middle and black fades in from there to the bottom. A
    // strength of 0.2 gives alphas of 17 and 12; at 0 the plate stays flat.
    if (bevel > 0) {
        QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
        gradient.setColorAt(0.0, QColor(255, 255, 255, int(255 * qBound(0.0, bevel * 0.35, 1.0))));
        gradient.setColorAt(0.5, QColor(255, 255, 255, 0));
        gradient.setColorAt(1.0, QColor(0, 0, 0, int(255 * qBound(0.0, bevel * 0.25, 1.0))));
        p.fillPath(platePath, gradient);
    }
    QColor border = tint;
    // Alpha 0 leaves out the line around a selected plate.
    border.setAlphaF(m_selected ? 0.0 : (dark ? 0.35 : 0.22));
    if (border.alphaF() > 0) {
        p.setPen(QPen(border, 1.0));
        p.drawPath(platePath);
    }
    if (m_pulse) {
        // Between phase 0 and 1 the glow goes from alpha 0.25 and a width of 1.5 to alpha 0.8 and
        // a width of 4.
        QColor glow = tint;
        glow.setAlphaF(0.25 + 0.55 * m_pulsePhase);
        p.setPen(QPen(glow, 1.5 + 2.5 * m_pulsePhase));
        p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), radius, radius);
    }

    // The keyboard focus ring, in the highlight colour around the plate.
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        p.setPen(QPen(ring, 2.5));
        p.setBrush(Qt::NoBrush);
        // The inset of 1.25 is half the pen's width, which keeps the ring within the plate's edge.
        p.drawRoundedRect(plate.adjusted(1.25, 1.25, -1.25, -1.25), qMax<qreal>(0, radius - 1),
                          qMax<qreal>(0, radius - 1));
    }

    // Icon.
    const QColor content = m_selected ? background : (dark ? CommonColorsHelper::blendedColor(tint, 0.1, QColor(255, 255, 255)) : tint);
    const QRectF iconBox = iconRect();
    if (!iconBox.isEmpty()) {
        const qreal dpr = devicePixelRatioF();
        // Without an icon the box itself stands in for the icon's size, so no null size reaches
        // the scaling.
        const QSizeF fitted = TQDrawing_GeometryHelper::scaledRectInBounds(
                                  iconBox, m_icon.isNull() ? iconBox.size() : QSizeF(m_icon.size()))
                                  .size();
        // A fitted size of 20 by 20 on a screen with ratio 2 asks for 40 by 40 pixels, so the icon
        // is drawn sharp.
        QImage icon = tintedIcon(content, (fitted * dpr).toSize());
        if (!icon.isNull()) {
            icon.setDevicePixelRatio(dpr);
            const QRectF target = TQDrawing_GeometryHelper::scaledRectInBounds(iconBox, fitted);
            p.drawImage(target, icon);
        }
    }

    // Texts.
    const QColor titleColor = m_selected ? background : CommonColorsHelper::labelColor();
    QColor detailsColor = titleColor;
    detailsColor.setAlphaF(m_selected ? 0.75 : 0.55);
    const Qt::Alignment textAlign = (m_alignment == IconAtLeft ? Qt::AlignLeft : Qt::AlignHCenter)
                                    | Qt::AlignVCenter;
    if (!m_title.isEmpty()) {
        p.setFont(titleFont());
        p.setPen(titleColor);
        const QStringList lines = displayedTitleLines();
        const QRectF box = titleRect();
        // titleRect() is as high as all lines together, so two lines in 28 get 14 each.
        const qreal lineHeight = lines.isEmpty() ? 0.0 : box.height() / lines.size();
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(box.left(), box.top() + i * lineHeight, box.width(), lineHeight),
                       textAlign | Qt::TextSingleLine, lines.at(i));
    }
    if (!m_details.isEmpty()) {
        const QRectF box = detailsRect();
        p.setFont(detailsFont());
        p.setPen(detailsColor);
        // Elided in the middle, so the start and the end of the details stay readable.
        p.drawText(box, textAlign | Qt::TextSingleLine,
                   QFontMetricsF(detailsFont()).elidedText(m_details, Qt::ElideMiddle, box.width()));
    }
}

void EffectButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to QWidget, which ignores the press and so lets the parent have it.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_mouseUpAfterDown) {
        // The slot may open a menu and return only when that closes. The button is used again
        // afterwards, so a slot must not delete it directly. With m_pressed false the later
        // release sends no clicked().
        emit pressed();
        m_pressed = false;
        m_pressInside = false;
        update();
        return;
    }
    m_pressed = true;
    m_pressInside = true;
    update();
}

void EffectButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        // Qt keeps sending moves to the widget on which the button went down, so positions outside
        // it arrive here too.
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != m_pressInside) {
            m_pressInside = inside;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void EffectButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down clicks once; its repeats, like keys on a disabled button, go on to
        // QWidget.
        if (!event->isAutoRepeat() && isEnabled()) {
            // Accepted before the signal, so nothing has to be touched once the slots have run.
            event->accept();
            Q_EMIT clicked();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void EffectButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus ring depends on hasFocus(), so both focus handlers repaint.
    update();
}

void EffectButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void EffectButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Without a press that began here, or after one that pressed() already ended, there is nothing
    // to finish.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // The state is cleared before the signal, so a slot asking isPressed() gets false. A release
    // outside the button ends the press without a click.
    m_pressed = false;
    m_pressInside = false;
    update();
    if (inside)
        Q_EMIT clicked();
}

void EffectButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void EffectButton::leaveEvent(QEvent *event)
{
    // Drops the hover tint only; m_pressed is left to the press and release handlers.
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void EffectButton::changeEvent(QEvent *event)
{
    // Colours are looked up at each paint, so a repaint is enough to follow a change of palette or
    // style.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}
