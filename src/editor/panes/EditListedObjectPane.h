#pragma once

#include "editor/panes/BaseEditFunctionPaneController.h"

#include <QPointer>

// The base of the edit panes of the Edit category with a list column and add and remove
// buttons in the bottom bar (sources, to-dos, stories, person groups): the buttons are made at
// the first population and reused; on a read-only database there are none; the remove button
// follows the list selection. The pane first shows any object of its entity.
class EditListedObjectPane : public BaseEditFunctionPaneController
{
    Q_OBJECT
public:
    using BaseEditFunctionPaneController::BaseEditFunctionPaneController;
    ~EditListedObjectPane() override;

    ButtonBarButton *addButton() const { return m_addButton; }
    ButtonBarButton *removeButton() const { return m_removeButton; }
    BaseObject *objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const override;

    // The remove button is enabled exactly while the list has a selection.
    void updateBottomBarButtonStates() override;
    void teardownBottomBar() override;

    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    void editControllerDidUpdateContentProvider(BaseEditController *controller,
                                                EditControllerContentProvider *provider) override;
    // A tree without objects of the entity shows the editor's placeholder (with its add button).
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

    virtual void addObject() = 0;
    virtual void removeObject() = 0;

protected:
    // Adds the add and remove buttons (labels of the "Edit" table) at the centre, unless the
    // database is read-only.
    void addAddAndRemoveButtons(ButtonBar *bar, const char *addLabelKey, const char *removeLabelKey);

private:
    QPointer<ButtonBarButton> m_addButton;
    QPointer<ButtonBarButton> m_removeButton;
    bool m_listedPaneTornDown = false;
};
