#pragma once

#include "PreferencePane.h"

class ContentDownloadManager;
class ContentDownloadManagerDownloadsView;

// Preferences → Downloads: every content package the program can install, with download,
// cancel and delete (the geographic database for looking up places).
class PreferencePaneContentDownloadManager : public PreferencePane
{
    Q_OBJECT
public:
    static inline const QString GeographicDatabaseIdentifier = QStringLiteral("GeographicDatabase");

    ~PreferencePaneContentDownloadManager() override;
    void loadNib() override;
    void update() override;
    void teardown() override;

    // The manager the list shows; the shared one unless set before the first update (tests).
    void setManager(ContentDownloadManager *manager) { m_manager = manager; }
    QWidget *contentDownloadManagerDownloadsViewContainerView() const { return m_container; }
    ContentDownloadManagerDownloadsView *contentDownloadManagerDownloadsView() const { return m_list; }

private:
    QWidget *m_container = nullptr;
    ContentDownloadManagerDownloadsView *m_list = nullptr;
    ContentDownloadManager *m_manager = nullptr;
};
