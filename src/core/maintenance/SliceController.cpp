/*
 * Exports chosen persons with their surroundings into a new tree package, or removes chosen
 * persons from the open tree. A run starts with one of the two start methods, which sets the mode
 * and asks the delegate for a selection; delegateSelectedPersons then does the work and reports
 * progress and the end to the delegate. The static methods do the actual work without needing a
 * controller. For an export, subtreeOf collects what is to be kept, and the copier is told to drop
 * persons, families and other selected kinds of record outside that set.
 */
#include "SliceController.h"

#include "core/database/DatabasesManager.h"
#include "core/merge/MergeTreeCopier.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSlice"));
}

// Entities that are kept only when something kept refers to them.
bool isReferencedEntity(const EntityDescription *entity)
{
    static const char *const kinds[] = {"Place", "Source", "SourceRepository", "BaseMedia", "Label"};
    for (const char *kind : kinds)
        if (entity->isKindOf(QString::fromLatin1(kind)))
            return true;
    return false;
}

// The chosen persons, the families with two of them as members, what these own and what the
// owned objects refer to.
QSet<BaseObject *> subtreeOf(const ObjectList &persons)
{
    // Serves as the result and as the record of what was already visited; the queue holds the
    // objects whose relations are still to be followed.
    QSet<BaseObject *> kept;
    QList<BaseObject *> queue;
    // Asked for every object the subtree refers to: answered once per entity.
    QHash<const EntityDescription *, bool> referencedEntities;
    auto isReferenced = [&referencedEntities](const BaseObject *o) {
        auto it = referencedEntities.constFind(o->entity());
        if (it == referencedEntities.constEnd())
            it = referencedEntities.insert(o->entity(), isReferencedEntity(o->entity()));
        return *it;
    };
    // An object enters the set before its relations are followed, so links that lead back to it
    // cannot queue it again and the walk comes to an end.
    auto keep = [&](BaseObject *o) {
        if (o && !o->isDeleted() && !kept.contains(o)) {
            kept.insert(o);
            queue.append(o);
        }
    };
    const QSet<BaseObject *> chosen(persons.begin(), persons.end());
    for (BaseObject *p : persons)
        keep(p);
    QSet<BaseObject *> families;
    for (BaseObject *p : persons) {
        auto *person = static_cast<Person *>(p);
        ObjectList all = person->familiesWithPersonAsParent();
        const ObjectList asChild = person->familiesWithPersonAsChild();
        all.insert(all.end(), asChild.begin(), asChild.end());
        for (BaseObject *f : all) {
            if (families.contains(f))
                continue;
            // A family needs two chosen members to be kept. With a father and one of his three
            // children chosen, the count is 2 and the family stays; with the father alone it is 1
            // and the family is left out.
            int members = 0;
            for (BaseObject *member : static_cast<Family *>(f)->allPersonsInFamily())
                members += chosen.contains(member) ? 1 : 0;
            if (members >= 2) {
                families.insert(f);
                keep(f);
            }
        }
    }
    while (!queue.isEmpty()) {
        BaseObject *o = queue.takeFirst();
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            // Labels are followed whatever the delete rule; the general branch for to-many
            // relations below would pass them over unless they were owned.
            if (r.name == QLatin1String("assignedLabels")) {
                for (BaseObject *label : o->toMany(&r))
                    keep(label);
                continue;
            }
            if (r.toMany) {
                // What the object owns; persons and families of other kinds of link are not
                // followed (only the chosen ones and their families are kept).
                if (r.deleteRule == DeleteRule::Cascade)
                    for (BaseObject *owned : o->toMany(&r))
                        keep(owned);
                continue;
            }
            BaseObject *other = o->toOne(&r);
            if (!other)
                continue;
            // A single link is followed when the object owns its target or the target is of a
            // referenced kind. Other targets, such as a person merely mentioned, do not widen the
            // subtree.
            if (r.deleteRule == DeleteRule::Cascade || isReferenced(other))
                keep(other);
            // A place detail brings its place.
            else if (other->isKindOfEntity(QStringLiteral("PlaceDetail")))
                keep(other->toOne(QStringLiteral("place")));
        }
    }
    return kept;
}

} // namespace

SliceController::SliceController(ManagedObjectContext *context) : m_context(context) {}

SliceController::~SliceController()
{
    teardown();
}

// May run more than once, as the destructor calls it too. Clearing the delegate and the context
// turns later calls into no-ops, since the other methods test these pointers first.
void SliceController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    m_context = nullptr;
}

void SliceController::startExportSubtree()
{
    m_mode = Mode::Export;
    if (m_delegate)
        m_delegate->viewPersonGroupSelectionForSliceController(this);
}

void SliceController::startRemoveSubtree()
{
    m_mode = Mode::Remove;
    // A read-only database is never changed: the run ends before it begins.
    if (m_context && m_context->isReadOnly()) {
        // The error is stored before the delegate hears of the cancellation, so it is already in
        // place during that call.
        m_lastError = Error(QStringLiteral("SliceController"), 1, text("_Slice_RemoveSubtree_ReadOnly"));
        if (m_delegate)
            m_delegate->sliceControllerCanceledSlicing(this);
        return;
    }
    if (m_delegate)
        m_delegate->viewPersonGroupSelectionForSliceController(this);
}

// Turns a level from 0 to 1 into a percentage text, so 0.2 becomes "20 %".
void SliceController::report(float level, const QString &status)
{
    if (m_delegate)
        m_delegate->sliceControllerDidReachProgressLevel(this, level,
                                                         QStringLiteral("%1 %").arg(qRound(level * 100)), status);
}

// Runs the chosen mode to its end within this one call. The finished message is sent after a
// failed export as well; m_lastError then tells the outcome.
void SliceController::delegateSelectedPersons(const ObjectList &persons)
{
    if (m_running || !m_context || persons.empty() || m_mode == Mode::None)
        return;
    // Set before the delegate is called, so that a selection or a cancel request arriving during
    // the run is ignored.
    m_running = true;
    if (m_delegate)
        m_delegate->viewProgressViewForSliceController(this);
    if (m_mode == Mode::Export) {
        report(0, text("_Slice_ExportSubtree_Progress_Status"));
        CoreDataPackageController *package = m_context->coreDataPackageController();
        // A package that is missing or still temporary has no name of its own worth using, so a
        // default tree name takes its place.
        const QString treeName = package && !package->isTemporary()
                                     ? QFileInfo(package->packagePath()).completeBaseName()
                                     : text("_Slice_ExportSubtree_DefaultTreeName");
        const QUrl url = freeSubtreeURLForTreeNamed(treeName);
        m_lastError = exportPersonsToPackageAtPath(m_context, persons, url.toLocalFile(), [this](float level) {
            report(level, text("_Slice_ExportSubtree_Progress_Status"));
        });
        // An empty URL marks a failed export and makes the later request to open the subtree close
        // the view instead.
        m_exportedURL = m_lastError ? QUrl() : url;
    } else {
        report(0, text("_Slice_RemoveSubtree_Progress_Status"));
        // The group gathers all removals into one undo step; removePersons opens none itself.
        m_context->beginUndoGrouping(text("_Slice_RemoveSubtree_UndoActionName"));
        m_removedPersons = removePersons(m_context, persons);
        m_context->endUndoGrouping();
    }
    report(1, QString());
    // Cleared before the last message, so the delegate may start another selection from within it.
    m_running = false;
    if (m_delegate)
        m_delegate->sliceControllerFinishedSlicing(this);
}

// A run under way cannot be stopped; cancelling works only before it starts or after it ends.
void SliceController::delegateRequestsCanceling()
{
    if (m_running)
        return;
    if (m_delegate)
        m_delegate->sliceControllerCanceledSlicing(this);
}

void SliceController::delegateRequestsClose()
{
    if (m_delegate)
        m_delegate->sliceControllerRequestsCloseFinishedView(this);
}

void SliceController::delegateRequestsOpenExportedSubtree()
{
    if (!m_delegate)
        return;
    if (m_exportedURL.isEmpty())
        m_delegate->sliceControllerRequestsCloseFinishedView(this);
    else
        m_delegate->sliceControllerRequestsOpenExportedSubtreeAtURL(this, m_exportedURL);
}

QUrl SliceController::freeSubtreeURLForTreeNamed(const QString &treeName)
{
    DatabasesManager &databases = DatabasesManager::sharedDatabasesManager();
    const QString base = DatabasesManager::cleanedDatabaseName(text("_Slice_ExportSubtree_PackageName").arg(treeName));
    QString name = base;
    // Numbering starts at 2 because the plain name counts as the first. Each try is built from the
    // base name, so numbers do not pile up behind one another.
    for (int number = 2; databases.isDatabaseNameAlreadyInUse(name); ++number)
        name = DatabasesManager::numberedDatabaseName(base, number);
    return databases.urlForLocalDatabaseName(name);
}

Error SliceController::exportPersonsToPackageAtPath(ManagedObjectContext *context, const ObjectList &persons,
                                                    const QString &packagePath,
                                                    const std::function<void(float)> &progress)
{
    if (!context || persons.empty())
        return Error(QStringLiteral("SliceController"), 2, text("_Slice_ExportSubtree_NothingChosen"));
    // An existing package is never written into; the caller has to supply a free path, as
    // freeSubtreeURLForTreeNamed does.
    if (QFileInfo::exists(packagePath))
        return Error(QStringLiteral("SliceController"), 3, text("_Slice_ExportSubtree_PackageExists"));
    // Pending changes are settled first, so that the walk over the relations sees the current
    // state.
    context->processPendingChanges();
    const QSet<BaseObject *> kept = subtreeOf(persons);
    if (progress)
        progress(0.2f);
    CoreDataPackageController target{QUrl::fromLocalFile(packagePath)};
    if (Error e = target.open())
        return e;
    ManagedObjectContext *into = target.managedObjectContext();
    MergeTreeCopier copier(context, into);
    CoreDataPackageController *source = context->coreDataPackageController();
    // Without a source package there is no media folder to copy from, so the copier is left
    // without folders.
    if (source)
        copier.setMediaFolders(source->mediaFolderPath(), target.mediaFolderPath());
    // Everything outside the subtree stays out; the vocabulary (types, templates) comes along.
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        if (MergeTreeCopier::isTreeLevelEntity(e))
            continue;
        const bool chosenKind = e->isKindOf(QStringLiteral("Person")) || e->isKindOf(QStringLiteral("Family"));
        const bool referenced = isReferencedEntity(e);
        const bool groupOrStory = e->name() == QLatin1String("PersonGroup") || e->name() == QLatin1String("Story")
                                  || e->name() == QLatin1String("ToDo") || e->name() == QLatin1String("StorySection");
        // Records of other kinds are not marked here; what becomes of them is left to the copier.
        if (!chosenKind && !referenced && !groupOrStory)
            continue;
        for (BaseObject *o : context->allObjectsOfEntity(e->name(), false)) {
            if (kept.contains(o))
                continue;
            if (chosenKind || referenced)
                copier.setDropped(o);
            else if (groupOrStory) {
                // Groups are cut down to the chosen persons; stories and to-dos stay behind.
                bool anyChosen = false;
                // One kept member is enough for a group to stay. For the other kinds in this
                // branch the flag remains false, so they are dropped unless the subtree already
                // holds them.
                if (e->name() == QLatin1String("PersonGroup"))
                    for (BaseObject *member : o->toMany(QStringLiteral("persons")))
                        anyChosen = anyChosen || kept.contains(member);
                if (!anyChosen)
                    copier.setDropped(o);
            }
        }
    }
    // The copy fills a new tree, where undoing it would have no use, so it is kept out of the undo
    // record.
    into->withoutUndoRecording([&] { copier.run(); });
    into->processPendingChanges();
    if (progress)
        progress(0.8f);
    // The result is held back until the target is closed, so the package is closed after a failed
    // save too.
    const Error saved = target.save();
    target.close();
    if (saved)
        return saved;
    if (progress)
        progress(1.0f);
    return {};
}

// Counts each person once, even when listed twice, and passes over null, deleted and other
// objects.
int SliceController::removablePersonCount(const ObjectList &persons)
{
    QSet<const BaseObject *> seen;
    for (const BaseObject *p : persons)
        if (p && !p->isDeleted() && p->isKindOfEntity(QStringLiteral("Person")))
            seen.insert(p);
    return int(seen.size());
}

// Works out in advance how many families would have no member left, without changing anything. The
// set of removed persons is built in full first, because a family empties only when all its
// members are in it.
int SliceController::familiesLeftEmptyByRemoving(const ObjectList &persons)
{
    QSet<const BaseObject *> removed;
    for (const BaseObject *p : persons)
        if (p && !p->isDeleted() && p->isKindOfEntity(QStringLiteral("Person")))
            removed.insert(p);
    // An empty partner place counts as gone, so a family with one parent can be emptied by
    // removing that parent.
    const auto goes = [&removed](const BaseObject *member) { return !member || removed.contains(member); };
    QSet<const BaseObject *> counted;
    for (const BaseObject *p : removed) {
        const auto *person = static_cast<const Person *>(p);
        ObjectList families = person->familiesWithPersonAsParent();
        const ObjectList &asChild = person->familiesWithPersonAsChild();
        families.insert(families.end(), asChild.begin(), asChild.end());
        for (const BaseObject *f : families) {
            const auto *family = static_cast<const Family *>(f);
            if (family->isDeleted() || counted.contains(family) || !goes(family->man()) || !goes(family->woman()))
                continue;
            const ObjectList &children = family->children();
            // True for a family without children as well. If both partners and one of two children
            // go, the other child remains and the family is not counted. The set keeps a family
            // reached through several members from counting twice.
            if (std::all_of(children.begin(), children.end(), goes))
                counted.insert(family);
        }
    }
    return int(counted.size());
}

// Answers how many persons were handed on for removal; a missing context or a read-only tree gives
// 0. Opens no undo group, so a caller wanting a single undo step must open one around it.
int SliceController::removePersons(ManagedObjectContext *context, const ObjectList &persons)
{
    if (!context || context->isReadOnly())
        return 0;
    int removed = 0;
    for (BaseObject *p : persons) {
        if (!p || p->isDeleted() || !p->isKindOfEntity(QStringLiteral("Person")))
            continue;
        context->removePerson(static_cast<Person *>(p), true);
        ++removed;
    }
    context->processPendingChanges();
    return removed;
}
