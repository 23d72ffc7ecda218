#pragma once

#include "core/merge/MergeUserQuery.h"

#include <QList>
#include <QVariantMap>

class BaseObject;

// "Several objects of the open tree are this one: which?" Asked for places and place templates
// with more than one equal counterpart. Rows carry "UniqueID".
class MergeSelectCorrectObjectUserQuery : public MergeUserQuery
{
public:
    MergeSelectCorrectObjectUserQuery(MergeController *controller, const QString &entityName,
                                      BaseObject *objectToMerge, const QList<BaseObject *> &possibleObjects);

    BaseObject *objectToMerge() const { return m_object; }
    const QList<QVariantMap> &possibleObjectsInformation() const { return m_rows; }
    BaseObject *possibleObjectForMainContextForUniqueID(const QString &uniqueID) const;
    // The incoming object's context: the place itself above, and below it on a map.
    BaseObject *objectForTopContextViewForMainContext() const { return m_object; }
    BaseObject *objectForBottomContextViewForMainContext() const { return m_object; }
    void selectPossibleObjectInformationAtIndex(int index) { m_selectedIndex = index; }
    int selectedIndex() const { return m_selectedIndex; }
    BaseObject *selectedObject() const;

    void teardown() override;

private:
    BaseObject *m_object;
    QList<BaseObject *> m_objects;
    QList<QVariantMap> m_rows;
    int m_selectedIndex = -1;
};
