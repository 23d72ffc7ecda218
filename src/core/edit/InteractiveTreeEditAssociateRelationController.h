#pragma once

#include "core/edit/BaseEditController.h"

// The relation between a person and an associate, beside the interactive tree's associates
// view.
class InteractiveTreeEditAssociateRelationController : public BaseEditController
{
    Q_OBJECT
public:
    using BaseEditController::BaseEditController;
    QString className() const override
    {
        return QStringLiteral("InteractiveTreeEditAssociateRelationController");
    }

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &) override
    {
        return nullptr;
    }
};
