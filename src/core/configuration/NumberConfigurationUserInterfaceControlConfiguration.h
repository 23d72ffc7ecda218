#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A number field with a stepper; the value is a double.
class NumberConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    // value rounded half away from zero to that many decimals (0 to 15).
    static double roundDouble(double value, int fractionDigits);

    double minimumRange() const { return m_minimumRange; }
    void setMinimumRange(double minimumRange) { m_minimumRange = minimumRange; }
    double maximumRange() const { return m_maximumRange; }
    void setMaximumRange(double maximumRange) { m_maximumRange = maximumRange; }
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    int supportedFractionDigits() const { return m_supportedFractionDigits; }
    void setSupportedFractionDigits(int supportedFractionDigits)
    {
        m_supportedFractionDigits = supportedFractionDigits;
    }
    // Shown times 100; typed values are divided by 100 and not rounded.
    bool displayAsPercentValue() const { return m_displayAsPercentValue; }
    void setDisplayAsPercentValue(bool displayAsPercentValue)
    {
        m_displayAsPercentValue = displayAsPercentValue;
    }

    // Stored values per shown unit: a length kept in points and shown in centimetres has
    // 28.35. The range and the increment are in stored units, the fraction digits in shown ones.
    double storedUnitsPerShownUnit() const { return m_storedUnitsPerShownUnit; }
    void setStoredUnitsPerShownUnit(double units) { m_storedUnitsPerShownUnit = units > 0 ? units : 1.0; }

private:
    double m_storedUnitsPerShownUnit = 1.0;
    double m_minimumRange = 0.0;
    double m_maximumRange = 100.0;
    double m_increment = 1.0;
    int m_supportedFractionDigits = 0;
    bool m_displayAsPercentValue = false;
};
