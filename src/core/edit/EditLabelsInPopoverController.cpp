/*
 * Makes the two cards of the labels popover. The default names set which cards appear, and the
 * factory turns a name into its card, with null for an unknown one. The manage button's action
 * leads back to manageLabels(), which passes the request to a delegate.
 */
#include "core/edit/EditLabelsInPopoverController.h"

#include "core/edit/EditInPopoverContentControllers.h"
#include "core/edit/EditObjectsListContentController.h"

namespace {
const QString LabelSetCard = QStringLiteral("EditLabelSetInPopoverContentController");
const QString ManageCard = QStringLiteral("EditLabelsInPopoverManageContentController");
} // namespace

void EditLabelsInPopoverController::manageLabels()
{
    sendRequest([this](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToManageLabels(this);
    });
}

BaseEditContentControllerPtr
EditLabelsInPopoverController::createContentControllerForClassName(const QString &name)
{
    if (name == LabelSetCard)
        return std::make_shared<EditLabelSetInPopoverContentController>(this);
    // The name is handed on so that the card's className() matches it.
    if (name == ManageCard)
        return std::make_shared<EditInPopoverAddContentController>(
            this, ManageCard, coreEditText(QStringLiteral("_EditLabelsInPopover_ManageButton")),
            [this] { manageLabels(); });
    return nullptr;
}

QStringList EditLabelsInPopoverController::defaultContentControllerClassNames() const
{
    return {LabelSetCard, ManageCard};
}
