/*
 * Shows a batch of places and place details in a list beside a lookup view for the selected one,
 * so coordinates can be assigned one after another. The batch controller owns the objects' order,
 * the queries and the selection; the sheet follows it through delegate calls and sends clicks in
 * the list back to it. The lookup controller's state decides whether the search area or the
 * database download area is visible, and querying starts once it is ready. Work begins in
 * loadNibNamed, then sheetWillAppear registers for state changes and applies the current state;
 * teardown unregisters again.
 */
#include "BatchPlaceLookupSheet.h"

#include "BatchPlaceLookupSheetCellView.h"
#include "PlaceSheetBottomBar.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "core/model/Place.h"
#include "platform/L10n.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString lookupText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

} // namespace

// The rows of the batch: one per object, drawn and measured by one cell view.
class BatchPlaceLookupSheetListModel : public QAbstractListModel
{
public:
    explicit BatchPlaceLookupSheetListModel(BatchPlaceLookupSheet *sheet)
        : QAbstractListModel(sheet)
        , m_sheet(sheet)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat, so a valid parent has no rows. The count is read from the controller
        // each time, and the views learn of a different list only through reload().
        PlaceLookupBatchQueryController *batch = m_sheet->placeLookupBatchQueryController();
        return parent.isValid() || !batch ? 0 : int(batch->combinedPlaceAndPlaceDetailsToQueryCoordinates().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The delegate paints rows without this text; it serves accessibility and type-to-find in
        // the list.
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) {
            BaseObject *object = objectAt(index.row());
            return object ? QVariant(PlaceLookupBatchQueryController::searchNameForPlaceOrPlaceDetail(object)) : QVariant();
        }
        return {};
    }
    BaseObject *objectAt(int row) const
    {
        PlaceLookupBatchQueryController *batch = m_sheet->placeLookupBatchQueryController();
        // Answers null for a row outside the list, which callers use as "no object".
        if (!batch || row < 0 || row >= rowCount())
            return nullptr;
        return batch->combinedPlaceAndPlaceDetailsToQueryCoordinates()[size_t(row)];
    }
    int rowOf(BaseObject *object) const
    {
        PlaceLookupBatchQueryController *batch = m_sheet->placeLookupBatchQueryController();
        if (!batch || !object)
            return -1;
        // A linear search that gives the first match, or -1 for null or an object outside the
        // batch.
        const ObjectList &objects = batch->combinedPlaceAndPlaceDetailsToQueryCoordinates();
        const auto it = std::find(objects.begin(), objects.end(), object);
        return it == objects.end() ? -1 : int(it - objects.begin());
    }
    void rowChanged(int row)
    {
        // The height goes before the signal, so a view that measures in response cannot pick up
        // the old one. The row must be valid.
        m_heights.remove(objectAt(row));
        emit dataChanged(index(row), index(row));
    }
    void reload()
    {
        m_heights.clear();
        beginResetModel();
        endResetModel();
    }
    // Measured heights by object and width: a relayout of the list measures only changed rows.
    int cachedHeight(BaseObject *object, int width) const
    {
        // One width is kept per object. With 300 stored, a request for 340 answers -1, and the new
        // measurement then replaces the old entry.
        const auto it = m_heights.constFind(object);
        return it != m_heights.constEnd() && it->first == width ? it->second : -1;
    }
    void cacheHeight(BaseObject *object, int width, int height) const { m_heights.insert(object, {width, height}); }

private:
    BatchPlaceLookupSheet *m_sheet;
    // Mutable because sizeHint, which is const, stores its measurements here.
    mutable QHash<BaseObject *, std::pair<int, int>> m_heights;
};

// Draws and measures every row with one cell widget that does not appear on screen itself. The
// cell keeps the content of the last row it served, so its object must be set before each use.
class BatchPlaceLookupSheetCellDelegate : public QStyledItemDelegate
{
public:
    BatchPlaceLookupSheetCellDelegate(BatchPlaceLookupSheet *sheet, BatchPlaceLookupSheetListModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_cell(QRect(0, 0, 300, 60), sheet)
    {
        m_cell.setAttribute(Qt::WA_DontShowOnScreen);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        BaseObject *object = m_model->objectAt(index.row());
        // An option without a width is measured at 300 and a narrow one at no less than 100: 0
        // gives 300, 40 gives 100, 340 stays 340.
        const int width = std::max(100, option.rect.width() > 0 ? option.rect.width() : 300);
        int height = m_model->cachedHeight(object, width);
        if (height < 0) {
            m_cell.setObjectValue(object);
            height = m_cell.requiredHeightForWidth(width);
            m_model->cacheHeight(object, width, height);
        }
        return QSize(width, height);
    }
    // Rows whose height may have changed are laid out again together, a few times a second.
    void noteHeightsChanged()
    {
        // The first call starts a 150 ms timer and later calls in that time join it, so ten
        // results arriving together cause one layout. Signalling row 0 is enough, because the list
        // view answers by laying out all items; unchanged rows then take their cached heights.
        if (m_relayoutPending)
            return;
        m_relayoutPending = true;
        QTimer::singleShot(150, this, [this] {
            m_relayoutPending = false;
            if (m_model->rowCount() > 0)
                emit sizeHintChanged(m_model->index(0));
        });
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class paints with an invalid index and no text, which leaves just the
        // background and selection of the row.
        QStyleOptionViewItem background = option;
        background.text.clear();
        QStyledItemDelegate::paint(painter, background, QModelIndex());
        m_cell.resize(option.rect.size());
        m_cell.setObjectValue(m_model->objectAt(index.row()));
        QPalette palette = m_cell.palette();
        if (option.state & QStyle::State_Selected)
            palette.setColor(QPalette::WindowText, option.palette.color(QPalette::HighlightedText));
        m_cell.setPalette(palette);
        painter->save();
        // The cell renders from its own origin, so the painter is moved to the row's corner.
        // DrawChildren leaves out the cell's window background, which would cover the selection
        // painted above.
        painter->translate(option.rect.topLeft());
        m_cell.render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->restore();
    }

private:
    BatchPlaceLookupSheetListModel *m_model;
    mutable BatchPlaceLookupSheetCellView m_cell;
    bool m_relayoutPending = false;
};

BatchPlaceLookupSheet::BatchPlaceLookupSheet(std::unique_ptr<PlaceLookupBatchQueryController> controller,
                                             PlaceLookupController *lookupController, QObject *parent)
    : BaseSheet(parent)
    , m_batch(std::move(controller))
    , m_lookup(lookupController ? lookupController : PlaceLookupController::sharedPlaceLookupController())
{
    if (m_batch)
        m_batch->setDelegate(this);
}

BatchPlaceLookupSheet::~BatchPlaceLookupSheet()
{
    teardown();
}

QString BatchPlaceLookupSheet::titleForHeader() const
{
    return lookupText("_BatchLookup_Title");
}

QSize BatchPlaceLookupSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    // Nearly fills the parent window: 1400 by 900 gives 1376 by 836. Without a parent the base
    // class decides.
    if (QWidget *parentWindow = windowForSheet())
        return QSize(parentWindow->width() - 24, parentWindow->height() - 64);
    return BaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
}

QWidget *BatchPlaceLookupSheet::placeLookupViewPlaceholderProgressIndicator() const
{
    return m_placeholderSpinner;
}

// Builds the whole interface in code and answers false for another name or without a batch
// controller. Views that depend on the container sizes are created later, in applyState and
// updatePlaceLookupView.
bool BatchPlaceLookupSheet::loadNibNamed(const QString &name)
{
    if (name != nibName() || !m_batch)
        return false;
    auto *content = new QWidget;
    content->resize(1200, 620);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_downloadContentView = new QWidget(content);
    m_downloadContentView->installEventFilter(this);
    m_searchContentView = new QWidget(content);
    layout->addWidget(m_downloadContentView);
    layout->addWidget(m_searchContentView);
    auto *searchLayout = new QVBoxLayout(m_searchContentView);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, m_searchContentView);
    searchLayout->addWidget(splitter);
    m_tableView = new QListView(splitter);
    m_model = new BatchPlaceLookupSheetListModel(this);
    m_tableView->setModel(m_model);
    // A view does not own its item delegate, so the list is given as its parent to have it deleted
    // along with the list.
    m_cellDelegate = new BatchPlaceLookupSheetCellDelegate(this, m_model, m_tableView);
    m_tableView->setItemDelegate(m_cellDelegate);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setResizeMode(QListView::Adjust);
    m_tableView->setMinimumWidth(300);
    // Connected after setModel, since that call gives the view a new selection model. The flag
    // separates user clicks from changes made by updateSelectionInTableView, which would otherwise
    // be sent back to the controller they came from.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_updatingSelection || !m_batch)
            return;
        const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
        m_batch->setSelectedPlaceOrPlaceDetail(rows.isEmpty() ? nullptr : m_model->objectAt(rows.first().row()));
    });
    m_placeLookupViewContainerView = new QWidget(splitter);
    m_placeLookupViewContainerView->installEventFilter(this);
    // Extra width goes to the lookup side, while the list keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({340, 860});
    setContentView(content);

    m_progressIndicator = new ControlsSpinner;
    m_progressIndicator->setFixedSize(16, 16);
    m_countLabel = new QLabel;
    m_stopButton = new QPushButton(lookupText("_BatchLookup_StopButton"));
    auto *closeButton = new QPushButton(L10n::app("_BatchPlaceLookupSheet_CloseButton"));
    m_commitButton = new QPushButton(lookupText("_BatchLookup_AssignButton"));
    setBottomBarContentView(PlaceSheetBottomBar::make(1200, {closeButton, m_commitButton.data()},
                                                      {m_progressIndicator.data(), m_countLabel.data(), m_stopButton.data()}));
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        if (m_batch)
            m_batch->stopQuerying();
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commitSelectedPlace(); });
    return true;
}

void BatchPlaceLookupSheet::sheetWillAppear()
{
    // Registers first, then reads the current state, as a state reached earlier is not announced
    // again.
    m_lookup->addDelegate(this);
    applyState();
}

void BatchPlaceLookupSheet::sheetWillClose()
{
    // Stops the queries but stays registered with the lookup controller until teardown.
    if (m_batch)
        m_batch->stopQuerying();
}

void BatchPlaceLookupSheet::applyState()
{
    // The search view exists only once loadNibNamed has run with a batch controller, so m_batch
    // needs no check below.
    if (!m_searchContentView)
        return;
    const int state = m_lookup->state();
    // Runs on appearing and at each state change, so this branch can be entered repeatedly. States
    // other than the two handled here leave the visible area as it is and just refresh the Assign
    // button.
    if (state == PlaceLookupController::Ready) {
        if (m_downloadsView) {
            // Torn down before deletion; the guarded pointer then becomes null, so a later return
            // to the download state builds a new view.
            m_downloadsView->teardown();
            delete m_downloadsView.data();
        }
        m_searchContentView->show();
        m_downloadContentView->hide();
        m_batch->startQuerying();
        updateCount();
        updatePlaceLookupView();
    } else if (state == PlaceLookupController::GeographicDatabaseNotInstalled) {
        m_searchContentView->hide();
        m_downloadContentView->show();
        if (!m_downloadsView) {
            m_downloadsView = PlaceLookupView::makeGeographicDatabaseDownloadsView(QRect(0, 0, 500, 500), m_downloadContentView);
        }
        // A container that already has its size sends no resize event, so the new view has to be
        // placed by hand.
        frameDidChange();
        // Nothing runs until the database is there: no spinner, no Stop.
        updateCount();
    }
    updateCanCommitState();
}

void BatchPlaceLookupSheet::frameDidChange()
{
    if (!m_downloadsView || !m_downloadContentView)
        return;
    // Centres the view at 80 percent of the width, at most 700, and no taller than the area. An
    // area of 1200 by 620 with a required height of 400 gives a 700 by 400 view at 250, 110.
    const QSize area = m_downloadContentView->size();
    const int w = std::min(int(0.8 * area.width()), 700);
    const int h = std::min(m_downloadsView->requiredMaximumHeightForWidth(w), area.height());
    m_downloadsView->setGeometry(area.width() / 2 - w / 2, area.height() / 2 - h / 2, w, h);
}

bool BatchPlaceLookupSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_downloadContentView)
            frameDidChange();
        else if (watched == m_placeLookupViewContainerView) {
            // Whichever of the three views exists is fitted to the container; the spinner keeps
            // its size and is only centred.
            const QRect bounds = m_placeLookupViewContainerView->rect();
            if (m_placeLookupView)
                m_placeLookupView->setGeometry(bounds);
            if (m_placeholderView)
                m_placeholderView->setFrameAndLayoutInRect(bounds);
            if (m_placeholderSpinner)
                m_placeholderSpinner->move(bounds.center() - QPoint(m_placeholderSpinner->width() / 2, m_placeholderSpinner->height() / 2));
        }
    }
    return BaseSheet::eventFilter(watched, event);
}

void BatchPlaceLookupSheet::updateCanCommitState()
{
    // All three conditions can change separately, so this is called after a state change, after a
    // swap of the lookup view and when that view reports a change.
    if (m_commitButton)
        m_commitButton->setEnabled(m_placeLookupView && m_lookup->state() == PlaceLookupController::Ready
                                   && m_placeLookupView->canCallCommitMethod());
}

void BatchPlaceLookupSheet::updateCount()
{
    if (!m_batch || !m_countLabel)
        return;
    // The total counts every object in the batch. The button and spinner are created along with
    // the label, so the label check above covers them.
    const int total = int(m_batch->combinedPlaceAndPlaceDetailsToQueryCoordinates().size());
    m_countLabel->setText(lookupText("_BatchLookup_QueriedCount").arg(m_batch->queriedCount()).arg(total));
    m_stopButton->setEnabled(m_batch->isQuerying());
    m_progressIndicator->setVisible(m_batch->isQuerying());
}

// Puts the container into one of three forms: a placeholder when nothing is selected, a spinner
// while the selected object has no query yet, or the lookup view for its query. Each branch brings
// up its own view before deleting those of the others, and deleting a null pointer does nothing.
void BatchPlaceLookupSheet::updatePlaceLookupView()
{
    if (!m_placeLookupViewContainerView || !m_batch)
        return;
    BaseObject *selected = m_batch->selectedPlaceOrPlaceDetail();
    const QRect bounds = m_placeLookupViewContainerView->rect();
    auto dropLookupView = [this] {
        if (m_placeLookupView) {
            // Unregistering comes first, so teardown cannot call back into the sheet. deleteLater
            // lets calls of the view still on the stack finish, and clearing the pointer makes the
            // rest of the sheet treat it as gone at once.
            m_placeLookupView->removeDelegate(this);
            m_placeLookupView->teardown();
            m_placeLookupView->deleteLater();
            m_placeLookupView.clear();
        }
        m_shownQuery.reset();
    };
    if (!selected) {
        if (!m_placeholderView) {
            m_placeholderView = new PlaceholderView(m_placeLookupViewContainerView);
            m_placeholderView->setTitle(lookupText("_BatchLookup_SelectPlacePlaceholderTitle"));
            m_placeholderView->setMessage(lookupText("_BatchLookup_SelectPlacePlaceholderMessage"));
            m_placeholderView->setHasBackground(true);
            m_placeholderView->setFrameAndLayoutInRect(bounds);
            m_placeholderView->show();
        }
        dropLookupView();
        // Must follow the drop, so the Assign button is disabled with no lookup view left.
        updateCanCommitState();
        delete m_placeholderSpinner.data();
        return;
    }
    std::shared_ptr<PlaceLookupControllerPinQuery> query = m_batch->usedPinQueryForPlaceOrPlaceDetail(selected);
    if (!query) {
        if (!m_placeholderSpinner) {
            m_placeholderSpinner = new ControlsSpinner(m_placeLookupViewContainerView);
            m_placeholderSpinner->resize(32, 32);
            m_placeholderSpinner->move(bounds.center() - QPoint(16, 16));
            m_placeholderSpinner->show();
            m_placeholderSpinner->startAnimation();
        }
        dropLookupView();
        updateCanCommitState();
        delete m_placeholderView.data();
        return;
    }
    // An update with the same query keeps the existing view and whatever the user has done in it;
    // another query forces a new view. Holding the shared pointer in m_shownQuery keeps the old
    // query alive, so its address cannot be reused and mistaken for the new one.
    if (m_placeLookupView && m_shownQuery != query)
        dropLookupView();
    if (!m_placeLookupView) {
        const bool isPlace = selected->isKindOfEntity(QStringLiteral("Place"));
        // A place is used directly with no detail; any other object is passed as the detail, along
        // with the place from its "place" relation. The casts are not checked at run time, so that
        // relation has to yield a Place.
        Place *place = isPlace ? static_cast<Place *>(selected) : static_cast<Place *>(selected->toOne(QStringLiteral("place")));
        m_placeLookupView = PlaceLookupView::initWithPreexistingQuery(query, place, isPlace ? nullptr : selected, m_lookup);
        m_shownQuery = query;
        m_placeLookupView->addDelegate(this);
        m_placeLookupView->setParent(m_placeLookupViewContainerView);
        m_placeLookupView->setGeometry(bounds);
        m_placeLookupView->show();
    }
    updateCanCommitState();
    delete m_placeholderSpinner.data();
    delete m_placeholderView.data();
}

void BatchPlaceLookupSheet::updateSelectionInTableView()
{
    if (!m_tableView || !m_batch)
        return;
    // Row -1 means no selection or an object outside the list, and clears the table. The flag must
    // surround both branches, since clearing also emits selectionChanged.
    const int row = m_model->rowOf(m_batch->selectedPlaceOrPlaceDetail());
    m_updatingSelection = true;
    if (row < 0) {
        m_tableView->selectionModel()->clearSelection();
    } else {
        const QModelIndex index = m_model->index(row);
        m_tableView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        m_tableView->scrollTo(index);
    }
    m_updatingSelection = false;
}

void BatchPlaceLookupSheet::selectRow(int row)
{
    // Goes through the controller instead of the table, whose highlight follows in
    // placeLookupBatchQueryControllerDidChangeSelectedPlace. A row out of range selects nothing.
    if (m_batch)
        m_batch->setSelectedPlaceOrPlaceDetail(m_model ? m_model->objectAt(row) : nullptr);
}

void BatchPlaceLookupSheet::commitSelectedPlace()
{
    // The completion handler is empty because the sheet handles the result in
    // placeLookupViewDidAddOrAlterPlace.
    if (m_placeLookupView && m_placeLookupView->canCallCommitMethod())
        m_placeLookupView->commitWithCompletionHandler([](Place *, BaseObject *, bool) {});
}

void BatchPlaceLookupSheet::placeLookupBatchQueryControllerDidBeginQuerying(PlaceLookupBatchQueryController *)
{
    if (m_progressIndicator)
        m_progressIndicator->startAnimation();
    // Every row is measured and drawn anew for the run that begins.
    if (m_model)
        m_model->reload();
    updateCount();
}

void BatchPlaceLookupSheet::placeLookupBatchQueryControllerDidCompleteQuerying(PlaceLookupBatchQueryController *)
{
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
    updateCount();
}

void BatchPlaceLookupSheet::placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(
    PlaceLookupBatchQueryController *controller, BaseObject *object)
{
    if (m_model) {
        // One result touches one row: its height is dropped and the relayout is delayed to join
        // others. The lookup side is refreshed only if the result belongs to the selected object,
        // which is how its spinner gives way to the lookup view.
        const int row = m_model->rowOf(object);
        if (row >= 0) {
            m_model->rowChanged(row);
            m_cellDelegate->noteHeightsChanged();
        }
    }
    updateCount();
    if (object == controller->selectedPlaceOrPlaceDetail())
        updatePlaceLookupView();
}

void BatchPlaceLookupSheet::placeLookupBatchQueryControllerDidChangeSelectedPlace(PlaceLookupBatchQueryController *)
{
    updateSelectionInTableView();
    updatePlaceLookupView();
}

void BatchPlaceLookupSheet::placeLookupControllerDidChangeState(PlaceLookupController *)
{
    applyState();
}

void BatchPlaceLookupSheet::placeLookupViewDidChangeCanCommitState(PlaceLookupView *)
{
    updateCanCommitState();
}

void BatchPlaceLookupSheet::placeLookupViewDidAddOrAlterPlace(PlaceLookupView *, Place *place, BaseObject *placeDetail)
{
    if (!m_batch || (!place && !placeDetail))
        return;
    // The detail wins when both are given, matching how the lookup view was set up: for a detail
    // the batch lists the detail, not its place.
    m_batch->markPlaceOrPlaceDetailAsCoordinateAssigned(placeDetail ? placeDetail : place);
}

void BatchPlaceLookupSheet::placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *)
{
    // Acts like the Assign button, including its check that a commit is possible.
    commitSelectedPlace();
}

void BatchPlaceLookupSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, so a call from within the teardown or later from the destructor
    // returns at once.
    m_tornDown = true;
    if (m_downloadsView)
        m_downloadsView->teardown();
    // The lookup controller may be the shared one and outlive this sheet, so it must not keep a
    // pointer to it. The lookup view is likewise unregistered before its own teardown, and the
    // batch and base class follow last.
    m_lookup->removeDelegate(this);
    if (m_placeLookupView) {
        m_placeLookupView->removeDelegate(this);
        m_placeLookupView->teardown();
    }
    m_shownQuery.reset();
    if (m_batch)
        m_batch->teardown();
    BaseSheet::teardown();
}
