/*
 * Shows a list of objects, with optional group headers, in a table whose rows can be dragged,
 * checked and given a pop-up choice. The flat row list in the control is the shared state:
 * updateValueInUserInterface fills it from the description's groups, and the model keeps no copy
 * but reads it through the control. Edits travel the other way, from the model's setData and
 * dropMimeData or from a pop-up box, into toggleEnabled, moveRow or choosePopupOption, which
 * change the rows and hand the objects back to the configuration. When rows are replaced, the
 * model must be reset and openPopupEditors called after it, because a reset closes the persistent
 * editors.
 */
#include "ConfigurationViewReorderableObjectsListControl.h"

#include "ConfigurationViewMultipleChoiceListControl.h"
#include "controls/AquaSelectionTableView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QRandomGenerator>
#include <QStyledItemDelegate>

namespace {

using ListDescription = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration;

// Sizes 0 and 1 give 17 and 13; every other value falls through to 12.
int rowHeightForControlSize(int controlSize)
{
    return controlSize == 0 ? 17 : controlSize == 1 ? 13 : 12;
}

// The pop-up column: a mini pop-up button per object row, kept open as a persistent editor.
class PopupDelegate : public QStyledItemDelegate
{
public:
    PopupDelegate(ConfigurationViewReorderableObjectsListControl *control, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_control(control)
    {
    }
    // The box reports a choice by row number and position. The row number is fixed when the box is
    // made, so boxes must be rebuilt whenever rows change place; openPopupEditors does this after
    // each reset.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        const QStringList titles = index.data(
            ConfigurationViewReorderableObjectsListControlModel::PopupTitlesRole).toStringList();
        // The model returns no titles for an object without a usable pop-up, and returning null
        // then leaves that cell without an editor.
        if (titles.isEmpty())
            return nullptr;
        auto *box = new QComboBox(parent);
        box->setFont(ConfigurationViewBaseControl::systemFontForControlSize(2));
        box->addItems(titles);
        const int row = index.row();
        QPointer<ConfigurationViewReorderableObjectsListControl> control(m_control);
        // The activated signal fires only when the user picks an option, so the setCurrentIndex
        // call in setEditorData does not write a value back. The guarded pointer covers a box that
        // outlives the control.
        connect(box, &QComboBox::activated, box, [control, row](int position) {
            if (control)
                control->choosePopupOption(row, position);
        });
        return box;
    }
    // The edit role carries the chosen position; -1 leaves the box with no current option.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    // Empty because the choice has already been stored through the activated signal; nothing is
    // left to write when an editor commits.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    QPointer<ConfigurationViewReorderableObjectsListControl> m_control;
};

// The chosen position of an object's pop-up: the last option equal to the chosen value, or -1.
int chosenPopupPosition(const QVariantMap &object, const ListDescription &list)
{
    const QVariantList values = object.value(list.popupRepresentedObjectsKeyInObjects()).toList();
    const QVariant chosen = object.value(list.popupRepresentedObjectKeyInObjects());
    int position = -1;
    // The loop runs to the end without a break, so for the values A, B, A and the chosen value A
    // the result is 2, not 0.
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) == chosen)
            position = i;
    return position;
}

} // namespace

// The columns are fixed here, once, from the keys the description sets, so the control must
// already have its description. With only the enabled and title keys set, the list is
// EnabledColumn, TitleColumn, and the title sits in position 1. Without a list description there
// are no columns.
ConfigurationViewReorderableObjectsListControlModel::ConfigurationViewReorderableObjectsListControlModel(
    ConfigurationViewReorderableObjectsListControl *control)
    : QAbstractTableModel(control)
    , m_control(control)
{
    const ListDescription *list = control->listDescription();
    if (!list)
        return;
    if (!list->enabledKeyinObjects().isEmpty())
        m_columns << EnabledColumn;
    if (!list->iconKeyinObjects().isEmpty())
        m_columns << ImageColumn;
    if (!list->titleKeyinObjects().isEmpty())
        m_columns << TitleColumn;
    if (!list->popupTitlesKeyInObjects().isEmpty())
        m_columns << PopupColumn;
}

// A valid parent means a cell, and cells have no children in a flat table. The count follows the
// control's list directly, so any change of its length needs a reset.
int ConfigurationViewReorderableObjectsListControlModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_control->currentObjectsAndGroupDictsArray().size());
}

int ConfigurationViewReorderableObjectsListControlModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A position outside the present columns is answered with TitleColumn rather than an error.
ConfigurationViewReorderableObjectsListControlModel::Column
ConfigurationViewReorderableObjectsListControlModel::kindOfColumn(int column) const
{
    return m_columns.value(column, TitleColumn);
}

// Gives -1 when the description did not ask for this kind of column, so callers must test before
// using it as a position.
int ConfigurationViewReorderableObjectsListControlModel::columnOfKind(Column kind) const
{
    return int(m_columns.indexOf(kind));
}

// The rows live in the control and have been replaced by the time this is called, so nothing
// happens between the two calls. They make attached views drop their editors and read every cell
// again.
void ConfigurationViewReorderableObjectsListControlModel::reset()
{
    beginResetModel();
    endResetModel();
}

// Rows are pointers to maps, so a null entry is treated like a row out of range and yields
// nothing. Group headers are answered before the column kinds are looked at, because they hold
// none of the object keys.
QVariant ConfigurationViewReorderableObjectsListControlModel::data(const QModelIndex &index,
                                                                   int role) const
{
    const ListDescription *list = m_control->listDescription();
    const auto &rows = m_control->currentObjectsAndGroupDictsArray();
    if (!list || !index.isValid() || index.row() >= rows.size() || !rows.at(index.row()))
        return {};
    const QVariantMap &object = *rows.at(index.row());
    const Column kind = kindOfColumn(index.column());
    if (ListDescription::isGroupObject(rows.at(index.row()))) {
        // A header shows its name only, across the row.
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return object.value(ListDescription::GroupNameKey);
        if (role == Qt::FontRole) {
            QFont font = ConfigurationViewBaseControl::systemFontForControlSize(1, true);
            return font;
        }
        return {};
    }
    switch (kind) {
    case EnabledColumn:
        // A missing key reads as false and shows as unchecked.
        if (role == Qt::CheckStateRole)
            return object.value(list->enabledKeyinObjects()).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case ImageColumn:
        if (role == Qt::DecorationRole)
            return object.value(list->iconKeyinObjects());
        return {};
    case TitleColumn:
        if (role == Qt::DisplayRole)
            return object.value(list->titleKeyinObjects());
        if (role == Qt::FontRole)
            return ConfigurationViewBaseControl::systemFontForControlSize(
                m_control->userInterfaceControlConfiguration()->controlSize());
        return {};
    case PopupColumn:
        // Titles are given only when both value keys are set and there is one value per title;
        // three titles with two values yield no pop-up at all. That keeps a position in the box
        // usable as an index into the object's values.
        if (role == PopupTitlesRole) {
            const QStringList titles = object.value(list->popupTitlesKeyInObjects()).toStringList();
            const QVariantList values =
                object.value(list->popupRepresentedObjectsKeyInObjects()).toList();
            if (list->popupRepresentedObjectsKeyInObjects().isEmpty() ||
                list->popupRepresentedObjectKeyInObjects().isEmpty() ||
                titles.size() != values.size())
                return {};
            return titles;
        }
        if (role == Qt::EditRole && !list->popupRepresentedObjectKeyInObjects().isEmpty())
            return chosenPopupPosition(object, *list);
        return {};
    }
    return {};
}

// The value passed in is ignored: a check box has two states, so any check state change becomes a
// toggle of the stored value. Other roles and columns are refused, which also means the pop-up
// column cannot be written this way.
bool ConfigurationViewReorderableObjectsListControlModel::setData(const QModelIndex &index,
                                                                  const QVariant &,
                                                                  int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole ||
        kindOfColumn(index.column()) != EnabledColumn)
        return false;
    return m_control->toggleEnabled(index.row());
}

Qt::ItemFlags ConfigurationViewReorderableObjectsListControlModel::flags(const QModelIndex &index) const
{
    const auto &rows = m_control->currentObjectsAndGroupDictsArray();
    // The invalid index stands for the table itself. Allowing drops here, but on no row, limits
    // dropping to the gaps between rows and the space around them.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Group headers stay enabled but can be neither dragged, checked nor edited.
    if (index.row() >= rows.size() || ListDescription::isGroupObject(rows.at(index.row())))
        return flags;
    if (ListDescription::canBeginToReorderRowAtIndex(index.row(), rows))
        flags |= Qt::ItemIsDragEnabled;
    const Column kind = kindOfColumn(index.column());
    if (kind == EnabledColumn)
        flags |= Qt::ItemIsUserCheckable;
    if (kind == PopupColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList ConfigurationViewReorderableObjectsListControlModel::mimeTypes() const
{
    return {m_control->identifierToUseForDragDrop()};
}

// The drag carries only the row number as decimal text, so dragging row 12 produces the text 12.
// The object itself stays in the control's list, and sourceRowOfDrag reads the number back at the
// drop. Returning null means there is nothing to drag.
QMimeData *ConfigurationViewReorderableObjectsListControlModel::mimeData(
    const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    const int row = indexes.first().row();
    if (!ListDescription::canBeginToReorderRowAtIndex(row,
                                                      m_control->currentObjectsAndGroupDictsArray()))
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(m_control->identifierToUseForDragDrop(), QByteArray::number(row));
    return mime;
}

// The type check comes first: it contains the control's own drag number, so a drag started in
// another list has a different type and gives -1.
int ConfigurationViewReorderableObjectsListControlModel::sourceRowOfDrag(const QMimeData *data) const
{
    const QString type = m_control->identifierToUseForDragDrop();
    if (!data || !data->hasFormat(type))
        return -1;
    const QByteArray text = data->data(type);
    // Decimal digits only: no sign, space or other text.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (char c : text)
        if (c < '0' || c > '9')
            return -1;
    // At most nine digits keeps the number within int, since 999999999 is below 2147483647. The
    // row must also exist now: in a list of 20 rows the text 19 is accepted and 20 gives -1.
    const int row = text.toInt();
    return row < rowCount() ? row : -1;
}

bool ConfigurationViewReorderableObjectsListControlModel::canDropMimeData(
    const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) const
{
    // Only between rows: a drop onto a row comes with a valid parent and no row.
    if (parent.isValid())
        return false;
    const int source = sourceRowOfDrag(data);
    // Qt passes row -1 when the drop is not at a particular gap, and this is taken as the end:
    // with 5 rows the target becomes 5, one past the last row.
    const int target = row < 0 ? rowCount() : row;
    const ListDescription *list = m_control->listDescription();
    return source >= 0 && list &&
           list->canReorderRowFromIndex(source, target, m_control->currentObjectsAndGroupDictsArray());
}

// The check is repeated here because the drop acts on the data it is given, and only a passing
// check means that the source row is not -1. The target is worked out as in canDropMimeData, so
// the move made is the one that was allowed.
bool ConfigurationViewReorderableObjectsListControlModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    return m_control->moveRow(sourceRowOfDrag(data), row < 0 ? rowCount() : row);
}

// The random drag number gives each control its own drag type. The shift drops one bit, which
// keeps the number below 2 to the power 63.
ConfigurationViewReorderableObjectsListControl::ConfigurationViewReorderableObjectsListControl(
    const Description &userInterfaceConfiguration, ConfigurationView *configurationView,
    int displayIntent)
    : ConfigurationViewBaseLeafControl(userInterfaceConfiguration, configurationView, displayIntent)
    , m_dragNumber(QRandomGenerator::system()->generate64() >> 1)
{
}

ConfigurationViewReorderableObjectsListControl::~ConfigurationViewReorderableObjectsListControl()
{
    ConfigurationViewReorderableObjectsListControl::teardown();
}

// The view goes before the model it reads, and the rows are cleared only once the model that reads
// them is gone. Deleting through the guarded pointers sets them to null, so the destructor's call
// after an earlier teardown has nothing left to delete.
void ConfigurationViewReorderableObjectsListControl::teardown()
{
    delete m_tableView;
    delete m_model;
    delete m_titleLabel;
    m_rows.clear();
    ConfigurationViewBaseLeafControl::teardown();
}

// Null when there is no description or it is of another kind, so callers test the result before
// using it.
const ListDescription *ConfigurationViewReorderableObjectsListControl::listDescription() const
{
    return dynamic_cast<const ListDescription *>(userInterfaceControlConfiguration().get());
}

QString ConfigurationViewReorderableObjectsListControl::identifierToUseForDragDrop() const
{
    return QStringLiteral("com.tovanesoftware.arborlore.reorderedObjectsListIndex%1").arg(m_dragNumber);
}

// Creates the table empty; the rows arrive with updateValueInUserInterface. The model has to be
// set before the column loop, because the header has no sections to size until then.
void ConfigurationViewReorderableObjectsListControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const ListDescription *list = listDescription();
    if (!list)
        return;
    const auto &description = userInterfaceControlConfiguration();
    m_model = new ConfigurationViewReorderableObjectsListControlModel(this);
    m_tableView = new AquaSelectionTableView(this);
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    // No edit trigger is needed: pop-ups are opened by openPopupEditors, and a click on a check
    // box reaches setData without opening an editor.
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    m_tableView->setDropIndicatorShown(true);
    // With overwriting off, the view ends a move by asking the model to remove the dragged rows.
    // The model does not implement removeRows, so that request does nothing and moveRow alone
    // changes the order. An override of removeRows would lose the moved object.
    m_tableView->setDragDropOverwriteMode(false);
    m_tableView->setDragDropMode(QAbstractItemView::DragDrop);
    m_tableView->setDefaultDropAction(Qt::MoveAction);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->verticalHeader()->setDefaultSectionSize(
        rowHeightForControlSize(description->controlSize()));
    m_tableView->verticalHeader()->setMinimumSectionSize(8);
    QHeaderView *header = m_tableView->horizontalHeader();
    // This may not exceed 16, the width of the image column, or that column would be widened to
    // the minimum.
    header->setMinimumSectionSize(16);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        switch (m_model->kindOfColumn(column)) {
        case ConfigurationViewReorderableObjectsListControlModel::EnabledColumn:
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 24);
            break;
        case ConfigurationViewReorderableObjectsListControlModel::ImageColumn:
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 16);
            break;
        case ConfigurationViewReorderableObjectsListControlModel::TitleColumn:
            // The title takes what the fixed columns leave: with all four columns and 300 to
            // share, 300 - 24 - 16 - 120 leaves 140.
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            break;
        case ConfigurationViewReorderableObjectsListControlModel::PopupColumn:
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 120);
            // The view does not take ownership of a column delegate, so the table is made its
            // parent to have it deleted with the table.
            m_tableView->setItemDelegateForColumn(column, new PopupDelegate(this, m_tableView));
            break;
        }
    }
    m_titleLabel = ConfigurationViewMultipleChoiceListControl::makeTitleLabel(this, description);
}

// Restores what depends on row positions: headers spanning the table and one open pop-up per
// object row. Call it after the model reset, not before, or the reset closes the editors just
// opened.
void ConfigurationViewReorderableObjectsListControl::openPopupEditors()
{
    if (!m_tableView || !m_model)
        return;
    // Spans belong to row numbers, not to objects, so those of the previous order must go first or
    // an object row could stay merged.
    m_tableView->clearSpans();
    const int popup =
        m_model->columnOfKind(ConfigurationViewReorderableObjectsListControlModel::PopupColumn);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (ListDescription::isGroupObject(m_rows.at(row))) {
            // A span of a single cell has no effect, so a table with one column is left alone.
            if (m_model->columnCount() > 1)
                m_tableView->setSpan(row, 0, 1, m_model->columnCount());
            continue;
        }
        if (popup >= 0)
            m_tableView->openPersistentEditor(m_model->index(row, popup));
    }
}

// The order matters: first the new rows, then the reset that makes the view read them, then the
// editors. The model is null before buildSubviews and after teardown, and then only the rows are
// refreshed.
void ConfigurationViewReorderableObjectsListControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLeafControl::updateValueInUserInterface(value);
    const ListDescription *list = listDescription();
    if (!list)
        return;
    // The rows always come from the description's groups, not from the value handed in.
    m_rows = ListDescription::flatObjectsAndGroupListFromGroupDictionaries(
        list->buildGroupDictionaries());
    if (m_model)
        m_model->reset();
    openPopupEditors();
}

// Turns the flat list, headers included, back into the objects array the configuration stores. The
// edits below end here, so they must change the rows before calling it.
void ConfigurationViewReorderableObjectsListControl::setCurrentObjectsAndGroupDictsArrayInObject()
{
    setValueInConfiguration(ListDescription::buildObjectsArrayFromFlatObjectsAndGroupsList(m_rows),
                            true);
}

// Asks the description first and changes nothing when it refuses. After an accepted move the rows
// are stored, then shown again in full, since both the header spans and the row numbers held by
// the pop-up boxes are out of date.
bool ConfigurationViewReorderableObjectsListControl::moveRow(int fromIndex, int toIndex)
{
    const ListDescription *list = listDescription();
    if (!list || !list->canReorderRowFromIndex(fromIndex, toIndex, m_rows))
        return false;
    m_rows = list->reorderRowFromIndex(fromIndex, toIndex, m_rows);
    setCurrentObjectsAndGroupDictsArrayInObject();
    if (m_model)
        m_model->reset();
    openPopupEditors();
    return true;
}

// Edits the map the row points to in place; a missing key counts as off, so the first toggle
// stores true. Only this cell is announced as changed, without a reset, so the open pop-ups
// survive.
bool ConfigurationViewReorderableObjectsListControl::toggleEnabled(int row)
{
    const ListDescription *list = listDescription();
    if (!list || list->enabledKeyinObjects().isEmpty() || row < 0 || row >= m_rows.size() ||
        !m_rows.at(row) || ListDescription::isGroupObject(m_rows.at(row)))
        return false;
    QVariantMap &object = *m_rows.at(row);
    object.insert(list->enabledKeyinObjects(), !object.value(list->enabledKeyinObjects()).toBool());
    setCurrentObjectsAndGroupDictsArrayInObject();
    if (m_model) {
        const QModelIndex index = m_model->index(
            row, m_model->columnOfKind(ConfigurationViewReorderableObjectsListControlModel::EnabledColumn));
        Q_EMIT m_model->dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

// The position indexes the object's represented values: for the values A, B position 1 stores B.
// No model signal follows, because the box already shows the option just picked.
bool ConfigurationViewReorderableObjectsListControl::choosePopupOption(int row, int position)
{
    const ListDescription *list = listDescription();
    if (!list || list->popupRepresentedObjectKeyInObjects().isEmpty() || row < 0 ||
        row >= m_rows.size() || !m_rows.at(row) || ListDescription::isGroupObject(m_rows.at(row)))
        return false;
    QVariantMap &object = *m_rows.at(row);
    const QVariantList values = object.value(list->popupRepresentedObjectsKeyInObjects()).toList();
    // A position outside the object's values (a stale menu) is ignored.
    if (position < 0 || position >= values.size())
        return false;
    object.insert(list->popupRepresentedObjectKeyInObjects(), values.at(position));
    setCurrentObjectsAndGroupDictsArrayInObject();
    return true;
}

// The height needed for the explanation is taken off first, so title and list share only what
// remains.
void ConfigurationViewReorderableObjectsListControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    ConfigurationViewMultipleChoiceListControl::layoutTitleLabelAndList(
        m_titleLabel, m_tableView, width(), height() - requiredHeightForExplanationForWidth(width()));
}

// The list asks for the height its description sets, whatever the number of rows; only the
// explanation part depends on the width.
int ConfigurationViewReorderableObjectsListControl::requiredHeightForWidth(int width)
{
    const ListDescription *list = listDescription();
    return (list ? list->listControlHeight() : 0) + requiredHeightForExplanationForWidth(width);
}

void ConfigurationViewReorderableObjectsListControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLeafControl::updateEnabledInUserInterface(enabled);
    if (m_tableView)
        m_tableView->setEnabled(enabled);
}
