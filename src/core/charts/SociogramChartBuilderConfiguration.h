#pragma once

#include "BasePersonBasedChartBuilderConfiguration.h"

// The sociogram's options: the person, what the boxes show, how many associates at most and
// how many steps of associates of associates.
class SociogramChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("SociogramChartBuilderConfiguration");
    static inline const QString MaximumAssociatesKey = QStringLiteral("maximumAssociates");
    static inline const QString AssociateLevelsKey = QStringLiteral("associateLevels");
    // Whatever is stored, no sociogram holds more.
    static constexpr int HardMaximumAssociates = 500;
    static constexpr int HardMaximumLevels = 4;
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
