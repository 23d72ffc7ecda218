#pragma once

#include "BackupRestoreManager.h"
#include "BackupRestoreManagerAvailableBackup.h"
#include "Question.h"
#include "platform/Error.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class BackupRestoreManagerOrganizeBackupsController;
class ProgressWindowProtocol;
class QFileSystemWatcher;
class QTimer;

class BackupRestoreManagerOrganizeBackupsControllerDelegate
{
public:
    virtual ~BackupRestoreManagerOrganizeBackupsControllerDelegate() = default;
    // The backups changed (made, deleted, a deletion started or ended); on the main thread.
    virtual void backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(
        BackupRestoreManagerOrganizeBackupsController *controller) = 0;
    // The completion gets the answer (see Question) and must be called once.
    virtual void backupRestoreManagerOrganizeBackupsControllerWantsToAskQuestion(
        BackupRestoreManagerOrganizeBackupsController *controller, const Question &question,
        std::function<void(int answer)> completion) = 0;
};

// What the backups organiser shows and does: the names of the databases that have backups, their
// backups, and deleting them after a safety question. While started it watches the backups
// folder (changes are coalesced) and tells its delegate about every change, on the main thread.
// A deletion runs on a worker; its backups answer isCurrentlyDeleting meanwhile. After
// teardown() no report reaches the delegate (safe twice).
class BackupRestoreManagerOrganizeBackupsController : public QObject
{
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const Error &)>;
    static constexpr int CoalesceMilliseconds = 200;

    explicit BackupRestoreManagerOrganizeBackupsController(
        BackupRestoreManagerOrganizeBackupsControllerDelegate *delegate,
        QObject *parent = nullptr);
    ~BackupRestoreManagerOrganizeBackupsController() override;

    // Starts watching and reports the current backups (on a later turn of the event loop).
    void start();
    void teardown();
    bool isStarted() const { return m_started; }

    QStringList availableBackupsPackageNames() const;
    // Newest first.
    QList<BackupRestoreManagerAvailableBackup> orderedAvailableBackupsForPackageName(
        const QString &packageName) const;
    QString lastBackupDateStringForPackageName(const QString &packageName) const;

    // Asks first; deletes only after OK. The completion gets no error when the user cancelled.
    void deleteAvailableBackupWithSecurityQuestion(const BackupRestoreManagerAvailableBackup &backup,
                                                   CompletionHandler completion);
    void deleteAllAvailableBackupsWithSecurityQuestionOfPackageName(
        const QString &packageName, std::shared_ptr<ProgressWindowProtocol> progressWindow,
        CompletionHandler completion);

    // The coalesced report, at once (tests).
    void reportUpdateNow();

private:
    BackupRestoreManager &manager() const;
    void scheduleUpdate();
    void watchFolders();
    void askQuestion(const Question &question, std::function<void(int)> completion);
    void runDeletion(const QList<BackupRestoreManagerAvailableBackup> &backups,
                     std::shared_ptr<ProgressWindowProtocol> progressWindow,
                     CompletionHandler completion);

    BackupRestoreManagerOrganizeBackupsControllerDelegate *m_delegate = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_coalesceTimer = nullptr;
    QSet<QString> m_deleting; // description paths
    bool m_started = false;
    bool m_tornDown = false;
};
