#pragma once

#include "core/cloud/FileVersionProvider.h"
#include "panes/BaseSheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

class QStandardItemModel;

// Settles a database package that has conflicting versions before it is opened: the list
// shows the current version followed by the unresolved conflict versions (saving computer and
// date), one of them always selected. "Keep Selected Version" makes the chosen version the
// database and removes the others (result 1: the database may be opened); "Keep All Versions"
// writes every conflict version as a database of its own into the databases folder and leaves
// the database as it is (result 0). No version is removed before its copy, or the replaced
// database, has been checked against it (same files and sizes, the store opens); when a step
// fails the sheet stays open, says what failed and removes nothing. Run with openAsModal().
class iCloudConflictsSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit iCloudConflictsSheet(const QUrl &conflictedICloudURL, QObject *parent = nullptr);
    ~iCloudConflictsSheet() override;

    // The path in folder for the copy of a version of the package saved on computerName:
    // "<package name> <computer>.alrpkg", else with " 1", " 2", ... until no item of that name
    // exists. The computer name is cleaned as a database name is (no separators, dots, control
    // characters, bounded length); empty when no path inside folder results.
    static QString pathForCopyOfVersion(const QUrl &conflictedURL, const QString &computerName,
                                        const QString &folder);

    QUrl conflictedURL() const { return m_conflictedURL; }
    FileVersion currentVersion() const { return m_currentVersion; }
    QList<FileVersion> allConflicts() const { return m_allConflicts; }
    // The version the list has selected; not valid only when there are no versions.
    FileVersion selectedVersion() const;
    // What failed in the last action, empty when nothing did.
    Error lastError() const { return m_lastError; }

    void resolveConflict(QObject *sender = nullptr);
    void keepAllVersions(QObject *sender = nullptr);

    QString nibName() const override { return QStringLiteral("iCloudConflictsSheet"); }
    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(520, 360); }

    QTreeView *conflictsTableView() const { return m_tableView; }
    QLabel *explanationTextField() const { return m_explanation; }
    QLabel *errorTextField() const { return m_errorText; }
    QPushButton *resolveButton() const { return m_resolveButton; }
    QPushButton *keepAllButton() const { return m_keepAllButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;

private:
    void keepOneRowSelected();
    void showError(const QString &what, const Error &error);
    // Null when the item at copyPath holds what the version holds.
    static Error checkCopy(const QString &versionPath, const QString &copyPath);

    QUrl m_conflictedURL;
    FileVersion m_currentVersion;
    QList<FileVersion> m_allConflicts;
    Error m_lastError;
    int m_selectedRow = 0;
    QStandardItemModel *m_model = nullptr;
    QPointer<QTreeView> m_tableView;
    QPointer<QLabel> m_explanation;
    QPointer<QLabel> m_errorText;
    QPointer<QPushButton> m_resolveButton;
    QPointer<QPushButton> m_keepAllButton;
    QPointer<QPushButton> m_cancelButton;
};
