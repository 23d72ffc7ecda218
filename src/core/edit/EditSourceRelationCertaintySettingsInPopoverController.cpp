/*
 * Gives the popover its single card: the default list names it and the factory builds it for that
 * name, both using one constant so that the two can't drift apart.
 */
#include "core/edit/EditSourceRelationCertaintySettingsInPopoverController.h"

#include "core/edit/EditInPopoverContentControllers.h"

namespace {
const QString CertaintyCard = QStringLiteral("EditSourceRelationCertaintyContentController");
}

BaseEditContentControllerPtr
EditSourceRelationCertaintySettingsInPopoverController::createContentControllerForClassName(
    const QString &name)
{
    if (name == CertaintyCard)
        return std::make_shared<EditSourceRelationCertaintyContentController>(this);
    return nullptr;
}

QStringList
EditSourceRelationCertaintySettingsInPopoverController::defaultContentControllerClassNames() const
{
    return {CertaintyCard};
}
