#include "WelcomeWindowDatabasesOldDatabaseFileWidget.h"

#include "corewidgets/AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void WelcomeWindowDatabasesOldDatabaseFileWidget::buildContent()
{
    setMinimumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(
        ImageCatalog::imageNamed(QStringLiteral("DocIcon"), QSize(44, 44), devicePixelRatioF())));
    icon->setFixedSize(44, 44);
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(databaseInfo().name(), this);
    QFont nameFont = name->font();
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    texts->addWidget(name);
    auto *info = new QLabel(L10n::app("_WelcomeWindow_OldDatabaseInformative",
                                      "WelcomeWindowStrings"),
                            this);
    info->setWordWrap(true);
    QPalette palette = info->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    info->setPalette(palette);
    texts->addWidget(info);
    header->addLayout(texts, 1);
    layout->addLayout(header);

    auto *buttons = new QHBoxLayout;
    m_deleteButton = new QPushButton(L10n::core("_Common_DeleteButton", "CoreCommon"), this);
    m_deleteButton->setAutoDefault(false);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::deleteDatabase);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch(1);
    m_migrateButton = new QPushButton(
        L10n::app("_WelcomeWindow_MigrateButton", "WelcomeWindowStrings"), this);
    m_migrateButton->setDefault(true);
    connect(m_migrateButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesOldDatabaseFileWidget::migrate);
    buttons->addWidget(m_migrateButton);
    layout->addLayout(buttons);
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
