#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

class DatabaseMediaRecompressor;

// Makes the database's large JPEG pictures smaller. A moment after it appears the dialog looks
// at every picture, asks (with the counts, and the offer of a backup, as it cannot be undone)
// and rewrites them with a progress bar that Stop ends after the current picture; then it
// shows how many were recompressed and how many stayed as they were.
class DatabaseMaintenanceOptimizeMedia : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    static constexpr int StartDelayMSecs = 100;

    DatabaseMaintenanceOptimizeMedia(ManagedObjectContext *context, const QString &databasePath,
                                     QObject *parent = nullptr);
    explicit DatabaseMaintenanceOptimizeMedia(ManagedObjectContext *context, QObject *parent = nullptr);
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceOptimizeMedia"); }
    QString databasePath() const { return m_databasePath; }

    QLabel *statusText() const { return m_statusText; }
    QProgressBar *progressIndicator() const { return m_progressIndicator; }
    QPushButton *stopButton() const { return m_stopButton; }

    void delayedStartCompress();
    // Runs the recompressor; answers the recompressed count and gives back the examined one.
    int compressAndReturnTotalAnalyzedMedia(int *evaluatedMedia);
    void stop();

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;
    void sheetDidAppear() override;

private:
    void finish(const QString &status);

    QString m_databasePath;
    QString m_failureText; // what could not be rewritten, or why the save failed
    QLabel *m_statusText = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
    QPushButton *m_stopButton = nullptr;
    bool m_stopRequested = false;
    bool m_started = false;
};
