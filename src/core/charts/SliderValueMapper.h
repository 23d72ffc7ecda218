#pragma once

// Maps a slider position 0…1 onto two linear ranges: 0…0.5 onto minimum…middle and 0.5…1 onto
// middle…maximum (a zoom slider: 0.05 … 1 … 5), and back. Positions and values are clamped.
class SliderValueMapper
{
public:
    SliderValueMapper(double minimum, double middle, double maximum)
        : m_minimum(minimum)
        , m_middle(middle)
        , m_maximum(maximum)
    {
    }
    double valueForSliderValue(double position) const;
    double sliderValueForValue(double value) const;

private:
    double m_minimum, m_middle, m_maximum;
};
