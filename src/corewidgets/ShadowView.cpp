/*
 * Two kinds of soft shadow are painted here. The widget fills itself with a linear gradient whose
 * stops follow alphaAtDistance; its setters store a value and call update(), and paintEvent works
 * out the rest on each paint. The static paintRoundedRectShadow needs no widget: it draws a pixmap
 * built by blurredRoundedRect, which blurs a grayscale mask and then tints it, and keeps the
 * result in a cache shared by all callers.
 */
#include "corewidgets/ShadowView.h"

#include <QCache>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

ShadowView::ShadowView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt fills no background first, so the translucent gradient blends with whatever lies beneath
    // the strip.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(frame);
}

ShadowView::~ShadowView()
{
    teardown();
}

void ShadowView::teardown() {}

// The value is stored unchecked; alphaAtDistance treats a number outside the enum as the linear
// fade.
void ShadowView::setType(int type)
{
    if (type == m_type)
        return;
    m_type = type;
    update();
}

void ShadowView::setDirection(int direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    update();
}

void ShadowView::setShadowOpacity(qreal opacity)
{
    // Clamping comes before the comparison, so setting 1.5 on a view already at 1.0 causes no
    // repaint.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

void ShadowView::setShadowPlatformColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

// Each curve runs from 1 at the dark edge to 0 at the far edge and differs only in between. At
// distance 0.25 the linear fade gives 0.75, the quadratic 0.56, the soft 0.84 and the inner shadow
// 0.42.
qreal ShadowView::alphaAtDistance(int type, qreal distance)
{
    const qreal d = std::clamp(distance, 0.0, 1.0);
    switch (type) {
    case QuadraticType:
        return (1 - d) * (1 - d);
    case SoftType:
        return 1 - (d * d * (3 - 2 * d));
    case InnerShadowType:
        return (1 - d) * (1 - d) * (1 - d);
    default:
        return 1 - d;
    }
}

void ShadowView::paintEvent(QPaintEvent *)
{
    if (!m_color.isValid() || m_opacity <= 0 || width() <= 0 || height() <= 0)
        return;
    QPointF dark;
    QPointF light;
    const QRectF r = rect();
    switch (m_direction) {
    case FromBottom:
        dark = QPointF(0, r.bottom() + 1);
        light = QPointF(0, r.top());
        break;
    case FromLeft:
        dark = QPointF(r.left(), 0);
        light = QPointF(r.right() + 1, 0);
        break;
    case FromRight:
        dark = QPointF(r.right() + 1, 0);
        light = QPointF(r.left(), 0);
        break;
    default:
        dark = QPointF(0, r.top());
        light = QPointF(0, r.bottom() + 1);
        break;
    }
    QLinearGradient gradient(dark, light);
    // A gradient blends in straight lines between its stops, so the curve is sampled at nine
    // points; two stops would turn every type into the linear fade.
    constexpr int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        QColor c = m_color;
        // The colour's own alpha, the opacity and the curve multiply: a colour of alpha 0.5 at
        // opacity 0.3 starts at 0.15 on the dark edge.
        c.setAlphaF(float(std::clamp(m_color.alphaF() * m_opacity * alphaAtDistance(m_type, t),
                                     0.0, 1.0)));
        gradient.setColorAt(t, c);
    }
    QPainter painter(this);
    painter.fillRect(r, gradient);
}

namespace {

// One pass of a box blur over the rows (horizontal) or columns of an 8-bit alpha image.
void boxBlurPass(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    // The line is copied first because the results are written back in place; otherwise later
    // windows would sum pixels that are already blurred.
    std::vector<int> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = horizontal ? image.scanLine(line)[i] : image.scanLine(i)[line];
        // The sum for pixel 0 counts positions before the start as the first pixel, and the loop
        // below repeats the last pixel past the end in the same way. The line must hold at least
        // one pixel.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += source[size_t(std::clamp(i, 0, length - 1))];
        for (int i = 0; i < length; ++i) {
            const uchar value = uchar(sum / window);
            if (horizontal)
                image.scanLine(line)[i] = value;
            else
                image.scanLine(i)[line] = value;
            sum += source[size_t(std::min(i + radius + 1, length - 1))];
            sum -= source[size_t(std::max(i - radius, 0))];
        }
    }
}

QPixmap blurredRoundedRect(const QSize &size, qreal cornerRadius, qreal blurRadius,
                           const QColor &color, int padding)
{
    QImage mask(size + QSize(2 * padding, 2 * padding), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        // The inner block ends this painter before the blur reads and writes the mask's pixels
        // directly.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(padding, padding, size.width(), size.height()), cornerRadius,
                            cornerRadius);
        p.fillPath(path, Qt::white);
    }
    // Three box passes come close to a gaussian of the blur radius.
    const int boxRadius = std::max(1, int(blurRadius / 1.5 + 0.5));
    if (blurRadius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurPass(mask, boxRadius, true);
            boxBlurPass(mask, boxRadius, false);
        }
    }
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const float alpha = color.alphaF();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *m = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // The premultiplied format wants each channel already scaled by the alpha. With red
            // 200, colour alpha 0.5 and mask value 101, a is about 0.198, which stores red 39 and
            // alpha 50.
            const float a = alpha * float(m[x]) / 255.0f;
            out[x] = qRgba(int(color.red() * a), int(color.green() * a), int(color.blue() * a),
                           int(255 * a));
        }
    }
    return QPixmap::fromImage(shadow);
}

} // namespace

void ShadowView::paintRoundedRectShadow(QPainter &painter, const QRectF &rect, qreal cornerRadius,
                                        qreal blurRadius, const QColor &color,
                                        const QPointF &offset)
{
    if (!color.isValid() || color.alpha() == 0 || rect.width() < 1 || rect.height() < 1)
        return;
    // Each entry has the default cost of 1, so at most 64 pixmaps are kept. The cache has no lock,
    // so calls must stay on one thread.
    static QCache<QString, QPixmap> cache(64);
    const QSize size = rect.size().toSize();
    const int padding = int(std::ceil(blurRadius * 2)) + 1;
    // The key holds everything that shapes the pixels; position and offset are left out because
    // they only move the drawing. A 200 by 80 card with corner 8, blur 6 and black at alpha 64
    // gives 200x80/8/6/40000000.
    const QString key = QStringLiteral("%1x%2/%3/%4/%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(cornerRadius)
                            .arg(blurRadius)
                            .arg(color.rgba(), 0, 16);
    QPixmap *pixmap = cache.object(key);
    if (!pixmap) {
        pixmap = new QPixmap(blurredRoundedRect(size, cornerRadius, blurRadius, color, padding));
        // The cache takes ownership and may delete the pixmap on a later insert, so the pointer
        // must not be kept beyond this call.
        cache.insert(key, pixmap);
    }
    // The shape begins one padding inside the pixmap, so the pixmap starts that much further up
    // and left.
    painter.drawPixmap(rect.topLeft() + offset - QPointF(padding, padding), *pixmap);
}
