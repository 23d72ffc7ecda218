#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/forms/FreeformControlsBaseMenuItem.h"
#include "core/forms/PersonRelationsFormBuilder.h"

class Family;
class Person;

// The person editor: header, names, events, facts, relatives, notes, sources, media, labels,
// to-dos and person groups; adds relatives and deletes persons after asking.
class EditPersonController : public BaseEditController
{
    Q_OBJECT
public:
    EditPersonController(ManagedObjectContext *context,
                         CoreDataPackageController *packageController = nullptr,
                         QObject *parent = nullptr);

    QString className() const override { return QStringLiteral("EditPersonController"); }
    Person *person() const;

    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *root);
    static QString managedObjectClassForRootObjects() { return QStringLiteral("Person"); }

    // Each runs as one undo step and shows the new person; null on a read-only database.
    Person *addNewPerson();
    // A new father or mother of the person shown, in the first family as a child that lacks the
    // role, or in a new family.
    Person *addNewFather(QObject *sender = nullptr);
    Person *addNewMother(QObject *sender = nullptr);
    // A new partner in the last family as a parent that lacks one, or in a new family.
    Person *addNewPartner(QObject *sender = nullptr);
    // A new child of the last family as a parent, or of a new family.
    Person *addNewChild(QObject *sender = nullptr);
    // Asks for an existing person through the picker and makes them father or mother; a picker
    // closed without choosing changes nothing.
    void selectExistingFather(QObject *sender = nullptr);
    void selectExistingMother(QObject *sender = nullptr);
    // The same for a partner (in the last family as a parent that lacks one, or a new family)
    // and a child (of the last family as a parent, or of a new family).
    void selectExistingPartner(QObject *sender = nullptr);
    void selectExistingChild(QObject *sender = nullptr);
    // The choice between a new person and one already in the tree, for adding that relative.
    FreeformControlsMenuItems menuItemsForAddingRelative(PersonRelationsFormBuilder::Relative relative,
                                                         QObject *sender = nullptr);

    // Takes the relative out of the families that join them to the person shown, as one undo
    // step; both persons stay in the tree. A family left with fewer than two members and nothing
    // recorded about it goes with the relationship.
    enum Relationship { ParentRelationship, PartnerRelationship, ChildRelationship };
    bool removeRelationship(Person *relative, Relationship relationship);
    // Which relationship joins the relative to the person shown (parent first); false for none.
    bool relationshipToPerson(const Person *relative, Relationship *relationship) const;

    // Asks first (naming what goes with the person) and deletes only after OK.
    void deleteCurrentPerson();
    void deletePerson(Person *person);

protected:
    BaseEditContentControllerPtr
    createContentControllerForClassName(const QString &className) override;
    // The person's relatives as boxes: a click edits that person, a placeholder adds one.
    FreeformControlsDescriptionPtr makeTopFreeformControlsDescription() override;
    // Rebuilds the relatives in place when persons or families changed, so that the shown form
    // keeps its boxes and lines where they stay.
    void updateTopFreeformControlsDescription(const QSet<BaseObject *> &changed) override;
    QString configurationClassName() const override
    {
        return QStringLiteral("EditPersonControllerConfiguration");
    }
    QString placeholderTitle() const override;
    QString placeholderMessage() const override;
    QString placeholderButtonText() const override;
    std::function<void()> placeholderButtonAction() override;
    QString placeholderIconName() const override { return QStringLiteral("EditPersonMaskIcon"); }

private:
    Person *addNewParent(bool father);
    void selectExistingParent(bool father, QObject *sender);
    void assignParent(Person *parent, bool father);
    // Asks for a person other than the excluded; the change runs as one undo step named action
    // once the user has chosen, while the person shown is still the same.
    void selectExistingRelative(const QList<Person *> &excluded, const QString &action, QObject *sender,
                                std::function<void(Person *root, Person *chosen)> assign);
    void assignPartner(Person *root, Person *partner);
    void assignChild(Person *root, Person *child);
    Family *familyAsChildLackingRole(bool father) const;
    Family *lastFamilyAsParentOrNew(Person *root, bool needsFreePartnerRole);
};

// Layout of the person editor.
class EditPersonControllerConfiguration : public BaseEditControllerConfiguration
{
public:
    QString configurationClassName() const override
    {
        return QStringLiteral("EditPersonControllerConfiguration");
    }
    QStringList allAvailableSectionIdentifiers() const override;
    QHash<QString, QStringList>
    defaultSectionIdentifierToContentControllerClassNamesMap() const override;
    QList<int>
    allAvailableColumnsForSectionIdentifier(const QString &sectionIdentifier) const override;
    QHash<QString, int> defaultPreferredColumns() const override;
    // Registers the class with the configuration controller and the editor list (once).
    static void registerClass();
};
