/*
 * Stands in for the owner of an inspector and for its preference store, without any user interface
 * or disk. A test sets the fields that serve as answers before it drives the inspector, then reads
 * the recorded calls. The inspector pointer is ignored throughout, so inspectors sharing one host
 * also share its answers, records and stored values.
 */
#pragma once

#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/PreferenceStore.h"

#include <QObject>
#include <QVariantMap>

// A host for inspectors in tests: answers the rules from its fields, records what it is told
// and keeps preferences in memory.
class RecordingInspectorHost : public QObject,
                               public SegmentedInspectorViewSelectionDelegateProtocol,
                               public PreferenceStore
{
    Q_OBJECT
public:
    // Left unset, it is passed on as "no answer", which is different from answering false.
    std::optional<bool> multiSelection;
    bool emptySelection = true;
    bool readOnly = false;
    bool deletion = false;
    bool deletes = true;
    // Unset means the host names no initial selection; a set but empty list is an answer of its
    // own.
    std::optional<ObjectList> initialObjects;
    // One entry per notification, so a test can check how often the inspector reported as well as
    // what. Two reports of one object give two entries.
    QList<ObjectList> selections;
    QList<ObjectList> deletions;
    // A flat list, since a double click reports one object at a time.
    ObjectList doubleClicked;
    int switches = 0;
    QVariantMap preferences;
    QVariantMap auxiliary;

    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return multiSelection;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override
    {
        return emptySelection;
    }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override
    {
        return readOnly;
    }
    bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *) override
    {
        return deletion;
    }
    std::optional<ObjectList>
    objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override
    {
        return initialObjects;
    }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &o) override
    {
        selections << o;
    }
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *, BaseObject *o) override
    {
        doubleClicked.push_back(o);
    }
    bool implementsDeleteSelectedObjects() const override { return deletes; }
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *, const ObjectList &o) override
    {
        deletions << o;
    }
    void segmentedInspectorViewSwitchedToContentView(SegmentedInspectorView *,
                                                     SegmentedInspectorContentView *) override
    {
        ++switches;
    }
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *) override
    {
        return auxiliary.value(key);
    }
    void setAuxiliaryInformation(const QVariant &value, const QString &key,
                                 SegmentedInspectorView *) override
    {
        auxiliary.insert(key, value);
    }

    QVariant valueForKey(const QString &key) override { return preferences.value(key); }
    // An invalid value removes the key instead of being stored, so contains() on preferences is
    // false afterwards and valueForKey() returns an invalid QVariant again.
    void setValueForKey(const QVariant &value, const QString &key) override
    {
        if (value.isValid())
            preferences.insert(key, value);
        else
            preferences.remove(key);
    }
};
