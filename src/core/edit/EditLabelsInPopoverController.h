#pragma once

#include "core/edit/BaseEditController.h"

// The labels of an object in a popover: a switch per label of the database, and a button that
// opens the labels sheet to add or change labels.
class EditLabelsInPopoverController : public BaseEditInPopoverController
{
    Q_OBJECT
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override { return QStringLiteral("EditLabelsInPopoverController"); }
    int preferredWidth() const override { return 300; }

    void manageLabels();

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
