#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QPushButton>

#include "corewidgets/AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView.h"

// The popover of a database in the synchronised folder whose files are not on this computer
// yet: its one button asks for them and closes the popover.
class WelcomeWindowDatabasesiCloudAvailableFileWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowDatabasesiCloudAvailableFileWidget(AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *fileView);
    ~WelcomeWindowDatabasesiCloudAvailableFileWidget() override;

    QString nibName() const override { return QStringLiteral("WelcomeWindowDatabasesiCloudAvailableFileWidget"); }
    void teardown() override;

    AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *fileView() const { return m_fileView; }
    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_databaseInfo; }

    void download();
    QPushButton *downloadButton() const { return m_downloadButton; }

protected:
    bool loadNibNamed(const QString &name) override;

private:
    QPointer<AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView> m_fileView;
    DatabasesManagerDatabaseInfo m_databaseInfo;
    QPointer<QPushButton> m_downloadButton;
};
