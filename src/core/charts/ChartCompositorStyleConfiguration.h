#pragma once

#include "core/configuration/BaseConfiguration.h"

// The options of a chart's look: dark or light colours, the font size, and colours that
// override the theme's (as colour names; empty keeps the theme's).
class ChartCompositorStyleConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ChartCompositorStyleConfiguration");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
