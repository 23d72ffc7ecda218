/*
 * Holds a chart's palette and font and builds them in layers. The constructor gives light
 * defaults, darkStyle() replaces the colours on top of them, and styleFromConfiguration() starts
 * from a theme's style and lays the configured values over it. The box fills share an array of
 * three slots, which the gender accessors reach through fillIndex() while the configuration reader
 * counts through them in the same order.
 */
#include "ChartCompositorStyle.h"

#include "ChartCompositorTheme.h"

#include "core/configuration/BaseConfiguration.h"

ChartCompositorStyle::ChartCompositorStyle()
    : m_background(QColor(0xfa, 0xf8, 0xf4))
    , m_fills{ChartFillSettings(QColor(0xd9, 0xe6, 0xf5)), ChartFillSettings(QColor(0xf6, 0xdd, 0xe4)),
              ChartFillSettings(QColor(0xee, 0xee, 0xe8))}
    , m_boxStroke(QColor(0x8a, 0x86, 0x7e))
    , m_line(QColor(0x9a, 0x96, 0x8e))
    , m_text(QColor(0x22, 0x22, 0x22))
    , m_secondaryText(QColor(0x5e, 0x5a, 0x54))
{
}

QFont ChartCompositorStyle::font() const
{
    QFont font;
    if (!m_fontFamily.isEmpty())
        font.setFamily(m_fontFamily);
    font.setPointSizeF(m_fontSize);
    return font;
}

void ChartCompositorStyle::setFont(const QFont &f)
{
    // Only a family set explicitly on the font is kept; otherwise the stored one is cleared and
    // font() falls back to the default family.
    m_fontFamily = f.resolveMask() & QFont::FamilyResolved ? f.family() : QString();
    // A font sized in pixels reports a point size of -1, so the earlier size stays.
    if (f.pointSizeF() > 0)
        m_fontSize = f.pointSizeF();
}

ChartCompositorStyle ChartCompositorStyle::darkStyle()
{
    ChartCompositorStyle s;
    s.m_background = QColor(0x22, 0x23, 0x26);
    s.m_fills[0] = ChartFillSettings(QColor(0x2c, 0x3e, 0x55));
    s.m_fills[1] = ChartFillSettings(QColor(0x55, 0x33, 0x3e));
    s.m_fills[2] = ChartFillSettings(QColor(0x3a, 0x3b, 0x3f));
    s.m_boxStroke = QColor(0x88, 0x8a, 0x90);
    s.m_line = QColor(0x80, 0x82, 0x88);
    s.m_text = QColor(0xee, 0xee, 0xee);
    s.m_secondaryText = QColor(0xb0, 0xb2, 0xb8);
    return s;
}

namespace {
int fillIndex(int gender)
{
    // Any value but 0 and 1, negative ones included, lands in slot 2, which keeps the index inside
    // the array.
    return (gender == 0 || gender == 1) ? gender : 2;
}
} // namespace

const ChartFillSettings &ChartCompositorStyle::boxFillSettingsForGender(int gender) const
{
    return m_fills[fillIndex(gender)];
}

void ChartCompositorStyle::setBoxFillSettingsForGender(int gender, const ChartFillSettings &fill)
{
    m_fills[fillIndex(gender)] = fill;
}

QColor ChartCompositorStyle::boxFillColorForGender(int gender) const
{
    const ChartFillSettings &fill = m_fills[fillIndex(gender)];
    if (fill.fillType() == ChartFillSettings::NoFill)
        return Qt::transparent;
    if (fill.fillType() == ChartFillSettings::SolidColorFill)
        return fill.solidColor();
    // What remains is neither empty nor solid: its first colour stands for the whole, or the solid
    // colour if its list is empty.
    const QList<QColor> colours = fill.allColors();
    return colours.isEmpty() ? fill.solidColor() : colours.first();
}

void ChartCompositorStyle::setBoxFillColorForGender(int gender, const QColor &c)
{
    m_fills[fillIndex(gender)] = ChartFillSettings(c);
}

ChartCompositorStyle ChartCompositorStyle::styleFromConfiguration(const BaseConfiguration *configuration,
                                                                 const QString &themeIdentifier)
{
    const bool dark = configuration && configuration->value(QStringLiteral("darkAppearance")).toBool();
    ChartCompositorStyle s = ChartCompositorTheme::themeWithIdentifier(themeIdentifier).style(dark);
    if (!configuration)
        return s;
    auto color = [&](const char *key, QColor *target) {
        // Text that names no colour gives an invalid QColor, and the target then keeps its value.
        const QColor c(configuration->value(QString::fromLatin1(key)).toString());
        if (c.isValid())
            *target = c;
    };
    color("backgroundColor", &s.m_background);
    // A fill chosen in the fill control, else a plain colour that overrides the theme's.
    int gender = 0;
    // The key order must match fillIndex(): male 0, female 1, other 2.
    for (const char *key : {"maleBoxFill", "femaleBoxFill", "otherBoxFill"}) {
        const QVariantMap fill = configuration->value(QString::fromLatin1(key)).toMap();
        if (!fill.isEmpty())
            s.m_fills[gender] = ChartFillSettings::fromVariantMap(fill);
        ++gender;
    }
    gender = 0;
    for (const char *key : {"maleBoxColor", "femaleBoxColor"}) {
        // Starts invalid on each round, so one gender's colour can't carry over to the next.
        QColor c;
        color(key, &c);
        if (c.isValid())
            s.m_fills[gender] = ChartFillSettings(c);
        ++gender;
    }
    color("lineColor", &s.m_line);
    color("textColor", &s.m_text);
    const double size = configuration->value(QStringLiteral("fontSize")).toDouble();
    // Text that isn't a number converts to 0 and fails this test, as 3 or 80 would; 12 replaces
    // the theme's size.
    if (size >= 4 && size <= 72)
        s.m_fontSize = size;
    const QString family = configuration->value(QStringLiteral("fontFamily")).toString();
    if (!family.isEmpty())
        s.m_fontFamily = family;
    return s;
}
