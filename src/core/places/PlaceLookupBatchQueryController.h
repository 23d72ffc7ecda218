#pragma once

#include "core/model/BaseObject.h"
#include "core/places/PlaceLookupControllerResultPlace.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <atomic>
#include <memory>

class ManagedObjectContext;
class PlaceLookupBatchQueryController;
class PlaceLookupController;
class PlaceLookupControllerPinQuery;

class PlaceLookupBatchQueryControllerDelegate
{
public:
    virtual ~PlaceLookupBatchQueryControllerDelegate() = default;
    virtual void placeLookupBatchQueryControllerDidBeginQuerying(PlaceLookupBatchQueryController *controller)
    {
        Q_UNUSED(controller)
    }
    virtual void placeLookupBatchQueryControllerDidCompleteQuerying(PlaceLookupBatchQueryController *controller)
    {
        Q_UNUSED(controller)
    }
    virtual void placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(
        PlaceLookupBatchQueryController *controller, BaseObject *object)
    {
        Q_UNUSED(controller)
        Q_UNUSED(object)
    }
    virtual void placeLookupBatchQueryControllerDidChangeSelectedPlace(PlaceLookupBatchQueryController *controller)
    {
        Q_UNUSED(controller)
    }
};

// Finds coordinates for every place and place detail without one: the objects are searched one
// after another on the lookup's search thread, and each object's results (and the pin query a
// lookup view shows for it) are reported on the main thread as they come. Stopping ends the
// searches; nothing is reported afterwards.
class PlaceLookupBatchQueryController : public QObject
{
    Q_OBJECT
public:
    PlaceLookupBatchQueryController(ManagedObjectContext *context, PlaceLookupController *lookupController = nullptr,
                                    QObject *parent = nullptr);
    ~PlaceLookupBatchQueryController() override;

    static std::unique_ptr<PlaceLookupBatchQueryController>
    initAndFetchAllPlacesAndPlaceDetailsWithMissingCoordinatesFromCoreDataPackageController(ManagedObjectContext *context);

    void setDelegate(PlaceLookupBatchQueryControllerDelegate *delegate) { m_delegate = delegate; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }

    // Places, then place details, each by name.
    const ObjectList &combinedPlaceAndPlaceDetailsToQueryCoordinates() const { return m_objects; }
    bool anyUnmatchedPlacesPresent() const { return !m_objects.empty(); }

    void startQuerying();
    void stopQuerying();
    bool isQuerying() const { return m_querying; }
    int queriedCount() const { return int(m_results.size()); }

    BaseObject *selectedPlaceOrPlaceDetail() const { return m_selected; }
    void setSelectedPlaceOrPlaceDetail(BaseObject *object);

    // Null until the object's results have come.
    std::shared_ptr<PlaceLookupControllerPinQuery> usedPinQueryForPlaceOrPlaceDetail(BaseObject *object);
    PlaceLookupResultPlaces resultPlacesForPlaceOrPlaceDetail(BaseObject *object) const;
    bool resultPlacesHaveBeenQueriedForPlaceOrPlaceDetail(BaseObject *object) const;
    bool placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(BaseObject *object) const;
    void markPlaceOrPlaceDetailAsCoordinateAssigned(BaseObject *object);

    // The name an object is searched by.
    static QString searchNameForPlaceOrPlaceDetail(const BaseObject *object);

    void teardown();

private:
    void receiveResults(quint64 generation, int index, const QVector<GeographicDatabasePlace> &places);

    ManagedObjectContext *m_context;
    PlaceLookupController *m_lookup;
    PlaceLookupBatchQueryControllerDelegate *m_delegate = nullptr;
    ObjectList m_objects;
    QHash<BaseObject *, PlaceLookupResultPlaces> m_results;
    QHash<BaseObject *, std::shared_ptr<PlaceLookupControllerPinQuery>> m_queries;
    QSet<BaseObject *> m_assigned;
    BaseObject *m_selected = nullptr;
    bool m_querying = false;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<quint64>> m_activeGeneration = std::make_shared<std::atomic<quint64>>(0);
    bool m_tornDown = false;
};
