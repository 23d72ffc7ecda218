#pragma once

#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "welcome/CloudKitControlWidgetBaseContentView.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// The cloud widget's view for a synchronised database: its state, sync or cancel, the share
// and the sharing limits sheets, deleting it on the service (or leaving a share of another
// user) and, while Ctrl is held when the view updates, the three repair modes.
class CloudKitControlWidgetCloudKitContentView : public CloudKitControlWidgetBaseContentView,
                                                 public CloudKitCoordinatorDatabaseHandlerDelegate
{
    Q_OBJECT
public:
    explicit CloudKitControlWidgetCloudKitContentView(CloudKitControlWidget *widget);
    ~CloudKitControlWidgetCloudKitContentView() override;
    void teardown() override;

    QPushButton *syncButton() const { return m_syncButton; }
    QProgressBar *syncProgressIndicator() const { return m_progress; }
    QLabel *syncStateMessage() const { return m_stateMessage; }
    QPushButton *shareButton() const { return m_shareButton; }
    QLabel *shareSubtitleLabel() const { return m_shareSubtitle; }
    QPushButton *displaySharingLimitsButton() const { return m_limitsButton; }
    QPushButton *deleteOnCloudKitButton() const { return m_deleteButton; }
    QPushButton *displaySkyGroveWebHelpButton() const { return m_webHelpButton; }
    QToolButton *repairPopupButton() const { return m_repairButton; }

    void update();
    void sync();
    void cancel();
    void share();
    void displaySharingLimits();
    void deleteOnCloudKit();
    void enterRepairMode(int mode);

    void cloudKitCoordinatorDatabaseHandlerDidChangeState(CloudKitCoordinatorDatabaseHandler *) override { update(); }

protected:
    QWidget *buildContentView() override;

private:
    QPointer<CloudKitCoordinatorDatabaseHandler> m_handler;
    QPushButton *m_syncButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_stateMessage = nullptr;
    QPushButton *m_shareButton = nullptr;
    QLabel *m_shareSubtitle = nullptr;
    QPushButton *m_limitsButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_webHelpButton = nullptr;
    QLabel *m_webHelpLabel = nullptr;
    QToolButton *m_repairButton = nullptr;
    bool m_tornDown = false;
};
