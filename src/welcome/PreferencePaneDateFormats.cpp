/*
 * Lets the user add, remove, edit and reorder the date formats used for parsing, and pick the
 * language for written dates. The pane holds the working list; the model keeps no copy and reads
 * it from the pane for each cell. Typed edits and drops travel from table to model to pane, which
 * changes the list and hands it to DateParser. The parser's notification then makes the pane read
 * the list back and reload the model. Changes to the list are refused while a database is
 * migrating, whereas the language popup stays usable. loadNib() must run before the widgets exist,
 * so methods reachable earlier test their pointers.
 */
#include "PreferencePaneDateFormats.h"

#include "PreferencePaneRegistry.h"
#include "core/database/DatabaseConverter.h"
#include "core/dates/DateParser.h"
#include "core/reports/LocalizationManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/ProgressWindow.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneDateFormats)

namespace {

// Holds the replaceable migration test for all panes. The static is built on the first call, and
// the reference lets the setter assign to the same object that the query reads.
std::function<bool()> &migratingHandler()
{
    static std::function<bool()> handler;
    return handler;
}

// Reads the dragged row number back from its decimal text, so row 3 travels as "3". False means
// the data is missing, of another type or not a number, and then the caller's index keeps its old
// value. A null index is allowed for callers that only want the check.
bool readIndex(const QMimeData *data, int *index)
{
    if (!data || !data->hasFormat(PreferencePaneDateFormats::DateIndexPasteboardType))
        return false;
    bool ok = false;
    const int i = QString::fromLatin1(data->data(PreferencePaneDateFormats::DateIndexPasteboardType))
                      .toInt(&ok);
    if (ok && index)
        *index = i;
    return ok;
}

} // namespace

// --- table -------------------------------------------------------------------------------------

PreferencePaneDateFormatsTableView::PreferencePaneDateFormatsTableView(QWidget *parent)
    : AquaSelectionTableView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Without overwrite mode the drop indicator marks a gap between rows instead of a cell to be
    // replaced.
    setDragDropOverwriteMode(false);
    setDefaultDropAction(Qt::MoveAction);
    // Dragging and removing both take the first selected row only, so one row at a time may be
    // selected. Whole-row selection is needed too, because selectedRows() lists only rows selected
    // in all their columns.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Replaces the base implementation completely. The base would remove the dragged rows after a
// move, but here the pane has already reordered its list by the time exec() returns.
void PreferencePaneDateFormatsTableView::startDrag(Qt::DropActions supportedActions)
{
    if (PreferencePaneDateFormats::isAnyDatabaseCurrentlyMigrating())
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    auto *drag = new QDrag(this);
    // The drag takes ownership of the mime data, which carries only the row number and not the
    // format itself.
    drag->setMimeData(model()->mimeData(rows));
    // The pane's icon stands for the dragged format.
    QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("PreferencePaneDateFormats"),
                                                     true, QSize(32, 32));
    icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon,
                                                                   CommonColorsHelper::labelColor());
    drag->setPixmap(QPixmap::fromImage(icon));
    drag->exec(supportedActions, Qt::MoveAction);
}

void PreferencePaneDateFormatsTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Formats are reordered inside this table only.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    AquaSelectionTableView::dragEnterEvent(event);
}

void PreferencePaneDateFormatsTableView::dragMoveEvent(QDragMoveEvent *event)
{
    // The source is null for a drag from another application, so this refuses those as well as
    // drags from other widgets. The row number in the data has a meaning only for this table's own
    // list.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    AquaSelectionTableView::dragMoveEvent(event);
}

void PreferencePaneDateFormatsTableView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    int index = -1;
    if (!readIndex(event->mimeData(), &index)) {
        event->ignore();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    // A drop below the last row hits no index and keeps this value, which moves the format to the
    // end.
    int row = model()->rowCount();
    if (target.isValid()) {
        // For a target row 2 that is 30 pixels high and starts at y 60, the centre is 74: a drop
        // at y 70 gives row 2, and one at y 80 gives row 3. The result is a gap number from 0 to
        // the row count, counted before the dragged entry is taken out.
        const QRect r = visualRect(target);
        const int y = event->position().toPoint().y();
        // Drops go between rows: the upper half means above the row, the lower half below it.
        row = y < r.center().y() ? target.row() : target.row() + 1;
    }
    auto *m = static_cast<PreferencePaneDateFormats_Model *>(model());
    if (m->dropMimeData(event->mimeData(), Qt::MoveAction, row, 0, QModelIndex()))
        event->acceptProposedAction();
    else
        event->ignore();
    // The model moved the entry itself; no removal by the view.
    event->setDropAction(Qt::CopyAction);
}

// --- model -------------------------------------------------------------------------------------

PreferencePaneDateFormats_Model::PreferencePaneDateFormats_Model(PreferencePaneDateFormats *pane)
    : QAbstractTableModel(pane), m_pane(pane)
{
}

int PreferencePaneDateFormats_Model::rowCount(const QModelIndex &parent) const
{
    // A flat table: cells have no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_pane->parseDateFormatDictionaries().size());
}

int PreferencePaneDateFormats_Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PreferencePaneDateFormats_Model::data(const QModelIndex &index, int role) const
{
    const QVariantList &formats = m_pane->parseDateFormatDictionaries();
    if (!index.isValid() || index.row() >= formats.size())
        return {};
    // Each entry is a map, with the format text under FormatStringKey. A missing key gives an
    // empty string, not an error.
    const QString format = formats[index.row()].toMap().value(DateParser::FormatStringKey).toString();
    // The edit role returns the same text as the display role, so the cell editor opens with the
    // current format instead of an empty field.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        // Rows count from 0 but are shown from 1.
        case RowIndexColumn: return L10n::app("_PreferencePaneDateFormats_RowIndex").arg(index.row() + 1);
        case FormatStringColumn: return format;
        case SampleColumn: return DateParser::concanatedExamplesForParseDateFormatterString(format);
        default: return {};
        }
    }
    if (role == Qt::ForegroundRole && index.column() != FormatStringColumn)
        return CommonColorsHelper::secondaryLabelColor();
    if (role == Qt::TextAlignmentRole && index.column() == RowIndexColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PreferencePaneDateFormats_Model::headerData(int section, Qt::Orientation orientation,
                                                     int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == FormatStringColumn)
        return L10n::app("_PreferencePaneDateFormats_ColumnFormat");
    if (section == SampleColumn)
        return L10n::app("_PreferencePaneDateFormats_ColumnSample");
    return QString();
}

Qt::ItemFlags PreferencePaneDateFormats_Model::flags(const QModelIndex &index) const
{
    // The invalid index stands for the table's root. Only the root takes drops, which leaves the
    // gaps between rows as targets and not the cells.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == FormatStringColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PreferencePaneDateFormats_Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != FormatStringColumn)
        return false;
    // The pane changes and stores the entry. Its notification reloads the table, so no dataChanged
    // is emitted here.
    return m_pane->setFormatStringForRow(index.row(), value.toString());
}

QStringList PreferencePaneDateFormats_Model::mimeTypes() const
{
    return {PreferencePaneDateFormats::DateIndexPasteboardType};
}

QMimeData *PreferencePaneDateFormats_Model::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // Ownership passes to the caller; in startDrag() the drag takes it over.
    auto *data = new QMimeData;
    data->setData(PreferencePaneDateFormats::DateIndexPasteboardType,
                  QByteArray::number(indexes.front().row()));
    return data;
}

bool PreferencePaneDateFormats_Model::canDropMimeData(const QMimeData *data, Qt::DropAction, int row,
                                                      int, const QModelIndex &parent) const
{
    // Between rows only: a drop onto a row is refused.
    return !parent.isValid() && row >= 0 && readIndex(data, nullptr)
           && !PreferencePaneDateFormats::isAnyDatabaseCurrentlyMigrating();
}

bool PreferencePaneDateFormats_Model::dropMimeData(const QMimeData *data, Qt::DropAction action,
                                                   int row, int column, const QModelIndex &parent)
{
    // Tested again here because dropEvent() calls this directly, and a migration may have begun
    // since the drag started.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    int index = -1;
    readIndex(data, &index);
    return m_pane->acceptDropOfIndex(index, row);
}

// --- pane --------------------------------------------------------------------------------------

PreferencePaneDateFormats::PreferencePaneDateFormats() = default;

PreferencePaneDateFormats::~PreferencePaneDateFormats()
{
    teardown();
}

void PreferencePaneDateFormats::teardown()
{
    // The destructor calls this again after an explicit teardown, and the second call must do
    // nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The observer's lambda captures this pane, so it has to be gone before the pane is.
    NotificationCenter::defaultCenter().removeObserver(this);
    PreferencePane::teardown();
}

void PreferencePaneDateFormats::setIsAnyDatabaseCurrentlyMigratingHandler(std::function<bool()> handler)
{
    migratingHandler() = std::move(handler);
}

bool PreferencePaneDateFormats::isAnyDatabaseCurrentlyMigrating()
{
    // An empty handler, also after one was reset, falls back to the converter's own answer.
    if (migratingHandler())
        return migratingHandler()();
    return DatabaseConverter::isAnyDatabaseCurrentlyMigrating();
}

void PreferencePaneDateFormats::loadNib()
{
    PreferencePane::loadNib();
    // A view that already has a layout was filled by an earlier call. Returning here prevents a
    // second set of widgets and a second observer.
    QWidget *view = makeContentView(QSize(620, 380));
    if (!view || view->layout())
        return;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    auto *explanation = new QLabel(L10n::app("_PreferencePaneDateFormats_Explanation"), view);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    m_model = new PreferencePaneDateFormats_Model(this);
    m_tableView = new PreferencePaneDateFormatsTableView(view);
    // The model must be set before the header and selection code below: the header has no sections
    // until then, and setModel() installs a new selection model, which would leave an earlier
    // connection on the old one.
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::SelectedClicked);
    QHeaderView *header = m_tableView->horizontalHeader();
    header->setSectionResizeMode(PreferencePaneDateFormats_Model::RowIndexColumn, QHeaderView::Fixed);
    header->resizeSection(PreferencePaneDateFormats_Model::RowIndexColumn, 36);
    header->resizeSection(PreferencePaneDateFormats_Model::FormatStringColumn, 160);
    header->setStretchLastSection(true);
    layout->addWidget(m_tableView, 1);

    auto *buttons = new QHBoxLayout;
    m_addButton = new QPushButton(L10n::app("_PreferencePaneDateFormats_AddButton"), view);
    m_removeButton = new QPushButton(L10n::app("_PreferencePaneDateFormats_RemoveButton"), view);
    m_standardButton = new QPushButton(L10n::app("_PreferencePaneDateFormats_StandardButton"), view);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_removeButton);
    buttons->addStretch(1);
    buttons->addWidget(m_standardButton);
    layout->addLayout(buttons);

    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(new QLabel(L10n::app("_PreferencePaneDateFormats_LanguageLabel"), view));
    m_languagePopup = new QComboBox(view);
    for (const QString &identifier : LocalizationManager::allAvailableDateLocalizationsIdentifiersWithDefaultLanguageFirst())
        m_languagePopup->addItem(LocalizationManager::localizationNameForIdentifier(identifier),
                                 identifier);
    languageRow->addWidget(m_languagePopup);
    languageRow->addStretch(1);
    layout->addLayout(languageRow);

    connect(m_addButton, &QPushButton::clicked, this, [this] { add(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_standardButton, &QPushButton::clicked, this, [this] { setStandard(); });
    // The activated signal comes only from a user's choice. Setting the index in code, as
    // updateStandardStringFromDateLanguagePopupButton() does, therefore doesn't write the
    // preference back.
    connect(m_languagePopup, &QComboBox::activated, this,
            [this](int index) { standardStringFromDateLanguagePopupButtonChanged(index); });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateRemoveButton(); });

    readParseDateFormatsFromPrefs();
    updateRemoveButton();
    updateStandardStringFromDateLanguagePopupButton();
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::ParseDateFormatsInPreferencesDidChangeNotificationName,
        [this](const Notification &) { readParseDateFormatsFromPrefs(); });
}

// Replaces the working list with the stored one, so changes not yet saved are lost. Runs once from
// loadNib() and then on each notification from the parser.
void PreferencePaneDateFormats::readParseDateFormatsFromPrefs()
{
    const QVariantList formats = DateParser::parseDateFormats();
    m_formats = formats;
    if (m_model) {
        // The row is noted before the reload and selected again after it, by position and not by
        // entry. After row 1 of 4 is removed, the format that moved up to row 1 is selected; after
        // the last row is removed, none is.
        const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
        const int row = selected.isEmpty() ? -1 : selected.front().row();
        m_model->reload();
        if (row >= 0 && row < m_formats.size())
            m_tableView->selectRow(row);
        // A model reset clears the selection without a selectionChanged signal, so the button is
        // set here directly.
        updateRemoveButton();
    }
}

void PreferencePaneDateFormats::saveParseDateFormatsToPrefs()
{
    // The methods that edit the list make the same test before they touch it, so the list and the
    // preferences don't drift apart.
    if (isAnyDatabaseCurrentlyMigrating())
        return;
    // The persons of all open databases are added up, since the total decides how long re-reading
    // the dates may take. The progress window appears only above the limit, not at it; otherwise
    // the pointer stays null.
    qint64 persons = 0;
    for (const CoreDataPackageController::Pointer &controller :
         CoreDataPackageController::allInUseCoreDataPackageControllers())
        if (controller && controller->isCurrentlyOpen() && controller->managedObjectContext())
            persons += controller->managedObjectContext()->personCountInContext();
    std::unique_ptr<ProgressWindow> progress;
    if (persons > PersonCountForProgressWindow) {
        progress = std::make_unique<ProgressWindow>(contentView() ? contentView()->window() : nullptr);
        progress->setProgress(-1);
        progress->setHeadlineTextString(L10n::app("_PreferencePaneDateFormats_UpdatingHeadlineText"));
        progress->setInformativeTextString(
            L10n::app("_PreferencePaneDateFormats_UpdatingInformativeText"));
        progress->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallCalendarIcon"), true,
                                                             QSize(64, 64)));
        progress->open();
        ++m_progressWindowsShown;
    }
    // The parser stores the formats, re-reads the open databases' dates and tells this pane
    // (which then reloads its table) before it returns.
    DateParser::setParseDateFormats(m_formats);
    if (progress) {
        progress->close();
        progress->teardown();
    }
}

void PreferencePaneDateFormats::add()
{
    if (isAnyDatabaseCurrentlyMigrating())
        return;
    // The new entry starts as "y" so that the row holds a working format until the user edits it.
    m_formats.append(QVariantMap{{DateParser::FormatStringKey, QStringLiteral("y")}});
    saveParseDateFormatsToPrefs();
    // Selecting comes after saving, because the table shows the new last row only once the
    // notification has reloaded it. The size is read again, as that reload also replaced the list.
    if (m_tableView && !m_formats.isEmpty()) {
        m_tableView->selectRow(int(m_formats.size()) - 1);
        m_tableView->scrollTo(m_model->index(int(m_formats.size()) - 1, 0));
    }
}

void PreferencePaneDateFormats::remove()
{
    if (isAnyDatabaseCurrentlyMigrating() || !m_tableView)
        return;
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.front().row();
    if (row < 0 || row >= m_formats.size())
        return;
    m_formats.removeAt(row);
    saveParseDateFormatsToPrefs();
}

void PreferencePaneDateFormats::setStandard()
{
    if (isAnyDatabaseCurrentlyMigrating())
        return;
    // The parser changes the stored formats itself, so the working list isn't edited here. The
    // notification handler reloads only the table, which is why the popup is updated separately.
    DateParser::setStandardParseAndStringDateFormats();
    updateStandardStringFromDateLanguagePopupButton();
}

bool PreferencePaneDateFormats::setFormatStringForRow(int row, const QString &formatString)
{
    if (isAnyDatabaseCurrentlyMigrating() || row < 0 || row >= m_formats.size())
        return false;
    // The map is copied out, changed and put back, which keeps any other keys of the entry.
    QVariantMap entry = m_formats[row].toMap();
    entry.insert(DateParser::FormatStringKey, formatString);
    m_formats[row] = entry;
    saveParseDateFormatsToPrefs();
    return true;
}

// Moves the entry at index to the gap before row, where row equal to the count means the end.
// Returns false, with the list unchanged, for values out of range or during a migration.
bool PreferencePaneDateFormats::acceptDropOfIndex(int index, int row)
{
    const int count = int(m_formats.size());
    if (isAnyDatabaseCurrentlyMigrating() || index < 0 || index >= count || row < 0 || row > count)
        return false;
    const QVariant entry = m_formats[index];
    int newIndex = row;
    // Moving down inserts first, while row still counts the old entry. With A, B, C, index 0 and
    // row 2, the list becomes A, B, A, C and then B, A, C, so the entry ends at row - 1 = 1.
    // Moving up removes first: index 2 and row 0 give A, B and then C, A, B. The gaps directly
    // above and below an entry leave the order as it was.
    if (index < row) {
        m_formats.insert(row, entry);
        m_formats.removeAt(index);
        newIndex = row - 1;
    } else {
        m_formats.removeAt(index);
        m_formats.insert(row, entry);
    }
    // Done before saving, because the reload during the save selects again whatever row is
    // selected then. This way the selection follows the moved entry.
    if (m_model) {
        m_model->reload();
        m_tableView->selectRow(newIndex);
    }
    saveParseDateFormatsToPrefs();
    return true;
}

void PreferencePaneDateFormats::standardStringFromDateLanguagePopupButtonChanged(int index)
{
    // Allowed during a conversion: it changes how dates are written, not how they are read.
    if (!m_languagePopup || index < 0 || index >= m_languagePopup->count())
        return;
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
        m_languagePopup->itemData(index).toString());
    if (m_model)
        m_model->reload();
}

void PreferencePaneDateFormats::updateStandardStringFromDateLanguagePopupButton()
{
    if (!m_languagePopup)
        return;
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier);
    // A stored identifier that isn't in the list, or none at all, gives -1 and leaves the popup as
    // it is.
    const int index = m_languagePopup->findData(stored);
    if (index >= 0)
        m_languagePopup->setCurrentIndex(index);
}

void PreferencePaneDateFormats::updateRemoveButton()
{
    if (m_removeButton && m_tableView)
        m_removeButton->setEnabled(m_tableView->selectionModel()->hasSelection());
}
