/*
 * Hosts the list of downloadable content in a preference pane. loadNib makes only an empty
 * container; the first update fills it with the list and starts it, which leaves time to call
 * setManager in between.
 */
#include "PreferencePaneContentDownloadManager.h"

#include "PreferencePaneRegistry.h"
#include "platform/L10n.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneContentDownloadManager)

PreferencePaneContentDownloadManager::~PreferencePaneContentDownloadManager() { teardown(); }

void PreferencePaneContentDownloadManager::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(560, 360));
    // A container that exists means the view was built before, and a second layout must not be
    // added.
    if (!view || m_container)
        return;
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(20, 20, 20, 20);
    m_container = new QWidget(view);
    outer->addWidget(m_container);
}

void PreferencePaneContentDownloadManager::update()
{
    PreferencePane::update();
    if (m_list || !m_container)
        return;
    m_list = new ContentDownloadManagerDownloadsView(m_container->rect(), std::nullopt, m_container);
    auto *layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setDisplayTitle(L10n::core(QStringLiteral("_ManageDownloadsTitle"), QStringLiteral("CoreContentDownloadManager")));
    m_list->setDisplaySubTitle(L10n::app(QStringLiteral("_PreferencePaneContentDownloadManager_ViewSubTitle")));
    // The manager has to be set before start.
    if (m_manager)
        m_list->setManager(m_manager);
    m_list->start();
}

// Clearing the pointer lets the destructor call this again after an earlier teardown without
// touching the deleted list.
void PreferencePaneContentDownloadManager::teardown()
{
    if (m_list) {
        m_list->teardown();
        delete m_list;
        m_list = nullptr;
    }
    PreferencePane::teardown();
}
