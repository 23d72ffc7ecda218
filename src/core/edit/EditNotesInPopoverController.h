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

    // A new empty note of the root, as one undo step; null on a read-only database.
    BaseObject *addNewNote();

protected:
    ObjectList objectsForContentControllers() const override;
    BaseEditContentControllerPtr createContentControllerForObject(BaseObject *object) override;
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
