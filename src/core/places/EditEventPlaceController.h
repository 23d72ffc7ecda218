#pragma once

#include "core/database/Question.h"
#include "core/forms/FreeformControlsDescription.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class BaseObject;
class EditEventPlaceController;
class ManagedObjectContext;
class Place;

// What the sheet over the controller is told and asked.
class EditEventPlaceControllerUIDelegate
{
public:
    virtual ~EditEventPlaceControllerUIDelegate() = default;
    virtual void editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
        EditEventPlaceController *controller) = 0;
    // The handler gets the index of the chosen button (0 for the first).
    virtual void editEventPlaceControllerWantsToAskQuestion(EditEventPlaceController *controller, const QString &title,
                                                            const QString &informative, const QStringList &choices,
                                                            std::function<void(int choice)> completionHandler) = 0;
    virtual void editEventPlaceControllerWantsToEditPlaceTemplates(EditEventPlaceController *controller)
    {
        Q_UNUSED(controller)
    }
};

// Whoever opened the event place sheet: told of the place assigned, asked to edit a place.
class EditEventPlaceControllerAssignDelegate
{
public:
    virtual ~EditEventPlaceControllerAssignDelegate() = default;
    virtual void editEventPlaceControllerDidAssignPlace(EditEventPlaceController *controller, Place *place)
    {
        Q_UNUSED(controller)
        Q_UNUSED(place)
    }
    // True when the delegate opened the place for editing.
    virtual bool editEventPlaceControllerWantsToEditPlace(EditEventPlaceController *controller, Place *place)
    {
        Q_UNUSED(controller)
        Q_UNUSED(place)
        return false;
    }
};

// Sets, changes or removes the place of an event: the place assigned when the sheet opened, the
// one chosen now (looked up, picked from the list, or typed as name parts in the place
// template's keys), and the commit that writes the choice (one undo step).
class EditEventPlaceController : public QObject
{
    Q_OBJECT
public:
    EditEventPlaceController(BaseObject *event, EditEventPlaceControllerAssignDelegate *assignDelegate = nullptr,
                             QObject *parent = nullptr);
    ~EditEventPlaceController() override;

    BaseObject *event() const;
    ManagedObjectContext *managedObjectContext() const;
    void setUiDelegate(EditEventPlaceControllerUIDelegate *delegate) { m_uiDelegate = delegate; }
    EditEventPlaceControllerUIDelegate *uiDelegate() const { return m_uiDelegate; }
    void setAssignDelegate(EditEventPlaceControllerAssignDelegate *delegate) { m_assignDelegate = delegate; }
    // Typing only the first name part fills the others from a place of that first part.
    void setAutocompleteIfOnlyFirstKeyRelationIsSet(bool on) { m_autocomplete = on; }
    bool autocompleteIfOnlyFirstKeyRelationIsSet() const { return m_autocomplete; }

    QString localizedExplanation() const;
    bool hadOriginallyAssignedPlace() const { return originalAssignedPlace() != nullptr; }
    Place *originalAssignedPlace() const;
    // The place chosen now, else the one assigned at opening.
    Place *assignedPlaceToDisplay() const;
    // Null removes the place at the commit.
    void setCurrentAssignedPlace(Place *place);
    bool hasCurrentChoice() const { return m_hasChoice; }
    void resetAllInformationToOriginallyAssignedPlace();

    // The name parts typed by hand (template key identifier → text).
    QVariantMap manualKeyValues() const { return m_keyValues; }
    void setManualKeyValue(const QString &key, const QString &value);
    // The keys of the default place template, in order (identifier, name).
    QList<std::pair<QString, QString>> placeTemplateKeys() const;

    bool canCommit() const;
    // The handler gets failedOrCancelled: on when nothing was written.
    void commitCurrentPlaceNamesToDatabaseWithCompletionHandler(std::function<void(bool failedOrCancelled)> completionHandler);

    bool canAskDelegatesToEditAssignedPlaceToDisplay() const;
    bool askDelegatesToEditAssignedPlaceToDisplay();

    // Rewrites the form: one text field per key of the place template.
    void updateFreeformControlDescriptionForPlaceTemplateAndPlaceTemplateKeys(
        FreeformControlsDescription *description, bool withSystemControlLook, int topOuterMargin, int bottomOuterMargin,
        int leftOuterMargin, int rightOuterMargin, bool showTemplateAndFieldHints);

    void teardown();

private:
    void changed();
    void writeAssignment(Place *place, std::function<void(bool)> completionHandler);
    Place *existingPlaceNamed(const QString &name) const;
    QString manualPlaceName() const;
    BaseObject *placeTemplate() const;

    BaseObject *m_event;
    EditEventPlaceControllerUIDelegate *m_uiDelegate = nullptr;
    EditEventPlaceControllerAssignDelegate *m_assignDelegate = nullptr;
    bool m_autocomplete = false;
    bool m_hasChoice = false;
    BaseObject *m_current = nullptr;
    QVariantMap m_keyValues;
    bool m_tornDown = false;
};
