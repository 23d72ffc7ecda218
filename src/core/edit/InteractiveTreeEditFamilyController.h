#pragma once

#include "core/edit/EditFamilyController.h"

// The family editor beside the interactive tree.
class InteractiveTreeEditFamilyController : public EditFamilyController
{
    Q_OBJECT
public:
    using EditFamilyController::EditFamilyController;
    QString className() const override { return QStringLiteral("InteractiveTreeEditFamilyController"); }
};
