/*
 * Builds the fixed list of chart themes once and turns a theme's palette into a chart style or a
 * small preview picture. Lookup by identifier walks that shared list and falls back to its first
 * entry, so the order in which the list is filled matters. A theme keeps two palettes but one
 * corner radius: style() copies the chosen palette into a fresh style, while the thumbnail paints
 * straight from the light one. The classic entry takes its colours from the style class itself;
 * the others spell theirs out.
 */
#include "ChartCompositorTheme.h"

#include "platform/L10n.h"

#include <QPainter>
#include <QPainterPath>

namespace {

ChartFillSettings gradient(const QColor &from, const QColor &to)
{
    ChartFillSettings fill;
    fill.setFillType(ChartFillSettings::LinearGradientFill);
    fill.setColorSteps({{from, 0}, {to, 1}});
    // At 90 degrees brushForRect() runs the gradient upwards, so the colour named from lies at the
    // bottom edge and the colour named to at the top.
    fill.setLinearGradientAngle(90);
    return fill;
}

// The fill's constructor from a colour is explicit, so a bare QColor could not stand where a
// palette's brace list expects a fill.
ChartFillSettings solid(const QColor &c)
{
    return ChartFillSettings(c);
}

} // namespace

// Keeps the nameKey pointer itself, not a copy of its characters, so the key has to outlive the
// theme. The string literals passed in allThemes() do.
ChartCompositorTheme::ChartCompositorTheme(const QString &identifier, const char *nameKey,
                                           const Palette &light, const Palette &dark,
                                           double cornerRadius, bool ownBackground)
    : m_identifier(identifier)
    , m_nameKey(nameKey)
    , m_light(light)
    , m_dark(dark)
    , m_cornerRadius(cornerRadius)
    , m_ownBackground(ownBackground)
{
}

const QList<ChartCompositorTheme> &ChartCompositorTheme::allThemes()
{
    // The lambda runs once, on the first call. Later calls get the same constant list, which is
    // why references to its themes can be handed out and kept.
    static const QList<ChartCompositorTheme> themes = [] {
        const ChartCompositorStyle light;
        const ChartCompositorStyle dark = ChartCompositorStyle::darkStyle();
        // Fills the palette by position, so the order here must follow Palette's members. Genders
        // 0, 1 and 2 go to male, female and other, the same numbers styleOfPalette() uses on the
        // way back.
        const auto paletteOf = [](const ChartCompositorStyle &s) {
            return Palette{s.predominantBackgroundColor(), s.boxFillSettingsForGender(0),
                           s.boxFillSettingsForGender(1), s.boxFillSettingsForGender(2),
                           s.boxStrokeColor(), s.lineColor(), s.textColor(), s.secondaryTextColor()};
        };
        QList<ChartCompositorTheme> list;
        // Has to stay the first entry, because themeWithIdentifier() answers the first one for an
        // unknown identifier. It is also the one theme that passes false for a background of its
        // own.
        list << ChartCompositorTheme(ClassicIdentifier, "_ChartTheme_Classic", paletteOf(light),
                                     paletteOf(dark), light.boxCornerRadius(), false);
        // The two brace lists are the light and the dark palette: background, three box fills,
        // stroke, line, text and secondary text. Exchanging two plain colours still compiles, so
        // the order needs care when editing. The corner radius and the background flag follow.
        list << ChartCompositorTheme(
            QStringLiteral("Parchment"), "_ChartTheme_Parchment",
            {QColor(0xf3, 0xea, 0xd6), solid(QColor(0xe4, 0xd5, 0xb7)), solid(QColor(0xec, 0xcf, 0xbf)),
             solid(QColor(0xe8, 0xe0, 0xcc)), QColor(0x7a, 0x5c, 0x3a), QColor(0x8c, 0x6e, 0x4a),
             QColor(0x3b, 0x2a, 0x18), QColor(0x6b, 0x55, 0x3c)},
            {QColor(0x2e, 0x26, 0x1d), solid(QColor(0x4a, 0x3d, 0x2c)), solid(QColor(0x55, 0x39, 0x30)),
             solid(QColor(0x42, 0x3a, 0x30)), QColor(0xa8, 0x8c, 0x66), QColor(0x9c, 0x82, 0x60),
             QColor(0xf0, 0xe6, 0xd2), QColor(0xc8, 0xb8, 0x9c)},
            2, true);
        // The first colour of each gradient is the lighter one in both palettes, so the boxes
        // brighten towards their bottom edge.
        list << ChartCompositorTheme(
            QStringLiteral("Ocean"), "_ChartTheme_Ocean",
            {QColor(0xe8, 0xf2, 0xf7), gradient(QColor(0xd4, 0xe9, 0xf7), QColor(0xa9, 0xcf, 0xea)),
             gradient(QColor(0xd8, 0xf0, 0xec), QColor(0xa6, 0xd8, 0xcf)),
             gradient(QColor(0xe6, 0xee, 0xf2), QColor(0xc8, 0xd6, 0xde)), QColor(0x2f, 0x6a, 0x8c),
             QColor(0x4a, 0x86, 0xa8), QColor(0x12, 0x2c, 0x3c), QColor(0x3c, 0x5c, 0x70)},
            {QColor(0x10, 0x22, 0x30), gradient(QColor(0x1f, 0x4a, 0x6a), QColor(0x16, 0x36, 0x50)),
             gradient(QColor(0x1c, 0x52, 0x4c), QColor(0x14, 0x3c, 0x38)),
             gradient(QColor(0x26, 0x36, 0x42), QColor(0x1c, 0x28, 0x32)), QColor(0x6a, 0xa8, 0xcc),
             QColor(0x5a, 0x94, 0xb8), QColor(0xe6, 0xf2, 0xf8), QColor(0xa8, 0xc4, 0xd4)},
            10, true);
        list << ChartCompositorTheme(
            QStringLiteral("Meadow"), "_ChartTheme_Meadow",
            {QColor(0xf0, 0xf5, 0xe8), solid(QColor(0xd2, 0xe6, 0xc4)), solid(QColor(0xf2, 0xe2, 0xb6)),
             solid(QColor(0xe2, 0xe8, 0xd8)), QColor(0x5a, 0x7a, 0x44), QColor(0x6e, 0x8c, 0x58),
             QColor(0x22, 0x33, 0x18), QColor(0x52, 0x63, 0x44)},
            {QColor(0x1c, 0x24, 0x18), solid(QColor(0x34, 0x4a, 0x2a)), solid(QColor(0x4e, 0x46, 0x24)),
             solid(QColor(0x30, 0x36, 0x2a)), QColor(0x8a, 0xac, 0x70), QColor(0x7c, 0x9c, 0x64),
             QColor(0xea, 0xf2, 0xe0), QColor(0xb4, 0xc4, 0xa4)},
            8, true);
        // Even the palette for light mode has a dark background with near-white text; the one for
        // dark mode goes darker still.
        list << ChartCompositorTheme(
            QStringLiteral("Slate"), "_ChartTheme_Slate",
            {QColor(0x2b, 0x30, 0x38), solid(QColor(0x3d, 0x4b, 0x5e)), solid(QColor(0x5a, 0x44, 0x52)),
             solid(QColor(0x48, 0x4c, 0x54)), QColor(0x9a, 0xa4, 0xb2), QColor(0x8a, 0x94, 0xa2),
             QColor(0xf2, 0xf4, 0xf8), QColor(0xb8, 0xc0, 0xcc)},
            {QColor(0x18, 0x1b, 0x20), solid(QColor(0x2c, 0x38, 0x48)), solid(QColor(0x44, 0x30, 0x3c)),
             solid(QColor(0x32, 0x36, 0x3c)), QColor(0x7a, 0x84, 0x92), QColor(0x6c, 0x76, 0x84),
             QColor(0xee, 0xf0, 0xf4), QColor(0xa0, 0xa8, 0xb4)},
            4, true);
        // The boxes are filled with the background's own colour, so only their stroke sets them
        // apart. A radius of 0 keeps the corners square.
        list << ChartCompositorTheme(
            QStringLiteral("Contrast"), "_ChartTheme_Contrast",
            {QColor(Qt::white), solid(QColor(Qt::white)), solid(QColor(Qt::white)), solid(QColor(Qt::white)),
             QColor(Qt::black), QColor(Qt::black), QColor(Qt::black), QColor(0x30, 0x30, 0x30)},
            {QColor(Qt::black), solid(QColor(Qt::black)), solid(QColor(Qt::black)), solid(QColor(Qt::black)),
             QColor(Qt::white), QColor(Qt::white), QColor(Qt::white), QColor(0xd0, 0xd0, 0xd0)},
            0, true);
        return list;
    }();
    return themes;
}

// The comparison is exact, including case: "ocean" does not find "Ocean" and gives the classic
// theme.
const ChartCompositorTheme &ChartCompositorTheme::themeWithIdentifier(const QString &identifier)
{
    for (const ChartCompositorTheme &theme : allThemes())
        if (theme.m_identifier == identifier)
            return theme;
    return allThemes().first();
}

// The key is translated at each call, so the shared list holds no translated text.
QString ChartCompositorTheme::localizedName() const
{
    return L10n::core(QString::fromLatin1(m_nameKey), QStringLiteral("CoreCharts"));
}

// Starts from a default style and overwrites only what a palette holds; other settings keep the
// style's defaults.
ChartCompositorStyle ChartCompositorTheme::styleOfPalette(const Palette &p, double cornerRadius)
{
    ChartCompositorStyle s;
    s.setPredominantBackgroundColor(p.background);
    s.setBoxFillSettingsForGender(0, p.male);
    s.setBoxFillSettingsForGender(1, p.female);
    s.setBoxFillSettingsForGender(2, p.other);
    s.setBoxStrokeColor(p.stroke);
    s.setLineColor(p.line);
    s.setTextColor(p.text);
    s.setSecondaryTextColor(p.secondaryText);
    s.setBoxCornerRadius(cornerRadius);
    return s;
}

ChartCompositorStyle ChartCompositorTheme::style(bool dark) const
{
    return styleOfPalette(dark ? m_dark : m_light, m_cornerRadius);
}

QImage ChartCompositorTheme::thumbnailImage(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const Palette &p = m_light;
    image.fill(p.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // All measures are fractions of the size. At 160 x 100 a box is 57.6 x 26, the partners span x
    // 12.8 to 70.4 and 89.6 to 147.2, and the child starts at y 60.
    const QSizeF box(w * 0.36, h * 0.26);
    const QRectF man(QPointF(w * 0.08, h * 0.14), box);
    const QRectF woman(QPointF(w * 0.56, h * 0.14), box);
    const QRectF child(QPointF((w - box.width()) / 2, h * 0.6), box);
    // The partners' line, and from its middle down to the child.
    painter.setPen(QPen(p.line, std::max(1.0, w / 80)));
    const double partnersY = man.center().y();
    painter.drawLine(QPointF(man.right(), partnersY), QPointF(woman.left(), partnersY));
    const double middleX = w / 2;
    painter.drawLine(QPointF(middleX, partnersY), QPointF(middleX, child.top()));
    // The theme's radius counts as it is at a width of 160 and shrinks with the picture: a radius
    // of 10 becomes 5 at a width of 80.
    const double radius = m_cornerRadius * w / 160;
    // Sets the pen anew for each box, since the bars switch it off and the next box needs its
    // outline. The connecting lines are drawn before, so the boxes' outlines lie over their ends.
    const auto drawBox = [&](const QRectF &frame, const ChartFillSettings &fill) {
        painter.setPen(QPen(p.stroke, 1));
        painter.setBrush(fill.brushForRect(frame));
        painter.drawRoundedRect(frame, radius, radius);
        // Two bars stand for the name and a date.
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.text);
        // At least one unit high, so the bar does not fade away in a very small picture.
        painter.drawRect(QRectF(frame.left() + frame.width() * 0.2, frame.top() + frame.height() * 0.3,
                                frame.width() * 0.6, std::max(1.0, frame.height() * 0.14)));
        painter.setBrush(p.secondaryText);
        painter.drawRect(QRectF(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.6,
                                frame.width() * 0.4, std::max(1.0, frame.height() * 0.1)));
    };
    drawBox(man, p.male);
    drawBox(woman, p.female);
    drawBox(child, p.other);
    painter.end();
    return image;
}
