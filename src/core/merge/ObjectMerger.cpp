/*
 * Joins two objects of one context into one and supplies the rules for when two owned objects say
 * the same. A merge fills empty values, moves the relationships and deletes the second object at
 * the very end; where both sides own equivalent objects, it calls itself for that pair. The
 * comparison takes a resolver that turns the other side's linked objects into the kept side's, so
 * it also works between two trees; within one context the resolver returns its argument.
 */
#include "ObjectMerger.h"

#include "core/model/BaseObject.h"
#include "core/model/EntityDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/merge/MergeMatcher.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int NameVariation = 6; // additional-name type of a spelling of the same name

// The bar keeps the parts apart: "ab" with "c" and "a" with "bc" would otherwise give the same
// text.
QString foldedName(const BaseObject *person)
{
    return MergeMatcher::fold(person->value(QStringLiteral("firstName")).toString()) + QLatin1Char('|')
           + MergeMatcher::fold(person->value(QStringLiteral("lastName")).toString());
}

bool isEvent(const BaseObject *object)
{
    return object->isKindOfEntity(QStringLiteral("Event"));
}

// Events say the same when their types agree and their dates and places agree or one side
// has none.
bool eventsAgree(const BaseObject *kept, const BaseObject *other, const ObjectMerger::Resolver &resolve)
{
    // Only the other event's links go through the resolver; the kept event's already point to the
    // kept side. Two events without a type agree on this point.
    if (kept->toOne(QStringLiteral("conclusionType"))
        != resolve(other->toOne(QStringLiteral("conclusionType"))))
        return false;
    const QString keptDate = MergeMatcher::fold(kept->value(QStringLiteral("date")).toString());
    const QString otherDate = MergeMatcher::fold(other->value(QStringLiteral("date")).toString());
    // Dates are compared as folded text. "1900" agrees with an empty date but not with "1901".
    if (!keptDate.isEmpty() && !otherDate.isEmpty() && keptDate != otherDate)
        return false;
    BaseObject *keptPlace = kept->toOne(QStringLiteral("assignedPlace"));
    BaseObject *otherPlace = other->toOne(QStringLiteral("assignedPlace"));
    if (keptPlace && otherPlace && keptPlace != resolve(otherPlace))
        return false;
    return true;
}

} // namespace

bool ObjectMerger::isRecordAttribute(const AttributeDescription &attribute)
{
    return attribute.cached || attribute.index < BaseObjectSlots::Count;
}

// Tells whether a value counts as not filled in. For an integer that is the attribute's default,
// so with a default of 3 a stored 3 is empty and a 0 is not. A double is empty at zero and a
// boolean at false, whatever their defaults; a date is empty only when null.
bool ObjectMerger::isEmptyValue(const AttributeDescription &attribute, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (attribute.type) {
    case AttributeType::String:
        return value.toString().isEmpty();
    case AttributeType::Data:
        return value.toByteArray().isEmpty();
    case AttributeType::Integer:
        return value.toLongLong() == attribute.defaultValue.toLongLong();
    case AttributeType::Double:
        return value.toDouble() == 0.0;
    case AttributeType::Boolean:
        return !value.toBool();
    case AttributeType::Date:
    case AttributeType::DayDate:
        return false;
    }
    return false;
}

// The link leads to an owner when deleting the object at its other end deletes this one too. The
// inverse is known to be set when this returns true, and decideOwned relies on that.
bool ObjectMerger::isOwnerLink(const RelationshipDescription &relationship)
{
    return !relationship.toMany && relationship.inverse
           && relationship.inverse->deleteRule == DeleteRule::Cascade;
}

void ObjectMerger::fillEmptyAttributes(BaseObject *kept, const BaseObject *other)
{
    for (const AttributeDescription &a : kept->entity()->attributes()) {
        // The bookmark is the one flag that carries over: the kept object is bookmarked if either
        // was.
        if (a.index == BaseObjectSlots::IsBookmarked) {
            if (!kept->isBookmarked() && other->isBookmarked())
                kept->setIsBookmarked(true);
            continue;
        }
        // Flags say something of this tree (the start person, a default template); they stay.
        if (isRecordAttribute(a) || a.type == AttributeType::Boolean)
            continue;
        // Looked up by name, since the two objects may be of different entities; an attribute the
        // other one lacks is passed over.
        const AttributeDescription *theirs = other->entity()->attribute(a.name);
        if (!theirs)
            continue;
        const QVariant value = other->value(theirs);
        // A value is taken only if it says something and the kept one doesn't, so nothing already
        // filled in is overwritten.
        if (isEmptyValue(a, value) || !isEmptyValue(a, kept->value(&a)))
            continue;
        kept->setAttributeValue(a.index, value);
    }
}

namespace {
// Adds the name of nameSource (a person) to keptPerson's additional names unless one says the
// same already.
void addAdditionalNameOf(BaseObject *keptPerson, const BaseObject *nameSource, const QString &theirs)
{
    const QString first = nameSource->value(QStringLiteral("firstName")).toString();
    const QString last = nameSource->value(QStringLiteral("lastName")).toString();
    // The text to compare with comes in already folded, and each existing additional name is
    // folded the same way, so repeated merges don't pile up equal names.
    for (BaseObject *name : keptPerson->toMany(QStringLiteral("additionalNames")))
        if (foldedName(name) == theirs)
            return;
    auto *person = static_cast<Person *>(keptPerson);
    BaseObject *name = person->addNewAdditionalNameWithType(
        NameVariation, static_cast<const Person *>(nameSource)->fullName());
    if (!name)
        return;
    name->setValue(QStringLiteral("firstName"), first);
    name->setValue(QStringLiteral("lastName"), last);
}
} // namespace

// Nothing is added when the other person has no name at all or when both names fold to the same
// text.
void ObjectMerger::keepDifferingName(BaseObject *keptPerson, const BaseObject *otherPerson)
{
    if (otherPerson->value(QStringLiteral("firstName")).toString().isEmpty() &&
        otherPerson->value(QStringLiteral("lastName")).toString().isEmpty())
        return;
    const QString theirs = foldedName(otherPerson);
    if (theirs == foldedName(keptPerson))
        return;
    addAdditionalNameOf(keptPerson, otherPerson, theirs);
}

// Here the person is both the source and the receiver of the name. The name is checked against the
// additional names only, since it always equals the main one.
void ObjectMerger::keepOwnNameAsAdditionalName(BaseObject *person)
{
    if (person->value(QStringLiteral("firstName")).toString().isEmpty() &&
        person->value(QStringLiteral("lastName")).toString().isEmpty())
        return;
    addAdditionalNameOf(person, person, foldedName(person));
}

// Compares values and to-one links; to-many members are not looked at. Events have their own
// looser rule, by which two that differ in other attributes may still agree.
bool ObjectMerger::areEquivalent(const BaseObject *kept, const BaseObject *other,
                                 const RelationshipDescription *ownerLink, const Resolver &resolve)
{
    if (kept->entity()->name() != other->entity()->name())
        return false;
    if (isEvent(kept))
        return eventsAgree(kept, other, resolve);
    for (const AttributeDescription &a : kept->entity()->attributes()) {
        if (isRecordAttribute(a) || a.index == BaseObjectSlots::IsBookmarked)
            continue;
        const QVariant mine = kept->value(&a);
        const QVariant theirs = other->value(&a);
        // Unset and default values count as the same, so a null and an empty text don't tell two
        // objects apart.
        if (isEmptyValue(a, mine) && isEmptyValue(a, theirs))
            continue;
        if (mine != theirs)
            return false;
    }
    for (const RelationshipDescription &r : kept->entity()->relationships()) {
        // The owner link is left out because the two objects still hang on different owners. It is
        // recognized by name too, in case the caller's description is not the same instance as
        // this entity's.
        if (r.toMany || &r == ownerLink || (ownerLink && r.name == ownerLink->name))
            continue;
        // The other owners of a shared owned object (a citation's source, a media link's
        // media) must be the same.
        BaseObject *theirs = other->toOne(&r);
        BaseObject *mine = kept->toOne(&r);
        // A link set on one side alone makes the objects differ, and so does one whose counterpart
        // is another object.
        if ((theirs ? resolve(theirs) : nullptr) != mine)
            return false;
    }
    return true;
}

bool ObjectMerger::merge(BaseObject *kept, BaseObject *other)
{
    // A refusal here leaves both objects untouched, whereas a false from the failed deletion below
    // comes after values and relationships have moved.
    if (!kept || !other || kept == other || kept->isDeleted() || other->isDeleted()
        || kept->entity() != other->entity() || kept->managedObjectContext() != other->managedObjectContext())
        return false;
    ManagedObjectContext *context = kept->managedObjectContext();
    const Resolver same = [](BaseObject *o) { return o; };

    if (kept->isKindOfEntity(QStringLiteral("Person")))
        keepDifferingName(kept, other);
    fillEmptyAttributes(kept, other);

    for (const RelationshipDescription &r : kept->entity()->relationships()) {
        if (!r.toMany) {
            BaseObject *theirs = other->toOne(&r);
            // The last test keeps an object from being linked to itself when the other one pointed
            // to it.
            if (theirs && !kept->toOne(&r) && theirs != kept)
                kept->setToOne(&r, theirs);
            continue;
        }
        // Taken as a copy, because moving a member to the kept object removes it from the other's
        // list during the loop.
        const ObjectList members = other->toMany(&r);
        for (BaseObject *member : members) {
            // A nested merge may have deleted a member that is still in the copied list.
            if (member == kept || member->isDeleted())
                continue;
            const ObjectList &mine = kept->toMany(&r);
            if (std::find(mine.begin(), mine.end(), member) != mine.end()) {
                // Shared already (a label, a group, a child of both).
                continue;
            }
            // Twins are looked for only among objects with a single owner that would be deleted
            // with it. An object that merely refers here is moved and never joined with another.
            if (r.deleteRule == DeleteRule::Cascade && r.inverse && !r.inverse->toMany) {
                BaseObject *twin = nullptr;
                for (BaseObject *candidate : mine)
                    if (candidate != member && areEquivalent(candidate, member, r.inverse, same)) {
                        twin = candidate;
                        break;
                    }
                if (twin) {
                    // The twin takes over what the member has, down through the things it owns,
                    // and the member is deleted.
                    merge(twin, member);
                    continue;
                }
            }
            // Owned and referring objects move; in a many-to-many relationship the kept object
            // joins, and the other leaves when it is deleted.
            kept->addToMany(&r, member);
        }
    }
    // Deleting has to come last: the deletion cascades to whatever the other object still owns,
    // and by now its owned objects have been moved or joined to their twins.
    if (!context->deleteObject(other)) {
        qWarning() << "ObjectMerger: could not delete the merged" << other->entityName();
        return false;
    }
    return true;
}
