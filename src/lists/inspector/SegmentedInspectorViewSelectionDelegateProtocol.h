#pragma once

#include "core/model/BaseObject.h"

#include <QString>
#include <QVariant>

#include <optional>

class SegmentedInspectorContentView;
class SegmentedInspectorView;

// What an inspector asks and tells its host (a pane column, a picker or a sheet). The first
// three rules must be answered; everything else has the default documented beside it.
class SegmentedInspectorViewSelectionDelegateProtocol
{
public:
    virtual ~SegmentedInspectorViewSelectionDelegateProtocol() = default;

    // nullopt: the host has no opinion and the list keeps its own default.
    virtual std::optional<bool>
    segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *inspector) = 0;
    virtual bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *inspector) = 0;
    virtual bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *inspector) = 0;

    virtual void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                        const ObjectList &objects)
    {
        Q_UNUSED(inspector)
        Q_UNUSED(objects)
    }
    virtual void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector,
                                                            BaseObject *object)
    {
        Q_UNUSED(inspector)
        Q_UNUSED(object)
    }
    // Null: nothing is selected first.
    virtual std::optional<ObjectList>
    objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector)
    {
        Q_UNUSED(inspector)
        return std::nullopt;
    }
    virtual bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *inspector)
    {
        Q_UNUSED(inspector)
        return false;
    }
    // Whether the host deletes at all (the inspector never deletes by itself).
    virtual bool implementsDeleteSelectedObjects() const { return false; }
    virtual void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *inspector,
                                                             const ObjectList &objects)
    {
        Q_UNUSED(inspector)
        Q_UNUSED(objects)
    }
    virtual void droppedObjectsOnSegmentedInspectorView(const ObjectList &objects,
                                                        SegmentedInspectorView *inspector)
    {
        Q_UNUSED(objects)
        Q_UNUSED(inspector)
    }
    virtual void segmentedInspectorViewSwitchedToContentView(SegmentedInspectorView *inspector,
                                                             SegmentedInspectorContentView *page)
    {
        Q_UNUSED(inspector)
        Q_UNUSED(page)
    }
    // Per-host state of the pages; the key already carries the page's identifier.
    virtual QVariant auxiliaryInformationForKey(const QString &key,
                                                SegmentedInspectorView *inspector)
    {
        Q_UNUSED(key)
        Q_UNUSED(inspector)
        return {};
    }
    virtual void setAuxiliaryInformation(const QVariant &value, const QString &key,
                                         SegmentedInspectorView *inspector)
    {
        Q_UNUSED(value)
        Q_UNUSED(key)
        Q_UNUSED(inspector)
    }
};
