/*
 * Lets the user choose the folders for databases and for backups, and brings both choices back
 * from the user defaults in restoreCustomDatabasePath. Each choice lives in two places that must
 * agree: the manager that works with the folder, and a defaults key that keeps it between runs. A
 * button asks through chooseFolder, the answer arrives in a callback, and the matching setter
 * checks the folder, tells the manager, writes the key and refreshes the view. From the pane, the
 * databases folder changes only while no database is reported open. Alerts are owned by m_alerts
 * until they are answered or the pane is torn down.
 */
#include "PreferencePaneDatabase.h"

#include "PreferencePaneRegistry.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneDatabase)

namespace {

// The static is made on first use, so a chooser can be set before any pane exists. While it is
// empty, chooseFolder shows its own dialog.
PreferencePaneDatabase::FolderChooser &folderChooser()
{
    static PreferencePaneDatabase::FolderChooser chooser;
    return chooser;
}

std::function<bool()> &isAnyDatabaseOpenHandlerStorage()
{
    static std::function<bool()> handler;
    return handler;
}

// The handler set by the application, else the package registry's answer.
std::function<bool()> isAnyDatabaseOpenHandler()
{
    if (isAnyDatabaseOpenHandlerStorage())
        return isAnyDatabaseOpenHandlerStorage();
    return [] { return CoreDataPackageController::isAnyPackageControllerInUse(); };
}

// Calls done with the chosen folder, or with an empty string when the user cancels. With a parent
// the dialog is window modal and this returns before done runs, so the callback must capture only
// what outlives the caller. Without a parent it blocks, and done has run by the time it returns. A
// chooser set by setFolderChooser takes over completely, including when done is called.
void chooseFolder(QWidget *parent, const QString &startFolder, const QString &message,
                  std::function<void(const QString &)> done)
{
    if (folderChooser()) {
        folderChooser()(parent, startFolder, message, std::move(done));
        return;
    }
    auto *dialog = new QFileDialog(parent, message, startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, L10n::core("_Common_SelectButton", "CoreCommon"));
    // Serves both ways of running the dialog. deleteLater only queues the deletion, so the dialog
    // is still alive while its finished signal is being delivered.
    auto finish = [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        dialog->deleteLater();
        done(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    };
    if (!parent) {
        finish(dialog->exec());
        return;
    }
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QDialog::finished, dialog, finish);
    dialog->open();
}

// Brings a path into one form for comparing and storing: /data/trees/ and /data/old/../trees both
// become /data/trees. The work is done on the text, so symbolic links are not followed.
QString samePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The nearest folder of the path that still exists, to start a chooser in.
QString existingAncestor(const QString &path)
{
    QString candidate = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Climbs one folder at a time: for /mnt/disk/trees with only /mnt present, it tries /mnt/disk
    // and stops at /mnt. A root is its own parent, so without the test a missing drive would keep
    // the loop running; the home folder is used then.
    while (!QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).absolutePath();
        if (parent == candidate)
            return QDir::homePath();
        candidate = parent;
    }
    return candidate;
}

QLabel *pathLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Lets the user select the path and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFrameShape(QFrame::StyledPanel);
    label->setContentsMargins(6, 4, 6, 4);
    label->setMinimumWidth(300);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

} // namespace

void PreferencePaneDatabase::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

void PreferencePaneDatabase::setIsAnyDatabaseOpenHandler(std::function<bool()> handler)
{
    isAnyDatabaseOpenHandlerStorage() = std::move(handler);
}

// Returns an empty Error for a usable folder. An Error counts as true when it holds a failure, so
// a condition on the plain call is the bad case and a negated one the good case.
Error PreferencePaneDatabase::checkFolderIsUsable(const QString &path, bool createIfMissing)
{
    const auto notWritable = [&] {
        return Error(ErrorDomain, FolderNotWritable,
                     L10n::app("_PreferencePaneDatabase_FolderNotWritableInformative")
                         .arg(QDir::toNativeSeparators(path)));
    };
    // The order matters: mkpath makes a missing folder first, if that is allowed, and isDir then
    // rejects a path that is still missing or names a file. With createIfMissing false nothing is
    // made and a missing folder fails at isDir.
    if (path.isEmpty() || (createIfMissing && !QDir().mkpath(path)) || !QFileInfo(path).isDir())
        return notWritable();
    // Permission bits do not tell everything (read-only mounts, ACLs): try it.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".arborlore-write-check-XXXXXX")));
    // QTemporaryFile replaces the XXXXXX with a unique ending, so no existing file is hit, and it
    // removes the probe when it goes out of scope.
    if (!probe.open())
        return notWritable();
    return {};
}

// Hands the stored folders to the managers. The callback at the end captures local variables by
// reference, which works because chooseFolder blocks when it has no parent; a chooser set by
// setFolderChooser must likewise answer before it returns here.
void PreferencePaneDatabase::restoreCustomDatabasePath(UserDefaults *defaultsOrNull)
{
    UserDefaults &defaults = defaultsOrNull ? *defaultsOrNull : UserDefaults::standardUserDefaults();
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();

    // A backups folder that cannot be used is forgotten without a question, and the manager keeps
    // the folder it has. For the databases folder below the user is asked instead.
    const QString backups = defaults.stringForKey(BackupFolderDefaultsKey);
    if (!backups.isEmpty()) {
        if (checkFolderIsUsable(backups))
            defaults.removeObjectForKey(BackupFolderDefaultsKey);
        else
            BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(backups);
    }

    const QString kept = defaults.stringForKey(DatabaseFolderBookmarkDataKey);
    if (kept.isEmpty())
        return;
    // A folder that vanished (an unplugged drive) is not made again behind the user's back.
    if (!checkFolderIsUsable(kept, false)) {
        // An empty Error means the manager took the folder and the work is done. A refusal falls
        // through to the question, just like a folder that failed the check.
        if (!manager.setCustomDatabasesPath(kept))
            return;
    }
    // Gone or not writable any more: ask for the folder again.
    chooseFolder(nullptr, existingAncestor(kept),
                 L10n::app("_PreferencePaneDatabase_ReselectDatabaseFolder"),
                 [&](const QString &chosen) {
                     // The tests run from left to right, and the last one also does the work: when
                     // it passes, the manager already uses the chosen folder and only the key is
                     // left to write. A cancelled, unusable or refused choice drops the key as
                     // well, so the same lost folder is not asked about next time.
                     if (chosen.isEmpty() || checkFolderIsUsable(chosen)
                         || manager.setCustomDatabasesPath(chosen)) {
                         defaults.removeObjectForKey(DatabaseFolderBookmarkDataKey);
                         manager.setCustomDatabasesPath(QString());
                         return;
                     }
                     defaults.setString(DatabaseFolderBookmarkDataKey, samePath(chosen));
                 });
}

PreferencePaneDatabase::PreferencePaneDatabase() = default;

PreferencePaneDatabase::~PreferencePaneDatabase()
{
    teardown();
}

void PreferencePaneDatabase::teardown()
{
    // The alerts are sheets on the pane's window, so they go before the base class tears down. A
    // second call, such as the destructor's, finds the list empty.
    for (auto &alert : m_alerts)
        alert->teardown();
    m_alerts.clear();
    PreferencePane::teardown();
}

UserDefaults &PreferencePaneDatabase::defaults() const
{
    return m_defaults ? *m_defaults : UserDefaults::standardUserDefaults();
}

QWidget *PreferencePaneDatabase::paneWindow() const
{
    // Null until the view exists; chooseFolder then blocks instead of opening a window modal
    // dialog.
    return contentView() ? contentView()->window() : nullptr;
}

void PreferencePaneDatabase::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(600, 270));
    // A layout means the sections are already there, and building them again would double them.
    if (view->layout())
        return;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);

    // Builds one section. The label and the reset button are handed back through pointers to the
    // members, because update changes them later; the other two buttons only need their
    // connections.
    const auto addSection = [&](const QString &title, const QString &explanation, QLabel **path,
                                QPushButton **reset, void (PreferencePaneDatabase::*choose)(),
                                void (PreferencePaneDatabase::*resetAction)(),
                                void (PreferencePaneDatabase::*show)()) {
        auto *heading = new QLabel(title, view);
        QFont headingFont = heading->font();
        headingFont.setWeight(QFont::DemiBold);
        heading->setFont(headingFont);
        layout->addWidget(heading);
        auto *note = new QLabel(explanation, view);
        note->setWordWrap(true);
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
        note->setPalette(palette);
        layout->addWidget(note);
        *path = pathLabel(view);
        layout->addSpacing(2);
        layout->addWidget(*path);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        auto *chooseButton = new QPushButton(
            L10n::app("_PreferencePaneDatabase_ChooseFolderButton"), view);
        connect(chooseButton, &QPushButton::clicked, this, choose);
        buttons->addWidget(chooseButton);
        *reset = new QPushButton(L10n::app("_PreferencePaneDatabase_UseDefaultFolderButton"), view);
        connect(*reset, &QPushButton::clicked, this, resetAction);
        buttons->addWidget(*reset);
        buttons->addStretch(1);
        auto *showButton = new QPushButton(L10n::app("_PreferencePaneDatabase_ShowFolderButton"),
                                           view);
        connect(showButton, &QPushButton::clicked, this, show);
        buttons->addWidget(showButton);
        layout->addLayout(buttons);
    };
    addSection(L10n::app("_PreferencePaneDatabase_DatabasesFolderTitle"),
               L10n::app("_PreferencePaneDatabase_DatabasesFolderExplanation"),
               &m_currentDatabasePath, &m_resetDatabaseButton,
               &PreferencePaneDatabase::selectCustomDatabasePath,
               &PreferencePaneDatabase::resetCustomDatabasePath,
               &PreferencePaneDatabase::showInFinder);
    layout->addSpacing(16);
    addSection(L10n::app("_PreferencePaneDatabase_BackupsFolderTitle"),
               L10n::app("_PreferencePaneDatabase_BackupsFolderExplanation"),
               &m_currentBackupPath, &m_resetBackupButton,
               &PreferencePaneDatabase::selectCustomBackupPath,
               &PreferencePaneDatabase::resetCustomBackupPath,
               &PreferencePaneDatabase::showBackupsInFinder);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(600, 270)));
    update();
}

void PreferencePaneDatabase::update()
{
    PreferencePane::update();
    // loadNib makes both labels and both reset buttons in one pass, so the first label stands for
    // all four.
    if (!m_currentDatabasePath)
        return;
    const DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    const QString databases = manager.localDatabasesPath();
    if (!databases.isEmpty())
        m_currentDatabasePath->setText(QDir::toNativeSeparators(databases));
    m_resetDatabaseButton->setEnabled(!manager.customDatabasesPath().isEmpty());
    const QString backups = BackupRestoreManager::sharedBackupRestoreManager().backupsFolderPath();
    if (!backups.isEmpty())
        m_currentBackupPath->setText(QDir::toNativeSeparators(backups));
    // Backups compare the folder in use with the default one, so a chosen folder that equals the
    // default leaves the reset button disabled. The databases button above goes by whether a
    // custom path is set.
    m_resetBackupButton->setEnabled(samePath(backups)
                                    != samePath(DatabasesManager::backupsFolderPath()));
}

// True tells the caller to stop. The alert is opened and not waited for, so the caller must return
// and not go on as if it had been answered.
bool PreferencePaneDatabase::checkIfDatabasesAreOpenAndAlertIfOpen()
{
    if (!isAnyDatabaseOpenHandler()())
        return false;
    showAlert(L10n::app("_PreferencePaneDatabase_DatabasesInUseMessage"),
              L10n::app("_PreferencePaneDatabase_DatabasesInUseInformative"),
              {L10n::core("_Common_OKButton", "CoreCommon")});
    return true;
}

// Runs as a chain of callbacks: folder dialog, checks, the question about moving, then
// setCustomDatabasePath. The pane can be destroyed while a dialog or an alert is up, so each
// callback tests self before using it.
void PreferencePaneDatabase::selectCustomDatabasePath()
{
    if (checkIfDatabasesAreOpenAndAlertIfOpen())
        return;
    QPointer<PreferencePaneDatabase> self = this;
    chooseFolder(paneWindow(), DatabasesManager::sharedDatabasesManager().localDatabasesPath(),
                 L10n::app("_PreferencePaneDatabase_ChooseDatabasesFolderMessage"),
                 [self](const QString &chosen) {
                     if (!self || chosen.isEmpty())
                         return;
                     // Comes before the usability check, which writes a probe file, so nothing is
                     // written to a folder in iCloud.
                     if (DatabasesManager::sharedDatabasesManager().isDatabaseAtURLInICloud(
                             QUrl::fromLocalFile(chosen))) {
                         self->showAlert(
                             L10n::app("_PreferencePaneDatabase_DoNotStoreIniCloudMessage"),
                             L10n::app("_PreferencePaneDatabase_DoNotStoreIniCloudInformative"),
                             {L10n::core("_Common_OKButton", "CoreCommon")});
                         return;
                     }
                     if (const Error error = checkFolderIsUsable(chosen)) {
                         self->showErrorAlert(
                             L10n::app("_PreferencePaneDatabase_FolderNotWritableMessage"), error);
                         return;
                     }
                     self->showAlert(
                         L10n::app("_PreferencePaneDatabase_MigrateToNewFolderMessage"),
                         L10n::app("_PreferencePaneDatabase_MigrateToNewFolderInformative"),
                         {L10n::app("_PreferencePaneDatabase_MigrateToNewFolderMigrateButton"),
                          L10n::app("_PreferencePaneDatabase_MigrateToNewFolderDoNotMigrateButton")},
                         [self, chosen](int response) {
                             // An aborted alert is no answer and leaves the folder as it was.
                             // Otherwise the first button moves the databases along and the other
                             // one changes only the folder.
                             if (!self || response == AlertPresenter::AbortResponse)
                                 return;
                             const bool migrate = response == AlertPresenter::FirstButtonReturn;
                             if (const Error error = self->setCustomDatabasePath(chosen, migrate))
                                 self->showErrorAlert(
                                     L10n::app("_PreferencePaneDatabase_CouldNotChangeFolderMessage"),
                                     error);
                         });
                 });
}

Error PreferencePaneDatabase::setCustomDatabasePath(const QString &path, bool migrate)
{
    // Asked again although the button has already asked, because a database can be opened while
    // the dialogs are up.
    if (isAnyDatabaseOpenHandler()())
        return Error(ErrorDomain, DatabasesAreOpen,
                     L10n::app("_PreferencePaneDatabase_DatabasesInUseInformative"));
    if (const Error error = checkFolderIsUsable(path))
        return error;
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    const QString target = samePath(path);
    // Picking the folder already in use counts as success, and no database is moved onto itself.
    if (target == samePath(manager.localDatabasesPath())) {
        update();
        return {};
    }
    // Read before the switch, so the list describes the databases as they were under the old
    // folder.
    const QList<DatabasesManagerDatabaseInfo> previous = migrate ? manager.allDatabaseInfos()
                                                                 : QList<DatabasesManagerDatabaseInfo>();
    // Picking the default folder by hand ends like a reset, with an empty path for the manager and
    // no key. The key is touched only after the manager has accepted, so a refused folder is not
    // stored.
    const bool isDefault = target == samePath(DatabasesManager::defaultDatabasesFolderPath());
    if (const Error error = manager.setCustomDatabasesPath(isDefault ? QString() : target))
        return error;
    if (isDefault)
        defaults().removeObjectForKey(DatabaseFolderBookmarkDataKey);
    else
        defaults().setString(DatabaseFolderBookmarkDataKey, target);

    Error firstFailure;
    int failures = 0;
    // An empty result means that the move failed. The loop goes on and the new folder stays in
    // force: if one of three databases cannot be moved, the other two still are, and the returned
    // error gives a count of 1 with the first failure beneath it.
    for (const DatabasesManagerDatabaseInfo &info : previous) {
        Error error;
        if (manager.moveDatabaseAtURLtoContainer(info.databaseURL(), &error).isEmpty()) {
            ++failures;
            if (!firstFailure)
                firstFailure = error;
        }
    }
    update();
    if (failures > 0)
        return Error(ErrorDomain, FolderNotWritable,
                     L10n::app("_PreferencePaneDatabase_SomeDatabasesNotMovedInformative")
                         .arg(failures))
            .setUnderlyingError(firstFailure);
    return {};
}

// Changes the setting only. Unlike setCustomDatabasePath with migrate, it does not move the
// databases that lie in the custom folder.
void PreferencePaneDatabase::resetCustomDatabasePath()
{
    if (checkIfDatabasesAreOpenAndAlertIfOpen())
        return;
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
    defaults().removeObjectForKey(DatabaseFolderBookmarkDataKey);
    update();
}

void PreferencePaneDatabase::showInFinder()
{
    QDesktopServices::openUrl(DatabasesManager::sharedDatabasesManager().localDatabasesURL());
}

// Needs no test for open databases, since changing the backups folder here moves no files.
void PreferencePaneDatabase::selectCustomBackupPath()
{
    QPointer<PreferencePaneDatabase> self = this;
    chooseFolder(paneWindow(), BackupRestoreManager::sharedBackupRestoreManager().backupsFolderPath(),
                 L10n::app("_PreferencePaneDatabase_ChooseBackupsFolderMessage"),
                 [self](const QString &chosen) {
                     if (!self || chosen.isEmpty())
                         return;
                     if (const Error error = self->setCustomBackupPath(chosen))
                         self->showErrorAlert(
                             L10n::app("_PreferencePaneDatabase_FolderNotWritableMessage"), error);
                 });
}

Error PreferencePaneDatabase::setCustomBackupPath(const QString &path)
{
    // An empty path stands for the default folder and skips the check. Any other path is checked
    // before the manager and the key are changed, so a failure leaves both as they were.
    if (!path.isEmpty())
        if (const Error error = checkFolderIsUsable(path))
            return error;
    const QString target = path.isEmpty() ? QString() : samePath(path);
    BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(target);
    if (target.isEmpty())
        defaults().removeObjectForKey(BackupFolderDefaultsKey);
    else
        defaults().setString(BackupFolderDefaultsKey, target);
    update();
    return {};
}

void PreferencePaneDatabase::resetCustomBackupPath()
{
    setCustomBackupPath(QString());
}

void PreferencePaneDatabase::showBackupsInFinder()
{
    const QString path = BackupRestoreManager::sharedBackupRestoreManager().backupsFolderPath();
    // The backups folder may not exist yet, and a missing folder cannot be opened.
    QDir().mkpath(path);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QList<AlertPresenter *> PreferencePaneDatabase::openAlerts() const
{
    QList<AlertPresenter *> result;
    // An alert stays in m_alerts while its completion runs, so being in the list does not mean
    // that it is still open. The returned pointers remain owned by the list.
    for (const auto &alert : m_alerts)
        if (alert->isOpen())
            result.append(alert.get());
    return result;
}

void PreferencePaneDatabase::showErrorAlert(const QString &message, const Error &error)
{
    showAlert(message, error.localizedDescription(), {L10n::core("_Common_OKButton", "CoreCommon")});
}

// Opens the alert and returns without waiting for the answer. The returned pointer belongs to
// m_alerts and must not be used once the alert has been answered or the pane torn down.
AlertPresenter *PreferencePaneDatabase::showAlert(const QString &message,
                                                  const QString &informative,
                                                  const QStringList &buttons,
                                                  std::function<void(int response)> completion)
{
    auto alert = std::make_unique<AlertPresenter>();
    AlertPresenter *raw = alert.get();
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    for (const QString &title : buttons)
        alert->addButtonWithTitle(title);
    // Stored before the sheet opens, so the callback finds the alert even if the answer comes at
    // once. From here on only the raw pointer is usable.
    m_alerts.push_back(std::move(alert));
    QPointer<PreferencePaneDatabase> self = this;
    raw->beginSheetModalForWindow(paneWindow(), [self, raw, completion = std::move(completion)](
                                                    int response) {
        // The completion runs first and may open another alert, which adds to m_alerts, or bring
        // about the end of the pane. That is why self is tested only afterwards and the alert is
        // looked up by its address, not by a remembered position.
        if (completion)
            completion(response);
        if (!self)
            return;
        for (auto it = self->m_alerts.begin(); it != self->m_alerts.end(); ++it) {
            if (it->get() == raw) {
                // Leaves the list before its teardown, so code reached from there no longer finds
                // it. Erasing makes the iterator invalid, so the loop has to end here.
                std::unique_ptr<AlertPresenter> released = std::move(*it);
                self->m_alerts.erase(it);
                released->teardown();
                break;
            }
        }
    });
    return raw;
}
