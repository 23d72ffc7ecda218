#pragma once

#include "PreferencePane.h"

#include <QStringList>

class QCheckBox;
class QPushButton;

// Preferences → General: whether anonymous usage statistics may be collected, and a button
// that makes every suppressed warning and question show again (once per showing of the pane).
class PreferencePaneGeneral : public PreferencePane
{
    Q_OBJECT
public:
    // The suppression flags of delete confirmations kept elsewhere; reset removes exactly these.
    static QStringList suppressionDefaultsKeys();

    void loadNib() override;
    void update() override;

    void tovaneStatsCheckboxChanged();
    void resetAllWarnings();

    QCheckBox *tovaneStatsCheckbox() const { return m_tovaneStatsCheckbox; }
    QPushButton *resetAllWarningsButton() const { return m_resetAllWarningsButton; }

private:
    QCheckBox *m_tovaneStatsCheckbox = nullptr;
    QPushButton *m_resetAllWarningsButton = nullptr;
};
