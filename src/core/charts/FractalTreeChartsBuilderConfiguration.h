#pragma once

#include "BasePersonBasedChartBuilderConfiguration.h"

// The options of a fractal tree: the person, what the boxes show and the generations (more by
// default than the ancestor chart: these layouts keep many generations in little room). Each
// fractal tree stores its options under its own class name.
class FractalTreeChartsBuilderConfiguration : public AncestorChartBuilderConfiguration
{
public:
    explicit FractalTreeChartsBuilderConfiguration(const QString &className)
        : m_className(className)
    {
    }
    static constexpr int DefaultGenerations = 7;
    QString configurationClassName() const override { return m_className; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

private:
    QString m_className;
};
