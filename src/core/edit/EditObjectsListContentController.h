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
};

// One of the shared cards below by class name; null for other names.
BaseEditContentControllerPtr createSharedEditContentController(BaseEditController *editController,
                                                               const QString &className);

// Text of the core's "CoreEdit" table.
QString coreEditText(const QString &key);
// A count in the form the "CoreEdit" table has for it, filled in ("1 event", "3 events").
QString coreEditCount(const QString &key, qint64 count);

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

ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditNotesContentController)
ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditSourceRelationsContentController)
ALR_EDIT_LIST_CARD_WITH_ADD_CONTROL(EditLabelsContentController)

// The media of the edited object: a row per medium, titled and pictured by the medium itself.
class EditMediaContentController : public EditObjectsListContentController
{
public:
    explicit EditMediaContentController(BaseEditController *editController);
    bool titleClickActivatesBarControl() const override { return true; }

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
};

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
