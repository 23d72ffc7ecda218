#pragma once

#include "ChartFillSettings.h"

#include <QColor>
#include <QFont>

class BaseConfiguration;

// How a chart looks: background, box fills by sex (a colour or a gradient), lines, text and font. Plain values that a
// container carries, so the screen, images and PDF draw the same chart. Made from the style's
// configuration (ChartCompositorStyleConfiguration) or left at the light defaults.
class ChartCompositorStyle
{
public:
    ChartCompositorStyle();
    // Reads the values of a ChartCompositorStyleConfiguration over the theme's palette (dark or
    // light as the configuration says); unknown or missing ones keep the theme's.
    static ChartCompositorStyle styleFromConfiguration(const BaseConfiguration *configuration,
                                                       const QString &themeIdentifier = QString());
    static ChartCompositorStyle darkStyle();

    QColor predominantBackgroundColor() const { return m_background; }
    void setPredominantBackgroundColor(const QColor &c) { m_background = c; }
    // How person boxes are filled, by Person::Gender: male, female, anything else.
    const ChartFillSettings &boxFillSettingsForGender(int gender) const;
    void setBoxFillSettingsForGender(int gender, const ChartFillSettings &fill);
    // The fill's one colour (a gradient's first); setting it makes the fill a solid colour.
    QColor boxFillColorForGender(int gender) const;
    void setBoxFillColorForGender(int gender, const QColor &c);
    QColor boxStrokeColor() const { return m_boxStroke; }
    void setBoxStrokeColor(const QColor &c) { m_boxStroke = c; }
    QColor lineColor() const { return m_line; }
    void setLineColor(const QColor &c) { m_line = c; }
    QColor textColor() const { return m_text; }
    void setTextColor(const QColor &c) { m_text = c; }
    QColor secondaryTextColor() const { return m_secondaryText; }
    void setSecondaryTextColor(const QColor &c) { m_secondaryText = c; }
    // A new font on each call: a style travels to the chart builders' worker threads, and a
    // QFont shared between threads shares its engine data, which Qt does not guard.
    QFont font() const;
    void setFont(const QFont &f);
    double boxCornerRadius() const { return m_cornerRadius; }
    void setBoxCornerRadius(double r) { m_cornerRadius = r; }

private:
    QColor m_background;
    ChartFillSettings m_fills[3];
    QColor m_boxStroke;
    QColor m_line;
    QColor m_text;
    QColor m_secondaryText;
    QString m_fontFamily; // empty: the application's default family
    double m_fontSize = 10;
    double m_cornerRadius = 6;
};
