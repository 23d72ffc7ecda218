#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class BaseObject;
class Family;
class InteractiveTreeViewBaseInfo;
class ManagedObjectContext;
class Person;

// What the tree's info actions need of the view that shows them: its context and mode, and
// the requests that only the user interface can answer (pickers, questions, edit panes). The
// view forwards these to its delegate.
class InteractiveTreeViewActionsHost
{
public:
    virtual ~InteractiveTreeViewActionsHost() = default;

    virtual ManagedObjectContext *actionsManagedObjectContext() const = 0;
    virtual bool actionsAreInReadOnlyMode() const = 0;
    virtual bool actionsShowFamilySearchEntries() const { return false; }

    // Pickers: the completion runs with the chosen object (never with null).
    virtual void actionsRequestExistingPerson(const InteractiveTreeViewBaseInfo *info,
                                              std::function<void(Person *)> completion) = 0;
    virtual void actionsRequestExistingFamily(const InteractiveTreeViewBaseInfo *info,
                                              std::function<void(Family *)> completion) = 0;
    virtual void actionsRequestEditMode(BaseObject *object) = 0;
    // Deleting goes through the user's confirmation; the host deletes only after it.
    virtual void actionsRequestDeletion(BaseObject *object) = 0;
    virtual void actionsRequestAssociates(BaseObject *object) = 0;
    // In the associates view a person can lead back to the family tree around them.
    virtual bool actionsShowAssociates() const { return false; }
    virtual void actionsRequestExitAssociates(BaseObject *object) { (void)object; }
    virtual void actionsRequestFocus(const InteractiveTreeViewBaseInfo *info) = 0;
    // FamilySearch, while actionsShowFamilySearchEntries: the status of a FamilySearch person
    // (a local person, or the ID when there is none; a local person with an ID it is not linked
    // to is compared with that person), and a local person's matches or upload.
    virtual void actionsRequestFamilySearchInformation(const QString &familySearchID, Person *localPerson)
    {
        (void)familySearchID, (void)localPerson;
    }
    virtual void actionsRequestFamilySearchMatches(Person *localPerson) { (void)localPerson; }
    virtual void actionsRequestFamilySearchUpload(Person *localPerson) { (void)localPerson; }
    // An action made this object; the host selects it once the tree shows it.
    virtual void actionsDidCreateObject(BaseObject *object) = 0;
};
