/*
 * Lets the user move objects between a searchable list of available ones and an ordered list of
 * selected ones, and writes the selection to a report section on Done. The sheet owns both lists;
 * the two table models hold no rows and read the lists through it, so a change to a list has to be
 * followed by the matching update call. setAvailableEntityName fetches the objects and prepares
 * their search and sort keys, recomputeSortedOrder puts them in order, and updateAvailableObjects
 * leaves out what is selected or doesn't match the search. Buttons, double clicks, menu commands
 * and drops all edit m_selectedObjects, which reaches the section in saveSelectedObjects.
 */
#include "books/BookObjectsSelectionSheet.h"
#include "books/BookSheetBottomBar.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Predicate.h"
#include "core/model/Scope.h"
#include "core/model/Story.h"
#include "core/query/QueryObjectsController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QCborArray>
#include <QCborValue>
#include <QCollator>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

QString booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

// The stored texts and the typed words must be folded with the same options, or the plain contains
// test in updateAvailableObjects would miss matches.
constexpr int SearchTextOptions = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;

// The cast to Family rests on the entity name just tested. Another entity gives an empty text,
// which no search word can match.
QString searchTextOfObject(const BaseObject *object)
{
    const QString &entity = object->entityName();
    if (entity == QLatin1String("Person"))
        return object->value(QStringLiteral("cached_fullName")).toString();
    if (entity == QLatin1String("Family"))
        return static_cast<const Family *>(object)->familyName();
    if (entity == QLatin1String("Story"))
        return object->value(QStringLiteral("title")).toString();
    return {};
}

// Persons are ranked by last name alone, so those who share one stay in the order they were
// fetched in.
QString sortNameOfObject(const BaseObject *object)
{
    const QString &entity = object->entityName();
    if (entity == QLatin1String("Person"))
        return object->value(QStringLiteral("lastName")).toString();
    return searchTextOfObject(object);
}

// Gives the key for sorting by the info column, as a day number: a birth for persons, a marriage
// for families. Other entities have no date here and get the smallest key.
qint64 dateKeyOfObject(const BaseObject *object)
{
    const QString &entity = object->entityName();
    QDate date;
    if (entity == QLatin1String("Person"))
        date = object->value(QStringLiteral("cached_birthDateAsDate")).toDate();
    else if (entity == QLatin1String("Family"))
        date = object->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
    // Objects without a date come first, as a missing value sorts first.
    return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
}

} // namespace

// ---------------------------------------------------------------------------------------------

BookObjectsSelectionTableModel::BookObjectsSelectionTableModel(BookObjectsSelectionSheet *sheet, bool availableTable)
    : QAbstractTableModel(sheet)
    , m_sheet(sheet)
    , m_availableTable(availableTable)
    , m_columns{IconColumn, NameColumn, InfoColumn1}
{
}

void BookObjectsSelectionTableModel::setColumns(const QList<Column> &columns)
{
    // Setting the same columns again is ignored, because a model reset would cost the table its
    // selection and scroll state for nothing.
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// The rows live in the sheet, so there is nothing to copy here. The empty reset makes the view ask
// for the row count and the cells again, and must follow each change of the list behind this
// model.
void BookObjectsSelectionTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Returns the sheet's own list, not a copy, so the model sees a change at once while the view
// learns of it through reload.
const ObjectList &BookObjectsSelectionTableModel::rows() const
{
    return m_availableTable ? m_sheet->availableObjects() : m_sheet->selectedObjects();
}

int BookObjectsSelectionTableModel::rowCount(const QModelIndex &parent) const
{
    // The models are flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(rows().size());
}

int BookObjectsSelectionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant BookObjectsSelectionTableModel::data(const QModelIndex &index, int role) const
{
    // The sheet changes its lists before it resets the model, so the view may still ask for a row
    // that has just gone; such a row gets an empty value.
    if (!index.isValid() || size_t(index.row()) >= rows().size())
        return {};
    const BaseObject *object = rows()[size_t(index.row())];
    switch (columnAt(index.column())) {
    case IconColumn:
        return role == Qt::DecorationRole ? QVariant(BookObjectsSelectionSheet::iconOfObject(object)) : QVariant();
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(BookObjectsSelectionSheet::nameOfObject(object)) : QVariant();
    case InfoColumn1:
        return role == Qt::DisplayRole ? QVariant(BookObjectsSelectionSheet::infoOfObject(object)) : QVariant();
    }
    return {};
}

QVariant BookObjectsSelectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const QString entity = m_availableTable ? m_sheet->availableEntityName() : m_sheet->availableEntityName();
    switch (columnAt(section)) {
    case IconColumn:
        if (role == Qt::DecorationRole && entity == QLatin1String("Person"))
            return QIcon(QPixmap::fromImage(BookObjectsSelectionSheet::genderTableHeaderImage()));
        return {};
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(booksText(QStringLiteral("_BookObjectsSheet_NameColumnTitle"))) : QVariant();
    // The entity name becomes part of the text key, so persons look up the key with Person in
    // place of %1 and families the one with Family. Other entities get no title here.
    case InfoColumn1:
        if (role == Qt::DisplayRole && (entity == QLatin1String("Person") || entity == QLatin1String("Family")))
            return booksText(QStringLiteral("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_%1_InfoColumnTitle").arg(entity));
        return {};
    }
    return {};
}

// The invalid index stands for the space between and below the rows. Accepting drops there while
// the rows themselves don't makes a drop land between two rows instead of on one.
Qt::ItemFlags BookObjectsSelectionTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_availableTable ? Qt::NoItemFlags : Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList BookObjectsSelectionTableModel::mimeTypes() const
{
    // These types decide which drags a table takes notice of. The selected table knows both, its
    // own for reordering and the available one for adding.
    if (m_availableTable)
        return {m_sheet->dragFromAvailableType()};
    return {m_sheet->dragFromSelectedType(), m_sheet->dragFromAvailableType()};
}

// The view passes one index per cell, so rows 4 and 2 selected across three columns arrive as six
// indexes and are reduced to 2 and 4. Sorting them makes the dragged objects arrive in the order
// shown, whatever order they were clicked in. With no object left the result is null, and Qt
// starts no drag; otherwise the caller owns the data.
QMimeData *BookObjectsSelectionTableModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rowNumbers;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && !rowNumbers.contains(index.row()))
            rowNumbers << index.row();
    std::sort(rowNumbers.begin(), rowNumbers.end());
    ObjectList objects;
    for (int row : rowNumbers)
        if (size_t(row) < rows().size())
            objects.push_back(rows()[size_t(row)]);
    if (objects.empty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(m_availableTable ? m_sheet->dragFromAvailableType() : m_sheet->dragFromSelectedType(),
                  BookObjectsSelectionSheet::archivedDataFromObjects(objects));
    return data;
}

bool BookObjectsSelectionTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                     const QModelIndex &parent) const
{
    // Only the selected table takes drops, and only between rows.
    return !m_availableTable && data && !parent.isValid() && row <= rowCount()
           && (data->hasFormat(m_sheet->dragFromAvailableType()) || data->hasFormat(m_sheet->dragFromSelectedType()));
}

bool BookObjectsSelectionTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                                  const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Qt passes row -1 for a drop on the empty area below the rows, which means appending: with
    // five rows the drop goes to row 5.
    return m_sheet->acceptDropOnSelectedObjects(data, row < 0 ? rowCount() : row);
}

// ---------------------------------------------------------------------------------------------

BookObjectsSelectionSheet::BookObjectsSelectionSheet(BookBaseReportBuilderSection *section, BookController *bookController,
                                                     QObject *parent)
    : BaseSheet(parent)
    , m_section(section)
    , m_bookController(bookController)
{
}

// loadNibNamed registered this sheet as the keyboard delegate of the table. Taking it back here
// keeps a table that outlives the sheet from calling a destroyed object.
BookObjectsSelectionSheet::~BookObjectsSelectionSheet()
{
    if (m_selectedObjectsTableView)
        m_selectedObjectsTableView->setKeyboardDelegate(nullptr);
}

QSize BookObjectsSelectionSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    // The 860 by 520 must agree with the content size set in loadNibNamed; the two bars are added
    // on top of it.
    return QSize(860, 520 + bottomBarHeight + titleBarHeight);
}

// Builds the content in code, and the name passed in is not used. Widgets come first, then the
// models, then the connections, because the selection signals belong to objects that setModel
// creates.
bool BookObjectsSelectionSheet::loadNibNamed(const QString &)
{
    auto *content = new QWidget;
    content->resize(860, 520);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);
    m_descriptionTextField = new QLabel(content);
    m_descriptionTextField->setWordWrap(true);
    column->addWidget(m_descriptionTextField);

    auto *tables = new QHBoxLayout;
    tables->setSpacing(12);
    auto *left = new QVBoxLayout;
    m_availableObjectsLabel = new QLabel(content);
    m_availableObjectsSearchField = new QLineEdit(content);
    m_availableObjectsSearchField->setObjectName(QStringLiteral("availableObjectsSearchField"));
    m_availableObjectsSearchField->setClearButtonEnabled(true);
    m_availableObjectsSearchField->setPlaceholderText(L10n::core(QStringLiteral("_Common_Search"), QStringLiteral("CoreCommon")));
    m_availableObjectsTableView = new AquaSelectionTableView(content);
    m_availableObjectsTableView->setObjectName(QStringLiteral("availableObjectsTableView"));
    left->addWidget(m_availableObjectsLabel);
    left->addWidget(m_availableObjectsSearchField);
    left->addWidget(m_availableObjectsTableView, 1);

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    m_addButton = new QPushButton(booksText(QStringLiteral("_BookObjectsSheet_AddButton")), content);
    m_removeButton = new QPushButton(booksText(QStringLiteral("_BookObjectsSheet_RemoveButton")), content);
    middle->addWidget(m_addButton);
    middle->addWidget(m_removeButton);
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    m_selectedObjectsLabel = new QLabel(content);
    m_selectedToolsLayout = new QHBoxLayout;
    m_actionsPopupButton = new QPushButton(booksText(QStringLiteral("_BookObjectsSheet_ActionsButton")), content);
    m_actionsPopupButton->setObjectName(QStringLiteral("actionsPopupButton"));
    m_actionsMenu = new QMenu(m_actionsPopupButton);
    connect(m_actionsPopupButton, &QPushButton::clicked, this, [this] {
        // Called before the menu opens, so that changes it makes to the menu show in this same
        // press.
        actionsMenuWillPopUp();
        popUpMenuOfButton(m_actionsPopupButton, m_actionsMenu);
    });
    m_selectedToolsLayout->addWidget(m_actionsPopupButton);
    // The stretch keeps the actions button at the left; a tool that a subclass adds to this row
    // afterwards goes to the right end.
    m_selectedToolsLayout->addStretch(1);
    m_selectedObjectsTableView = new AquaSelectionContextualTableView(content);
    m_selectedObjectsTableView->setObjectName(QStringLiteral("selectedObjectsTableView"));
    right->addWidget(m_selectedObjectsLabel);
    right->addLayout(m_selectedToolsLayout);
    right->addWidget(m_selectedObjectsTableView, 1);

    tables->addLayout(left, 1);
    tables->addLayout(middle);
    tables->addLayout(right, 1);
    column->addLayout(tables, 1);
    setContentView(content);

    QPushButton *cancelButton = nullptr;
    QPushButton *doneButton = nullptr;
    setBottomBarContentView(bookSheetCancelDoneBottomBar(this, &cancelButton, &doneButton));
    m_cancelButton = cancelButton;
    m_doneButton = doneButton;

    m_availableModel = new BookObjectsSelectionTableModel(this, true);
    m_selectedModel = new BookObjectsSelectionTableModel(this, false);
    for (QTableView *table : {static_cast<QTableView *>(m_availableObjectsTableView.data()),
                              static_cast<QTableView *>(m_selectedObjectsTableView.data())}) {
        // setModel gives the view a new selection model. The selectionChanged connections further
        // down must therefore come after it, or they would watch an object the view no longer
        // uses.
        table->setModel(table == m_availableObjectsTableView.data() ? static_cast<QAbstractItemModel *>(m_availableModel)
                                                                   : m_selectedModel);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setShowGrid(false);
        table->setDragEnabled(true);
        // Drops insert between rows instead of replacing the row under the pointer.
        table->setDragDropOverwriteMode(false);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(20);
        table->horizontalHeader()->setStretchLastSection(true);
        table->horizontalHeader()->setMinimumSectionSize(22);
        table->setIconSize(QSize(14, 14));
    }
    // The available table gives objects away and takes none.
    m_availableObjectsTableView->setAcceptDrops(false);
    m_availableObjectsTableView->setDragDropMode(QAbstractItemView::DragOnly);
    m_availableObjectsTableView->horizontalHeader()->setSectionsClickable(true);
    m_availableObjectsTableView->horizontalHeader()->setSortIndicatorShown(true);
    m_selectedObjectsTableView->setAcceptDrops(true);
    m_selectedObjectsTableView->setDropIndicatorShown(true);
    m_selectedObjectsTableView->setDragDropMode(QAbstractItemView::DragDrop);
    m_selectedObjectsTableView->setDefaultDropAction(Qt::MoveAction);
    m_selectedObjectsTableView->setKeyboardDelegate(this);

    // A click on the column already sorted in ascending order turns it to descending; any other
    // click starts ascending. As the sheet opens sorted by name ascending, the first click on the
    // name gives Z to A, the second A to Z again.
    connect(m_availableObjectsTableView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const auto column = m_availableModel->columnAt(section);
        const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                 : Qt::AscendingOrder;
        sortAvailableObjectsByColumn(column, order);
    });
    connect(m_availableObjectsSearchField, &QLineEdit::textChanged, this,
            &BookObjectsSelectionSheet::availableObjectsSearchStringChanged);
    connect(m_addButton, &QPushButton::clicked, this, &BookObjectsSelectionSheet::addToSelectedObjects);
    connect(m_removeButton, &QPushButton::clicked, this, &BookObjectsSelectionSheet::removeFromSelectedObjects);
    connect(m_doneButton, &QPushButton::clicked, this, &BookObjectsSelectionSheet::done);
    connect(m_availableObjectsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BookObjectsSelectionSheet::tableSelectionChanged);
    connect(m_selectedObjectsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BookObjectsSelectionSheet::tableSelectionChanged);
    // The double click has already selected the row under the pointer, so the slots that work on
    // the selection need no index.
    connect(m_availableObjectsTableView, &QAbstractItemView::doubleClicked, this,
            &BookObjectsSelectionSheet::addToSelectedObjects);
    connect(m_selectedObjectsTableView, &QAbstractItemView::doubleClicked, this,
            &BookObjectsSelectionSheet::removeFromSelectedObjects);
    // Nothing is selected yet, so this first call disables both the add and the remove button.
    tableSelectionChanged();
    return true;
}

// The point is in the button's own coordinates: its lower left corner, so the menu opens right
// below it.
void BookObjectsSelectionSheet::popUpMenuOfButton(QPushButton *button, QMenu *menu)
{
    if (button && menu)
        ControlsMenuPresenter::popUpMenu(menu, QPoint(0, button->height()), button);
}

// Runs on each change of selection in either table. It reads the selection models, so it may be
// called once both tables have their model.
void BookObjectsSelectionSheet::tableSelectionChanged()
{
    if (m_addButton)
        m_addButton->setEnabled(m_availableObjectsTableView->selectionModel()->hasSelection());
    if (m_removeButton)
        m_removeButton->setEnabled(m_selectedObjectsTableView->selectionModel()->hasSelection());
}

// Starts the available list afresh for one entity. An empty name or a section without a context
// leaves it empty, and the rest still runs, so the table and the Done button stay in step. Date
// and gender keys are merely dropped here; recomputeSortedOrder makes them when a sort first needs
// them. The search string is kept and applies to the new objects too.
void BookObjectsSelectionSheet::setAvailableEntityName(const QString &entityName)
{
    m_availableEntityName = entityName;
    m_allObjects.clear();
    m_foldedSearchTexts.clear();
    m_nameRanks.clear();
    m_dateKeys.clear();
    m_genderKeys.clear();
    ManagedObjectContext *context = m_section ? m_section->managedObjectContext() : nullptr;
    if (!entityName.isEmpty() && context) {
        m_allObjects = context->allObjectsOfEntity(entityName);
        ++m_fetchCount;
    }
    // Every key once per fetch: searching and sorting only compare them. Sort names repeat
    // (last names above all), so each distinct one is collated once and objects sort by rank.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const size_t count = m_allObjects.size();
    m_foldedSearchTexts.reserve(count);
    m_nameRanks.reserve(count);
    QHash<QString, int> distinctIndex;
    std::vector<QCollatorSortKey> distinctKeys;
    for (const BaseObject *object : m_allObjects) {
        m_foldedSearchTexts.push_back(Predicate::foldText(searchTextOfObject(object), SearchTextOptions));
        const QString name = sortNameOfObject(object);
        auto it = distinctIndex.constFind(name);
        if (it == distinctIndex.constEnd()) {
            it = distinctIndex.insert(name, int(distinctKeys.size()));
            distinctKeys.push_back(collator.sortKey(name));
        }
        // For now this holds the position of the name in distinctKeys; the real rank replaces it
        // once the distinct names are sorted.
        m_nameRanks.push_back(*it);
    }
    std::vector<int> byCollation(distinctKeys.size());
    std::iota(byCollation.begin(), byCollation.end(), 0);
    std::sort(byCollation.begin(), byCollation.end(),
              [&distinctKeys](int a, int b) { return distinctKeys[size_t(a)].compare(distinctKeys[size_t(b)]) < 0; });
    // Names that collate alike must share a rank, or their order would depend on spelling
    // variants. For Berg, Adam and berg the sorted keys are Adam, Berg, berg: Adam gets 0, Berg 1,
    // and berg equals its predecessor and takes its 1. A following name would get 3; the gap does
    // no harm, as ranks are just compared.
    std::vector<int> rankOfDistinct(distinctKeys.size());
    for (size_t k = 0; k < byCollation.size(); ++k)
        rankOfDistinct[size_t(byCollation[k])] =
            k > 0 && distinctKeys[size_t(byCollation[k - 1])].compare(distinctKeys[size_t(byCollation[k])]) == 0
                ? rankOfDistinct[size_t(byCollation[k - 1])]
                : int(k);
    // Replaces each position by its rank. With the three names above, 0, 1, 2 becomes 1, 0, 1.
    for (int &rank : m_nameRanks)
        rank = rankOfDistinct[size_t(rank)];
    m_sortColumn = BookObjectsSelectionTableModel::NameColumn;
    m_sortOrder = Qt::AscendingOrder;
    // Must run before updateAvailableObjects, which walks m_sortedOrder and uses its entries as
    // positions in the lists just filled.
    recomputeSortedOrder();
    if (m_availableObjectsTableView) {
        // The gender icon and the info title depend on the entity, so the header has to be drawn
        // again. The lower bound of 0 covers a model without columns.
        m_availableModel->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_availableModel->columnCount() - 1));
        m_availableObjectsTableView->horizontalHeader()->setSortIndicator(
            m_availableModel->sectionOfColumn(BookObjectsSelectionTableModel::NameColumn), Qt::AscendingOrder);
    }
    updateAvailableObjects();
}

// Sorts positions in m_allObjects rather than the objects, so the folded texts and the keys, which
// are stored by the same positions, stay valid.
void BookObjectsSelectionSheet::recomputeSortedOrder()
{
    m_sortedOrder.resize(m_allObjects.size());
    std::iota(m_sortedOrder.begin(), m_sortedOrder.end(), 0);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Descending swaps the two arguments instead of reversing the result, so equal entries keep
    // their fetch order in both directions. With ranks 1, 0, 1 ascending gives the positions 1, 0,
    // 2 and descending 0, 2, 1.
    auto by = [descending](auto less) {
        return [less, descending](int a, int b) { return descending ? less(b, a) : less(a, b); };
    };
    // A size that differs from the number of objects means the keys haven't been made since the
    // last fetch. This holds because setAvailableEntityName empties them; a fetch elsewhere would
    // have to do the same, or keys of earlier objects could be used.
    if (m_sortColumn == BookObjectsSelectionTableModel::InfoColumn1 && m_dateKeys.size() != m_allObjects.size()) {
        m_dateKeys.clear();
        m_dateKeys.reserve(m_allObjects.size());
        for (const BaseObject *object : m_allObjects)
            m_dateKeys.push_back(dateKeyOfObject(object));
    }
    // Made on first use like the dates. Objects other than persons get 0 and so count as equal.
    if (m_sortColumn == BookObjectsSelectionTableModel::IconColumn && m_genderKeys.size() != m_allObjects.size()) {
        m_genderKeys.clear();
        m_genderKeys.reserve(m_allObjects.size());
        for (const BaseObject *object : m_allObjects)
            m_genderKeys.push_back(object->entityName() == QLatin1String("Person") ? object->value(QStringLiteral("gender")).toInt() : 0);
    }
    switch (m_sortColumn) {
    case BookObjectsSelectionTableModel::NameColumn:
        std::stable_sort(m_sortedOrder.begin(), m_sortedOrder.end(),
                         by([this](int a, int b) { return m_nameRanks[size_t(a)] < m_nameRanks[size_t(b)]; }));
        break;
    case BookObjectsSelectionTableModel::InfoColumn1:
        std::stable_sort(m_sortedOrder.begin(), m_sortedOrder.end(),
                         by([this](int a, int b) { return m_dateKeys[size_t(a)] < m_dateKeys[size_t(b)]; }));
        break;
    case BookObjectsSelectionTableModel::IconColumn:
        std::stable_sort(m_sortedOrder.begin(), m_sortedOrder.end(),
                         by([this](int a, int b) { return m_genderKeys[size_t(a)] < m_genderKeys[size_t(b)]; }));
        break;
    }
}

// A refused column returns before anything is stored, so the sort column, the direction and the
// list stay as they were.
void BookObjectsSelectionSheet::sortAvailableObjectsByColumn(BookObjectsSelectionTableModel::Column column,
                                                             Qt::SortOrder order)
{
    // Families and stories have no gender to sort by; stories no date.
    if (column == BookObjectsSelectionTableModel::IconColumn && m_availableEntityName != QLatin1String("Person"))
        return;
    if (column == BookObjectsSelectionTableModel::InfoColumn1 && m_availableEntityName == QLatin1String("Story"))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    recomputeSortedOrder();
    if (m_availableObjectsTableView)
        m_availableObjectsTableView->horizontalHeader()->setSortIndicator(m_availableModel->sectionOfColumn(column), order);
    updateAvailableObjects();
}

// Builds the available list from three inputs: the sorted order, the selection and the search
// string. Call it after a change to any of them. It doesn't sort, which keeps it cheap enough to
// run on each key typed.
void BookObjectsSelectionSheet::updateAvailableObjects()
{
    // A hash set, because the test below runs for each fetched object and a search through the
    // selected list would multiply the two lengths.
    QSet<const BaseObject *> selected;
    selected.reserve(qsizetype(m_selectedObjects.size()));
    for (const BaseObject *object : m_selectedObjects)
        selected.insert(object);
    // Single spaces separate the words; an empty word adds no condition.
    QStringList words;
    for (const QString &word : m_availableObjectsSearchString.split(QLatin1Char(' ')))
        if (!word.isEmpty())
            words << Predicate::foldText(word, SearchTextOptions);
    m_availableObjects.clear();
    m_availableObjects.reserve(m_allObjects.size());
    for (int index : m_sortedOrder) {
        BaseObject *object = m_allObjects[size_t(index)];
        if (selected.contains(object))
            continue;
        const QString &text = m_foldedSearchTexts[size_t(index)];
        bool matches = true;
        // Each word has to occur somewhere in the text, in any order and also inside a word: "be
        // an" finds Anna Berg, while "be carl" doesn't.
        for (const QString &word : std::as_const(words))
            if (!text.contains(word)) {
                matches = false;
                break;
            }
        if (matches)
            m_availableObjects.push_back(object);
    }
    if (m_availableObjectsTableView) {
        // Clearing comes before the reset on purpose. It sends selectionChanged, which disables
        // the add button, whereas a reset drops the selection without that signal and would leave
        // the button as it was.
        m_availableObjectsTableView->clearSelection();
        m_availableModel->reload();
    }
    updateDoneButton();
}

// Shows a changed selected list and sets the Done button. When objects have entered or left the
// list, updateAvailableObjects is needed as well; after mere reordering this call is enough.
void BookObjectsSelectionSheet::updateSelectedObjects()
{
    if (m_selectedObjectsTableView) {
        m_selectedObjectsTableView->clearSelection();
        m_selectedModel->reload();
    }
    updateDoneButton();
}

void BookObjectsSelectionSheet::availableObjectsSearchStringChanged(const QString &text)
{
    m_availableObjectsSearchString = text;
    updateAvailableObjects();
}

// Appends the chosen rows to the end of the book order. Since the available list leaves out what
// is selected, an object is not added twice this way.
void BookObjectsSelectionSheet::addToSelectedObjects()
{
    QList<int> rows;
    for (const QModelIndex &index : m_availableObjectsTableView->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model lists rows in the order of clicking, so they are sorted to append the
    // objects as the table shows them.
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        if (size_t(row) < m_availableObjects.size())
            m_selectedObjects.push_back(m_availableObjects[size_t(row)]);
    if (rows.isEmpty())
        return;
    updateSelectedObjects();
    updateAvailableObjects();
}

void BookObjectsSelectionSheet::removeFromSelectedObjects()
{
    QList<int> rows;
    for (const QModelIndex &index : m_selectedObjectsTableView->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        return;
    // Erasing from the bottom up keeps the remaining row numbers valid. With A B C D and rows 1
    // and 3 chosen, D goes first and then B, leaving A C; the other way round, row 3 would no
    // longer exist after B had gone.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (size_t(row) < m_selectedObjects.size())
            m_selectedObjects.erase(m_selectedObjects.begin() + row);
    updateSelectedObjects();
    updateAvailableObjects();
}

// The delete key in the selected table does the same as the remove button. False tells the caller
// that another view was meant; true is returned even when no row was selected.
bool BookObjectsSelectionSheet::aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view)
{
    if (view != m_selectedObjectsTableView)
        return false;
    removeFromSelectedObjects();
    return true;
}

// Done needs at least one object, so an empty selection can't be stored through it.
void BookObjectsSelectionSheet::updateDoneButton()
{
    if (m_doneButton)
        m_doneButton->setEnabled(!m_selectedObjects.empty());
}

// The button state is tested again because this method can also be called without a click. The
// selection is stored before the sheet closes, and the result 1 is set before close as well.
void BookObjectsSelectionSheet::done()
{
    if (!m_doneButton || !m_doneButton->isEnabled())
        return;
    saveSelectedObjects();
    setModalSessionResult(1);
    close(m_doneButton);
}

// Hands the whole list, in book order, to the controller. Up to this call the edits exist in
// m_selectedObjects alone, so a sheet closed without it leaves the section as it was.
void BookObjectsSelectionSheet::saveSelectedObjects()
{
    if (!m_bookController || !m_section)
        return;
    QList<BaseObject *> objects(m_selectedObjects.begin(), m_selectedObjects.end());
    m_bookController->updateReportBuilderSection(m_section, objects);
}

// Replaces the selection without refreshing the tables, which is left to the caller. The list is
// cleared first, so the argument must not be m_selectedObjects itself. Null entries are dropped;
// keepEvery skips the acceptsObject test for objects the section already holds. Duplicates are not
// filtered.
void BookObjectsSelectionSheet::setSelectedObjects(const ObjectList &objects, bool keepEvery)
{
    m_selectedObjects.clear();
    for (BaseObject *object : objects)
        if (object && (keepEvery || acceptsObject(object)))
            m_selectedObjects.push_back(object);
}

void BookObjectsSelectionSheet::afterBulkAction()
{
    updateSelectedObjects();
    updateAvailableObjects();
}

// Adds what the available table shows at the moment: with a search active, the objects it hides
// stay out. Those already selected keep their places at the front.
void BookObjectsSelectionSheet::addAllAction()
{
    m_selectedObjects.insert(m_selectedObjects.end(), m_availableObjects.begin(), m_availableObjects.end());
    afterBulkAction();
}

void BookObjectsSelectionSheet::removeAllAction()
{
    m_selectedObjects.clear();
    afterBulkAction();
}

// Replaces the selection instead of adding to it, and chooses from every fetched object, whatever
// the search shows. The result is in fetch order, not in the sort order of the table. The cast
// gives null for anything that is not a person, which is then passed over.
void BookObjectsSelectionSheet::selectOnlyLivingPersons()
{
    ObjectList chosen;
    for (BaseObject *object : m_allObjects)
        if (auto *person = dynamic_cast<Person *>(object); person && person->isLiving())
            chosen.push_back(object);
    setSelectedObjects(chosen);
    afterBulkAction();
}

// The counterpart of selectOnlyLivingPersons: the same pass over the fetched persons with the test
// negated.
void BookObjectsSelectionSheet::selectOnlyDeadPersons()
{
    ObjectList chosen;
    for (BaseObject *object : m_allObjects)
        if (auto *person = dynamic_cast<Person *>(object); person && !person->isLiving())
            chosen.push_back(object);
    setSelectedObjects(chosen);
    afterBulkAction();
}

void BookObjectsSelectionSheet::selectOnlyMarriedPersonsFamilies()
{
    ObjectList chosen;
    for (BaseObject *object : m_allObjects)
        if (auto *family = dynamic_cast<Family *>(object); family && family->isMarried())
            chosen.push_back(object);
    setSelectedObjects(chosen);
    afterBulkAction();
}

// Asks isDivorced on its own rather than negating isMarried, so this command and the one above
// need not divide the families between them.
void BookObjectsSelectionSheet::selectOnlyDivorcedPersonsFamilies()
{
    ObjectList chosen;
    for (BaseObject *object : m_allObjects)
        if (auto *family = dynamic_cast<Family *>(object); family && family->isDivorced())
            chosen.push_back(object);
    setSelectedObjects(chosen);
    afterBulkAction();
}

QMenu *BookObjectsSelectionSheet::scopeSelectionSubMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    ManagedObjectContext *context = m_section ? m_section->managedObjectContext() : nullptr;
    // The menu is returned even when it's empty, and addEntityActionsToMenu then disables its
    // entry.
    if (!context)
        return menu;
    for (BaseObject *object : Scope::availableScopesForEntityName(m_availableEntityName, context)) {
        auto *scope = static_cast<Scope *>(object);
        menu->addAction(scope->scopeNameToDisplay(), this, [this, scope] { selectedScope(scope); });
    }
    return menu;
}

// Null or an object that isn't a scope changes nothing. Otherwise the scope's objects replace the
// selection, and setSelectedObjects drops those that acceptsObject refuses.
void BookObjectsSelectionSheet::selectedScope(BaseObject *scope)
{
    auto *chosen = dynamic_cast<Scope *>(scope);
    if (!chosen)
        return;
    setSelectedObjects(QueryObjectsController::objectsInScope(chosen));
    afterBulkAction();
}

// The commands depend on m_availableEntityName, so setAvailableEntityName has to come first.
// Stories get adding and removing everything, with no filters or scopes. The scope texts have a
// prefix of their own, so a subclass can take them from another group of keys than the rest.
void BookObjectsSelectionSheet::addEntityActionsToMenu(QMenu *menu, const QString &keyPrefix, const QString &scopeKeyPrefix)
{
    menu->addAction(booksText(keyPrefix + QStringLiteral("AddAll")), this, &BookObjectsSelectionSheet::addAllAction);
    menu->addAction(booksText(keyPrefix + QStringLiteral("RemoveAll")), this, &BookObjectsSelectionSheet::removeAllAction);
    if (m_availableEntityName == QLatin1String("Person")) {
        menu->addAction(booksText(keyPrefix + QStringLiteral("OnlyLivingPersons")), this,
                        &BookObjectsSelectionSheet::selectOnlyLivingPersons);
        menu->addAction(booksText(keyPrefix + QStringLiteral("OnlyDeadPersons")), this,
                        &BookObjectsSelectionSheet::selectOnlyDeadPersons);
        QMenu *scopes = scopeSelectionSubMenu(menu);
        scopes->setTitle(booksText(scopeKeyPrefix + QStringLiteral("SelectPersonsFromScope")));
        menu->addMenu(scopes)->setEnabled(!scopes->isEmpty());
    } else if (m_availableEntityName == QLatin1String("Family")) {
        menu->addAction(booksText(keyPrefix + QStringLiteral("OnlyMarriedPersonsFamilies")), this,
                        &BookObjectsSelectionSheet::selectOnlyMarriedPersonsFamilies);
        menu->addAction(booksText(keyPrefix + QStringLiteral("OnlyDivorcedPersonsFamilies")), this,
                        &BookObjectsSelectionSheet::selectOnlyDivorcedPersonsFamilies);
        QMenu *scopes = scopeSelectionSubMenu(menu);
        scopes->setTitle(booksText(scopeKeyPrefix + QStringLiteral("SelectFamiliesFromScope")));
        menu->addMenu(scopes)->setEnabled(!scopes->isEmpty());
    }
}

// Drags carry identifiers, not pointers, and objectsFromArchivedData looks them up again. Objects
// without a context have no identifier to give and are left out; the order of the others is kept.
QByteArray BookObjectsSelectionSheet::archivedDataFromObjects(const ObjectList &objects)
{
    QCborArray identifiers;
    for (const BaseObject *object : objects)
        if (ManagedObjectContext *context = object ? object->managedObjectContext() : nullptr)
            identifiers.append(context->idForObject(object));
    return QCborValue(identifiers).toCbor();
}

ObjectList BookObjectsSelectionSheet::objectsFromArchivedData(const QByteArray &data, bool onlyHeld) const
{
    ObjectList objects;
    ManagedObjectContext *context = m_section ? m_section->managedObjectContext() : nullptr;
    const QCborValue decoded = QCborValue::fromCbor(data);
    // Data that decodes to something other than an array, or a section without a context, gives an
    // empty list, which the drop code treats as nothing to do.
    if (!context || !decoded.isArray())
        return objects;
    // Only objects of this database and of an entity the section holds; anything else is
    // left out rather than becoming an empty row.
    for (const QCborValue &value : decoded.toArray()) {
        if (!value.isString())
            continue;
        BaseObject *object = context->objectForID(value.toString());
        // With onlyHeld the object must already be in the selected list and acceptsObject isn't
        // asked, so rows that were loaded with keepEvery can still be moved.
        const bool wanted = object
                            && (onlyHeld ? std::find(m_selectedObjects.begin(), m_selectedObjects.end(), object)
                                               != m_selectedObjects.end()
                                         : acceptsObject(object));
        // An identifier that occurs twice yields one object. The moving code in
        // acceptDropOnSelectedObjects depends on that, since it erases each object once.
        if (wanted && std::find(objects.begin(), objects.end(), object) == objects.end())
            objects.push_back(object);
    }
    return objects;
}

// Handles both kinds of drop: new objects from the available table are inserted at the row, and
// rows of the selected table are moved there. Additions are tried first, and if there are some the
// move is not looked at. False means nothing changed.
bool BookObjectsSelectionSheet::acceptDropOnSelectedObjects(const QMimeData *data, int row)
{
    if (!data)
        return false;
    // Keeps the insertion point within the list, from 0 to its size, where the size means
    // appending.
    row = std::clamp(row, 0, int(m_selectedObjects.size()));
    ObjectList added;
    if (data->hasFormat(dragFromAvailableType()))
        for (BaseObject *object : objectsFromArchivedData(data->data(dragFromAvailableType())))
            if (std::find(m_selectedObjects.begin(), m_selectedObjects.end(), object) == m_selectedObjects.end())
                added.push_back(object);
    if (!added.empty()) {
        m_selectedObjects.insert(m_selectedObjects.begin() + row, added.begin(), added.end());
        updateAvailableObjects();
        updateSelectedObjects();
        return true;
    }
    const ObjectList moved =
        data->hasFormat(dragFromSelectedType()) ? objectsFromArchivedData(data->data(dragFromSelectedType()), true)
                                                : ObjectList();
    ObjectList present;
    for (BaseObject *object : moved)
        if (std::find(m_selectedObjects.begin(), m_selectedObjects.end(), object) != m_selectedObjects.end())
            present.push_back(object);
    if (present.empty())
        return false;
    // The row was counted with the moved objects still in place, so each one above it shifts the
    // target up by one. Moving A and C of A B C D to row 3 gives 3 - 2 = 1; erasing them leaves B
    // D, and inserting at 1 gives B A C D.
    int target = row;
    for (BaseObject *object : present)
        if (std::find(m_selectedObjects.begin(), m_selectedObjects.end(), object) - m_selectedObjects.begin() < row)
            --target;
    // The search can't fail here: each object was just found in the list and occurs once in
    // present. Erasing the end position would be undefined.
    for (BaseObject *object : present)
        m_selectedObjects.erase(std::find(m_selectedObjects.begin(), m_selectedObjects.end(), object));
    m_selectedObjects.insert(m_selectedObjects.begin() + std::clamp(target, 0, int(m_selectedObjects.size())),
                             present.begin(), present.end());
    // The same objects are selected as before, so the available list needs no update.
    updateSelectedObjects();
    return true;
}

QString BookObjectsSelectionSheet::nameOfObject(const BaseObject *object)
{
    if (!object)
        return {};
    const QString &entity = object->entityName();
    if (entity == QLatin1String("Person"))
        return static_cast<const Person *>(object)->fullName();
    return searchTextOfObject(object);
}

// Shows the stored date text in its display form. Sorting by this column uses the separate date
// values of dateKeyOfObject, not this text.
QString BookObjectsSelectionSheet::infoOfObject(const BaseObject *object)
{
    if (!object)
        return {};
    const QString &entity = object->entityName();
    if (entity == QLatin1String("Person"))
        return DateParser::displayStringForDateString(object->value(QStringLiteral("birthDate")).toString());
    if (entity == QLatin1String("Family"))
        return DateParser::displayStringForDateString(
            object->value(QStringLiteral("cached_marriageDate")).toString());
    return {};
}

QIcon BookObjectsSelectionSheet::iconOfObject(const BaseObject *object)
{
    if (!object || object->entityName() != QLatin1String("Person"))
        return {};
    // One icon per gender for every row (main thread only).
    static QHash<int, QIcon> icons;
    const int gender = object->value(QStringLiteral("gender")).toInt();
    auto it = icons.find(gender);
    if (it == icons.end())
        it = icons.insert(gender, QIcon(QPixmap::fromImage(Person::genderIconForGender(gender).scaled(
                                      14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    return *it;
}

// Has the same 14 by 14 size as the row icons, so it fits the narrow icon column.
QImage BookObjectsSelectionSheet::genderTableHeaderImage()
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("GenderTableHeader"), QSize(14, 14));
}
