/*
 * Lists the backups of each database, keeps that list fresh by watching folders, and deletes
 * backups after a question. start() sets up a folder watcher and a timer; folder events restart
 * the timer, and when it fires the folders to watch are worked out again and the delegate is told.
 * A deletion marks its backups in m_deleting, works in a background task, then clears the marks
 * and reports again. The lists are read anew from the shared manager at each request, and the
 * marks are added to them on the way out.
 */
#include "BackupRestoreManagerOrganizeBackupsController.h"

#include "BackgroundTask.h"
#include "core/ProgressWindowProtocol.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

BackupRestoreManagerOrganizeBackupsController::BackupRestoreManagerOrganizeBackupsController(
    BackupRestoreManagerOrganizeBackupsControllerDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_delegate(delegate)
{
}

BackupRestoreManagerOrganizeBackupsController::~BackupRestoreManagerOrganizeBackupsController()
{
    teardown();
}

BackupRestoreManager &BackupRestoreManagerOrganizeBackupsController::manager() const
{
    return BackupRestoreManager::sharedBackupRestoreManager();
}

void BackupRestoreManagerOrganizeBackupsController::start()
{
    // A second start() would create a second timer and watcher, and after teardown() the object
    // stays stopped for good.
    if (m_tornDown || m_started)
        return;
    m_started = true;
    m_coalesceTimer = new QTimer(this);
    m_coalesceTimer->setSingleShot(true);
    m_coalesceTimer->setInterval(CoalesceMilliseconds);
    connect(m_coalesceTimer, &QTimer::timeout, this,
            &BackupRestoreManagerOrganizeBackupsController::reportUpdateNow);
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &BackupRestoreManagerOrganizeBackupsController::scheduleUpdate);
    watchFolders();
    // Even without a folder event the delegate gets a first report, 200 ms later if nothing
    // restarts the timer.
    scheduleUpdate();
}

void BackupRestoreManagerOrganizeBackupsController::teardown()
{
    if (m_tornDown)
        return;
    // The flag also silences a deletion that is still running: its marks are removed and its
    // completion is called, but reportUpdateNow() returns at once.
    m_tornDown = true;
    m_delegate = nullptr;
    if (m_coalesceTimer)
        m_coalesceTimer->stop();
    delete m_watcher;
    m_watcher = nullptr;
}

void BackupRestoreManagerOrganizeBackupsController::scheduleUpdate()
{
    // Starting a running timer begins its interval again, so a burst gives one report. Events at
    // 0, 150 and 300 ms lead to a single report at about 500 ms.
    if (m_coalesceTimer && !m_tornDown)
        m_coalesceTimer->start();
}

void BackupRestoreManagerOrganizeBackupsController::watchFolders()
{
    if (!m_watcher)
        return;
    // The backups folder itself (a database's first backup adds its folder) and each
    // database's folder (later backups and deletions change only that one).
    const QString root = manager().backupsFolderPath();
    // QFileSystemWatcher cannot watch a path that does not exist, so the folder is created before
    // it is added.
    QDir().mkpath(root);
    QStringList wanted{root};
    for (const QFileInfo &folder :
         QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        wanted.append(folder.filePath());
    // Only the differences are applied: folders no longer wanted are removed and new ones added,
    // while the rest stay watched without a break.
    const QStringList watched = m_watcher->directories();
    QStringList gone;
    for (const QString &path : watched)
        if (!wanted.contains(path))
            gone.append(path);
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    QStringList added;
    for (const QString &path : std::as_const(wanted))
        if (!watched.contains(path))
            added.append(path);
    if (!added.isEmpty())
        m_watcher->addPaths(added);
}

void BackupRestoreManagerOrganizeBackupsController::reportUpdateNow()
{
    if (m_tornDown)
        return;
    // The watch list is renewed before the report, because the event may have been a new database
    // folder whose later changes must be seen too.
    watchFolders();
    if (m_delegate)
        m_delegate->backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(this);
}

QStringList BackupRestoreManagerOrganizeBackupsController::availableBackupsPackageNames() const
{
    return manager().availableBackupsPackageNames();
}

QList<BackupRestoreManagerAvailableBackup>
BackupRestoreManagerOrganizeBackupsController::orderedAvailableBackupsForPackageName(
    const QString &packageName) const
{
    auto backups = manager().orderedAvailableBackupsForPackageName(packageName);
    // The manager's values know nothing of running deletions, so the mark is set here, found by
    // the path of the description file.
    for (auto &backup : backups)
        backup.setCurrentlyDeleting(m_deleting.contains(backup.descriptionFilePath()));
    return backups;
}

QString BackupRestoreManagerOrganizeBackupsController::lastBackupDateStringForPackageName(
    const QString &packageName) const
{
    return manager().lastBackupDateStringForPackageName(packageName);
}

void BackupRestoreManagerOrganizeBackupsController::askQuestion(
    const Question &question, std::function<void(int)> completion)
{
    // Without a delegate nobody can be asked, so the answer is Cancel and nothing is deleted.
    if (!m_delegate) {
        completion(Question::CancelAnswer);
        return;
    }
    m_delegate->backupRestoreManagerOrganizeBackupsControllerWantsToAskQuestion(
        this, question, std::move(completion));
}

void BackupRestoreManagerOrganizeBackupsController::deleteAvailableBackupWithSecurityQuestion(
    const BackupRestoreManagerAvailableBackup &backup, CompletionHandler completion)
{
    // An invalid backup, or one already being deleted, ends without a question and without an
    // error.
    if (!backup.isValid() || m_deleting.contains(backup.descriptionFilePath())) {
        if (completion)
            completion(Error());
        return;
    }
    // Both texts go into one arg() call, so a database name that itself contains "%2" is not
    // filled in a second time.
    Question question(QStringLiteral("Delete the backup of “%1” made %2?")
                          .arg(backup.packageNameWithoutSuffix(),
                               backup.userReadableCreationDate()),
                      QStringLiteral("A deleted backup cannot be brought back."));
    question.setIconName(QStringLiteral("LargeBackupIcon"));
    question.setOkButtonTitle(QStringLiteral("Delete Backup"));
    question.setCancelButtonTitle(QStringLiteral("Cancel"));
    // The answer may arrive after this object is gone. The QPointer is null then, and the
    // completion is still called.
    QPointer<BackupRestoreManagerOrganizeBackupsController> self = this;
    askQuestion(question, [self, backup, completion](int answer) {
        if (!self || answer != Question::OKAnswer) {
            if (completion)
                completion(Error());
            return;
        }
        self->runDeletion({backup}, nullptr, completion);
    });
}

void BackupRestoreManagerOrganizeBackupsController::
    deleteAllAvailableBackupsWithSecurityQuestionOfPackageName(
        const QString &packageName, std::shared_ptr<ProgressWindowProtocol> progressWindow,
        CompletionHandler completion)
{
    // The list is fixed before the question, so a backup made while the user decides is not
    // deleted with the others.
    QList<BackupRestoreManagerAvailableBackup> backups;
    for (const auto &backup : manager().orderedAvailableBackupsForPackageName(packageName))
        if (!m_deleting.contains(backup.descriptionFilePath()))
            backups.append(backup);
    if (backups.isEmpty()) {
        if (completion)
            completion(Error());
        return;
    }
    Question question(QStringLiteral("Delete all %1 backups of “%2”?")
                          .arg(backups.size())
                          .arg(packageName),
                      QStringLiteral("Deleted backups cannot be brought back."));
    question.setIconName(QStringLiteral("LargeBackupIcon"));
    question.setOkButtonTitle(QStringLiteral("Delete All"));
    question.setCancelButtonTitle(QStringLiteral("Cancel"));
    QPointer<BackupRestoreManagerOrganizeBackupsController> self = this;
    askQuestion(question, [self, backups, progressWindow, completion](int answer) {
        if (!self || answer != Question::OKAnswer) {
            if (completion)
                completion(Error());
            return;
        }
        self->runDeletion(backups, progressWindow, completion);
    });
}

void BackupRestoreManagerOrganizeBackupsController::runDeletion(
    const QList<BackupRestoreManagerAvailableBackup> &backups,
    std::shared_ptr<ProgressWindowProtocol> progressWindow, CompletionHandler completion)
{
    // The marks must be set before the report, so that a delegate that fetches the list at once
    // already sees these backups as being deleted.
    for (const auto &backup : backups)
        m_deleting.insert(backup.descriptionFilePath());
    reportUpdateNow();
    if (progressWindow) {
        progressWindow->setHeadlineTextString(QStringLiteral("Deleting backups…"));
        progressWindow->setProgress(-1);
        progressWindow->open();
    }
    QPointer<BackupRestoreManagerOrganizeBackupsController> self = this;
    BackgroundTask::run(
        [backups] {
            // Deleting reads only the backups' files and the manager's folder path.
            Error first;
            // A failure does not stop the loop: the remaining backups are still tried, and the
            // first error is the one handed on.
            for (const auto &backup : backups) {
                const Error error =
                    BackupRestoreManager::sharedBackupRestoreManager().deleteAvailableBackup(
                        backup);
                if (error && !first)
                    first = error;
            }
            return first;
        },
        [self, backups, progressWindow, completion](const Error &error) {
            if (progressWindow)
                progressWindow->close();
            // The progress window closes and the completion runs even if the controller has gone;
            // only the marks and the report need it.
            if (self) {
                for (const auto &backup : backups)
                    self->m_deleting.remove(backup.descriptionFilePath());
                self->reportUpdateNow();
            }
            if (completion)
                completion(error);
        });
}
