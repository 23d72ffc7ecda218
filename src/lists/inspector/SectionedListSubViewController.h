#pragma once

#include "SegmentedInspectorViewSelectionDelegateProtocol.h"

#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>

class ButtonBarButton;
class SegmentedInspectorContentView;
class SegmentedInspectorView;

// The list column beside a pane: a segmented inspector filling the column, a navigation-bar
// button that hides and shows the column, and the selection passed through. The hosting pane
// answers the inspector's questions when it implements the inspector's delegate interface; the
// column answers for a pane that does not (no multiple selection, empty selection allowed, the
// pane's read-only state). The column is the inspector's preference store, so its pages keep
// their choices under the column's class name. Entity subclasses fill the inspector once the
// pane was added.
class SectionedListSubViewController : public BaseFunctionPaneContainerSubViewController,
                                       public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    explicit SectionedListSubViewController(FunctionPaneContainerView *containerView);
    ~SectionedListSubViewController() override;

    SegmentedInspectorView *segmentedInspectorView() const;
    ButtonBarButton *listToggleButton() const;
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);

    void toggleListVisibility();
    void updateToggleButton();

    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void subViewWillBeRemoved() override;
    QList<QWidget *> additionalViewsForNavigationButtonBar() override;
    void teardown() override;

    // The pane, when it answers the inspector's questions itself.
    SegmentedInspectorViewSelectionDelegateProtocol *hostingPaneDelegate() const;
    // The pane's "showFamilySearchInformation" property; false when it has none.
    bool paneShowsFamilySearchInformation() const;

    // Delegate answers, forwarded to the pane.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *inspector) override;
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *inspector) override;
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector, BaseObject *object) override;
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *inspector) override;
    bool implementsDeleteSelectedObjects() const override;
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    void droppedObjectsOnSegmentedInspectorView(const ObjectList &objects, SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewSwitchedToContentView(SegmentedInspectorView *inspector, SegmentedInspectorContentView *page) override;
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *inspector) override;

protected:
    // Hands the pages to the inspector, with the column as delegate and preference store.
    void setPages(const QList<SegmentedInspectorContentView *> &pages);
    // The frame pages are made with.
    QRect pageFrame() const;

private:
    QPointer<SegmentedInspectorView> m_inspector;
    QPointer<ButtonBarButton> m_toggleButton;
    bool m_tornDown = false;
};
