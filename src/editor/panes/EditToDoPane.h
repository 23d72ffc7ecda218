#pragma once

#include "core/edit/EditToDoController.h"
#include "editor/panes/EditListedObjectPane.h"
#include "editor/panes/EditPaneClassAnswers.h"
#include "editor/panes/ToDoWizardSheet.h"

// The To-Dos function of the Edit category: the to-do list, the to-do editor and buttons to
// add and remove a to-do, delete the done ones and open the to-do wizard.
class EditToDoPane : public EditListedObjectPane, public ToDoWizardSheetDelegate
{
    Q_OBJECT
public:
    using EditListedObjectPane::EditListedObjectPane;
    ~EditToDoPane() override;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditToDoController)
    QString rootEntityName() const override { return QStringLiteral("ToDo"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        return QStringLiteral("SectionedToDoListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardownBottomBar() override;
    // "Delete Done" is enabled while there are done to-dos.
    void updateBottomBarButtonStates() override;

    ButtonBarButton *deleteDoneButton() const { return m_deleteDoneButton; }
    ButtonBarButton *wizardButton() const { return m_wizardButton; }
    void addObject() override;
    void removeObject() override;
    void deleteDoneToDos();
    // Opens a new wizard sheet on the pane's window; answers it (for tests).
    std::shared_ptr<ToDoWizardSheet> openWizard();

    void toDoWizardSheetWantsToShowObject(ToDoWizardSheet *sheet, BaseObject *object) override;

private:
    QPointer<ButtonBarButton> m_deleteDoneButton;
    QPointer<ButtonBarButton> m_wizardButton;
};
