/*
 * Drives a place lookup from the query form through the result list, map and preview to the
 * commit. The Setup given to the constructor decides which pin query nibDidLoad uses, and the
 * first search starts there. Results land in m_results, whose order matches the table rows. The
 * selected place lives in the query: a click is passed to it, and its callback then updates table,
 * preview and delegates. A commit goes through one add controller at a time. teardown runs once
 * and sets m_tornDown, which late callbacks test.
 */
#include "PlaceLookupView.h"

#include "PlaceLookupAddPlaceControllerFreeformControlsSheet.h"
#include "PlaceLookupCellView.h"
#include "PlaceLookupViewOverlayResizeHandleView.h"
#include "PlaceLookupViewQueryParametersContainerView.h"

#include "configuration/ConfigurationView.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/places/EditEventPlaceController.h"
#include "core/places/PlaceLookupControllerResultPlacePreviewEditController.h"
#include "editor/renderer/EditControllerView.h"
#include "core/model/Place.h"
#include "corewidgets/MKMapViewFactory.h"
#include "corewidgets/MapCanvasView.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString lookupText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

} // namespace

// The preview of the selected match over the map: name, country, divisions, kind, population
// and coordinate, read-only.
// The overlay's translucent background, rounded on the top left only, where it meets the map;
// the preview's editor view fills it.
class PlaceLookupViewOverlayBackgroundView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Rounded on the top left only, where it meets the map.
        QPainterPath path;
        const QRectF r = rect();
        path.moveTo(r.topRight());
        // The curve has the corner itself as control point and spans 16 pixels along each edge.
        path.lineTo(r.left() + 16, r.top());
        path.quadTo(r.topLeft(), QPointF(r.left(), r.top() + 16));
        path.lineTo(r.bottomLeft());
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, CommonColorsHelper::colorWithAlpha(CommonColorsHelper::predominentBackgroundColor(), 0.92));
    }
};

// With neither place, detail nor event controller set, nibDidLoad ends up at a query for a new
// place.
PlaceLookupView::PlaceLookupView(ManagedObjectContext *context, PlaceLookupController *lookupController)
    : PlaceLookupView(Setup{context, nullptr, nullptr, false, nullptr, lookupController})
{
}

// Takes the shared lookup controller unless the setup brings one. All widgets exist when the
// constructor returns, so callers can add delegates or embed the view right away.
PlaceLookupView::PlaceLookupView(const Setup &setup)
    : m_setup(setup)
    , m_lookup(setup.lookupController ? setup.lookupController : PlaceLookupController::sharedPlaceLookupController())
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Has to be stored before nibDidLoad, because the layout done there reads the overlay width
    // straight from the defaults.
    if (defaults.objectIsMissing(OverlayWidthDefaultsKey))
        defaults.setInteger(OverlayWidthDefaultsKey, InitialOverlayWidth);
    nibDidLoad();
    if (!m_userDefaultObserversAdded) {
        QPointer<PlaceLookupView> self(this);
        // nibDidLoad has already applied the current map type; this follows later changes until
        // teardown removes the observer.
        defaults.addObserver(this, DefaultMapTypeDefaultsKey, [self](const QString &, const QVariant &) {
            if (self)
                self->applyMapType();
        });
        m_userDefaultObserversAdded = true;
    }
}

PlaceLookupView *PlaceLookupView::initWithPlace(Place *place, ManagedObjectContext *context,
                                                PlaceLookupController *lookupController)
{
    return new PlaceLookupView(Setup{context, place, nullptr, false, nullptr, lookupController});
}

// The place is taken from the detail's own relationship. A null detail leaves both unset, and the
// view then looks up a new place.
PlaceLookupView *PlaceLookupView::initWithPlaceDetailToLookUpCoordinate(BaseObject *placeDetail,
                                                                        ManagedObjectContext *context,
                                                                        PlaceLookupController *lookupController)
{
    auto *place = placeDetail ? static_cast<Place *>(placeDetail->toOne(QStringLiteral("place"))) : nullptr;
    return new PlaceLookupView(Setup{context, place, placeDetail, false, nullptr, lookupController});
}

// Differs from initWithPlace only in the flag, which nibDidLoad tests before the place.
PlaceLookupView *PlaceLookupView::initWithPlaceToLookupAndAddPlaceDetails(Place *place, ManagedObjectContext *context,
                                                                          PlaceLookupController *lookupController)
{
    return new PlaceLookupView(Setup{context, place, nullptr, true, nullptr, lookupController});
}

// The context comes from the event controller, so that the query and the add work in the same one.
PlaceLookupView *PlaceLookupView::initWithEditEventPlaceControllerToWriteTo(EditEventPlaceController *controller,
                                                                           PlaceLookupController *lookupController)
{
    Setup setup{controller ? controller->managedObjectContext() : nullptr, nullptr, nullptr, false, nullptr, lookupController};
    setup.eventPlaceController = controller;
    return new PlaceLookupView(setup);
}

// The query still belongs to the caller, and teardown detaches from it instead of returning it. If
// it is null, place and detail choose the kind of query as usual.
PlaceLookupView *PlaceLookupView::initWithPreexistingQuery(const std::shared_ptr<PlaceLookupControllerPinQuery> &query,
                                                           Place *place, BaseObject *placeDetail,
                                                           PlaceLookupController *lookupController)
{
    return new PlaceLookupView(
        Setup{query ? query->managedObjectContext() : nullptr, place, placeDetail, false, query, lookupController});
}

EditControllerView *PlaceLookupView::mapViewResultPlaceOverlayEditView() const
{
    return m_previewEditView;
}

PlaceLookupView::~PlaceLookupView()
{
    teardown();
}

// Chooses the query, builds the widgets and starts the first search. Both content areas are
// created whatever the state of the database, and updateForChangedState shows the one that fits.
void PlaceLookupView::nibDidLoad()
{
    m_lookup->addDelegate(this);
    // The order of the tests matters because the setups overlap: a setup for adding details
    // carries the place too, and one for a detail carries both. If the place were tested first,
    // all of these would become a coordinate lookup for the place.
    if (m_setup.query) {
        m_query = m_setup.query;
        m_wasPreexistingQuery = true;
    } else if (m_setup.addPlaceDetails) {
        m_query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpNewPlaceDetail(m_setup.context, m_setup.place);
    } else if (m_setup.placeDetail) {
        m_query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlaceDetail(m_setup.context,
                                                                                                   m_setup.placeDetail);
    } else if (m_setup.place) {
        m_query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlace(m_setup.context, m_setup.place);
    } else if (m_setup.eventPlaceController) {
        m_query = m_lookup->newPinQueryInEditEventPlaceControllerToWriteTo(m_setup.eventPlaceController);
    } else {
        m_query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpNewPlace(m_setup.context);
    }
    // The query reports through two interfaces, one for selection and commit state and one for the
    // progress of searches. Both are cleared again for a query this view did not create.
    m_query->setPinQueryDelegate(this);
    m_query->setDelegate(this);

    m_downloadContentView = new QWidget(this);
    m_searchContentView = new QWidget(this);
    m_queryContainer = new PlaceLookupViewQueryParametersContainerView(m_searchContentView);
    m_queryForm = new FreeformControlsView(m_queryContainer->rect(), m_query->freeformControlsDescriptionForQueryParameters(),
                                           m_queryContainer);
    m_queryForm->setDelegate(this);
    m_mapAndResultsContainerView = new QWidget(m_searchContentView);

    m_resultsTableView = new AquaSelectionInfoTableView(m_mapAndResultsContainerView);
    m_resultsModel = new QStandardItemModel(this);
    m_resultsTableView->setModel(m_resultsModel);
    m_resultsTableView->horizontalHeader()->hide();
    m_resultsTableView->horizontalHeader()->setStretchLastSection(true);
    m_resultsTableView->verticalHeader()->hide();
    m_resultsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsTableView->setShouldDelayShowingEmptyListPlaceholder(false);
    // Row heights depend on the viewport's width, which also changes when a scroll bar comes or
    // goes without this view being resized.
    m_resultsTableView->viewport()->installEventFilter(this);
    // Must follow setModel, which gives the table a new selection model; an earlier connection
    // would listen to the old one.
    connect(m_resultsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableSelectionChanged(); });
    connect(m_resultsTableView, &QAbstractItemView::doubleClicked, this, [this] { tableViewDoubleClicked(); });

    m_mapViewContainerView = new QWidget(m_mapAndResultsContainerView);
    // The map is borrowed from a factory, which may hand out a used one, and teardown gives it
    // back. That is why its options are set here each time.
    m_mapView = MKMapViewFactory::mapViewFactory().getUnusedOrNewMapKitView();
    m_mapView->setParent(m_mapViewContainerView);
    m_mapView->setShowsZoomControls(true);
    m_mapView->setShowsCompass(true);
    m_mapView->setShowsScale(true);
    // Needed because setParent hides a widget.
    m_mapView->show();
    applyMapType();
    m_query->setMapViewToManage(m_mapView);

    m_overlay = new PlaceLookupViewOverlayBackgroundView(m_mapAndResultsContainerView);
    // Created before the editor view, which is built on a bare pointer to it. Without a context it
    // gets a null package controller.
    m_previewEditController = std::make_unique<PlaceLookupControllerResultPlacePreviewEditController>(
        m_setup.context ? m_setup.context->coreDataPackageController() : nullptr);
    m_previewEditController->setControlSizeMode(2);
    m_previewEditView = new EditControllerView(m_overlay->rect(), m_previewEditController.get(), 2, m_overlay);
    m_resizeHandle = new PlaceLookupViewOverlayResizeHandleView(this, m_overlay);
    m_overlay->hide();

    updateForChangedState();
    // Comes last, as the results go into the table, model and preview built above.
    requery();
}

// The query's answer takes precedence over the setup, which serves only while there is no query,
// as after teardown.
Place *PlaceLookupView::place() const
{
    return m_query ? m_query->place() : m_setup.place;
}

BaseObject *PlaceLookupView::placeDetail() const
{
    return m_query ? m_query->placeDetail() : m_setup.placeDetail;
}

int PlaceLookupView::pinQueryMode() const
{
    return m_query ? m_query->mode() : -1;
}

// Null and repeated delegates are ignored, so each is called once per event. The list does not own
// them, so a delegate has to remove itself before it is destroyed.
void PlaceLookupView::addDelegate(PlaceLookupViewDelegate *delegate)
{
    if (delegate && !m_delegates.contains(delegate))
        m_delegates.append(delegate);
}

void PlaceLookupView::removeDelegate(PlaceLookupViewDelegate *delegate)
{
    m_delegates.removeAll(delegate);
}

// Walks a copy of the list, because a delegate may add or remove delegates while it is being
// called. With A, B and C registered, if A removes C then C is skipped although the copy still
// holds it. The walk stops as soon as a call has destroyed the view or torn it down.
template <typename Fn> void PlaceLookupView::forEachDelegate(Fn &&fn)
{
    const QList<PlaceLookupViewDelegate *> snapshot = m_delegates;
    QPointer<PlaceLookupView> self(this);
    for (PlaceLookupViewDelegate *delegate : snapshot) {
        if (!self || m_tornDown)
            return;
        if (m_delegates.contains(delegate))
            fn(delegate);
    }
}

// Switches between the download offer and the search area. In a state other than the two tested
// here, both stay as they are and only the layout is refreshed.
void PlaceLookupView::updateForChangedState()
{
    const int state = m_lookup->state();
    if (state == PlaceLookupController::GeographicDatabaseNotInstalled) {
        m_searchContentView->hide();
        if (!m_downloadsView) {
            // Centres a width of 700: an area 900 wide gives 450 - 350 = 100. This is only a
            // starting position, as layoutSubviews sets the final one.
            const int x = int(std::round(m_downloadContentView->width() / 2.0)) - 350;
            m_downloadsView = makeGeographicDatabaseDownloadsView(QRect(x, 0, 700, m_downloadContentView->height()),
                                                                  m_downloadContentView);
        }
        m_downloadContentView->show();
    } else if (state == PlaceLookupController::Ready) {
        m_downloadContentView->hide();
        // The downloads view has to be deleted and not just hidden, because layoutSubviews stops
        // early for as long as it exists. Deleting it also clears the QPointer.
        if (m_downloadsView) {
            m_downloadsView->teardown();
            delete m_downloadsView.data();
        }
        m_searchContentView->show();
        m_overlay->setVisible(m_query && m_query->selectedPlace());
    }
    layoutSubviews();
}

ContentDownloadManagerDownloadsView *PlaceLookupView::makeGeographicDatabaseDownloadsView(const QRect &frame, QWidget *parent)
{
    auto *view = new ContentDownloadManagerDownloadsView(frame, QSet<QString>{PlaceLookupController::PackageIdentifier}, parent);
    view->setDisplayTitle(lookupText("_PlaceLookup_DownloadRequired_Title"));
    view->setDisplaySubTitle(lookupText("_PlaceLookup_DownloadRequired_SubTitle"));
    view->setHasBorderedScrollView(false);
    view->start();
    view->show();
    return view;
}

void PlaceLookupView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

int PlaceLookupView::overlayWidth() const
{
    return int(UserDefaults::standardUserDefaults().integerForKey(OverlayWidthDefaultsKey));
}

// Places everything from the view's current size, and can be called at any time since it does
// nothing before the widgets exist or after teardown. The form comes first because its height
// decides what is left for the list and the map.
void PlaceLookupView::layoutSubviews()
{
    if (m_tornDown || !m_searchContentView)
        return;
    const QRect bounds = rect();
    m_downloadContentView->setGeometry(bounds);
    m_searchContentView->setGeometry(bounds);
    if (m_downloadsView) {
        const QSize area = m_downloadContentView->size();
        // Takes 80 percent of the width up to 700 and sits slightly above the middle. In an area
        // of 800 by 600 with a needed height of 400, this gives 640 by 400 at x 80 and y 84.
        const int w = std::min(int(0.8 * area.width()), 700);
        const int h = std::max(0, std::min(m_downloadsView->requiredMaximumHeightForWidth(w), area.height() - 16));
        const int x = int(std::round(area.width() / 2 - w / 2));
        const int y = std::max(0, int(std::round(area.height() / 2 - h / 2 - 16)));
        m_downloadsView->setGeometry(x, y, w, h);
        return;
    }
    const int width = bounds.width();
    const int formHeight = m_queryForm->requiredHeightForWidth(width);
    m_queryContainer->setGeometry(0, 0, width, formHeight);
    m_queryForm->setGeometry(0, 0, width, formHeight);
    // Kept at zero or more, for a window shorter than the form.
    const int height = std::max(0, bounds.height() - formHeight);
    m_mapAndResultsContainerView->setGeometry(0, formHeight, width, height);
    // In a narrow view the list yields, so that the map keeps at least half of the width.
    const int listWidth = std::min(ResultsListWidth, width / 2);
    m_resultsTableView->setGeometry(0, 0, listWidth, height);
    m_mapViewContainerView->setGeometry(listWidth, 0, width - listWidth, height);
    m_mapView->setGeometry(m_mapViewContainerView->rect());
    const int overlayW = overlayWidth();
    // Lies against the right edge over the map, one pixel down and ending 70 above the bottom: a
    // height of 600 gives 529.
    m_overlay->setGeometry(width - overlayW, 1, overlayW, std::max(0, height - 71));
    m_previewEditView->setGeometry(m_overlay->rect());
    m_resizeHandle->setGeometry(2, m_overlay->height() / 2 - 16, 8, 32);
    // The preview fills the whole overlay and would otherwise cover the handle and take its mouse
    // events.
    m_resizeHandle->raise();
    // Text wraps differently once the list has a new width, so the rows are measured again.
    updateRowHeights();
}

// Turns a drag into a new overlay width. The width goes to the defaults, and the layout reads it
// back from there, so it also holds for views opened later.
void PlaceLookupView::resizeHandleHasBeenDraggedToPointInWindow(const QPoint &pointInWindow)
{
    if (!m_overlay || !window())
        return;
    const int x = m_overlay->mapFrom(window(), pointInWindow).x();
    // The right edge stays put, so moving left widens the overlay and brings the handle's left
    // edge to the pointer. With a width of 300, the handle at 2 and the pointer at x -48, the
    // result is 300 + 48 + 2 = 350, before the limits apply.
    const int width = std::clamp(int(m_overlay->width() - x + m_resizeHandle->x()), int(MinimumOverlayWidth),
                                 int(MaximumOverlayWidth));
    UserDefaults::standardUserDefaults().setInteger(OverlayWidthDefaultsKey, width);
    layoutSubviews();
    if (m_overlay->isVisible() && m_query)
        m_query->setMapViewEdgeInsets(QMargins(0, 0, width, 0));
}

void PlaceLookupView::applyMapType()
{
    if (m_mapView)
        m_mapView->setMapType(int(UserDefaults::standardUserDefaults().integerForKey(DefaultMapTypeDefaultsKey)));
}

// Starts a search and fills the table when it ends. If the query refuses to start, the request is
// noted in a flag and made again after the next search that completes, so several refused requests
// lead to a single repeat.
void PlaceLookupView::requery()
{
    if (m_tornDown || !m_query)
        return;
    m_results.clear();
    m_resultsPending = true;
    QPointer<PlaceLookupView> self(this);
    const bool started = m_query->queryPlacesWithCompletionHandler([self](const PlaceLookupResultPlaces &results) {
        // The handler may run after the view has been destroyed or torn down, when the table must
        // not be touched.
        if (!self || self->m_tornDown)
            return;
        self->m_results = results;
        self->m_resultsPending = false;
        self->reloadTableView();
        if (self->m_needsToRequeryBecauseOfChangedSettingsDuringQuery) {
            // Cleared before the call, because requery sets the flag again if it is refused.
            self->m_needsToRequeryBecauseOfChangedSettingsDuringQuery = false;
            self->requery();
        }
    });
    if (!started)
        m_needsToRequeryBecauseOfChangedSettingsDuringQuery = true;
}

// Rebuilds the rows from m_results, one cell widget per result, then restores the selection held
// by the query.
void PlaceLookupView::reloadTableView()
{
    // Selection signals raised during the rebuild must not reach the query, where they could
    // replace its selected place.
    m_updatingSelection = true;
    m_resultsModel->clear();
    m_resultsModel->setColumnCount(1);
    for (int row = 0; row < m_results.size(); ++row) {
        m_resultsModel->appendRow(new QStandardItem);
        auto *cell = new PlaceLookupCellView(QRect(0, 0, 300, 60));
        // Has to come before setObjectValue, which takes the locale from the query. The table owns
        // the cell once it is set as index widget.
        cell->setQuery(m_query);
        cell->setObjectValue(m_results.at(row).get());
        m_resultsTableView->setIndexWidget(m_resultsModel->index(row, 0), cell);
    }
    m_updatingSelection = false;
    // Heights come before the selection, since scrolling to the selected row depends on them.
    updateRowHeights();
    updateTableViewSelection();
    const bool parameters = m_query->anyQueryParameterPresent();
    // With no parameters entered the placeholder says so, and only a real search without matches
    // reports that nothing was found.
    m_resultsTableView->setShowGrid(parameters && !m_results.isEmpty());
    if (!parameters)
        m_resultsTableView->setEmptyListInformativeString(lookupText("_PlaceLookup_EmptyListPlaceholder_NoQueryParameters"));
    else if (m_results.isEmpty())
        m_resultsTableView->setEmptyListInformativeString(lookupText("_PlaceLookup_EmptyListPlaceholder_NoResults"));
    else
        m_resultsTableView->setEmptyListInformativeString(QString());
    if (!m_query->resultsNote().isEmpty())
        m_resultsTableView->setToolTip(m_query->resultsNote());
}

// Returns null for a row out of range or without a cell, so callers can pass any index.
PlaceLookupCellView *PlaceLookupView::cellViewForRow(int row) const
{
    if (!m_resultsModel || row < 0 || row >= m_resultsModel->rowCount())
        return nullptr;
    return qobject_cast<PlaceLookupCellView *>(m_resultsTableView->indexWidget(m_resultsModel->index(row, 0)));
}

void PlaceLookupView::updateRowHeights()
{
    if (!m_resultsTableView || !m_resultsModel)
        return;
    // The lower bound keeps rows from being measured at a uselessly small width before the table
    // has its real size.
    const int width = std::max(100, m_resultsTableView->viewport()->width());
    for (int row = 0; row < m_resultsModel->rowCount(); ++row)
        if (PlaceLookupCellView *cell = cellViewForRow(row))
            m_resultsTableView->setRowHeight(row, cell->requiredHeightForWidth(width));
}

// Passes a selection made in the table on to the query, which then calls back through
// pinQueryDidChangeSelectedPlace. Changes made by this class are held back by m_updatingSelection;
// otherwise the two would trigger each other.
void PlaceLookupView::tableSelectionChanged()
{
    if (m_updatingSelection || !m_query)
        return;
    const QModelIndexList rows = m_resultsTableView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // The row is checked against m_results because requery empties that list while the old rows
    // are still in the table. Such a row selects nothing.
    m_query->setSelectedPlace(row >= 0 && row < m_results.size() ? m_results.at(row).get() : nullptr);
}

// Carries the query's selection, which may have been set somewhere other than the table, over to
// the rows. A place that is not among the results clears the selection.
void PlaceLookupView::updateTableViewSelection()
{
    PlaceLookupControllerResultPlace *selected = m_query ? m_query->selectedPlace() : nullptr;
    int row = -1;
    for (int i = 0; i < m_results.size(); ++i)
        if (m_results.at(i).get() == selected)
            row = i;
    QItemSelectionModel *selection = m_resultsTableView->selectionModel();
    m_updatingSelection = true;
    // A row that is already selected is left alone, so a click by the user does not make the list
    // scroll.
    if (row < 0) {
        selection->clearSelection();
    } else if (!selection->isRowSelected(row, QModelIndex())) {
        selection->select(m_resultsModel->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_resultsTableView->scrollTo(m_resultsModel->index(row, 0));
    }
    m_updatingSelection = false;
}

void PlaceLookupView::tableViewDoubleClicked()
{
    if (m_query && m_query->selectedPlace())
        forEachDelegate([this](PlaceLookupViewDelegate *d) { d->placeLookupViewDidDoubleClickSelectedPlace(this); });
}

bool PlaceLookupView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_resultsTableView && watched == m_resultsTableView->viewport() && event->type() == QEvent::Resize)
        updateRowHeights();
    // The event is only observed; passing it on lets the table handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// Shows the selected place in the preview and keeps the map clear of it.
void PlaceLookupView::updateOverlay()
{
    PlaceLookupControllerResultPlace *selected = m_query ? m_query->selectedPlace() : nullptr;
    PlaceLookupResultPlacePtr shown;
    // The query gives a bare pointer, so the matching entry is looked up to hand the preview a
    // shared one, which can outlast the next clearing of m_results.
    for (const PlaceLookupResultPlacePtr &result : std::as_const(m_results))
        if (result.get() == selected)
            shown = result;
    m_previewEditController->setNewContentProviderWithResultPlace(shown);
    m_overlay->setVisible(selected != nullptr && m_lookup->state() == PlaceLookupController::Ready);
    if (m_overlay->isVisible())
        m_overlay->raise();
    // Tells the query how much of the map's right side is covered, and takes the margin back when
    // nothing is selected.
    if (m_query)
        m_query->setMapViewEdgeInsets(selected ? QMargins(0, 0, m_overlay->width(), 0) : QMargins());
}

bool PlaceLookupView::canCallCommitMethod() const
{
    return m_query && m_query->canAddSelectedPlaceAsNewPlaceOrToExistingPlace();
}

// Adds the selected place, or changes the existing place or detail, through an add controller that
// may first ask the user something. The handler's last argument is true if nothing was added, and
// this includes calls that cannot start.
void PlaceLookupView::commitWithCompletionHandler(std::function<void(Place *, BaseObject *, bool)> completionHandler)
{
    // An add that is still running also counts as cancelled for the new caller, so a second double
    // click cannot add the place twice.
    if (!m_query || !m_query->selectedPlace() || m_addController) {
        if (completionHandler)
            completionHandler(nullptr, nullptr, true);
        return;
    }
    // An event's controller takes the result itself. In the other case the existing place is
    // passed along unless the mode asks for a new one, and the flag for adding a detail follows
    // from the mode.
    if (EditEventPlaceController *eventPlace = m_query->editEventPlaceController())
        m_addController = std::make_shared<PlaceLookupAddPlaceController>(
            m_query->selectedPlacePointer(), eventPlace, m_query->managedObjectContext(), this);
    else
        m_addController = std::make_shared<PlaceLookupAddPlaceController>(
        m_query->selectedPlacePointer(), m_query->mode() == PlaceLookupControllerPinQuery::LookUpNewPlace ? nullptr : place(),
        placeDetail(), m_query->mode() == PlaceLookupControllerPinQuery::LookUpNewPlaceDetail, m_query->managedObjectContext(),
        this);
    // The handler holds this second reference, so resetting m_addController inside it does not
    // destroy the controller in the middle of its own call.
    std::shared_ptr<PlaceLookupAddPlaceController> keep = m_addController;
    QPointer<PlaceLookupView> self(this);
    keep->beginAddingPlaceOrPlaceDetailWithCompletionHandler(
        [self, keep, completionHandler](Place *place, BaseObject *detail, bool cancelled) {
            // Released before anyone is told, so that a delegate or the caller can start the next
            // commit from its callback.
            if (self)
                self->m_addController.reset();
            if (cancelled) {
                if (completionHandler)
                    completionHandler(nullptr, nullptr, true);
                return;
            }
            // Delegates hear of the change before the caller's handler, which may close the view.
            // That handler runs even if the view is gone.
            if (self && (place || detail)) {
                self->m_updatedPlace = place;
                self->m_updatedPlaceDetail = detail;
                self->forEachDelegate([&](PlaceLookupViewDelegate *d) {
                    d->placeLookupViewDidAddOrAlterPlace(self, place, detail);
                });
            }
            if (completionHandler)
                completionHandler(place, detail, false);
        });
}

// Makes a new view on each call and keeps no pointer to it, so it is up to the caller to delete
// it. Returns null without a query or configuration.
ConfigurationView *PlaceLookupView::queryConfigurationView()
{
    if (!m_query || !m_query->configuration())
        return nullptr;
    return new ConfigurationView({m_query->configuration()}, nullptr, 0);
}

QWidget *PlaceLookupView::responderToMakeKeyWhenPresented() const
{
    return m_queryForm ? m_queryForm->findFirstKeyView() : nullptr;
}

// When the database becomes ready the search is run again, as an earlier one could not have used
// it.
void PlaceLookupView::placeLookupControllerDidChangeState(PlaceLookupController *)
{
    updateForChangedState();
    if (m_lookup->state() == PlaceLookupController::Ready)
        requery();
}

void PlaceLookupView::placeLookupControllerQueryWantsToQueryAgainForPotentiallyChangedResults(PlaceLookupControllerPinQuery *)
{
    requery();
}

// While a search runs, the table still shows rows of the previous one although m_results is empty,
// so it accepts no clicks until placeLookupControllerQueryDidFinish.
void PlaceLookupView::placeLookupControllerQueryDidBegin(PlaceLookupControllerPinQuery *)
{
    m_resultsTableView->showProgressIndicator(true);
    m_resultsTableView->setEnabled(false);
}

void PlaceLookupView::placeLookupControllerQueryDidFinish(PlaceLookupControllerPinQuery *)
{
    m_resultsTableView->showProgressIndicator(false);
    m_resultsTableView->setEnabled(true);
}

void PlaceLookupView::placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(PlaceLookupControllerPinQuery *query)
{
    const bool show = query->isQueryingOrQueryIncoming();
    forEachDelegate([this, show](PlaceLookupViewDelegate *d) { d->placeLookupViewShouldShowProgressIndicator(this, show); });
}

// The table is matched first, so delegates that look at the view find the new selection there. One
// of them may tear the view down, in which case the preview is left alone.
void PlaceLookupView::pinQueryDidChangeSelectedPlace(PlaceLookupControllerPinQuery *, PlaceLookupControllerResultPlace *)
{
    updateTableViewSelection();
    forEachDelegate([this](PlaceLookupViewDelegate *d) { d->placeLookupViewDidChangeCanCommitState(this); });
    if (!m_tornDown)
        updateOverlay();
}

void PlaceLookupView::pinQueryDidChangeCanAddState(PlaceLookupControllerPinQuery *)
{
    forEachDelegate([this](PlaceLookupViewDelegate *d) { d->placeLookupViewDidChangeCanCommitState(this); });
}

void PlaceLookupView::placeLookupAddPlaceControllerWantsToDisplayFreeformControlDescription(
    PlaceLookupAddPlaceController *controller, FreeformControlsDescriptionPtr description,
    std::function<void(bool commit)> completionHandler)
{
    auto sheet = std::make_shared<PlaceLookupAddPlaceControllerFreeformControlsSheet>(description, controller);
    // Only a modal result of 1 counts as a commit, so closing the sheet in another way reports
    // false to the add controller.
    sheet->openAsSheetModalForWindow(window(), [completionHandler](qint64 result) {
        if (completionHandler)
            completionHandler(result == 1);
    });
}

void PlaceLookupView::placeLookupAddPlaceControllerWantsToAskQuestion(PlaceLookupAddPlaceController *, const Question &question,
                                                                      std::function<void(int answer)> completionHandler)
{
    QuestionPresentationHelper::showQuestion(&question, window(), std::move(completionHandler));
}

// A taller or shorter form moves the list and map below it, so the whole view is laid out again.
void PlaceLookupView::freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *)
{
    layoutSubviews();
}

// Undoes what the constructor and nibDidLoad registered or borrowed. It may be called by the owner
// and again by the destructor; only the first call has an effect.
void PlaceLookupView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, since the steps below can cause callbacks that have to find the
    // view already closed.
    m_tornDown = true;
    if (m_userDefaultObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this, DefaultMapTypeDefaultsKey);
        m_userDefaultObserversAdded = false;
    }
    // From here on no delegate is notified, not even of changes caused by the teardown itself.
    m_delegates.clear();
    if (m_resizeHandle)
        m_resizeHandle->teardown();
    if (m_downloadsView)
        m_downloadsView->teardown();
    // Leaving the controller before the query is handed back keeps its state changes from starting
    // another search here.
    m_lookup->removeDelegate(this);
    if (m_query) {
        // A query made in nibDidLoad goes back to the lookup controller to be torn down.
        if (!m_wasPreexistingQuery) {
            m_lookup->returnAndTeardownQuery(m_query);
        } else {
            // The owner's query stays usable for the next view; only this view leaves it.
            m_query->setDelegate(nullptr);
            m_query->setPinQueryDelegate(nullptr);
        }
        // Compared first because a query that lives on may already manage the map of another view,
        // which must not be taken from it.
        if (m_query->mapViewToManage() == m_mapView.data())
            m_query->setMapViewToManage(nullptr);
    }
    m_query.reset();
    m_results.clear();
    m_addController.reset();
    if (m_mapView) {
        // Markers are removed before the map goes back, so the next user of it does not see this
        // view's places.
        m_mapView->setMarkers({});
        MKMapViewFactory::mapViewFactory().returnMapKitView(m_mapView);
        m_mapView.clear();
    }
    if (m_queryForm)
        m_queryForm->teardown();
    // The editor view goes before its controller, to which it was given a bare pointer.
    if (m_previewEditView)
        m_previewEditView->teardown();
    if (m_previewEditController)
        m_previewEditController->teardown();
}
