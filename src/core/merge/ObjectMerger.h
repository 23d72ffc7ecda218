#pragma once

#include <QString>

#include <functional>

class BaseObject;
struct AttributeDescription;
struct RelationshipDescription;

// Merges one object into another of the same tree so that nothing is lost: the kept object
// takes the other's values where its own are empty, every relationship the other has moves onto
// the kept object, owned objects that say the same (two events of one type whose dates and
// places agree or are missing on one side, equal citations, notes, names, media links) become
// one carrying both sides' parts, and the other object is deleted. A value both have and that
// differs keeps the kept object's; a differing person name is kept as an additional name.
class ObjectMerger
{
public:
    // Maps a related object of `other`'s tree to the kept object's tree (identity when both
    // are of one tree); null when it has no counterpart there.
    using Resolver = std::function<BaseObject *(BaseObject *)>;

    // False (and nothing changes) for the same object, objects of different kinds or trees.
    static bool merge(BaseObject *kept, BaseObject *other);

    // The attribute part of a merge, also across trees: empty attributes of the kept object take
    // the other's values; the bookmark flag is kept when either has it.
    static void fillEmptyAttributes(BaseObject *kept, const BaseObject *other);
    // A differing name of the other person becomes an additional name of the kept one (unless it
    // has it already). Works across trees.
    static void keepDifferingName(BaseObject *keptPerson, const BaseObject *otherPerson);
    // The person's own name becomes one of its additional names (unless it has it already), so
    // that a name taken from elsewhere does not replace it without a trace.
    static void keepOwnNameAsAdditionalName(BaseObject *person);
    // Whether an owned object of the other side says the same as one of the kept side, so that
    // the two become one. `owner` is the relationship from the owned object to the owner being
    // merged, which is not compared.
    static bool areEquivalent(const BaseObject *kept, const BaseObject *other,
                              const RelationshipDescription *ownerLink, const Resolver &resolve);

    static bool isEmptyValue(const AttributeDescription &attribute, const QVariant &value);
    // Relationships from an object to an owner that deletes it along (the inverse cascades).
    static bool isOwnerLink(const RelationshipDescription &relationship);
    // Attributes a merge neither copies nor compares: identity, dates of the record, cached.
    static bool isRecordAttribute(const AttributeDescription &attribute);
};
