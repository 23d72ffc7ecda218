#include "CommonColorsHelper.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {
int g_knownAppearance = -1; // -1: not evaluated yet

qreal clamp01(qreal v)
{
    return std::clamp(v, 0.0, 1.0);
}
} // namespace

int CommonColorsHelper::evaluateUserInterfaceAppearance()
{
    const qint64 forced =
        UserDefaults::standardUserDefaults().integerForKey(AppAppearanceDefaultsKey);
    if (forced == 1)
        return Light;
    if (forced == 2)
        return Dark;
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    return lightnessOfColor(window) < 0.5 ? Dark : Light;
}

int CommonColorsHelper::userInterfaceAppearance()
{
    if (g_knownAppearance < 0)
        g_knownAppearance = evaluateUserInterfaceAppearance();
    return g_knownAppearance;
}

void CommonColorsHelper::userInterfaceAppearanceChanged()
{
    const int previous = g_knownAppearance;
    g_knownAppearance = evaluateUserInterfaceAppearance();
    // Nobody has drawn with an appearance before the first evaluation, so there is nothing
    // to redraw then.
    if (previous >= 0 && previous != g_knownAppearance)
        NotificationCenter::defaultCenter().postNotification(
            UserInterfaceAppearanceDidChangeNotification, nullptr,
            {{QStringLiteral("userInterfaceAppearance"), g_knownAppearance}});
}

QColor CommonColorsHelper::predominentBackgroundColor()
{
    return isDarkAppearance() ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xff, 0xff, 0xff);
}

QColor CommonColorsHelper::invertedPredominantBackgroundColor()
{
    const QColor bg = predominentBackgroundColor();
    return QColor(255 - bg.red(), 255 - bg.green(), 255 - bg.blue());
}

QColor CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(qreal factor)
{
    return blendedColor(predominentBackgroundColor(), factor,
                        invertedPredominantBackgroundColor());
}

QColor CommonColorsHelper::labelColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 217) : QColor(0, 0, 0, 217);
}

QColor CommonColorsHelper::secondaryLabelColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 128);
}

QColor CommonColorsHelper::tertiaryLabelColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 64) : QColor(0, 0, 0, 66);
}

QColor CommonColorsHelper::tertiarySeparatorColor()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26);
}

QColor CommonColorsHelper::generalAppTintColor()
{
    return isDarkAppearance() ? QColor(0x4f, 0x9c, 0xc9) : QColor(0x2f, 0x7a, 0xa8);
}

QColor CommonColorsHelper::blendedColor(const QColor &color, qreal fraction, const QColor &other)
{
    if (!color.isValid())
        return other;
    if (!other.isValid())
        return color;
    const qreal f = clamp01(fraction);
    const QColor a = color.toRgb();
    const QColor b = other.toRgb();
    auto mix = [f](qreal x, qreal y) { return (1.0 - f) * x + f * y; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())),
                            float(mix(a.alphaF(), b.alphaF())));
}

QColor CommonColorsHelper::colorWithAlpha(const QColor &color, qreal alpha)
{
    QColor c = color;
    c.setAlphaF(float(clamp01(alpha)));
    return c;
}

qreal CommonColorsHelper::lightnessOfColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return clamp01(0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF());
}
