/*
 * Shows a list-valued setting as a tree of check boxes, with an optional title above it. The model
 * builds its Node tree once from the root group and keeps no check state of its own: it reads the
 * chosen objects through m_valueSource and stores a new choice through m_valueSink, which the
 * control connects to its configuration value. A click runs through setData, which stores a new
 * list and then announces the boxes again. A change from elsewhere comes in through
 * updateValueInUserInterface and ends in the same announcement. The views exist only between
 * buildSubviews and teardown, so the methods that use them test for null.
 */
#include "ConfigurationViewMultipleChoiceListControl.h"

#include "controls/AquaSelectionOutlineView.h"
#include "core/configuration/MultipleChoiceListConfigurationUserInterfaceControlConfiguration.h"

#include <QHeaderView>
#include <QLabel>

// One row of the tree, or the hidden root. A row has either a group or an item, never both; the
// root has no item, and its group is null when the model was given none. Model indexes carry raw
// Node pointers, so a node must keep its address for the model's lifetime; holding the children by
// unique_ptr ensures that even when the vector grows.
struct ConfigurationViewMultipleChoiceListControlModel::Node
{
    // Null only for the root; parent() relies on this to end the chain.
    Node *parent = nullptr;
    // Position in the parent's children, stored so that parent() can build an index without
    // searching.
    int row = 0;
    std::shared_ptr<Group> group;
    std::shared_ptr<Item> item;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

bool contains(const QVariantList &list, const QVariant &value)
{
    return list.contains(value);
}

// Null when the description is empty or of another type, so callers must test the result.
const MultipleChoiceListConfigurationUserInterfaceControlConfiguration *
listDescription(const ConfigurationViewBaseLeafControl::Description &description)
{
    return dynamic_cast<const MultipleChoiceListConfigurationUserInterfaceControlConfiguration *>(
        description.get());
}

// Titles: groups bold and a point larger than items; the sizes step down with the control size
// from the system font (a regular group title is the system size).
QFont titleFont(int controlSize, bool group)
{
    // The font is fetched at size 0 and stepped down here. With a base of 13 points, a group title
    // gets 13, 11 or 10 points for control sizes 0, 1 and others, and an item 12, 10 or 9.
    QFont font = ConfigurationViewBaseControl::systemFontForControlSize(0, group);
    // pointSizeF() is negative for a font that was set in pixels; 10 points then serve as the
    // base.
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    const int below = controlSize == 0 ? 0 : controlSize == 1 ? 2 : 3;
    font.setPointSizeF(std::max(6.0, base - below - (group ? 0 : 1)));
    return font;
}

} // namespace

// Whether there is an icon column is settled here once, so the column count stays the same for the
// model's lifetime. A null root gives a model without rows.
ConfigurationViewMultipleChoiceListControlModel::ConfigurationViewMultipleChoiceListControlModel(
    const std::shared_ptr<Group> &root, int controlSize, std::function<QVariantList()> valueSource,
    std::function<void(const QVariantList &)> valueSink, QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
    , m_controlSize(controlSize)
    , m_hasImages(root && root->isAnyIconPresentInAnyItem())
    , m_valueSource(std::move(valueSource))
    , m_valueSink(std::move(valueSink))
{
    m_root->group = root;
    if (root)
        addChildren(m_root.get(), *root);
}

ConfigurationViewMultipleChoiceListControlModel::~ConfigurationViewMultipleChoiceListControlModel() =
    default;

// Copies the group's children into nodes, depth first. Null items and null groups are left out
// before the push, so the row numbers stay without gaps and match the vector positions.
void ConfigurationViewMultipleChoiceListControlModel::addChildren(Node *node, const Group &group)
{
    for (const Group::Child &child : group.items()) {
        auto next = std::make_unique<Node>();
        next->parent = node;
        next->row = int(node->children.size());
        if (const auto *item = std::get_if<Group::ItemPointer>(&child)) {
            if (!*item)
                continue;
            next->item = *item;
        } else {
            next->group = std::get<Group::GroupPointer>(child);
            if (!next->group)
                continue;
            // The nested nodes point to this one before it is stored; moving the unique_ptr below
            // does not move the node itself, so their parent pointers stay right.
            addChildren(next.get(), *next->group);
        }
        node->children.push_back(std::move(next));
    }
}

ConfigurationViewMultipleChoiceListControlModel::Node *
ConfigurationViewMultipleChoiceListControlModel::nodeOf(const QModelIndex &index) const
{
    // Qt uses the invalid index for the top level, which is the root node here.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex ConfigurationViewMultipleChoiceListControlModel::index(int row, int column,
                                                                   const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (row < 0 || row >= int(node->children.size()) || column < 0 || column >= columnCount())
        return {};
    // The cells of one row share the same node pointer and differ only in the column.
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex ConfigurationViewMultipleChoiceListControlModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    // The root is not a row, so its direct children must report an invalid parent.
    if (!child.isValid() || !node->parent || node->parent == m_root.get())
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int ConfigurationViewMultipleChoiceListControlModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only the cells in column 0 have children; the other columns would
    // otherwise repeat the subtree.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int ConfigurationViewMultipleChoiceListControlModel::columnCount(const QModelIndex &) const
{
    return m_hasImages ? 3 : 2;
}

bool ConfigurationViewMultipleChoiceListControlModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index)->group != nullptr;
}

Qt::CheckState ConfigurationViewMultipleChoiceListControlModel::stateOfGroup(
    const Group &group, const QVariantList &chosen)
{
    // Counts how many of the objects below the group are chosen. With three objects and two of
    // them chosen the result is PartiallyChecked; with no objects at all, 0 equals 0 and the group
    // is Checked.
    const QVariantList all = group.allRepresentedObjects();
    int found = 0;
    for (const QVariant &object : all)
        if (contains(chosen, object))
            ++found;
    if (found == all.size())
        return Qt::Checked;
    return found > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int ConfigurationViewMultipleChoiceListControlModel::rowHeightForControlSize(int controlSize,
                                                                            bool group)
{
    // For example, a group row is 19 high at control size 0 and 15 at size 1.
    const int height = controlSize == 0 ? 17 : controlSize == 1 ? 13 : 12;
    return height + (group ? 2 : 0);
}

QVariant ConfigurationViewMultipleChoiceListControlModel::data(const QModelIndex &index,
                                                               int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    const bool group = node->group != nullptr;
    // Answered for every column, so that the row height does not depend on which cell the view
    // asks. The title's width of 50 matters little, since that column stretches.
    if (role == Qt::SizeHintRole)
        return QSize(index.column() == TitleColumn ? 50 : 32,
                     rowHeightForControlSize(m_controlSize, group));
    switch (index.column()) {
    case EnabledColumn:
        if (role != Qt::CheckStateRole)
            return {};
        // Worked out from the stored value on each request, so there is no cached state that could
        // go stale.
        if (group)
            return stateOfGroup(*node->group, m_valueSource());
        // Without a check state the view draws no box; such an item is a plain line of text.
        // flags() and setData() apply the same test.
        if (!node->item->representedObject().isValid())
            return {};
        return contains(m_valueSource(), node->item->representedObject()) ? Qt::Checked
                                                                          : Qt::Unchecked;
    case TitleColumn:
        if (role == Qt::DisplayRole)
            return group ? node->group->title() : node->item->title();
        if (role == Qt::FontRole)
            return titleFont(m_controlSize, group);
        return {};
    case ImageColumn:
        if (role == Qt::DecorationRole) {
            const QImage &icon = group ? node->group->platformIcon() : node->item->platformIcon();
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ConfigurationViewMultipleChoiceListControlModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows are enabled but not selectable; the check box is the only thing to operate.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    const Node *node = nodeOf(index);
    if (index.column() == EnabledColumn &&
        (node->group || node->item->representedObject().isValid()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Turns one click into a new complete list. A group stands for all objects below it, an item for
// its own.
bool ConfigurationViewMultipleChoiceListControlModel::setData(const QModelIndex &index,
                                                              const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != EnabledColumn || role != Qt::CheckStateRole)
        return false;
    const Node *node = nodeOf(index);
    QVariantList objects;
    if (node->group)
        objects = node->group->allRepresentedObjects();
    else if (node->item->representedObject().isValid())
        objects << node->item->representedObject();
    else
        return false;
    // Anything but Unchecked counts as on. Qt's default delegate turns a partially checked box
    // into a checked one, so clicking a mixed group chooses everything below it.
    const bool on = value.toInt() != Qt::Unchecked;
    // Starts from the stored list, so choices outside this row are kept. With [a, c] stored and a
    // group of a and b, switching on gives [a, c, b], without a second a; switching off gives [c].
    QVariantList chosen = m_valueSource();
    for (const QVariant &object : std::as_const(objects)) {
        if (on && !contains(chosen, object))
            chosen.append(object);
        else if (!on)
            chosen.removeAll(object);
    }
    // The value must be stored before the refresh, because the views then read it back through
    // m_valueSource.
    m_valueSink(chosen);
    refreshCheckStates();
    return true;
}

void ConfigurationViewMultipleChoiceListControlModel::refreshCheckStates()
{
    // Every level: a change below a group changes the group's box too.
    std::function<void(const QModelIndex &)> refresh = [&](const QModelIndex &parent) {
        const int rows = rowCount(parent);
        if (rows == 0)
            return;
        // One dataChanged can only span rows with the same parent, so each level sends its own and
        // then descends.
        Q_EMIT dataChanged(index(0, EnabledColumn, parent), index(rows - 1, EnabledColumn, parent),
                           {Qt::CheckStateRole});
        for (int row = 0; row < rows; ++row)
            refresh(index(row, 0, parent));
    };
    refresh({});
}

ConfigurationViewMultipleChoiceListControl::~ConfigurationViewMultipleChoiceListControl()
{
    // Named with its class because virtual calls in a destructor do not reach derived classes
    // anyway. A second teardown finds the QPointers null, and deleting null does nothing.
    ConfigurationViewMultipleChoiceListControl::teardown();
}

void ConfigurationViewMultipleChoiceListControl::teardown()
{
    // The view goes before the model it displays.
    delete m_outlineView;
    delete m_model;
    delete m_titleLabel;
    ConfigurationViewBaseLeafControl::teardown();
}

QVariantList ConfigurationViewMultipleChoiceListControl::chosenObjects() const
{
    // A value that is not set gives an empty list, so nothing is checked.
    return valueFromConfiguration().toList();
}

void ConfigurationViewMultipleChoiceListControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const auto &description = userInterfaceControlConfiguration();
    const auto *list = listDescription(description);
    // With another kind of description no views are made, and the control stays empty.
    if (!list)
        return;
    const int controlSize = description->controlSize();
    // The model's callbacks hold a QPointer instead of this: once the control is gone, they answer
    // an empty list or do nothing.
    QPointer<ConfigurationViewMultipleChoiceListControl> self(this);
    m_model = new ConfigurationViewMultipleChoiceListControlModel(
        list->rootGroup(), controlSize,
        [self] { return self ? self->chosenObjects() : QVariantList(); },
        [self](const QVariantList &chosen) {
            if (self)
                self->setValueInConfiguration(chosen);
        },
        this);
    m_outlineView = new AquaSelectionOutlineView(this);
    // Must come before the header is set up, since the header has sections only for the model's
    // columns.
    m_outlineView->setModel(m_model);
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setAlternatingRowColors(true);
    m_outlineView->setSelectionMode(QAbstractItemView::NoSelection);
    m_outlineView->setFocusPolicy(Qt::NoFocus);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Puts the indentation and the expand arrows beside the titles and leaves the check boxes in
    // one straight column.
    m_outlineView->setTreePosition(ConfigurationViewMultipleChoiceListControlModel::TitleColumn);
    // Group rows are two points taller than items, so the view must ask for each row's height.
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_outlineView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outlineView->setIndentation(14);
    QHeaderView *header = m_outlineView->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(24);
    header->setSectionResizeMode(ConfigurationViewMultipleChoiceListControlModel::EnabledColumn,
                                 QHeaderView::Fixed);
    header->resizeSection(ConfigurationViewMultipleChoiceListControlModel::EnabledColumn, 32);
    header->setSectionResizeMode(ConfigurationViewMultipleChoiceListControlModel::TitleColumn,
                                 QHeaderView::Stretch);
    // Without icons the model has two columns, and the header has no third section to configure.
    if (m_model->columnCount() > 2) {
        header->setSectionResizeMode(ConfigurationViewMultipleChoiceListControlModel::ImageColumn,
                                     QHeaderView::Fixed);
        header->resizeSection(ConfigurationViewMultipleChoiceListControlModel::ImageColumn, 32);
    }
    // The invalid index stands for the root, and the call descends from there, so groups at every
    // depth are opened.
    if (list->autoExpandFirstLevelOfGroups())
        expandAllGroupsInGroup({});
    m_titleLabel = makeTitleLabel(this, description);
}

void ConfigurationViewMultipleChoiceListControl::expandAllGroupsInGroup(const QModelIndex &group)
{
    if (!m_outlineView || !m_model)
        return;
    if (group.isValid())
        m_outlineView->expand(group);
    for (int row = 0; row < m_model->rowCount(group); ++row) {
        // Column 0 is needed here, because rowCount answers 0 for the other columns.
        const QModelIndex child = m_model->index(row, 0, group);
        if (m_model->isGroup(child))
            expandAllGroupsInGroup(child);
    }
}

void ConfigurationViewMultipleChoiceListControl::layoutTitleLabelAndList(QLabel *label,
                                                                         QWidget *list, int width,
                                                                         int height)
{
    int top = 0;
    if (label) {
        // The label gets at most 100 in height, followed by a gap of 4. A label 16 high in a
        // height of 200 puts the list at 20 with a height of 180; without a label the list starts
        // at 0.
        top = std::min(fittingHeightOfLabel(label, width, 100), 100) + 4;
        // The elided text only serves as a test: if the title does not fit on one line, its full
        // text becomes the tooltip. The label's own text is not changed.
        const QString elided =
            label->fontMetrics().elidedText(label->text(), Qt::ElideMiddle, width);
        label->setToolTip(elided == label->text() ? QString() : label->text());
        label->setGeometry(0, 0, width, top - 4);
    }
    if (list)
        list->setGeometry(0, top, width, std::max(0, height - top));
}

QLabel *ConfigurationViewMultipleChoiceListControl::makeTitleLabel(QWidget *parent,
                                                                   const Description &description)
{
    // Without a title there is no label, which layoutTitleLabelAndList accepts as null. A label
    // that is made belongs to the parent widget.
    if (!description || description->title().isEmpty())
        return nullptr;
    auto *label = new QLabel(description->title(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFontForControlSize(description->controlSize(), description->emphasized()));
    return label;
}

void ConfigurationViewMultipleChoiceListControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    // The space for the explanation is kept free at the bottom; title and list share the rest.
    layoutTitleLabelAndList(m_titleLabel, m_outlineView, width(),
                            height() - requiredHeightForExplanationForWidth(width()));
}

int ConfigurationViewMultipleChoiceListControl::requiredHeightForWidth(int width)
{
    const auto *list = listDescription(userInterfaceControlConfiguration());
    // The list control height covers the title too, as layoutSubviews takes the title's space out
    // of it.
    return (list ? list->listControlHeight() : 0) + requiredHeightForExplanationForWidth(width);
}

void ConfigurationViewMultipleChoiceListControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLeafControl::updateValueInUserInterface(value);
    // The value passed in is not needed here: the model reads the configuration again when the
    // view asks for the check states.
    if (m_model)
        m_model->refreshCheckStates();
}

void ConfigurationViewMultipleChoiceListControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLeafControl::updateEnabledInUserInterface(enabled);
    if (m_outlineView)
        m_outlineView->setEnabled(enabled);
}
