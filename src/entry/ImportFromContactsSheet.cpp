/*
 * Shows the rows of an ImportFromContactsController as a table of cell widgets and runs the import
 * from the bottom bar. A press on a select row opens a contact chooser, and the chosen contact
 * goes to that row's stored action. When the controller reports changed rows, the table is rebuilt
 * from scratch. Cells know only their row number, so their callbacks look the row up again in the
 * controller's current list. teardown() drops the controller, the chooser and the pending action,
 * after which the callbacks return without doing anything.
 */
#include "ImportFromContactsSheet.h"

#include "ContactSelectionWidget.h"
#include "EntryTableSetup.h"
#include "ImportFromContactsSheetCellView.h"

#include "controls/AquaSelectionTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

ImportFromContactsSheet::ImportFromContactsSheet(CoreDataPackageController *packageController,
                                                 QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::make_unique<ImportFromContactsController>(packageController, true))
{
    // Row changes come back through importFromContactsControllerDidUpdateTableViewDictionaries()
    // until teardown() drops the controller.
    m_controller->setDelegate(this);
}

ImportFromContactsSheet::ImportFromContactsSheet(ManagedObjectContext *context, QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::make_unique<ImportFromContactsController>(context))
{
    m_controller->setDelegate(this);
}

ImportFromContactsSheet::~ImportFromContactsSheet()
{
    teardown();
}

QString ImportFromContactsSheet::titleForHeader() const
{
    return L10n::app("_ImportFromContactsSheet_Title");
}

QSize ImportFromContactsSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                                   int titleBarHeight) const
{
    // 520 by 380 is the size of the content view built in loadNibNamed(), and the bars are added
    // to it: a bottom bar of 50 and a title bar of 30 give a height of 460.
    return QSize(520, 380 + bottomBarHeight + titleBarHeight);
}

int ImportFromContactsSheet::heightOfRowType(const QString &type)
{
    if (type == QLatin1String("person"))
        return 30;
    if (type == QLatin1String("section"))
        return 24;
    // Any other type, an empty one included, gets this height.
    return 28;
}

bool ImportFromContactsSheet::loadNibNamed(const QString &name)
{
    // The views are built in code, and only for this sheet's own nib name; for another name
    // nothing is created.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(520, 380);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    auto *explanation = new QLabel(L10n::app("_ImportFromContactsSheet_Explanation"), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_tableView = new AquaSelectionTableView(content);
    m_model = new QStandardItemModel(m_tableView);
    m_tableView->setModel(m_model);
    EntryTableSetup::configureSingleColumnList(m_tableView);
    // The table works as a list of buttons: selection and focus are off, and a press is passed on
    // as a proposed selection of one row, whose returned list is dropped.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    connect(m_tableView, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { selectionIndexesForProposedSelection({index.row()}); });
    layout->addWidget(m_tableView, 1);
    setContentView(content);

    auto *bar = new QWidget;
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 8, 16, 8);
    barLayout->addStretch(1);
    auto *cancel = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bar);
    barLayout->addWidget(cancel);
    m_importButton = new QPushButton(L10n::app("_ImportFromContactsSheet_ImportButton"), bar);
    m_importButton->setDefault(true);
    barLayout->addWidget(m_importButton);
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { close(cancel); });
    connect(m_importButton, &QPushButton::clicked, this, [this] { import(); });
    setBottomBarContentView(bar);
    return true;
}

void ImportFromContactsSheet::sheetWillAppear()
{
    // The rows are proposed from the chosen file.
    if (m_controller)
        m_controller->fetchAllContactsWithCompletionHandler({});
    // The fetch was given no handler, so its outcome is not looked at here; the table is filled
    // from whatever rows the controller has now.
    reloadTable();
    updateBottomBarButtons();
}

void ImportFromContactsSheet::reloadTable()
{
    if (!m_model || !m_tableView || !m_controller)
        return;
    // clear() also resets the column count to zero. Both counts must be set again before the loop,
    // because setIndexWidget() needs a valid index.
    m_model->clear();
    const std::vector<ImportFromContactsRow> &rows = m_controller->tableViewDictionaries();
    m_model->setColumnCount(1);
    m_model->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ImportFromContactsRow &row = rows.at(size_t(i));
        auto *cell = new ImportFromContactsSheetCellView(
            this, row, m_controller->genderForContactPerson(row.contact));
        // Ties the cell to its entry in tableViewDictionaries(). The number holds only until the
        // rows change, which is why the cell callbacks check its range.
        cell->setRowIndex(i);
        m_tableView->setIndexWidget(m_model->index(i, 0), cell);
        m_tableView->setRowHeight(i, heightOfRowType(row.type));
    }
}

ImportFromContactsSheetCellView *ImportFromContactsSheet::cellViewAtRow(int row) const
{
    if (!m_tableView || !m_model)
        return nullptr;
    return qobject_cast<ImportFromContactsSheetCellView *>(
        m_tableView->indexWidget(m_model->index(row, 0)));
}

bool ImportFromContactsSheet::isGroupRow(int row) const
{
    // Without a controller an empty list stands in, so any row answers false.
    const auto &rows = m_controller ? m_controller->tableViewDictionaries()
                                    : std::vector<ImportFromContactsRow>();
    return row >= 0 && row < int(rows.size())
           && rows.at(size_t(row)).kind == ImportFromContactsRow::SectionRow;
}

// Treats a press as a command and returns an empty list on every path, so nothing becomes
// selected. Only a single row in range, of kind SelectRow and with an action, gets as far as the
// chooser.
QList<int> ImportFromContactsSheet::selectionIndexesForProposedSelection(const QList<int> &rows)
{
    if (rows.size() != 1 || !m_controller)
        return {};
    const auto &all = m_controller->tableViewDictionaries();
    const int index = rows.first();
    if (index < 0 || index >= int(all.size()))
        return {};
    const ImportFromContactsRow &row = all.at(size_t(index));
    if (row.kind != ImportFromContactsRow::SelectRow || !row.selectAction)
        return {};
    // This local is read right after the call, so the code depends on the handler running before
    // the fetch returns. Unless it reports success, no chooser opens.
    bool couldRead = false;
    m_controller->fetchAllContactsWithCompletionHandler([&couldRead](bool ok) { couldRead = ok; });
    if (!couldRead)
        return {};
    // There is one chooser at a time: an earlier one is torn down before its replacement takes
    // over the pending action.
    if (m_widget)
        m_widget->teardown();
    m_widget = std::make_shared<ContactSelectionWidget>(m_controller->allContacts());
    m_widget->setUserData(index);
    m_pendingSelectAction = row.selectAction;
    ContactSelectionWidget *widget = m_widget.get();
    m_widget->setCommitTarget(this);
    // Captures the plain pointer, because a shared_ptr to the widget inside its own commit action
    // would keep the widget alive.
    m_widget->setCommitAction([this, widget](BaseFloatingWidget *) {
        contactSelectionWidgetDidCommit(widget);
    });
    QWidget *anchor = cellViewAtRow(index);
    m_widget->showAttachedToView(anchor ? anchor : m_tableView.data(), QSize(),
                                 BaseFloatingWidget::Edge::Bottom);
    return {};
}

void ImportFromContactsSheet::contactSelectionWidgetDidCommit(ContactSelectionWidget *widget)
{
    if (!widget || !widget->selectedContact() || !m_pendingSelectAction)
        return;
    // The action leaves the member before it runs, so a second commit finds none, and a teardown
    // during the call cannot destroy the function being executed.
    const auto action = std::move(m_pendingSelectAction);
    m_pendingSelectAction = nullptr;
    action(widget->selectedContact());
}

void ImportFromContactsSheet::removeButtonClickedForCellView(ImportFromContactsSheetCellView *cell)
{
    if (!cell || !m_controller)
        return;
    const auto &rows = m_controller->tableViewDictionaries();
    const int index = cell->rowIndex();
    if (index < 0 || index >= int(rows.size()) || !rows.at(size_t(index)).removeAction)
        return;
    // Copied, not referenced, so that the function survives if running it changes the row list
    // that holds it.
    const auto action = rows.at(size_t(index)).removeAction;
    action();
}

void ImportFromContactsSheet::genderChangedForCellView(ImportFromContactsSheetCellView *cell)
{
    // Rows without a gender popup have nothing to report. The value comes from the data of the
    // popup's current item, not from its position.
    if (!cell || !m_controller || !cell->genderPopupButton())
        return;
    const auto &rows = m_controller->tableViewDictionaries();
    const int index = cell->rowIndex();
    if (index < 0 || index >= int(rows.size()))
        return;
    m_controller->setGenderForContactPerson(cell->genderPopupButton()->currentData().toInt(),
                                            rows.at(size_t(index)).contact);
}

void ImportFromContactsSheet::importFromContactsControllerDidUpdateTableViewDictionaries(
    ImportFromContactsController *)
{
    // Cells of the old rows may be calling in: replace them once the call has returned.
    QMetaObject::invokeMethod(this, [this] {
        // Should the sheet be destroyed before this queued call runs, Qt drops the call, because
        // the sheet is its context object.
        reloadTable();
        updateBottomBarButtons();
    }, Qt::QueuedConnection);
    // The button does not wait for the queued rebuild, so Import reflects the new rows at once.
    updateBottomBarButtons();
}

void ImportFromContactsSheet::updateBottomBarButtons()
{
    if (m_importButton)
        m_importButton->setEnabled(m_controller && m_controller->canImport());
}

void ImportFromContactsSheet::import()
{
    if (!m_controller)
        return;
    // Kept as the alert's parent in case there is no sheet() when the import finishes.
    QWidget *window = windowForSheet();
    m_controller->importWithCompletionHandler([this, window](const Error &error, BaseObject *object) {
        // An object counts as success even if an error comes with it. The request to show it for
        // editing is posted before the sheet closes.
        if (object) {
            QVariantMap info;
            info.insert(QStringLiteral("object"), QVariant::fromValue(object));
            NotificationCenter::defaultCenter().postNotification(
                PathPaneContainerWindow::ShowEditForObjectNotificationName, nullptr, info);
            setModalSessionResult(1);
            close();
            return;
        }
        // Neither object nor error is still a finished import; there is just nothing to open for
        // editing.
        if (error.isNull()) {
            setModalSessionResult(1);
            close();
            return;
        }
        auto *alert = new QMessageBox(QMessageBox::Warning, titleForHeader(),
                                      error.localizedDescription(), QMessageBox::Ok,
                                      sheet() ? static_cast<QWidget *>(sheet()) : window);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(Qt::WindowModal);
        // open() returns at once, so the sheet closes only when the alert is dismissed. The
        // session result is not set to 1 on this path.
        connect(alert, &QMessageBox::finished, this, [this] { close(); });
        alert->open();
    });
}

void ImportFromContactsSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is taken down, so a nested call returns at once, as does the
    // destructor's call after an earlier teardown.
    m_tornDown = true;
    // The chooser goes before the controller, since its commit action calls back into this sheet.
    if (m_widget) {
        m_widget->teardown();
        m_widget.reset();
    }
    m_pendingSelectAction = nullptr;
    if (m_tableView)
        m_tableView->teardown();
    if (m_controller) {
        m_controller->teardown();
        m_controller.reset();
    }
    BaseSheet::teardown();
}
