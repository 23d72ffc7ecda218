#pragma once

#include "welcome/CloudKitControlWidgetBaseContentView.h"

#include <QUrl>

class QLabel;
class QPushButton;

// The cloud widget's view for a database in the synchronised folder: its transfer state, the
// offer to move it onto the synchronisation service (hidden while that is not available) and
// a button that moves it back to this computer after a question.
class CloudKitControlWidgetiCloudContentView : public CloudKitControlWidgetBaseContentView
{
    Q_OBJECT
public:
    explicit CloudKitControlWidgetiCloudContentView(CloudKitControlWidget *widget);
    ~CloudKitControlWidgetiCloudContentView() override;
    void teardown() override;

    QLabel *iCloudDriveStatusLabel() const { return m_statusLabel; }
    QLabel *migrateToCloudKitLabel() const { return m_migrateLabel; }
    QPushButton *migrateToCloudKitButton() const { return m_migrateButton; }
    QPushButton *moveFromiCloudButton() const { return m_moveFromButton; }

    void databaseManagerDatabasesChanged();
    void moveFromiCloud();
    void migrateToCloudKit();

protected:
    QWidget *buildContentView() override;

private:
    QUrl databaseURL() const;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_migrateLabel = nullptr;
    QPushButton *m_migrateButton = nullptr;
    QPushButton *m_moveFromButton = nullptr;
    bool m_tornDown = false;
};
