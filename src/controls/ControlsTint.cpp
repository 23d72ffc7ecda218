/*
 * Answers the colours, images, texts and rectangles controls draw with, through free functions.
 * The lightness of the application palette's window colour decides between dark and light, which
 * selects one of two fixed colours; blending then shifts backgrounds towards a tint or their
 * inverse. No colour is cached, so a call reflects the palette of that moment. The state kept here
 * is the replaceable tint lookup.
 */
#include "ControlsTint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace {
std::function<QColor(const QWidget *)> &tintLookup()
{
    static std::function<QColor(const QWidget *)> lookup;
    return lookup;
}

qreal lightness(const QColor &color)
{
    // A weighted channel sum from 0 to 1 that ignores alpha; the grey 0x1e gives about 0.12 and so
    // counts as dark.
    const QColor c = color.toRgb();
    return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
}
} // namespace

namespace ControlsTint {

int userInterfaceAppearance()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    return lightness(window) < 0.5 ? 1 : 0;
}

bool isDarkAppearance()
{
    return userInterfaceAppearance() == 1;
}

bool widgetIsDark(const QWidget *widget)
{
    if (!widget)
        return isDarkAppearance();
    return lightness(widget->palette().color(QPalette::Window)) < 0.5;
}

QColor predominentBackgroundColor()
{
    return isDarkAppearance() ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xff, 0xff, 0xff);
}

QColor invertedPredominantBackgroundColor()
{
    const QColor bg = predominentBackgroundColor();
    // White turns into black in light appearance, and 30 per channel into 225 in dark. The result
    // is opaque.
    return QColor(255 - bg.red(), 255 - bg.green(), 255 - bg.blue());
}

QColor predominantBackgroundColorShiftedToInvertedByFactor(qreal factor)
{
    return blendedColor(predominentBackgroundColor(), factor, invertedPredominantBackgroundColor());
}

QColor labelColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 217) : QColor(0, 0, 0, 217);
}

QColor secondaryLabelColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 128);
}

QColor primarySeparatorColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 46) : QColor(0, 0, 0, 46);
}

QColor generalAppTintColor()
{
    return isDarkAppearance() ? QColor(0x4f, 0x9c, 0xc9) : QColor(0x2f, 0x7a, 0xa8);
}

QColor tableViewBackgroundColorForTintColor(const QColor &tint)
{
    const QColor base = predominentBackgroundColor();
    return tint.isValid() ? blendedColor(base, isDarkAppearance() ? 0.03 : 0.015, tint) : base;
}

QColor alternatingTableViewBackgroundColorForTintColor(const QColor &tint)
{
    // Untinted alternate rows still differ from the plain ones: in light appearance white moves
    // 3.5 % towards black, to about 246 per channel, before a tint is mixed in.
    const QColor shifted = predominantBackgroundColorShiftedToInvertedByFactor(
        isDarkAppearance() ? 0.05 : 0.035);
    return tint.isValid() ? blendedColor(shifted, isDarkAppearance() ? 0.06 : 0.04, tint)
                          : shifted;
}

QColor blendedColor(const QColor &color, qreal fraction, const QColor &other)
{
    // An invalid side yields the other colour unchanged, whatever the fraction; two invalid
    // colours give an invalid one.
    if (!color.isValid())
        return other;
    if (!other.isValid())
        return color;
    const qreal f = std::clamp(fraction, 0.0, 1.0);
    const QColor a = color.toRgb();
    const QColor b = other.toRgb();
    // With f 0.25, channels of 0.2 and 0.6 mix to 0.75 * 0.2 + 0.25 * 0.6 = 0.3.
    auto mix = [f](qreal x, qreal y) { return float((1.0 - f) * x + f * y); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QColor colorWithAlpha(const QColor &color, qreal alpha)
{
    QColor c = color;
    // Replaces the colour's own alpha rather than scaling it: a colour at alpha 217 asked for 0.25
    // ends at 0.25.
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

QColor tintColorIfAvailableOrNull(const QWidget *widget)
{
    if (!widget)
        return QColor();
    if (tintLookup())
        return tintLookup()(widget);
    return QColor();
}

QColor tintColorIfAvailableOrDefaultColor(const QWidget *widget)
{
    const QColor tint = tintColorIfAvailableOrNull(widget);
    return tint.isValid() ? tint : generalAppTintColor();
}

void setTintLookupForTesting(std::function<QColor(const QWidget *)> lookup)
{
    tintLookup() = std::move(lookup);
}

QImage colorizedImage(const QImage &image, const QColor &color)
{
    if (image.isNull() || !color.isValid())
        return image.copy();
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&result);
    // SourceIn keeps the fill only where the image already has alpha, so the shape survives and
    // its own colours are lost. A half-transparent pixel becomes the colour at half strength.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(result.rect(), color);
    return result;
}

QImage imageNamed(const QString &name, const QSize &size)
{
    Q_UNUSED(name)
    Q_UNUSED(size)
    return QImage();
}

QRectF scaledRectInBounds(const QRectF &bounds, const QSizeF &size)
{
    // A zero or negative side leaves no proportions to keep, so callers get a zero-sized rectangle
    // at the centre.
    if (size.isEmpty() || bounds.isEmpty())
        return QRectF(bounds.center(), QSizeF(0, 0));
    // Small sizes are enlarged too: in bounds of 50 x 50 both 200 x 100 and 10 x 5 become 50 x 25,
    // placed 12.5 below the top.
    const QSizeF scaled = size.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRectF(bounds.center().x() - scaled.width() / 2,
                  bounds.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
}

QRectF fittedRectInBounds(const QRectF &bounds, const QSizeF &size)
{
    if (size.isEmpty() || bounds.isEmpty())
        return QRectF(bounds.center(), QSizeF(0, 0));
    QSizeF fitted = size;
    // One side too long is enough to scale both. In bounds of 50 x 50, 200 x 100 shrinks to 50 x
    // 25, while 10 x 5 keeps its size and sits at (20, 22.5).
    if (fitted.width() > bounds.width() || fitted.height() > bounds.height())
        fitted = size.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRectF(bounds.center().x() - fitted.width() / 2,
                  bounds.center().y() - fitted.height() / 2, fitted.width(), fitted.height());
}

QString appText(const QString &key, const QString &fallback)
{
    Q_UNUSED(key)
    return fallback;
}

QString coreText(const QString &key, const QString &table, const QString &fallback)
{
    Q_UNUSED(key)
    Q_UNUSED(table)
    return fallback;
}

} // namespace ControlsTint

#include <QApplication>

QFont ControlsTint::systemFontOfSize(qreal size, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // QFont rejects pixel sizes of zero or less, hence the floor of 1: 0.3 becomes 1, and 12.5
    // rounds to 13.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(weight);
    return font;
}

#include <QAbstractScrollArea>

int ControlsTint::checkIfViewIsClippedBySuperViews(const QWidget *view)
{
    if (!view || !view->parentWidget())
        return 0;
    // Climbs from the parent up to and including the enclosing window, then stops, since a window
    // is not clipped by the widget that owns it.
    for (const QWidget *ancestor = view->parentWidget(); ancestor;
         ancestor = ancestor->isWindow() ? nullptr : ancestor->parentWidget()) {
        const QRect area = ancestor->rect();
        const QRect mine(view->mapTo(ancestor, QPoint(0, 0)), view->size());
        // The first ancestor that does not hold the view whole decides the answer. In a parent 100
        // high, a view 20 high at y 90 gives 1 and at y 100 gives 2.
        if (!area.contains(mine))
            return area.intersects(mine) ? 1 : 2;
    }
    return 0;
}
