/*
 * Shows backups grouped by package name, names on the left and the chosen name's backups on the
 * right, and restores, deletes or reveals the selected one. loadNibNamed builds the widgets,
 * nibDidLoad adds models and connections, and the controller starts when the sheet is about to
 * appear. Its reports refill the names, then the backups, then the button states. Clicks in the
 * tables go through the two selection setters, while m_reloading mutes selection signals caused by
 * the code itself. Completions of long actions hold a QPointer to the sheet and check m_tornDown.
 */
#include "OrganizeBackupsSheet.h"

#include "WelcomeWindowDatabasesDatabaseFileWidget.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "panes/ProgressWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int NamesListWidth = 300;
constexpr int NameRowHeight = 48;
constexpr double DimmedAlpha = 0.5;

// A mask image takes the view's text colour, so that it shows in both appearances.
QImage iconImage(const QString &name, int size, QWidget *view, bool mask)
{
    const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
    QImage image = ImageCatalog::imageNamed(name, QSize(size, size), ratio);
    if (mask && view)
        image = GraphicsAdditions::imageTintedWithColor(image,
                                                        view->palette().color(QPalette::Text));
    return image;
}

QPixmap iconPixmap(const QString &name, int size, QWidget *view, bool mask = false)
{
    // This has to be the ratio that iconImage requests the image with. Qt draws a pixmap marked
    // with ratio 2 at half its pixel size, so a mismatch would show the icon too large or too
    // small.
    const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
    QPixmap pixmap = QPixmap::fromImage(iconImage(name, size, view, mask));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void configureTable(AquaSelectionInfoTableView *table)
{
    // Whole-row, single selection is what the selection handlers count on: they take the first
    // selected row and ignore the rest.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setShouldDelayShowingEmptyListPlaceholder(false);
}

} // namespace

// ---------------------------------------------------------------------------------------------

OrganizeBackupsSheetPackageNameTableCellView::OrganizeBackupsSheetPackageNameTableCellView(
    QWidget *parent)
    : QWidget(parent)
    , m_packageNameLabel(new QLabel(this))
    , m_lastBackupDateLabel(new QLabel(this))
    , m_iconImageView(new QLabel(this))
{
    setObjectName(QStringLiteral("OrganizeBackupsSheetPackageNameTableCellView"));
    // The cell widget covers its table cell, so mouse events must pass through it for a click to
    // select the row below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    m_iconImageView->setFixedSize(32, 32);
    m_iconImageView->setPixmap(iconPixmap(QStringLiteral("DocIcon"), 32, this));
    layout->addWidget(m_iconImageView);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    QFont bold = m_packageNameLabel->font();
    bold.setBold(true);
    m_packageNameLabel->setFont(bold);
    QFont small = m_lastBackupDateLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_lastBackupDateLabel->setFont(small);
    m_lastBackupDateLabel->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_packageNameLabel);
    texts->addWidget(m_lastBackupDateLabel);
    layout->addLayout(texts, 1);
}

OrganizeBackupsSheetDownloadCellView::OrganizeBackupsSheetDownloadCellView(QWidget *parent)
    : QWidget(parent)
    , m_progressIndicator(new ControlsSpinner(this))
    , m_downloadButton(new QPushButton(L10n::app("_OrganizeBackupsSheet_DownloadButton"), this))
{
    setObjectName(QStringLiteral("downloadCell"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    m_progressIndicator->setFixedSize(16, 16);
    layout->addWidget(m_progressIndicator);
    layout->addWidget(m_downloadButton);
    layout->addStretch(1);
    // Both controls stay hidden until setAvailableBackup decides which of them, if either,
    // applies.
    m_progressIndicator->hide();
    m_downloadButton->hide();
    connect(m_downloadButton, &QPushButton::clicked, this,
            &OrganizeBackupsSheetDownloadCellView::download);
}

void OrganizeBackupsSheetDownloadCellView::setAvailableBackup(
    const BackupRestoreManagerAvailableBackup &backup)
{
    // The copy is kept because download needs it later. A backup being deleted shows the spinner
    // whatever its type. One of type 2 that is not downloaded shows the spinner while the download
    // runs and the button otherwise; for the rest the cell stays empty. Spinner and button are
    // thus never visible together.
    m_backup = backup;
    bool spinner = false;
    bool button = false;
    if (backup.isCurrentlyDeleting()) {
        spinner = true;
    } else if (backup.backupType() == 2 && !backup.isDownloaded()) {
        spinner = backup.isDownloading();
        button = !backup.isDownloading();
    }
    m_progressIndicator->setVisible(spinner);
    if (spinner)
        m_progressIndicator->startAnimation();
    else
        m_progressIndicator->stopAnimation();
    m_downloadButton->setVisible(button);
}

void OrganizeBackupsSheetDownloadCellView::download()
{
    // Only an error returned by the start call itself is handled here, and without a sheet it is
    // dropped.
    const Error error =
        BackupRestoreManager::sharedBackupRestoreManager().startiCloudDownloadOfAvailableBackup(
            m_backup);
    if (error && m_sheet)
        m_sheet->showError(error);
}

// ---------------------------------------------------------------------------------------------

OrganizeBackupsSheet::OrganizeBackupsSheet(QObject *parent)
    : BaseSheet(parent)
{
    m_controller = new BackupRestoreManagerOrganizeBackupsController(this, this);
}

OrganizeBackupsSheet::~OrganizeBackupsSheet()
{
    // An explicit teardown may already have run; m_tornDown makes this second call return at once.
    teardown();
}

void OrganizeBackupsSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before the controller is taken down, so that a report arriving in the middle of it
    // returns early instead of refilling the tables.
    m_tornDown = true;
    if (m_controller) {
        m_controller->teardown();
        delete m_controller.data();
    }
    if (m_errorAlert)
        m_errorAlert->teardown();
    m_availableBackupsForPackageName.clear();
    m_selectedAvailableBackup = {};
    m_selectedPackageName.clear();
    BaseSheet::teardown();
}

QString OrganizeBackupsSheet::titleForHeader() const
{
    return L10n::app("_OrganizeBackupsSheet_Title");
}

QSize OrganizeBackupsSheet::initialSheetSizeWithBottomBarHeight(int, int) const
{
    return QSize(1200, 560);
}

bool OrganizeBackupsSheet::loadNibNamed(const QString &name)
{
    // Only this sheet's own nib name is accepted; for another name nothing is built and the result
    // is false.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(1200, 480);
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(16);

    m_namesContainer = new QWidget(content);
    m_namesContainer->setFixedWidth(NamesListWidth);
    auto *namesLayout = new QVBoxLayout(m_namesContainer);
    namesLayout->setContentsMargins(0, 0, 0, 0);
    m_namesTable = new AquaSelectionInfoTableView(m_namesContainer);
    m_namesTable->setObjectName(QStringLiteral("availablePackageNamesTableView"));
    configureTable(m_namesTable);
    m_namesTable->horizontalHeader()->setStretchLastSection(true);
    m_namesTable->verticalHeader()->setDefaultSectionSize(NameRowHeight);
    namesLayout->addWidget(m_namesTable);
    layout->addWidget(m_namesContainer);

    m_backupsContainer = new QWidget(content);
    auto *backupsLayout = new QVBoxLayout(m_backupsContainer);
    backupsLayout->setContentsMargins(0, 0, 0, 0);
    m_backupsTable = new AquaSelectionInfoTableView(m_backupsContainer);
    m_backupsTable->setObjectName(QStringLiteral("availableBackupsTableView"));
    configureTable(m_backupsTable);
    backupsLayout->addWidget(m_backupsTable);
    // The stretch factor gives the backups area the width left over beside the fixed names list.
    layout->addWidget(m_backupsContainer, 1);
    // Both areas keep their places while hidden (the placeholders stand in them).
    for (QWidget *area : {m_namesContainer.data(), m_backupsContainer.data()}) {
        QSizePolicy policy = area->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        area->setSizePolicy(policy);
    }
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    // Creates a button and appends it to the bar at once, so the order of the calls below is the
    // order on screen, and the stretch between them pushes close and restore to the right-hand
    // side.
    auto button = [bottomBar, buttons](const char *key, const char *objectName) {
        auto *b = new QPushButton(L10n::app(QString::fromLatin1(key)), bottomBar);
        b->setObjectName(QString::fromLatin1(objectName));
        buttons->addWidget(b);
        return b;
    };
    m_revealButton =
        button("_OrganizeBackupsSheet_RevealButton", "revealSelectedAvailableBackupInFinderButton");
    m_deleteAllButton =
        button("_OrganizeBackupsSheet_DeleteAllButton", "deleteAllSelectedPackageNameBackupsButton");
    m_deleteButton =
        button("_OrganizeBackupsSheet_DeleteButton", "deleteSelectedAvailableBackupButton");
    buttons->addStretch(1);
    m_closeButton = button("_OrganizeBackupsSheet_CloseButton", "closeButton");
    m_restoreButton =
        button("_OrganizeBackupsSheet_RestoreButton", "restoreSelectedAvailableBackupButton");
    // As the default button of the sheet's window, restore is also triggered by the Enter key
    // while it is enabled.
    m_restoreButton->setDefault(true);
    setBottomBarContentView(bottomBar);
    return true;
}

void OrganizeBackupsSheet::nibDidLoad()
{
    // The models are children of their tables and are deleted with them.
    m_namesModel = new QStandardItemModel(m_namesTable);
    m_namesModel->setColumnCount(1);
    m_namesModel->setHorizontalHeaderLabels({L10n::app("_OrganizeBackupsSheet_FamilyTreesHeader")});
    m_namesTable->setModel(m_namesModel);
    m_backupsModel = new QStandardItemModel(m_backupsTable);
    m_backupsModel->setColumnCount(BackupsColumnCount);
    m_backupsModel->setHorizontalHeaderLabels(
        {L10n::app("_OrganizeBackupsSheet_ColumnName"), L10n::app("_OrganizeBackupsSheet_ColumnDate"),
         L10n::app("_OrganizeBackupsSheet_ColumnVersion"),
         L10n::app("_OrganizeBackupsSheet_ColumnKind"),
         L10n::app("_OrganizeBackupsSheet_ColumnPersons"), QString()});
    m_backupsTable->setModel(m_backupsModel);
    // The columns exist only once the model with its column count is set, so the sizes have to
    // come after setModel. The name column absorbs what the fixed starting widths of the others
    // leave.
    QHeaderView *header = m_backupsTable->horizontalHeader();
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->resizeSection(DateColumn, 220);
    header->resizeSection(VersionColumn, 80);
    header->resizeSection(IconColumn, 120);
    header->resizeSection(PersonsColumn, 110);
    header->resizeSection(DownloadColumn, 60);

    // setModel creates the selection model, so these connections must follow it. Giving a table
    // another model later would leave them on the old selection model.
    connect(m_namesTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OrganizeBackupsSheet::namesSelectionChanged);
    connect(m_backupsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OrganizeBackupsSheet::backupsSelectionChanged);
    connect(m_restoreButton, &QPushButton::clicked, this,
            &OrganizeBackupsSheet::restoreSelectedAvailableBackup);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &OrganizeBackupsSheet::deleteSelectedAvailableBackup);
    connect(m_deleteAllButton, &QPushButton::clicked, this,
            &OrganizeBackupsSheet::deleteAllSelectedPackageNameBackups);
    connect(m_revealButton, &QPushButton::clicked, this,
            &OrganizeBackupsSheet::revealSelectedAvailableBackupInFinder);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(m_closeButton); });
    // The placeholders are not part of a layout; the filter sees the content's resize events and
    // moves them along.
    contentView()->installEventFilter(this);
    // Until the controller's first report: the state of an empty list.
    backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(m_controller);
}

void OrganizeBackupsSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    // Before this point the sheet shows the empty state that nibDidLoad applied.
    if (m_controller)
        m_controller->start();
}

bool OrganizeBackupsSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it still goes on to the base class, whose result is returned.
    if (watched == contentView() && event->type() == QEvent::Resize)
        layoutPlaceholders();
    return BaseSheet::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Updates

void OrganizeBackupsSheet::backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(
    BackupRestoreManagerOrganizeBackupsController *controller)
{
    // Reports can be ignored after teardown or before the content is built, since there are no
    // widgets to fill then.
    if (m_tornDown || !controller || !contentView())
        return;
    m_packageNames = controller->availableBackupsPackageNames();
    // A selected name that has vanished takes its backup selection with it. With B selected and
    // the names going from A, B to A alone, both selections become empty and the sheet asks for a
    // selection again.
    if (!m_selectedPackageName.isEmpty() && !m_packageNames.contains(m_selectedPackageName)) {
        m_selectedPackageName.clear();
        m_selectedAvailableBackup = {};
    }
    if (!m_packageNames.isEmpty()) {
        m_namesContainer->show();
        if (m_noBackupsPlaceholder) {
            m_noBackupsPlaceholder->teardown();
            delete m_noBackupsPlaceholder.data();
        }
        reloadNamesTable();
    } else {
        // The names area is hidden but keeps its space, and its table is still reloaded below so
        // that no old rows remain in it.
        m_namesContainer->hide();
        if (!m_noBackupsPlaceholder)
            m_noBackupsPlaceholder = makePlaceholder(
                QStringLiteral("_OrganizeBackupsSheet_NoBackupsAvailableTitle"),
                QStringLiteral("_OrganizeBackupsSheet_NoBackupsAvailableMessage"));
        reloadNamesTable();
    }
    // The package step comes first because it replaces m_selectedAvailableBackup with the entry
    // from the fresh list; the second step derives the button states from that entry.
    updateForChangedSelectedPackageName();
    updateForChangedSelectedAvailableBackup();
    layoutPlaceholders();
}

void OrganizeBackupsSheet::backupRestoreManagerOrganizeBackupsControllerWantsToAskQuestion(
    BackupRestoreManagerOrganizeBackupsController *, const Question &question,
    std::function<void(int answer)> completion)
{
    QuestionPresentationHelper::showQuestion(&question, sheet(), std::move(completion));
}

PlaceholderView *OrganizeBackupsSheet::makePlaceholder(const QString &titleKey,
                                                       const QString &messageKey)
{
    // A child of the content view outside its layout, raised above its siblings. It has no useful
    // frame until layoutPlaceholders runs, so callers must see to that.
    auto *placeholder = new PlaceholderView(contentView());
    placeholder->setTitle(L10n::app(titleKey));
    placeholder->setMessage(L10n::app(messageKey));
    placeholder->setIcon(iconImage(QStringLiteral("LargeBackupIcon"), 64, contentView(), true));
    placeholder->show();
    placeholder->raise();
    return placeholder;
}

void OrganizeBackupsSheet::layoutPlaceholders()
{
    if (!contentView())
        return;
    // This placeholder spans the whole content, as both areas are hidden when there are no names.
    if (m_noBackupsPlaceholder)
        m_noBackupsPlaceholder->setFrameAndLayoutInRect(contentView()->rect());
    if (m_selectPlaceholder && m_backupsContainer) {
        // The backups area, also while it is hidden (the layout keeps its place).
        m_selectPlaceholder->setFrameAndLayoutInRect(m_backupsContainer->geometry());
    }
}

void OrganizeBackupsSheet::reloadNamesTable()
{
    // Removing rows and selecting one below emit selectionChanged. Without the flag
    // namesSelectionChanged would take that for a click and could clear m_selectedPackageName in
    // the middle of the reload.
    m_reloading = true;
    // Going through zero drops the old rows together with their cell widgets, so each reload
    // starts with fresh cells.
    m_namesModel->setRowCount(0);
    m_namesModel->setRowCount(int(m_packageNames.size()));
    for (int row = 0; row < m_packageNames.size(); ++row) {
        const QString &name = m_packageNames.at(row);
        auto *cell = new OrganizeBackupsSheetPackageNameTableCellView;
        cell->packageNameLabel()->setText(name);
        const QString last = m_controller ? m_controller->lastBackupDateStringForPackageName(name)
                                          : QString();
        if (!last.isEmpty())
            cell->lastBackupDateLabel()->setText(
                L10n::app("_OrganizeBackupsSheet_LastBackup").arg(last));
        // The table takes ownership of the cell and deletes it when its row goes away.
        m_namesTable->setIndexWidget(m_namesModel->index(row, 0), cell);
    }
    // The selection is restored by name, as the row may have moved. An empty or unknown name gives
    // -1 and clears it.
    const int row = int(m_packageNames.indexOf(m_selectedPackageName));
    if (row >= 0)
        m_namesTable->selectRow(row);
    else
        m_namesTable->clearSelection();
    m_reloading = false;
}

void OrganizeBackupsSheet::reloadBackupsTable()
{
    // Mutes backupsSelectionChanged, which would otherwise react to the rows being removed and
    // reset the selected backup before it is looked up again below.
    m_reloading = true;
    m_backupsModel->setRowCount(0);
    m_backupsModel->setRowCount(int(m_availableBackupsForPackageName.size()));
    const QColor text = m_backupsTable->palette().color(QPalette::Text);
    // Rows of backups being deleted get the text colour at half opacity; they stay in the list
    // until a controller report no longer contains them.
    QColor dimmed = text;
    dimmed.setAlphaF(DimmedAlpha);
    const QIcon icon(iconPixmap(QStringLiteral("LargeBackupIcon"), 16, m_backupsTable, true));
    for (int row = 0; row < m_availableBackupsForPackageName.size(); ++row) {
        const auto &backup = m_availableBackupsForPackageName.at(row);
        const QColor color = backup.isCurrentlyDeleting() ? dimmed : text;
        // Captures the row's colour by reference, which holds because the lambda is used only
        // within this pass of the loop.
        auto item = [&](const QString &value) {
            auto *cell = new QStandardItem(value);
            cell->setForeground(color);
            return cell;
        };
        m_backupsModel->setItem(row, NameColumn, item(backup.packageNameWithoutSuffix()));
        m_backupsModel->setItem(row, DateColumn, item(backup.userReadableCreationDate()));
        m_backupsModel->setItem(row, VersionColumn, item(QString::number(backup.version())));
        // Every kind other than ManualBackup is labelled as automatic.
        auto *kind = item(L10n::app(backup.kind() == BackupRestoreManagerAvailableBackup::ManualBackup
                                        ? "_OrganizeBackupsSheet_KindManual"
                                        : "_OrganizeBackupsSheet_KindAutomatic"));
        kind->setIcon(icon);
        m_backupsModel->setItem(row, IconColumn, kind);
        m_backupsModel->setItem(row, PersonsColumn, item(backup.userReadablePersonsCount()));
        // The item stays blank, since the cell widget set below draws this column.
        m_backupsModel->setItem(row, DownloadColumn, new QStandardItem);
        auto *download = new OrganizeBackupsSheetDownloadCellView;
        // The cell needs the sheet to show an error when its download cannot be started.
        download->setOrganizeBackupsSheet(this);
        download->setAvailableBackup(backup);
        m_backupsTable->setIndexWidget(m_backupsModel->index(row, DownloadColumn), download);
    }
    const int row = int(m_availableBackupsForPackageName.indexOf(m_selectedAvailableBackup));
    if (row >= 0)
        m_backupsTable->selectRow(row);
    else
        m_backupsTable->clearSelection();
    m_reloading = false;
}

// ---------------------------------------------------------------------------------------------
// Selection

void OrganizeBackupsSheet::setSelectedPackageName(const QString &name)
{
    if (name == m_selectedPackageName)
        return;
    if (!name.isEmpty() && !m_packageNames.contains(name) && m_controller
        && m_controller->availableBackupsPackageNames().contains(name)) {
        // Asked for before the list caught up (its report is coalesced): catch up now.
        m_selectedPackageName = name;
        // The old backup belongs to another package, so it is dropped before the update. The
        // update keeps the new name because the controller's list, which it reads first, contains
        // it.
        m_selectedAvailableBackup = {};
        backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(m_controller);
        return;
    }
    // A name that neither list knows selects nothing, the same as passing an empty name.
    m_selectedPackageName = m_packageNames.contains(name) ? name : QString();
    updateForChangedSelectedPackageName();
    setSelectedAvailableBackup({});
}

void OrganizeBackupsSheet::setSelectedAvailableBackup(
    const BackupRestoreManagerAvailableBackup &backup)
{
    // The deleting flag is compared as well: the same backup with a changed flag must get through,
    // because the button states depend on it.
    if (backup == m_selectedAvailableBackup
        && backup.isCurrentlyDeleting() == m_selectedAvailableBackup.isCurrentlyDeleting())
        return;
    m_selectedAvailableBackup = backup;
    updateForChangedSelectedAvailableBackup();
}

void OrganizeBackupsSheet::updateForChangedSelectedPackageName()
{
    if (!contentView() || !m_namesTable)
        return;
    if (!m_selectedPackageName.isEmpty()) {
        const int row = int(m_packageNames.indexOf(m_selectedPackageName));
        // After a click the table is already on this row and nothing is done. A selection set from
        // code moves the table here, muted so that it does not come back as a click.
        if (row >= 0 && m_namesTable->currentIndex().row() != row) {
            m_reloading = true;
            m_namesTable->selectRow(row);
            m_reloading = false;
        }
        m_availableBackupsForPackageName =
            m_controller ? m_controller->orderedAvailableBackupsForPackageName(m_selectedPackageName)
                         : QList<BackupRestoreManagerAvailableBackup>();
        // The stored copy is exchanged for the equal entry of the fresh list, so that its deleting
        // and downloaded states are current. If the backup is gone, the selection becomes invalid.
        // This has to precede reloadBackupsTable, which selects the row from this value.
        const int index = int(m_availableBackupsForPackageName.indexOf(m_selectedAvailableBackup));
        if (index < 0)
            m_selectedAvailableBackup = {};
        else
            m_selectedAvailableBackup = m_availableBackupsForPackageName.at(index);
        reloadBackupsTable();
        m_backupsContainer->show();
        m_deleteAllButton->setEnabled(true);
        if (m_selectPlaceholder) {
            m_selectPlaceholder->teardown();
            delete m_selectPlaceholder.data();
        }
    } else {
        m_availableBackupsForPackageName.clear();
        reloadBackupsTable();
        // The request to select something makes sense only when there are names. With none, the
        // placeholder for missing backups fills the sheet, and this one is removed.
        if (!m_packageNames.isEmpty() && !m_selectPlaceholder) {
            m_selectPlaceholder =
                makePlaceholder(QStringLiteral("_OrganizeBackupsSheet_SelectBackupTitle"),
                                QStringLiteral("_OrganizeBackupsSheet_SelectBackupMessage"));
            // Gives the new placeholder its frame right away, since no resize event may follow.
            layoutPlaceholders();
        } else if (m_selectPlaceholder && m_packageNames.isEmpty()) {
            m_selectPlaceholder->teardown();
            delete m_selectPlaceholder.data();
        }
        m_backupsContainer->hide();
        m_deleteAllButton->setEnabled(false);
    }
}

void OrganizeBackupsSheet::updateForChangedSelectedAvailableBackup()
{
    // The selection can be set before the buttons are built; there is nothing to enable then.
    if (!m_restoreButton)
        return;
    const bool has = m_selectedAvailableBackup.isValid();
    const bool deleting = m_selectedAvailableBackup.isCurrentlyDeleting();
    // Restoring needs the downloaded data, while deleting and revealing do not. A valid backup
    // that is not downloaded therefore has restore disabled and the other two enabled; during
    // deletion all three are disabled.
    m_restoreButton->setEnabled(has && m_selectedAvailableBackup.isDownloaded() && !deleting);
    m_deleteButton->setEnabled(has && !deleting);
    m_revealButton->setEnabled(has && !deleting);
}

void OrganizeBackupsSheet::namesSelectionChanged()
{
    if (m_reloading)
        return;
    const QModelIndexList rows = m_namesTable->selectionModel()->selectedRows();
    // No selected row becomes -1, which fails the range check and is passed on as an empty name,
    // clearing the selection.
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    setSelectedPackageName(row >= 0 && row < m_packageNames.size() ? m_packageNames.at(row)
                                                                   : QString());
}

void OrganizeBackupsSheet::backupsSelectionChanged()
{
    // Selection changes made by reloadBackupsTable are not user choices and must not reach the
    // setter.
    if (m_reloading)
        return;
    const QModelIndexList rows = m_backupsTable->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    setSelectedAvailableBackup(row >= 0 && row < m_availableBackupsForPackageName.size()
                                   ? m_availableBackupsForPackageName.at(row)
                                   : BackupRestoreManagerAvailableBackup());
}

// ---------------------------------------------------------------------------------------------
// Actions

void OrganizeBackupsSheet::showError(const Error &error)
{
    // Completions pass their result here unconditionally, so success arrives as an empty error and
    // is ignored, as is a cancellation by the user. Without a sheet there is no window to attach
    // the alert to.
    if (!error || error.isUserCancelled() || !sheet())
        return;
    // A previous alert is taken down first, so at most one error alert of this sheet is open.
    if (m_errorAlert)
        m_errorAlert->teardown();
    m_errorAlert = std::make_unique<AlertPresenter>();
    m_errorAlert->setMessageText(L10n::app("_OrganizeBackupsSheet_ErrorTitle"));
    m_errorAlert->setInformativeText(error.localizedDescription());
    m_errorAlert->beginSheetModalForWindow(sheet(), {});
}

// Says where the restored family tree is: a new database beside the others. The sheet is gone
// by then, so the message keeps itself until it is answered.
void OrganizeBackupsSheet::showRestoredPackage(const QUrl &restored, QWidget *window)
{
    // completeBaseName drops only the last suffix, so a file called Smith.2.tree would be shown as
    // Smith.2.
    const QFileInfo info(restored.toLocalFile());
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Informational);
    alert->setMessageText(L10n::app("_OrganizeBackupsSheet_RestoredTitle"));
    alert->setInformativeText(L10n::app("_OrganizeBackupsSheet_RestoredMessage")
                                  .arg(info.completeBaseName(),
                                       QDir::toNativeSeparators(info.absolutePath())));
    // The callback holds the alert that holds the callback, which keeps both alive without an
    // owner. The reset breaks this cycle once the alert is answered, and mutable is what allows
    // it.
    alert->beginSheetModalForWindow(window, [alert](int) mutable { alert.reset(); });
}

void OrganizeBackupsSheet::restoreSelectedAvailableBackup()
{
    // A copy, because a controller report can replace or clear the member while the restore is
    // running.
    const auto backup = m_selectedAvailableBackup;
    if (!backup.isValid() || backup.isCurrentlyDeleting() || !backup.isDownloaded())
        return;
    // Shared by both callbacks, so the window lives as long as either of them is still held.
    auto progress = std::make_shared<ProgressWindow>(sheet());
    progress->setHeadlineTextString(L10n::app("_OrganizeBackupsSheet_RestoringHeadline"));
    progress->setProgress(-1);
    progress->open();
    // The restore can outlast the sheet. The pointer turns null when the sheet is deleted, and
    // m_tornDown covers a sheet that is torn down but still exists.
    QPointer<OrganizeBackupsSheet> self = this;
    BackupRestoreManager::sharedBackupRestoreManager().restoreAvailableBackup(
        backup, [progress](double value) { progress->setProgress(float(value)); },
        [self, progress](const Error &error, const QUrl &restored) {
            // The progress window is closed before the sheet is checked, so it goes away even when
            // the sheet no longer exists.
            progress->close();
            progress->teardown();
            if (!self || self->m_tornDown)
                return;
            if (error) {
                self->showError(error);
                return;
            }
            // Fetched before close, after which the sheet's window may no longer be there to ask.
            // The message is attached to this parent window, as the sheet itself is going away.
            QWidget *window = self->sheet() ? self->sheet()->parentWidget() : nullptr;
            self->setModalSessionResult(1);
            self->close();
            showRestoredPackage(restored, window);
        });
}

void OrganizeBackupsSheet::deleteSelectedAvailableBackup()
{
    // Repeats the button's condition, since the method can also be called without it; a backup
    // already being deleted is not deleted a second time.
    if (!m_controller || !m_selectedAvailableBackup.isValid()
        || m_selectedAvailableBackup.isCurrentlyDeleting())
        return;
    QPointer<OrganizeBackupsSheet> self = this;
    m_controller->deleteAvailableBackupWithSecurityQuestion(
        m_selectedAvailableBackup, [self](const Error &error) {
            // Only errors are handled here. The row changes or disappears when the controller
            // reports its updated list.
            if (self && !self->m_tornDown)
                self->showError(error);
        });
}

void OrganizeBackupsSheet::deleteAllSelectedPackageNameBackups()
{
    if (!m_controller || m_selectedPackageName.isEmpty())
        return;
    QPointer<OrganizeBackupsSheet> self = this;
    // The progress window is created here but not opened; it is handed to the controller along
    // with the name. The name, not the selected backup, decides what is deleted, so this works
    // with no backup selected.
    m_controller->deleteAllAvailableBackupsWithSecurityQuestionOfPackageName(
        m_selectedPackageName, std::make_shared<ProgressWindow>(sheet()),
        [self](const Error &error) {
            if (self && !self->m_tornDown)
                self->showError(error);
        });
}

void OrganizeBackupsSheet::revealSelectedAvailableBackupInFinder()
{
    // A backup being deleted is left out, matching the disabled button, because its files may be
    // disappearing.
    if (!m_selectedAvailableBackup.isValid() || m_selectedAvailableBackup.isCurrentlyDeleting())
        return;
    WelcomeWindowDatabasesDatabaseFileWidget::revealPathInFileManager(
        m_selectedAvailableBackup.urlToBackupPackageController().toLocalFile());
}
