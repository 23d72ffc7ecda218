/*
 * Shows a sectioned list of database objects in a table by joining a controller, a table view and
 * a connector between them. The controller holds the objects, the selection and the grouping, the
 * connector turns its state into table rows, and the item delegate paints each row by configuring
 * a shared cell for it. User actions and controller callbacks arrive here and are passed on to the
 * view's own delegate, which may be absent, so each use of it is guarded. Construction wires the
 * parts in a fixed order and teardown() takes them apart once.
 */
#include "SectionedListView.h"

#include "SectionedListBaseMediaCellView.h"
#include "SectionedListBaseObjectCellView.h"
#include "SectionedListEventCellView.h"
#include "SectionedListPersonGroupCellView.h"
#include "SectionedListStoryCellView.h"
#include "SectionedListToDoCellView.h"
#include "SectionedListFamilyCellView.h"
#include "SectionedListPersonCellView.h"
#include "SectionedListPlaceCellView.h"
#include "SectionedListSectionCellView.h"
#include "SectionedListSectionRowView.h"
#include "SectionedListSourceCellView.h"
#include "SectionedListTableViewConnector.h"
#include "SectionedListViewDelegateProtocol.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "controls/AquaSelectionItemDelegate.h"
#include "core/dates/DateParser.h"
#include "core/lists/SectionedListController.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The constructor observes this default, so a change of it repaints the rows.
const QString FaceDetectionDefaultsKey = QStringLiteral("EditUseVisionForFaceDetection");
}

// Paints every row with the list's cells: header rows with the section cell over the group
// background, object rows with the entity's cell and the separator below all but the last row.
class SectionedListView::ItemDelegate : public AquaSelectionItemDelegate
{
public:
    // The table must exist before this is constructed, because its pointer goes straight to the
    // base class. The key look is asked for through a function, so it is read at the time of use
    // and follows focus changes.
    explicit ItemDelegate(SectionedListView *view)
        : AquaSelectionItemDelegate(
              view->m_tableView, [view] { return view->m_tableView->selectionUsesKeyLook(); },
              [] { return QColor(); })
        , m_view(view)
    {
    }

    // Prepares one of the two shared cells for a row. The pointer stays owned by the view, and its
    // content holds only until the next call configures the same cell for another row, so use it
    // at once. Returns null before the connector exists and for a row without section or object.
    SectionedListBaseCellView *configuredCell(const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
    {
        SectionedListTableViewConnector *connector = m_view->m_connector.get();
        if (!connector)
            return nullptr;
        const SectionedListRowItem item = connector->rowItemAtRow(index.row());
        SectionedListBaseCellView *cell = nullptr;
        if (item.isSection()) {
            // The size goes in before the content, because configuring a cell can end with its
            // layout, which reads the size; the to-do cell does so.
            m_view->m_sectionCell->setFrameSize(option.rect.size());
            cell = m_view->sectionTableCellViewForSection(m_view->m_tableView, item.section);
        } else if (item.object) {
            const bool selected = option.state & QStyle::State_Selected;
            m_view->m_objectCell->setFrameSize(option.rect.size());
            // Emphasis needs both a selected row and a table that shows its key look; a selected
            // row in a table without it keeps the normal text colour.
            m_view->m_objectCell->setBackgroundStyle(selected &&
                                                     m_view->m_tableView->selectionUsesKeyLook());
            cell = m_view->tableCellViewForObject(m_view->m_tableView, item.object);
            if (cell)
                cell->setDrawSeparator(m_view->rowDrawsSeparator(index.row()));
        }
        return cell;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        SectionedListTableViewConnector *connector = m_view->m_connector.get();
        if (!connector)
            return;
        const SectionedListRowItem item = connector->rowItemAtRow(index.row());
        if (item.isSection()) {
            // The group background is drawn before the cell, which would otherwise be covered by
            // it.
            SectionedListSectionRowView row;
            row.setHighlighted(item.section->highlighted());
            row.drawBackgroundInRect(*painter, option.rect, m_view->m_tableView);
        }
        SectionedListBaseCellView *cell = configuredCell(option, index);
        if (!cell)
            return;
        // Read after configuredCell(), which sets the emphasis for this row; before it the shared
        // cell would still answer for the row configured last. Header rows keep the label colour
        // even when selected.
        QColor text = CommonColorsHelper::labelColor();
        if (!item.isSection() && cell->isEmphasized())
            text = Qt::white;
        cell->paint(*painter, option.rect, text);
    }

    // The width is 0 because the column stretches over the table. The height of 10 only bridges
    // the time before the connector exists, as the delegate is installed first.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        SectionedListTableViewConnector *connector = m_view->m_connector.get();
        return QSize(0, connector ? connector->heightOfRowAtRow(index.row()) : 10);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return AquaSelectionItemDelegate::helpEvent(event, view, option, index);
        // The shared cell may hold any other row by now, so it is configured again for the hovered
        // one before it is asked.
        SectionedListBaseCellView *cell = configuredCell(option, index);
        // The position is made relative to the row: a pointer at y = 130 over a row starting at y
        // = 96 asks the cell about y = 34.
        const QString tip =
            cell ? cell->toolTipAt(event->pos() - option.rect.topLeft()) : QString();
        // Without a tip the one on screen is hidden, and true is still returned, so the base class
        // does not get to show a tip of its own.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }

private:
    SectionedListView *m_view;
};

// Chooses the cell class for an entity by a case sensitive comparison of its name. A name that
// matches no case gives a null class, which create() answers with a null view.
SectionedListCellViewClass
SectionedListView::sectionedListCellViewClassForEntityName(const QString &name)
{
    if (name == QLatin1String("Person"))
        return SectionedListCellViewClass::of<SectionedListPersonCellView>();
    if (name == QLatin1String("Family"))
        return SectionedListCellViewClass::of<SectionedListFamilyCellView>();
    if (name == QLatin1String("Place"))
        return SectionedListCellViewClass::of<SectionedListPlaceCellView>();
    if (name == QLatin1String("Source"))
        return SectionedListCellViewClass::of<SectionedListSourceCellView>();
    if (name == QLatin1String("Event") || name == QLatin1String("PersonEvent") ||
        name == QLatin1String("FamilyEvent"))
        return SectionedListCellViewClass::of<SectionedListEventCellView>();
    if (name == QLatin1String("ToDo"))
        return SectionedListCellViewClass::of<SectionedListToDoCellView>();
    if (name == QLatin1String("Story"))
        return SectionedListCellViewClass::of<SectionedListStoryCellView>();
    if (name == QLatin1String("PersonGroup"))
        return SectionedListCellViewClass::of<SectionedListPersonGroupCellView>();
    if (name == QLatin1String("BaseMedia") || name.startsWith(QLatin1String("Media")))
        return SectionedListCellViewClass::of<SectionedListBaseMediaCellView>();
    if (name == QLatin1String("BaseObject") || name == QLatin1String("MediaContainer") ||
        name == QLatin1String("SourceContainer") || name == QLatin1String("PersonFact") ||
        name == QLatin1String("SourceRepository") || name == QLatin1String("StorySection"))
        return SectionedListCellViewClass::of<SectionedListBaseObjectCellView>();
    return {};
}

// Picks the cell class from the entity name; the overload below takes one from the caller instead
// and does the checks for both.
std::unique_ptr<SectionedListView> SectionedListView::create(
    const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations,
    const QString &entityName, bool inObjectMode, ManagedObjectContext *managedObjectContext,
    QWidget *parent)
{
    return create(objectAttributeInformations, entityName, inObjectMode,
                  sectionedListCellViewClassForEntityName(entityName), managedObjectContext,
                  parent);
}

std::unique_ptr<SectionedListView> SectionedListView::create(
    const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations,
    const QString &entityName, bool inObjectMode,
    const SectionedListCellViewClass &sectionedListCellViewClass,
    ManagedObjectContext *managedObjectContext, QWidget *parent)
{
    // The constructor creates cells and a controller without checking either value, so both are
    // checked here and callers must expect null.
    if (sectionedListCellViewClass.isNull() || !managedObjectContext)
        return nullptr;
    // With a parent, Qt deletes the view along with that parent as well, so the holder of the
    // pointer has to destroy or release it before the parent goes.
    return std::unique_ptr<SectionedListView>(
        new SectionedListView(objectAttributeInformations, entityName, inObjectMode,
                              sectionedListCellViewClass, managedObjectContext, parent));
}

SectionedListView::SectionedListView(
    const QList<SectionedListObjectAttributeInformation> &informations, const QString &entityName,
    bool inObjectMode, const SectionedListCellViewClass &cellClass, ManagedObjectContext *context,
    QWidget *parent)
    : QWidget(parent)
    , m_cellClass(cellClass)
{
    // An empty list from the caller is replaced by the defaults of the cell class, if it offers
    // any. The first entry becomes the current one; if the list is still empty, no current one is
    // set.
    QList<SectionedListObjectAttributeInformation> infos = informations;
    if (infos.isEmpty() && m_cellClass.defaultObjectAttributeInformations)
        infos = m_cellClass.defaultObjectAttributeInformations();
    m_controller = std::make_unique<SectionedListController>(
        context, entityName,
        inObjectMode ? SectionedListController::ObjectListControllerMode
                     : SectionedListController::FetchListControllerMode,
        infos);
    m_controller->setDelegate(this);
    m_controller->setSelectionDelegate(this);
    if (!infos.isEmpty())
        m_controller->setCurrentObjectAttributeInformation(infos.first());

    // One cell for objects and one for headers serve every row. They are made before the table is
    // connected, because rows are painted and measured through this view from then on.
    m_objectCell = m_cellClass.create();
    m_sectionCell = std::make_unique<SectionedListSectionCellView>();

    m_tableView = new AquaSelectionContextualTableView(this);
    m_tableView->setUseAlternateColorIfNotFirstResponder(false);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    // Fixed mode keeps the user and the content from changing row heights. The minimum of 1 keeps
    // the style's own minimum from enlarging rows that are meant to be lower.
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    m_tableView->verticalHeader()->setDefaultSectionSize(m_cellClass.cellHeight);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection mode also is the stored value of allowsMultipleSelection(), so lists start
    // with single selection.
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setWordWrap(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFocusPolicy(Qt::StrongFocus);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setKeyboardDelegate(this);
    m_tableView->setContextualMenuDelegate(this);
    m_tableView->setShowEmptyListInformativeStringBorder(false);
    m_tableView->setItemDelegate(new ItemDelegate(this));
    // Passing this as the context ends the connection when the view is destroyed.
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { selectObjectAfterDoubleClick(index.row()); });

    // The order counts: the connector needs the finished table, and it gets this view as its
    // delegate before the controller learns of it, so that cells and row heights can be answered
    // as soon as the controller pushes rows.
    m_connector = std::make_unique<SectionedListTableViewConnector>(m_tableView);
    m_connector->setSectionedListTableViewConnectorDelegate(this);
    m_controller->setListConnector(m_connector.get());

    // None of these three changes alters the rows, only how they look, so a repaint is enough. All
    // are registered under this, which is the key teardown() uses to remove them.
    UserDefaults::standardUserDefaults().addObserver(
        this, FaceDetectionDefaultsKey,
        [this](const QString &, const QVariant &) { reloadTable(); });
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { reloadTable(); });
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::DisplayedDatesDidChangeNotificationName,
        [this](const Notification &) { reloadTable(); });
    // Covers the observers in both the user defaults and the notification center, despite its
    // name.
    m_userDefaultObserversAdded = true;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

SectionedListView::~SectionedListView()
{
    // Runs while the members are still alive. The table is a child widget and is deleted later, by
    // the QWidget destructor, so the connector and the controller are gone before it.
    teardown();
}

// May be called ahead of the destructor and more than once. The parts are told to stop but not
// deleted, so the pointers to them stay valid until the view itself is destroyed.
void SectionedListView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, so a call that comes back here during the steps below returns at
    // once, and reloadTable() does nothing from now on.
    m_tornDown = true;
    if (m_controller)
        m_controller->teardown(); // tears down the connector too
    if (m_connector)
        m_connector->teardown();
    if (m_tableView)
        m_tableView->teardown();
    if (m_userDefaultObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        NotificationCenter::defaultCenter().removeObserver(this);
        m_userDefaultObserversAdded = false;
    }
    // Cleared last, so callbacks the controller makes while it is torn down can still reach the
    // delegate; later ones find null and fall back to their defaults.
    m_delegate = nullptr;
}

void SectionedListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void SectionedListView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours and fonts are read when a row is painted, so the visible rows have to be painted
    // again after these changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        reloadTable();
}

// Repaints instead of rebuilding: the viewport update makes the item delegate configure the cell
// again for each visible row, then the controller's selection is applied to the table again. Rows
// and their heights stay as they are, so this does not serve for changes to the objects. Does
// nothing until the connector exists and after teardown.
void SectionedListView::reloadTable()
{
    if (m_tornDown || !m_connector)
        return;
    m_tableView->viewport()->update();
    m_connector->updateSelection();
}

// Flags and forwarding

void SectionedListView::setAllowsDragAndDrop(bool on)
{
    // The controller reads this flag through sectionedListControllerShouldAllowDragAndDrop, while
    // the calls below set up the table, so both have to change together.
    m_allowsDragAndDrop = on;
    m_tableView->setDragEnabled(on);
    m_tableView->setAcceptDrops(on);
    // In a scroll area the drag events arrive at the viewport, so it has to accept drops as well
    // as the table.
    m_tableView->viewport()->setAcceptDrops(on);
    m_tableView->setDropIndicatorShown(false);
    m_tableView->setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

void SectionedListView::setShowFamilySearchInformation(bool on)
{
    // An unchanged value causes no repaint.
    if (m_showFamilySearchInformation == on)
        return;
    m_showFamilySearchInformation = on;
    reloadTable();
}

bool SectionedListView::shouldUseSections() const
{
    return m_controller->shouldUseSections();
}

void SectionedListView::setShouldUseSections(bool on)
{
    // Grouping is kept by the controller alone; this view holds no copy that could differ from it.
    m_controller->setShouldUseSections(on);
}

// Read from the table's selection mode instead of a separate flag, so the answer given to the
// controller matches what the table lets the user do.
bool SectionedListView::allowsMultipleSelection() const
{
    return m_tableView->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void SectionedListView::setAllowsMultipleSelection(bool on)
{
    m_tableView->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

ObjectList SectionedListView::selectedObjects() const
{
    // The selection comes from the controller, not from the table; objectsSelectedInTableView()
    // asks the table.
    return m_controller->selectedObjects();
}

void SectionedListView::setSelectedObjects(const ObjectList &objects)
{
    m_controller->setSelectedObjects(objects);
}

ObjectList SectionedListView::objects() const
{
    return m_controller->objects();
}

void SectionedListView::setObjects(const ObjectList &objects)
{
    m_controller->setObjects(objects);
}

ObjectList SectionedListView::allObjectsInList() const
{
    return m_controller->allObjectsInList();
}

const std::vector<Predicate> &SectionedListView::additionalFetchPredicates() const
{
    return m_controller->additionalFetchPredicates();
}

void SectionedListView::setAdditionalFetchPredicates(const std::vector<Predicate> &predicates)
{
    m_controller->setAdditionalFetchPredicates(predicates);
}

const std::vector<Predicate> &SectionedListView::additionalFilterPredicates() const
{
    return m_controller->additionalFilterPredicates();
}

void SectionedListView::setAdditionalFilterPredicates(const std::vector<Predicate> &predicates)
{
    m_controller->setAdditionalFilterPredicates(predicates);
}

const SectionedListObjectAttributeInformation &
SectionedListView::currentObjectAttributeInformation() const
{
    return m_controller->currentObjectAttributeInformation();
}

void SectionedListView::setCurrentObjectAttributeInformation(
    const SectionedListObjectAttributeInformation &info)
{
    m_controller->setCurrentObjectAttributeInformation(info);
}

void SectionedListView::setEmptyListInformativeString(const QString &text)
{
    // The controller writes to the same text through
    // sectionedListControllerChangeEmptyListInformativeStringTo, so the last call of the two wins.
    m_tableView->setEmptyListInformativeString(text);
}

// Gives row items rather than objects, so a selected header row can be among them when section
// selection is allowed.
QList<SectionedListRowItem> SectionedListView::objectsSelectedInTableView() const
{
    return m_connector ? m_connector->objectsSelectedInTableView() : QList<SectionedListRowItem>();
}

bool SectionedListView::rowDrawsSeparator(int row) const
{
    // Rules out the last row and rows out of range in one test. With 5 rows, rows 0 to 3 pass and
    // row 4 does not; with no rows the limit is -1 and nothing passes. Header rows that pass are
    // then turned down below.
    if (!m_connector || row < 0 || row >= m_connector->numberOfRows() - 1)
        return false;
    return !m_connector->rowItemAtRow(row).isSection();
}

// User actions

void SectionedListView::selectObjectAfterDoubleClick(int clickedRow)
{
    // The delegate states whether it handles double clicks, and without that the row is not even
    // looked up.
    if (!m_delegate || !m_delegate->implementsDidDoubleClickObject() || !m_connector)
        return;
    const SectionedListRowItem item = m_connector->rowItemAtRow(clickedRow);
    // Covers header rows and also a row number outside the table, for which the connector gives a
    // null item.
    if (item.isSection() || !item.object)
        return;
    m_delegate->sectionedListViewDidDoubleClickObject(this, item.object);
}

// Lets the Return key open an object just as a double click does. True is returned only when the
// delegate was called; in the other cases the key is reported as not handled.
bool SectionedListView::keyPressed(const QString &characters, QAbstractItemView *)
{
    if (characters != QLatin1String("\r") || !m_delegate ||
        !m_delegate->implementsDidDoubleClickObject() || !m_connector)
        return false;
    const QList<int> rows = m_connector->selectedRows();
    if (rows.isEmpty())
        return false;
    // With several rows selected only the first one is opened, and if that is a header row nothing
    // is.
    const SectionedListRowItem item = m_connector->rowItemAtRow(rows.first());
    if (item.isSection() || !item.object)
        return false;
    m_delegate->sectionedListViewDidDoubleClickObject(this, item.object);
    return true;
}

bool SectionedListView::aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *)
{
    // Always consumed, so the table never handles the delete keys itself.
    if (m_allowsDeletion && !m_runInReadOnlyMode && m_delegate &&
        m_delegate->implementsDeleteObjects()) {
        const ObjectList selected = m_controller->selectedObjects();
        // The delegate is never asked to delete an empty selection.
        if (!selected.empty())
            m_delegate->sectionedListViewDeleteObjects(this, selected);
    }
    return true;
}

// The optional always holds a list, which is empty when nothing is selected. The variants carry
// plain pointers, so they are valid only as long as the objects live.
std::optional<QVariantList> SectionedListView::selectedObjectsForContextualMenu()
{
    QVariantList list;
    for (BaseObject *object : m_controller->selectedObjects())
        list << QVariant::fromValue(object);
    return list;
}

QMenu *SectionedListView::menuForSelectedObjects(const QVariantList &)
{
    // Read-only mode gives no menu at all, even if the delegate would offer one.
    if (m_runInReadOnlyMode || !m_delegate)
        return nullptr;
    // The argument is ignored and the selection is read from the controller again, which gives the
    // delegate typed objects without unpacking the variants.
    return m_delegate->sectionedListViewMenuForSelectedObjects(this,
                                                               m_controller->selectedObjects());
}

// Cells

SectionedListBaseCellView *
SectionedListView::sectionTableCellViewForSection(QTableView *, SectionedListSection *section)
{
    // Overwrites the content of the shared header cell; the caller must be done with the previous
    // section by then.
    m_sectionCell->sectionedListViewConfigureCellViewWithObject(
        this, SectionedListRowItem::forSection(section));
    return m_sectionCell.get();
}

// Refills the shared object cell and returns it, still owned by this view. Frame size and emphasis
// are not touched here; the item delegate sets them before it calls.
SectionedListBaseCellView *SectionedListView::tableCellViewForObject(QTableView *,
                                                                     BaseObject *object)
{
    m_objectCell->sectionedListViewConfigureCellViewWithObject(
        this, SectionedListRowItem::forObject(object));
    return m_objectCell.get();
}

int SectionedListView::heightOfSectionRow()
{
    return SectionedListSectionCellView::cellHeight();
}

int SectionedListView::heightOfRow()
{
    // The same value the constructor gives the vertical header as its default, so object rows and
    // rows without a height of their own agree.
    return m_cellClass.cellHeight;
}

// Controller delegates

bool SectionedListView::sectionedListControllerAllowsDeletion(SectionedListController *)
{
    return m_allowsDeletion;
}

bool SectionedListView::sectionedListControllerIsAllowedToDeleteObject(SectionedListController *,
                                                                       BaseObject *object)
{
    // Without a delegate the answer is no, so deleting an object needs explicit consent.
    return m_delegate && m_delegate->sectionedListViewIsAllowedToDeleteObject(this, object);
}

bool SectionedListView::sectionedListControllerShouldAllowDragAndDrop(SectionedListController *)
{
    return m_allowsDragAndDrop;
}

void SectionedListView::droppedObjectsOnListFromSectionedListController(const ObjectList &objects,
                                                                        SectionedListController *)
{
    // From here on only the delegate acts on the dropped objects; without one the call has no
    // effect in this view.
    if (m_delegate)
        m_delegate->droppedObjectsOnSectionedListView(objects, this);
}

void SectionedListView::sectionedListControllerChangedObjects(SectionedListController *)
{
    if (m_delegate)
        m_delegate->sectionedListViewChangedObjects(this);
}

QStringList SectionedListView::sectionedListControllerRequestsSectionKeysForObject(
    SectionedListController *controller, BaseObject *object)
{
    // Section keys are supplied only for this view's own controller. Another controller, or a
    // missing delegate, gets an empty list.
    if (controller != m_controller.get() || !m_delegate)
        return {};
    return m_delegate->sectionedListViewRequestsSectionKeysForObject(this, object);
}

QString SectionedListView::sectionedListControllerRequestsSectionNameForSectionKey(
    SectionedListController *controller, const QString &sectionKey)
{
    // Follows the same rule as the keys and gives a null string when there is nobody to ask.
    if (controller != m_controller.get() || !m_delegate)
        return {};
    return m_delegate->sectionedListViewRequestsSectionNameForSectionKey(this, sectionKey);
}

bool SectionedListView::sectionedListControllerRequestsSectionHighlightedForSectionKey(
    SectionedListController *controller, const QString &sectionKey)
{
    // Without an answer from the delegate a section is not highlighted, which is what the item
    // delegate reads when it paints the header background.
    if (controller != m_controller.get() || !m_delegate)
        return false;
    return m_delegate->sectionedListViewRequestsSectionHighlightedForSectionKey(this, sectionKey);
}

bool SectionedListView::sectionedListControllerShouldAllowEmptySelection(SectionedListController *)
{
    // Kept apart from m_preventEmptySelection, which answers a different question of the
    // controller; setting one does not change the other.
    return m_allowsEmptySelection;
}

bool SectionedListView::sectionedListControllerShouldAllowMultiSelection(SectionedListController *)
{
    return allowsMultipleSelection();
}

bool SectionedListView::sectionedListControllerShouldAllowSectionSelection(
    SectionedListController *)
{
    return m_allowsSectionSelection;
}

bool SectionedListView::sectionedListControllerShouldPreventEmptySelection(
    SectionedListController *)
{
    return m_preventEmptySelection;
}

void SectionedListView::sectionedListControllerDidSelectObjects(SectionedListController *,
                                                                const ObjectList &objects)
{
    // Passes on the objects the controller reports instead of reading the selection again, so the
    // delegate sees the list this message is about.
    if (m_delegate)
        m_delegate->sectionedListViewDidSelectObjects(this, objects);
}

QString SectionedListView::noObjectsInformativeString(SectionedListController *)
{
    // The text belongs to the delegate; without one the controller receives a null string.
    return m_delegate ? m_delegate->noObjectsInformativeString(this) : QString();
}

void SectionedListView::sectionedListControllerChangeEmptyListInformativeStringTo(
    SectionedListController *, const QString &text)
{
    // Lets the controller replace the empty list text, including one set earlier through
    // setEmptyListInformativeString().
    m_tableView->setEmptyListInformativeString(text);
}
