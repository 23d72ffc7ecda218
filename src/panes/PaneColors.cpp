#include "panes/PaneColors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {
const char *const kTintProperty = "alrCustomTintColor";
}

namespace PaneColors {

QColor predominantBackgroundColor()
{
    return QApplication::palette().color(QPalette::Window);
}

QColor invertedPredominantBackgroundColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QColor predominantBackgroundColorShiftedToInvertedByFactor(double factor)
{
    return blended(predominantBackgroundColor(), factor, invertedPredominantBackgroundColor());
}

bool isDarkAppearance()
{
    return predominantBackgroundColor().lightnessF() < 0.5;
}

QColor blended(const QColor &color, double fraction, const QColor &other)
{
    if (!color.isValid())
        return other;
    if (!other.isValid())
        return color;
    const QColor a = color.toRgb();
    const QColor b = other.toRgb();
    auto mix = [fraction](double x, double y) { return (1.0 - fraction) * x + fraction * y; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

QColor customTintColor(const QWidget *view)
{
    if (!view)
        return {};
    const QVariant value = view->property(kTintProperty);
    return value.isValid() ? value.value<QColor>() : QColor();
}

void setCustomTintColor(QWidget *view, const QColor &color)
{
    if (view)
        view->setProperty(kTintProperty, color.isValid() ? QVariant(color) : QVariant());
}

QColor tintColorIfAvailableOrNull(const QWidget *view)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        const QColor color = customTintColor(w);
        if (color.isValid())
            return color;
    }
    return {};
}

QColor defaultTintColor()
{
    return QColor::fromRgbF(0.2f, 0.45f, 0.75f);
}

QColor tintColorIfAvailableOrDefaultColor(const QWidget *view)
{
    const QColor color = tintColorIfAvailableOrNull(view);
    return color.isValid() ? color : defaultTintColor();
}

} // namespace PaneColors
