#pragma once

#include "PreferencePane.h"

// A pane whose settings belong to a part of the program that does not offer them yet: it says
// what will appear there.
class PreferencePaneWithPendingSettings : public PreferencePane
{
    Q_OBJECT
public:
    explicit PreferencePaneWithPendingSettings(const QString &noteKey) : m_noteKey(noteKey) {}
    void loadNib() override;

private:
    QString m_noteKey;
};

// Preferences → FamilySearch.
class PreferencePaneFamilySearch : public PreferencePaneWithPendingSettings
{
    Q_OBJECT
public:
    PreferencePaneFamilySearch()
        : PreferencePaneWithPendingSettings(QStringLiteral("_PreferencePaneFamilySearch_Note"))
    {
    }
};
