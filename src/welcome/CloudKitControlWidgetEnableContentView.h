#pragma once

#include "core/cloud/CloudKitCoordinator.h"
#include "welcome/CloudKitControlWidgetBaseContentView.h"

class QLabel;
class QPushButton;

// The cloud widget's view for a local database that is not synchronised: what the service
// offers (or why it is not available), a button that enables synchronisation and one that
// moves the database to the synchronised folder. Both are disabled when they cannot work.
class CloudKitControlWidgetEnableContentView : public CloudKitControlWidgetBaseContentView,
                                               public CloudKitCoordinatorDelegate
{
    Q_OBJECT
public:
    explicit CloudKitControlWidgetEnableContentView(CloudKitControlWidget *widget);
    ~CloudKitControlWidgetEnableContentView() override;
    void teardown() override;

    QLabel *cloudKitBelowLogoMessage() const { return m_message; }
    QPushButton *enableCloudKitButton() const { return m_enableButton; }
    QPushButton *moveToICloudDriveButton() const { return m_moveButton; }

    void update();
    void enableCloudKit();
    void moveToiCloudDrive();

    void cloudKitAccountStatusHasChanged() override { update(); }
    void cloudKitZonesHaveChanged() override { update(); }

protected:
    QWidget *buildContentView() override;

private:
    QLabel *m_message = nullptr;
    QPushButton *m_enableButton = nullptr;
    QPushButton *m_moveButton = nullptr;
    bool m_tornDown = false;
};
