#include "CommonColorsHelper.h"
#include "ColorText.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QGuiApplication>
#include <QPalette>

#include <QHash>
#include <QRegularExpression>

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

// Colours of persons

namespace {

struct GenderColorEntry
{
    const char *key;
    QRgb light;
    QRgb dark;
};

const GenderColorEntry &genderColorEntry(CommonColorsHelper::GenderColor color)
{
    static const GenderColorEntry entries[] = {
        {"manColor", 0xFF9CC3EC, 0xFF2F5A8C},
        {"womanColor", 0xFFF2B3CB, 0xFF8A3D5C},
        {"unknownGenderColor", 0xFFD6D6D6, 0xFF5C5C5C},
        {"intersexGenderColor", 0xFFCDB8EA, 0xFF5E4A84},
        {"childColor", 0xFFBEE0B6, 0xFF3F6B3A},
    };
    const int index = std::clamp(int(color), 0, int(std::size(entries)) - 1);
    return entries[index];
}

QHash<QString, QColor> &genderColorCache()
{
    static QHash<QString, QColor> cache;
    return cache;
}

constexpr CommonColorsHelper::GenderColor allGenderColors[] = {
    CommonColorsHelper::ManColor, CommonColorsHelper::WomanColor,
    CommonColorsHelper::UnknownGenderColor, CommonColorsHelper::IntersexColor,
    CommonColorsHelper::ChildColor};

} // namespace

QString CommonColorsHelper::defaultsKeyForGenderColor(GenderColor color, bool dark)
{
    return QLatin1String(genderColorEntry(color).key)
           + (dark ? QStringLiteral("Dark") : QStringLiteral("Light"));
}

QColor CommonColorsHelper::standardGenderColor(GenderColor color, bool dark)
{
    const GenderColorEntry &entry = genderColorEntry(color);
    return QColor::fromRgba(dark ? entry.dark : entry.light);
}

QColor ColorText::colorFromArgbString(const QString &text)
{
    static const QRegularExpression argb(QStringLiteral("^#[0-9A-Fa-f]{8}$"));
    return argb.match(text).hasMatch() ? QColor::fromString(text) : QColor();
}

QColor CommonColorsHelper::genderColor(GenderColor color, bool dark)
{
    const QString key = defaultsKeyForGenderColor(color, dark);
    QHash<QString, QColor> &cache = genderColorCache();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QColor value = ColorText::colorFromArgbString(UserDefaults::standardUserDefaults().stringForKey(key).trimmed());
    if (!value.isValid())
        value = standardGenderColor(color, dark);
    cache.insert(key, value);
    return value;
}

QColor CommonColorsHelper::colorForGender(int gender)
{
    GenderColor color = UnknownGenderColor;
    if (gender == 0)
        color = ManColor;
    else if (gender == 1)
        color = WomanColor;
    else if (gender == 3)
        color = IntersexColor;
    return genderColor(color, isDarkAppearance());
}

QColor CommonColorsHelper::childColor()
{
    return genderColor(ChildColor, isDarkAppearance());
}

void CommonColorsHelper::resetColorCache()
{
    genderColorCache().clear();
}

void CommonColorsHelper::setStandardColorsOverwritingExistingColors(bool overwrite)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    for (GenderColor color : allGenderColors) {
        for (bool dark : {false, true}) {
            const QString key = defaultsKeyForGenderColor(color, dark);
            if (overwrite || defaults.objectIsMissing(key))
                defaults.setString(key, standardGenderColor(color, dark).name(QColor::HexArgb));
        }
    }
    resetColorCache();
}
