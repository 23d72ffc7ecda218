/*
 * Declares a section that answers the inspector's questions about selection itself and keeps the
 * last reported selection, on which its commit state depends.
 */
#pragma once

#include "EditEventPlaceSheetBaseSection.h"

#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/UserDefaultsPreferenceStore.h"


// Picks a place of the family tree from a list (plain, and with scopes).
class EditEventPlaceSheetSelectExistingPlaceSection : public EditEventPlaceSheetBaseSection,
                                                      public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    // The %1 stays unfilled here; the preference store receives the string as a format.
    static inline const QString PreferencesKeyFormat =
        QStringLiteral("EditEventPlaceSheetSelectExistingPlaceSection_SegmentedInspectorView_%1");

    using EditEventPlaceSheetBaseSection::EditEventPlaceSheetBaseSection;
    ~EditEventPlaceSheetSelectExistingPlaceSection() override;

    SegmentedInspectorView *segmentedInspectorView() const { return m_inspector; }
    QString localizedTitle() const override;
    void willBeAddedAsFrontView() override;
    bool canCommit() const override;
    void commitWithCompletionHandler(std::function<void(bool)> completionHandler) override;

    // The selection handler uses just the first object, so the list must not offer more than one.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override { return false; }
    // Nothing need be chosen, for instance when the event has no place yet; canCommit is false in
    // that state.
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return true; }
    // The list serves for choosing here, not for editing the places.
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return true; }
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector, BaseObject *object) override;
    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The inspector gets a pointer to this member. The destructor tears the inspector down in its
    // body, while the member still exists.
    UserDefaultsPreferenceStore m_preferences{PreferencesKeyFormat};
    QPointer<SegmentedInspectorView> m_inspector;
    ObjectList m_selected;
};
