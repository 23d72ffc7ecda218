#pragma once

#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/EditObjectsListContentController.h"

#include <memory>

class EditFamilySearchStatusLink;
class FamilySearchPersonStatusHandler;
class Person;

// The cards of the person editor.

// Asks the user for a source and cites it on the object (an event, a person) as one undo step.
void citeSourceOnObject(BaseEditController *controller, BaseObject *object);

// Name, life dates and birth place.
class EditPersonHeaderContentController : public BaseEditHeaderContentController
{
public:
    using BaseEditHeaderContentController::BaseEditHeaderContentController;
    QString className() const override
    {
        return QStringLiteral("EditPersonHeaderContentController");
    }
    static int compositeImagesMode()
    {
        return compositeImagesModeForClassName(QStringLiteral("EditPersonHeaderContentController"));
    }
    static void setCompositeImagesMode(int mode)
    {
        setCompositeImagesModeForClassName(QStringLiteral("EditPersonHeaderContentController"),
                                           mode);
    }

protected:
    void configureHeader() override;
    QSet<BaseObject *> observedObjects() const override;
};

// Names and gender.
class EditPersonNamesContentController : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::
        BaseEditFreeformControlsViewContentController;
    QString className() const override
    {
        return QStringLiteral("EditPersonNamesContentController");
    }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
};

// Events by date: a row each with type, date and place; editable in place while editing.
class EditPersonEventsContentController : public EditObjectsListContentController
{
public:
    explicit EditPersonEventsContentController(BaseEditController *editController);
    // Adds an event of the type to the root (person or family) as one undo step; null on a
    // read-only database.
    BaseObject *addNewEventWithConclusionTypeIdentifier(const QString &identifier);

protected:
    // For the events cards of other editors.
    EditPersonEventsContentController(BaseEditController *editController, const QString &className);
    // The type the card's add button uses.
    virtual QString nextEventTypeIdentifier() const;
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
    ObjectList additionalObservedObjectsForRow(BaseObject *object) const override;
    // An event's own citations and media, as the person has them.
    FreeformControlsMenuItems additionalMenuItemsForRow(BaseEditListContentControllerRow *row) override;
};

// Facts: type and value.
class EditPersonFactsContentController : public EditObjectsListContentController
{
public:
    explicit EditPersonFactsContentController(BaseEditController *editController);

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
};

// Relatives: parents, partners and children, with buttons to add new ones.
class EditPersonRelativesContentController : public EditObjectsListContentController
{
public:
    enum Relation { Parents, Partners, Children };
    EditPersonRelativesContentController(BaseEditController *editController, Relation relation);
    // Removing a row takes the relationship away; the relative stays in the tree.
    bool canRemoveRow(const BaseEditListContentControllerRow *row) const override;
    void removeRow(BaseEditListContentControllerRow *row) override;
    QString removeRowTitle(const BaseEditListContentControllerRow *row) const override;

protected:
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
    QSet<BaseObject *> observedObjects() const override;

private:
    Relation m_relation;
};

// The person's FamilySearch link: the ID and its status, and a button that opens the status
// sheet. Shown only while the database is signed in to FamilySearch; a linked person's status
// is read from the service by a handler that the sheet then shows as it is.
class EditPersonFamilySearchContentController : public BaseEditFreeformControlsViewContentController
{
public:
    explicit EditPersonFamilySearchContentController(BaseEditController *editController);
    ~EditPersonFamilySearchContentController() override;
    QString className() const override
    {
        return QStringLiteral("EditPersonFamilySearchContentController");
    }
    // The handler reading the shown person, while signed in (null otherwise).
    FamilySearchPersonStatusHandler *familySearchPersonStatusHandler() const;
    // Asks the editor's hosts for the status sheet of the shown person.
    void showFamilySearchStatus();
    void teardown() override;

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;

private:
    // The handler or the sign-in changed: refreshes and tells the editor's views.
    void refreshFromOutsideTheTree();
    std::unique_ptr<EditFamilySearchStatusLink> m_link;
};
