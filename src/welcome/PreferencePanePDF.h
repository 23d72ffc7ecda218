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
    // The margin in the user's unit (ReportPageFormat::userLengthUnit).
    QDoubleSpinBox *marginField() const { return m_marginField; }

private:
    void marginFieldChanged(double shown);

    QComboBox *m_paperSizePopUp = nullptr;
    QDoubleSpinBox *m_marginField = nullptr;
};
