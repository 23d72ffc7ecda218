#pragma once

#include "PreferencePane.h"
#include "platform/Error.h"

#include <functional>
#include <memory>
#include <vector>

class AlertPresenter;
class QLabel;
class QPushButton;
class UserDefaults;

// The database folders pane: where the databases live (the default folder or one the user
// chose, optionally moving the databases there) and where backups go, each with a button to
// show the folder in the file manager. A custom databases folder is kept in the user defaults
// and set again at every launch by restoreCustomDatabasePath(). Folders that cannot be written
// are refused. No change of the databases folder while a database is open.
class PreferencePaneDatabase : public PreferencePane
{
    Q_OBJECT
public:
    // The custom databases folder (a path here: folders need no security scope).
    static inline const QString DatabaseFolderBookmarkDataKey =
        QStringLiteral("databaseFolderBookmarkData");
    // The custom backups folder; absent for the default one.
    static inline const QString BackupFolderDefaultsKey = QStringLiteral("databaseBackupFolderPath");

    static inline const QString ErrorDomain = QStringLiteral("PreferencePaneDatabase");
    enum ErrorCode { FolderNotWritable = 1, FolderInICloud = 2, DatabasesAreOpen = 3 };

    // Chooses a folder: parent null runs it application-modally (at launch). The callback gets
    // the chosen folder, or an empty string when the user cancelled.
    using FolderChooser = std::function<void(QWidget *parent, const QString &startFolder,
                                             const QString &message,
                                             std::function<void(const QString &folder)> done)>;
    // Replaces the standard folder dialog (tests); an empty chooser restores it.
    static void setFolderChooser(FolderChooser chooser);
    // Answers whether any database is open now; unset: whether the package registry holds one.
    static void setIsAnyDatabaseOpenHandler(std::function<bool()> handler);

    // At launch, before any database opens: sets the kept custom folders again. A databases
    // folder that is gone or cannot be written is asked for again; cancelling falls back to the
    // default folder and forgets the custom one.
    static void restoreCustomDatabasePath(UserDefaults *defaults = nullptr);

    // Null when the folder exists (or, with createIfMissing, can be made) and files can be
    // written in it.
    static Error checkFolderIsUsable(const QString &path, bool createIfMissing = true);

    PreferencePaneDatabase();
    ~PreferencePaneDatabase() override;
    void teardown() override;
    void setUserDefaults(UserDefaults *defaults) { m_defaults = defaults; }

    void loadNib() override;
    void update() override;

    // Button actions.
    void selectCustomDatabasePath();
    void resetCustomDatabasePath();
    void showInFinder();
    void selectCustomBackupPath();
    void resetCustomBackupPath();
    void showBackupsInFinder();
    // Shows the in-use alert and answers true when a database is open.
    bool checkIfDatabasesAreOpenAndAlertIfOpen();

    // The change itself, after the questions: switches to the folder (moving the databases of
    // the current folder there when migrate is set) and keeps it for the next launch.
    Error setCustomDatabasePath(const QString &path, bool migrate);
    Error setCustomBackupPath(const QString &path);

    QLabel *currentDatabasePathLabel() const { return m_currentDatabasePath; }
    QLabel *currentBackupPathLabel() const { return m_currentBackupPath; }
    QList<AlertPresenter *> openAlerts() const;

private:
    UserDefaults &defaults() const;
    AlertPresenter *showAlert(const QString &message, const QString &informative,
                              const QStringList &buttons,
                              std::function<void(int response)> completion = {});
    void showErrorAlert(const QString &message, const Error &error);
    QWidget *paneWindow() const;

    UserDefaults *m_defaults = nullptr;
    QLabel *m_currentDatabasePath = nullptr;
    QLabel *m_currentBackupPath = nullptr;
    QPushButton *m_resetDatabaseButton = nullptr;
    QPushButton *m_resetBackupButton = nullptr;
    std::vector<std::unique_ptr<AlertPresenter>> m_alerts;
};
