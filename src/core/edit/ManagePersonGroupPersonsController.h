#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/model/BaseObject.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CoreDataPackageController;
class ManagedObjectContext;
class ManagePersonGroupPersonsController;
class Person;
class PersonGroup;

class ManagePersonGroupPersonsControllerDelegate
{
public:
    virtual ~ManagePersonGroupPersonsControllerDelegate() = default;
    virtual void managePersonGroupPersonsControllerDidUpdatePersonsToDisplay(
        ManagePersonGroupPersonsController *controller) = 0;
};

// The options of adding a person together with some of its relatives to a group, as a form,
// and the adding itself.
class ManagePersonGroupPersonsControllerAddRelativesInformation
{
public:
    ManagePersonGroupPersonsControllerAddRelativesInformation(
        ManagePersonGroupPersonsController *controller, Person *person);

    Person *person() const { return m_person; }
    FreeformControlsDescriptionPtr freeformControlsDescriptionToPresent() const
    {
        return m_description;
    }
    // The persons the options select now.
    ObjectList relativesToAdd() const;
    // Adds them to the group (one undo step).
    void collectAndAddRelativesToPersonGroup();

    // The options, also set by the form.
    bool includePerson = true;
    bool ancestors = false;
    bool descendants = false;
    bool partners = false;
    bool siblings = false;
    // 0: every generation.
    int generations = 0;

private:
    ManagePersonGroupPersonsController *m_controller = nullptr;
    Person *m_person = nullptr;
    FreeformControlsDescriptionPtr m_description;
};

// The members of a person group and the persons that can still be added, each sorted by name
// and filtered by its own search string (every typed word must occur in the name, in any
// case). Adding and removing are one undo step each. The sorted lists and the names to
// search are built once in start(); a search or a change only filters. Main thread only.
class ManagePersonGroupPersonsController
{
public:
    ManagePersonGroupPersonsController(PersonGroup *personGroup,
                                       CoreDataPackageController *packageController);
    ~ManagePersonGroupPersonsController();
    ManagePersonGroupPersonsController(const ManagePersonGroupPersonsController &) = delete;
    ManagePersonGroupPersonsController &operator=(const ManagePersonGroupPersonsController &) = delete;

    void setDelegate(ManagePersonGroupPersonsControllerDelegate *delegate) { m_delegate = delegate; }
    PersonGroup *personGroup() const { return m_group; }
    ManagedObjectContext *managedObjectContext() const;

    void start();
    void teardown();

    const ObjectList &sortedPersonsAvailableToDisplay() const { return m_availableToDisplay; }
    const ObjectList &sortedPersonsInGroupToDisplay() const { return m_inGroupToDisplay; }
    QString searchStringForAvailablePersons() const { return m_availableSearch; }
    void setSearchStringForAvailablePersons(const QString &search);
    QString searchStringForPersonsInGroup() const { return m_inGroupSearch; }
    void setSearchStringForPersonsInGroup(const QString &search);

    void addPersonsToGroup(const ObjectList &persons);
    void removePersonsFromGroup(const ObjectList &persons);

    std::unique_ptr<ManagePersonGroupPersonsControllerAddRelativesInformation>
    addRelativesInformationForPerson(Person *person);

    // The search words of a text: split at white space, case-folded, empty words dropped.
    static QStringList searchWords(const QString &search);

private:
    struct Entry
    {
        BaseObject *person;
        QString foldedName;
    };
    void refilter();
    void report();
    void setSearchString(QString *kept, const QString &search);
    void changeMembership(const ObjectList &persons, bool add);
    bool matches(const Entry &entry, const QStringList &words) const;

    PersonGroup *m_group = nullptr;
    CoreDataPackageController *m_packageController = nullptr;
    ManagePersonGroupPersonsControllerDelegate *m_delegate = nullptr;
    std::vector<Entry> m_sorted;
    QSet<BaseObject *> m_members;
    ObjectList m_availableToDisplay;
    ObjectList m_inGroupToDisplay;
    QString m_availableSearch;
    QString m_inGroupSearch;
    bool m_started = false;
};
