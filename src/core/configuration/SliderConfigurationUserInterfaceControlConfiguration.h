#pragma once

#include "NumberConfigurationUserInterfaceControlConfiguration.h"

// A slider between the range's bounds, optionally with tick marks, end labels and a field
// for typing the number.
class SliderConfigurationUserInterfaceControlConfiguration
    : public NumberConfigurationUserInterfaceControlConfiguration
{
public:
    int numberOfTickMarks() const { return m_numberOfTickMarks; }
    void setNumberOfTickMarks(int numberOfTickMarks) { m_numberOfTickMarks = numberOfTickMarks; }
    bool onlyStopsAtTickMarks() const { return m_onlyStopsAtTickMarks; }
    void setOnlyStopsAtTickMarks(bool onlyStopsAtTickMarks)
    {
        m_onlyStopsAtTickMarks = onlyStopsAtTickMarks;
    }
    bool showsNumbersBelowTickMark() const { return m_showsNumbersBelowTickMark; }
    void setShowsNumbersBelowTickMark(bool showsNumbersBelowTickMark)
    {
        m_showsNumbersBelowTickMark = showsNumbersBelowTickMark;
    }
    bool canEnterNumericalValue() const { return m_canEnterNumericalValue; }
    void setCanEnterNumericalValue(bool canEnterNumericalValue)
    {
        m_canEnterNumericalValue = canEnterNumericalValue;
    }
    // False: the value is written once, when the mouse button is released.
    bool continuouslyUpdatesValueDuringDrag() const { return m_continuouslyUpdatesValueDuringDrag; }
    void setContinuouslyUpdatesValueDuringDrag(bool continuouslyUpdatesValueDuringDrag)
    {
        m_continuouslyUpdatesValueDuringDrag = continuouslyUpdatesValueDuringDrag;
    }

private:
    int m_numberOfTickMarks = 0;
    bool m_onlyStopsAtTickMarks = false;
    bool m_showsNumbersBelowTickMark = false;
    bool m_canEnterNumericalValue = false;
    bool m_continuouslyUpdatesValueDuringDrag = true;
};
