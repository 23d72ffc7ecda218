/*
 * Declares a widget for finding places and the interface through which it reports to its owner.
 * The constructor and factories take the inputs of the different modes, and the private Setup
 * struct has a field for each input, so one private constructor can serve them all. The core query
 * and controllers call back through the overridden delegate methods, while the view stores the
 * query, the results and a pending flag that public getters hand out. Most child widgets sit in
 * guarded pointers; the delegates and the lookup controller are raw pointers, which do not notice
 * a deletion.
 */
#pragma once

#include "core/places/PlaceLookupAddPlaceController.h"
#include "core/places/PlaceLookupController.h"
#include "core/places/PlaceLookupControllerPinQuery.h"
#include "freeform/FreeformControlsView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "corewidgets/MapCanvasView.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"
#include "PlaceLookupViewOverlayResizeHandleView.h"
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ConfigurationView;
class ManagedObjectContext;
class Place;
class PlaceLookupCellView;
class PlaceLookupView;
class PlaceLookupViewQueryParametersContainerView;
class EditControllerView;
class PlaceLookupControllerResultPlacePreviewEditController;
class QStandardItemModel;

// Each callback has an empty default body, so a listener overrides just the ones it needs. The
// view is the first argument, which lets one listener serve several views.
class PlaceLookupViewDelegate
{
public:
    virtual ~PlaceLookupViewDelegate() = default;
    // Passes the view but not the new state, so a listener has to ask for it, for instance with
    // canCallCommitMethod().
    virtual void placeLookupViewDidChangeCanCommitState(PlaceLookupView *view) { Q_UNUSED(view) }
    virtual void placeLookupViewShouldShowProgressIndicator(PlaceLookupView *view, bool show)
    {
        Q_UNUSED(view)
        Q_UNUSED(show)
    }
    virtual void placeLookupViewDidAddOrAlterPlace(PlaceLookupView *view, Place *place, BaseObject *placeDetail)
    {
        Q_UNUSED(view)
        Q_UNUSED(place)
        Q_UNUSED(placeDetail)
    }
    virtual void placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *view) { Q_UNUSED(view) }
};

// Finds a place in the offline geographic database: the query form on top, the matches as a
// list beside a map with one pin per match, and a preview of the selected match over the map,
// whose width the user drags (200 to 500 points). Until the geographic database is installed
// the view shows its downloads list instead. One view class serves every mode; the factories
// below choose it. The owner adds it to a superview and tears it down.
class PlaceLookupView : public QWidget,
                        public PlaceLookupControllerQueryDelegate,
                        public PlaceLookupControllerPinQueryDelegate,
                        public PlaceLookupControllerDelegate,
                        public PlaceLookupAddPlaceControllerDelegate,
                        public FreeformControlsViewDelegate
{
    Q_OBJECT
public:
    static inline const QString OverlayWidthDefaultsKey = QStringLiteral("PlaceLookupView_OverlayWidth");
    static inline const QString DefaultMapTypeDefaultsKey = QStringLiteral("DefaultMapType");
    // Has to lie between the two limits below, as 200 <= 210 <= 500 does, so that the starting
    // width is one the user can also reach by dragging.
    static constexpr int InitialOverlayWidth = 210;
    static constexpr int MinimumOverlayWidth = 200;
    static constexpr int MaximumOverlayWidth = 500;
    static constexpr int ResultsListWidth = 340;

    // A new place.
    explicit PlaceLookupView(ManagedObjectContext *context, PlaceLookupController *lookupController = nullptr);
    static PlaceLookupView *initWithPlace(Place *place, ManagedObjectContext *context,
                                          PlaceLookupController *lookupController = nullptr);
    static PlaceLookupView *initWithPlaceDetailToLookUpCoordinate(BaseObject *placeDetail, ManagedObjectContext *context,
                                                                  PlaceLookupController *lookupController = nullptr);
    static PlaceLookupView *initWithPlaceToLookupAndAddPlaceDetails(Place *place, ManagedObjectContext *context,
                                                                    PlaceLookupController *lookupController = nullptr);
    // The place of an event being edited: a commit makes the place the controller's choice.
    static PlaceLookupView *initWithEditEventPlaceControllerToWriteTo(EditEventPlaceController *controller,
                                                                      PlaceLookupController *lookupController = nullptr);
    // A query another controller owns (a batch); it is neither returned nor emptied here.
    static PlaceLookupView *initWithPreexistingQuery(const std::shared_ptr<PlaceLookupControllerPinQuery> &query,
                                                     Place *place, BaseObject *placeDetail,
                                                     PlaceLookupController *lookupController = nullptr);
    // Defined out of line because m_previewEditController is a unique_ptr to a type that is only
    // forward-declared here; destroying it needs the complete type.
    ~PlaceLookupView() override;

    Place *place() const;
    BaseObject *placeDetail() const;
    int pinQueryMode() const;
    std::shared_ptr<PlaceLookupControllerPinQuery> query() const { return m_query; }
    // Returns a reference to the member, not a copy: it is valid only as long as the view, and its
    // content changes when the view stores other results.
    const PlaceLookupResultPlaces &queryPlaceResults() const { return m_results; }
    // Read this along with queryPlaceResults(): an empty list alone does not tell a search without
    // matches from one that is still running.
    bool resultsAreBeingQueried() const { return m_resultsPending; }

    // Not owned: a delegate leaves by itself or is dropped in teardown.
    void addDelegate(PlaceLookupViewDelegate *delegate);
    void removeDelegate(PlaceLookupViewDelegate *delegate);
    // This is the live list. Code that loops over it and may cause addDelegate() or
    // removeDelegate() to run should loop over a copy.
    const QList<PlaceLookupViewDelegate *> &delegates() const { return m_delegates; }

    bool canCallCommitMethod() const;
    // The handler gets (place, detail, cancelled).
    void commitWithCompletionHandler(std::function<void(Place *, BaseObject *, bool)> completionHandler);
    Place *updatedOrCreatedPlace() const { return m_updatedPlace; }
    BaseObject *updatedOrCreatedPlaceDetail() const { return m_updatedPlaceDetail; }

    // A new panel of the query's settings (the caller shows it), or null.
    ConfigurationView *queryConfigurationView();
    QWidget *responderToMakeKeyWhenPresented() const;

    // The downloads list of the geographic database with the lookup's title, started.
    static ContentDownloadManagerDownloadsView *makeGeographicDatabaseDownloadsView(const QRect &frame, QWidget *parent);

    void requery();
    // The point is where the handle's top left corner should go, in window coordinates, not the
    // mouse position: the handle has already subtracted the spot at which it was grabbed.
    void resizeHandleHasBeenDraggedToPointInWindow(const QPoint &pointInWindow);
    int overlayWidth() const;

    // Parts, for the sheets that embed the view and for tests.
    QWidget *searchContentView() const { return m_searchContentView; }
    QWidget *downloadContentView() const { return m_downloadContentView; }
    ContentDownloadManagerDownloadsView *contentDownloadManagerDownloadsView() const { return m_downloadsView; }
    AquaSelectionInfoTableView *resultsTableView() const { return m_resultsTableView; }
    MapCanvasView *mapView() const { return m_mapView; }
    QWidget *mapViewResultPlaceOverlayContainerView() const { return m_overlay; }
    PlaceLookupControllerResultPlacePreviewEditController *mapViewResultPlaceOverlayEditController() const
    {
        return m_previewEditController.get();
    }
    // Has no inline body, unlike its neighbours: reading m_previewEditView through its QPointer
    // needs the complete EditControllerView type, which is only forward-declared here.
    EditControllerView *mapViewResultPlaceOverlayEditView() const;
    PlaceLookupViewOverlayResizeHandleView *resizeHandle() const { return m_resizeHandle; }
    FreeformControlsView *queryParametersFreeformControlsView() const { return m_queryForm; }
    PlaceLookupCellView *cellViewForRow(int row) const;

    void teardown();

    // Core calls.
    void placeLookupControllerDidChangeState(PlaceLookupController *controller) override;
    void placeLookupControllerQueryWantsToQueryAgainForPotentiallyChangedResults(PlaceLookupControllerPinQuery *query) override;
    void placeLookupControllerQueryDidBegin(PlaceLookupControllerPinQuery *query) override;
    void placeLookupControllerQueryDidFinish(PlaceLookupControllerPinQuery *query) override;
    void placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(PlaceLookupControllerPinQuery *query) override;
    void pinQueryDidChangeSelectedPlace(PlaceLookupControllerPinQuery *query, PlaceLookupControllerResultPlace *place) override;
    void pinQueryDidChangeCanAddState(PlaceLookupControllerPinQuery *query) override;
    // The decision goes back through the handler, with true for commit, and not as a return value,
    // so the form can stay open after this call has returned.
    void placeLookupAddPlaceControllerWantsToDisplayFreeformControlDescription(
        PlaceLookupAddPlaceController *controller, FreeformControlsDescriptionPtr description,
        std::function<void(bool commit)> completionHandler) override;
    void placeLookupAddPlaceControllerWantsToAskQuestion(PlaceLookupAddPlaceController *controller, const Question &question,
                                                         std::function<void(int answer)> completionHandler) override;
    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *view) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fields that a mode does not use keep their null or false defaults, so a new field needs a
    // default that leaves the existing modes unchanged.
    struct Setup {
        ManagedObjectContext *context = nullptr;
        Place *place = nullptr;
        BaseObject *placeDetail = nullptr;
        bool addPlaceDetails = false;
        std::shared_ptr<PlaceLookupControllerPinQuery> query;
        PlaceLookupController *lookupController = nullptr;
        EditEventPlaceController *eventPlaceController = nullptr;
    };
    explicit PlaceLookupView(const Setup &setup);
    void nibDidLoad();
    void updateForChangedState();
    void layoutSubviews();
    void reloadTableView();
    void updateTableViewSelection();
    void tableViewDoubleClicked();
    void tableSelectionChanged();
    void updateRowHeights();
    void updateOverlay();
    void applyMapType();
    // A member template without a body here, so it can be used only in a source file that also
    // sees its definition.
    template <typename Fn> void forEachDelegate(Fn &&fn);

    Setup m_setup;
    PlaceLookupController *m_lookup = nullptr;
    // Raw pointers are not cleared when a delegate dies, so a delegate destroyed before teardown
    // has to call removeDelegate() first.
    QList<PlaceLookupViewDelegate *> m_delegates;
    bool m_userDefaultObserversAdded = false;
    std::shared_ptr<PlaceLookupControllerPinQuery> m_query;
    // m_query looks the same whether the query was handed in or obtained by the view, so this flag
    // has to carry the difference; a handed-in query must be left as it is.
    bool m_wasPreexistingQuery = false;
    PlaceLookupResultPlaces m_results;
    bool m_resultsPending = false;
    bool m_needsToRequeryBecauseOfChangedSettingsDuringQuery = false;
    bool m_updatingSelection = false;
    Place *m_updatedPlace = nullptr;
    BaseObject *m_updatedPlaceDetail = nullptr;
    std::shared_ptr<PlaceLookupAddPlaceController> m_addController;

    // A QPointer turns null once its widget is deleted, for example by its Qt parent, so test
    // these members before use.
    QPointer<QWidget> m_downloadContentView;
    QPointer<QWidget> m_searchContentView;
    QPointer<PlaceLookupViewQueryParametersContainerView> m_queryContainer;
    QPointer<QWidget> m_mapAndResultsContainerView;
    QPointer<AquaSelectionInfoTableView> m_resultsTableView;
    QStandardItemModel *m_resultsModel = nullptr;
    QPointer<QWidget> m_mapViewContainerView;
    QPointer<QWidget> m_overlay;
    // Owned by the view. Members are destroyed before the QWidget base deletes its children, so
    // unless it is reset earlier, this controller goes while remaining child widgets still exist.
    std::unique_ptr<PlaceLookupControllerResultPlacePreviewEditController> m_previewEditController;
    QPointer<EditControllerView> m_previewEditView;
    QPointer<PlaceLookupViewOverlayResizeHandleView> m_resizeHandle;
    QPointer<ContentDownloadManagerDownloadsView> m_downloadsView;
    QPointer<FreeformControlsView> m_queryForm;
    QPointer<MapCanvasView> m_mapView;
    bool m_tornDown = false;
};
