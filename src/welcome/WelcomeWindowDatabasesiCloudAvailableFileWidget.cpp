/*
 * Builds a one-button popover for a database that still has to be fetched and passes the click to
 * its item. The info is copied at construction, so building the content needs no live item.
 * teardown() drops the item, so download() takes its own pointer before it closes the popover.
 */
#include "WelcomeWindowDatabasesiCloudAvailableFileWidget.h"

#include "corewidgets/AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView.h"
#include "platform/L10n.h"
#include "welcome/WelcomeWindowDatabaseFilePopoverParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WelcomeWindowDatabasesiCloudAvailableFileWidget::WelcomeWindowDatabasesiCloudAvailableFileWidget(
    AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *fileView)
    : m_fileView(fileView)
    , m_databaseInfo(fileView ? fileView->databaseInfo() : DatabasesManagerDatabaseInfo())
{
}

WelcomeWindowDatabasesiCloudAvailableFileWidget::~WelcomeWindowDatabasesiCloudAvailableFileWidget()
{
    teardown();
}

void WelcomeWindowDatabasesiCloudAvailableFileWidget::teardown()
{
    m_fileView = nullptr;
    BaseFloatingWidget::teardown();
}

bool WelcomeWindowDatabasesiCloudAvailableFileWidget::loadNibNamed(const QString &nib)
{
    // Compared with the virtual nibName(), so a subclass that overrides it can reuse this builder
    // under its own name.
    if (nib != nibName())
        return false;
    using Parts = WelcomeWindowDatabaseFilePopoverParts;
    auto *content = new QWidget;
    content->setMinimumWidth(320);
    auto *layout = Parts::contentLayout(content);
    Parts::addNameAndInformativeHeader(layout, content, false, databaseInfo().name(),
                                       L10n::app("_WelcomeWindow_iCloudAvailableInformative", "WelcomeWindowStrings"));
    m_downloadButton = new QPushButton(L10n::app("_WelcomeWindow_DownloadButton", "WelcomeWindowStrings"), content);
    connect(m_downloadButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesiCloudAvailableFileWidget::download);
    // The null stands where another popover passes a second button; download is the single action
    // here.
    Parts::addButtonRow(layout, nullptr, m_downloadButton);
    Parts::sizeToFit(content);
    setContentView(content);
    return true;
}

void WelcomeWindowDatabasesiCloudAvailableFileWidget::download()
{
    // Weak, so it reads null if closing also destroys the item, and the request is skipped.
    QPointer<AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView> item = fileView();
    close(); // may release this popover: only locals from here on
    if (item)
        item->downloadFromiCloudDrive();
}
