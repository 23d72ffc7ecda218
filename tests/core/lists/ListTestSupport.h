#pragma once

#include "core/lists/SectionedListBaseConnector.h"
#include "core/model/ManagedObjectContext.h"
#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListControllerDelegateProtocol.h"
#include "core/lists/SectionedListControllerSelectionDelegateProtocol.h"

#include <QHash>
#include <QList>

#include <functional>
#include <QStringList>

class ManagedObjectContext;
class Person;

// A connector that keeps the flat rows a table would show (a header row per section when the
// list is grouped, then the section's objects) and patches them with every push, computing rows
// from the controller's state at the time of the push as a table connector does. Any push that
// would need a row outside the rows is recorded as a fault.
class MirrorConnector : public SectionedListBaseConnector
{
public:
    QList<SectionedListRowItem> rows;
    QStringList faults;
    int reloadCount = 0;
    int updateBatches = 0;
    int selectionUpdates = 0;
    int pushedChanges = 0;
    bool tornDown = false;

    // The rows as the controller holds them now.
    QList<SectionedListRowItem> expectedRows() const;
    bool matchesController() const { return faults.isEmpty() && rows == expectedRows(); }

    void beginUpdatesWithEstimatedChangedRowCount(int estimate) override;
    void didInsertSection(SectionedListSection *section, int atIndex) override;
    void didRemoveSection(SectionedListSection *section, int atIndex) override;
    void didInsertObject(BaseObject *object, const SectionedListIndexPath &atIndexPath) override;
    void didRemoveObject(BaseObject *object, const SectionedListIndexPath &atIndexPath) override;
    void willMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath) override;
    void didMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath,
                       const SectionedListIndexPath &toIndexPath) override;
    void endUpdates() override;
    void reloadData() override;
    void updateSelection() override { ++selectionUpdates; }
    void teardown() override
    {
        tornDown = true;
        SectionedListBaseConnector::teardown();
    }

private:
    bool grouped() const;
    int rowForIndexPath(const SectionedListIndexPath &path) const;
    int rowForSectionAtIndex(int index) const;
    int m_pendingMoveRow = -1;
    int m_depth = 0;
};

// Answers both delegate protocols from plain fields and records what it is told.
class RecordingListDelegate : public SectionedListControllerDelegateProtocol,
                              public SectionedListControllerSelectionDelegateProtocol
{
public:
    bool allowEmpty = true;
    bool allowMulti = false;
    bool allowSections = false;
    bool preventEmpty = false;
    std::function<QStringList(BaseObject *)> sectionKeysFunction;
    QList<ObjectList> reportedSelections;
    QStringList emptyListTexts;
    int changedObjectsCount = 0;

    bool sectionedListControllerAllowsDeletion(SectionedListController *) override { return true; }
    bool sectionedListControllerIsAllowedToDeleteObject(SectionedListController *,
                                                        BaseObject *) override
    {
        return true;
    }
    void sectionedListControllerChangedObjects(SectionedListController *) override
    {
        ++changedObjectsCount;
    }
    QStringList sectionedListControllerRequestsSectionKeysForObject(SectionedListController *,
                                                                    BaseObject *object) override
    {
        return sectionKeysFunction ? sectionKeysFunction(object) : QStringList();
    }
    bool sectionedListControllerShouldAllowEmptySelection(SectionedListController *) override
    {
        return allowEmpty;
    }
    bool sectionedListControllerShouldAllowMultiSelection(SectionedListController *) override
    {
        return allowMulti;
    }
    bool sectionedListControllerShouldAllowSectionSelection(SectionedListController *) override
    {
        return allowSections;
    }
    bool sectionedListControllerShouldPreventEmptySelection(SectionedListController *) override
    {
        return preventEmpty;
    }
    void sectionedListControllerDidSelectObjects(SectionedListController *,
                                                 const ObjectList &objects) override
    {
        reportedSelections.append(objects);
    }
    void sectionedListControllerChangeEmptyListInformativeStringTo(SectionedListController *,
                                                                   const QString &text) override
    {
        emptyListTexts << text;
    }
};

namespace ListTestSupport {

Person *addPerson(ManagedObjectContext &context, const QString &firstName, const QString &lastName,
                  int gender = 2, const QString &birthDate = {});
// "First Last" of each listed person (the description of other objects), in list order.
QStringList names(const ObjectList &objects);
QStringList listedNames(const SectionedListController &controller);
// "Key: First Last, First Last | Key: ..." of the sections.
QString sectionsText(const SectionedListController &controller);

// Grandparents Gus and Gina; their children Fred and Uma; Fred with Mia has Rob and Sue, with
// Olga Hal; Rob with Pat has Cal, who has Gil; Pat's parents are Pit and Pia; Uma has Cora.
struct FamilyTreeFixture
{
    ManagedObjectContext context;
    QHash<QString, Person *> p;

    FamilyTreeFixture();
    void family(const char *man, const char *woman, std::initializer_list<const char *> children);
    // The persons of the names, separated by spaces.
    ObjectList persons(const QString &names) const;
};

} // namespace ListTestSupport
