#include "InteractiveTreeEditFamilySearchPersonController.h"

#include "platform/L10n.h"

QString InteractiveTreeEditFamilySearchPersonController::placeholderTitle() const
{
    return L10n::core(QStringLiteral("_InteractiveTreeEdit_FamilySearchNotAvailable"),
                      QStringLiteral("CoreInteractiveTreeView"));
}

QString InteractiveTreeEditFamilySearchPersonController::placeholderMessage() const
{
    return L10n::core(QStringLiteral("_InteractiveTreeEdit_FamilySearchNotAvailableMessage"),
                      QStringLiteral("CoreInteractiveTreeView"));
}
