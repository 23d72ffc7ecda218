#pragma once

#include "PreferencePane.h"

class QComboBox;

// Preferences → Names: the format names are shown in ("databaseNameFormat") and the one they
// are sorted by ("databaseNameFormatForSorting").
class PreferencePaneNameFormat : public PreferencePane
{
    Q_OBJECT
public:
    void loadNib() override;
    QComboBox *nameFormatPopupButton() const { return m_nameFormat; }
    QComboBox *nameFormatForSortingPopupButton() const { return m_nameFormatForSorting; }

private:
    QComboBox *m_nameFormat = nullptr;
    QComboBox *m_nameFormatForSorting = nullptr;
};
