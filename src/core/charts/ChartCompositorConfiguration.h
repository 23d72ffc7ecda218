#pragma once

#include "core/configuration/BaseConfiguration.h"

// The options of how a chart is put together: today the theme, chosen from a grid of
// thumbnails ("theme": a ChartCompositorTheme identifier).
class ChartCompositorConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ChartCompositorConfiguration");
    static inline const QString ThemeKey = QStringLiteral("theme");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // The identifier of the theme chosen in the configuration (the classic one without it).
    static QString themeIdentifierOfConfiguration(const BaseConfiguration *configuration);
};
