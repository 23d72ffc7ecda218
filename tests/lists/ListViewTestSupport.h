/*
 * Gives list tests a delegate that notes what it is told, along with helpers that fill a context
 * and fix the appearance. A test sets the host's flags, drives a list, then compares the recorded
 * selections, deletions, drops and menu requests. Its section answers are constants, so a list
 * showing them must have asked its host.
 */
#pragma once

#include "lists/core/SectionedListViewDelegateProtocol.h"

#include <QList>
#include <QString>

// Only references and pointers are used here, so these declarations are enough; a test that
// touches the members includes the model headers itself.
class ManagedObjectContext;
class Person;

// A host that records what its list tells it.
class RecordingListViewHost : public SectionedListViewDelegateProtocol
{
public:
    // These two say whether the host handles the action at all, while allowDelete answers for a
    // single object. Deletion can thus be supported and still refused.
    bool handlesDoubleClick = true;
    bool handlesDelete = true;
    bool allowDelete = true;
    // Each notification adds a whole list, so the number of entries is the number of calls,
    // including calls with an empty selection.
    QList<ObjectList> selections;
    ObjectList doubleClicked;
    QList<ObjectList> deletions;
    QList<ObjectList> drops;
    int menuRequests = 0;

    void sectionedListViewDidSelectObjects(SectionedListView *, const ObjectList &objects) override
    {
        selections << objects;
    }
    bool implementsDidDoubleClickObject() const override { return handlesDoubleClick; }
    void sectionedListViewDidDoubleClickObject(SectionedListView *, BaseObject *object) override
    {
        doubleClicked.push_back(object);
    }
    bool implementsDeleteObjects() const override { return handlesDelete; }
    void sectionedListViewDeleteObjects(SectionedListView *, const ObjectList &objects) override
    {
        deletions << objects;
    }
    bool sectionedListViewIsAllowedToDeleteObject(SectionedListView *, BaseObject *) override
    {
        return allowDelete;
    }
    // Defined in the .cpp file, which keeps the QMenu header out of this one.
    QMenu *sectionedListViewMenuForSelectedObjects(SectionedListView *,
                                                   const ObjectList &) override;
    void droppedObjectsOnSectionedListView(const ObjectList &objects, SectionedListView *) override
    {
        drops << objects;
    }
    QStringList sectionedListViewRequestsSectionKeysForObject(SectionedListView *,
                                                              BaseObject *) override
    {
        // Every object lands in the one section "host", whatever it is.
        return {QStringLiteral("host")};
    }
    QString sectionedListViewRequestsSectionNameForSectionKey(SectionedListView *,
                                                              const QString &) override
    {
        return QStringLiteral("Host");
    }
    bool sectionedListViewRequestsSectionHighlightedForSectionKey(SectionedListView *,
                                                                  const QString &) override
    {
        return true;
    }
};

namespace ListViewTestSupport {
// An empty birth date leaves the person without a birth event.
Person *addPerson(ManagedObjectContext &context, const QString &firstName, const QString &lastName,
                  int gender, const QString &birthDate = {});
// A context with the standard objects, undo off.
void prepareContext(ManagedObjectContext &context, const QString &databaseIdentifier);
// Fusion with a light or dark palette, and the appearance the views follow.
void setDarkAppearance(bool dark);
// The sample tree, imported into a prepared context.
bool importSampleTree(ManagedObjectContext &context);
} // namespace ListViewTestSupport
