/*
 * Declares the story and person group panes as sets of answers to the listed-object base class:
 * which entity to list, which side list to use, and what adding, removing and deleting do. The
 * story pane additionally answers for speech and for the world history widget, both based on the
 * story being edited.
 */
#pragma once

#include "core/edit/EditStoryController.h"
#include "editor/panes/EditListedObjectPane.h"
#include "editor/panes/EditPaneClassAnswers.h"

// The Stories function of the Edit category: the story list, the story editor, add and remove
// buttons and the speak button that reads the story aloud.
class EditStoryPane : public EditListedObjectPane
{
    Q_OBJECT
public:
    using EditListedObjectPane::EditListedObjectPane;
    // The add and remove methods cast the edit controller to this same class and do nothing if the
    // cast fails.
    ALR_EDIT_PANE_CLASS_ANSWERS(EditStoryController)
    QString rootEntityName() const override { return QStringLiteral("Story"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        // A plain string, so renaming the list class will not be caught by the compiler here.
        return QStringLiteral("SectionedStoryListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    bool hasWorldHistoryWidget() const override { return true; }
    // Follows the edited story and is null while there is none, even though hasWorldHistoryWidget
    // still answers true.
    BaseObject *objectForWorldHistoryWidget() const override { return currentStory(); }

    bool supportsSpeech() const override { return true; }
    QString stringToSpeak() const override;

    void addObject() override;
    void removeObject() override;

private:
    // Looked up from the edit controller on each call and not cached, so it cannot lag behind a
    // change of story.
    BaseObject *currentStory() const;
};

// The Person Groups function of the Edit category.
class EditPersonGroupPane : public EditListedObjectPane
{
    Q_OBJECT
public:
    using EditListedObjectPane::EditListedObjectPane;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditPersonGroupController)
    QString rootEntityName() const override { return QStringLiteral("PersonGroup"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        return QStringLiteral("SectionedPersonGroupListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    void populateBottomButtonBar(ButtonBar *bar) override;

    void addObject() override;
    void removeObject() override;
};
