#pragma once

#include "core/model/BaseObject.h"

#include <QString>

class SectionedListController;

// The selection rules of a list and what it tells about its selection. The first three are
// required; every other operation answers its documented default.
class SectionedListControllerSelectionDelegateProtocol
{
public:
    virtual ~SectionedListControllerSelectionDelegateProtocol() = default;

    virtual bool
    sectionedListControllerShouldAllowEmptySelection(SectionedListController *controller) = 0;
    virtual bool
    sectionedListControllerShouldAllowMultiSelection(SectionedListController *controller) = 0;
    virtual bool
    sectionedListControllerShouldAllowSectionSelection(SectionedListController *controller) = 0;

    // The selection changed; objects in list order.
    virtual void sectionedListControllerDidSelectObjects(SectionedListController *controller,
                                                         const ObjectList &objects)
    {
        Q_UNUSED(controller)
        Q_UNUSED(objects)
    }
    // The text an empty list shows; null for the controller's own.
    virtual QString noObjectsInformativeString(SectionedListController *controller)
    {
        Q_UNUSED(controller)
        return {};
    }
    // The text an empty list shows changed (empty while the list has objects).
    virtual void
    sectionedListControllerChangeEmptyListInformativeStringTo(SectionedListController *controller,
                                                              const QString &text)
    {
        Q_UNUSED(controller)
        Q_UNUSED(text)
    }
    // When set, a list that has objects never keeps an empty selection: the first object is
    // selected instead. Default: no.
    virtual bool
    sectionedListControllerShouldPreventEmptySelection(SectionedListController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
};
