/*
 * Fills the popover of a cloud database that is not on this computer and passes its two actions to
 * the item view it was opened for. The database info is taken from the item once, in the
 * constructor, and the texts and button titles follow from it. Both actions remember the item,
 * close the popover and then call the item. Subclasses vary the text through informativeText() and
 * the accepted name through nibName().
 */
#include "WelcomeWindowDatabasesCloudKitAvailableFileWidget.h"

#include "corewidgets/AvailableDatabasesNotDownloadedCloudKitDatabaseItemView.h"
#include "platform/L10n.h"
#include "welcome/WelcomeWindowDatabaseFilePopoverParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Without an item the popover shows a default-constructed info, and its buttons do no more than
// close it.
WelcomeWindowDatabasesCloudKitAvailableFileWidget::WelcomeWindowDatabasesCloudKitAvailableFileWidget(
    AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *fileView)
    : m_fileView(fileView)
    , m_databaseInfo(fileView ? fileView->databaseInfo() : DatabasesManagerDatabaseInfo())
{
}

WelcomeWindowDatabasesCloudKitAvailableFileWidget::~WelcomeWindowDatabasesCloudKitAvailableFileWidget()
{
    // In a destructor the call resolves to this class's teardown(), also when an object of a
    // subclass is destroyed.
    teardown();
}

void WelcomeWindowDatabasesCloudKitAvailableFileWidget::teardown()
{
    m_fileView = nullptr;
    BaseFloatingWidget::teardown();
}

QString WelcomeWindowDatabasesCloudKitAvailableFileWidget::informativeText() const
{
    return databaseInfo().isSharedDatabaseInSharedZone()
               ? L10n::app("_WelcomeWindow_CloudKitSharedAvailableInformative", "WelcomeWindowStrings")
               : L10n::app("_WelcomeWindow_CloudKitAvailableInformative", "WelcomeWindowStrings");
}

bool WelcomeWindowDatabasesCloudKitAvailableFileWidget::loadNibNamed(const QString &nib)
{
    // nibName() is virtual, so a subclass passes with its own name and gets the same content.
    if (nib != nibName())
        return false;
    using Parts = WelcomeWindowDatabaseFilePopoverParts;
    auto *content = new QWidget;
    content->setMinimumWidth(320);
    auto *layout = Parts::contentLayout(content);
    Parts::addNameAndInformativeHeader(layout, content, true, databaseInfo().name(), informativeText());
    m_deleteButton = new QPushButton(databaseInfo().isSharedDatabaseInSharedZone()
                                         ? L10n::core("_Common_StopSharingButton", "CoreCommon")
                                         : L10n::core("_Common_DeleteButton", "CoreCommon"),
                                     content);
    connect(m_deleteButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesCloudKitAvailableFileWidget::deleteDatabase);
    m_downloadButton = new QPushButton(L10n::app("_WelcomeWindow_DownloadButton", "WelcomeWindowStrings"), content);
    connect(m_downloadButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesCloudKitAvailableFileWidget::download);
    Parts::addButtonRow(layout, m_deleteButton, m_downloadButton);
    Parts::sizeToFit(content);
    setContentView(content);
    return true;
}

void WelcomeWindowDatabasesCloudKitAvailableFileWidget::download()
{
    // Read before close(), since a teardown clears m_fileView. The QPointer becomes null if
    // closing destroys the item.
    QPointer<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView> item = fileView();
    close(); // may release this popover: only locals from here on
    if (item)
        item->download();
}

void WelcomeWindowDatabasesCloudKitAvailableFileWidget::deleteDatabase()
{
    // Held across close() for the same reasons as in download().
    QPointer<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView> item = fileView();
    close();
    if (item)
        item->deleteWithSafetyQuestion();
}
