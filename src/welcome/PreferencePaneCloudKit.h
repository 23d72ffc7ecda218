#pragma once

#include "PreferencePane.h"

#include "core/cloud/CloudKitCoordinator.h"

class QLabel;

// Preferences → cloud synchronisation: where the service stands for this computer (available,
// or why not, and whether an account is signed in). Listed only where the coordinator reports
// a compatible system.
class PreferencePaneCloudKit : public PreferencePane, public CloudKitCoordinatorDelegate
{
    Q_OBJECT
public:
    ~PreferencePaneCloudKit() override;
    void loadNib() override;
    void update() override;
    QLabel *statusLabel() const { return m_statusLabel; }

    void cloudKitAccountStatusHasChanged() override { update(); }

private:
    QLabel *m_statusLabel = nullptr;
    bool m_observing = false;
};
