/*
 * Shows the notes of the root object as one card each, along with a card whose button adds a note.
 * When a content provider is assigned, its auxiliary information can ask for a new note or name an
 * existing one. Both ways end in openNoteForTyping, which searches the provider's cards, so a note
 * must already have its card by then.
 */
#include "core/edit/EditNotesInPopoverController.h"

#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditInPopoverContentControllers.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/model/ManagedObjectContext.h"

namespace {
// Serves both as the default card name and as the name the factory accepts, so the two have to
// stay the same.
const QString AddCard = QStringLiteral("EditNotesInPopoverAddContentController");
}

BaseObject *EditNotesInPopoverController::addNewNote()
{
    BaseObject *root = rootObject();
    if (!root || root->isDeleted())
        return nullptr;
    BaseObject *note = nullptr;
    // Inserting and linking are one change, so a single undo takes back both. If the change does
    // not run, note stays null and openNoteForTyping ignores it.
    performUndoableChange(coreEditText(QStringLiteral("_EditNotesInPopover_AddNoteAction")), [&] {
        note = managedObjectContext()->insertNewObject(QStringLiteral("Note"));
        root->addToMany(QStringLiteral("notes"), note);
    });
    openNoteForTyping(note);
    return note;
}

void EditNotesInPopoverController::openNoteForTyping(BaseObject *note)
{
    EditControllerContentProvider *provider = currentContentProvider();
    if (!note || !provider)
        return;
    // The card is found by comparing its object with the note; with no matching card, nothing is
    // scrolled or focused.
    for (const BaseEditContentControllerPtr &card : provider->contentControllers())
        if (objectForContentController(card.get()) == note) {
            provider->setContentControllerToScrollToVisibleDuringLayout(card.get());
            provider->setContentControllerToMakeKeyViewAfterLayout(
                card.get(), {{QStringLiteral("controlIdentifier"), QStringLiteral("text")}});
            return;
        }
}

void EditNotesInPopoverController::contentProviderWasAssigned()
{
    EditControllerContentProvider *provider = currentContentProvider();
    BaseObject *root = rootObject();
    if (!provider || !root)
        return;
    const QVariantMap aux = provider->auxiliaryInformationForRootObject();
    // Adding comes before opening: with both keys set, only the new note is opened. On a read-only
    // database the add request is passed over and NoteToOpenKey is still looked at.
    if (aux.value(AddNewNoteKey).toBool() && !isReadOnly()) {
        addNewNote();
        return;
    }
    const QString wanted = aux.value(NoteToOpenKey).toString();
    if (wanted.isEmpty())
        return;
    for (BaseObject *note : root->toMany(QStringLiteral("notes")))
        if (note->uniqueID() == wanted)
            openNoteForTyping(note);
}

ObjectList EditNotesInPopoverController::objectsForContentControllers() const
{
    BaseObject *root = rootObject();
    return root ? root->toMany(QStringLiteral("notes")) : ObjectList();
}

BaseEditContentControllerPtr
EditNotesInPopoverController::createContentControllerForObject(BaseObject *object)
{
    return std::make_shared<EditNoteInPopoverContentController>(this, object);
}

BaseEditContentControllerPtr
EditNotesInPopoverController::createContentControllerForClassName(const QString &name)
{
    if (name != AddCard)
        return nullptr;
    return std::make_shared<EditInPopoverAddContentController>(
        this, AddCard, coreEditText(QStringLiteral("_EditNotesInPopover_AddNoteButton")),
        [this] { addNewNote(); });
}

QStringList EditNotesInPopoverController::defaultContentControllerClassNames() const
{
    return {AddCard};
}
