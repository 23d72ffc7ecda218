#pragma once

#include "platform/DelegateList.h"

#include <QObject>

#include <functional>

class BaseObject;
class ManagedObjectContext;
class Place;
class PlaceConvertToPlaceDetailController;

class PlaceConvertToPlaceDetailControllerDelegate
{
public:
    virtual ~PlaceConvertToPlaceDetailControllerDelegate() = default;
    virtual void placeConvertToPlaceDetailControllerDidChangeCanConvertState(PlaceConvertToPlaceDetailController *controller)
    {
        Q_UNUSED(controller)
    }
};

// Turns a place into a detail of another place (a church entered as a place of its own becomes
// a detail of its town): the new detail takes the place's name, coordinate, notes, media,
// sources, labels and to-dos; its events and facts move to the target place (the events with
// the new detail); its own details become the target's; then the place is deleted. One undo step.
class PlaceConvertToPlaceDetailController : public QObject
{
    Q_OBJECT
public:
    explicit PlaceConvertToPlaceDetailController(Place *placeToConvert, QObject *parent = nullptr);
    ~PlaceConvertToPlaceDetailController() override;

    Place *placeToConvertToPlaceDetail() const;
    ManagedObjectContext *managedObjectContext() const;
    Place *targetPlaceToInsertPlaceDetail() const;
    void setTargetPlaceToInsertPlaceDetail(BaseObject *place);
    bool canConvertPlaceToPlaceDetail() const;
    // The handler gets the new detail, or (null, true) when nothing was converted.
    void convertPlaceAsPlaceDetailOfTargetPlace(std::function<void(BaseObject *placeDetail, bool cancelled)> completionHandler);

    void addDelegate(PlaceConvertToPlaceDetailControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(PlaceConvertToPlaceDetailControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    void teardown();

private:
    BaseObject *m_place;
    BaseObject *m_target = nullptr;
    DelegateList<PlaceConvertToPlaceDetailControllerDelegate> m_delegates;
};
