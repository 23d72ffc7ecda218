#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonContentControllers.h"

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

// The two partners of the family, a row each, with a button to add the missing one.
class EditFamilyBaseEditParentContentController : public EditObjectsListContentController
{
public:
    explicit EditFamilyBaseEditParentContentController(BaseEditController *editController);

protected:
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
};

// The children of the family in their order.
class EditFamilyChildRelationsContentController : public EditObjectsListContentController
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
