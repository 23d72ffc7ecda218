/*
 * Collects a new place for one event and writes it on commit. The pending edit is either an
 * explicit choice, where null means no place, or text typed for the template keys; m_hasChoice
 * tells which one counts, and a choice outranks typed text until the reset. A commit of typed text
 * reuses a place or creates one, asking the UI delegate if the name exists. The successful paths
 * all end in writeAssignment, which changes the event, then informs the assign delegate and the
 * completion handler. Edits are reported to the UI delegate through changed().
 */
#include "EditEventPlaceController.h"

#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/Template.h"
#include "core/places/PlaceLookupController.h"
#include "platform/L10n.h"

namespace {

QString editText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreEdit"));
}

// An object that is deleted or has left its context counts as absent. The test reads the object
// itself, so the pointer must still refer to existing memory.
bool usable(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// Stands in for the template keys when there are none; it is taken out again before key values are
// stored in a place.
const QString PlaceNameKey = QStringLiteral("placeName");

} // namespace

EditEventPlaceController::EditEventPlaceController(BaseObject *event, EditEventPlaceControllerAssignDelegate *assignDelegate,
                                                   QObject *parent)
    : QObject(parent)
    , m_event(event)
    , m_assignDelegate(assignDelegate)
{
}

EditEventPlaceController::~EditEventPlaceController()
{
    teardown();
}

// Null once the event is no longer usable. The other methods go through this check, so they then
// return empty results or report failure.
BaseObject *EditEventPlaceController::event() const
{
    return usable(m_event) ? m_event : nullptr;
}

ManagedObjectContext *EditEventPlaceController::managedObjectContext() const
{
    return event() ? m_event->managedObjectContext() : nullptr;
}

QString EditEventPlaceController::localizedExplanation() const
{
    if (!event())
        return {};
    return L10n::core(QStringLiteral("_EditEventPlaceController_Explanation"), QStringLiteral("CoreEdit"))
        .arg(m_event->objectDescription());
}

// Read from the event at each call, not remembered from the opening: after a commit this is the
// newly assigned place.
Place *EditEventPlaceController::originalAssignedPlace() const
{
    BaseObject *place = event() ? m_event->toOne(QStringLiteral("assignedPlace")) : nullptr;
    return usable(place) ? static_cast<Place *>(place) : nullptr;
}

Place *EditEventPlaceController::assignedPlaceToDisplay() const
{
    // A chosen place that has since been deleted shows as no place; the event's own place does not
    // come back.
    if (m_hasChoice)
        return usable(m_current) ? static_cast<Place *>(m_current) : nullptr;
    return originalAssignedPlace();
}

void EditEventPlaceController::setCurrentAssignedPlace(Place *place)
{
    // The flag is what separates "remove the place" (true, with a null place) from "nothing chosen
    // yet" (false).
    m_hasChoice = true;
    m_current = place;
    changed();
}

void EditEventPlaceController::resetAllInformationToOriginallyAssignedPlace()
{
    m_hasChoice = false;
    m_current = nullptr;
    m_keyValues.clear();
    changed();
}

BaseObject *EditEventPlaceController::placeTemplate() const
{
    ManagedObjectContext *context = managedObjectContext();
    FamilyTreeInformation *info = context ? context->familyTreeInformation() : nullptr;
    return info ? info->toOne(QStringLiteral("defaultPlaceTemplate")) : nullptr;
}

QList<std::pair<QString, QString>> EditEventPlaceController::placeTemplateKeys() const
{
    QList<std::pair<QString, QString>> keys;
    if (BaseObject *placeTemplate = this->placeTemplate())
        for (BaseObject *relation : placeTemplate->toMany(QStringLiteral("keyRelations")))
            if (auto *key = static_cast<BaseTemplateKeyRelation *>(relation)->templateKey())
                keys.append({key->identifier(), key->nameToDisplay()});
    // The fallback keeps the list from ever being empty, which setManualKeyValue relies on when it
    // takes the first key.
    if (keys.isEmpty())
        keys.append({PlaceNameKey, L10n::core(QStringLiteral("_EditEventPlaceController_PlaceName"), QStringLiteral("CoreEdit"))});
    return keys;
}

void EditEventPlaceController::setManualKeyValue(const QString &key, const QString &value)
{
    // Setting the same text again must not search the places or notify the delegate.
    if (m_keyValues.value(key).toString() == value)
        return;
    m_keyValues.insert(key, value);
    const QList<std::pair<QString, QString>> keys = placeTemplateKeys();
    bool othersEmpty = true;
    for (const auto &other : keys)
        if (other.first != key && !m_keyValues.value(other.first).toString().trimmed().isEmpty())
            othersEmpty = false;
    // Fills only while the other parts are blank, so text already there is not overwritten. With
    // the keys city and country, typing "Berlin" into an empty form takes the country from the
    // first place whose city matches; if a country is already typed, nothing is filled.
    if (m_autocomplete && keys.size() > 1 && key == keys.first().first && othersEmpty && !value.trimmed().isEmpty()) {
        // The other parts of a place whose first part is exactly what was typed.
        const QString wanted = PlaceLookupController::foldedText(value);
        ManagedObjectContext *context = managedObjectContext();
        for (BaseObject *object : context ? context->allObjectsOfEntity(QStringLiteral("Place")) : ObjectList()) {
            const QVariantMap values = static_cast<Place *>(object)->keyValues();
            if (PlaceLookupController::foldedText(values.value(key).toString()) != wanted)
                continue;
            for (const auto &other : keys)
                if (other.first != key)
                    m_keyValues.insert(other.first, values.value(other.first));
            // The first match settles it, even if its other parts are empty.
            break;
        }
    }
    // Announced once, after the filling, so the delegate sees all parts in their final state.
    changed();
}

// Joins the parts in template order and skips blank ones: "Berlin", " " and "Germany" give
// "Berlin, Germany". Stored values whose key is not in the current template do not count.
QString EditEventPlaceController::manualPlaceName() const
{
    QStringList parts;
    for (const auto &key : placeTemplateKeys()) {
        const QString text = m_keyValues.value(key.first).toString().trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

// Both sides are folded before comparing, so the match is on folded text, not exact spelling. Goes
// through all places of the context and returns the first match, or null.
Place *EditEventPlaceController::existingPlaceNamed(const QString &name) const
{
    const QString wanted = PlaceLookupController::foldedText(name);
    ManagedObjectContext *context = managedObjectContext();
    for (BaseObject *object : context ? context->allObjectsOfEntity(QStringLiteral("Place")) : ObjectList())
        if (PlaceLookupController::foldedText(static_cast<Place *>(object)->normalLocationString()) == wanted)
            return static_cast<Place *>(object);
    return nullptr;
}

bool EditEventPlaceController::canCommit() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return false;
    if (m_hasChoice)
        return usable(m_current);
    return !manualPlaceName().isEmpty();
}

// The handler may be empty, hence the tests before each call. It runs before this method returns
// unless a question is asked; then it runs when the answer arrives.
void EditEventPlaceController::commitCurrentPlaceNamesToDatabaseWithCompletionHandler(
    std::function<void(bool failedOrCancelled)> completionHandler)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly()) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    if (m_hasChoice) {
        writeAssignment(usable(m_current) ? static_cast<Place *>(m_current) : nullptr, std::move(completionHandler));
        return;
    }
    const QString name = manualPlaceName();
    if (name.isEmpty()) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    // Captures this unguarded, so code that runs later must first make sure the controller still
    // exists, as the answer handler below does.
    auto createAndAssign = [this, context, name](std::function<void(bool)> handler) {
        // writeAssignment opens a group of its own; this outer one joins it with the creation of
        // the place.
        context->beginUndoGrouping(editText("_EditEventPlaceController_UndoName"));
        auto *place = static_cast<Place *>(context->createNewPlace());
        if (BaseObject *placeTemplate = this->placeTemplate())
            place->setToOne(QStringLiteral("placeTemplate"), placeTemplate);
        place->setPlaceName(name);
        QVariantMap values = m_keyValues;
        values.remove(PlaceNameKey);
        if (!values.isEmpty())
            place->setKeyValues(values);
        // The new place and its assignment are one step to undo.
        writeAssignment(place, std::move(handler));
        context->endUndoGrouping();
    };
    Place *existing = existingPlaceNamed(name);
    // Without a UI delegate nobody can be asked, and a new place is created even though the name
    // exists.
    if (!existing || !m_uiDelegate) {
        createAndAssign(std::move(completionHandler));
        return;
    }
    // The answer can arrive after the controller is gone; the QPointer is null by then.
    QPointer<EditEventPlaceController> self(this);
    m_uiDelegate->editEventPlaceControllerWantsToAskQuestion(
        this, editText("_EditEventPlaceController_PlaceExistsTitle"),
        L10n::core(QStringLiteral("_EditEventPlaceController_PlaceExistsInformative"), QStringLiteral("CoreEdit"))
            .arg(existing->normalLocationString()),
        {editText("_EditEventPlaceController_UseExistingPlace"), editText("_EditEventPlaceController_CreateNewPlace"),
         L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"))},
        [self, existing, createAndAssign, completionHandler](int choice) {
            // Choice 0 uses the existing place and 1 creates a new one. The cancel button (2), any
            // other number, a vanished controller or an existing place deleted in the meantime
            // counts as cancelled.
            if (!self || (choice == 0 && existing->isDeleted()) || choice < 0 || choice > 1) {
                if (completionHandler)
                    completionHandler(true);
                return;
            }
            if (choice == 0)
                self->writeAssignment(existing, completionHandler);
            else
                createAndAssign(completionHandler);
        });
}

void EditEventPlaceController::writeAssignment(Place *place, std::function<void(bool)> completionHandler)
{
    // Checked again here because the event or its context may have changed while a question was
    // open.
    BaseObject *event = this->event();
    ManagedObjectContext *context = managedObjectContext();
    if (!event || !context || context->isReadOnly()) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    context->beginUndoGrouping(editText("_EditEventPlaceController_UndoName"));
    event->setToOne(QStringLiteral("assignedPlace"), place);
    BaseObject *detail = event->toOne(QStringLiteral("assignedPlaceDetail"));
    // A detail belongs to one place. Moving the event from place A to B drops a detail of A, while
    // assigning A again keeps it.
    if (detail && detail->toOne(QStringLiteral("place")) != place)
        event->setToOne(QStringLiteral("assignedPlaceDetail"), nullptr);
    context->endUndoGrouping();
    // Pending changes are processed before the delegate and the handler hear of the assignment.
    context->processPendingChanges();
    if (m_assignDelegate)
        m_assignDelegate->editEventPlaceControllerDidAssignPlace(this, place);
    if (completionHandler)
        completionHandler(false);
}

bool EditEventPlaceController::canAskDelegatesToEditAssignedPlaceToDisplay() const
{
    return m_assignDelegate && assignedPlaceToDisplay();
}

bool EditEventPlaceController::askDelegatesToEditAssignedPlaceToDisplay()
{
    Place *place = assignedPlaceToDisplay();
    // The delegate is called only with a place; the result is false if there is no delegate, no
    // place, or the delegate declines.
    return m_assignDelegate && place && m_assignDelegate->editEventPlaceControllerWantsToEditPlace(this, place);
}

void EditEventPlaceController::updateFreeformControlDescriptionForPlaceTemplateAndPlaceTemplateKeys(
    FreeformControlsDescription *description, bool withSystemControlLook, int topOuterMargin, int bottomOuterMargin,
    int leftOuterMargin, int rightOuterMargin, bool showTemplateAndFieldHints)
{
    if (!description)
        return;
    auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("placeTemplateKeys"));
    std::vector<FreeformControlsBaseControlDescriptionPtr> fields;
    QPointer<EditEventPlaceController> self(this);
    BaseObject *placeTemplate = this->placeTemplate();
    const QString templateName = placeTemplate ? placeTemplate->value(QStringLiteral("name")).toString() : QString();
    for (const auto &[identifier, name] : placeTemplateKeys()) {
        auto field = std::make_shared<FreeformControlsTextFieldControlDescription>(identifier);
        field->setTitleLabel(name);
        if (showTemplateAndFieldHints)
            field->setPlaceholderString(templateName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, templateName));
        // The system look is the bordered field on a white background.
        field->setLook(withSystemControlLook ? 1 : 2);
        field->setContinuouslyUpdatesValue(true);
        // A C++17 lambda cannot capture a structured binding, so the identifier is copied into an
        // ordinary variable.
        const QString key = identifier;
        // The form can outlive the controller. The getter then gives an invalid value and the
        // setter does nothing.
        field->setValueGetter([self, key] { return self ? self->m_keyValues.value(key) : QVariant(); });
        field->setValueSetter([self, key](const QVariant &v) {
            if (self)
                self->setManualKeyValue(key, v.toString());
        });
        fields.push_back(field);
    }
    section->setControlDescriptions(fields);
    // QMargins takes left, top, right, bottom, unlike this method's parameter order. The margins
    // are applied here and not in the sections' layout below, so they count once.
    section->setControlsLayoutStrategies({UserInterfaceLayoutStrategy::verticalStack(
        10, QMargins(leftOuterMargin, topOuterMargin, rightOuterMargin, bottomOuterMargin))});
    description->setSections({section});
    description->setSectionsLayoutStrategies({UserInterfaceLayoutStrategy::verticalStack(0, QMargins())});
}

void EditEventPlaceController::changed()
{
    // The flag matters besides the null test: a UI delegate set after teardown is still not
    // notified.
    if (m_uiDelegate && !m_tornDown)
        m_uiDelegate->editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(this);
}

// Forgets the delegates without deleting them, as they belong to others. Running it twice does no
// harm, which the destructor depends on after an explicit call.
void EditEventPlaceController::teardown()
{
    m_tornDown = true;
    m_uiDelegate = nullptr;
    m_assignDelegate = nullptr;
}
