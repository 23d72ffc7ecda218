#include "PreferencePaneContentDownloadManager.h"

#include "PreferencePaneRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneContentDownloadManager)

void PreferencePaneContentDownloadManager::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(560, 220));
    if (!view || view->layout())
        return;
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(24, 20, 24, 20);
    auto *row = new QGridLayout;
    row->setHorizontalSpacing(12);
    auto *icon = new QLabel(view);
    QImage globe = ImageCatalog::imageNamed(QStringLiteral("VirtualGlobeMaskIcon"), QSize(32, 32));
    {
        // A mask image takes the label colour of the appearance.
        QPainter tint(&globe);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(globe.rect(), CommonColorsHelper::labelColor());
    }
    icon->setPixmap(QPixmap::fromImage(globe));
    icon->setFixedSize(32, 32);
    row->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    m_title = new QLabel(L10n::app(QStringLiteral("_ContentDownload_GeographicDatabaseTitle")), view);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    row->addWidget(m_title, 0, 1);
    m_subtitle = new QLabel(L10n::app(QStringLiteral("_ContentDownload_GeographicDatabaseSubtitle")), view);
    m_subtitle->setWordWrap(true);
    QPalette secondary = m_subtitle->palette();
    secondary.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    m_subtitle->setPalette(secondary);
    row->addWidget(m_subtitle, 1, 1);
    m_status = new QLabel(L10n::app(QStringLiteral("_ContentDownload_NotAvailable")), view);
    m_status->setWordWrap(true);
    row->addWidget(m_status, 2, 1);
    m_download = new QPushButton(L10n::app(QStringLiteral("_ContentDownload_DownloadButton")), view);
    m_download->setEnabled(false);
    m_download->setToolTip(m_status->text());
    row->addWidget(m_download, 0, 2, Qt::AlignTop);
    row->setColumnStretch(1, 1);
    outer->addLayout(row);
    outer->addStretch();
}
