/*
 * Declares a popover of fixed preferred width whose content comes from two overrides working as a
 * pair: one lists the card names, the other turns such a name into a content controller.
 */
#pragma once

#include "core/edit/BaseEditController.h"

// The certainty of one citation (quality, information, evidence) in a popover.
class EditSourceRelationCertaintySettingsInPopoverController : public BaseEditInPopoverController
{
    Q_OBJECT
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override
    {
        return QStringLiteral("EditSourceRelationCertaintySettingsInPopoverController");
    }
    int preferredWidth() const override { return 320; }

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
