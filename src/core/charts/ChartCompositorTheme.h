#pragma once

#include "ChartCompositorStyle.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The looks a chart can be given as a whole: each theme brings a light and a dark palette
// (background, box fills, strokes, lines, text) and the boxes' corner radius. The style's own
// choices (colours, fills, font) are laid over the theme's.
class ChartCompositorTheme
{
public:
    static inline const QString ClassicIdentifier = QStringLiteral("Classic");

    // Every theme in the order they are offered.
    static const QList<ChartCompositorTheme> &allThemes();
    // The theme with that identifier, or the classic one for an unknown identifier.
    static const ChartCompositorTheme &themeWithIdentifier(const QString &identifier);

    QString identifier() const { return m_identifier; }
    QString localizedName() const;
    // The theme's palette, dark or light.
    ChartCompositorStyle style(bool dark) const;
    // Whether the chart's background is the theme's own; the classic theme takes the window's.
    bool hasOwnBackground() const { return m_ownBackground; }
    // A small drawing of three boxes in the theme's light palette: two partners and their child.
    // Draws no text, so it may be made on any thread.
    QImage thumbnailImage(const QSize &size) const;

private:
    struct Palette
    {
        QColor background;
        ChartFillSettings male;
        ChartFillSettings female;
        ChartFillSettings other;
        QColor stroke;
        QColor line;
        QColor text;
        QColor secondaryText;
    };
    ChartCompositorTheme(const QString &identifier, const char *nameKey, const Palette &light,
                         const Palette &dark, double cornerRadius, bool ownBackground);
    static ChartCompositorStyle styleOfPalette(const Palette &palette, double cornerRadius);

    QString m_identifier;
    const char *m_nameKey = nullptr;
    Palette m_light;
    Palette m_dark;
    double m_cornerRadius = 6;
    bool m_ownBackground = true;
};
