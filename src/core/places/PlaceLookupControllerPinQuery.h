#pragma once

#include "core/configuration/BaseConfiguration.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/places/PlaceLookupControllerResultPlace.h"
#include "platform/DelegateList.h"

#include <QMargins>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BaseObject;
class EditEventPlaceController;
class MapKitViewInterface;
class ManagedObjectContext;
class Place;
class PlaceLookupController;
class PlaceLookupControllerPinQuery;

class PlaceLookupControllerQueryDelegate
{
public:
    virtual ~PlaceLookupControllerQueryDelegate() = default;
    // The parameters or settings changed: the owner should query again.
    virtual void placeLookupControllerQueryWantsToQueryAgainForPotentiallyChangedResults(PlaceLookupControllerPinQuery *query)
    {
        Q_UNUSED(query)
    }
    virtual void placeLookupControllerQueryDidBegin(PlaceLookupControllerPinQuery *query) { Q_UNUSED(query) }
    virtual void placeLookupControllerQueryDidFinish(PlaceLookupControllerPinQuery *query) { Q_UNUSED(query) }
    virtual void placeLookupControllerQueryDidChangeIsQueryingOrQueryIncomingFlag(PlaceLookupControllerPinQuery *query)
    {
        Q_UNUSED(query)
    }
};

class PlaceLookupControllerPinQueryDelegate
{
public:
    virtual ~PlaceLookupControllerPinQueryDelegate() = default;
    virtual void pinQueryDidChangeSelectedPlace(PlaceLookupControllerPinQuery *query,
                                                PlaceLookupControllerResultPlace *place)
    {
        Q_UNUSED(query)
        Q_UNUSED(place)
    }
    virtual void pinQueryDidChangeCanAddState(PlaceLookupControllerPinQuery *query) { Q_UNUSED(query) }
};

// How results are shown: in which language and with short place components.
class PlaceLookupControllerPinQueryConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("PlaceLookupControllerPinQueryConfiguration");
    static inline const QString DisplayLocalizationIdentifierKey = QStringLiteral("displayLocalizationIdentifier");
    static inline const QString DisplayShortPlaceComponentsKey = QStringLiteral("displayShortPlaceComponents");

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString displayLocalizationIdentifier() const { return value(DisplayLocalizationIdentifierKey).toString(); }
    bool displayShortPlaceComponents() const { return value(DisplayShortPlaceComponentsKey).toBool(); }
};

// One search of the geographic database for a lookup view or a batch: its mode (what a commit
// does with the chosen result), its parameters (name and country, as a form), its results, the
// selected result and the pins of the map it is lent. A query runs on the shared controller's
// search thread; a second query asked for while one runs is refused (the owner asks again when
// the first has finished).
class PlaceLookupControllerPinQuery : public QObject, public ConfigurationDelegate
{
    Q_OBJECT
public:
    enum Mode {
        LookUpCoordinatesForPlace = 0,
        LookUpNewPlace = 1,
        LookUpCoordinatesForPlaceDetail = 2,
        LookUpNewPlaceDetail = 3,
        LookUpEventPlace = 4,
    };
    static inline const QString NameParameterIdentifier = QStringLiteral("name");
    static inline const QString CountryParameterIdentifier = QStringLiteral("country");

    PlaceLookupControllerPinQuery(PlaceLookupController *controller, int mode, ManagedObjectContext *context,
                                  Place *place, BaseObject *placeDetail, QObject *parent = nullptr);
    ~PlaceLookupControllerPinQuery() override;

    int mode() const { return m_mode; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    Place *place() const;
    BaseObject *placeDetail() const;
    EditEventPlaceController *editEventPlaceController() const { return m_eventPlaceController; }
    void setEditEventPlaceController(EditEventPlaceController *controller) { m_eventPlaceController = controller; }
    QString localizedTitleForCurrentQueryMode() const;

    // Parameters.
    QString nameParameter() const { return m_name; }
    QString countryParameter() const { return m_country; }
    void setQueryParameters(const QString &name, const QString &country);
    bool anyQueryParameterPresent() const;
    // The form of the parameters; typing in it changes them (and asks for a new query).
    FreeformControlsDescriptionPtr freeformControlsDescriptionForQueryParameters();
    PlaceLookupControllerPinQueryConfiguration *configuration() { return &m_configuration; }

    // Starts a query; false (and nothing happens) while one runs. The handler gets the results
    // on the main thread; a query torn down before then never calls it.
    bool queryPlacesWithCompletionHandler(std::function<void(const PlaceLookupResultPlaces &results)> handler);
    bool isQuerying() const { return m_querying; }
    bool isQueryingOrQueryIncoming() const { return m_querying || m_queryIncoming; }
    const PlaceLookupResultPlaces &resultPlaces() const { return m_results; }
    bool resultPlacesHaveBeenQueried() const { return m_queried; }
    // Results found elsewhere for the current parameters (a batch); the next query of the same
    // parameters answers them without searching again.
    void setPrecomputedResults(const PlaceLookupResultPlaces &results);
    // Results of another source (the online geocoder) added after the gazetteer's, and its note.
    void setAdditionalResultsProvider(
        std::function<void(const QString &name, const QString &country,
                           std::function<void(const PlaceLookupResultPlaces &, const QString &note)>)> provider);
    QString resultsNote() const { return m_note; }

    // The map the query shows its results on (not owned; nil stops managing it).
    void setMapViewToManage(MapKitViewInterface *mapView);
    MapKitViewInterface *mapViewToManage() const { return m_mapView; }
    void setMapViewEdgeInsets(const QMargins &insets);
    QMargins mapViewEdgeInsets() const { return m_insets; }

    PlaceLookupControllerResultPlace *selectedPlace() const { return m_selected.get(); }
    PlaceLookupResultPlacePtr selectedPlacePointer() const { return m_selected; }
    // Null, or one of the results (anything else selects nothing).
    void setSelectedPlace(PlaceLookupControllerResultPlace *place);
    bool canAddSelectedPlaceAsNewPlaceOrToExistingPlace() const;

    void setDelegate(PlaceLookupControllerQueryDelegate *delegate) { m_delegate = delegate; }
    PlaceLookupControllerQueryDelegate *delegate() const { return m_delegate; }
    void setPinQueryDelegate(PlaceLookupControllerPinQueryDelegate *delegate) { m_pinQueryDelegate = delegate; }

    void teardown();

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &oldValue,
                                       const QVariant &newValue, BaseConfiguration *configuration) override;

private:
    void finishQuery(const QVector<GeographicDatabasePlace> &places);
    void deliver(const PlaceLookupResultPlaces &results);
    void setQueryIncoming(bool incoming);
    void updateMapMarkers();
    void showAllMarkers();
    void parametersChanged();

    QPointer<PlaceLookupController> m_controller;
    int m_mode;
    ManagedObjectContext *m_context;
    BaseObject *m_place;
    BaseObject *m_placeDetail;
    EditEventPlaceController *m_eventPlaceController = nullptr;
    QString m_name;
    QString m_country;
    FreeformControlsDescriptionPtr m_form;
    PlaceLookupControllerPinQueryConfiguration m_configuration;
    PlaceLookupResultPlaces m_results;
    QString m_resultsName;
    QString m_resultsCountry;
    QString m_queryingName;
    QString m_queryingCountry;
    bool m_queried = false;
    bool m_querying = false;
    bool m_queryIncoming = false;
    quint64 m_generation = 0;
    QString m_note;
    std::function<void(const PlaceLookupResultPlaces &)> m_handler;
    std::function<void(const QString &, const QString &,
                       std::function<void(const PlaceLookupResultPlaces &, const QString &)>)>
        m_additionalProvider;
    MapKitViewInterface *m_mapView = nullptr;
    QMargins m_insets;
    PlaceLookupResultPlacePtr m_selected;
    PlaceLookupControllerQueryDelegate *m_delegate = nullptr;
    PlaceLookupControllerPinQueryDelegate *m_pinQueryDelegate = nullptr;
    bool m_formIsAssigning = false;
    bool m_tornDown = false;
};
