/*
 * Runs a table whose columns, widths and sorting come from a column information object. Setting
 * the information builds one painter per column, a controller that supplies rows and a connector
 * that brings them into the table, and then applies the remembered layout and the view
 * configuration. The item delegate configures these shared painters for each cell it paints, and
 * hovering and clicks go through the same painters. Choices made in the column menu go to the
 * configuration where it has an option for them and straight to the table otherwise. Teardown
 * stores the layout before it takes the parts down.
 */
#include "lists/multicolumn/SectionedMultiColumnListView.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/lists/SectionedMultiColumnBaseListViewConfiguration.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListCheckBoxCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListSectionCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableViewConnector.h"
#include "lists/multicolumn/SectionedMultiColumnListViewDelegateProtocol.h"
#include "lists/core/SectionedListSectionRowView.h"

#include "controls/AquaSelectionItemDelegate.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Paints each cell with its column's painter; section rows span the table and take the
// section painter over the group background.
class SectionedMultiColumnListView::ItemDelegate : public AquaSelectionItemDelegate
{
public:
    // The base class is given the view's table, so the list has to create the table before this
    // delegate.
    explicit ItemDelegate(SectionedMultiColumnListView *view)
        : AquaSelectionItemDelegate(
              view->m_tableView, [view] { return view->m_tableView->selectionUsesKeyLook(); },
              [] { return QColor(); })
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The connector is gone after teardown and before any information is set; a paint that
        // comes then draws nothing.
        SectionedListTableViewConnector *connector = m_view->m_connector.get();
        if (!connector)
            return;
        const SectionedListRowItem item = connector->rowItemAtRow(index.row());
        if (item.isSection()) {
            SectionedListSectionRowView row;
            row.setHighlighted(item.section->highlighted());
            row.drawBackgroundInRect(*painter, option.rect, m_view->m_tableView);
            SectionedMultiColumnListSectionCellView *cell = m_view->m_sectionCell.get();
            // One section painter serves all section rows, so alignment and content are set again
            // for each row painted.
            cell->setCellAlignment(m_view->m_sectionCellAlignment);
            cell->configureCellViewInSectionedMultiColumnListView(
                m_view, QVariant::fromValue(item.section), {});
            cell->paint(*painter, option.rect, CommonColorsHelper::labelColor());
            return;
        }
        // A column whose class name gave no painter stays empty, and so does a row without an
        // object.
        SectionedMultiColumnListBaseCellView *cell = m_view->cellViewForColumn(index.column());
        if (!cell || !item.object)
            return;
        // The painter still holds the row it was last configured for, so this has to come right
        // before paint.
        cell->configureCellViewInSectionedMultiColumnListView(
            m_view, QVariant::fromValue(item.object), m_view->m_columnInformations.value(index.column()));
        // White text is used for a selected row just while the table's selection has its key look;
        // otherwise the selected row keeps the label colour.
        const bool emphasized =
            (option.state & QStyle::State_Selected) && m_view->m_tableView->selectionUsesKeyLook();
        const QColor text = emphasized ? QColor(Qt::white) : CommonColorsHelper::labelColor();
        cell->paint(*painter, option.rect, text);
        // The row is compared as well as the column: the painter is shared by the whole column, so
        // its own shown flag would put the button in every row.
        if (index.row() == m_view->m_optionsRow && index.column() == m_view->m_optionsColumn)
            cell->paintOptionsButton(*painter, option.rect, text);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The width is 0 because the header decides on column widths. Heights come from the
        // connector, with the list's row height as the fallback.
        SectionedListTableViewConnector *connector = m_view->m_connector.get();
        return QSize(0, connector ? connector->heightOfRowAtRow(index.row()) : m_view->m_rowHeight);
    }

private:
    SectionedMultiColumnListView *m_view;
};

SectionedMultiColumnListView::SectionedMultiColumnListView(
    const QRect &frame, const SectionedMultiColumnListInformation &information, bool inObjectMode,
    ManagedObjectContext *context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_listInObjectMode(inObjectMode)
    , m_sectionCell(std::make_unique<SectionedMultiColumnListSectionCellView>())
{
    setGeometry(frame);
    m_tableView = new SectionedMultiColumnListTableView(this, this);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setWordWrap(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's minimum size could otherwise keep low rows, such as the 22 pixel section
    // headers, from getting their height.
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    m_tableView->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    QHeaderView *header = m_tableView->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(20);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sorting is done by the controller through the click handler below; the table's own sorting
    // would ask the model to sort as well.
    m_tableView->setSortingEnabled(false);
    m_tableView->setKeyboardDelegate(this);
    m_tableView->setContextualMenuDelegate(this);
    m_tableView->setItemDelegate(new ItemDelegate(this));
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        const QString identifier = m_columnIdentifiers.value(column);
        if (identifier.isEmpty() ||
            identifier == SectionedMultiColumnListInformation::CheckBoxColumnIdentifier)
            return;
        // A click on the sorted column reverses it, and a click on another column starts
        // ascending.
        const bool ascending = identifier == m_sortedColumn ? !m_sortedAscending : true;
        sortAfterColumnWithIdentifier(identifier, ascending);
    });
    // Widths stay within the column's limits.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        const QString identifier = m_columnIdentifiers.value(column);
        // buildColumns sets widths under this flag and limits the remembered ones itself.
        if (identifier.isEmpty() || m_applyingLayout)
            return;
        // The upper limit is raised to at least the lower one, as std::clamp is undefined for
        // crossed limits: a minimum of 50 with a maximum of 0 gives a fixed width of 50.
        const int clamped =
            std::clamp(size, m_information.columnMinWidthForColumnWithIdentifier(identifier),
                       std::max(m_information.columnMinWidthForColumnWithIdentifier(identifier),
                                m_information.columnMaxWidthForColumnWithIdentifier(identifier)));
        // Resizing runs this handler again; the second time the size is within the limits and
        // nothing more happens.
        if (clamped != size)
            m_tableView->horizontalHeader()->resizeSection(column, clamped);
    });
    // The header's context menu shows and hides columns.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // Built anew for each opening, so its check marks show the present state.
        QMenu *menu = newColumnOptionsMenu(this);
        ControlsMenuPresenter::popUpMenu(menu, position, m_tableView->horizontalHeader());
        menu->deleteLater();
    });
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { selectObjectAfterDoubleClick(index.row()); });

    // Dates are shown as the date preferences write them.
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::DisplayedDatesDidChangeNotificationName, [this](const Notification &) {
            if (!m_tornDown)
                m_tableView->viewport()->update();
        });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
    // Comes last because it fills the table and header set up above. With null information the
    // list stays without columns until some is set.
    if (!information.isNull())
        setMultiColumnListInformation(information);
}

SectionedMultiColumnListView::~SectionedMultiColumnListView()
{
    teardown();
}

// An owner may call this early; the destructor calls it again, and the flag turns the second call
// into nothing.
void SectionedMultiColumnListView::teardown()
{
    if (m_tornDown)
        return;
    // Has to run before the flag is set, since storing does nothing after teardown, and while the
    // header still has its sections.
    storeTableColumnInformation();
    releaseViewConfiguration();
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_controller)
        m_controller->teardown();
    if (m_connector)
        m_connector->teardown();
    // Both are torn down before either is destroyed, because the controller was handed a plain
    // pointer to the connector.
    m_connector.reset();
    m_controller.reset();
    if (m_tableView)
        m_tableView->teardown();
    m_delegate = nullptr;
    m_checkedObjects.clear();
    m_cellViews.clear();
}

// --- Settings -----------------------------------------------------------------------------

void SectionedMultiColumnListView::setAllowsMultipleSelection(bool allows)
{
    m_tableView->setSelectionMode(allows ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

bool SectionedMultiColumnListView::allowsMultipleSelection() const
{
    return m_tableView->selectionMode() == QAbstractItemView::ExtendedSelection;
}

bool SectionedMultiColumnListView::sectionedListControllerShouldAllowMultiSelection(
    SectionedListController *)
{
    return allowsMultipleSelection();
}

void SectionedMultiColumnListView::setRowHeight(int height)
{
    m_rowHeight = height;
    m_tableView->verticalHeader()->setDefaultSectionSize(height);
}

// Takes effect when information is next set, as the column is added there. The checks are dropped
// at once, without a message to the delegate.
void SectionedMultiColumnListView::setShouldShowCheckBoxColumn(bool show)
{
    if (show == m_shouldShowCheckBoxColumn)
        return;
    m_shouldShowCheckBoxColumn = show;
    m_checkedObjects.clear();
}

void SectionedMultiColumnListView::setEmptyListInformativeString(const QString &text)
{
    m_tableView->setEmptyListInformativeString(text);
}

void SectionedMultiColumnListView::setShouldUseSections(bool use)
{
    const QString option = SectionedMultiColumnBaseListViewConfiguration::UseSectionsKey;
    // Written just when the configuration has the option and holds another value, and not while
    // the configuration is being applied, so applying it does not write back to it.
    if (!m_applyingConfiguration && m_viewConfiguration &&
        m_viewConfiguration->hasPropertyName(option) &&
        m_viewConfiguration->value(option).toBool() != use)
        m_viewConfiguration->setValue(option, use);
    if (m_controller)
        m_controller->setShouldUseSections(use);
    // Section rows come or go with this choice, and their spans have to follow.
    updateSectionSpans();
}

bool SectionedMultiColumnListView::shouldUseSections() const
{
    return m_controller && m_controller->shouldUseSections();
}

int SectionedMultiColumnListView::heightOfSectionRow()
{
    return SectionedMultiColumnListSectionCellView::cellHeight();
}

// --- The columns --------------------------------------------------------------------------

void SectionedMultiColumnListView::setMultiColumnListInformation(
    const SectionedMultiColumnListInformation &information)
{
    if (m_tornDown)
        return;
    // The check-box column goes into a copy, so the caller's information stays as it was. It is
    // added before the comparison below, so that switching the column on counts as a change of
    // column order.
    SectionedMultiColumnListInformation next = information;
    if (m_shouldShowCheckBoxColumn)
        next.addColumnInformationForCheckBoxColumn();
    // The same entity, autosave name and column order count as the same list, and the running
    // controller is kept. A difference elsewhere, such as in the widths, does not lead to a
    // rebuild.
    if (m_hasInformation && next.entityName() == m_information.entityName() &&
        next.autosaveName() == m_information.autosaveName() &&
        next.columnOrder() == m_information.columnOrder())
        return;
    // The old layout is stored while m_information and the header still describe the old columns,
    // since it is written under the old autosave name.
    if (m_hasInformation)
        storeTableColumnInformation();
    if (m_controller)
        m_controller->teardown();
    if (m_connector)
        m_connector->teardown();
    m_connector.reset();
    m_controller.reset();
    m_cellViews.clear();
    // These numbers refer to the old rows and columns, and the painter that showed the button is
    // gone.
    m_optionsRow = m_optionsColumn = -1;

    m_information = next;
    m_hasInformation = !next.isNull();
    m_columnIdentifiers = m_hasInformation ? m_information.columnOrder() : QStringList();
    // What each column's cells are configured with, made once rather than for every cell painted.
    m_columnInformations.clear();
    for (const QString &identifier : std::as_const(m_columnIdentifiers))
        m_columnInformations.append(m_information.columnInformationForColumnWithIdentifier(identifier));
    if (!m_hasInformation) {
        m_tableView->setModel(nullptr);
        return;
    }
    for (int i = 0; i < m_columnIdentifiers.size(); ++i) {
        auto cell = SectionedMultiColumnListBaseCellView::createCellViewWithClassName(
            m_information.tableCellViewClassForColumnWithIdentifier(m_columnIdentifiers[i]));
        // The check box needs the list for its clicks and does not keep the one passed to
        // configure.
        if (auto *box = dynamic_cast<SectionedMultiColumnListCheckBoxCellView *>(cell.get()))
            box->setSectionedMultiColumnListView(this);
        if (cell)
            m_cellViews[i] = std::move(cell);
    }
    m_controller = std::make_unique<SectionedListController>(
        m_context, m_information.entityName(),
        m_listInObjectMode ? SectionedListController::ObjectListControllerMode
                           : SectionedListController::FetchListControllerMode,
        m_information.objectAttributeInformations());
    m_controller->setDelegate(this);
    m_controller->setSelectionDelegate(this);
    m_connector = std::make_unique<SectionedMultiColumnListTableViewConnector>(m_tableView, this);
    m_connector->setSectionedListTableViewConnectorDelegate(this);
    m_controller->setListConnector(m_connector.get());
    // Asked for after the connector has been attached to the table. A section row that arrives
    // later has no span of its own, so each structural change of the model sets the spans again.
    QAbstractItemModel *model = m_tableView->model();
    connect(model, &QAbstractItemModel::modelReset, this,
            &SectionedMultiColumnListView::updateSectionSpans);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            &SectionedMultiColumnListView::updateSectionSpans);
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            &SectionedMultiColumnListView::updateSectionSpans);
    connect(model, &QAbstractItemModel::rowsMoved, this,
            &SectionedMultiColumnListView::updateSectionSpans);
    // The header has to know the new columns before buildColumns can move, size and hide its
    // sections. The configuration follows the remembered layout and so overrides it for the
    // columns it has options for.
    m_connector->columnsDidChange();
    buildColumns();
    takeViewConfiguration();
    applyViewConfiguration();
    updateSectionSpans();
}

// Replaces the configuration in use, if there is one. The autosave name also names the
// configuration, so lists with the same class, database and name ask for the same one; a list
// without a name has none.
void SectionedMultiColumnListView::takeViewConfiguration()
{
    releaseViewConfiguration();
    const QString className = SectionedMultiColumnBaseListViewConfiguration::
        sectionedMultiColumnListViewConfigurationClassForEntity(m_information.entityName());
    if (className.isEmpty() || m_information.autosaveName().isEmpty())
        return;
    // The choices belong to a database; a context without package keeps the remembered layout.
    CoreDataPackageController *package =
        m_context ? m_context->coreDataPackageController() : nullptr;
    if (!package)
        return;
    // Comes before the request below, which asks for the configuration by its class name.
    SectionedMultiColumnBaseListViewConfiguration::registerConfigurationClasses();
    m_viewConfiguration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            className, package, package->packagePath(),
            ConfigurationController::KeptPerDatabaseStoreType, m_information.autosaveName());
    if (m_viewConfiguration)
        m_viewConfiguration->addDelegate(this);
}

// Ends what takeViewConfiguration began: the list stops listening, hands the configuration back
// and forgets it. Calling it with none held does nothing.
void SectionedMultiColumnListView::releaseViewConfiguration()
{
    if (!m_viewConfiguration)
        return;
    m_viewConfiguration->removeDelegate(this);
    m_viewConfiguration->returnConfiguration();
    m_viewConfiguration = nullptr;
}

void SectionedMultiColumnListView::applyViewConfiguration()
{
    if (!m_viewConfiguration || !m_hasInformation)
        return;
    // While this is set, setShouldUseSections and setColumnHidden change the table without writing
    // to the configuration. The rollback restores the earlier value, so a nested call does not end
    // the outer one's protection.
    const QScopedValueRollback<bool> applying(m_applyingConfiguration, true);
    // A list whose configuration has no sections option goes without sections.
    const bool sections =
        m_viewConfiguration->hasPropertyName(
            SectionedMultiColumnBaseListViewConfiguration::UseSectionsKey) &&
        m_viewConfiguration->value(SectionedMultiColumnBaseListViewConfiguration::UseSectionsKey)
            .toBool();
    // Compared first, so that a change to some other option does not make the controller take the
    // same choice again.
    if (sections != shouldUseSections())
        setShouldUseSections(sections);
    for (const QString &identifier : m_columnIdentifiers) {
        if (identifier == SectionedMultiColumnListInformation::CheckBoxColumnIdentifier)
            continue;
        const QString option =
            SectionedMultiColumnBaseListViewConfiguration::optionNameForColumn(identifier);
        // A column no option names is always shown.
        const bool shown = !m_viewConfiguration->hasPropertyName(option) ||
                           m_viewConfiguration->value(option).toBool();
        // Equal values mean a mismatch, since one says hidden and the other shown: a hidden column
        // (true) that should be shown (true) is changed, while a visible one (false) is left
        // alone.
        if (isColumnHidden(identifier) == shown)
            setColumnHidden(identifier, !shown);
    }
}

void SectionedMultiColumnListView::didChangeValueForPropertyName(const QString &, const QVariant &,
                                                                 const QVariant &,
                                                                 BaseConfiguration *configuration)
{
    // Whatever option changed, the whole configuration is applied again; this costs little, as
    // just the differences are acted on.
    if (configuration == m_viewConfiguration && !m_tornDown)
        applyViewConfiguration();
}

void SectionedMultiColumnListView::buildColumns()
{
    QHeaderView *header = m_tableView->horizontalHeader();
    m_applyingLayout = true;
    // Start from the information's order at the default widths, all shown.
    for (int i = 0; i < m_columnIdentifiers.size(); ++i) {
        const QString &identifier = m_columnIdentifiers[i];
        // Going up from 0 leaves the columns already placed where they are. With the visual order
        // C, A, B, moving A to 0 gives A, C, B, and moving B to 1 gives A, B, C.
        header->moveSection(header->visualIndex(i), i);
        header->setSectionHidden(i, false);
        header->resizeSection(i,
                              m_information.columnDefaultWidthForColumnWithIdentifier(identifier));
        header->setSectionResizeMode(
            i, identifier == SectionedMultiColumnListInformation::CheckBoxColumnIdentifier
                   ? QHeaderView::Fixed
                   : QHeaderView::Interactive);
    }
    QString sortColumn = m_information.columnIdentifierForDefaultColumn();
    bool ascending = true;

    const QVariantMap remembered =
        m_information.autosaveName().isEmpty()
            ? QVariantMap()
            : UserDefaults::standardUserDefaults().dictionaryForKey(m_information.autosaveName());
    if (!remembered.isEmpty()) {
        const QString storedSort = remembered.value(SortedColumnKey).toString();
        // A remembered sort column that this list does not have is ignored together with its
        // direction, and the default column is sorted ascending.
        if (m_columnIdentifiers.contains(storedSort)) {
            sortColumn = storedSort;
            const QVariant storedAscending = remembered.value(SortedAscendingKey);
            ascending = storedAscending.metaType().id() == QMetaType::Bool ||
                                storedAscending.canConvert<bool>()
                            ? storedAscending.toBool()
                            : true;
        }
        // The next free visual position. Each column placed takes it and moves it on by one, so
        // columns placed earlier are not disturbed.
        int visual = 0;
        const int checkBox =
            columnForIdentifier(SectionedMultiColumnListInformation::CheckBoxColumnIdentifier);
        // The check-box column goes first, whatever place was remembered for it.
        if (checkBox >= 0)
            header->moveSection(header->visualIndex(checkBox), visual++);
        QSet<QString> placed;
        for (const QVariant &entryValue : remembered.value(ColumnInformationsKey).toList()) {
            const QVariantMap entry = entryValue.toMap();
            const QString identifier = entry.value(ColumnIdentifierKey).toString();
            const int column = columnForIdentifier(identifier);
            // Unknown and repeated entries are passed over without using up a position. With the
            // columns A, B, C and the remembered entries B, X, B, A, column B goes to 0 and A to
            // 1, and C follows at 2.
            if (column < 0 || column == checkBox || placed.contains(identifier))
                continue;
            placed.insert(identifier);
            bool ok = false;
            const double width = entry.value(ColumnWidthKey).toDouble(&ok);
            // A missing width leaves the default in place, and so does 0, which the header reports
            // for a hidden column. Others are limited: 500 becomes 200 where the column allows 40
            // to 200.
            if (ok && width > 0) {
                const int minWidth =
                    m_information.columnMinWidthForColumnWithIdentifier(identifier);
                const int maxWidth = std::max(
                    minWidth, m_information.columnMaxWidthForColumnWithIdentifier(identifier));
                header->resizeSection(column, std::clamp(int(width), minWidth, maxWidth));
            }
            const QVariant hidden = entry.value(ColumnHiddenKey);
            // A value that is not a bool is ignored, and the column stays shown as set at the
            // start.
            if (hidden.metaType().id() == QMetaType::Bool)
                header->setSectionHidden(column, hidden.toBool());
            header->moveSection(header->visualIndex(column), visual++);
        }
        // Columns the layout does not know follow in the information's order.
        for (int i = 0; i < m_columnIdentifiers.size(); ++i)
            if (i != checkBox && !placed.contains(m_columnIdentifiers[i]))
                header->moveSection(header->visualIndex(i), visual++);
    } else {
        // With nothing remembered, the information decides which columns are shown at first.
        for (int i = 0; i < m_columnIdentifiers.size(); ++i)
            header->setSectionHidden(i,
                                     !m_information.columnIsShownByDefault(m_columnIdentifiers[i]));
    }
    m_applyingLayout = false;
    if (m_columnIdentifiers.contains(sortColumn))
        sortAfterColumnWithIdentifier(sortColumn, ascending);
}

// Hidden columns are included at their visual places, so a stored layout keeps their position for
// when they are shown again.
QStringList SectionedMultiColumnListView::visualColumnOrder() const
{
    QStringList order;
    const QHeaderView *header = m_tableView->horizontalHeader();
    for (int visual = 0; visual < m_columnIdentifiers.size(); ++visual)
        order << m_columnIdentifiers.value(header->logicalIndex(visual));
    return order;
}

// An identifier the list does not have counts as hidden.
bool SectionedMultiColumnListView::isColumnHidden(const QString &identifier) const
{
    const int column = columnForIdentifier(identifier);
    return column < 0 || m_tableView->horizontalHeader()->isSectionHidden(column);
}

void SectionedMultiColumnListView::setColumnHidden(const QString &identifier, bool hidden)
{
    const int column = columnForIdentifier(identifier);
    if (column >= 0)
        m_tableView->horizontalHeader()->setSectionHidden(column, hidden);
    // The configuration keeps what the user chose, so panels and later openings agree.
    const QString option =
        SectionedMultiColumnBaseListViewConfiguration::optionNameForColumn(identifier);
    // The option says shown, the opposite of hidden, so equal values mean it is out of date:
    // hiding a column (true) whose option is still true writes false.
    if (!m_applyingConfiguration && m_viewConfiguration &&
        m_viewConfiguration->hasPropertyName(option) &&
        m_viewConfiguration->value(option).toBool() == hidden)
        m_viewConfiguration->setValue(option, !hidden);
}

int SectionedMultiColumnListView::columnWidth(const QString &identifier) const
{
    const int column = columnForIdentifier(identifier);
    return column < 0 ? 0 : m_tableView->horizontalHeader()->sectionSize(column);
}

void SectionedMultiColumnListView::sortAfterColumnWithIdentifier(const QString &identifier,
                                                                 bool ascending)
{
    const SectionedListObjectAttributeInformation attribute =
        m_information.objectAttributeInformationForColumnWithIdentifier(identifier);
    // A column without an attribute cannot be sorted; the present sort and its indicator then stay
    // as they are.
    if (!m_controller || attribute.isNull())
        return;
    m_sortedColumn = identifier;
    m_sortedAscending = ascending;
    // The direction goes in first, so it is already right when the controller is given the new
    // attribute.
    m_controller->setUseReversedSorting(!ascending);
    m_controller->setCurrentObjectAttributeInformation(attribute);
    // Set here rather than left to the header's own click handling, so the arrow is also right for
    // a remembered or default sort.
    m_tableView->horizontalHeader()->setSortIndicator(
        columnForIdentifier(identifier), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The menu belongs to the parent given, and the caller disposes of it. Without information it is
// empty.
QMenu *SectionedMultiColumnListView::newColumnOptionsMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    if (!m_hasInformation)
        return menu;
    QAction *sections = menu->addAction(L10n::core(
        QStringLiteral("_SectionedList_Options_UseSections"), QStringLiteral("CoreSectionedList")));
    sections->setCheckable(true);
    sections->setChecked(shouldUseSections());
    // The menu can outlive the list, as its parent is the caller's choice; a toggle then does
    // nothing.
    QPointer<SectionedMultiColumnListView> guard(this);
    // Connected after the check mark is set, so that setting it does not count as a choice by the
    // user.
    connect(sections, &QAction::toggled, this, [guard](bool on) {
        if (!guard)
            return;
        // With an option in the configuration the choice is just written there and reaches the
        // table through didChangeValueForPropertyName; without one it is applied directly.
        if (guard->m_viewConfiguration &&
            guard->m_viewConfiguration->hasPropertyName(
                SectionedMultiColumnBaseListViewConfiguration::UseSectionsKey))
            guard->m_viewConfiguration->setValue(
                SectionedMultiColumnBaseListViewConfiguration::UseSectionsKey, on);
        else
            guard->setShouldUseSections(on);
    });
    menu->addSeparator();
    for (const QString &identifier : m_information.columnOrder()) {
        if (identifier == SectionedMultiColumnListInformation::CheckBoxColumnIdentifier)
            continue;
        QAction *column =
            menu->addAction(L10n::core(QStringLiteral("_SectionedList_Column_") + identifier,
                                       QStringLiteral("CoreSectionedList")));
        column->setCheckable(true);
        column->setChecked(!isColumnHidden(identifier));
        connect(column, &QAction::toggled, this, [guard, identifier](bool on) {
            if (!guard)
                return;
            const QString option =
                SectionedMultiColumnBaseListViewConfiguration::optionNameForColumn(identifier);
            // A checked entry means shown, which is how the option stores it; setColumnHidden
            // takes the opposite.
            if (guard->m_viewConfiguration && guard->m_viewConfiguration->hasPropertyName(option))
                guard->m_viewConfiguration->setValue(option, on);
            else
                guard->setColumnHidden(identifier, !on);
        });
    }
    return menu;
}

void SectionedMultiColumnListView::storeTableColumnInformation()
{
    if (!m_hasInformation || m_information.autosaveName().isEmpty() || m_tornDown)
        return;
    QVariantMap layout;
    if (!m_sortedColumn.isEmpty()) {
        layout.insert(SortedColumnKey, m_sortedColumn);
        layout.insert(SortedAscendingKey, m_sortedAscending);
    }
    QVariantList columns;
    const QHeaderView *header = m_tableView->horizontalHeader();
    // The order of the entries is itself the stored column order, which buildColumns follows when
    // it reads them back.
    for (const QString &identifier : visualColumnOrder()) {
        const int column = columnForIdentifier(identifier);
        columns << QVariantMap{{ColumnIdentifierKey, identifier},
                               {ColumnWidthKey, double(float(header->sectionSize(column)))},
                               {ColumnHiddenKey, header->isSectionHidden(column)}};
    }
    layout.insert(ColumnInformationsKey, columns);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Compared first, so the defaults are not written when nothing has changed.
    if (defaults.dictionaryForKey(m_information.autosaveName()) != layout)
        defaults.setObject(m_information.autosaveName(), layout);
}

void SectionedMultiColumnListView::pictureDidArrive()
{
    // Updates coalesce: many pictures arriving at once cost one paint.
    if (!m_tornDown)
        m_tableView->viewport()->update();
}

// Looked up with find, as operator[] would add an empty entry. Null is the answer for a column
// without a painter and for -1, which the hover code relies on when no button is shown.
SectionedMultiColumnListBaseCellView *
SectionedMultiColumnListView::cellViewForColumn(int column) const
{
    const auto it = m_cellViews.find(column);
    return it == m_cellViews.end() ? nullptr : it->second.get();
}

void SectionedMultiColumnListView::updateSectionSpans()
{
    if (!m_connector)
        return;
    // Cleared ahead of the checks below, so that turning sections off also removes the old spans.
    m_tableView->clearSpans();
    const int columns = int(m_columnIdentifiers.size());
    // With a single column there is nothing to join, and the table does not accept a span of one
    // cell.
    if (columns < 2 || !m_controller || !m_controller->usesSections())
        return;
    const QList<SectionedListRowItem> &rows = m_connector->rowsArray();
    // With three columns and sections in rows 0 and 4, these two rows each get one cell that is
    // three columns wide.
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row).isSection())
            m_tableView->setSpan(row, 0, 1, columns);
}

// --- Selection and the controller ---------------------------------------------------------

ObjectList SectionedMultiColumnListView::selectedObjects() const
{
    return m_controller ? m_controller->selectedObjects() : ObjectList();
}

void SectionedMultiColumnListView::setSelectedObjects(const ObjectList &objects)
{
    if (m_controller)
        m_controller->setSelectedObjects(objects);
}

BaseObject *SectionedMultiColumnListView::objectAtRow(int row) const
{
    return m_connector ? m_connector->rowItemAtRow(row).object : nullptr;
}

bool SectionedMultiColumnListView::sectionedListControllerIsAllowedToDeleteObject(
    SectionedListController *, BaseObject *object)
{
    // Without a delegate nothing may be deleted.
    return m_delegate &&
           m_delegate->sectionedMultiColumnListViewIsAllowedToDeleteObject(this, object);
}

void SectionedMultiColumnListView::sectionedListControllerChangedObjects(SectionedListController *)
{
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewChangedObjects(this);
}

void SectionedMultiColumnListView::sectionedListControllerDidSelectObjects(
    SectionedListController *, const ObjectList &objects)
{
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewDidSelectObjects(this, objects);
}

void SectionedMultiColumnListView::selectObjectAfterDoubleClick(int row)
{
    // Null for a row without an object, such as a section row, so a double click there is ignored.
    BaseObject *object = objectAtRow(row);
    if (object && m_delegate)
        m_delegate->sectionedMultiColumnListViewDidDoubleClickObject(this, object);
}

bool SectionedMultiColumnListView::keyPressed(const QString &characters, QAbstractItemView *)
{
    // Return does what a double click does, for the first of the selected rows. Other keys are
    // left to the caller.
    if (characters != QLatin1String("\r") || !m_connector)
        return false;
    const QList<int> rows = m_connector->selectedRows();
    BaseObject *object = rows.isEmpty() ? nullptr : objectAtRow(rows.first());
    if (!object)
        return false;
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewDidDoubleClickObject(this, object);
    // The key counts as used once there is an object, even if no delegate took it.
    return true;
}

bool SectionedMultiColumnListView::aquaSelectionContextualTableViewPerformDeleteAction(
    QAbstractItemView *)
{
    const ObjectList selected = selectedObjects();
    // Needs all four: deletion allowed, a delegate, its support for deleting and a selection. The
    // answer is false in each case, also after the delegate was asked to delete.
    if (m_allowsDeletion && m_delegate && m_delegate->implementsDeleteObjects() &&
        !selected.empty())
        m_delegate->sectionedMultiColumnListViewDeleteObjects(this, selected);
    return false;
}

QMenu *SectionedMultiColumnListView::menuForSelectedObjects(const QVariantList &)
{
    // The controller's selection is used, not the list passed in.
    return m_delegate ? m_delegate->sectionedMultiColumnListViewMenuForSelectedObjects(
                            this, selectedObjects())
                      : nullptr;
}

std::optional<QVariantList> SectionedMultiColumnListView::selectedObjectsForContextualMenu()
{
    // With nothing selected the answer is an empty list, not an empty optional.
    QVariantList objects;
    for (BaseObject *o : selectedObjects())
        objects << QVariant::fromValue(o);
    return objects;
}

// --- Check boxes --------------------------------------------------------------------------

void SectionedMultiColumnListView::setCheckedObjects(const QSet<BaseObject *> &objects)
{
    // An unchanged set sends no message, so a delegate that sets the same objects again from its
    // own handler does not start a loop.
    if (objects == m_checkedObjects)
        return;
    m_checkedObjects = objects;
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewChangedCheckedObjects(this);
    m_tableView->viewport()->update();
}

void SectionedMultiColumnListView::checkAllObjects()
{
    QSet<BaseObject *> all;
    // Without a controller the set stays empty, and the call then unchecks everything.
    if (m_controller)
        for (BaseObject *o : m_controller->allObjectsInList())
            all.insert(o);
    setCheckedObjects(all);
}

void SectionedMultiColumnListView::uncheckAllObjects()
{
    setCheckedObjects({});
}

// Called by the check box cell when it is clicked. The delegate is told, but no repaint is asked
// for here; handleClickInCell does that once the cell has reported the click as used.
void SectionedMultiColumnListView::changedCheckBoxStateToForObject(bool state, BaseObject *object)
{
    if (!object)
        return;
    if (state)
        m_checkedObjects.insert(object);
    else
        m_checkedObjects.remove(object);
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewChangedCheckedObjects(this);
}

// --- Scrolling ----------------------------------------------------------------------------

QPoint SectionedMultiColumnListView::currentScrollPosition() const
{
    return QPoint(m_tableView->horizontalScrollBar()->value(),
                  m_tableView->verticalScrollBar()->value());
}

void SectionedMultiColumnListView::setCurrentScrollPosition(const QPoint &position)
{
    // Negative positions are ignored, and so is a call made while the table has no size to scroll
    // in.
    if (position.x() < 0 || position.y() < 0 || m_tableView->size().isEmpty())
        return;
    m_tableView->horizontalScrollBar()->setValue(position.x());
    m_tableView->verticalScrollBar()->setValue(position.y());
}

void SectionedMultiColumnListView::setContentInsets(const QMargins &insets)
{
    if (insets == m_contentInsets)
        return;
    // Taken before the old insets are overwritten. A top inset going from 10 to 30 gives 20, and a
    // scroll value of 100 after the insets are set then becomes 80.
    const int topChange = insets.top() - m_contentInsets.top();
    m_contentInsets = insets;
    PlatformAdditions::setContentInsetsAndAdjustTopScrollPosition(m_tableView, insets);
    if (topChange != 0)
        m_tableView->verticalScrollBar()->setValue(m_tableView->verticalScrollBar()->value() -
                                                   topChange);
}

void SectionedMultiColumnListView::didScrollToPosition(QTableView *, const QPoint &origin)
{
    if (m_delegate)
        m_delegate->sectionedMultiColumnListViewDidScrollToPosition(this, origin);
}

// --- Hover and the options button ---------------------------------------------------------

void SectionedMultiColumnListView::hoverMovedToRowAndColumn(int row, int column)
{
    // The last button is hidden before anything else, since its painter is shared by the whole
    // column.
    if (SectionedMultiColumnListBaseCellView *old = cellViewForColumn(m_optionsColumn))
        old->hideOptionsButton();
    // Reset before the checks, so each early return leaves the list without an options cell.
    m_optionsRow = m_optionsColumn = -1;
    BaseObject *object = objectAtRow(row);
    const QString identifier = m_columnIdentifiers.value(column);
    SectionedMultiColumnListBaseCellView *cell = cellViewForColumn(column);
    // The delegate is asked last, for a real object in a column that has a painter.
    if (!object || !cell || !m_delegate ||
        !m_delegate->shouldShowOptionsButtonForObject(object, row, identifier, this))
        return;
    m_optionsRow = row;
    m_optionsColumn = column;
    // No callback is given: handleClickInCell recognises the click and calls the delegate itself.
    cell->showOptionsButtonWithClickedCallback({});
}

// Tries the options button first and the check box second, and answers whether one of them used
// the click. The point is relative to the cell. A row without an object, such as a section row,
// uses no clicks.
bool SectionedMultiColumnListView::handleClickInCell(int row, int column, const QPoint &inCell,
                                                     const QSize &cellSize, bool *freezeTracking)
{
    SectionedMultiColumnListBaseCellView *cell = cellViewForColumn(column);
    BaseObject *object = objectAtRow(row);
    if (!cell || !object)
        return false;
    if (row == m_optionsRow && column == m_optionsColumn && cell->isOptionsButtonShown() &&
        cell->optionsButtonRectInCell(cellSize).contains(inCell) && m_delegate) {
        // Set before the delegate is called: a completion that runs at once clears it again,
        // whereas setting it afterwards would leave the hover frozen.
        if (freezeTracking)
            *freezeTracking = true;
        // A small anchor over the button, for the host's popover.
        const QRect button = cell->optionsButtonRectInCell(cellSize).translated(
            m_tableView->visualRect(m_tableView->model()->index(row, column)).topLeft());
        auto *anchor = new QWidget(m_tableView->viewport());
        anchor->setGeometry(button);
        // Lets the mouse through to the viewport, so the anchor does not block the cell below it.
        anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
        anchor->show();
        // The completion may run long after this method has returned, when the list or the anchor
        // may already be gone; each is checked separately.
        QPointer<SectionedMultiColumnListView> guard(this);
        QPointer<QWidget> anchorGuard(anchor);
        m_delegate->handleOptionsButtonClicked(
            anchor, object, row, m_columnIdentifiers.value(column), this, [guard, anchorGuard] {
                if (anchorGuard)
                    anchorGuard->deleteLater();
                if (guard && guard->m_tableView)
                    guard->m_tableView->unfreezeTracking();
            });
        return true;
    }
    if (auto *box = dynamic_cast<SectionedMultiColumnListCheckBoxCellView *>(cell)) {
        // The painter holds the row it was last configured for, which need not be the clicked one;
        // without this the click could toggle another row's object.
        box->configureCellViewInSectionedMultiColumnListView(this, QVariant::fromValue(object), {});
        if (box->mouseClicked(inCell, cellSize)) {
            // The repaint reads the new state back from the checked objects.
            m_tableView->viewport()->update();
            return true;
        }
    }
    return false;
}
