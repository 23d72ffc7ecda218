/*
 * Both directions split at the middle value, so with 0.05, 1 and 5 the position 0.75 gives 3, and
 * 3 gives 0.75 again.
 */
#include "SliderValueMapper.h"

#include <algorithm>

double SliderValueMapper::valueForSliderValue(double position) const
{
    position = std::clamp(position, 0.0, 1.0);
    if (position <= 0.5)
        return m_minimum + (m_middle - m_minimum) * (position / 0.5);
    return m_middle + (m_maximum - m_middle) * ((position - 0.5) / 0.5);
}

double SliderValueMapper::sliderValueForValue(double value) const
{
    value = std::clamp(value, m_minimum, m_maximum);
    // A half without width would divide by zero; its position is the middle, 0.5.
    if (value <= m_middle)
        return m_middle > m_minimum ? 0.5 * (value - m_minimum) / (m_middle - m_minimum) : 0.5;
    return m_maximum > m_middle ? 0.5 + 0.5 * (value - m_middle) / (m_maximum - m_middle) : 0.5;
}
