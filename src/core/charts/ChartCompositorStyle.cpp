#include "ChartCompositorStyle.h"

#include "core/configuration/BaseConfiguration.h"

ChartCompositorStyle::ChartCompositorStyle()
    : m_background(QColor(0xfa, 0xf8, 0xf4))
    , m_fills{QColor(0xd9, 0xe6, 0xf5), QColor(0xf6, 0xdd, 0xe4), QColor(0xee, 0xee, 0xe8)}
    , m_boxStroke(QColor(0x8a, 0x86, 0x7e))
    , m_line(QColor(0x9a, 0x96, 0x8e))
    , m_text(QColor(0x22, 0x22, 0x22))
    , m_secondaryText(QColor(0x5e, 0x5a, 0x54))
{
    m_font.setPointSizeF(10);
}

ChartCompositorStyle ChartCompositorStyle::darkStyle()
{
    ChartCompositorStyle s;
    s.m_background = QColor(0x22, 0x23, 0x26);
    s.m_fills[0] = QColor(0x2c, 0x3e, 0x55);
    s.m_fills[1] = QColor(0x55, 0x33, 0x3e);
    s.m_fills[2] = QColor(0x3a, 0x3b, 0x3f);
    s.m_boxStroke = QColor(0x88, 0x8a, 0x90);
    s.m_line = QColor(0x80, 0x82, 0x88);
    s.m_text = QColor(0xee, 0xee, 0xee);
    s.m_secondaryText = QColor(0xb0, 0xb2, 0xb8);
    return s;
}

QColor ChartCompositorStyle::boxFillColorForGender(int gender) const
{
    return m_fills[(gender == 0 || gender == 1) ? gender : 2];
}

void ChartCompositorStyle::setBoxFillColorForGender(int gender, const QColor &c)
{
    m_fills[(gender == 0 || gender == 1) ? gender : 2] = c;
}

ChartCompositorStyle ChartCompositorStyle::styleFromConfiguration(const BaseConfiguration *configuration)
{
    ChartCompositorStyle s = configuration
                                 && configuration->value(QStringLiteral("darkAppearance")).toBool()
                             ? darkStyle()
                             : ChartCompositorStyle();
    if (!configuration)
        return s;
    auto color = [&](const char *key, QColor *target) {
        const QColor c(configuration->value(QString::fromLatin1(key)).toString());
        if (c.isValid())
            *target = c;
    };
    color("backgroundColor", &s.m_background);
    color("maleBoxColor", &s.m_fills[0]);
    color("femaleBoxColor", &s.m_fills[1]);
    color("lineColor", &s.m_line);
    color("textColor", &s.m_text);
    const double size = configuration->value(QStringLiteral("fontSize")).toDouble();
    if (size >= 4 && size <= 72)
        s.m_font.setPointSizeF(size);
    const QString family = configuration->value(QStringLiteral("fontFamily")).toString();
    if (!family.isEmpty())
        s.m_font.setFamily(family);
    return s;
}
