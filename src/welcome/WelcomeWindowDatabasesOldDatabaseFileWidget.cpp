/*
 * Builds the popover content for an older database and forwards its two buttons to the item view
 * it was opened for. The constructor keeps a weak pointer to the item and its own copy of the
 * info, loadNibNamed() builds the controls from that copy, and teardown() cuts the link, after
 * which both actions do nothing.
 */
#include "WelcomeWindowDatabasesOldDatabaseFileWidget.h"

#include "corewidgets/AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "platform/L10n.h"
#include "welcome/WelcomeWindowDatabaseFilePopoverParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WelcomeWindowDatabasesOldDatabaseFileWidget::WelcomeWindowDatabasesOldDatabaseFileWidget(
    AvailableDatabasesItemView *fileView)
    : m_fileView(fileView)
    , m_databaseInfo(fileView ? fileView->databaseInfo() : DatabasesManagerDatabaseInfo())
{
}

WelcomeWindowDatabasesOldDatabaseFileWidget::~WelcomeWindowDatabasesOldDatabaseFileWidget()
{
    // A virtual call in a destructor resolves to this class's teardown(), so the base version is
    // reached through it.
    teardown();
}

void WelcomeWindowDatabasesOldDatabaseFileWidget::teardown()
{
    m_fileView = nullptr;
    BaseFloatingWidget::teardown();
}

bool WelcomeWindowDatabasesOldDatabaseFileWidget::loadNibNamed(const QString &nib)
{
    if (nib != nibName())
        return false;
    auto *content = new QWidget;
    content->setMinimumWidth(320);
    using Parts = WelcomeWindowDatabaseFilePopoverParts;
    auto *layout = Parts::contentLayout(content);
    Parts::addNameAndInformativeHeader(layout, content, false, databaseInfo().name(),
                                       L10n::app("_WelcomeWindow_OldDatabaseInformative", "WelcomeWindowStrings"));

    m_deleteButton = new QPushButton(L10n::core("_Common_DeleteButton", "CoreCommon"), content);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::deleteDatabase);
    m_migrateButton =
        new QPushButton(L10n::app("_WelcomeWindow_MigrateButton", "WelcomeWindowStrings"), content);
    connect(m_migrateButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::migrate);
    Parts::addButtonRow(layout, m_deleteButton, m_migrateButton);
    // Sized only now that the header and both buttons are in the layout.
    WelcomeWindowDatabaseFilePopoverParts::sizeToFit(content);
    setContentView(content);
    return true;
}

void WelcomeWindowDatabasesOldDatabaseFileWidget::migrate()
{
    // The cast gives null for another kind of item as well as for one already destroyed, and the
    // click is then ignored.
    if (auto *item = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(fileView()))
        item->migrate();
}

void WelcomeWindowDatabasesOldDatabaseFileWidget::deleteDatabase()
{
    if (AvailableDatabasesItemView *item = fileView())
        item->deleteWithSafetyQuestion();
}
