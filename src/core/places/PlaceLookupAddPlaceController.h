#pragma once

#include "core/database/Question.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/places/PlaceLookupControllerResultPlace.h"

#include <QObject>
#include <QPointer>

#include <functional>

class BaseObject;
class EditEventPlaceController;
class ManagedObjectContext;
class Place;
class PlaceLookupAddPlaceController;

class PlaceLookupAddPlaceControllerDelegate
{
public:
    virtual ~PlaceLookupAddPlaceControllerDelegate() = default;
    // The user completes the new place in the form; the handler gets whether to go on.
    virtual void placeLookupAddPlaceControllerWantsToDisplayFreeformControlDescription(
        PlaceLookupAddPlaceController *controller, FreeformControlsDescriptionPtr description,
        std::function<void(bool commit)> completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(description)
        completionHandler(true);
    }
    // The answer as Question numbers it.
    virtual void placeLookupAddPlaceControllerWantsToAskQuestion(PlaceLookupAddPlaceController *controller,
                                                                 const Question &question,
                                                                 std::function<void(int answer)> completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(question)
        completionHandler(Question::OKAnswer);
    }
};

// Writes a chosen lookup result into the database: the coordinate of an existing place or
// place detail, a new place detail under a place, or a new place (asking first when a place of
// that name exists, and letting the user complete its name parts). One undo step.
class PlaceLookupAddPlaceController : public QObject
{
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(Place *place, BaseObject *placeDetail, bool cancelled)>;

    PlaceLookupAddPlaceController(const PlaceLookupResultPlacePtr &resultPlaceToAdd, Place *preexistingPlace,
                                  BaseObject *preexistingPlaceDetail, bool userWantsToAddAsPlaceDetail,
                                  ManagedObjectContext *context, PlaceLookupAddPlaceControllerDelegate *delegate,
                                  QObject *parent = nullptr);
    // For an event's place: the new (or existing) place becomes the controller's current place.
    PlaceLookupAddPlaceController(const PlaceLookupResultPlacePtr &resultPlaceToAdd,
                                  EditEventPlaceController *editEventPlaceController, ManagedObjectContext *context,
                                  PlaceLookupAddPlaceControllerDelegate *delegate, QObject *parent = nullptr);

    void beginAddingPlaceOrPlaceDetailWithCompletionHandler(CompletionHandler completionHandler);
    ManagedObjectContext *managedObjectContext() const { return m_context; }

    // While the form is shown: the new place may become a detail of an existing place instead.
    bool canReconfigureToAddAsPlaceDetail() const;
    void reconfigureToAddAsPlaceDetailOfPlace(Place *place);
    // The name parts the form edits (place template key identifier → text).
    QVariantMap newPlaceKeyValues() const { return m_keyValues; }
    void setNewPlaceKeyValue(const QString &key, const QString &value) { m_keyValues.insert(key, value); }

    // The places named like the result (exact name, accents and case folded).
    static QList<Place *> existingPlacesNamedLikeResult(ManagedObjectContext *context,
                                                        const PlaceLookupControllerResultPlace *result);
    // Template key identifier → text for a new place of the result in the template: the place
    // name in the first key, the country in the last and the division in the second.
    static QVariantMap keyValuesForResultInTemplate(const PlaceLookupControllerResultPlace *result,
                                                    const BaseObject *placeTemplate);

private:
    void finish(Place *place, BaseObject *placeDetail, bool cancelled);
    void addNewPlace();
    void askToCompleteNewPlace();
    Place *writeNewPlace();
    BaseObject *writeNewPlaceDetail(Place *place);
    static void writeCoordinate(BaseObject *object, const PlaceLookupControllerResultPlace *result);
    FreeformControlsDescriptionPtr completionForm();

    PlaceLookupResultPlacePtr m_result;
    Place *m_place = nullptr;
    BaseObject *m_placeDetail = nullptr;
    bool m_addAsDetail = false;
    QPointer<EditEventPlaceController> m_eventPlaceController;
    ManagedObjectContext *m_context;
    PlaceLookupAddPlaceControllerDelegate *m_delegate;
    CompletionHandler m_completion;
    QVariantMap m_keyValues;
    FreeformControlsDescriptionPtr m_form;
};
