/*
 * Presents a controller's sections and objects as the flat rows of a table view and translates
 * between the two numberings. The row items are cached in m_rows, built on demand by ensureRows(),
 * with a header row before the objects of each section when sections are used. Pushes about
 * inserted, removed or moved items become single-row model changes; when a row number does not
 * fit, resetFromController() rebuilds the whole list. Selection runs both ways, and
 * m_ignoreTableViewSelectionDidChange stops changes made here from being taken for the user's.
 * After teardown() the list stays empty.
 */
#include "SectionedListTableViewConnector.h"

#include "SectionedListTableViewConnectorDelegateProtocol.h"

#include "controls/AquaSelectionItemDelegate.h"
#include "controls/AquaSelectionViewMixin.h"
#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListControllerDelegateProtocol.h"
#include "core/lists/SectionedListControllerSelectionDelegateProtocol.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>

// The table's model: one column, one row per row item.
class SectionedListTableViewConnector::Model : public QAbstractTableModel
{
public:
    // The connector is also the QObject parent, so it owns the model and the raw back pointer
    // stays valid for as long as the model is used.
    explicit Model(SectionedListTableViewConnector *connector)
        : QAbstractTableModel(connector)
        , m_connector(connector)
    {
    }

    // Rows have no children: Qt asks with a valid parent for those, and a flat table answers 0.
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_connector->numberOfRows();
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_connector->numberOfColumns();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal ? m_connector->headerDataForColumn(section, role) : QVariant();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Object rows answer with an invalid QVariant, not false, so the role counts as unset for
        // them.
        if (role == AquaSelectionItemDelegate::GroupRowRole) {
            const SectionedListRowItem item = m_connector->rowItemAtRow(index.row());
            return item.isSection() ? QVariant(true) : QVariant();
        }
        // A header the list cannot select is passed over by the arrow and page keys.
        if (role == AquaSelectionSkippedByKeysRole)
            return m_connector->rowItemAtRow(index.row()).isSection() &&
                   !m_connector->allowsSectionSelection();
        // Only the height means something here; the width is left at 0.
        if (role == Qt::SizeHintRole)
            return QSize(0, m_connector->heightOfRowAtRow(index.row()));
        if (role == Qt::AccessibleTextRole) {
            const SectionedListRowItem item = m_connector->rowItemAtRow(index.row());
            if (item.isSection())
                return item.section->sectionName();
            if (item.object)
                return item.object->objectDescription();
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index stands for the table as a whole. Only it accepts drops, so objects are
        // dropped on the list and not on a particular row.
        if (!index.isValid())
            return m_connector->allowsDragAndDrop() ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
        const bool section = m_connector->rowItemAtRow(index.row()).isSection();
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Headers can be selected as far as Qt is concerned; whether such a selection holds is
        // decided later by the controller's validation. They are never draggable.
        if (m_connector->allowsDragAndDrop() && !section)
            f |= Qt::ItemIsDragEnabled;
        return f;
    }
    Qt::DropActions supportedDropActions() const override
    {
        return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    }
    Qt::DropActions supportedDragActions() const override
    {
        return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    }
    QStringList mimeTypes() const override
    {
        SectionedListController *controller = m_connector->sectionedListController();
        return controller ? QStringList{controller->dragAndDropType()} : QStringList();
    }
    // Packs the selected objects for a drag, in row order. Headers in the selection are skipped,
    // and a null result, when no object is left, means there is nothing to drag. The caller owns
    // the returned data.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        SectionedListController *controller = m_connector->sectionedListController();
        if (!controller || !m_connector->allowsDragAndDrop())
            return nullptr;
        ObjectList objects;
        QList<int> rows;
        for (const QModelIndex &index : indexes)
            rows << index.row();
        // Indexes come in no promised order, and with several columns a row can appear once per
        // column: rows 5, 2, 5 become 2, 5, so each row is packed once.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int row : rows) {
            const SectionedListRowItem item = m_connector->rowItemAtRow(row);
            if (!item.isSection() && item.object)
                objects.push_back(item.object);
        }
        if (objects.empty())
            return nullptr;
        auto *data = new QMimeData;
        data->setData(controller->dragAndDropType(), controller->archivedDataFromObjects(objects));
        return data;
    }
    // Objects of this database from another list; none otherwise.
    ObjectList droppableObjects(const QMimeData *data) const
    {
        SectionedListController *controller = m_connector->sectionedListController();
        if (!controller || !data || !m_connector->allowsDragAndDrop() ||
            !data->hasFormat(controller->dragAndDropType()))
            return {};
        bool same = false;
        const ObjectList objects =
            controller->objectsFromArchivedData(data->data(controller->dragAndDropType()), &same);
        return same ? ObjectList() : objects;
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                         const QModelIndex &) const override
    {
        return !droppableObjects(data).empty();
    }
    // Reads the objects from the data again, since the earlier check keeps nothing. The model adds
    // no rows here; the delegate receives the objects, and the drop position is ignored.
    bool dropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) override
    {
        const ObjectList objects = droppableObjects(data);
        SectionedListController *controller = m_connector->sectionedListController();
        if (objects.empty() || !controller || !controller->delegate())
            return false;
        controller->delegate()->droppedObjectsOnListFromSectionedListController(objects,
                                                                                controller);
        return true;
    }

    // The begin and end calls below form pairs, and m_rows must change between the two. The row
    // count comes from the connector at the moment of asking, so a change outside the pair would
    // give the view a count it was not told about.
    void beginReset() { beginResetModel(); }
    // Nothing happens between the two calls because the column count is read from the connector
    // each time.
    void columnsChanged()
    {
        beginResetModel();
        endResetModel();
    }
    void endReset() { endResetModel(); }
    // Qt takes the first and the last row of a range; passing the same row twice means a single
    // row.
    void beginInsert(int row) { beginInsertRows({}, row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    // Returns false when Qt refuses the move, for example onto the row's own place; endMove() must
    // then not be called.
    bool beginMove(int from, int to) { return beginMoveRows({}, from, from, {}, to); }
    void endMove() { endMoveRows(); }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, 0)); }

private:
    SectionedListTableViewConnector *m_connector;
};

// Without a table the model still exists, so tableModel() and the pushes work; only the view side
// is skipped.
SectionedListTableViewConnector::SectionedListTableViewConnector(QTableView *tableView)
    : m_tableView(tableView)
{
    m_model = new Model(this);
    if (!tableView)
        return;
    tableView->setModel(m_model);
    tableView->installEventFilter(this);
    // Must follow setModel(), which gives the table a new selection model; a connection made
    // earlier would hang on the old one.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidChange(); });
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidChange(); });
}

SectionedListTableViewConnector::~SectionedListTableViewConnector()
{
    // Has no effect if teardown() was already called; otherwise it runs while the members the
    // model reads are still alive.
    teardown();
}

// Cuts the ties to the table and leaves an empty model behind. The flag at the top makes a second
// call return at once, so an explicit teardown followed by the destructor is fine.
void SectionedListTableViewConnector::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    SectionedListBaseConnector::teardown();
    m_delegate = nullptr;
    if (m_tableView) {
        // The signals are disconnected before the model is taken away, so the table's reaction to
        // losing its model does not come back into this object.
        disconnect(m_tableView->verticalScrollBar(), nullptr, this, nullptr);
        disconnect(m_tableView->horizontalScrollBar(), nullptr, this, nullptr);
        if (m_tableView->selectionModel())
            disconnect(m_tableView->selectionModel(), nullptr, this, nullptr);
        m_tableView->removeEventFilter(this);
        // The table may have been given another model since; that one is left in place.
        if (m_tableView->model() == m_model)
            m_tableView->setModel(nullptr);
    }
    m_tableView = nullptr;
    m_model->beginReset();
    m_rows.clear();
    // Marks the empty list as built, so a later rowsArray() does not ask the controller again.
    m_rowsBuilt = true;
    m_model->endReset();
}

QAbstractTableModel *SectionedListTableViewConnector::tableModel() const
{
    return m_model;
}

bool SectionedListTableViewConnector::usesSections() const
{
    SectionedListController *controller = sectionedListController();
    return controller && controller->usesSections();
}

bool SectionedListTableViewConnector::allowsSectionSelection() const
{
    // Without a controller or a selection delegate, headers cannot be selected.
    SectionedListController *controller = sectionedListController();
    return controller && controller->selectionDelegate() &&
           controller->selectionDelegate()->sectionedListControllerShouldAllowSectionSelection(
               controller);
}

bool SectionedListTableViewConnector::allowsDragAndDrop() const
{
    SectionedListController *controller = sectionedListController();
    return controller && controller->delegate() &&
           controller->delegate()->sectionedListControllerShouldAllowDragAndDrop(controller);
}

// Builds the cached rows if they are not there yet. Sections A with two objects and B with one
// give five rows when grouped, A, a1, a2, B, b1, and three when not. The flag is set before the
// work, so a nested call returns instead of starting again.
void SectionedListTableViewConnector::ensureRows() const
{
    if (m_rowsBuilt)
        return;
    m_rowsBuilt = true;
    m_rows.clear();
    if (m_tornDown)
        return;
    const bool grouped = usesSections();
    const int sections = numberOfSections();
    for (int i = 0; i < sections; ++i) {
        SectionedListSection *section = sectionAtIndex(i);
        if (!section)
            continue;
        if (grouped)
            m_rows.append(SectionedListRowItem::forSection(section));
        for (BaseObject *object : section->objects())
            m_rows.append(SectionedListRowItem::forObject(object));
    }
}

const QList<SectionedListRowItem> &SectionedListTableViewConnector::rowsArray() const
{
    ensureRows();
    return m_rows;
}

// Accepts any number: a row outside the list gives a default item, so the model's data() needs no
// bounds check of its own.
SectionedListRowItem SectionedListTableViewConnector::rowItemAtRow(int row) const
{
    const QList<SectionedListRowItem> &rows = rowsArray();
    return row >= 0 && row < rows.size() ? rows.at(row) : SectionedListRowItem();
}

// The 10 only stands in until a delegate supplies real heights.
int SectionedListTableViewConnector::heightOfRowAtRow(int row) const
{
    if (!m_delegate)
        return 10;
    return rowItemAtRow(row).isSection() ? m_delegate->heightOfSectionRow()
                                         : m_delegate->heightOfRow();
}

// Sorted ascending, which updateSelection() depends on when it compares this list with the rows it
// wants selected.
QList<int> SectionedListTableViewConnector::selectedRows() const
{
    QList<int> rows;
    if (!m_tableView || !m_tableView->selectionModel())
        return rows;
    for (const QModelIndex &index : m_tableView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<SectionedListRowItem> SectionedListTableViewConnector::objectsSelectedInTableView() const
{
    QList<SectionedListRowItem> items;
    for (int row : selectedRows()) {
        const SectionedListRowItem item = rowItemAtRow(row);
        // Leaves out the default items that rowItemAtRow() gives for rows outside the list.
        if (item.section || item.object)
            items << item;
    }
    return items;
}

// Row arithmetic

int SectionedListTableViewConnector::rowForIndexPath(const SectionedListIndexPath &indexPath) const
{
    // Without sections there are no header rows, so the path's row is already the table row.
    if (!usesSections())
        return indexPath.row() >= 0 ? indexPath.row() : NotFound;
    if (indexPath.section() < 0 || indexPath.row() < 0)
        return NotFound;
    int row = 0;
    for (int k = 0; k < indexPath.section(); ++k) {
        const SectionedListSection *section = sectionAtIndex(k);
        if (!section)
            return NotFound;
        // Each earlier section takes its objects plus one header row. With sections of 3 and 2
        // objects, path (1, 0) gives 4 + 0 + 1 = 5: rows 0 and 4 are the headers. The counts come
        // from the controller's sections and not from m_rows, so the result follows the
        // controller's state at the time of the call.
        row += section->numberOfObjects() + 1;
    }
    if (!sectionAtIndex(indexPath.section()))
        return NotFound;
    // The path's row is not checked against the section's count, so a position just past the last
    // object still gets a number; callers check it against m_rows.
    return row + indexPath.row() + 1;
}

int SectionedListTableViewConnector::rowForSectionAtIndex(int index) const
{
    SectionedListController *controller = sectionedListController();
    if (!usesSections() || index < 0)
        return NotFound;
    const QStringList keys = controller->sectionKeys();
    // An index equal to the number of keys is allowed: it is the place after the last section,
    // needed when the last section has just left. With sections of 3 and 2 objects, index 2 gives
    // 4 + 3 = 7.
    if (index > keys.size())
        return NotFound;
    const QHash<QString, SectionedListSection *> sections = controller->sectionsDictionary();
    int row = 0;
    for (int k = 0; k < index; ++k) {
        const SectionedListSection *section = sections.value(keys.at(k));
        if (!section)
            return NotFound;
        row += section->numberOfObjects() + 1;
    }
    return row;
}

// Finds the row of an object, first in the section its path names. If it is not there and
// tryResolveNotFound is set, the first section that holds the object is taken, so a path survives
// its object moving from one section to another.
int SectionedListTableViewConnector::rowIndexForObjectPath(const SectionedListObjectPath &path,
                                                           bool tryResolveNotFound) const
{
    SectionedListController *controller = sectionedListController();
    if (!controller || !path.object())
        return NotFound;
    if (!usesSections()) {
        const int index = controller->indexOfObject(path.object(), 0);
        return index >= 0 ? index : NotFound;
    }
    const int sections = numberOfSections();
    int sectionIndex = NotFound;
    int objectIndex = NotFound;
    if (SectionedListSection *section = controller->sectionWithKey(path.sectionKey())) {
        objectIndex = section->indexOfObject(path.object());
        if (objectIndex >= 0)
            sectionIndex = controller->indexOfSection(section);
    }
    if (sectionIndex < 0) {
        if (!tryResolveNotFound)
            return NotFound;
        for (int i = 0; i < sections; ++i) {
            objectIndex = sectionAtIndex(i)->indexOfObject(path.object());
            if (objectIndex >= 0) {
                sectionIndex = i;
                break;
            }
        }
        if (sectionIndex < 0)
            return NotFound;
    }
    int row = 0;
    for (int k = 0; k < sectionIndex; ++k)
        row += sectionAtIndex(k)->numberOfObjects() + 1;
    // The added 1 skips the header of the object's own section.
    return row + objectIndex + 1;
}

QList<int> SectionedListTableViewConnector::rowIndexesFromObjectPaths(
    const QList<SectionedListObjectPath> &paths, bool tryResolveNotFound) const
{
    QList<int> rows;
    for (const SectionedListObjectPath &path : paths) {
        const int row = rowIndexForObjectPath(path, tryResolveNotFound);
        if (row != NotFound)
            rows << row;
    }
    // Two paths can lead to the same row once a stale section key has been resolved, so duplicates
    // are removed after sorting. Paths without a row were already left out.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The reverse of rowForIndexPath(). Rows that are headers or lie outside the list give no path, so
// the result can be shorter than the input.
QList<SectionedListIndexPath>
SectionedListTableViewConnector::indexPathsForIndexSet(const QList<int> &rows) const
{
    QList<SectionedListIndexPath> paths;
    if (!sectionedListController())
        return paths;
    if (!usesSections()) {
        const int count = numberOfSections() > 0 ? sectionAtIndex(0)->numberOfObjects() : 0;
        for (int r : rows) {
            if (r >= 0 && r < count)
                paths.append({0, r});
        }
        return paths;
    }
    const int sections = numberOfSections();
    for (int r : rows) {
        int start = 0;
        for (int i = 0; i < sections; ++i) {
            const int count = sectionAtIndex(i)->numberOfObjects();
            // start is the header row of section i, and the strict comparison leaves it out. With
            // sections of 3 and 2 objects, row 5 fails for the first section (5 > 3), start
            // becomes 4, and the result is (1, 5 - 4 - 1) = (1, 0); row 4 matches no section.
            if (r > start && r <= start + count) {
                paths.append({i, r - start - 1});
                break;
            }
            start += count + 1;
        }
    }
    return paths;
}

// Turns table rows into the object paths the controller works with. Header rows drop out, so a
// selection of headers alone gives an empty list.
QList<SectionedListObjectPath>
SectionedListTableViewConnector::objectPathsFromIndexSet(const QList<int> &rows) const
{
    QList<SectionedListObjectPath> out;
    SectionedListController *controller = sectionedListController();
    if (!controller)
        return out;
    if (!usesSections()) {
        SectionedListSection *section =
            controller->sectionWithKey(SectionedListController::SingleSectionKey);
        // When no section has the single-section key, the first section stands in for it.
        if (!section && numberOfSections() > 0)
            section = sectionAtIndex(0);
        for (int r : rows) {
            BaseObject *object = section ? section->objectAtIndex(r) : nullptr;
            if (object)
                out << SectionedListObjectPath::objectPathWithSectionKey(section->sectionKey(),
                                                                         object);
        }
        return out;
    }
    for (const SectionedListIndexPath &path : indexPathsForIndexSet(rows)) {
        // The section of objects without a value for the sort key has an empty key, which is a
        // key like any other: only a row outside every section hands over nothing.
        const SectionedListSection *section = sectionAtIndex(path.section());
        BaseObject *object = section ? section->objectAtIndex(path.row()) : nullptr;
        if (object)
            out << SectionedListObjectPath::objectPathWithSectionKey(section->sectionKey(), object);
    }
    return out;
}

// Pushes

void SectionedListTableViewConnector::beginUpdatesWithEstimatedChangedRowCount(int) {}

// Both ends of an update batch are empty because each push changes the model at once and nothing
// is collected.
void SectionedListTableViewConnector::endUpdates() {}

// Rebuilds all rows from the controller; also the way out when a push does not fit the cached
// rows. Qt drops the table's selection on a model reset, so a caller that wants it kept calls
// updateSelection() afterwards, as reloadData() does.
void SectionedListTableViewConnector::resetFromController()
{
    // The rollback restores the previous value and not plain false, so a reset inside an insert or
    // a move leaves the outer guard on.
    const QScopedValueRollback ignore(m_ignoreTableViewSelectionDidChange, true);
    ++m_resetCount;
    m_model->beginReset();
    m_rowsBuilt = false;
    // The rows are built inside the bracket, so they are complete when endReset() makes the view
    // read them.
    ensureRows();
    m_model->endReset();
    applyRowHeights();
}

void SectionedListTableViewConnector::columnsDidChange()
{
    if (m_model)
        m_model->columnsChanged();
    // The columns are changed through a full model reset, so the row heights are set again.
    applyRowHeights();
}

void SectionedListTableViewConnector::applyRowHeights()
{
    if (!m_tableView || !m_delegate)
        return;
    QHeaderView *header = m_tableView->verticalHeader();
    // A reset keeps the heights of the rows when their count stays: the default size sets every
    // row to it first. While the header does not update, a height set costs no walk over the
    // positions of all rows; the table lays its rows out again once, after the heights.
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    header->setDefaultSectionSize(m_delegate->heightOfRow());
    const int sectionHeight = m_delegate->heightOfSectionRow();
    // Only headers need a height of their own; object rows already have the default size set
    // above.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).isSection())
            m_tableView->setRowHeight(row, sectionHeight);
    }
    // Puts back the former state, which may already have been off, instead of switching updates
    // on.
    header->setUpdatesEnabled(updates);
}

// Adds one row to the cache and the model together. A row equal to the size appends; NotFound or a
// number beyond that means cache and controller disagree, and everything is rebuilt.
void SectionedListTableViewConnector::insertRow(int row, const SectionedListRowItem &item)
{
    ensureRows();
    if (row == NotFound || row < 0 || row > m_rows.size()) {
        resetFromController();
        return;
    }
    // The table's selection model reports while the rows move under it, before m_rows and the
    // controller agree again; the controller's selection of objects is the one that counts.
    const QScopedValueRollback ignore(m_ignoreTableViewSelectionDidChange, true);
    m_model->beginInsert(row);
    m_rows.insert(row, item);
    m_model->endInsert();
    // A new row starts at the header's default size, which is that of object rows, so a section
    // row has to be given its height here.
    if (m_tableView && m_delegate)
        m_tableView->setRowHeight(row, item.isSection() ? m_delegate->heightOfSectionRow()
                                                        : m_delegate->heightOfRow());
    // The row above now has a row below it: its separator appears.
    if (row > 0)
        m_model->rowChanged(row - 1);
}

// The counterpart of insertRow(), but the row must exist, so a number equal to the size already
// leads to a rebuild.
void SectionedListTableViewConnector::removeRow(int row)
{
    ensureRows();
    if (row == NotFound || row < 0 || row >= m_rows.size()) {
        resetFromController();
        return;
    }
    const QScopedValueRollback ignore(m_ignoreTableViewSelectionDidChange, true);
    m_model->beginRemove(row);
    m_rows.removeAt(row);
    m_model->endRemove();
    // After the removal, row equals the size only if the last row went. Of five rows, removing row
    // 4 leaves four, and row 3, now the last, is redrawn because nothing is below it any more.
    if (row > 0 && row == m_rows.size())
        m_model->rowChanged(row - 1);
}

// Adds the header row only; the section's objects get their rows through didInsertObject(). The
// row depends just on the sections before atIndex, so it makes no difference that the new section
// is already in the controller.
void SectionedListTableViewConnector::didInsertSection(SectionedListSection *section, int atIndex)
{
    if (!usesSections())
        return;
    insertRow(rowForSectionAtIndex(atIndex), SectionedListRowItem::forSection(section));
}

void SectionedListTableViewConnector::didRemoveSection(SectionedListSection *, int atIndex)
{
    if (!usesSections())
        return;
    // Takes out one row, the header; the rows of objects leave through didRemoveObject().
    removeRow(rowForSectionAtIndex(atIndex));
}

void SectionedListTableViewConnector::didInsertObject(BaseObject *object,
                                                      const SectionedListIndexPath &atIndexPath)
{
    insertRow(rowForIndexPath(atIndexPath), SectionedListRowItem::forObject(object));
}

void SectionedListTableViewConnector::didRemoveObject(BaseObject *,
                                                      const SectionedListIndexPath &atIndexPath)
{
    removeRow(rowForIndexPath(atIndexPath));
}

// Notes the old row while the controller still has its old counts. After the move the earlier
// sections may have other sizes, and the same path could give a different row.
void SectionedListTableViewConnector::willMoveObject(BaseObject *,
                                                     const SectionedListIndexPath &fromIndexPath)
{
    m_lastRowIndexBeforeMove = rowForIndexPath(fromIndexPath);
}

// Completes a move begun by willMoveObject(). With sections of 3 and 2 objects, moving (0, 1) to
// (1, 0) notes row 2 before; afterwards the first section holds 2, so the new row is 3 + 0 + 1 =
// 4, which is its index once the row has been taken out and put back.
void SectionedListTableViewConnector::didMoveObject(BaseObject *object,
                                                    const SectionedListIndexPath &,
                                                    const SectionedListIndexPath &toIndexPath)
{
    const int from = m_lastRowIndexBeforeMove;
    // Used up at once, so a call without a preceding willMoveObject() finds NotFound and does
    // nothing.
    m_lastRowIndexBeforeMove = NotFound;
    if (from == NotFound)
        return;
    ensureRows();
    const int to = rowForIndexPath(toIndexPath);
    // Besides the ranges, this checks that the noted row really holds the moved object; if not,
    // the cache is out of step and is rebuilt instead of moving the wrong row.
    if (from < 0 || from >= m_rows.size() || to == NotFound || to < 0 || to >= m_rows.size() ||
        m_rows.at(from).object != object) {
        resetFromController();
        return;
    }
    // Qt refuses to move a row onto itself, so only its content is announced as changed.
    if (from == to) {
        m_model->rowChanged(to);
        return;
    }
    const QScopedValueRollback ignore(m_ignoreTableViewSelectionDidChange, true);
    // Qt counts the destination before the row leaves.
    if (m_model->beginMove(from, to > from ? to + 1 : to)) {
        // QList::move() takes the final index, unlike the model call above: a move from 2 to 4 is
        // announced to Qt as 5 but done here with 4. Moving up, from 4 to 2, uses 2 in both.
        m_rows.move(from, to);
        m_model->endMove();
    } else {
        m_rows.move(from, to);
        resetFromController();
    }
    // The rows at both ends have new neighbours and are redrawn, separators included. Numbers
    // outside the list, such as -1 after a move from the top, are skipped.
    for (int row : {from - 1, from, to - 1, to}) {
        if (row >= 0 && row < m_rows.size())
            m_model->rowChanged(row);
    }
    // A selected row that moved (the edited person renamed) stays in view.
    if (m_tableView && m_tableView->selectionModel()
        && m_tableView->selectionModel()->isRowSelected(to, QModelIndex()))
        m_tableView->scrollTo(m_model->index(to, 0));
}

void SectionedListTableViewConnector::reloadData()
{
    SectionedListBaseConnector::reloadData();
    resetFromController();
    // Has to come after the reset, which clears the table's selection; this sets it again from the
    // controller's object paths.
    updateSelection();
}

// Redraws the rows of one object without moving them. The object can stand in several sections, so
// each of its paths is handled.
void SectionedListTableViewConnector::reloadObject(BaseObject *object)
{
    SectionedListController *controller = sectionedListController();
    if (!controller || !object)
        return;
    ensureRows();
    for (const SectionedListIndexPath &path : controller->indexPathsOfObject(object)) {
        const int row = rowForIndexPath(path);
        if (row >= 0 && row < m_rows.size())
            m_model->rowChanged(row);
    }
}

// Selection

void SectionedListTableViewConnector::updateSelection()
{
    SectionedListController *controller = sectionedListController();
    if (!controller || !m_tableView || !m_tableView->selectionModel())
        return;
    ensureRows();
    // The true lets a path whose section key is out of date still find its object in another
    // section.
    const QList<int> rows = rowIndexesFromObjectPaths(controller->selectedObjectPaths(), true);
    // Nothing to change also means no scrolling, so the user's scroll position stays as it is.
    if (rows == selectedRows())
        return;
    // Without this guard the select() below would come back through tableViewSelectionDidChange()
    // as if the user had made it.
    const QScopedValueRollback ignore(m_ignoreTableViewSelectionDidChange, true);
    QItemSelection selection;
    for (int row : rows)
        selection.select(m_model->index(row, 0), m_model->index(row, 0));
    QItemSelectionModel *model = m_tableView->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!rows.isEmpty()) {
        // NoUpdate moves the current row, from which the arrow keys go on, without touching the
        // selection just made.
        model->setCurrentIndex(m_model->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        scrollRowIntoView(rows.first());
    }
}

// Scrolls by as little as needed to show the row with some space around it. In a hidden table the
// wish is only noted, and eventFilter() takes it up when the table is shown.
void SectionedListTableViewConnector::scrollRowIntoView(int row)
{
    if (!m_tableView->isVisible()) {
        m_scrollPendingUntilShown = true;
        return;
    }
    m_scrollPendingUntilShown = false;
    QRect rect = m_tableView->visualRect(m_model->index(row, 0));
    if (rect.isNull())
        return;
    // A row without a height yet is measured as an ordinary object row.
    if (rect.height() == 0 && m_delegate)
        rect.setHeight(m_delegate->heightOfRow());
    // Asks for 50 pixels of surroundings above and below the row.
    rect.adjust(0, -50, 0, 50);
    QScrollBar *bar = m_tableView->verticalScrollBar();
    const int visible = m_tableView->viewport()->height();
    // The rectangle is in viewport coordinates, so a negative top is the distance to scroll up.
    // Downwards, a row at 280 with height 40 in a viewport of 300 reaches from 230 to 369 with its
    // margins and scrolls by qMin(230, 69) = 69. The minimum keeps the top in view when the
    // rectangle is taller than the viewport. Pixels are added to the bar's value, so the table has
    // to scroll per pixel.
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() > visible)
        bar->setValue(bar->value() + qMin(rect.top(), rect.bottom() - visible));
}

// Watches the table for being shown and lets the event pass on to it.
bool SectionedListTableViewConnector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tableView && event->type() == QEvent::Show && m_scrollPendingUntilShown) {
        // Waits for the next turn of the event loop and tests everything again there, since the
        // table, the selection or the pending flag may have changed by then. With this object as
        // context, the call is dropped if the connector is destroyed first.
        QTimer::singleShot(0, this, [this] {
            const QList<int> rows = selectedRows();
            if (m_tableView && m_scrollPendingUntilShown && !rows.isEmpty())
                scrollRowIntoView(rows.first());
        });
    }
    return QObject::eventFilter(watched, event);
}

// Carries a selection made in the table to the controller. The items offered for validation
// include headers, while the paths stored afterwards name objects only.
void SectionedListTableViewConnector::tableViewSelectionDidChange()
{
    if (m_ignoreTableViewSelectionDidChange)
        return;
    SectionedListController *controller = sectionedListController();
    if (!controller)
        return;
    const QList<SectionedListRowItem> items = objectsSelectedInTableView();
    if (!controller->validateProposedSelection(items)) {
        // The controller keeps its selection; show it again.
        updateSelection();
        return;
    }
    const QList<SectionedListObjectPath> paths = objectPathsFromIndexSet(selectedRows());
    // Equal paths are not set again, so a change that makes no difference to the objects does not
    // reach the controller.
    if (paths != controller->selectedObjectPaths())
        controller->setSelectedObjectPaths(paths);
}

// Both scroll bars lead here, so the delegate gets the full position whichever of them moved.
void SectionedListTableViewConnector::scrollViewDidChange()
{
    if (!m_delegate || !m_tableView)
        return;
    m_delegate->didScrollToPosition(m_tableView, QPoint(m_tableView->horizontalScrollBar()->value(),
                                                        m_tableView->verticalScrollBar()->value()));
}
