/*
 * Keeps the candidate objects and the rows shown for them in the same order, so an index picked
 * among the rows also picks the object.
 */
#include "MergeSelectCorrectObjectUserQuery.h"

#include "core/model/BaseObject.h"

MergeSelectCorrectObjectUserQuery::MergeSelectCorrectObjectUserQuery(
    MergeController *controller, const QString &entityName, BaseObject *objectToMerge,
    const QList<BaseObject *> &possibleObjects)
    : MergeUserQuery(controller, entityName)
    , m_object(objectToMerge)
    , m_objects(possibleObjects)
{
    for (BaseObject *o : possibleObjects)
        m_rows.append(QVariantMap{{QStringLiteral("UniqueID"), o->uniqueID()}});
}

BaseObject *MergeSelectCorrectObjectUserQuery::possibleObjectForMainContextForUniqueID(
    const QString &uniqueID) const
{
    for (BaseObject *o : m_objects)
        if (o->uniqueID() == uniqueID)
            return o;
    return nullptr;
}

BaseObject *MergeSelectCorrectObjectUserQuery::selectedObject() const
{
    // The index is stored unchecked and starts at -1, so the range is tested here; null means that
    // no existing row is picked.
    return m_selectedIndex >= 0 && m_selectedIndex < m_objects.size() ? m_objects.at(m_selectedIndex)
                                                                       : nullptr;
}

void MergeSelectCorrectObjectUserQuery::teardown()
{
    MergeUserQuery::teardown();
}
