/*
 * Declares the sheet for organising backups and two widgets for the cells of its lists. The sheet
 * keeps a selection on two levels, a package name and one backup of that package, with a table and
 * an item model for each level. It implements the controller's delegate interface, so changes to
 * the backups and questions arrive as callbacks, and an answer goes back through a completion
 * function. Views, models and the controller are held in guarded pointers, while the alert
 * presenter is owned by the sheet.
 */
#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/PlaceholderView.h"
#include "core/database/BackupRestoreManagerOrganizeBackupsController.h"
#include "panes/BaseSheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>

class AlertPresenter;
class ControlsSpinner;
class OrganizeBackupsSheet;

// A row of the family-tree list: the database's icon, name and the date of its last backup.
class OrganizeBackupsSheetPackageNameTableCellView : public QWidget
{
    Q_OBJECT
public:
    explicit OrganizeBackupsSheetPackageNameTableCellView(QWidget *parent = nullptr);
    QLabel *packageNameLabel() const { return m_packageNameLabel; }
    QLabel *lastBackupDateLabel() const { return m_lastBackupDateLabel; }
    QLabel *iconImageView() const { return m_iconImageView; }

private:
    // The three pointers have no default value, so the constructor has to set each one before an
    // accessor may be used.
    QLabel *m_packageNameLabel;
    QLabel *m_lastBackupDateLabel;
    QLabel *m_iconImageView;
};

// The last cell of a backup's row: a spinner while the backup is being deleted, and the download
// button of backups that have to be fetched first (none exist here, so it stays hidden).
class OrganizeBackupsSheetDownloadCellView : public QWidget
{
    Q_OBJECT
public:
    explicit OrganizeBackupsSheetDownloadCellView(QWidget *parent = nullptr);
    void setOrganizeBackupsSheet(OrganizeBackupsSheet *sheet) { m_sheet = sheet; }
    OrganizeBackupsSheet *organizeBackupsSheet() const { return m_sheet; }
    void setAvailableBackup(const BackupRestoreManagerAvailableBackup &backup);
    // Refers to the cell's own copy of the backup, so the reference is valid only as long as the
    // cell exists.
    const BackupRestoreManagerAvailableBackup &availableBackup() const { return m_backup; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    QPushButton *downloadButton() const { return m_downloadButton; }
    void download();

private:
    // A guarded back reference that does not own the sheet. It reads as null once the sheet is
    // deleted, so test it before use.
    QPointer<OrganizeBackupsSheet> m_sheet;
    BackupRestoreManagerAvailableBackup m_backup;
    ControlsSpinner *m_progressIndicator;
    QPushButton *m_downloadButton;
};

// The backups organiser on the welcome window: the family trees that have backups, the backups
// of the chosen one, and restoring (into a new family tree), deleting one or all after a
// question, and showing a backup in the file manager. Placeholders stand in while there are no
// backups at all and while no family tree is chosen. A successful restore closes the sheet.
class OrganizeBackupsSheet : public BaseSheet,
                             public BackupRestoreManagerOrganizeBackupsControllerDelegate
{
    Q_OBJECT
public:
    // Numbered from 0 in display order, so BackupsColumnCount comes to 6. It has to stay last: a
    // new column goes in front of it to be counted.
    enum BackupsColumn {
        NameColumn,
        DateColumn,
        VersionColumn,
        IconColumn,
        PersonsColumn,
        DownloadColumn,
        BackupsColumnCount
    };

    explicit OrganizeBackupsSheet(QObject *parent = nullptr);
    // AlertPresenter is only forward declared here, and m_errorAlert deletes one. The destructor
    // therefore has to be defined where the full type is known.
    ~OrganizeBackupsSheet() override;
    void teardown() override;

    QString nibName() const override { return QStringLiteral("OrganizeBackupsSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // The smallest and largest width are both 1200, so these limits leave only the height free,
    // from 450 to 2000.
    QSize minSheetSize() const override { return QSize(1200, 450); }
    QSize maxSheetSize() const override { return QSize(1200, 2000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;

    const QString &selectedPackageName() const { return m_selectedPackageName; }
    void setSelectedPackageName(const QString &name);
    const BackupRestoreManagerAvailableBackup &selectedAvailableBackup() const
    {
        return m_selectedAvailableBackup;
    }
    void setSelectedAvailableBackup(const BackupRestoreManagerAvailableBackup &backup);
    // The reference follows the sheet's own list. Take a copy before calling anything that may
    // change the list during a loop.
    const QList<BackupRestoreManagerAvailableBackup> &availableBackupsForPackageName() const
    {
        return m_availableBackupsForPackageName;
    }

    void restoreSelectedAvailableBackup();
    // Static, so it needs no sheet object and can still run after the sheet is gone. The window to
    // work with is passed in for that reason.
    static void showRestoredPackage(const QUrl &restored, QWidget *window);
    void deleteSelectedAvailableBackup();
    void deleteAllSelectedPackageNameBackups();
    void revealSelectedAvailableBackupInFinder();
    void showError(const Error &error);

    // BackupRestoreManagerOrganizeBackupsControllerDelegate
    void backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(
        BackupRestoreManagerOrganizeBackupsController *controller) override;
    // The answer comes back as a number through the completion function, not as a return value, so
    // the question can stay open after this call has returned.
    void backupRestoreManagerOrganizeBackupsControllerWantsToAskQuestion(
        BackupRestoreManagerOrganizeBackupsController *controller, const Question &question,
        std::function<void(int answer)> completion) override;

    BackupRestoreManagerOrganizeBackupsController *organizeBackupsController() const
    {
        return m_controller;
    }
    AquaSelectionInfoTableView *availablePackageNamesTableView() const { return m_namesTable; }
    AquaSelectionInfoTableView *availableBackupsTableView() const { return m_backupsTable; }
    QWidget *availablePackageNamesContainerView() const { return m_namesContainer; }
    QWidget *availableBackupsContainerView() const { return m_backupsContainer; }
    PlaceholderView *noBackupsPlaceholderView() const { return m_noBackupsPlaceholder; }
    PlaceholderView *selectPackageNameFromListPlaceholderView() const
    {
        return m_selectPlaceholder;
    }
    QPushButton *restoreSelectedAvailableBackupButton() const { return m_restoreButton; }
    QPushButton *deleteSelectedAvailableBackupButton() const { return m_deleteButton; }
    QPushButton *deleteAllSelectedPackageNameBackupsButton() const { return m_deleteAllButton; }
    QPushButton *revealSelectedAvailableBackupInFinderButton() const { return m_revealButton; }
    // Lends the presenter without giving it away; the sheet deletes it, so callers must neither
    // delete it nor keep it longer than the sheet.
    AlertPresenter *errorAlert() const { return m_errorAlert.get(); }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;
    // Sees the events of objects this sheet is installed on as a filter. Returning true stops an
    // event from reaching its object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateForChangedSelectedPackageName();
    void updateForChangedSelectedAvailableBackup();
    void reloadNamesTable();
    void reloadBackupsTable();
    void layoutPlaceholders();
    PlaceholderView *makePlaceholder(const QString &titleKey, const QString &messageKey);
    void namesSelectionChanged();
    void backupsSelectionChanged();

    QPointer<BackupRestoreManagerOrganizeBackupsController> m_controller;
    QString m_selectedPackageName;
    QStringList m_packageNames;
    QList<BackupRestoreManagerAvailableBackup> m_availableBackupsForPackageName;
    // Held by value, so selectedAvailableBackup() can return a reference at any time. Until a
    // backup is set it refers to a default-constructed one.
    BackupRestoreManagerAvailableBackup m_selectedAvailableBackup;
    // The guarded pointers from here to the close button become null when Qt deletes the object,
    // for example together with its parent widget.
    QPointer<AquaSelectionInfoTableView> m_namesTable;
    QPointer<AquaSelectionInfoTableView> m_backupsTable;
    QPointer<QStandardItemModel> m_namesModel;
    QPointer<QStandardItemModel> m_backupsModel;
    QPointer<QWidget> m_namesContainer;
    QPointer<QWidget> m_backupsContainer;
    QPointer<PlaceholderView> m_noBackupsPlaceholder;
    QPointer<PlaceholderView> m_selectPlaceholder;
    QPointer<QPushButton> m_restoreButton;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QPushButton> m_deleteAllButton;
    QPointer<QPushButton> m_revealButton;
    QPointer<QPushButton> m_closeButton;
    std::unique_ptr<AlertPresenter> m_errorAlert;
    bool m_reloading = false;
    bool m_tornDown = false;
};
