/*
 * Turns two records that are to be merged into a list of rows, one per property, and later carries
 * the user's choices back into the records. conflictForMergingObjects picks a builder by entity;
 * the builder reads both sides, rates each pair of values as Fixed or Undecided and gives each row
 * a callback. Rows report changes of their resolution to the conflict, which keeps the
 * "canBeResolved" flag current. Finishing only records the outcome and runs the completion block;
 * the records change when applyResolutions is called. The callbacks hold plain pointers to both
 * records, so these must still exist at that moment.
 */
#include "ConflictResolutionControllerConflict.h"

#include "core/dates/DateParser.h"
#include "core/merge/MergeMatcher.h"
#include "core/merge/ObjectMerger.h"
#include "core/model/BaseObject.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/Place.h"

#include "platform/L10n.h"

#include <QPainter>
#include <cmath>
#include <QPainterPath>

namespace {

QString mergeText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreMerge"));
}

QString genderText(int gender)
{
    // The order of the keys is the mapping: a gender number is used directly as the index, so 1
    // gives "_Common_Female". A new gender value needs its key at the same position and a wider
    // range check.
    static const char *keys[] = {"_Common_Male", "_Common_Female", "_Common_UnknownGender", "_Common_Intersex"};
    // A number outside 0 to 3 gives an empty text instead of a read past the end of the array.
    if (gender < 0 || gender > 3)
        return QString();
    return L10n::core(QString::fromLatin1(keys[gender]), QStringLiteral("CoreCommon"));
}

// Equal (as the merge compares them) or only one side says anything: nothing to decide.
int resolutionFor(const QString &left, const QString &right)
{
    // Only two non-empty values that still differ after folding need a decision: "Anna" against an
    // empty text is Fixed. The comparison ignores whatever fold removes, so the two sides may look
    // different on screen and still be Fixed.
    if (left.isEmpty() || right.isEmpty() || MergeMatcher::fold(left) == MergeMatcher::fold(right))
        return ConflictResolutionControllerConflictBaseProperty::Fixed;
    return ConflictResolutionControllerConflictBaseProperty::Undecided;
}

QString placeName(BaseObject *place)
{
    // A missing place becomes an empty text, which leaves its side of the row blank.
    return place ? place->objectDescription() : QString();
}

// Event types of two trees are the same type when they share their identifier (or, without
// one, their name).
bool isSameType(BaseObject *a, BaseObject *b)
{
    // The same object matches at once, and so do two missing types.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const QString identifier = a->value(QStringLiteral("identifier")).toString();
    if (!identifier.isEmpty())
        return identifier == b->value(QStringLiteral("identifier")).toString();
    const QString name = a->value(QStringLiteral("name")).toString();
    // Two different types with neither identifier nor name are not taken as equal; otherwise
    // unrelated blank types would be paired.
    return !name.isEmpty() && name == b->value(QStringLiteral("name")).toString();
}

std::vector<BaseObject *> eventsOfType(BaseObject *person, BaseObject *type)
{
    std::vector<BaseObject *> out;
    // Deleted events are left out, so they do not spoil the caller's test for exactly one event of
    // a type.
    for (BaseObject *event : person->toMany(QStringLiteral("events")))
        if (!event->isDeleted() && isSameType(event->toOne(QStringLiteral("conclusionType")), type))
            out.push_back(event);
    return out;
}

} // namespace

// --- Properties ----------------------------------------------------------------------------

ConflictResolutionControllerConflictBaseProperty::ConflictResolutionControllerConflictBaseProperty(
    const QString &description)
    : m_description(description)
{
}

void ConflictResolutionControllerConflictBaseProperty::setResolution(int resolution)
{
    // Setting the same value again does nothing, so the conflict recomputes its flag only after a
    // real change.
    if (resolution == m_resolution)
        return;
    m_resolution = resolution;
    // There is no conflict until addProperty sets one. The builders set the first resolution
    // before that, so it reaches the flag through addProperty and not from here.
    if (m_conflict)
        m_conflict->propertyDidChangeResolution();
}

QImage ConflictResolutionControllerConflictBaseProperty::resolutionPlatformImage() const
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill the area around the mark would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grey(120, 120, 120);
    switch (m_resolution) {
    case Undecided:
        p.setPen(QPen(QColor(200, 40, 40), 4));
        p.setBrush(Qt::NoBrush);
        // The hollow red ring has a 24 pixel path and a 4 pixel pen, so it reaches from 6 to 34
        // and stays inside the 40 pixel image.
        p.drawEllipse(QRectF(8, 8, 24, 24));
        break;
    case UseLeft:
    case UseRight: {
        QPainterPath arrow;
        // The path starts at the tip, (6, 20), so the arrow as drawn points to the left side.
        arrow.moveTo(6, 20);
        arrow.lineTo(20, 8);
        arrow.lineTo(20, 15);
        arrow.lineTo(34, 15);
        arrow.lineTo(34, 25);
        arrow.lineTo(20, 25);
        arrow.lineTo(20, 32);
        arrow.closeSubpath();
        // For the right side the same path is mirrored by x' = 40 - x: the tip moves from x = 6 to
        // x = 34 while y stays. The offset 40 is the image width and has to follow it if the size
        // changes.
        if (m_resolution == UseRight)
            p.setTransform(QTransform(-1, 0, 0, 1, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 70));
        p.drawPath(arrow);
        break;
    }
    case Fixed:
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawEllipse(QRectF(14, 14, 12, 12));
        break;
    // NoChoice ends up here and leaves the image fully transparent.
    default:
        break;
    }
    return image;
}

ConflictResolutionControllerConflictBaseLeftRightProperty::ConflictResolutionControllerConflictBaseLeftRightProperty(
    const QString &description, const QVariant &left, const QVariant &right, Apply apply)
    : ConflictResolutionControllerConflictBaseProperty(description)
    , m_left(left)
    , m_right(right)
    , m_apply(std::move(apply))
{
}

void ConflictResolutionControllerConflictBaseLeftRightProperty::apply() const
{
    // The callback is optional; a row without one only displays its values. It receives the
    // resolution as it is, also Fixed or Undecided, so each callback has to test for the values it
    // acts on.
    if (m_apply)
        m_apply(resolution());
}

// --- The conflict --------------------------------------------------------------------------

ConflictResolutionControllerConflict::ConflictResolutionControllerConflict() = default;
ConflictResolutionControllerConflict::~ConflictResolutionControllerConflict() = default;

// Takes ownership of the row and links it back to this conflict, so that later choices are
// noticed. A null row is ignored.
void ConflictResolutionControllerConflict::addProperty(std::unique_ptr<Property> property)
{
    if (!property)
        return;
    property->setConflict(this);
    m_properties.push_back(std::move(property));
    // Has to come after the push, because the flag is computed from the stored rows. An Undecided
    // row turns "canBeResolved" from its initial true to false here.
    propertyDidChangeResolution();
}

std::vector<ConflictResolutionControllerConflictBaseProperty *>
ConflictResolutionControllerConflict::conflictPropertiesToPresent() const
{
    // The pointers are borrowed: the conflict keeps the rows, and the list must not be used after
    // the conflict is gone. Rows with shouldBeDisplayed switched off are included too.
    std::vector<Property *> out;
    out.reserve(m_properties.size());
    for (const auto &p : m_properties)
        out.push_back(p.get());
    return out;
}

void ConflictResolutionControllerConflict::setUserIdentifications(const QString &left, const QString &right)
{
    m_leftIdentification = left;
    m_rightIdentification = right;
}

void ConflictResolutionControllerConflict::setPersonsForUserContextPresentation(BaseObject *left, BaseObject *right)
{
    m_leftPerson = left;
    m_rightPerson = right;
}

bool ConflictResolutionControllerConflict::canBeResolved() const
{
    return m_canBeResolved;
}

// Recomputes the flag from all rows instead of counting, so it can be called at any time. Only
// Undecided blocks; NoChoice counts as settled. A conflict without rows can be resolved.
void ConflictResolutionControllerConflict::propertyDidChangeResolution()
{
    bool can = true;
    for (const auto &p : m_properties)
        if (p->resolution() == Property::Undecided)
            can = false;
    // Observers hear only of a real change. With two undecided rows, settling the first keeps the
    // flag false and sends nothing; settling the second sends one notification.
    if (can == m_canBeResolved)
        return;
    // The new value is stored between the two calls, so an observer reading the flag in the first
    // still sees the old value and in the second the new one.
    willChangeValueForKey(CanBeResolvedKey);
    m_canBeResolved = can;
    didChangeValueForKey(CanBeResolvedKey);
}

void ConflictResolutionControllerConflict::finish(bool resolved)
{
    // The first outcome wins. The flag is set before the block runs, so a block that cancels or
    // resolves again ends here and is not called twice.
    if (m_finished)
        return;
    m_finished = true;
    // Stored before the block is called, so the block can already read wasResolved. No member may
    // be used after that call.
    m_resolved = resolved;
    // The block may drop the conflict: it is moved out first.
    CompletionBlock completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion(this, resolved);
}

void ConflictResolutionControllerConflict::markAsResolvedAndCallCompletionBlock()
{
    // Undecided properties cannot stand.
    if (!canBeResolved())
        return;
    finish(true);
}

void ConflictResolutionControllerConflict::cancelAndCallCompletionBlock()
{
    // Unlike resolving, cancelling is possible while rows are still undecided.
    finish(false);
}

void ConflictResolutionControllerConflict::applyResolutions() const
{
    // Rows run in the order they were added, which the name rows of persons rely on. Rows of the
    // plain base type hold no values and are passed over. Nothing here checks that the conflict
    // was resolved, so the caller has to.
    for (const auto &p : m_properties)
        if (auto *lr = dynamic_cast<const LeftRightProperty *>(p.get()))
            lr->apply();
}

std::unique_ptr<ConflictResolutionControllerConflict>
ConflictResolutionControllerConflict::conflictForMergingObjects(BaseObject *kept, BaseObject *other,
                                                                std::shared_ptr<ConflictMergeAcrossTrees> across)
{
    // Null, the same object twice or two different entities give no conflict, so the static casts
    // in the builders rest on this check and on the entity tests below.
    if (!kept || !other || kept == other || kept->entityName() != other->entityName())
        return nullptr;
    std::unique_ptr<ConflictResolutionControllerConflict> conflict;
    if (kept->isKindOfEntity(QStringLiteral("Person")))
        conflict = conflictForMergingPersons(kept, other, across);
    else if (kept->isKindOfEntity(QStringLiteral("Family")))
        conflict = conflictForMergingFamilies(kept, other, across);
    else if (kept->isKindOfEntity(QStringLiteral("Source")))
        conflict = conflictForMergingSources(kept, other);
    else if (kept->isKindOfEntity(QStringLiteral("Place")))
        conflict = conflictForMergingPlaces(kept, other, across);
    // An entity without a builder leaves the pointer null. A conflict whose rows are all Fixed is
    // dropped as well, because there is nothing to ask.
    if (!conflict || conflict->canBeResolved())
        return nullptr;
    return conflict;
}

void ConflictResolutionControllerConflict::addEventProperties(ConflictResolutionControllerConflict *conflict,
                                                              BaseObject *left, BaseObject *right,
                                                              const std::shared_ptr<ConflictMergeAcrossTrees> &across)
{
    // Events of a type both have once: their date and place when one of them disagrees.
    for (BaseObject *keptEvent : left->toMany(QStringLiteral("events"))) {
        BaseObject *type = keptEvent->toOne(QStringLiteral("conclusionType"));
        // An event without a type cannot be paired with one on the other side.
        if (keptEvent->isDeleted() || !type)
            continue;
        const std::vector<BaseObject *> mine = eventsOfType(left, type);
        const std::vector<BaseObject *> theirs = eventsOfType(right, type);
        // With two events of a type on one side it is unclear which belongs to which. One birth on
        // each side is compared; two residences against one are left alone.
        if (mine.size() != 1 || theirs.size() != 1)
            continue;
        auto *a = static_cast<Event *>(keptEvent);
        auto *b = static_cast<Event *>(theirs.front());
        // The stored date strings are compared, while the row shows them in their display form.
        const int dateResolution = resolutionFor(a->date(), b->date());
        BaseObject *placeA = a->assignedPlace();
        BaseObject *placeB = b->assignedPlace();
        // Within one tree, places are the same only when they are the same object; two places with
        // equal names still need a choice.
        bool samePlace = placeA == placeB;
        if (across && placeA && placeB && !samePlace) {
            // Places of two trees are different objects. A counterpart that is already decided
            // settles the question, even against equal names; only without one are the folded
            // names compared.
            BaseObject *mapped = across->counterpart ? across->counterpart(placeB) : nullptr;
            samePlace = mapped ? mapped == placeA
                               : MergeMatcher::fold(placeName(placeA)) == MergeMatcher::fold(placeName(placeB));
        }
        const int placeResolution = placeA && placeB && !samePlace ? Property::Undecided : Property::Fixed;
        // One differing value is enough to show both rows. With dates "1850" and "1851" and a
        // place on the left only, the date row is Undecided and the place row is added as Fixed,
        // which gives the user the whole event.
        if (dateResolution == Property::Fixed && placeResolution == Property::Fixed)
            continue;
        const QString typeName = type->objectDescription();
        auto date = std::make_unique<LeftRightProperty>(
            mergeText("_Merge_Conflict_Property_EventDate").arg(typeName),
            DateParser::displayStringForDateString(a->date()),
            DateParser::displayStringForDateString(b->date()),
            [a, b, across](int resolution) {
                // The events are unified whatever the resolution is, even for a Fixed row. The
                // place row does the same, so unify is called twice for one pair and has to cope
                // with that.
                if (across) {
                    // The other tree stays as it is; its event joins the kept one.
                    if (across->unify)
                        across->unify(b, a);
                    if (resolution == Property::UseRight)
                        a->setDate(b->date());
                    return;
                }
                // Both events say the same afterwards, so the merge makes them one.
                if (resolution == Property::UseRight)
                    a->setDate(b->date());
                else if (resolution == Property::UseLeft)
                    b->setDate(a->date());
            });
        date->setResolution(dateResolution);
        conflict->addProperty(std::move(date));
        auto place = std::make_unique<LeftRightProperty>(
            mergeText("_Merge_Conflict_Property_EventPlace").arg(typeName), placeName(placeA), placeName(placeB),
            [a, b, across](int resolution) {
                if (across) {
                    if (across->unify)
                        across->unify(b, a);
                    // Read now and captured, because the assignment itself is put off until the
                    // counterparts exist. The place belongs to the other tree, so it must never be
                    // linked to the kept event directly.
                    BaseObject *theirs = b->assignedPlace();
                    if (resolution == Property::UseRight && theirs && across->afterCopying)
                        across->afterCopying([a, theirs](const ConflictMergeAcrossTrees::Counterpart &counterpart) {
                            // If the place has no counterpart, the kept event keeps the place it
                            // has.
                            if (BaseObject *place = counterpart(theirs))
                                a->setAssignedPlace(place);
                        });
                    return;
                }
                // As with the date, both events end up with the same place, whichever side was
                // chosen. Fixed changes neither.
                if (resolution == Property::UseRight)
                    a->setAssignedPlace(b->assignedPlace());
                else if (resolution == Property::UseLeft)
                    b->setAssignedPlace(a->assignedPlace());
            });
        place->setResolution(placeResolution);
        conflict->addProperty(std::move(place));
    }
}

std::unique_ptr<ConflictResolutionControllerConflict>
ConflictResolutionControllerConflict::conflictForMergingFamilies(BaseObject *kept, BaseObject *other,
                                                                 const std::shared_ptr<ConflictMergeAcrossTrees> &across)
{
    auto *left = static_cast<Family *>(kept);
    auto *right = static_cast<Family *>(other);
    auto conflict = std::make_unique<ConflictResolutionControllerConflict>();
    conflict->setExplanationString(mergeText("_Merge_Conflict_Families_Explanation"));
    conflict->setUserIdentifications(left->objectDescription(), right->objectDescription());
    auto partner = [](Family *family) -> BaseObject * {
        // The man stands for the family when there is one, otherwise the woman; with neither the
        // result is null.
        return family->man() ? static_cast<BaseObject *>(family->man()) : family->woman();
    };
    conflict->setPersonsForUserContextPresentation(partner(left), partner(right));
    addEventProperties(conflict.get(), left, right, across);
    return conflict;
}

std::unique_ptr<ConflictResolutionControllerConflict>
ConflictResolutionControllerConflict::conflictForMergingSources(BaseObject *left, BaseObject *right)
{
    auto conflict = std::make_unique<ConflictResolutionControllerConflict>();
    conflict->setExplanationString(mergeText("_Merge_Conflict_Sources_Explanation"));
    conflict->setUserIdentifications(left->objectDescription(), right->objectDescription());
    const struct
    {
        const char *key;
        const char *label;
    } texts[] = {{"title", "_Merge_Conflict_Property_SourceTitle"},
                 {"author", "_Merge_Conflict_Property_SourceAuthor"},
                 {"abbreviation", "_Merge_Conflict_Property_SourceAbbreviation"},
                 {"publicationInfo", "_Merge_Conflict_Property_SourcePublicationInfo"},
                 {"sourceText", "_Merge_Conflict_Property_SourceText"},
                 {"callNumber", "_Merge_Conflict_Property_SourceCallNumber"}};
    // Each text gets its own row, so a merged source may take its title from one side and its
    // author from the other. Texts empty on both sides get no row.
    for (const auto &text : texts) {
        const QString key = QString::fromLatin1(text.key);
        const QString l = left->value(key).toString();
        const QString r = right->value(key).toString();
        if (l.isEmpty() && r.isEmpty())
            continue;
        // Only values are copied, so the same works across trees.
        auto property = std::make_unique<LeftRightProperty>(mergeText(text.label), l, r, [left, right, key](int resolution) {
            // The left source is the one that stays, so UseLeft needs no action. The value is read
            // when the choice is applied, not when the row is built.
            if (resolution == Property::UseRight)
                left->setValue(key, right->value(key));
        });
        property->setResolution(resolutionFor(l, r));
        conflict->addProperty(std::move(property));
    }
    return conflict;
}

std::unique_ptr<ConflictResolutionControllerConflict>
ConflictResolutionControllerConflict::conflictForMergingPlaces(BaseObject *kept, BaseObject *other,
                                                               const std::shared_ptr<ConflictMergeAcrossTrees> &across)
{
    auto *left = static_cast<Place *>(kept);
    auto *right = static_cast<Place *>(other);
    auto conflict = std::make_unique<ConflictResolutionControllerConflict>();
    conflict->setExplanationString(mergeText("_Merge_Conflict_Places_Explanation"));
    // This conflict sets no persons for the user context; the location strings alone identify the
    // two sides.
    conflict->setUserIdentifications(left->normalLocationString(), right->normalLocationString());
    const QString l = left->normalLocationString();
    const QString r = right->normalLocationString();
    // The parts of a name belong to its template: they come along only where both places use
    // the same template.
    auto templateKey = [](BaseObject *place) {
        BaseObject *t = place->toOne(QStringLiteral("placeTemplate"));
        // A place without a template gives an empty key, so across trees two places that both lack
        // one count as using the same template.
        return t ? t->value(QStringLiteral("identifier")).toString() : QString();
    };
    // Within one tree the template objects themselves can be compared. Across trees they are
    // separate objects, so their identifiers decide.
    const bool sameTemplate = !across ? left->toOne(QStringLiteral("placeTemplate")) == right->toOne(QStringLiteral("placeTemplate"))
                                      : templateKey(left) == templateKey(right);
    auto name = std::make_unique<LeftRightProperty>(mergeText("_Merge_Conflict_Property_PlaceName"), l, r,
                                                    [left, right, sameTemplate](int resolution) {
                                                        if (resolution != Property::UseRight)
                                                            return;
                                                        // The name is copied in any case; without the same
                                                        // template the left place keeps its own key values,
                                                        // since the right ones would not fit its template.
                                                        left->setPlaceName(right->placeName());
                                                        if (sameTemplate)
                                                            left->setKeyValues(right->keyValues());
                                                    });
    name->setResolution(resolutionFor(l, r));
    conflict->addProperty(std::move(name));
    // The coordinates, when either place has one; only two that differ need a choice (a single
    // one comes along with the merge).
    Coordinate *a = left->coordinate();
    Coordinate *b = right->coordinate();
    const bool hasA = a && !a->isEmpty();
    const bool hasB = b && !b->isEmpty();
    if (hasA || hasB) {
        auto text = [](Coordinate *c) {
            return c && !c->isEmpty() ? c->latitudeString() + QStringLiteral(", ") + c->longitudeString() : QString();
        };
        // The test for both sides comes first, so neither pointer is used when it may be null. The
        // tolerance absorbs rounding: 10.0 and 10.00000005 count as equal, 10.0 and 10.000001 need
        // a choice.
        const bool differ = hasA && hasB &&
                            (std::abs(a->latitude() - b->latitude()) > 1e-7 || std::abs(a->longitude() - b->longitude()) > 1e-7);
        auto coordinate = std::make_unique<LeftRightProperty>(
            mergeText("_Merge_Conflict_Property_PlaceCoordinate"), text(a), text(b), [a, b](int resolution) {
                if (resolution != Property::UseRight || !a || !b)
                    return;
                // Only the numbers are copied into the left place's own coordinate, so no object
                // is shared between the places, also across trees.
                a->setLatitude(b->latitude());
                a->setLongitude(b->longitude());
            });
        coordinate->setResolution(differ ? Property::Undecided : Property::Fixed);
        conflict->addProperty(std::move(coordinate));
    }
    return conflict;
}

std::unique_ptr<ConflictResolutionControllerConflict>
ConflictResolutionControllerConflict::conflictForMergingPersons(BaseObject *kept, BaseObject *other,
                                                                const std::shared_ptr<ConflictMergeAcrossTrees> &across)
{
    auto *left = static_cast<Person *>(kept);
    auto *right = static_cast<Person *>(other);
    auto conflict = std::make_unique<ConflictResolutionControllerConflict>();
    conflict->setExplanationString(mergeText("_Merge_Conflict_Persons_Explanation"));
    conflict->setUserIdentifications(left->fullNameWithBirthDateIfAvailable(), right->fullNameWithBirthDateIfAvailable());
    conflict->setPersonsForUserContextPresentation(left, right);

    // Taking the right side's name keeps the left side's as an additional name (once).
    auto leftNameSaved = std::make_shared<bool>(false);
    const struct
    {
        const char *key;
        const char *label;
    } nameParts[] = {{"namePrefix", "_Merge_Conflict_Property_NamePrefix"},
                     {"firstName", "_Merge_Conflict_Property_FirstName"},
                     {"nameMiddle", "_Merge_Conflict_Property_NameMiddle"},
                     {"lastName", "_Merge_Conflict_Property_LastName"},
                     {"nameSuffix", "_Merge_Conflict_Property_NameSuffix"}};
    for (const auto &part : nameParts) {
        const QString key = QString::fromLatin1(part.key);
        const QString l = left->value(key).toString();
        const QString r = right->value(key).toString();
        if (l.isEmpty() && r.isEmpty())
            continue;
        auto property = std::make_unique<LeftRightProperty>(
            mergeText(part.label), l, r, [left, right, key, leftNameSaved, across](int resolution) {
                if (resolution != Property::UseRight)
                    return;
                // The old name must be saved before the first part is overwritten. If the first
                // and the last name are both taken from the right, the first name's callback saves
                // the full left name and the last name's callback finds the flag set; saving again
                // would store a half-changed name.
                if (!*leftNameSaved) {
                    // Within one tree the other person carries the name into the merge; from
                    // another tree the kept person keeps it itself.
                    if (across)
                        ObjectMerger::keepOwnNameAsAdditionalName(left);
                    else
                        ObjectMerger::keepDifferingName(right, left);
                    *leftNameSaved = true;
                }
                left->setValue(key, right->value(key));
            });
        property->setResolution(resolutionFor(l, r));
        conflict->addProperty(std::move(property));
    }
    {
        const int l = left->gender();
        const int r = right->gender();
        // An unknown gender says nothing, so it never conflicts: unknown against male is Fixed,
        // male against female is Undecided. The row is added in every case, even when both are
        // unknown.
        const bool known = l != Person::UnknownGender && r != Person::UnknownGender;
        auto property = std::make_unique<LeftRightProperty>(
            mergeText("_Merge_Conflict_Property_Gender"), genderText(l), genderText(r), [left, right](int resolution) {
                if (resolution == Property::UseRight)
                    left->setGender(right->gender());
            });
        property->setResolution(known && l != r ? Property::Undecided : Property::Fixed);
        conflict->addProperty(std::move(property));
    }
    addEventProperties(conflict.get(), left, right, across);
    return conflict;
}
