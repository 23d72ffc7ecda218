/*
 * Lists the root object's citations in a popover, a card for each source relation, plus a card for
 * adding one. Its button asks the delegate for a source, and the answer comes back through a
 * callback that creates the relation as an undoable change.
 */
#include "core/edit/EditSourceRelationsInPopoverController.h"

#include "core/edit/EditInPopoverContentControllers.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/model/SourceRelation.h"

#include <QPointer>

namespace {
const QString AddCard = QStringLiteral("EditSourceRelationsInPopoverAddContentController");
}

void EditSourceRelationsInPopoverController::chooseSourceToCite(QObject *sender)
{
    BaseObject *root = rootObject();
    if (!root || isReadOnly())
        return;
    // The callback can outlive this popover; the QPointer then turns null and the choice is
    // dropped. The captured root is only compared, never dereferenced.
    QPointer<EditSourceRelationsInPopoverController> self(this);
    sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToSelectSource(
            this, sender, [self, root](BaseObject *source) {
                // The root may have changed while the picker was open.
                if (self && self->currentContentProvider()
                    && self->currentContentProvider()->rootObject() == root)
                    self->addSourceRelationWithSource(source);
            });
    });
}

BaseObject *EditSourceRelationsInPopoverController::addSourceRelationWithSource(BaseObject *source)
{
    BaseObject *root = rootObject();
    // Checked before the change begins, so an unusable root or source leaves no undo step behind.
    if (!root || root->isDeleted() || !source || source->isDeleted()
        || !source->isKindOfEntity(QStringLiteral("Source")))
        return nullptr;
    BaseObject *relation = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddAction")),
                          [&] {
                              SourceRelation *created =
                                  SourceRelation::createSourceRelation(root, source);
                              // Set inside the same change, so undoing the citation takes its
                              // ratings along.
                              if (created)
                                  created->takeDefaultRatings();
                              relation = created;
                          });
    // Still null if no relation was created.
    return relation;
}

ObjectList EditSourceRelationsInPopoverController::objectsForContentControllers() const
{
    BaseObject *root = rootObject();
    return root ? root->toMany(QStringLiteral("sourceRelations")) : ObjectList();
}

BaseEditContentControllerPtr
EditSourceRelationsInPopoverController::createContentControllerForObject(BaseObject *object)
{
    return std::make_shared<EditSourceRelationInPopoverContentController>(this, object);
}

BaseEditContentControllerPtr
EditSourceRelationsInPopoverController::createContentControllerForClassName(const QString &name)
{
    // Relation cards are built by createContentControllerForObject(), so the add card is the only
    // one requested by name.
    if (name != AddCard)
        return nullptr;
    return std::make_shared<EditInPopoverAddContentController>(
        this, AddCard, coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddButton")),
        [this] { chooseSourceToCite(); });
}

QStringList EditSourceRelationsInPopoverController::defaultContentControllerClassNames() const
{
    return {AddCard};
}
