#pragma once

#include "BasePersonBasedChartBuilderConfiguration.h"

// The genogram's options: the person, what the labels show, and how many generations above
// and below the person the family reaches.
class GenogramChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("GenogramChartBuilderConfiguration");
    static inline const QString AncestorGenerationsKey = HourglassChartBuilderConfiguration::AncestorGenerationsKey;
    static inline const QString DescendantGenerationsKey =
        HourglassChartBuilderConfiguration::DescendantGenerationsKey;
    // Whatever is stored, no genogram reaches further or holds more persons.
    static constexpr int HardMaximumGenerations = 6;
    static constexpr int HardMaximumPersons = 2000;
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
