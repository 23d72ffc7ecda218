#pragma once

#include "SectionedListIndexPath.h"

#include "core/model/BaseObject.h"

class SectionedListController;
class SectionedListSection;

// The base of what mirrors one list controller in a view. The controller pushes every change
// between beginUpdatesWithEstimatedChangedRowCount and endUpdates; at the time of each "did"
// push its own state already holds that change (and nothing after it), so a connector that
// applies the pushes in order to a copy of the rows stays equal to the controller. A section
// is inserted empty before its objects and removed once its last object is gone. reloadData,
// reloadObject and updateSelection may come at any time outside an update.
class SectionedListBaseConnector
{
public:
    virtual ~SectionedListBaseConnector();

    SectionedListController *sectionedListController() const { return m_controller; }
    // Set by the controller's setListConnector.
    void setSectionedListController(SectionedListController *controller)
    {
        m_controller = controller;
    }

    // Reading the controller's sections (0 and nothing without a controller).
    int numberOfSections() const;
    SectionedListSection *sectionAtIndex(int index) const;
    ObjectList objectsInSectionAtIndex(int index) const;

    virtual void beginUpdatesWithEstimatedChangedRowCount(int estimatedChangedRowCount)
    {
        Q_UNUSED(estimatedChangedRowCount)
    }
    virtual void willInsertSection(SectionedListSection *section) { Q_UNUSED(section) }
    virtual void didInsertSection(SectionedListSection *section, int atIndex)
    {
        Q_UNUSED(section)
        Q_UNUSED(atIndex)
    }
    virtual void willRemoveSection(SectionedListSection *section) { Q_UNUSED(section) }
    virtual void didRemoveSection(SectionedListSection *section, int atIndex)
    {
        Q_UNUSED(section)
        Q_UNUSED(atIndex)
    }
    virtual void willInsertObject(BaseObject *object) { Q_UNUSED(object) }
    virtual void didInsertObject(BaseObject *object, const SectionedListIndexPath &atIndexPath)
    {
        Q_UNUSED(object)
        Q_UNUSED(atIndexPath)
    }
    virtual void willRemoveObject(BaseObject *object, const SectionedListIndexPath &atIndexPath)
    {
        Q_UNUSED(object)
        Q_UNUSED(atIndexPath)
    }
    virtual void didRemoveObject(BaseObject *object, const SectionedListIndexPath &atIndexPath)
    {
        Q_UNUSED(object)
        Q_UNUSED(atIndexPath)
    }
    virtual void willMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath)
    {
        Q_UNUSED(object)
        Q_UNUSED(fromIndexPath)
    }
    virtual void didMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath,
                               const SectionedListIndexPath &toIndexPath)
    {
        Q_UNUSED(object)
        Q_UNUSED(fromIndexPath)
        Q_UNUSED(toIndexPath)
    }
    virtual void endUpdates() {}

    // The whole list changed: read everything again.
    virtual void reloadData() {}
    // The object's sort and section keys did not change, but what its rows show may have.
    virtual void reloadObject(BaseObject *object) { Q_UNUSED(object) }
    // The controller's selection changed.
    virtual void updateSelection() {}

    // Detaches from the controller; safe to call twice.
    virtual void teardown();

private:
    SectionedListController *m_controller = nullptr;
};
