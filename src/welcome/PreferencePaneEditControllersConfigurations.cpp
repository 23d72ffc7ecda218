/*
 * Lets the user choose, for one editor at a time, which cards are enabled, their order and their
 * column, and separately which images the headers show. The pane holds one configuration for the
 * editor picked in the pop-up, plus copies of its sections, cards and enabled names. The model
 * takes its rows from those copies, and the outline turns drags into calls on the pane. Edits go
 * to the configuration as they are made. A rebuild returns the old configuration, fetches the
 * next, resets the model and only then installs the placement pop-ups, which need the new rows.
 */
#include "PreferencePaneEditControllersConfigurations.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "core/configuration/ConfigurationController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/ConfigureableEditControllers.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneEditControllersConfigurations)

namespace {

constexpr int FirstSeparatorTag = 10000;
constexpr int ConnectedSeparatorTag = 10001;

// Gives an empty string both for missing data and for a foreign type, so callers need a single
// isEmpty test to refuse a drag.
QString classNameFromMimeData(const QMimeData *data)
{
    const QString type = PreferencePaneEditControllersConfigurations::ContentControllerClassNamePasteboardType;
    if (!data || !data->hasFormat(type))
        return {};
    return QString::fromUtf8(data->data(type));
}

QString text(const char *key)
{
    return L10n::app(QLatin1String(key));
}

} // namespace

// MARK: - Outline

PreferencePaneEditControllersConfigurationsOutlineView::PreferencePaneEditControllersConfigurationsOutlineView(
    PreferencePaneEditControllersConfigurations *pane, QWidget *parent)
    : AquaSelectionOutlineView(parent)
    , m_pane(pane)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Replaces the base class's drag so that the payload is the card's class name and not model rows.
// Only the first selected row is used, which suffices under single selection.
void PreferencePaneEditControllersConfigurationsOutlineView::startDrag(Qt::DropActions supportedActions)
{
    auto *model = static_cast<PreferencePaneEditControllersConfigurations_Model *>(this->model());
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    QMimeData *data = m_pane->pasteboardWriterForItem(model->itemForIndex(selected.first()));
    if (!data)
        return; // sections stay where they are
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // The result is not used: by the time exec returns, dropEvent has already had the pane move
    // the card and reset the model, so indexes taken before this line no longer count. The drag
    // owns the mime data from setMimeData on.
    drag->exec(supportedActions, Qt::MoveAction);
}

// Turns a point into a section and a position among its cards. An empty section name means there
// is no place to drop; the number paired with it is then 0, a valid position, so callers must test
// the name and pass -1 instead.
QPair<QString, int> PreferencePaneEditControllersConfigurationsOutlineView::dropTargetAt(const QPoint &point) const
{
    auto *model = static_cast<PreferencePaneEditControllersConfigurations_Model *>(this->model());
    const QModelIndex target = indexAt(point).siblingAtColumn(0);
    if (!target.isValid())
        return {};
    const QRect r = visualRect(target);
    const QString item = model->itemForIndex(target);
    if (m_pane->isSection(item)) {
        // Below a section's title: its first place; above it: between sections (refused).
        if (point.y() >= r.center().y())
            return {item, 0};
        return {};
    }
    const QString section = model->itemForIndex(target.parent());
    // The top and bottom quarters of a card mean before and after it. For a row 20 high at y 100,
    // bottom() is 119 and a quarter is 5: y below 105 gives the card's own row, y from 114 on
    // gives row + 1, and 105 to 113 is refused.
    if (point.y() < r.top() + r.height() / 4)
        return {section, target.row()};
    if (point.y() >= r.bottom() - r.height() / 4)
        return {section, target.row() + 1};
    return {}; // onto a card
}

void PreferencePaneEditControllersConfigurationsOutlineView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != this || classNameFromMimeData(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PreferencePaneEditControllersConfigurationsOutlineView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The base class runs first for its scrolling and drop indicator. Its verdict on the event is
    // then replaced by the pane's, so this call must stay ahead of the accept or ignore below.
    AquaSelectionOutlineView::dragMoveEvent(event);
    const auto [section, index] = dropTargetAt(event->position().toPoint());
    if (m_pane->validateDrop(section, section.isEmpty() ? -1 : index))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PreferencePaneEditControllersConfigurationsOutlineView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The target is worked out again from the drop point, by the same rule as during the move, so
    // a drop lands where the last move event at that point said it would. The base class is not
    // called, which leaves the pane as the only one to change the order.
    const auto [section, index] = dropTargetAt(event->position().toPoint());
    if (m_pane->acceptDrop(event->mimeData(), section, section.isEmpty() ? -1 : index))
        event->acceptProposedAction();
    else
        event->ignore();
    // The pane moved the card itself; no removal by the view.
    event->setDropAction(Qt::CopyAction);
}

// MARK: - Model

PreferencePaneEditControllersConfigurations_Model::PreferencePaneEditControllersConfigurations_Model(
    PreferencePaneEditControllersConfigurations *pane)
    : QAbstractItemModel(pane)
    , m_pane(pane)
{
}

// Internal id 0 marks a section, and id n a card in section n - 1. With id 2 and row 0 this is the
// first card of the second section. Rows beyond the current lists yield an empty string, which the
// other methods treat as "no item".
QString PreferencePaneEditControllersConfigurations_Model::itemForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QStringList &sections = m_pane->sectionIdentifiers();
    if (index.internalId() == 0)
        return index.row() < sections.size() ? sections.at(index.row()) : QString();
    const int section = int(index.internalId()) - 1;
    if (section >= sections.size())
        return {};
    const QStringList names = m_pane->sectionIdentifiersToContentControllersMap().value(sections.at(section));
    return index.row() < names.size() ? names.at(index.row()) : QString();
}

// The reverse of itemForIndex. Sections are searched first, so a card with the same name as a
// section could not be found; names have to be distinct across both levels. An unknown name gives
// an invalid index.
QModelIndex PreferencePaneEditControllersConfigurations_Model::indexForItem(const QString &item, int column) const
{
    const QStringList &sections = m_pane->sectionIdentifiers();
    const int sectionRow = int(sections.indexOf(item));
    if (sectionRow >= 0)
        return createIndex(sectionRow, column, quintptr(0));
    for (int s = 0; s < sections.size(); ++s) {
        const int row = int(m_pane->sectionIdentifiersToContentControllersMap().value(sections.at(s)).indexOf(item));
        if (row >= 0)
            return createIndex(row, column, quintptr(s + 1));
    }
    return {};
}

QModelIndex PreferencePaneEditControllersConfigurations_Model::index(int row, int column,
                                                                    const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent))
        return {};
    // Only the parent's row goes into the id, raised by one so that the first section's cards do
    // not get 0, the mark of a section.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex PreferencePaneEditControllersConfigurations_Model::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the shift made in index(): a card with id 3 belongs to the section in row 2. The
    // parent is in column 0 because only that column has children.
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int PreferencePaneEditControllersConfigurations_Model::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_pane->sectionIdentifiers().size());
    // Only a section in column 0 has children, as item models require; a non-zero id is a card,
    // where the tree ends.
    if (parent.column() != 0 || parent.internalId() != 0)
        return 0; // cards have no children
    return int(m_pane->sectionIdentifiersToContentControllersMap().value(itemForIndex(parent)).size());
}

int PreferencePaneEditControllersConfigurations_Model::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant PreferencePaneEditControllersConfigurations_Model::headerData(int section,
                                                                       Qt::Orientation orientation,
                                                                       int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TitleColumn: return text("_PreferencePaneEditControllersConfigurations_ColumnTitle");
    case EnabledColumn: return text("_PreferencePaneEditControllersConfigurations_ColumnEnabled");
    case PlacementColumn: return text("_PreferencePaneEditControllersConfigurations_ColumnPlacement");
    default: return {};
    }
}

QVariant PreferencePaneEditControllersConfigurations_Model::data(const QModelIndex &index, int role) const
{
    const QString item = itemForIndex(index);
    if (item.isEmpty())
        return {};
    const bool section = m_pane->isSection(item);
    switch (index.column()) {
    case TitleColumn:
        if (role == Qt::DisplayRole)
            return m_pane->titleForItem(item);
        if (role == Qt::FontRole && section) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }
        if (role == Qt::ForegroundRole && section)
            return CommonColorsHelper::secondaryLabelColor();
        return {};
    case EnabledColumn:
        // Section rows return nothing for this role, so no check box is drawn beside them.
        if (role == Qt::CheckStateRole && !section)
            return int(m_pane->enabledContentControllers().contains(item) ? Qt::Checked : Qt::Unchecked);
        return {};
    default:
        return {}; // the placement column shows the row's pop-up
    }
}

Qt::ItemFlags PreferencePaneEditControllersConfigurations_Model::flags(const QModelIndex &index) const
{
    const QString item = itemForIndex(index);
    // The invalid root index also ends up here, since it has no item.
    if (item.isEmpty())
        return Qt::ItemIsDropEnabled;
    if (m_pane->isSection(item))
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    // Cards can be dragged but lack the drop flag, because a card holds no other cards; a drop
    // next to one is resolved from the point by dropTargetAt.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (index.column() == EnabledColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool PreferencePaneEditControllersConfigurations_Model::setData(const QModelIndex &index,
                                                                const QVariant &value, int role)
{
    const QString item = itemForIndex(index);
    if (role != Qt::CheckStateRole || index.column() != EnabledColumn || item.isEmpty() ||
        m_pane->isSection(item))
        return false;
    // The pane updates its own set before the signal goes out, so the view reads the new state
    // when it asks for the row again. Any value other than Qt::Checked, a partial check included,
    // disables the card.
    m_pane->setContentControllerEnabled(item, value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// MARK: - Pane

const QList<PreferencePaneEditControllersConfigurations::HeaderRow> &
PreferencePaneEditControllersConfigurations::headerRows()
{
    // The entity name is the key under which loadNib stores a row's pop-up and by which later
    // calls find it. The class name is the one the image mode is stored under, so the two are not
    // interchangeable.
    static const QList<HeaderRow> rows = {
        {QStringLiteral("Person"), QStringLiteral("EditPersonHeaderContentController"),
         QStringLiteral("_PreferencePaneEditControllersConfigurations_PersonHeader")},
        {QStringLiteral("Family"), QStringLiteral("EditFamilyHeaderContentController"),
         QStringLiteral("_PreferencePaneEditControllersConfigurations_FamilyHeader")},
        {QStringLiteral("Source"), QStringLiteral("EditSourceHeaderContentController"),
         QStringLiteral("_PreferencePaneEditControllersConfigurations_SourceHeader")},
        {QStringLiteral("Place"), QStringLiteral("EditPlaceHeaderContentController"),
         QStringLiteral("_PreferencePaneEditControllersConfigurations_PlaceHeader")},
        {QStringLiteral("Story"), QStringLiteral("EditStoryHeaderContentController"),
         QStringLiteral("_PreferencePaneEditControllersConfigurations_StoryHeader")},
    };
    return rows;
}

PreferencePaneEditControllersConfigurations::PreferencePaneEditControllersConfigurations() = default;

PreferencePaneEditControllersConfigurations::~PreferencePaneEditControllersConfigurations()
{
    teardown();
}

void PreferencePaneEditControllersConfigurations::teardown()
{
    // The configuration goes back before the base class tears down. The destructor calls this
    // method again; the pointer is null by then, so nothing is returned twice.
    returnCurrentConfiguration();
    m_headerPopups.clear();
    PreferencePane::teardown();
}

// Clears the copies together with the pointer, since they describe the configuration just given
// up. The model reads its rows from them, so a caller that goes on showing the outline has to
// reload it.
void PreferencePaneEditControllersConfigurations::returnCurrentConfiguration()
{
    if (m_configuration)
        m_configuration->returnConfiguration();
    m_configuration = nullptr;
    m_sectionIdentifiers.clear();
    m_sectionsMap.clear();
    m_enabled.clear();
}

void PreferencePaneEditControllersConfigurations::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(600, 560));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(text("_PreferencePaneEditControllersConfigurations_EditorLabel"), view));
    m_editorPopup = new QComboBox(view);
    m_editorPopup->setObjectName(QStringLiteral("contentControllerToEditPopup"));
    m_editorPopup->setMinimumWidth(200);
    // QComboBox::activated fires for a user's choice only. Filling the pop-up or setting its index
    // in code therefore starts no rebuild, and code that changes the index must call rebuild
    // itself.
    connect(m_editorPopup, &QComboBox::activated, this,
            &PreferencePaneEditControllersConfigurations::selectedContentControllerChanged);
    top->addWidget(m_editorPopup);
    top->addStretch(1);
    layout->addLayout(top);

    m_outline = new PreferencePaneEditControllersConfigurationsOutlineView(this, view);
    m_outline->setObjectName(QStringLiteral("outlineView"));
    m_model = new PreferencePaneEditControllersConfigurations_Model(this);
    m_outline->setModel(m_model);
    m_outline->setUniformRowHeights(true);
    m_outline->header()->setStretchLastSection(false);
    m_outline->header()->setSectionResizeMode(PreferencePaneEditControllersConfigurations_Model::TitleColumn,
                                              QHeaderView::Stretch);
    m_outline->header()->setSectionResizeMode(PreferencePaneEditControllersConfigurations_Model::EnabledColumn,
                                              QHeaderView::ResizeToContents);
    // This column gets a set width because its cells hold pop-ups while the model supplies no text
    // for them.
    m_outline->setColumnWidth(PreferencePaneEditControllersConfigurations_Model::PlacementColumn, 130);
    layout->addWidget(m_outline, 1);

    auto *buttons = new QHBoxLayout;
    layout->addWidget(PreferencePaneControls::explanation(
        text("_PreferencePaneEditControllersConfigurations_Explanation"), view));
    buttons->addStretch(1);
    m_resetButton = new QPushButton(text("_PreferencePaneEditControllersConfigurations_ResetButton"), view);
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    connect(m_resetButton, &QPushButton::clicked, this, &PreferencePaneEditControllersConfigurations::reset);
    buttons->addWidget(m_resetButton);
    layout->addLayout(buttons);

    layout->addWidget(
        PreferencePaneControls::heading(text("_PreferencePaneEditControllersConfigurations_HeaderImages"), view));
    auto *form = new QFormLayout;
    for (const HeaderRow &row : headerRows()) {
        auto *popUp = new QComboBox(view);
        popUp->setObjectName(row.entityName.toLower() + QStringLiteral("HeaderImagesPopupButton"));
        // The pop-up is captured so that one handler serves all header rows and can find the row
        // by comparing pointers.
        connect(popUp, &QComboBox::activated, this, [this, popUp] { headerImagePopupButtonChanged(popUp); });
        m_headerPopups.insert(row.entityName, popUp);
        form->addRow(L10n::app(row.labelKey), popUp);
    }
    layout->addLayout(form);
}

QComboBox *PreferencePaneEditControllersConfigurations::headerImagesPopupButton(const QString &entityName) const
{
    return m_headerPopups.value(entityName);
}

void PreferencePaneEditControllersConfigurations::update()
{
    PreferencePane::update();
    if (!m_outline)
        return;
    updateHeaderImagePopupButtons();
    // The editor list is filled once and kept, so later updates leave the chosen editor alone. On
    // the first pass, adding an item to the empty pop-up makes it current, which gives rebuild an
    // editor to load.
    if (m_editableClassNames.isEmpty()) {
        ConfigureableEditControllers::registerAll();
        m_editableClassNames = BaseEditControllerConfiguration::allConfigureableControllerClassNames();
        m_editorPopup->clear();
        for (const QString &name : m_editableClassNames)
            m_editorPopup->addItem(BaseEditControllerConfiguration::localizedTitleForControllerClassName(name),
                                   name);
    }
    rebuild();
}

void PreferencePaneEditControllersConfigurations::rebuild()
{
    if (!m_outline)
        return;
    const QString previousClass = m_currentClass;
    // Sections open now stay open when the same editor is rebuilt.
    QSet<QString> expanded;
    // The open sections have to be noted before returnCurrentConfiguration empties the list walked
    // here, and before the model reset, which makes the tree forget what was expanded.
    for (const QString &section : m_sectionIdentifiers)
        if (m_outline->isExpanded(m_model->indexForItem(section)))
            expanded.insert(section);
    returnCurrentConfiguration();
    if (m_editorPopup->currentIndex() < 0) {
        m_currentClass.clear();
        return;
    }
    m_currentClass = m_editorPopup->currentData().toString();
    m_configuration = BaseEditControllerConfiguration::configurationWithStoreType(
        m_currentClass, ConfigurationController::KeptForUserStoreType, nullptr, QString());
    // With no configuration for the class the copies stay empty, and the outline shows no rows
    // after the reload.
    if (m_configuration) {
        m_sectionIdentifiers = m_configuration->allAvailableSectionIdentifiers();
        m_sectionsMap = m_configuration->sectionIdentifierToContentControllerClassNamesMap();
        const QStringList enabled = m_configuration->enabledContentControllerClassNames();
        m_enabled = QSet<QString>(enabled.begin(), enabled.end());
    }
    m_model->reload();
    m_outline->clearSelection();
    // A newly chosen editor starts with all sections open. After a reset or a drop the class is
    // unchanged, and only the sections noted above are opened again, looked up by name because
    // their rows may differ.
    if (m_currentClass != previousClass) {
        m_outline->expandAll();
    } else {
        for (const QString &section : std::as_const(expanded))
            m_outline->setExpanded(m_model->indexForItem(section), true);
    }
    updatePlacementPopUps();
}

// Puts a new pop-up into each card's placement cell. A model reset discards the view's index
// widgets, so this has to run after every reload and not before it.
void PreferencePaneEditControllersConfigurations::updatePlacementPopUps()
{
    using M = PreferencePaneEditControllersConfigurations_Model;
    for (const QString &section : std::as_const(m_sectionIdentifiers)) {
        for (const QString &name : m_sectionsMap.value(section)) {
            auto *popUp = new QComboBox;
            popUp->addItems(placementTitlesForItem(name));
            popUp->setCurrentIndex(placementIndexForItem(name));
            // With one column or none there is nothing to choose, so the pop-up shows the
            // placement but cannot be opened.
            popUp->setEnabled(popUp->count() > 1);
            // The name is captured by value: the loop variable is gone when the user picks an
            // item, and the card's row may have changed.
            connect(popUp, &QComboBox::activated, this, [this, name](int index) { choosePlacement(name, index); });
            m_outline->setIndexWidget(m_model->indexForItem(name, M::PlacementColumn), popUp);
        }
    }
}

void PreferencePaneEditControllersConfigurations::selectContentControllerConfigurationWithClassName(
    const QString &className)
{
    if (!m_editorPopup)
        return;
    const int index = m_editorPopup->findData(className);
    // A class that is not among the editors leaves the current choice and its configuration
    // untouched.
    if (index < 0)
        return;
    m_editorPopup->setCurrentIndex(index);
    rebuild();
}

void PreferencePaneEditControllersConfigurations::selectedContentControllerChanged()
{
    rebuild();
}

void PreferencePaneEditControllersConfigurations::reset()
{
    if (m_configuration)
        m_configuration->resetSectionsAndContentControllerConfigurations();
    // The copies still hold the old order and enabled cards after the configuration is reset, so
    // they are fetched again here.
    rebuild();
}

QString PreferencePaneEditControllersConfigurations::titleForItem(const QString &item) const
{
    if (isSection(item))
        return m_configuration ? m_configuration->localizedStringForSectionIdentifier(item) : QString();
    return ConfigureableEditControllers::localizedTitleForContentControllerClassName(item);
}

// Updates the set that the check boxes read, then writes the whole list of enabled cards, not just
// the change. With sections [a, b] and [c], enabling c and then a stores a, c. A name found in no
// section is left out of the stored list.
void PreferencePaneEditControllersConfigurations::setContentControllerEnabled(const QString &className,
                                                                               bool enabled)
{
    if (!m_configuration || isSection(className))
        return;
    if (enabled)
        m_enabled.insert(className);
    else
        m_enabled.remove(className);
    // Stored in the editor's order of cards, so the stored list does not depend on hashing.
    QStringList names;
    for (const QString &section : std::as_const(m_sectionIdentifiers))
        for (const QString &name : m_sectionsMap.value(section))
            if (m_enabled.contains(name))
                names.append(name);
    m_configuration->setEnabledContentControllerClassNames(names);
}

// One title per column the card's section allows, in the configuration's order. The two methods
// below use the same list, so a pop-up position stands for the same column in all three.
QStringList PreferencePaneEditControllersConfigurations::placementTitlesForItem(const QString &item) const
{
    if (!m_configuration || item.isEmpty() || isSection(item))
        return {};
    const QString section = m_configuration->sectionIdentifierForContentControllerClassName(item);
    QStringList titles;
    for (int column : m_configuration->allAvailableColumnsForSectionIdentifier(section))
        titles.append(m_configuration->localizedStringForColumn(column, section));
    return titles;
}

// The result is a position in the section's column list, not a column number. It is -1 for a
// section or when the preferred column is not in the list, which leaves the pop-up with nothing
// selected.
int PreferencePaneEditControllersConfigurations::placementIndexForItem(const QString &item) const
{
    if (!m_configuration || item.isEmpty() || isSection(item))
        return -1;
    const QString section = m_configuration->sectionIdentifierForContentControllerClassName(item);
    return int(m_configuration->allAvailableColumnsForSectionIdentifier(section).indexOf(
        m_configuration->preferredColumnForContentControllerClassName(item)));
}

// Translates the pop-up position back into a column: if a section allowed columns 1 and 2,
// position 1 would store column 2. Positions outside the list are refused. No rebuild follows, as
// the pop-up already shows the choice.
bool PreferencePaneEditControllersConfigurations::choosePlacement(const QString &item, int index)
{
    if (!m_configuration || item.isEmpty() || isSection(item) || index < 0)
        return false;
    const QString section = m_configuration->sectionIdentifierForContentControllerClassName(item);
    const QList<int> columns = m_configuration->allAvailableColumnsForSectionIdentifier(section);
    if (index >= columns.size())
        return false;
    return m_configuration->setPreferredColumnForContentControllerClassName(columns.at(index), item);
}

// Null tells startDrag that the item cannot be dragged. Otherwise the caller owns the returned
// object and must pass it to a drag or delete it.
QMimeData *PreferencePaneEditControllersConfigurations::pasteboardWriterForItem(const QString &item) const
{
    if (item.isEmpty() || isSection(item))
        return nullptr;
    auto *data = new QMimeData;
    data->setData(ContentControllerClassNamePasteboardType, item.toUtf8());
    return data;
}

// Position 0 is valid and means the first place in a section; -1 stands for a drop on an item
// itself.
bool PreferencePaneEditControllersConfigurations::validateDrop(const QString &proposedItem, int childIndex) const
{
    return !proposedItem.isEmpty() && childIndex != -1;
}

// childIndex counts the section's cards as displayed, with the dragged one still among them: in
// [a, b, c], dropping a just below b arrives as 2.
bool PreferencePaneEditControllersConfigurations::acceptDrop(const QMimeData *data, const QString &item,
                                                             int childIndex)
{
    if (!m_configuration || !validateDrop(item, childIndex))
        return false;
    const QString className = classNameFromMimeData(data);
    if (className.isEmpty())
        return false;
    const bool moved = m_configuration->reorderContentControllerClassName(className, item, childIndex);
    // Runs even if the move was refused, so the outline again shows what the configuration holds.
    rebuild();
    return moved;
}

void PreferencePaneEditControllersConfigurations::updateHeaderImagePopupButtons()
{
    for (const HeaderRow &row : headerRows())
        updateHeaderImagePopupButton(m_headerPopups.value(row.entityName), row.entityName,
                                     row.headerControllerClassName);
}

// Refills the pop-up and selects the stored mode. The modes are the item tags -1, 0 to 3 and,
// where the entity supports connected media, 10 to 13; tags differ from positions, as tag 0 sits
// at position 2, behind the first item and a separator.
void PreferencePaneEditControllersConfigurations::updateHeaderImagePopupButton(
    QComboBox *popUp, const QString &entityName, const QString &headerControllerClassName)
{
    if (!popUp)
        return;
    using H = BaseEditHeaderContentController;
    popUp->clear();
    const auto addItem = [&](int tag) { popUp->addItem(H::localizedStringForCompositeImagesMode(entityName, tag), tag); };
    const auto addSeparator = [&](int tag) {
        // Inserting at count() appends, so the separator is the last item when its tag is set. The
        // tag matters because unset item data reads as 0 through toInt, and 0 is a real mode.
        popUp->insertSeparator(popUp->count());
        popUp->setItemData(popUp->count() - 1, tag);
    };
    addItem(-1);
    addSeparator(FirstSeparatorTag);
    for (int tag = 0; tag <= 3; ++tag)
        addItem(tag);
    if (H::supportsConnectedMediaContainersForCompositeImages(entityName)) {
        addSeparator(ConnectedSeparatorTag);
        for (int tag = 10; tag <= 13; ++tag)
            addItem(tag);
    }
    // Selection comes last because clear() dropped the old one and the tag can be matched only
    // once its item exists.
    PreferencePaneControls::selectItemWithTag(popUp, H::compositeImagesModeForClassName(headerControllerClassName));
}

// Finds the header row whose pop-up sent the signal and stores the chosen item's tag, not its
// position, under that row's class name. A pop-up that belongs to no row changes nothing.
void PreferencePaneEditControllersConfigurations::headerImagePopupButtonChanged(QComboBox *sender)
{
    if (!sender)
        return;
    for (const HeaderRow &row : headerRows()) {
        if (m_headerPopups.value(row.entityName) != sender)
            continue;
        if (sender->currentIndex() >= 0)
            BaseEditHeaderContentController::setCompositeImagesModeForClassName(
                row.headerControllerClassName, sender->currentData().toInt());
        return;
    }
}
