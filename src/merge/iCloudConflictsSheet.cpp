/*
 * Builds the list of a package's versions and carries out the two ways of settling them. The
 * constructor takes a snapshot of the versions, loadNibNamed() makes the views, and nibDidLoad()
 * fills the list in the order of the snapshot, so that a row number is also an index into
 * m_allConflicts. Both actions keep to one order: write, compare what was written with the
 * version, and mark versions as resolved or remove them only after that. A failure goes through
 * showError(), which leaves the sheet open for another try.
 */
#include "merge/iCloudConflictsSheet.h"

#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SQLiteFile.h"
#include "core/store/PackageFormat.h"
#include "platform/L10n.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

FileVersionProvider &provider()
{
    return DatabasesManager::sharedDatabasesManager().fileVersionProvider();
}

// Characters and encoded bytes are bounded separately, as 100 characters of three bytes each
// already take 300 bytes in UTF-8. A name has to pass both tests.
bool fits(const QString &name)
{
    return name.size() <= DatabasesManager::MaximumNameLength &&
           name.toUtf8().size() <= DatabasesManager::MaximumNameBytes;
}

bool nameTakenInFolder(const QString &folder, const QString &fileName)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    // exists() follows symbolic links and reports false for one whose target is gone. The second
    // test catches such a link, which occupies the name all the same.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return true;
    // Some file systems compare names without regard to case.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // With "Work.alrpkg" in the folder, "work.alrpkg" counts as taken too, even where the file
    // system would accept both.
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

iCloudConflictsSheet::iCloudConflictsSheet(const QUrl &conflictedICloudURL, QObject *parent)
    : BaseSheet(parent)
    , m_conflictedURL(conflictedICloudURL)
{
    // The current version goes first, so it is row 0 of the list. When the provider has no valid
    // current version, the list starts with the first conflict version instead, and no row is
    // labelled as current.
    m_currentVersion = provider().currentVersionOfItemAtURL(m_conflictedURL);
    if (m_currentVersion.isValid())
        m_allConflicts.append(m_currentVersion);
    m_allConflicts.append(provider().unresolvedConflictVersionsOfItemAtURL(m_conflictedURL));
}

iCloudConflictsSheet::~iCloudConflictsSheet()
{
    teardown();
}

QString iCloudConflictsSheet::titleForHeader() const
{
    return L10n::app("_iCloudConflictsSheet_Title");
}

QString iCloudConflictsSheet::pathForCopyOfVersion(const QUrl &conflictedURL,
                                                    const QString &computerName,
                                                    const QString &folder)
{
    // A package is a folder, and its URL may end in a slash, which would leave QFileInfo with an
    // empty file name; cleanPath() takes the slash off. completeBaseName() drops only the last
    // suffix: "Plans.old.alrpkg" gives "Plans.old".
    const QString packageName = QFileInfo(QDir::cleanPath(conflictedURL.toLocalFile())).completeBaseName();
    QString computer = DatabasesManager::cleanedDatabaseName(computerName);
    QString base = computer.isEmpty() ? packageName : packageName + QLatin1Char(' ') + computer;
    // A long computer name is cut (between two characters) so that the name, a number and the
    // extension stay within what file systems take.
    while (!computer.isEmpty() && !fits(base)) {
        // A character outside the basic plane takes two UTF-16 units, so both go together and no
        // half is left behind. The cut may end at a space, which trimmed() removes: "Anna Mac" can
        // shrink to "Anna" but not to "Anna ". Each pass shortens the computer name, so the loop
        // ends at the latest when only the package name is left.
        computer.chop(computer.size() >= 2 && computer.at(computer.size() - 1).isLowSurrogate() ? 2 : 1);
        computer = computer.trimmed();
        base = computer.isEmpty() ? packageName : packageName + QLatin1Char(' ') + computer;
    }
    // Only the computer name is ever cut. A package name that is too long by itself gives no path,
    // and the caller has to handle the empty result.
    if (base.isEmpty() || !fits(base))
        return {};
    const QString extension = QLatin1Char('.') + PackageFormat::PackageExtension;
    QString candidate = base + extension;
    // With "Work Mac.alrpkg" and "Work Mac 1.alrpkg" present, the loop stops at "Work Mac
    // 2.alrpkg". The number and the extension come on top of the length that fits() measured.
    for (int number = 1; nameTakenInFolder(folder, candidate); ++number)
        candidate = base + QStringLiteral(" %1").arg(number) + extension;
    const QString path = QDir(folder).filePath(candidate);
    // The computer name has been cleaned but the package name is used as it stands, so the
    // finished path is tested as a whole.
    if (!DatabaseFileUtilities::isPathInsideFolder(path, folder))
        return {};
    return path;
}

FileVersion iCloudConflictsSheet::selectedVersion() const
{
    // With no versions the row is still 0, which is not below a size of 0, so the result is an
    // invalid version and resolveConflict() does nothing.
    if (m_selectedRow < 0 || m_selectedRow >= m_allConflicts.size())
        return {};
    return m_allConflicts.at(m_selectedRow);
}

Error iCloudConflictsSheet::checkCopy(const QString &versionPath, const QString &copyPath)
{
    if (Error differs = DatabaseFileUtilities::verifyCopy(versionPath, copyPath))
        return differs;
    // The store of the copy must open as the version's does.
    const QString store = QLatin1Char('/') + PackageFormat::DatabaseFileName;
    // The two results are compared with each other and not with a fixed number, so the copy of a
    // package with an older store version passes as well.
    if (SQLiteFile::readUserVersion(copyPath + store) != SQLiteFile::readUserVersion(versionPath + store))
        return Error(DatabaseFileUtilities::ErrorDomain, DatabaseFileUtilities::CopyDiffers,
                     QStringLiteral("The copied database does not open."));
    return {};
}

void iCloudConflictsSheet::showError(const QString &what, const Error &error)
{
    // Stored before the label is looked at, so lastError() reports the failure even when the views
    // were not loaded or are gone.
    m_lastError = error;
    if (!m_errorText)
        return;
    QString text = what;
    if (!error.localizedDescription().isEmpty())
        text += QLatin1Char(' ') + error.localizedDescription();
    m_errorText->setText(text);
    m_errorText->setVisible(true);
}

void iCloudConflictsSheet::resolveConflict(QObject *sender)
{
    const FileVersion chosen = selectedVersion();
    if (!chosen.isValid())
        return;
    m_lastError = Error();
    FileVersionProvider &versions = provider();
    // When the current version is chosen, the database already has the right contents: there is
    // nothing to replace or check, and only the other versions are dealt with below.
    if (!(chosen == m_currentVersion)) {
        Error failed = versions.replaceItemAtURLWithVersion(m_conflictedURL, chosen);
        if (!failed)
            failed = checkCopy(chosen.url.toLocalFile(), m_conflictedURL.toLocalFile());
        if (failed) {
            // The chosen version stays stored and every other one too: nothing is lost.
            showError(L10n::app("_iCloudConflictsSheet_ResolveFailed"), failed);
            return;
        }
    }
    if (chosen.conflict)
        versions.markVersionResolved(chosen);
    for (const FileVersion &version : versions.unresolvedConflictVersionsOfItemAtURL(m_conflictedURL))
        versions.markVersionResolved(version);
    // Removal comes last because the stored versions are what is left to fall back on if the
    // replacement fails. The chosen version itself is spared.
    for (const FileVersion &version : versions.otherVersionsOfItemAtURL(m_conflictedURL))
        if (!(version == chosen))
            versions.removeVersion(version);
    setModalSessionResult(1);
    close(sender);
}

// A version that fails does not stop the others. If the second of three fails, the first and third
// are copied and marked as resolved, the second stays unresolved, and the sheet stays open showing
// the first failure. Nothing is removed in that case.
void iCloudConflictsSheet::keepAllVersions(QObject *sender)
{
    m_lastError = Error();
    DatabasesManager &databases = DatabasesManager::sharedDatabasesManager();
    FileVersionProvider &versions = databases.fileVersionProvider();
    const QString folder = databases.localDatabasesPath();
    QDir().mkpath(folder);
    Error firstFailure;
    bool anyCopied = false;
    for (const FileVersion &version : versions.unresolvedConflictVersionsOfItemAtURL(m_conflictedURL)) {
        // Worked out just before each write and not for all versions beforehand: of two versions
        // saved on the same computer, the second must see the first copy on disk to get the name
        // ending in " 1".
        const QString path = pathForCopyOfVersion(m_conflictedURL, version.localizedNameOfSavingComputer, folder);
        Error failed;
        if (path.isEmpty()) {
            failed = Error(DatabasesManager::ErrorDomain, DatabasesManager::OutsideFolder,
                           QStringLiteral("No name inside the databases folder was found for the copy."));
        } else {
            failed = versions.writeVersionToPath(version, path);
            if (!failed)
                failed = checkCopy(version.url.toLocalFile(), path);
            // The path was not in use when it was chosen, so this takes away no database that was
            // there before.
            if (failed)
                DatabaseFileUtilities::removeItem(path); // what was written of a failed copy
        }
        if (failed) {
            if (!firstFailure)
                firstFailure = failed;
            continue;
        }
        anyCopied = true;
        // Its contents are safe in the copy: another try copies only what is left.
        versions.markVersionResolved(version);
    }
    // Comes before the return for a failure, because copies that succeeded exist even when another
    // one failed.
    if (anyCopied)
        databases.noteAvailableDatabasesChanged();
    if (firstFailure) {
        showError(L10n::app("_iCloudConflictsSheet_CopyFailed"), firstFailure);
        return;
    }
    for (const FileVersion &version : versions.unresolvedConflictVersionsOfItemAtURL(m_conflictedURL))
        versions.markVersionResolved(version);
    const FileVersion current = versions.currentVersionOfItemAtURL(m_conflictedURL);
    for (const FileVersion &version : versions.otherVersionsOfItemAtURL(m_conflictedURL))
        if (!(version == current))
            versions.removeVersion(version);
    setModalSessionResult(0);
    close(sender);
}

bool iCloudConflictsSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);

    m_explanation = new QLabel(L10n::app("_iCloudConflictsSheet_Explanation"), content);
    m_explanation->setWordWrap(true);
    layout->addWidget(m_explanation);

    // The model belongs to the sheet, not to the table view, so it does not go when the view does.
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({L10n::app("_iCloudConflictsSheet_ComputerColumn"),
                                        L10n::app("_iCloudConflictsSheet_DateColumn")});
    m_tableView = new QTreeView(content);
    m_tableView->setObjectName(QStringLiteral("conflictsTableView"));
    m_tableView->setRootIsDecorated(false);
    m_tableView->setItemsExpandable(false);
    m_tableView->setUniformRowHeights(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setModel(m_model);
    m_tableView->header()->setStretchLastSection(true);
    m_tableView->setMinimumHeight(140);
    layout->addWidget(m_tableView, 1);

    m_errorText = new QLabel(content);
    m_errorText->setObjectName(QStringLiteral("errorTextField"));
    m_errorText->setWordWrap(true);
    QPalette errorPalette = m_errorText->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xd7, 0x26, 0x1e));
    m_errorText->setPalette(errorPalette);
    m_errorText->setVisible(false);
    layout->addWidget(m_errorText);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bottomBar);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(1);
    m_keepAllButton = new QPushButton(L10n::app("_iCloudConflictsSheet_KeepAllButton"), bottomBar);
    buttons->addWidget(m_keepAllButton);
    m_resolveButton = new QPushButton(L10n::app("_iCloudConflictsSheet_ResolveButton"), bottomBar);
    m_resolveButton->setDefault(true);
    buttons->addWidget(m_resolveButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void iCloudConflictsSheet::nibDidLoad()
{
    const QLocale locale;
    for (const FileVersion &version : m_allConflicts) {
        QString computer = version.localizedNameOfSavingComputer.isEmpty()
                               ? L10n::app("_iCloudConflictsSheet_UnknownComputer")
                               : version.localizedNameOfSavingComputer;
        if (version == m_currentVersion)
            computer = L10n::app("_iCloudConflictsSheet_CurrentVersion").arg(computer);
        auto *computerItem = new QStandardItem(computer);
        auto *dateItem = new QStandardItem(version.modificationDate.isValid()
                                               ? locale.toString(version.modificationDate.toLocalTime(), QLocale::ShortFormat)
                                               : QString());
        m_model->appendRow({computerItem, dateItem});
    }
    m_tableView->resizeColumnToContents(0);
    // Contents 180 wide give 204 with the margin and are raised to 220; contents 250 wide give
    // 274.
    m_tableView->setColumnWidth(0, qMax(m_tableView->columnWidth(0) + 24, 220));
    // setModel() gives the view a new selection model, so this connection can be made only after
    // it and would be lost if another model were set. It is made before the first row is selected,
    // so that selection passes through keepOneRowSelected() as well.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &iCloudConflictsSheet::keepOneRowSelected);
    m_selectedRow = 0;
    if (!m_allConflicts.isEmpty())
        m_tableView->setCurrentIndex(m_model->index(0, 0));
    // Without versions there is nothing to keep, and only Cancel stays usable.
    m_resolveButton->setEnabled(!m_allConflicts.isEmpty());
    m_keepAllButton->setEnabled(!m_allConflicts.isEmpty());
    connect(m_resolveButton, &QPushButton::clicked, this, [this] { resolveConflict(m_resolveButton); });
    connect(m_keepAllButton, &QPushButton::clicked, this, [this] { keepAllVersions(m_keepAllButton); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        setModalSessionResult(0);
        close(m_cancelButton);
    });
    BaseSheet::nibDidLoad();
}

// Keeps m_selectedRow in step with the list and restores the selection when it becomes empty.
// Restoring raises selectionChanged again; that nested call finds a row and returns, so there is
// no endless loop.
void iCloudConflictsSheet::keepOneRowSelected()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        m_selectedRow = rows.last().row();
        return;
    }
    // A click beside the rows or on the selected row with the modifier would leave nothing
    // chosen: the last choice stands.
    if (m_selectedRow >= 0 && m_selectedRow < m_model->rowCount())
        m_tableView->selectionModel()->select(m_model->index(m_selectedRow, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void iCloudConflictsSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    if (sheet())
        sheet()->setWindowTitle(QFileInfo(QDir::cleanPath(m_conflictedURL.toLocalFile())).completeBaseName());
}
