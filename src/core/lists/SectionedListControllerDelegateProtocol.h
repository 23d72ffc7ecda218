#pragma once

#include "core/model/BaseObject.h"

#include <QString>
#include <QStringList>

class SectionedListController;

// What a list controller asks of and tells the object that hosts it. The first two are
// required; every other operation answers its documented default.
class SectionedListControllerDelegateProtocol
{
public:
    virtual ~SectionedListControllerDelegateProtocol() = default;

    virtual bool sectionedListControllerAllowsDeletion(SectionedListController *controller) = 0;
    virtual bool sectionedListControllerIsAllowedToDeleteObject(SectionedListController *controller,
                                                                BaseObject *object) = 0;

    // Whether rows may be dragged from and dropped on the list. Default: no.
    virtual bool sectionedListControllerShouldAllowDragAndDrop(SectionedListController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    // Objects dragged from another list were dropped on this one.
    virtual void
    droppedObjectsOnListFromSectionedListController(const ObjectList &objects,
                                                    SectionedListController *controller)
    {
        Q_UNUSED(objects)
        Q_UNUSED(controller)
    }
    // The listed objects changed (after every reload and every pushed change).
    virtual void sectionedListControllerChangedObjects(SectionedListController *controller)
    {
        Q_UNUSED(controller)
    }
    // The section keys of an object; empty lets the attribute information decide. Asked only
    // when the current attribute information takes its sections from the delegate.
    virtual QStringList
    sectionedListControllerRequestsSectionKeysForObject(SectionedListController *controller,
                                                        BaseObject *object)
    {
        Q_UNUSED(controller)
        Q_UNUSED(object)
        return {};
    }
    // A section's header text; a null string lets the attribute information decide.
    virtual QString
    sectionedListControllerRequestsSectionNameForSectionKey(SectionedListController *controller,
                                                            const QString &sectionKey)
    {
        Q_UNUSED(controller)
        Q_UNUSED(sectionKey)
        return {};
    }
    virtual bool sectionedListControllerRequestsSectionHighlightedForSectionKey(
        SectionedListController *controller, const QString &sectionKey)
    {
        Q_UNUSED(controller)
        Q_UNUSED(sectionKey)
        return false;
    }
};
