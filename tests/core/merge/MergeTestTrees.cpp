/*
 * Reads GEDCOM fixtures into packages, either kept open for the caller or saved to a path, and
 * turns a tree into text that tests can compare. Both ways of making a package go through one
 * import helper, which settles pending changes and cached values before anyone looks at the tree.
 * The dump settles them again, so it can be taken right after an edit, a merge or an undo. The
 * scripted delegate stands in for the user: it answers a query from within the call that presents
 * it, so the controller is called back before that call returns.
 */
#include "MergeTestTrees.h"

#include "support/TestSupport.h"

#include "core/gedcom/GedcomImporter.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>

namespace MergeTestTrees {

namespace {

// True means success. The Error value tests true when something went wrong, so it is negated at
// the end; the pending work is processed even after a failed import.
bool importInto(CoreDataPackageController *package, const QString &gedcomName)
{
    GedcomImporter importer(package->managedObjectContext());
    importer.setShouldImportMedia(true);
    importer.setPathToImportMedia(TestSupport::fixturePath(QStringLiteral("merge/media")));
    importer.setMediaTargetFolder(package->mediaFolderPath());
    const Error e = importer.importFileAtPath(TestSupport::fixturePath(QStringLiteral("merge/") + gedcomName));
    if (e)
        qWarning() << "fixture import failed" << e.localizedDescription();
    package->managedObjectContext()->processPendingChanges();
    package->managedObjectContext()->updatePendingCachedValues();
    return !e;
}

} // namespace

// The caller owns the package. Null comes back when opening or importing fails, so tests check the
// pointer before using the context.
std::unique_ptr<CoreDataPackageController> openTreeFromFixture(const QString &gedcomName)
{
    auto package = std::make_unique<CoreDataPackageController>();
    // open() answers with an error, so a true value here means failure, and the import is then not
    // tried.
    if (package->open() || !importInto(package.get(), gedcomName))
        return nullptr;
    return package;
}

bool makePackageFromFixture(const QString &gedcomName, const QString &packagePath,
                            const std::function<void(ManagedObjectContext *)> &change)
{
    // Whatever an earlier run left at the path goes first, so the import starts from an empty
    // package. The path must therefore not name anything worth keeping.
    QDir(packagePath).removeRecursively();
    CoreDataPackageController package{QUrl::fromLocalFile(packagePath)};
    if (package.open() || !importInto(&package, gedcomName))
        return false;
    // The change runs after the import and before the save, so it ends up in the stored package.
    if (change) {
        change(package.managedObjectContext());
        package.managedObjectContext()->processPendingChanges();
    }
    // The result is kept aside because closing and tearing down must happen whether or not the
    // save worked.
    const bool saved = !package.save();
    package.close();
    package.teardown();
    return saved;
}

QStringList dump(ManagedObjectContext *context)
{
    context->processPendingChanges();
    context->updatePendingCachedValues();
    // A link is written as entity and unique ID, and an empty one as "-", so a link that was
    // cleared shows up as a difference.
    auto id = [](const BaseObject *o) { return o ? o->entityName() + QLatin1Char(':') + o->uniqueID() : QStringLiteral("-"); };
    QStringList lines;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        if (e->name().startsWith(QLatin1String("ChangeLog")))
            continue;
        for (BaseObject *o : context->allObjectsOfEntity(e->name(), false)) {
            QStringList parts{id(o)};
            for (const AttributeDescription &a : e->attributes()) {
                // The change date is the record's own clock: every processed change moves it,
                // and undo leaves it where it is.
                if (a.cached || a.name == QLatin1String("changeDate"))
                    continue;
                const QVariant v = o->value(&a);
                // Binary values go in as a hash, which keeps the line short and printable; equal
                // bytes give equal text.
                parts << a.name + QLatin1Char('=')
                             + (a.type == AttributeType::Data ? QString::number(qHash(v.toByteArray())) : v.toString());
            }
            for (const RelationshipDescription &r : e->relationships()) {
                if (!r.toMany) {
                    parts << r.name + QLatin1Char('>') + id(o->toOne(&r));
                    continue;
                }
                QStringList members;
                for (BaseObject *m : o->toMany(&r))
                    members << id(m);
                // The members of an unordered relationship may come back in another order after an
                // undo without the tree being different, so they are sorted. Ordered ones keep
                // their order, and a changed order then counts as a difference.
                if (!r.ordered)
                    members.sort();
                parts << r.name + QLatin1String(">[") + members.join(QLatin1Char(',')) + QLatin1Char(']');
            }
            lines << parts.join(QLatin1Char('|'));
        }
    }
    // The order in which the context lists its objects does not matter either.
    lines.sort();
    return lines;
}

// Both names must match exactly. The first match is returned, or null if there is none.
BaseObject *personNamed(ManagedObjectContext *context, const QString &first, const QString &last)
{
    for (BaseObject *o : context->allObjectsOfEntity(QStringLiteral("Person")))
        if (static_cast<Person *>(o)->firstName() == first && static_cast<Person *>(o)->lastName() == last)
            return o;
    return nullptr;
}

} // namespace MergeTestTrees

void ScriptedMergeDelegate::presentUserQuery(MergeUserQuery *query, MergeController *controller)
{
    // The index is the count before this query, so the first query is 0 and a cancelAtQuery of -1
    // matches none.
    const int index = queries++;
    queryEntities << query->entityName();
    if (index == cancelAtQuery) {
        controller->delegateRequestsCancelingMerge();
        return;
    }
    if (auto *select = dynamic_cast<MergeSelectCorrectObjectUserQuery *>(query)) {
        ++selectQueries;
        select->selectPossibleObjectInformationAtIndex(0);
        controller->delegateDidFinishUserQuery(query, false);
        return;
    }
    // Queries that are not of the select kind are taken to be matching queries without a check; a
    // further kind of query needs its own branch above.
    auto *matching = static_cast<MergeMatchingObjectUserQuery *>(query);
    const auto &rows = matching->compareObjectsInformation();
    // The first row alone is looked at. With the default limit of 0.8, a first row of 0.85 is
    // merged, while 0.75 or an empty list selects row -1 and adds the object as new.
    const bool merge = !rows.isEmpty()
                       && rows.front().value(MergeMatchingObjectUserQuery::CompareScoreKey).toDouble() >= mergeAtOrAbove;
    matching->selectCompareObjectInformationAtIndex(merge ? 0 : -1);
    matching->setResult(merge ? MergeUserQuery::MergeWithSelectedObject : MergeUserQuery::AddAsNewObject);
    controller->delegateDidFinishUserQuery(query, false);
}
