#pragma once

#include "PreferencePane.h"

class QLabel;
class QPushButton;

// Preferences → Downloads: the content packages the program can install. The geographic
// database (place names for looking up places and coordinates) is the only one; it cannot be
// fetched or installed on this system, and the pane says so instead of offering a download.
class PreferencePaneContentDownloadManager : public PreferencePane
{
    Q_OBJECT
public:
    static inline const QString GeographicDatabaseIdentifier = QStringLiteral("GeographicDatabase");

    void loadNib() override;
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *downloadButton() const { return m_download; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_download = nullptr;
};
