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
    auto *header = Parts::headerWithDocumentIcon(content);
    auto *texts = new QVBoxLayout;
    texts->addWidget(Parts::nameLabel(databaseInfo().name(), content));
    auto *info = Parts::secondaryLabel(
        L10n::app("_WelcomeWindow_OldDatabaseInformative", "WelcomeWindowStrings"), content);
    info->setWordWrap(true);
    texts->addWidget(info);
    header->addLayout(texts, 1);
    layout->addLayout(header);

    auto *buttons = new QHBoxLayout;
    m_deleteButton = new QPushButton(L10n::core("_Common_DeleteButton", "CoreCommon"), content);
    m_deleteButton->setAutoDefault(false);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::deleteDatabase);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch(1);
    m_migrateButton =
        new QPushButton(L10n::app("_WelcomeWindow_MigrateButton", "WelcomeWindowStrings"), content);
    m_migrateButton->setDefault(true);
    connect(m_migrateButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::migrate);
    buttons->addWidget(m_migrateButton);
    layout->addLayout(buttons);
    WelcomeWindowDatabaseFilePopoverParts::sizeToFit(content);
    setContentView(content);
    return true;
}

void WelcomeWindowDatabasesOldDatabaseFileWidget::migrate()
{
    if (auto *item = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(fileView()))
        item->migrate();
}

void WelcomeWindowDatabasesOldDatabaseFileWidget::deleteDatabase()
{
    if (AvailableDatabasesItemView *item = fileView())
        item->deleteWithSafetyQuestion();
}
