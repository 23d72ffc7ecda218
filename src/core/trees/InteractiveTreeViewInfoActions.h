#pragma once

#include "core/trees/InteractiveTreeViewAddRelativeKinds.h"
#include "core/trees/InteractiveTreeViewInfoAction.h"

#include <QObject>

class BaseObject;
class Family;
class InteractiveTreeViewActionsHost;
class InteractiveTreeViewBaseInfo;
class ManagedObjectContext;
class Person;

// The actions each kind of tree info offers, and what they do to the model. Every change is
// one undo step; deleting is only asked for, through the host, never done here directly.
// Read-only mode offers no changing action.
class InteractiveTreeViewInfoActions : public QObject
{
    Q_OBJECT
public:
    explicit InteractiveTreeViewInfoActions(InteractiveTreeViewActionsHost *host,
                                            QObject *parent = nullptr);
    void teardown() { m_host = nullptr; }

    QList<InteractiveTreeViewInfoActionPtr> actionsForInfo(const InteractiveTreeViewBaseInfo *info);

    // The model changes behind the "add" actions; each answers the new person (or the person
    // linked) and makes one undo step. Null when nothing could be done.
    static Person *addNewRelative(ManagedObjectContext *context, Person *person,
                                  InteractiveTreeRelation relation, Family *family = nullptr);
    static bool addExistingRelative(ManagedObjectContext *context, Person *person,
                                    Person *relative, InteractiveTreeRelation relation,
                                    Family *family = nullptr);
    static bool addExistingFamilyAsParents(ManagedObjectContext *context, Person *person,
                                           Family *parents);
    static bool makeStartPerson(ManagedObjectContext *context, Person *person);

private:
    QList<InteractiveTreeViewInfoActionPtr> personActions(Person *person, bool isLink,
                                                          const InteractiveTreeViewBaseInfo *info);
    QList<InteractiveTreeViewInfoActionPtr> familySearchActions(Person *person,
                                                                const InteractiveTreeViewBaseInfo *info);
    QList<InteractiveTreeViewInfoActionPtr> familySearchPersonActions(const InteractiveTreeViewBaseInfo *info);
    QList<InteractiveTreeViewInfoActionPtr> familyActions(Family *family,
                                                          const InteractiveTreeViewBaseInfo *info);
    QList<InteractiveTreeViewInfoActionPtr> addRelativeActions(Person *person,
                                                               InteractiveTreeRelation relation,
                                                               const InteractiveTreeViewBaseInfo *info);
    InteractiveTreeViewInfoActionPtr addNewAction(Person *person, InteractiveTreeRelation relation,
                                                  Family *family = nullptr);
    InteractiveTreeViewInfoActionPtr addExistingAction(Person *person,
                                                       InteractiveTreeRelation relation,
                                                       const InteractiveTreeViewBaseInfo *info,
                                                       Family *family = nullptr);
    InteractiveTreeViewInfoActionPtr action(const char *titleKey, const QString &identifier,
                                            std::function<void()> perform, const char *icon = nullptr);

    InteractiveTreeViewActionsHost *m_host;
};
