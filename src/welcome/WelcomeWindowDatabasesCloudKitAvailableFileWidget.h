#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QPushButton>

#include "corewidgets/AvailableDatabasesNotDownloadedCloudKitDatabaseItemView.h"

// The popover of a database the cloud service keeps without a copy on this computer: it can
// be downloaded, or deleted on the service (for a database someone shares with the user:
// stop sharing). Either button closes the popover at once.
class WelcomeWindowDatabasesCloudKitAvailableFileWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowDatabasesCloudKitAvailableFileWidget(AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *fileView);
    ~WelcomeWindowDatabasesCloudKitAvailableFileWidget() override;

    QString nibName() const override { return QStringLiteral("WelcomeWindowDatabasesCloudKitAvailableFileWidget"); }
    void teardown() override;

    AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *fileView() const { return m_fileView; }
    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_databaseInfo; }

    void download();
    void deleteDatabase();

    QPushButton *downloadButton() const { return m_downloadButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    virtual QString informativeText() const;

private:
    QPointer<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView> m_fileView;
    DatabasesManagerDatabaseInfo m_databaseInfo;
    QPointer<QPushButton> m_downloadButton;
    QPointer<QPushButton> m_deleteButton;
};
