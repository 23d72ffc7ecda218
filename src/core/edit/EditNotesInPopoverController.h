#pragma once

#include "core/edit/BaseEditController.h"

// The notes of an object in a popover: a card per note, and a button that adds one.
class EditNotesInPopoverController : public BaseEditInPopoverController
{
    Q_OBJECT
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override { return QStringLiteral("EditNotesInPopoverController"); }
    int preferredWidth() const override { return 360; }

    // Auxiliary information of the root: add a note at once (a boolean), or the unique ID of
    // the note to open. Either note gets the keyboard focus in its text, ready for typing.
    static inline const QString AddNewNoteKey = QStringLiteral("EditNotesInPopover_AddNewNote");
    static inline const QString NoteToOpenKey = QStringLiteral("EditNotesInPopover_NoteToOpen");

    // A new empty note of the root, as one undo step, opened for typing; null on a read-only
    // database.
    BaseObject *addNewNote();
    // The note's text gets the keyboard focus once the popover is laid out.
    void openNoteForTyping(BaseObject *note);

protected:
    void contentProviderWasAssigned() override;
    ObjectList objectsForContentControllers() const override;
    BaseEditContentControllerPtr createContentControllerForObject(BaseObject *object) override;
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
