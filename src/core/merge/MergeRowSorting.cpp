/*
 * Turns an object into a small key and orders two such keys with a three-way compare. Making a key
 * and comparing keys branch on the same sorting string, so both steps need the same one; a key
 * made for another sorting lacks the part that is read.
 */
#include "MergeRowSorting.h"

#include "core/merge/MergeMatcher.h"
#include "core/model/BaseObject.h"

#include "platform/L10n.h"

QString MergeRowSortKey::sortingName(const BaseObject *o)
{
    if (o->isKindOfEntity(QStringLiteral("Person")))
        return o->value(QStringLiteral("cached_fullNameForSorting")).toString();
    return o->objectDescription();
}

QDate MergeRowSortKey::sortingDate(const BaseObject *o)
{
    if (o->isKindOfEntity(QStringLiteral("Person")))
        return o->value(QStringLiteral("cached_birthDateAsDate")).toDate();
    if (o->isKindOfEntity(QStringLiteral("Family")))
        return o->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
    return {};
}

QString MergeRowSortKey::localizedNameForSortingIdentifier(const QString &identifier)
{
    if (identifier.isEmpty())
        return {};
    return L10n::core(QStringLiteral("_Merge_Sorting_") + identifier, QStringLiteral("CoreMerge"));
}

namespace {
bool sortsByDate(const QString &sorting)
{
    return sorting == QLatin1String("Date") || sorting == QLatin1String("BirthDate");
}
} // namespace

MergeRowSortKey MergeRowSortKey::forObject(const BaseObject *object, const QString &sorting, double number,
                                           bool addedByUser)
{
    MergeRowSortKey key;
    key.number = number;
    key.addedByUser = addedByUser;
    if (sorting == QLatin1String("Name"))
        key.name = MergeMatcher::fold(sortingName(object));
    else if (sortsByDate(sorting))
        key.date = sortingDate(object);
    return key;
}

int MergeRowSortKey::compare(const QString &sorting, const MergeRowSortKey &a, const MergeRowSortKey &b)
{
    if (sorting == QLatin1String("Name"))
        return QString::compare(a.name, b.name);
    if (sortsByDate(sorting)) {
        if (a.date == b.date)
            return 0;
        // Two missing dates were equal above, so at most one is missing here and its row goes
        // last. Reversing turns this too and brings undated rows to the front.
        if (!a.date.isValid())
            return 1;
        if (!b.date.isValid())
            return -1;
        return a.date < b.date ? -1 : 1;
    }
    // A sorting that is neither a name nor a date ends here, larger number first: 0.9 against 0.4
    // gives -1.
    return a.number == b.number ? 0 : a.number > b.number ? -1 : 1;
}
