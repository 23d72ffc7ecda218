/*
 * Adds one lookup result to the database, either as the coordinate of a known place or detail, as
 * a new detail, or as a new place. The begin method picks the branch; only the new place branch
 * may stop to ask the delegate a question and then show a form, and it continues in the handlers
 * passed along with them. Each branch ends in finish, which hands the outcome to the completion
 * handler. The name parts in m_keyValues are shared by the form, the public setter and the final
 * write.
 */
#include "PlaceLookupAddPlaceController.h"

#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "core/model/Coordinate.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/EditEventPlaceController.h"
#include "core/places/PlaceLookupController.h"
#include "platform/L10n.h"

namespace {

QString lookupText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

// Returns the template's keys in the order of its keyRelations, which the form fields, the joined
// place name and the key values all rely on. A relation without a key is skipped, so an index
// counts keys and not relations. A null template gives an empty list, which callers treat as
// having no form.
ObjectList templateKeys(const BaseObject *placeTemplate)
{
    ObjectList keys;
    if (!placeTemplate)
        return keys;
    for (BaseObject *relation : placeTemplate->toMany(QStringLiteral("keyRelations")))
        if (BaseObject *key = relation->toOne(QStringLiteral("placeTemplateKey")))
            keys.push_back(key);
    return keys;
}

} // namespace

// Takes the objects as raw pointers and does not own them. A detail outranks a place, and
// userWantsToAddAsPlaceDetail matters only together with a place.
PlaceLookupAddPlaceController::PlaceLookupAddPlaceController(const PlaceLookupResultPlacePtr &resultPlaceToAdd,
                                                             Place *preexistingPlace, BaseObject *preexistingPlaceDetail,
                                                             bool userWantsToAddAsPlaceDetail,
                                                             ManagedObjectContext *context,
                                                             PlaceLookupAddPlaceControllerDelegate *delegate,
                                                             QObject *parent)
    : QObject(parent)
    , m_result(resultPlaceToAdd)
    , m_place(preexistingPlace)
    , m_placeDetail(preexistingPlaceDetail)
    , m_addAsDetail(userWantsToAddAsPlaceDetail)
    , m_context(context)
    , m_delegate(delegate)
{
}

// Leaves m_place and m_placeDetail null, so this form starts in the new place branch. The event
// controller is held by a QPointer and is skipped in finish if it has gone by then.
PlaceLookupAddPlaceController::PlaceLookupAddPlaceController(const PlaceLookupResultPlacePtr &resultPlaceToAdd,
                                                             EditEventPlaceController *editEventPlaceController,
                                                             ManagedObjectContext *context,
                                                             PlaceLookupAddPlaceControllerDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_result(resultPlaceToAdd)
    , m_eventPlaceController(editEventPlaceController)
    , m_context(context)
    , m_delegate(delegate)
{
}

// Reuses the object's Coordinate if it has one, overwriting its latitude and longitude, and
// otherwise inserts one into the object's own context and links it. It opens no undo group itself,
// so callers wrap it together with their other changes.
void PlaceLookupAddPlaceController::writeCoordinate(BaseObject *object, const PlaceLookupControllerResultPlace *result)
{
    if (!object || !result)
        return;
    auto *coordinate = static_cast<Coordinate *>(object->toOne(QStringLiteral("coordinate")));
    if (!coordinate) {
        coordinate = object->managedObjectContext()->insertNew<Coordinate>(QStringLiteral("Coordinate"));
        object->setToOne(QStringLiteral("coordinate"), coordinate);
    }
    coordinate->setLatitude(result->latitude());
    coordinate->setLongitude(result->longitude());
}

void PlaceLookupAddPlaceController::beginAddingPlaceOrPlaceDetailWithCompletionHandler(CompletionHandler completionHandler)
{
    // Stored before the checks because finish takes the handler from the member, so even an
    // immediate refusal reaches the caller.
    m_completion = std::move(completionHandler);
    // A missing result, a context that is absent or read-only, or a target deleted since
    // construction ends as cancelled with nothing written.
    if (!m_result || !m_context || m_context->isReadOnly() || (m_place && m_place->isDeleted())
        || (m_placeDetail && m_placeDetail->isDeleted())) {
        finish(nullptr, nullptr, true);
        return;
    }
    // Tested before the place: when both were passed, the detail gets the coordinate and the place
    // handed to the handler is the detail's own.
    if (m_placeDetail) {
        m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAssignCoordinate"));
        writeCoordinate(m_placeDetail, m_result.get());
        m_context->endUndoGrouping();
        finish(static_cast<Place *>(m_placeDetail->toOne(QStringLiteral("place"))), m_placeDetail, false);
        return;
    }
    // Must come before the plain place branch, which would otherwise overwrite the place's
    // coordinate instead of adding a detail beneath it.
    if (m_place && m_addAsDetail) {
        m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAddPlaceDetail"));
        BaseObject *detail = writeNewPlaceDetail(m_place);
        m_context->endUndoGrouping();
        finish(m_place, detail, false);
        return;
    }
    if (m_place) {
        m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAssignCoordinate"));
        writeCoordinate(m_place, m_result.get());
        m_context->endUndoGrouping();
        finish(m_place, nullptr, false);
        return;
    }
    addNewPlace();
}

// Compares folded text, so case and accents don't matter. A place matches if its normal location
// string equals the result's short name or its full display name, or if its string for only the
// first key relation equals the short name. A place stored as "London, England" can thus be found
// by a result named "London". The matches keep the order in which the context lists the places.
QList<Place *> PlaceLookupAddPlaceController::existingPlacesNamedLikeResult(ManagedObjectContext *context,
                                                                            const PlaceLookupControllerResultPlace *result)
{
    QList<Place *> found;
    if (!context || !result)
        return found;
    const QString wanted = PlaceLookupController::foldedText(result->nameStringForType(0, {}, false, true));
    const QString full = PlaceLookupController::foldedText(result->fullDisplayName());
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Place"))) {
        auto *place = static_cast<Place *>(object);
        const QString name = PlaceLookupController::foldedText(place->normalLocationString());
        if (name == wanted || name == full
            || PlaceLookupController::foldedText(place->normalLocationStringWithOnlyFirstKeyRelation()) == wanted)
            found.append(place);
    }
    return found;
}

// Asks about a place of the same name before a new one is made. Without a match, or without a
// delegate to ask, it goes straight on, so a second place of that name is then added unasked.
void PlaceLookupAddPlaceController::addNewPlace()
{
    const QList<Place *> existing = existingPlacesNamedLikeResult(m_context, m_result.get());
    if (existing.isEmpty() || !m_delegate) {
        askToCompleteNewPlace();
        return;
    }
    Question question(lookupText("_PlaceLookup_PlaceExistsQuestion_Message"),
                      L10n::core(QStringLiteral("_PlaceLookup_PlaceExistsQuestion_Informative"),
                                 QStringLiteral("CorePlaceLookup"))
                          .arg(existing.first()->normalLocationString()));
    // Three answers are offered: OK adds a new place, the other button uses the existing one, and
    // cancel writes nothing. Only the first match is named and can be used, even when several were
    // found.
    question.setIconName(QStringLiteral("EditPlaceMaskIcon"));
    question.setOkButtonTitle(lookupText("_PlaceLookup_PlaceExistsQuestion_AddNew"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    question.setOtherButtonsTitles({lookupText("_PlaceLookup_PlaceExistsQuestion_UseExisting")});
    // The answer may come long after this method has returned, so the handler checks through the
    // QPointer whether the controller still exists.
    QPointer<PlaceLookupAddPlaceController> self(this);
    Place *first = existing.first();
    m_delegate->placeLookupAddPlaceControllerWantsToAskQuestion(this, question, [self, first](int answer) {
        if (!self)
            return;
        if (answer == Question::OKAnswer) {
            self->askToCompleteNewPlace();
        } else if (answer == Question::FirstOtherButtonAnswer && !first->isDeleted()) {
            // The existing place gets the coordinate when it has none yet.
            if (!first->coordinate()) {
                self->m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAssignCoordinate"));
                writeCoordinate(first, self->m_result.get());
                self->m_context->endUndoGrouping();
            }
            // Reported as a normal success, so an attached event controller gets the existing
            // place just as it would a new one.
            self->finish(first, nullptr, false);
        } else {
            // Reached on cancel, and also when the existing place was deleted while the question
            // was open.
            self->finish(nullptr, nullptr, true);
        }
    });
}

// Builds one text field per key of the default template and fills m_keyValues from the result
// first, so the fields open with suggestions. Returns null when there is no default template or it
// has no keys; the place is then written without a form. Calling it again replaces values already
// edited.
FreeformControlsDescriptionPtr PlaceLookupAddPlaceController::completionForm()
{
    BaseObject *placeTemplate = nullptr;
    if (FamilyTreeInformation *info = m_context->familyTreeInformation())
        placeTemplate = info->toOne(QStringLiteral("defaultPlaceTemplate"));
    const ObjectList keys = templateKeys(placeTemplate);
    if (keys.empty())
        return nullptr;
    m_keyValues = keyValuesForResultInTemplate(m_result.get(), placeTemplate);
    auto form = std::make_shared<FreeformControlsDescription>();
    auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("placeKeys"));
    std::vector<FreeformControlsBaseControlDescriptionPtr> fields;
    // The form is shared with the delegate and can outlive this controller, so getter and setter
    // go through a QPointer: reads then give an empty value and writes do nothing.
    QPointer<PlaceLookupAddPlaceController> self(this);
    for (BaseObject *key : keys) {
        const QString identifier = key->value(QStringLiteral("identifier")).toString();
        auto field = std::make_shared<FreeformControlsTextFieldControlDescription>(identifier);
        field->setTitleLabel(key->value(QStringLiteral("name")).toString());
        field->setLook(1);
        field->setValueGetter([self, identifier] { return self ? self->m_keyValues.value(identifier) : QVariant(); });
        // Each edit goes straight into m_keyValues, so writeNewPlace needs no separate step to
        // read the form back.
        field->setValueSetter([self, identifier](const QVariant &v) {
            if (self)
                self->m_keyValues.insert(identifier, v.toString());
        });
        fields.push_back(field);
    }
    section->setControlDescriptions(fields);
    section->setControlsLayoutStrategies({UserInterfaceLayoutStrategy::verticalStack(8, QMargins(20, 16, 20, 16))});
    form->setSections({section});
    form->setSectionsLayoutStrategies({UserInterfaceLayoutStrategy::verticalStack(0, QMargins())});
    return form;
}

// Shows the form and writes once it is committed. With no form or no delegate, the place is
// written at once from the result's own values.
void PlaceLookupAddPlaceController::askToCompleteNewPlace()
{
    m_form = completionForm();
    if (!m_form || !m_delegate) {
        Place *place = writeNewPlace();
        finish(place, nullptr, place == nullptr);
        return;
    }
    QPointer<PlaceLookupAddPlaceController> self(this);
    m_delegate->placeLookupAddPlaceControllerWantsToDisplayFreeformControlDescription(
        this, m_form, [self](bool commit) {
            if (!self)
                return;
            if (!commit) {
                // Nothing has been written up to here, so cancelling the form leaves no undo step
                // behind.
                self->finish(nullptr, nullptr, true);
                return;
            }
            // Evaluated at commit time because reconfigureToAddAsPlaceDetailOfPlace may have set a
            // target while the form was open. The detail is then named after the result, and the
            // values typed in the form are not used.
            if (self->m_place && self->m_addAsDetail) {
                self->m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAddPlaceDetail"));
                BaseObject *detail = self->writeNewPlaceDetail(self->m_place);
                self->m_context->endUndoGrouping();
                self->finish(self->m_place, detail, false);
                return;
            }
            Place *place = self->writeNewPlace();
            self->finish(place, nullptr, place == nullptr);
        });
}

// Creates the place, links the default template, sets name and key values and adds the coordinate,
// all in one undo group. Returns null if the context is missing or read-only, which callers report
// as cancelled.
Place *PlaceLookupAddPlaceController::writeNewPlace()
{
    if (!m_context || m_context->isReadOnly())
        return nullptr;
    m_context->beginUndoGrouping(lookupText("_PlaceLookup_UndoAddPlace"));
    auto *place = static_cast<Place *>(m_context->createNewPlace());
    BaseObject *placeTemplate = nullptr;
    if (FamilyTreeInformation *info = m_context->familyTreeInformation())
        placeTemplate = info->toOne(QStringLiteral("defaultPlaceTemplate"));
    if (placeTemplate)
        place->setToOne(QStringLiteral("placeTemplate"), placeTemplate);
    // Values from the form or the setter win; the result fills them in only when there are none at
    // all.
    if (m_keyValues.isEmpty())
        m_keyValues = keyValuesForResultInTemplate(m_result.get(), placeTemplate);
    // The name joins the trimmed values in template order and leaves out blank ones: "Bath", ""
    // and "England" give "Bath, England". If every part is blank, the result's full display name
    // is used instead.
    QStringList parts;
    for (BaseObject *key : templateKeys(placeTemplate)) {
        const QString text = m_keyValues.value(key->value(QStringLiteral("identifier")).toString()).toString().trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    place->setPlaceName(parts.isEmpty() ? m_result->fullDisplayName() : parts.join(QStringLiteral(", ")));
    if (!m_keyValues.isEmpty())
        place->setKeyValues(m_keyValues);
    writeCoordinate(place, m_result.get());
    m_context->endUndoGrouping();
    return place;
}

// Opens no undo group, so both callers put one around it.
BaseObject *PlaceLookupAddPlaceController::writeNewPlaceDetail(Place *place)
{
    BaseObject *detail = place->addNewPlaceDetail(m_result->nameStringForType(0, {}, false, true));
    writeCoordinate(detail, m_result.get());
    return detail;
}

// Fills at most three keys by position. With four keys, the first gets the place name, the second
// the division, the last the country, and the third gets no entry. With two keys there is no
// division, and with one key only the place name.
QVariantMap PlaceLookupAddPlaceController::keyValuesForResultInTemplate(const PlaceLookupControllerResultPlace *result,
                                                                        const BaseObject *placeTemplate)
{
    QVariantMap values;
    const ObjectList keys = templateKeys(placeTemplate);
    if (!result || keys.empty())
        return values;
    auto identifier = [&](size_t i) { return keys.at(i)->value(QStringLiteral("identifier")).toString(); };
    values.insert(identifier(0), result->nameStringForType(PlaceLookupControllerResultPlace::PlaceName, {}, false, true));
    if (keys.size() >= 2)
        values.insert(identifier(keys.size() - 1),
                      result->nameStringForType(PlaceLookupControllerResultPlace::CountryName, {}, false, true));
    // Needs at least three keys, since with two the second key is also the last and the country
    // would be overwritten.
    if (keys.size() >= 3)
        values.insert(identifier(1), result->nameStringForType(PlaceLookupControllerResultPlace::DivisionName, {}, false, true));
    return values;
}

// Holds only while neither a place nor a detail is the target and the database has at least one
// place to choose.
bool PlaceLookupAddPlaceController::canReconfigureToAddAsPlaceDetail() const
{
    return !m_place && !m_placeDetail && m_context && !m_context->allObjectsOfEntity(QStringLiteral("Place")).empty();
}

// Changes only the target; nothing is written until the form is committed. A null or deleted place
// leaves the setup as it was.
void PlaceLookupAddPlaceController::reconfigureToAddAsPlaceDetailOfPlace(Place *place)
{
    if (!place || place->isDeleted())
        return;
    m_place = place;
    m_addAsDetail = true;
}

// Every outcome passes through here. The order is pending changes first, then the event
// controller, then the handler, so the handler finds both up to date.
void PlaceLookupAddPlaceController::finish(Place *place, BaseObject *placeDetail, bool cancelled)
{
    // Moved out and cleared before the call, so the handler runs at most once per begin and may
    // itself start another add.
    CompletionHandler completion = std::move(m_completion);
    m_completion = nullptr;
    if (m_context)
        m_context->processPendingChanges();
    if (!cancelled && place && m_eventPlaceController)
        m_eventPlaceController->setCurrentAssignedPlace(place);
    // The last statement, with no member used after it. On cancel both pointers are passed as
    // null, whatever the caller gave.
    if (completion)
        completion(cancelled ? nullptr : place, cancelled ? nullptr : placeDetail, cancelled);
}
