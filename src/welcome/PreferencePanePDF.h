#pragma once

#include "PreferencePane.h"

class QComboBox;
class QDoubleSpinBox;

// Preferences → PDF: the paper and the margin of PDF pages whose page setup the user has not
// chosen (reports, books, and the first page settings of a chart cut onto pages).
class PreferencePanePDF : public PreferencePane
{
    Q_OBJECT
public:
    void loadNib() override;
    void update() override;
    QComboBox *paperSizePopUp() const { return m_paperSizePopUp; }
    // The margin in centimetres.
    QDoubleSpinBox *marginField() const { return m_marginField; }

    static constexpr double PointsPerCentimetre = 72.0 / 2.54;

private:
    void marginFieldChanged(double centimetres);

    QComboBox *m_paperSizePopUp = nullptr;
    QDoubleSpinBox *m_marginField = nullptr;
};
