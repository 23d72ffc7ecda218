/*
 * Carries one place lookup from its typed parameters to results, map pins and a selected place. A
 * parameter or configuration change marks a query as incoming and asks the delegate to query
 * again; the delegate's call then searches on the controller's search thread, adds the additional
 * provider's results and ends in deliver. A generation number ties each asynchronous answer to the
 * query that asked for it, so answers arriving after teardown are dropped. The results list is
 * shared by the map and the selection: markers refer to it by index, and the selection has to be
 * one of its entries.
 */
#include "PlaceLookupControllerPinQuery.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "core/maps/MapKitViewInterface.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupController.h"
#include "platform/L10n.h"

#include <QLocale>

namespace {

QString lookupText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

// The name part a place is searched by: its first component ("Truro, Cornwall" → "Truro").
QString firstComponent(const QString &text)
{
    // Text without a comma is returned whole, and text that starts with one gives an empty name,
    // which counts as no parameter at all.
    return text.section(QLatin1Char(','), 0, 0).trimmed();
}

// Given to the map whenever the pins are framed, which matters most for a single pin, whose own
// extent is zero.
constexpr double MinimumPinsSpanMeters = 20000;

} // namespace

// Configuration

QString PlaceLookupControllerPinQueryConfiguration::configurationTitle() const
{
    return lookupText("_PlaceLookup_QueryConfigurationTitle");
}

QList<ConfigurationPropertyDescription> PlaceLookupControllerPinQueryConfiguration::propertyDescriptions() const
{
    return {
        {DisplayLocalizationIdentifierKey, QString(),
         [](const BaseConfiguration *) {
             // The program's language, then every language the installed gazetteer names
             // countries in, by its own name.
             using Item = PopupItemConfigurationUserInterfaceControlConfiguration;
             auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
             control->setTitle(lookupText("_PlaceLookup_QueryConfiguration_Language"));
             QList<Item> items{Item(lookupText("_PlaceLookup_QueryConfiguration_ProgramLanguage"),
                                    PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag,
                                    QString())};
             // The list is read when the control is built, so it reflects the gazetteer known to
             // the shared controller at that moment.
             for (const QString &language : PlaceLookupController::sharedPlaceLookupController()->availableDisplayLanguages()) {
                 const QString name = QLocale(language).nativeLanguageName();
                 // QLocale falls back to the C locale for a code it does not know, whose name
                 // would mislead; the bare code is shown then, and also when no native name
                 // exists.
                 items.append(Item(name.isEmpty() || QLocale(language).language() == QLocale::C ? language : name,
                                   PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag,
                                   language));
             }
             control->setPopupItems(items);
             return control;
         }},
        {DisplayShortPlaceComponentsKey, false,
         [](const BaseConfiguration *) {
             auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
             control->setTitle(lookupText("_PlaceLookup_QueryConfiguration_ShortComponents"));
             return control;
         }},
    };
}

// Query

PlaceLookupControllerPinQuery::PlaceLookupControllerPinQuery(PlaceLookupController *controller, int mode,
                                                             ManagedObjectContext *context, Place *place,
                                                             BaseObject *placeDetail, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_mode(mode)
    , m_context(context)
    , m_place(place)
    , m_placeDetail(placeDetail)
{
    // Configuration changes arrive in didChangeValueForPropertyName from here on; teardown removes
    // the registration.
    m_configuration.addDelegate(this);
    // The name is prefilled only in the two modes that look up coordinates for something that
    // already exists. It is assigned directly, so no delegate is asked to query yet.
    if (placeDetail && (mode == LookUpCoordinatesForPlaceDetail))
        m_name = firstComponent(placeDetail->value(QStringLiteral("name")).toString());
    else if (place && mode == LookUpCoordinatesForPlace)
        m_name = firstComponent(place->normalLocationString());
}

PlaceLookupControllerPinQuery::~PlaceLookupControllerPinQuery()
{
    teardown();
}

Place *PlaceLookupControllerPinQuery::place() const
{
    // An object deleted while the lookup is open is reported as null, so callers have to check the
    // result even if a place was given at construction.
    return m_place && !m_place->isDeleted() ? static_cast<Place *>(m_place) : nullptr;
}

BaseObject *PlaceLookupControllerPinQuery::placeDetail() const
{
    return m_placeDetail && !m_placeDetail->isDeleted() ? m_placeDetail : nullptr;
}

QString PlaceLookupControllerPinQuery::localizedTitleForCurrentQueryMode() const
{
    switch (m_mode) {
    case LookUpCoordinatesForPlace:
        return lookupText("_PlaceLookup_Title_CoordinatesForPlace");
    case LookUpCoordinatesForPlaceDetail:
        return lookupText("_PlaceLookup_Title_CoordinatesForPlaceDetail");
    case LookUpNewPlaceDetail:
        return lookupText("_PlaceLookup_Title_NewPlaceDetail");
    case LookUpEventPlace:
        return lookupText("_PlaceLookup_Title_EventPlace");
    default:
        return lookupText("_PlaceLookup_Title_NewPlace");
    }
}

void PlaceLookupControllerPinQuery::setQueryParameters(const QString &name, const QString &country)
{
    // The raw texts are compared, so adding a trailing space counts as a change here, although
    // queryPlacesWithCompletionHandler trims it and can then reuse the results.
    if (name == m_name && country == m_country)
        return;
    m_name = name;
    m_country = country;
    // Set from outside the form: its fields show the new text.
    if (m_form && !m_formIsAssigning)
        for (const auto &section : m_form->sections())
            for (const auto &control : section->controlDescriptions())
                control->noteContentChanged();
    parametersChanged();
}

void PlaceLookupControllerPinQuery::parametersChanged()
{
    if (m_tornDown)
        return;
    // The flag is raised before the delegate is asked, because a query started from that callback
    // lowers it again. Further typing repeats the request but not the flag notification.
    setQueryIncoming(true);
    if (m_delegate)
        m_delegate->placeLookupControllerQueryWantsToQueryAgainForPotentiallyChangedResults(this);
}

bool PlaceLookupControllerPinQuery::anyQueryParameterPresent() const
{
    // The country alone is not enough: a query with an empty name yields no places.
    return !m_name.trimmed().isEmpty();
}

FreeformControlsDescriptionPtr PlaceLookupControllerPinQuery::freeformControlsDescriptionForQueryParameters()
{
    // The form is built once and kept, so callers share the same controls until teardown releases
    // them.
    if (m_form)
        return m_form;
    m_form = std::make_shared<FreeformControlsDescription>();
    auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("queryParameters"));
    auto name = std::make_shared<FreeformControlsTextFieldControlDescription>(NameParameterIdentifier);
    name->setTitleLabel(lookupText("_PlaceLookup_QueryParameter_Name"));
    name->setPlaceholderString(lookupText("_PlaceLookup_QueryParameter_NamePlaceholder"));
    auto country = std::make_shared<FreeformControlsTextFieldControlDescription>(CountryParameterIdentifier);
    country->setTitleLabel(lookupText("_PlaceLookup_QueryParameter_Country"));
    country->setPlaceholderString(lookupText("_PlaceLookup_QueryParameter_CountryPlaceholder"));
    // The form is handed out as a shared pointer and can outlive the query, so its getters and
    // setters check a guarded pointer first.
    QPointer<PlaceLookupControllerPinQuery> self(this);
    name->setValueGetter([self] { return self ? QVariant(self->m_name) : QVariant(); });
    name->setValueSetter([self](const QVariant &v) {
        if (!self)
            return;
        // While this is set, setQueryParameters does not tell the fields that their content
        // changed, so the field being typed in is not refreshed by its own input.
        self->m_formIsAssigning = true;
        self->setQueryParameters(v.toString(), self->m_country);
        self->m_formIsAssigning = false;
    });
    country->setValueGetter([self] { return self ? QVariant(self->m_country) : QVariant(); });
    country->setValueSetter([self](const QVariant &v) {
        if (!self)
            return;
        self->m_formIsAssigning = true;
        self->setQueryParameters(self->m_name, v.toString());
        self->m_formIsAssigning = false;
    });
    for (const auto &field : {name, country}) {
        field->setLook(1);
        // Values are passed on during typing, so each edit can lead to parametersChanged.
        field->setContinuouslyUpdatesValue(true);
    }
    section->setControlDescriptions({name, country});
    section->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::columns(UserInterfaceLayoutStrategy::FixedColumns, 2, 12, 8,
                                              QMargins(16, 12, 16, 12))});
    m_form->setSections({section});
    m_form->setSectionsLayoutStrategies({UserInterfaceLayoutStrategy::verticalStack(0, QMargins())});
    return m_form;
}

// Returns false, without keeping the handler, after teardown or while a query is running.
// Otherwise it returns true and the answer comes later through deliver, which calls the handler
// once; teardown in between drops it.
bool PlaceLookupControllerPinQuery::queryPlacesWithCompletionHandler(
    std::function<void(const PlaceLookupResultPlaces &results)> handler)
{
    if (m_tornDown || m_querying)
        return false;
    m_handler = std::move(handler);
    m_querying = true;
    // Callbacks compare their copy with m_generation and do nothing if it has moved on, which a
    // later query or teardown causes.
    const quint64 generation = ++m_generation;
    if (m_delegate)
        m_delegate->placeLookupControllerQueryDidBegin(this);
    if (m_delegate)
        m_delegate->placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(this);
    m_queryIncoming = false;
    const QString name = m_name.trimmed();
    const QString country = m_country.trimmed();
    // The results answer these parameters, whatever is typed meanwhile.
    m_queryingName = name;
    m_queryingCountry = country;
    QPointer<PlaceLookupControllerPinQuery> self(this);
    // Results already known for these parameters are answered without searching again.
    if ((m_queried && name == m_resultsName && country == m_resultsCountry) || name.isEmpty() || !m_controller
        || m_controller->state() != PlaceLookupController::Ready) {
        const bool reuse = m_queried && name == m_resultsName && country == m_resultsCountry;
        // The answer is queued rather than given at once, so the caller gets its return value
        // before the handler runs, just as with a real search.
        QMetaObject::invokeMethod(
            this,
            [self, generation, reuse] {
                if (!self || self->m_generation != generation || self->m_tornDown)
                    return;
                if (reuse)
                    self->deliver(self->m_results);
                else
                    self->finishQuery({});
            },
            Qt::QueuedConnection);
        return true;
    }
    const QString language = m_configuration.displayLocalizationIdentifier();
    // The job works on copies of the parameters and leaves the query's members alone, since it
    // runs on the search thread. The places are posted back and only the query's own thread calls
    // finishQuery.
    m_controller->runOnSearchThread([self, generation, name, country, language](const GeographicDatabase *database) {
        QVector<GeographicDatabasePlace> places = PlaceLookupController::searchPlaces(database, name, country, language);
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, places] {
                if (self && self->m_generation == generation && !self->m_tornDown)
                    self->finishQuery(places);
            },
            Qt::QueuedConnection);
    });
    return true;
}

// Wraps the gazetteer places as results and, if a provider is set and the name is not empty, waits
// for its answer before delivering. With 50 gazetteer places and 3 from the provider, deliver gets
// 53, the gazetteer's first.
void PlaceLookupControllerPinQuery::finishQuery(const QVector<GeographicDatabasePlace> &places)
{
    PlaceLookupResultPlaces results;
    results.reserve(places.size());
    for (const GeographicDatabasePlace &place : places)
        results.append(std::make_shared<PlaceLookupControllerResultPlace>(place));
    // Cleared for each fresh query; when known results are reused this method is not run, and the
    // note that came with them stays.
    m_note.clear();
    if (m_additionalProvider && !m_queryingName.isEmpty()) {
        QPointer<PlaceLookupControllerPinQuery> self(this);
        const quint64 generation = m_generation;
        m_additionalProvider(m_queryingName, m_queryingCountry,
                             [self, generation, results](const PlaceLookupResultPlaces &more, const QString &note) {
                                 if (!self || self->m_generation != generation || self->m_tornDown)
                                     return;
                                 self->m_note = note;
                                 self->deliver(results + more);
                             });
        return;
    }
    deliver(results);
}

// Ends a query: stores the results, refreshes the map, then informs the delegate, the handler and
// finally the pin query delegate. All state is settled first, so a callback sees a finished query
// and may start the next one.
void PlaceLookupControllerPinQuery::deliver(const PlaceLookupResultPlaces &results)
{
    // Entries are compared by pointer. A fresh search creates new result objects, so it drops the
    // selection even if the same place is found again, while reused results keep it.
    const bool selectionLost = m_selected && !results.contains(m_selected);
    m_results = results;
    // The parameters of the query are stored, not the current ones. If "Truro" was asked and the
    // field now reads "Truro C", the next query does not match and searches again.
    m_resultsName = m_queryingName;
    m_resultsCountry = m_queryingCountry;
    m_queried = true;
    m_querying = false;
    if (selectionLost)
        m_selected.reset();
    updateMapMarkers();
    showAllMarkers();
    // The handler is moved out before any callback, because a query started from one of them
    // stores its own handler in m_handler.
    std::function<void(const PlaceLookupResultPlaces &)> handler = std::move(m_handler);
    m_handler = nullptr;
    // A callback may delete the query, so the guarded pointer is checked before members are used
    // again.
    QPointer<PlaceLookupControllerPinQuery> self(this);
    if (m_delegate)
        m_delegate->placeLookupControllerQueryDidFinish(this);
    if (self && m_delegate)
        m_delegate->placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(this);
    if (self && handler)
        handler(m_results);
    if (self && selectionLost) {
        if (m_pinQueryDelegate)
            m_pinQueryDelegate->pinQueryDidChangeSelectedPlace(this, nullptr);
        if (self && m_pinQueryDelegate)
            m_pinQueryDelegate->pinQueryDidChangeCanAddState(this);
    }
}

// Stores results as if a query for the current parameters had just finished, so the next query
// with the same name and country is answered from them. Neither the delegate nor a handler is
// called.
void PlaceLookupControllerPinQuery::setPrecomputedResults(const PlaceLookupResultPlaces &results)
{
    m_results = results;
    m_resultsName = m_name.trimmed();
    m_resultsCountry = m_country.trimmed();
    m_queried = true;
    updateMapMarkers();
}

void PlaceLookupControllerPinQuery::setAdditionalResultsProvider(
    std::function<void(const QString &, const QString &,
                       std::function<void(const PlaceLookupResultPlaces &, const QString &)>)> provider)
{
    m_additionalProvider = std::move(provider);
}

void PlaceLookupControllerPinQuery::setQueryIncoming(bool incoming)
{
    // Only real changes are reported, so repeated edits do not flood the delegate.
    if (m_queryIncoming == incoming)
        return;
    m_queryIncoming = incoming;
    if (m_delegate)
        m_delegate->placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(this);
}

void PlaceLookupControllerPinQuery::setMapViewToManage(MapKitViewInterface *mapView)
{
    if (m_mapView == mapView)
        return;
    // The previous view loses its handlers and pins before it is let go, so it no longer reports
    // clicks to this query. Passing null only detaches.
    if (m_mapView) {
        m_mapView->setCoreHandlers({});
        m_mapView->setMarkers({});
    }
    m_mapView = mapView;
    if (!m_mapView)
        return;
    QPointer<PlaceLookupControllerPinQuery> self(this);
    MapKitViewInterface::Handlers handlers;
    handlers.markerClicked = [self](int index, const QPointF &) {
        // The index comes from the view, so it is checked against the current results, whose
        // number may differ from when the pins were set.
        if (!self || index < 0 || index >= self->m_results.size())
            return;
        self->setSelectedPlace(self->m_results.at(index).get());
    };
    m_mapView->setCoreHandlers(handlers);
    updateMapMarkers();
    showAllMarkers();
}

void PlaceLookupControllerPinQuery::setMapViewEdgeInsets(const QMargins &insets)
{
    if (m_insets == insets)
        return;
    m_insets = insets;
    // The insets are part of the margins around the pins, so a change frames them anew without
    // rebuilding them.
    showAllMarkers();
}

// Rebuilds the whole marker list from m_results. Marker i stands for result i, which both
// markerClicked and selectMarker rely on, so no result may be skipped here.
void PlaceLookupControllerPinQuery::updateMapMarkers()
{
    if (!m_mapView)
        return;
    QList<MapMarker> markers;
    markers.reserve(m_results.size());
    for (int i = 0; i < m_results.size(); ++i) {
        const PlaceLookupControllerResultPlace *result = m_results.at(i).get();
        MapMarker marker;
        marker.point = MapProjection::mercatorPoint(result->latitude(), result->longitude());
        marker.title = result->nameStringForType(PlaceLookupControllerResultPlace::PlaceName, {}, false, true);
        marker.subtitle = result->nameStringForType(PlaceLookupControllerResultPlace::CountryName, {}, false, true);
        marker.userInfo = i;
        marker.selected = m_results.at(i) == m_selected;
        markers.append(marker);
    }
    m_mapView->setMarkers(markers);
}

void PlaceLookupControllerPinQuery::showAllMarkers()
{
    if (!m_mapView)
        return;
    // With no pins to frame, the map is given a default region instead.
    if (m_results.isEmpty()) {
        m_mapView->setRegion(CoordinateRegion());
        return;
    }
    // Each side gets 40 plus its inset: an inset of 300 on the left gives a left margin of 340.
    m_mapView->showAllMarkers(QMargins(40, 40, 40, 40) + m_insets, MinimumPinsSpanMeters);
}

// The pointer is looked up among the current results, and one that is not there, or null, clears
// the selection. That way m_selected shares ownership of the result and a stale pointer is never
// dereferenced.
void PlaceLookupControllerPinQuery::setSelectedPlace(PlaceLookupControllerResultPlace *place)
{
    PlaceLookupResultPlacePtr found;
    for (const PlaceLookupResultPlacePtr &result : std::as_const(m_results))
        if (result.get() == place)
            found = result;
    if (found == m_selected)
        return;
    m_selected = found;
    if (m_mapView) {
        // The markers carry a selected flag, so they are rebuilt before the view is told which one
        // to select; -1 stands for none.
        updateMapMarkers();
        m_mapView->selectMarker(found ? int(m_results.indexOf(found)) : -1);
    }
    QPointer<PlaceLookupControllerPinQuery> self(this);
    if (m_pinQueryDelegate)
        m_pinQueryDelegate->pinQueryDidChangeSelectedPlace(this, m_selected.get());
    // The first callback may have deleted the query, hence the second check. Whether the place can
    // be added depends on the selection, so this follows each selection change.
    if (self && m_pinQueryDelegate)
        m_pinQueryDelegate->pinQueryDidChangeCanAddState(this);
}

bool PlaceLookupControllerPinQuery::canAddSelectedPlaceAsNewPlaceOrToExistingPlace() const
{
    if (!m_selected || m_tornDown || !m_context || m_context->isReadOnly())
        return false;
    // Modes that write to an existing object need it to be still there; the remaining modes need
    // only a writable context and a selection.
    switch (m_mode) {
    case LookUpCoordinatesForPlace:
    case LookUpNewPlaceDetail:
        return place() != nullptr;
    case LookUpCoordinatesForPlaceDetail:
        return placeDetail() != nullptr;
    default:
        return true;
    }
}

void PlaceLookupControllerPinQuery::didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                                                  BaseConfiguration *)
{
    // The results look different; a new query shows them again.
    m_queried = false;
    parametersChanged();
}

// Ends the query for good and can be called repeatedly, which matters because the destructor calls
// it again after returnAndTeardownQuery. Afterwards new queries are refused and late answers
// ignored.
void PlaceLookupControllerPinQuery::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    ++m_generation;
    m_configuration.removeDelegate(this);
    // Done while the view is still known, so that its handlers and pins are removed.
    setMapViewToManage(nullptr);
    m_handler = nullptr;
    m_additionalProvider = nullptr;
    m_delegate = nullptr;
    m_pinQueryDelegate = nullptr;
    // The delegates are already cleared, so the selection is dropped without any notification.
    m_selected.reset();
    m_form.reset();
}
