#pragma once

#include "PreferencePane.h"

class QComboBox;

// Preferences → Maps: the map type every map shows ("DefaultMapType"); open maps follow a
// change at once.
class PreferencePaneMaps : public PreferencePane
{
    Q_OBJECT
public:
    void loadNib() override;
    void update() override;
    QComboBox *mapTypePopUp() const { return m_mapTypePopUp; }

private:
    QComboBox *m_mapTypePopUp = nullptr;
};
