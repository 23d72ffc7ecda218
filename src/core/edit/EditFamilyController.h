#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/forms/FreeformControlsBaseMenuItem.h"

class Family;

// The family editor: header, the two partners, children, family events and the shared cards.
class EditFamilyController : public BaseEditController
{
    Q_OBJECT
public:
    EditFamilyController(ManagedObjectContext *context,
                         CoreDataPackageController *packageController = nullptr,
                         QObject *parent = nullptr);

    QString className() const override { return QStringLiteral("EditFamilyController"); }
    Family *family() const;

    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *root);
    static QString managedObjectClassForRootObjects() { return QStringLiteral("Family"); }

    // One undo step; shows the new family. Null on a read-only database.
    Family *addNewFamily();
    // A new partner in the free role (man first) of the family shown; null when both are set.
    Person *addNewPartner();
    Person *addNewChild();
    // Asks for a person already in the tree and makes them the missing partner or a further
    // child, as one undo step once chosen.
    void selectExistingPartner(QObject *sender = nullptr);
    void selectExistingChild(QObject *sender = nullptr);
    // The choice between a new person and one already in the tree.
    FreeformControlsMenuItems menuItemsForAddingPartner();
    FreeformControlsMenuItems menuItemsForAddingChild();
    // Takes the person out of the family shown (as a partner or a child), as one undo step; the
    // person stays in the tree.
    bool removePersonFromFamily(Person *person);
    // Asks first (naming what goes with the family) and deletes only after OK; the partners and
    // children stay in the tree.
    void deleteCurrentFamily();
    void deleteFamily(Family *family);

protected:
    BaseEditContentControllerPtr
    createContentControllerForClassName(const QString &className) override;
    QString configurationClassName() const override
    {
        return QStringLiteral("EditFamilyControllerConfiguration");
    }
    QString placeholderTitle() const override;
    QString placeholderButtonText() const override;
    std::function<void()> placeholderButtonAction() override;
    QString placeholderIconName() const override { return QStringLiteral("EditFamilyMaskIcon"); }

private:
    void selectExistingPerson(bool asChild, QObject *sender);
    FreeformControlsMenuItems menuItemsForAdding(bool asChild);
};

class EditFamilyHeaderContentController : public BaseEditHeaderContentController
{
public:
    using BaseEditHeaderContentController::BaseEditHeaderContentController;
    QString className() const override
    {
        return QStringLiteral("EditFamilyHeaderContentController");
    }
    static int compositeImagesMode()
    {
        return compositeImagesModeForClassName(QStringLiteral("EditFamilyHeaderContentController"));
    }
    static void setCompositeImagesMode(int mode)
    {
        setCompositeImagesModeForClassName(QStringLiteral("EditFamilyHeaderContentController"),
                                           mode);
    }

protected:
    void configureHeader() override;
    QSet<BaseObject *> observedObjects() const override;
};

// A card of the family's persons: removing a row takes the person out of the family, not out
// of the tree.
class EditFamilyMembersContentController : public EditObjectsListContentController
{
public:
    using EditObjectsListContentController::EditObjectsListContentController;
    bool canRemoveRow(const BaseEditListContentControllerRow *row) const override;
    void removeRow(BaseEditListContentControllerRow *row) override;
    QString removeRowTitle(const BaseEditListContentControllerRow *row) const override;
};

// The two partners of the family, a row each, with a button to add the missing one.
class EditFamilyBaseEditParentContentController : public EditFamilyMembersContentController
{
public:
    explicit EditFamilyBaseEditParentContentController(BaseEditController *editController);

protected:
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
};

// The children of the family in their order.
class EditFamilyChildRelationsContentController : public EditFamilyMembersContentController
{
public:
    explicit EditFamilyChildRelationsContentController(BaseEditController *editController);

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
};

class EditFamilyEventsContentController : public EditPersonEventsContentController
{
public:
    explicit EditFamilyEventsContentController(BaseEditController *editController)
        : EditPersonEventsContentController(editController,
                                            QStringLiteral("EditFamilyEventsContentController"))
    {
    }

protected:
    QString nextEventTypeIdentifier() const override;
};

class EditFamilyControllerConfiguration : public BaseEditControllerConfiguration
{
public:
    QString configurationClassName() const override
    {
        return QStringLiteral("EditFamilyControllerConfiguration");
    }
    QStringList allAvailableSectionIdentifiers() const override;
    QHash<QString, QStringList>
    defaultSectionIdentifierToContentControllerClassNamesMap() const override;
    QList<int>
    allAvailableColumnsForSectionIdentifier(const QString &sectionIdentifier) const override;
    static void registerClass();
};
