#include "WelcomeWindowDatabasesOldDatabaseFileWidget.h"

#include "corewidgets/AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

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
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *icon = new QLabel(content);
    icon->setPixmap(QPixmap::fromImage(ImageCatalog::imageNamed(
        QStringLiteral("DocIcon"), QSize(44, 44), content->devicePixelRatioF())));
    icon->setFixedSize(44, 44);
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(databaseInfo().name(), content);
    QFont nameFont = name->font();
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    texts->addWidget(name);
    auto *info = new QLabel(
        L10n::app("_WelcomeWindow_OldDatabaseInformative", "WelcomeWindowStrings"), content);
    info->setWordWrap(true);
    QPalette palette = info->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    info->setPalette(palette);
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
    const int width = qMax(content->sizeHint().width(), content->minimumWidth());
    content->resize(width, qMax(content->heightForWidth(width), content->sizeHint().height()));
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
