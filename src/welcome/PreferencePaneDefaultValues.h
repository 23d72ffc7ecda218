#pragma once

#include "PreferencePane.h"

class QComboBox;
class QMenu;

// Preferences → Default Values: the quality, information and evidence a new citation gets
// ("defaultSourceRelationQuality", "…Information", "…Evidence"; the item's tag is stored).
class PreferencePaneDefaultValues : public PreferencePane
{
    Q_OBJECT
public:
    void loadNib() override;
    void update() override {}
    void paneWillBeRemoved() override;

    // Retitles every item "Default: <old title>" and answers the same menu.
    static QMenu *updateMenuForPrefValuesString(QMenu *menu);

    QComboBox *defaultSourceRelationQualityPopup() const { return m_quality; }
    QComboBox *defaultSourceRelationInformationPopup() const { return m_information; }
    QComboBox *defaultSourceRelationEvidencePopup() const { return m_evidence; }

private:
    QComboBox *m_quality = nullptr;
    QComboBox *m_information = nullptr;
    QComboBox *m_evidence = nullptr;
};
