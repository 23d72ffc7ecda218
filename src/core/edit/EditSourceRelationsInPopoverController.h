#pragma once

#include "core/edit/BaseEditController.h"

// The citations of an object in a popover: a card per citation, and a button that cites a
// further source chosen by the user.
class EditSourceRelationsInPopoverController : public BaseEditInPopoverController
{
    Q_OBJECT
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override
    {
        return QStringLiteral("EditSourceRelationsInPopoverController");
    }
    int preferredWidth() const override { return 380; }

    // Asks the user for a source; the citation is made once one is chosen.
    void chooseSourceToCite(QObject *sender = nullptr);
    // A new citation of the source for the root, as one undo step; null when that cannot be.
    BaseObject *addSourceRelationWithSource(BaseObject *source);

protected:
    ObjectList objectsForContentControllers() const override;
    BaseEditContentControllerPtr createContentControllerForObject(BaseObject *object) override;
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
