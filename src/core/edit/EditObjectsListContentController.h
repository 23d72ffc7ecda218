#pragma once

#include "core/edit/BaseEditListContentController.h"

#include <functional>

// A list card over one to-many key of the root (notes, media, labels, ...): one row per object,
// titled by its description, the count after the card title. The editors share these cards.
class EditObjectsListContentController : public BaseEditListContentController
{
public:
    EditObjectsListContentController(BaseEditController *editController, const QString &className,
                                     const QString &toManyKey, const QString &title,
                                     const QString &iconName);

    QString className() const override { return m_className; }
    QString toManyKey() const { return m_key; }

    // What removing a row does to its object: nothing (the row cannot be removed), delete it
    // (an object that belongs to the edited one: a note, a citation, a media link), delete it
    // after the question (an event, a fact), or only take it out of the key (a label, a to-do,
    // a person group, which stay in the tree).
    enum RemoveRule { NotRemovable, DeleteObject, DeleteObjectAfterAsking, UnlinkObject };
    struct Removal
    {
        RemoveRule rule = NotRemovable;
        QString actionKey;        // the undo step's name
        QString menuTitleKey;     // the menu item
        QString questionKey;      // for DeleteObjectAfterAsking, "%1" the object
        QString informativeKey;
    };
    void setRemoval(const Removal &removal) { m_removal = removal; }
    const Removal &removal() const { return m_removal; }
    bool canRemoveRow(const BaseEditListContentControllerRow *row) const override;
    void removeRow(BaseEditListContentControllerRow *row) override;
    QString removeRowTitle(const BaseEditListContentControllerRow *row) const override;

protected:
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
    // The card's count: shown while viewing, and while editing when "ShowCountsInEditMode" is set.
    void setCountForRows(int count);

private:
    QString m_className;
    QString m_key;
    QString m_cardTitle;
    QString m_iconName;
    Removal m_removal;
};

// One of the shared cards below by class name; null for other names.
BaseEditContentControllerPtr createSharedEditContentController(BaseEditController *editController,
                                                               const QString &className);

// Text of the core's "CoreEdit" table.
QString coreEditText(const QString &key);

// What a note is called in a list: its title, else the first words of its text, else a word
// for an empty note.
QString noteDisplayTitle(const BaseObject *note);

#define ALR_EDIT_LIST_CARD(Name)                                                                   \
    class Name : public EditObjectsListContentController                                           \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(BaseEditController *editController);                                         \
    };

// Cards whose bar adds to them, also while they are empty; a click on the card's title or icon
// does what the bar's control does.
#define ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(Name)                                                  \
    class Name : public EditObjectsListContentController                                           \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(BaseEditController *editController);                                         \
        bool titleClickActivatesBarControl() const override { return true; }                       \
                                                                                                   \
    protected:                                                                                     \
        void configureCard() override;                                                             \
    };

// A note row shows the note's title or first words; a click opens the note in the notes
// popover, ready for typing.
class EditNotesContentController : public EditObjectsListContentController
{
public:
    explicit EditNotesContentController(BaseEditController *editController);
    bool titleClickActivatesBarControl() const override { return true; }

protected:
    void configureCard() override;
    void configureRow(BaseEditListContentControllerRow *row) override;
};
ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditSourceRelationsContentController)
ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditMediaContentController)
ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditLabelsContentController)

// A to-do about the edited object, opened in its own pane.
class EditToDosContentController : public EditObjectsListContentController
{
public:
    explicit EditToDosContentController(BaseEditController *editController);
    bool titleClickActivatesBarControl() const override { return true; }
    BaseObject *addNewToDo();

protected:
    void configureCard() override;
};
ALR_EDIT_LIST_CARD(EditPersonGroupsContentController)

#undef ALR_EDIT_LIST_CARD
#undef ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL
