#pragma once

#include "core/model/BaseObject.h"

#include <QString>
#include <QStringList>

class QMenu;
class SectionedListView;

// What a single-column list tells and asks its host. Every operation is optional and answers
// its documented default.
class SectionedListViewDelegateProtocol
{
public:
    virtual ~SectionedListViewDelegateProtocol() = default;

    virtual void sectionedListViewDidSelectObjects(SectionedListView *view,
                                                   const ObjectList &objects)
    {
        Q_UNUSED(view)
        Q_UNUSED(objects)
    }
    // Whether the host handles double clicks (and Return) at all.
    virtual bool implementsDidDoubleClickObject() const { return false; }
    virtual void sectionedListViewDidDoubleClickObject(SectionedListView *view, BaseObject *object)
    {
        Q_UNUSED(view)
        Q_UNUSED(object)
    }
    // Whether the host deletes at all.
    virtual bool implementsDeleteObjects() const { return false; }
    virtual void sectionedListViewDeleteObjects(SectionedListView *view, const ObjectList &objects)
    {
        Q_UNUSED(view)
        Q_UNUSED(objects)
    }
    virtual bool sectionedListViewIsAllowedToDeleteObject(SectionedListView *view,
                                                          BaseObject *object)
    {
        Q_UNUSED(view)
        Q_UNUSED(object)
        return false;
    }
    // The contextual menu (the list deletes it after it closed); null for none.
    virtual QMenu *sectionedListViewMenuForSelectedObjects(SectionedListView *view,
                                                           const ObjectList &objects)
    {
        Q_UNUSED(view)
        Q_UNUSED(objects)
        return nullptr;
    }
    // A null string for the list's own text.
    virtual QString noObjectsInformativeString(SectionedListView *view)
    {
        Q_UNUSED(view)
        return {};
    }
    virtual void droppedObjectsOnSectionedListView(const ObjectList &objects,
                                                   SectionedListView *view)
    {
        Q_UNUSED(objects)
        Q_UNUSED(view)
    }
    virtual void sectionedListViewChangedObjects(SectionedListView *view) { Q_UNUSED(view) }
    virtual QStringList sectionedListViewRequestsSectionKeysForObject(SectionedListView *view,
                                                                      BaseObject *object)
    {
        Q_UNUSED(view)
        Q_UNUSED(object)
        return {};
    }
    virtual QString sectionedListViewRequestsSectionNameForSectionKey(SectionedListView *view,
                                                                      const QString &sectionKey)
    {
        Q_UNUSED(view)
        Q_UNUSED(sectionKey)
        return {};
    }
    virtual bool sectionedListViewRequestsSectionHighlightedForSectionKey(SectionedListView *view,
                                                                          const QString &sectionKey)
    {
        Q_UNUSED(view)
        Q_UNUSED(sectionKey)
        return false;
    }
};
