/*
 * Provides the list cards that show one to-many relation of the edited object, and the text
 * helpers they share. The base card takes its rows from the relation key, and a removal record
 * decides whether a row can be removed, and whether that deletes the object or only its link. The
 * concrete cards set key, title, icon and removal in their constructors, and some add a control to
 * the card's bar after the base has configured the card. The notes card reaches its popover
 * through auxiliary information, and createSharedEditContentController makes the cards by class
 * name.
 */
#include "core/edit/EditObjectsListContentController.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/forms/FreeformControlsAssignedLabelsControlDescription.h"
#include "core/forms/FreeformControlsNotesControlDescription.h"
#include "core/forms/FreeformControlsSourceRelationsControlDescription.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

QString coreEditText(const QString &key)
{
    // All keys passed here are looked up in the "CoreEdit" table, so a text kept in another table
    // needs its own call.
    return L10n::core(key, QStringLiteral("CoreEdit"));
}

QString noteDisplayTitle(const BaseObject *note)
{
    if (!note)
        return {};
    // The title wins over the text. Simplifying turns line breaks and runs of blanks into single
    // spaces, so the result fits one row and a title of blanks alone counts as empty.
    const QString title = note->value(QStringLiteral("title")).toString().simplified();
    if (!title.isEmpty())
        return title;
    const QString text = note->value(QStringLiteral("text")).toString().simplified();
    if (text.isEmpty())
        return coreEditText(QStringLiteral("_EditNotes_EmptyNote"));
    // The first words, cut at a word and marked as cut.
    constexpr int MostCharacters = 60;
    // The length is measured after simplifying, so a text of exactly 60 characters is shown whole
    // and without the mark.
    if (text.size() <= MostCharacters)
        return text;
    // The search goes backwards from index 60. A last space at 57 keeps 57 characters; a space at
    // 60 keeps all 60, since the word before it ends there.
    int cut = text.lastIndexOf(u' ', MostCharacters);
    // A space before index 30, or none at all (-1), would leave too little, so the text is cut
    // inside a word at 60. With its only space at 12, a long text still shows 60 characters.
    if (cut < MostCharacters / 2)
        cut = MostCharacters;
    return text.left(cut) + QStringLiteral("…");
}

EditObjectsListContentController::EditObjectsListContentController(
    BaseEditController *editController, const QString &className, const QString &toManyKey,
    const QString &title, const QString &iconName)
    : BaseEditListContentController(editController)
    , m_className(className)
    , m_key(toManyKey)
    , m_cardTitle(title)
    , m_iconName(iconName)
{
}

ObjectList EditObjectsListContentController::objectsForRows() const
{
    // Without a root the card has no rows, and its count is then 0.
    BaseObject *root = rootObject();
    return root ? root->toMany(m_key) : ObjectList();
}

void EditObjectsListContentController::configureRow(BaseEditListContentControllerRow *row)
{
    row->setTexts(row->object()->objectDescription(), QString(), QString());
    row->setPlatformIcon(row->object()->objectIcon());
}

bool EditObjectsListContentController::canRemoveRow(const BaseEditListContentControllerRow *row) const
{
    // The single gate for removing: it needs a removal rule, a live object, a writable controller
    // and a root. removeRow asks it again before acting.
    BaseEditController *controller = editController();
    return m_removal.rule != NotRemovable && row && row->object() && !row->object()->isDeleted()
           && controller && !controller->isReadOnly() && rootObject();
}

QString EditObjectsListContentController::removeRowTitle(const BaseEditListContentControllerRow *row) const
{
    // A card without its own menu text falls back to the base class's wording.
    return m_removal.menuTitleKey.isEmpty() ? BaseEditListContentController::removeRowTitle(row)
                                            : coreEditText(m_removal.menuTitleKey);
}

void EditObjectsListContentController::removeRow(BaseEditListContentControllerRow *row)
{
    // Checked again here because the object, the root or the read-only state may have changed
    // since the menu was offered.
    if (!canRemoveRow(row))
        return;
    BaseEditController *controller = editController();
    BaseObject *object = row->object();
    BaseObject *root = rootObject();
    const QString action = coreEditText(m_removal.actionKey);
    switch (m_removal.rule) {
    case NotRemovable:
        return;
    case DeleteObject:
        // The object is deleted at once as one undo step, without a question. The context is taken
        // from the object itself.
        controller->performUndoableChange(action, [object] {
            object->managedObjectContext()->deleteObject(object);
        });
        return;
    case DeleteObjectAfterAsking:
        // No change is opened here: the controller asks first and carries out the deletion itself.
        // An informative text is optional, so an empty key is passed on as empty text and not
        // looked up.
        controller->deleteObjectsAfterAsking(
            {object}, {coreEditText(m_removal.questionKey),
                       m_removal.informativeKey.isEmpty() ? QString() : coreEditText(m_removal.informativeKey),
                       action, object->objectIcon(), QString()});
        return;
    // Only the link between root and object is removed; the object stays in the database. The key
    // is copied to a local so that the change does not need this card.
    case UnlinkObject: {
        const QString key = m_key;
        controller->performUndoableChange(action, [root, key, object] { root->removeFromToMany(key, object); });
        return;
    }
    }
}

void EditObjectsListContentController::setCountForRows(int count)
{
    // Outside editing the count is shown regardless of the setting. While editing it appears only
    // if "ShowCountsInEditMode" is on; otherwise -1 is passed, which no real count can be.
    const bool show = !isInEditingMode() || UserDefaults::standardUserDefaults().boolForKey(
                                                QStringLiteral("ShowCountsInEditMode"));
    setCountToDisplayAfterTitle(show ? count : -1);
}

void EditObjectsListContentController::configureCard()
{
    // The cards that override this method call it first and then add their bar, so title, icon and
    // count are set the same way for all of them.
    setTitle(m_cardTitle);
    setPlatformIcon(m_iconName);
    setCountForRows(int(objectsForRows().size()));
}

EditNotesContentController::EditNotesContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditNotesContentController"), QStringLiteral("notes"),
          coreEditText(QStringLiteral("_EditCard_Notes")), QStringLiteral("EditCategoryMaskIcon"))
{
    // Notes are deleted without asking, so the question and informative keys stay empty; undo
    // brings a note back.
    setRemoval({DeleteObject, QStringLiteral("_EditNotesInPopover_RemoveNoteAction"),
                QStringLiteral("_EditList_RemoveNoteMenuItem"), {}, {}});
}

EditSourceRelationsContentController::EditSourceRelationsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditSourceRelationsContentController"),
                                       QStringLiteral("sourceRelations"),
                                       coreEditText(QStringLiteral("_EditCard_Sources")),
                                       QStringLiteral("EditSourceMaskIcon"))
{
    // The rows are the relation objects themselves, so removing a row deletes the relation listed
    // in sourceRelations.
    setRemoval({DeleteObject, QStringLiteral("_EditSourceRelationsInPopover_RemoveAction"),
                QStringLiteral("_EditList_RemoveCitationMenuItem"), {}, {}});
}

EditMediaContentController::EditMediaContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditMediaContentController"), QStringLiteral("mediaRelations"),
          coreEditText(QStringLiteral("_EditCard_Media")), QStringLiteral("EditMediaMaskIcon"))
{
    // As with citations, the object deleted is the entry in mediaRelations.
    setRemoval({DeleteObject, QStringLiteral("_EditList_RemoveMediaLinkAction"),
                QStringLiteral("_EditList_RemoveMediaLinkMenuItem"), {}, {}});
}

EditLabelsContentController::EditLabelsContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditLabelsContentController"), QStringLiteral("assignedLabels"),
          coreEditText(QStringLiteral("_EditCard_Labels")), QStringLiteral("EditCategoryMaskIcon"))
{
    // A label is only unlinked: deleting it would take it away from every other object that uses
    // it.
    setRemoval({UnlinkObject, QStringLiteral("_EditLabelsInPopover_RemoveAction"),
                QStringLiteral("_EditList_RemoveLabelMenuItem"), {}, {}});
}

EditToDosContentController::EditToDosContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditToDosContentController"), QStringLiteral("toDos"),
          coreEditText(QStringLiteral("_EditCard_ToDos")), QStringLiteral("EditToDoMaskIcon"))
{
    // Unlinks the to-do from this object and keeps the to-do itself, which can refer to other
    // objects too.
    setRemoval({UnlinkObject, QStringLiteral("_EditList_RemoveToDoLinkAction"),
                QStringLiteral("_EditList_RemoveToDoLinkMenuItem"), {}, {}});
}

EditPersonGroupsContentController::EditPersonGroupsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditPersonGroupsContentController"),
                                       QStringLiteral("personGroups"),
                                       coreEditText(QStringLiteral("_EditCard_PersonGroups")),
                                       QStringLiteral("EditPersonGroupMaskIcon"))
{
    // Takes the edited object out of the group, while the group and its other members remain.
    setRemoval({UnlinkObject, QStringLiteral("_ManagePersonGroupPersonsController_RemovePersonsFromGroup"),
                QStringLiteral("_EditList_RemoveFromGroupMenuItem"), {}, {}});
}

namespace {

// A label in a card's bar that opens the popover editor of the edited object's notes or
// citations; framed like a button.
template <class Description>
std::shared_ptr<Description> openingLabel(const QString &identifier, BaseObject *object,
                                          const QString &text)
{
    // Description has to be constructible from an identifier and offer the three setters used
    // here. The getter returns a fixed text, so the label reads the same whatever the object
    // holds.
    auto label = std::make_shared<Description>(identifier);
    label->setObjectForValue(object);
    label->setValueGetter([text] { return QVariant(text); });
    label->setLook(1);
    return label;
}

} // namespace

void EditNotesContentController::configureCard()
{
    // The base sets title, icon and count; the bar is added on top of that.
    EditObjectsListContentController::configureCard();
    // The label adds a note and opens it for typing.
    auto add = openingLabel<FreeformControlsNotesControlDescription>(
        QStringLiteral("addNote"), rootObject(), coreEditText(QStringLiteral("_EditNotesInPopover_AddNoteButton")));
    // The popover controller reads this flag when its content provider is assigned, and makes the
    // note then. Without the flag the popover would open with the existing notes only.
    add->setPopoverAuxiliaryInformation({{EditNotesInPopoverController::AddNewNoteKey, true}});
    setBarControlsDescription(EditFormBuilder::barWithControl(editController(), add));
}

void EditNotesContentController::configureRow(BaseEditListContentControllerRow *row)
{
    BaseObject *note = row->object();
    // Replaces the base row's general description with the note's title or its first words.
    row->setTexts(noteDisplayTitle(note), QString(), QString());
    row->setPlatformIcon(note->objectIcon());
    BaseObject *root = rootObject();
    // The popover is opened on the root and not on the note, so it shows all the notes. The unique
    // ID tells it which card to scroll to and focus, and is compared with each note's uniqueID
    // there.
    row->setPopoverEditorToOpen({QStringLiteral("EditNotesInPopoverController"), root,
                                 {{EditNotesInPopoverController::NoteToOpenKey, note->uniqueID()}}});
}

void EditSourceRelationsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    // Unlike the notes label, this one passes no auxiliary information, so the popover gets no
    // request to add something at once.
    setBarControlsDescription(EditFormBuilder::barWithControl(
        editController(), openingLabel<FreeformControlsSourceRelationsControlDescription>(
                              QStringLiteral("addCitation"), rootObject(),
                              coreEditText(QStringLiteral("_EditSourceRelationsInPopover_AddAction")))));
}

void EditLabelsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    // The labels popover, opened from the assigned-labels control; its text stands in for the
    // icons the card's rows already show.
    auto labels = std::make_shared<FreeformControlsAssignedLabelsControlDescription>(
        QStringLiteral("assignLabel"));
    // The control works on the edited object, so labels assigned in the popover belong to the root
    // and not to a row.
    labels->setObjectForValue(rootObject());
    labels->setPlaceholderLabel(coreEditText(QStringLiteral("_EditLabelsInPopover_AssignAction")));
    setBarControlsDescription(EditFormBuilder::barWithControl(editController(), labels));
}

void EditMediaContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    // Every new medium comes through the add media sheet, opened for the edited object.
    BaseEditController *controller = editController();
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller, {{QStringLiteral("addMedia"), coreEditText(QStringLiteral("_EditMedia_AddMediaAction")),
                      [this] {
                          // Controller and root are read at the click and not when the bar was
                          // built, because the root may have changed or been deleted in between. A
                          // read-only database ends the click here.
                          BaseEditController *c = editController();
                          BaseObject *root = rootObject();
                          if (!c || c->isReadOnly() || !root || root->isDeleted())
                              return;
                          // The sheet belongs to the user interface, so the card only sends a
                          // request through the delegate and creates no medium itself.
                          c->sendRequest([c, root](EditControllerDelegate *d) {
                              return d->editControllerWantsUserInterfaceToAddMedia(c, root);
                          });
                      }}}));
}

void EditToDosContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    BaseEditController *controller = editController();
    // The button ignores addNewToDo's result; that method makes its own checks at the time of the
    // click.
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller, {{QStringLiteral("addToDo"), coreEditText(QStringLiteral("_EditToDo_AddToDoAction")),
                      [this] { addNewToDo(); }}}));
}

BaseObject *EditToDosContentController::addNewToDo()
{
    BaseObject *root = rootObject();
    BaseEditController *controller = editController();
    // These checks come before the context is taken from the root, so a deleted root is never
    // asked for it.
    if (!root || root->isDeleted() || !controller || controller->isReadOnly())
        return nullptr;
    ManagedObjectContext *context = root->managedObjectContext();
    BaseObject *toDo = nullptr;
    controller->performUndoableChange(coreEditText(QStringLiteral("_EditToDo_AddToDoAction")), [&] {
        toDo = context->createNewToDo();
        // The open status is looked up by identifier; if the database has no such type, the to-do
        // is still created, just without a status.
        if (ConclusionType *open =
                context->findConclusionTypeForIdentifier(QStringLiteral("_ToDoStatus_Open")))
            toDo->setToOne(QStringLiteral("statusConclusionType"), open);
        // The link is made from the to-do's side, inside the same change, so undo does not leave a
        // to-do without its object.
        toDo->addToMany(QStringLiteral("referencedObjects"), root);
    });
    // The new to-do opens in its own pane, ready to be described.
    if (toDo)
        controller->requestEditForObject(toDo, true);
    return toDo;
}

BaseEditContentControllerPtr createSharedEditContentController(BaseEditController *c,
                                                               const QString &name)
{
    // Each name has to equal the class name the card's constructor passes to its base, and the
    // names used in layouts. A new shared card needs its own branch here.
    if (name == QLatin1String("EditNotesContentController"))
        return std::make_shared<EditNotesContentController>(c);
    if (name == QLatin1String("EditSourceRelationsContentController"))
        return std::make_shared<EditSourceRelationsContentController>(c);
    if (name == QLatin1String("EditMediaContentController"))
        return std::make_shared<EditMediaContentController>(c);
    if (name == QLatin1String("EditLabelsContentController"))
        return std::make_shared<EditLabelsContentController>(c);
    if (name == QLatin1String("EditToDosContentController"))
        return std::make_shared<EditToDosContentController>(c);
    if (name == QLatin1String("EditPersonGroupsContentController"))
        return std::make_shared<EditPersonGroupsContentController>(c);
    // An unknown name is no error here: EditObjectController passes the null on as the answer to
    // its own caller.
    return nullptr;
}
