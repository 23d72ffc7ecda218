/*
 * Relates a story section to records of the tree and unlinks them again, working on the section's
 * list of referenced objects. The objects in that list become cards, and one more card carries the
 * button that starts the choice. Choosing goes through the delegate and comes back to
 * addReferencedObjects, while a card's removal goes to removeReferencedObject. Both check the
 * section and the read-only state themselves and change the list in one undo step.
 */
#include "core/edit/EditStorySectionRelationsInPopoverController.h"

#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditInPopoverContentControllers.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/model/EntityDescription.h"
#include "core/model/ModelSchema.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// Listed by defaultContentControllerClassNames and recognised by
// createContentControllerForClassName; both must use this same name, or the button's card is not
// created.
const QString AddCard = QStringLiteral("EditStorySectionRelationsInPopoverAddContentController");
// The same relation the "About" line of the story editor's sections card reads.
const QString RelationsKey = QStringLiteral("referencedObjects");

// Reads the object without a null test, so callers check for null first.
bool isStoryEntity(const BaseObject *object)
{
    return object->isKindOfEntity(QStringLiteral("Story"))
           || object->isKindOfEntity(QStringLiteral("StorySection"));
}

// One related entry: its name as the card's title; removing it unlinks it from the section.
class RelatedObjectCard : public EditInPopoverObjectContentController
{
public:
    // The controller is kept under its own type as well, because removal needs
    // removeReferencedObject.
    RelatedObjectCard(EditStorySectionRelationsInPopoverController *controller, BaseObject *object)
        : EditInPopoverObjectContentController(
              controller, object, QStringLiteral("EditStorySectionRelationInPopoverContentController"))
        , m_controller(controller)
    {
    }
    // Removing the card takes away the link only; the record stays in the tree.
    bool removeObject() override { return m_controller->removeReferencedObject(object()); }

protected:
    QString cardTitle() const override { return object()->objectDescription(); }
    QString cardIcon() const override { return object()->objectIcon(); }
    QString removeActionName() const override
    {
        return coreEditText(QStringLiteral("_EditStorySectionRelationsInPopover_RemoveAction"));
    }
    // Left empty because the card consists of its title and icon, with no fields to edit.
    void fillForm(EditFormBuilder &, FreeformControlsDescription *) override {}

private:
    EditStorySectionRelationsInPopoverController *m_controller;
};

} // namespace

QStringList EditStorySectionRelationsInPopoverController::excludedEntityNames()
{
    // A section is about the records of the tree, never about stories, nor about the parts
    // that only link or keep records (a citation, a change log entry, a medium's link).
    static const QSet<QString> about = {
        QStringLiteral("Person"),       QStringLiteral("Family"),      QStringLiteral("PersonEvent"),
        QStringLiteral("FamilyEvent"),  QStringLiteral("PersonFact"),  QStringLiteral("Place"),
        QStringLiteral("PlaceDetail"),  QStringLiteral("Source"),      QStringLiteral("SourceRepository"),
        QStringLiteral("MediaPicture"), QStringLiteral("MediaPDF"),    QStringLiteral("MediaVideo"),
        QStringLiteral("MediaAudio"),   QStringLiteral("MediaURL"),    QStringLiteral("ToDo"),
        QStringLiteral("PersonGroup"),  QStringLiteral("Note"),        QStringLiteral("DNATestResult")};
    // Worked out as the opposite of the list above, once, on the first call. "Person" is in that
    // list and so left out here; "Story" is not and so is excluded. An entity added to the schema
    // is therefore excluded until it is named above.
    static const QStringList excluded = [] {
        QStringList names;
        for (const EntityDescription *entity : ModelSchema::instance().concreteEntities())
            if (!about.contains(entity->name()))
                names.append(entity->name());
        return names;
    }();
    return excluded;
}

void EditStorySectionRelationsInPopoverController::chooseObjectsToRelate(QObject *sender)
{
    BaseObject *root = rootObject();
    if (!root || isReadOnly())
        return;
    // The answer may come after the popover is gone, and the guarded pointer is then null.
    QPointer<EditStorySectionRelationsInPopoverController> self(this);
    sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToSelectBaseObjects(
            this, sender, QString(), excludedEntityNames(), [self, root](const ObjectList &objects) {
                // The popover may show another section by now.
                if (self && self->currentContentProvider()
                    && self->currentContentProvider()->rootObject() == root)
                    self->addReferencedObjects(objects);
            });
    });
}

int EditStorySectionRelationsInPopoverController::addReferencedObjects(const ObjectList &objects)
{
    BaseObject *section = rootObject();
    if (!section || section->isDeleted() || isReadOnly())
        return 0;
    ObjectList added;
    // Both this list and the new one are searched, so duplicates within the argument are caught
    // too: with A related and A, B, B passed in, only one B is added and 1 is returned.
    const ObjectList &related = section->toMany(RelationsKey);
    for (BaseObject *object : objects) {
        // The null test has to come first, as the later tests read the object. Stories are refused
        // here too, since callers other than the picker may pass them. An object of another
        // context cannot be linked to this section.
        if (!object || object->isDeleted() || isStoryEntity(object)
            || object->managedObjectContext() != section->managedObjectContext()
            || std::find(related.begin(), related.end(), object) != related.end()
            || std::find(added.begin(), added.end(), object) != added.end())
            continue;
        added.push_back(object);
    }
    // Returning here keeps a choice with nothing new in it from leaving an empty undo step.
    if (added.empty())
        return 0;
    performUndoableChange(coreEditText(QStringLiteral("_EditStorySectionRelationsInPopover_AddAction")),
                          [&] {
                              for (BaseObject *object : added)
                                  section->addToMany(RelationsKey, object);
                          });
    return int(added.size());
}

bool EditStorySectionRelationsInPopoverController::removeReferencedObject(BaseObject *object)
{
    BaseObject *section = rootObject();
    if (!section || section->isDeleted() || !object || isReadOnly())
        return false;
    // An entry that is not linked gives false before any change starts, so no undo step is made
    // for it.
    const ObjectList &related = section->toMany(RelationsKey);
    if (std::find(related.begin(), related.end(), object) == related.end())
        return false;
    return performUndoableChange(
        coreEditText(QStringLiteral("_EditStorySectionRelationsInPopover_RemoveAction")),
        [&] { section->removeFromToMany(RelationsKey, object); });
}

ObjectList EditStorySectionRelationsInPopoverController::objectsForContentControllers() const
{
    BaseObject *root = rootObject();
    // A copy, so that dropping null and deleted entries for display leaves the section's own
    // relation untouched.
    ObjectList objects = root ? root->toMany(RelationsKey) : ObjectList();
    std::erase_if(objects, [](BaseObject *o) { return !o || o->isDeleted(); });
    return objects;
}

BaseEditContentControllerPtr
EditStorySectionRelationsInPopoverController::createContentControllerForObject(BaseObject *object)
{
    return std::make_shared<RelatedObjectCard>(this, object);
}

BaseEditContentControllerPtr
EditStorySectionRelationsInPopoverController::createContentControllerForClassName(const QString &name)
{
    if (name != AddCard)
        return nullptr;
    return std::make_shared<EditInPopoverAddContentController>(
        this, AddCard, coreEditText(QStringLiteral("_EditStorySectionRelationsInPopover_AddButton")),
        [this] { chooseObjectsToRelate(); });
}

QStringList EditStorySectionRelationsInPopoverController::defaultContentControllerClassNames() const
{
    return {AddCard};
}
