#pragma once

#include "PreferencePane.h"

#include <QMap>

class QLabel;
class QLineEdit;

// Preferences → FamilySearch: the service's addresses and the app key the program signs in
// with (all empty by default), and a line saying whether the connection is set up or what is
// missing. Clearing or changing a setting signs every database out of FamilySearch
// ("PreferencePaneFamilySearchDidDisableFamilySearch").
class PreferencePaneFamilySearch : public PreferencePane
{
    Q_OBJECT
public:
    void loadNib() override;
    void update() override;
    void paneWillBeRemoved() override;

    QLineEdit *fieldForKey(const QString &key) const { return m_fields.value(key); }
    QLabel *statusLabel() const { return m_statusLabel; }

private:
    void commitField(const QString &key);
    void updateStatus();

    QMap<QString, QLineEdit *> m_fields;
    QLabel *m_statusLabel = nullptr;
};
