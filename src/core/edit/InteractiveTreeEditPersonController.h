#pragma once

#include "core/edit/EditPersonController.h"

// The person editor beside the interactive tree: the person editor's content, told which tree
// it edits for (auxiliary information "interactiveTreeView").
class InteractiveTreeEditPersonController : public EditPersonController
{
    Q_OBJECT
public:
    static inline const QString InteractiveTreeViewKey = QStringLiteral("interactiveTreeView");
    static inline const QString ReplaceAnimationKey =
        QStringLiteral("EditController_ReplaceAnimationEnumNumber");
    static inline const QString AssociateContainerKey = QStringLiteral("associateContainer");
    static inline const QString AddedAssociatePersonKey = QStringLiteral("addedAssociatePerson");

    using EditPersonController::EditPersonController;
    QString className() const override { return QStringLiteral("InteractiveTreeEditPersonController"); }
};
