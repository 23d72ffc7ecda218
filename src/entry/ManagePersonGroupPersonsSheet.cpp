/*
 * Shows two searchable tables, persons who can be added on the left and members on the right, and
 * moves persons between them by button, double-click, key or drag. The lists belong to the
 * controller: the table models read them afresh on each call, and the controller's delegate
 * callback resets both models and refreshes buttons and empty-list texts. Selected rows are turned
 * into persons before the controller is called, since row numbers lose their meaning once the
 * lists change. A drag carries object ids and a database identifier as JSON, and a drop ends in
 * the same controller calls as the buttons.
 */
#include "ManagePersonGroupPersonsSheet.h"

#include "ManagePersonGroupPersonsAddRelativesSheet.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "platform/L10n.h"
#include "core/dates/DateParser.h"

#include <QAbstractTableModel>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString editText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreEdit"));
}

// Upper bound in bytes for a dropped payload, checked in acceptDrop before the JSON is parsed.
constexpr qsizetype MaximumDragDataSize = 16 * 1024 * 1024;

// The rows of one table: the persons of one of the controller's display lists.
class PersonsTableModel : public QAbstractTableModel
{
public:
    // Takes a function rather than a list, so the model keeps no pointer into the controller. The
    // function returns null once the controller is gone, and the table then has no rows.
    PersonsTableModel(std::function<const ObjectList *()> persons, QObject *parent)
        : QAbstractTableModel(parent)
        , m_persons(std::move(persons))
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        const ObjectList *list = m_persons();
        // A valid parent means a cell is asked for its children; a flat table has none.
        return parent.isValid() || !list ? 0 : int(list->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const ObjectList *list = m_persons();
        // The list can already be shorter than the rows the view knows, until reload() resets it,
        // so the row is checked before at() is used.
        if (!list || !index.isValid() || index.row() >= int(list->size()) || role != Qt::DisplayRole)
            return {};
        // The cast relies on the display lists holding nothing but Person objects.
        auto *person = static_cast<Person *>(list->at(size_t(index.row())));
        if (index.column() == 0)
            return person->fullNameWithMarriedNameAndNumberingSystem();
        return DateParser::displayStringForDateString(person->cachedBirthDate());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? editText("_ManagePersonGroupPersonsController_NameColumn")
                            : editText("_ManagePersonGroupPersonsController_BirthDateColumn");
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
    }
    void reload()
    {
        // Nothing happens between the two calls because the list has already changed in the
        // controller. The reset makes the view read the rows again and also drops its selection,
        // without a selectionChanged signal.
        beginResetModel();
        endResetModel();
    }

private:
    std::function<const ObjectList *()> m_persons;
};

// A members table that drags its persons as our own data and hands drops to the sheet.
class ManagePersonGroupPersonsTableView : public AquaSelectionContextualTableView
{
public:
    explicit ManagePersonGroupPersonsTableView(ManagePersonGroupPersonsSheet *sheet)
        : m_sheet(sheet)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDropIndicatorShown(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(22);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setShowGrid(false);
    }

protected:
    // Replaces Qt's own startDrag, which would remove the dragged rows from the model after a
    // move. Here the result of exec is ignored, because the drop itself changes the group through
    // the controller.
    void startDrag(Qt::DropActions) override
    {
        if (!m_sheet || !selectionModel())
            return;
        QList<int> rows;
        for (const QModelIndex &index : selectionModel()->selectedRows())
            rows << index.row();
        // Passing this table tells the sheet which list the rows index. Null means no row gave an
        // id, and no drag starts.
        QMimeData *data = m_sheet->mimeDataForRows(this, rows);
        if (!data)
            return;
        auto *drag = new QDrag(this);
        // The drag takes ownership of the data.
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    }
    // With a row 22 high at top 0, the bottom is 21, so y from 5 to 16 is onto the row, and 0 to 4
    // or 17 to 21 is between rows. The empty area below the last row has no index and counts as
    // between, which lets persons be dropped into an empty table.
    bool ontoRow(const QPoint &pos) const
    {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return false;
        const QRect rowRect = visualRect(index);
        // The middle of a row is "onto" it; its edges are between rows.
        return pos.y() > rowRect.top() + 4 && pos.y() < rowRect.bottom() - 4;
    }
    // Passes false for ontoRow whatever the position: a refused enter would bring no move events,
    // so a drag that came in over the middle of a row could not be dropped further on. The
    // position is judged in dragMoveEvent.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasFormat(ManagePersonGroupPersonsSheet::DragType)
            && m_sheet && m_sheet->validateDrop(this, event->source(), false))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (m_sheet && event->mimeData()->hasFormat(ManagePersonGroupPersonsSheet::DragType)
            && m_sheet->validateDrop(this, event->source(), ontoRow(event->position().toPoint()))) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        if (m_sheet && m_sheet->acceptDrop(this, event->mimeData(), event->source(),
                                           ontoRow(event->position().toPoint()))) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

private:
    QPointer<ManagePersonGroupPersonsSheet> m_sheet;
};

} // namespace

ManagePersonGroupPersonsSheet::ManagePersonGroupPersonsSheet(PersonGroup *personGroup,
                                                             CoreDataPackageController *packageController,
                                                             QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::make_unique<ManagePersonGroupPersonsController>(personGroup, packageController))
{
    // The delegate is set early, but the controller is started in sheetWillAppear, when the tables
    // exist to show its lists.
    m_controller->setDelegate(this);
}

ManagePersonGroupPersonsSheet::~ManagePersonGroupPersonsSheet()
{
    teardown();
}

QString ManagePersonGroupPersonsSheet::titleForHeader() const
{
    return L10n::core("_ManagePersonGroupPersonsController_Title", "CoreEdit");
}

QSize ManagePersonGroupPersonsSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                                         int titleBarHeight) const
{
    return QSize(1050, 560 + bottomBarHeight + titleBarHeight);
}

bool ManagePersonGroupPersonsSheet::loadNibNamed(const QString &name)
{
    // A foreign name is refused before any widget is created.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    // Builds one column: header, search field and table in grid rows 0 to 2. The widgets come back
    // through plain pointers, which are copied to the members after both calls.
    auto makeColumn = [&](int column, const char *headerKey, QLineEdit **search,
                          AquaSelectionContextualTableView **table, QObject **model,
                          std::function<const ObjectList *()> persons) {
        auto *header = new QLabel(editText(headerKey), content);
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
        grid->addWidget(header, 0, column);
        *search = new QLineEdit(content);
        (*search)->setPlaceholderText(editText("_ManagePersonGroupPersonsController_SearchPlaceholder"));
        (*search)->setClearButtonEnabled(true);
        grid->addWidget(*search, 1, column);
        auto *view = new ManagePersonGroupPersonsTableView(this);
        view->setParent(content);
        // The view is the model's parent, so the two are deleted together.
        auto *tableModel = new PersonsTableModel(std::move(persons), view);
        view->setModel(tableModel);
        view->setColumnWidth(0, 320);
        view->setKeyboardDelegate(this);
        *table = view;
        *model = tableModel;
        grid->addWidget(view, 2, column);
        // setModel gives the view a new selection model, so this connection has to come after it.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { updateButtons(); });
    };
    QLineEdit *availableSearch = nullptr;
    QLineEdit *inGroupSearch = nullptr;
    AquaSelectionContextualTableView *availableTable = nullptr;
    AquaSelectionContextualTableView *inGroupTable = nullptr;
    QObject *availableModel = nullptr;
    QObject *inGroupModel = nullptr;
    makeColumn(0, "_ManagePersonGroupPersonsController_AvailablePersonsHeader", &availableSearch,
               &availableTable, &availableModel, [this]() -> const ObjectList * {
                   return m_controller ? &m_controller->sortedPersonsAvailableToDisplay() : nullptr;
               });
    makeColumn(1, "_ManagePersonGroupPersonsController_PersonsInGroupHeader", &inGroupSearch,
               &inGroupTable, &inGroupModel, [this]() -> const ObjectList * {
                   return m_controller ? &m_controller->sortedPersonsInGroupToDisplay() : nullptr;
               });
    m_availableSearch = availableSearch;
    m_inGroupSearch = inGroupSearch;
    m_availableTable = availableTable;
    m_inGroupTable = inGroupTable;
    // The models are kept as QObject because their class is local to this file; reloadTables casts
    // them back.
    m_availableModel = availableModel;
    m_inGroupModel = inGroupModel;
    // Extra height goes to the tables alone.
    grid->setRowStretch(2, 1);

    auto *availableButtons = new QHBoxLayout;
    m_addButton = new QPushButton(editText("_ManagePersonGroupPersonsController_AddPersonsToGroup"),
                                  content);
    m_addWithRelativesButton = new QPushButton(
        editText("_ManagePersonGroupPersonsController_AddPersonAndRelatives"), content);
    availableButtons->addWidget(m_addButton);
    availableButtons->addWidget(m_addWithRelativesButton);
    availableButtons->addStretch(1);
    grid->addLayout(availableButtons, 3, 0);
    auto *inGroupButtons = new QHBoxLayout;
    m_removeButton = new QPushButton(
        editText("_ManagePersonGroupPersonsController_RemovePersonsFromGroup"), content);
    m_addRelativesButton =
        new QPushButton(editText("_ManagePersonGroupPersonsController_AddRelatives"), content);
    inGroupButtons->addWidget(m_removeButton);
    inGroupButtons->addWidget(m_addRelativesButton);
    inGroupButtons->addStretch(1);
    grid->addLayout(inGroupButtons, 3, 1);
    setContentView(content);

    auto *bar = new QWidget;
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 8, 16, 8);
    barLayout->addStretch(1);
    auto *done = new QPushButton(L10n::core("_Common_OKButton", "CoreCommon"), bar);
    // Return adds persons in the available table, so the button must not be triggered by that key.
    done->setDefault(false);
    done->setAutoDefault(false);
    barLayout->addWidget(done);
    connect(done, &QPushButton::clicked, this, [this, done] {
        setModalSessionResult(1);
        close(done);
    });
    setBottomBarContentView(bar);

    // No filtering happens here: the text goes to the controller, and the models are reset when
    // its delegate callback arrives.
    connect(m_availableSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_controller)
            m_controller->setSearchStringForAvailablePersons(text);
    });
    connect(m_inGroupSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_controller)
            m_controller->setSearchStringForPersonsInGroup(text);
    });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addPersons(); });
    connect(m_addWithRelativesButton, &QPushButton::clicked, this, [this] { addPersonAndRelatives(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removePersons(); });
    connect(m_addRelativesButton, &QPushButton::clicked, this, [this] { addRelatives(); });
    // The clicked index is not used; the handler reads the selection, which the first click has
    // already set.
    connect(m_availableTable, &QAbstractItemView::doubleClicked, this,
            [this] { addPersonAndRelatives(); });
    connect(m_inGroupTable, &QAbstractItemView::doubleClicked, this, [this] { removePersons(); });
    // Nothing is selected yet, so this starts with the four action buttons disabled.
    updateButtons();
    return true;
}

void ManagePersonGroupPersonsSheet::sheetWillAppear()
{
    if (m_controller)
        m_controller->start();
}

void ManagePersonGroupPersonsSheet::reloadTables()
{
    // The cast holds because loadNibNamed stores nothing but PersonsTableModel objects here;
    // before it has run the pointers are null and are skipped.
    for (QObject *model : {m_availableModel.data(), m_inGroupModel.data()})
        if (auto *tableModel = static_cast<PersonsTableModel *>(model))
            tableModel->reload();
}

void ManagePersonGroupPersonsSheet::managePersonGroupPersonsControllerDidUpdatePersonsToDisplay(
    ManagePersonGroupPersonsController *)
{
    // The reset comes first: it empties the selections silently, so the buttons have to be worked
    // out again afterwards by hand.
    reloadTables();
    updateButtons();
    updateEmptyListStrings();
}

// Turns selected rows into persons through the list the table displays, so rows and persons match
// in order. Any table other than the available one is read as the members table. The result is a
// separate list, which stays usable while the controller changes its own.
ObjectList ManagePersonGroupPersonsSheet::selectedPersonsOfTable(
    AquaSelectionContextualTableView *table) const
{
    ObjectList persons;
    if (!table || !table->selectionModel() || !m_controller)
        return persons;
    const ObjectList &list = table == m_availableTable ? m_controller->sortedPersonsAvailableToDisplay()
                                                       : m_controller->sortedPersonsInGroupToDisplay();
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        if (index.row() < int(list.size()))
            persons.push_back(list.at(size_t(index.row())));
    return persons;
}

// The relatives form is about one person, so its two buttons need exactly one selected row. With
// three available persons and one member selected, adding, removing and adding relatives are
// enabled, but adding with relatives is not.
void ManagePersonGroupPersonsSheet::updateButtons()
{
    const size_t available = selectedPersonsOfTable(m_availableTable).size();
    const size_t members = selectedPersonsOfTable(m_inGroupTable).size();
    if (m_addButton)
        m_addButton->setEnabled(available >= 1);
    if (m_addWithRelativesButton)
        m_addWithRelativesButton->setEnabled(available == 1);
    if (m_removeButton)
        m_removeButton->setEnabled(members >= 1);
    if (m_addRelativesButton)
        m_addRelativesButton->setEnabled(members == 1);
}

// The text says that no persons are left or in the group, which an empty search result does not
// prove. While a search string is set, the table therefore gets an empty text.
void ManagePersonGroupPersonsSheet::updateEmptyListStrings()
{
    if (!m_controller)
        return;
    if (m_availableTable)
        m_availableTable->setEmptyListInformativeString(
            m_controller->searchStringForAvailablePersons().isEmpty()
                ? editText("_ManagePersonGroupPersons_NoPersonsLeftToAdd")
                : QString());
    if (m_inGroupTable)
        m_inGroupTable->setEmptyListInformativeString(
            m_controller->searchStringForPersonsInGroup().isEmpty()
                ? editText("_ManagePersonGroupPersons_NoPersonsInGroup")
                : QString());
}

void ManagePersonGroupPersonsSheet::addPersons()
{
    const ObjectList persons = selectedPersonsOfTable(m_availableTable);
    if (persons.empty() || !m_controller)
        return;
    m_controller->addPersonsToGroup(persons);
    // The selection is bound to rows, which may now show other persons; clearing it keeps a second
    // click from adding those.
    if (m_availableTable)
        m_availableTable->clearSelection();
}

void ManagePersonGroupPersonsSheet::removePersons()
{
    const ObjectList persons = selectedPersonsOfTable(m_inGroupTable);
    if (persons.empty() || !m_controller)
        return;
    m_controller->removePersonsFromGroup(persons);
    if (m_inGroupTable)
        m_inGroupTable->clearSelection();
}

// The button needs a single selection, but a double-click can arrive with several rows selected;
// the first person is then used.
void ManagePersonGroupPersonsSheet::addPersonAndRelatives()
{
    const ObjectList persons = selectedPersonsOfTable(m_availableTable);
    if (!persons.empty())
        openAddRelativesSheetForPerson(persons.front());
}

void ManagePersonGroupPersonsSheet::addRelatives()
{
    const ObjectList persons = selectedPersonsOfTable(m_inGroupTable);
    if (!persons.empty())
        openAddRelativesSheetForPerson(persons.front());
}

void ManagePersonGroupPersonsSheet::openAddRelativesSheetForPerson(BaseObject *person)
{
    if (!m_controller || !person)
        return;
    // The cast expects a Person, which the display lists supply. Without information there is
    // nothing to ask, and no sheet opens.
    auto information = m_controller->addRelativesInformationForPerson(static_cast<Person *>(person));
    if (!information)
        return;
    // One relatives sheet is kept at a time, so an earlier one is taken down before its pointer is
    // replaced.
    if (m_addRelativesSheet)
        m_addRelativesSheet->teardown();
    m_addRelativesSheet = std::make_shared<ManagePersonGroupPersonsAddRelativesSheet>(std::move(information));
    // A sheet on this sheet.
    m_addRelativesSheet->openAsSheetModalForWindow(contentView() ? contentView()->window() : nullptr);
}

// Delete means removal from the group, so it is left unhandled in the available table. In the
// members table it counts as handled even when nothing is selected and removePersons does nothing.
bool ManagePersonGroupPersonsSheet::aquaSelectionContextualTableViewPerformDeleteAction(
    QAbstractItemView *view)
{
    if (view != m_inGroupTable)
        return false;
    removePersons();
    return true;
}

bool ManagePersonGroupPersonsSheet::keyPressed(const QString &characters, QAbstractItemView *view)
{
    if (view == m_availableTable && characters == QLatin1String("\r")) {
        addPersons();
        return true;
    }
    return false;
}

// --- drag and drop --------------------------------------------------------------------------

QMimeData *ManagePersonGroupPersonsSheet::mimeDataForRows(QAbstractItemView *table,
                                                          const QList<int> &rows) const
{
    // A table that is not one of the two has no list to look rows up in.
    if (!m_controller || (table != m_availableTable && table != m_inGroupTable))
        return nullptr;
    ManagedObjectContext *context = m_controller->managedObjectContext();
    if (!context)
        return nullptr;
    const ObjectList &list = table == m_availableTable ? m_controller->sortedPersonsAvailableToDisplay()
                                                       : m_controller->sortedPersonsInGroupToDisplay();
    QJsonArray ids;
    for (int row : rows)
        if (row >= 0 && row < int(list.size()))
            ids.append(context->idForObject(list.at(size_t(row))));
    // Rows outside the list were skipped above; if none is left, null tells startDrag not to
    // begin.
    if (ids.isEmpty())
        return nullptr;
    // Two dragged persons with ids a and b in database d give
    // {"databaseIdentifier":"d","objectIDs":["a","b"]}.
    QJsonObject root;
    root.insert(QStringLiteral("databaseIdentifier"), context->databaseIdentifier());
    root.insert(QStringLiteral("objectIDs"), ids);
    // The caller becomes the owner; startDrag hands the data on to its QDrag.
    auto *data = new QMimeData;
    data->setData(DragType, QJsonDocument(root).toJson(QJsonDocument::Compact));
    return data;
}

bool ManagePersonGroupPersonsSheet::validateDrop(QAbstractItemView *table, QObject *source,
                                                 bool ontoRow) const
{
    // Only from the other table of this sheet, and only between rows.
    QObject *sibling = table == m_availableTable ? static_cast<QObject *>(m_inGroupTable)
                       : table == m_inGroupTable ? static_cast<QObject *>(m_availableTable)
                                                 : nullptr;
    // The source is null for a drag from another application. Testing sibling first keeps that
    // from matching a missing sibling, as null would equal null.
    return sibling && source == sibling && !ontoRow;
}

bool ManagePersonGroupPersonsSheet::acceptDrop(QAbstractItemView *table, const QMimeData *data,
                                               QObject *source, bool ontoRow)
{
    // The drop is checked again with its final position, as the last move event may have judged
    // another one.
    if (!data || !m_controller || !validateDrop(table, source, ontoRow))
        return false;
    ManagedObjectContext *context = m_controller->managedObjectContext();
    const QByteArray bytes = data->data(DragType);
    if (!context || bytes.isEmpty() || bytes.size() > MaximumDragDataSize)
        return false;
    // Malformed JSON gives an empty object, whose missing identifier reads as an empty string.
    // That cannot match, because an empty identifier of our own database is refused as well.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject root = document.object();
    // Persons of another database are refused.
    if (context->databaseIdentifier().isEmpty()
        || root.value(QStringLiteral("databaseIdentifier")).toString() != context->databaseIdentifier())
        return false;
    ObjectList persons;
    for (const QJsonValue &id : root.value(QStringLiteral("objectIDs")).toArray()) {
        // Ids are looked up again instead of carrying pointers in the drag. Those that find
        // nothing, a deleted object or something other than a person are left out, and the rest
        // still go through.
        BaseObject *object = context->objectForID(id.toString());
        if (object && !object->isDeleted() && object->isKindOfEntity(QStringLiteral("Person")))
            persons.push_back(object);
    }
    // The target table gives the direction: a drop on the members adds, a drop on the available
    // persons removes. The selection is cleared in the table the drag came from.
    if (table == m_inGroupTable) {
        m_controller->addPersonsToGroup(persons);
        if (m_availableTable)
            m_availableTable->clearSelection();
    } else {
        m_controller->removePersonsFromGroup(persons);
        if (m_inGroupTable)
            m_inGroupTable->clearSelection();
    }
    return true;
}

void ManagePersonGroupPersonsSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so a second call, such as the one from the destructor, returns
    // at once.
    m_tornDown = true;
    // The relatives sheet goes first, since its information came from this controller.
    if (m_addRelativesSheet) {
        m_addRelativesSheet->teardown();
        m_addRelativesSheet.reset();
    }
    for (AquaSelectionContextualTableView *table : {m_availableTable.data(), m_inGroupTable.data()})
        if (table) {
            // The tables let go of this sheet as their key handler before they are taken down, so
            // no key reaches it afterwards.
            table->setKeyboardDelegate(nullptr);
            table->teardown();
        }
    if (m_controller) {
        m_controller->teardown();
        // From here the models' list functions return null and the search handlers do nothing, so
        // widgets that outlive the controller do not reach into it.
        m_controller.reset();
    }
    BaseSheet::teardown();
}
