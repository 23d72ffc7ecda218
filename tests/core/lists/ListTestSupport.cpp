/*
 * Keeps a flat copy of a sectioned list's rows up to date from the controller's pushes alone, so
 * that a test can compare it with rows built afresh from the controller. Each push turns a section
 * and row into a flat row, checks it against the controller or the stored rows, and then patches
 * the copy or records a fault. Pushes that carry row changes are expected between one begin and
 * one end. The rest builds persons and a family tree and turns lists into text that is easy to
 * compare.
 */
#include "ListTestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

// Grouped sections of two and one objects give five rows: header, object, object, header, object.
// Ungrouped, the same objects give three rows.
QList<SectionedListRowItem> MirrorConnector::expectedRows() const
{
    QList<SectionedListRowItem> out;
    for (int i = 0; i < numberOfSections(); ++i) {
        if (grouped())
            out << SectionedListRowItem::forSection(sectionAtIndex(i));
        for (BaseObject *o : objectsInSectionAtIndex(i))
            out << SectionedListRowItem::forObject(o);
    }
    return out;
}

// Without a controller the list counts as ungrouped.
bool MirrorConnector::grouped() const
{
    return sectionedListController() && sectionedListController()->usesSections();
}

// Each earlier section takes its objects plus one header row, and the final + 1 skips the header
// of the target section. With sections of 2 and 3 objects, section 1 row 2 becomes (2 + 1) + 2 + 1
// = 6. An ungrouped list has no headers, so the row is used as it is.
int MirrorConnector::rowForIndexPath(const SectionedListIndexPath &path) const
{
    if (!grouped())
        return path.row();
    int row = 0;
    for (int k = 0; k < path.section(); ++k) {
        const SectionedListSection *s = sectionAtIndex(k);
        // The callers treat -1 as a bad row and record a fault.
        if (!s)
            return -1;
        row += s->numberOfObjects() + 1;
    }
    return row + path.row() + 1;
}

// Gives the row of the section's header, so only the sections before it are counted: with 2 and 3
// objects before it, index 2 gives 3 + 4 = 7.
int MirrorConnector::rowForSectionAtIndex(int index) const
{
    int row = 0;
    for (int k = 0; k < index; ++k)
        row += sectionAtIndex(k)->numberOfObjects() + 1;
    return row;
}

void MirrorConnector::beginUpdatesWithEstimatedChangedRowCount(int)
{
    // Tests the depth before raising it, so the outermost begin passes and any begin inside it is
    // a fault.
    if (m_depth++ != 0)
        faults << QStringLiteral("nested begin");
}

void MirrorConnector::endUpdates()
{
    // Tests the depth after lowering it: a matching end gives 0, while an end without a begin
    // gives -1 and is a fault.
    if (--m_depth != 0)
        faults << QStringLiteral("unbalanced end");
    ++updateBatches;
}

void MirrorConnector::didInsertSection(SectionedListSection *section, int atIndex)
{
    ++pushedChanges;
    if (m_depth == 0)
        faults << QStringLiteral("section insert outside an update");
    // An ungrouped list shows no header, so the push is counted but changes no row.
    if (!grouped())
        return;
    const int row = rowForSectionAtIndex(atIndex);
    // The controller must already hold the section at this index when it pushes. A row equal to
    // rows.size() is valid and appends.
    if (atIndex < 0 || atIndex >= numberOfSections() || sectionAtIndex(atIndex) != section ||
        row < 0 || row > rows.size()) {
        faults << QStringLiteral("bad section insert at %1").arg(atIndex);
        return;
    }
    // Adds the header only. The rows of the section's objects have to arrive through
    // didInsertObject().
    rows.insert(row, SectionedListRowItem::forSection(section));
}

void MirrorConnector::didRemoveSection(SectionedListSection *section, int atIndex)
{
    ++pushedChanges;
    if (!grouped())
        return;
    const int row = rowForSectionAtIndex(atIndex);
    // Looks in the stored rows and not in the controller, because the header to be removed is
    // still in this copy.
    if (row < 0 || row >= rows.size() || rows.at(row).section != section) {
        faults << QStringLiteral("bad section removal at %1").arg(atIndex);
        return;
    }
    rows.removeAt(row);
}

void MirrorConnector::didInsertObject(BaseObject *object, const SectionedListIndexPath &at)
{
    ++pushedChanges;
    const int row = rowForIndexPath(at);
    // The controller must already return this object at the given path, so an insert pushed before
    // the list has changed is a fault.
    if (row < 0 || row > rows.size() ||
        sectionedListController()->objectAtIndex(at.row(), at.section()) != object) {
        faults << QStringLiteral("bad insert at %1/%2").arg(at.section()).arg(at.row());
        return;
    }
    rows.insert(row, SectionedListRowItem::forObject(object));
}

void MirrorConnector::didRemoveObject(BaseObject *object, const SectionedListIndexPath &at)
{
    ++pushedChanges;
    const int row = rowForIndexPath(at);
    // The row must exist and still show this very object; unlike an insert, rows.size() is out of
    // range.
    if (row < 0 || row >= rows.size() || rows.at(row).object != object) {
        faults << QStringLiteral("bad removal at %1/%2").arg(at.section()).arg(at.row());
        return;
    }
    rows.removeAt(row);
}

void MirrorConnector::willMoveObject(BaseObject *object, const SectionedListIndexPath &from)
{
    // The source row is worked out before the move, while the section sizes still match the stored
    // rows, and kept for didMoveObject().
    m_pendingMoveRow = rowForIndexPath(from);
    if (m_pendingMoveRow < 0 || m_pendingMoveRow >= rows.size() ||
        rows.at(m_pendingMoveRow).object != object) {
        faults << QStringLiteral("bad move source %1/%2").arg(from.section()).arg(from.row());
        m_pendingMoveRow = -1;
    }
}

void MirrorConnector::didMoveObject(BaseObject *object, const SectionedListIndexPath &,
                                    const SectionedListIndexPath &to)
{
    ++pushedChanges;
    // A bad source has already been recorded by willMoveObject(), so it is not reported twice.
    if (m_pendingMoveRow < 0)
        return;
    // The row is taken out before the target is computed, because the target refers to the list
    // without it. Moving a to the end of a, b, c leaves b, c; row 2 then equals rows.size() and
    // the insert gives b, c, a.
    const SectionedListRowItem item = rows.takeAt(m_pendingMoveRow);
    m_pendingMoveRow = -1;
    const int row = rowForIndexPath(to);
    if (row < 0 || row > rows.size() || item.object != object) {
        faults << QStringLiteral("bad move target %1/%2").arg(to.section()).arg(to.row());
        return;
    }
    rows.insert(row, item);
}

void MirrorConnector::reloadData()
{
    ++reloadCount;
    if (m_depth != 0)
        faults << QStringLiteral("reload inside an update");
    // Starts again from the controller's rows but keeps earlier faults, so a reload cannot hide a
    // bad push from matchesController().
    rows = expectedRows();
}

namespace ListTestSupport {

Person *addPerson(ManagedObjectContext &context, const QString &firstName, const QString &lastName,
                  int gender, const QString &birthDate)
{
    Person *p = context.createNewPerson();
    p->setFirstName(firstName);
    p->setLastName(lastName);
    p->setGender(gender);
    // With an empty date no birth event is created at all, rather than one without a date.
    if (!birthDate.isEmpty())
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(birthDate);
    return p;
}

QStringList names(const ObjectList &objects)
{
    QStringList out;
    for (BaseObject *o : objects) {
        if (!o->isKindOfEntity(QStringLiteral("Person"))) {
            out << o->objectDescription();
            continue;
        }
        // Trimming drops the joining space when one name is missing: an empty first name with X
        // gives "X".
        const QString name = (o->value(QStringLiteral("firstName")).toString() + QLatin1Char(' ') +
                              o->value(QStringLiteral("lastName")).toString())
                                 .trimmed();
        out << name;
    }
    return out;
}

QStringList listedNames(const SectionedListController &controller)
{
    return names(controller.allObjectsInList());
}

QString sectionsText(const SectionedListController &controller)
{
    QStringList parts;
    for (int i = 0; i < controller.numberOfSections(); ++i) {
        const SectionedListSection *s = controller.sectionAtIndex(i);
        parts << s->sectionName() + QStringLiteral(": ") +
                     names(s->objects()).join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace ListTestSupport

ListTestSupport::FamilyTreeFixture::FamilyTreeFixture()
{
    // Undo registration is off before anything is created, so building the tree registers no undo
    // steps.
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
    // All persons are created before the families, because family() finds them by name in `p`.
    for (const char *name : {"Gus", "Gina", "Fred", "Uma", "Mia", "Olga", "Rob", "Sue", "Hal", "Pat",
                             "Cal", "Gil", "Pia", "Pit", "Cora"})
        p.insert(QString::fromLatin1(name),
                 addPerson(context, QString::fromLatin1(name), QStringLiteral("X"), 0));
    family("Gus", "Gina", {"Fred", "Uma"});
    family("Fred", "Mia", {"Rob", "Sue"});
    family("Fred", "Olga", {"Hal"});
    family("Rob", "Pat", {"Cal"});
    family("Cal", nullptr, {"Gil"});
    family("Pit", "Pia", {"Pat"});
    family(nullptr, "Uma", {"Cora"});
    // Handles the changes made above, so they are not left pending when a test begins.
    context.processPendingChanges();
}

// A null name leaves that partner out. A name that is not in `p` also looks up as null, so names
// must be spelled as in the constructor.
void ListTestSupport::FamilyTreeFixture::family(const char *man, const char *woman,
                                                std::initializer_list<const char *> children)
{
    Family *f = context.createNewFamilyWithMan(man ? p.value(QString::fromLatin1(man)) : nullptr,
                                               woman ? p.value(QString::fromLatin1(woman)) : nullptr);
    for (const char *c : children)
        f->addChildToFamily(p.value(QString::fromLatin1(c)));
}

ObjectList ListTestSupport::FamilyTreeFixture::persons(const QString &names) const
{
    ObjectList out;
    // Keeps the order of the names and skips repeated spaces. An unknown name adds a null entry.
    for (const QString &n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(p.value(n));
    return out;
}
