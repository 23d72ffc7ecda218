/*
 * Owns a tree of chart objects and changes it through small commands that can be undone. Edits run
 * inside nested transactions: each command notes its change type and object as pending, and the
 * end of the outermost transaction, or an undo or redo, reports them to the delegates in one call.
 * An undo stack exists only after prepareForEditing; without it a command runs once and is
 * deleted. Changed page settings are recorded as steps on the same stack. On teardown the steps go
 * before the objects they point at.
 */
#include "ChartCompositorObjectsContainer.h"

#include "ChartCompositorShapeObject.h"

#include "ChartCompositorObjectsContainerChangesDelegate.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <functional>

namespace {

// One undoable edit: what to do and what undoes it, with the kind of change both make.
class ContainerEditCommand : public QUndoCommand
{
public:
    // Container and object are borrowed pointers, while the two callbacks own whatever they
    // capture by value. object may be null, and then only the change type is noted.
    ContainerEditCommand(ChartCompositorObjectsContainer *container, BaseChartCompositorObject *object,
                         int changeType, std::function<void()> redo, std::function<void()> undo)
        : m_container(container)
        , m_object(object)
        , m_changeType(changeType)
        , m_redo(std::move(redo))
        , m_undo(std::move(undo))
    {
    }
    // QUndoStack::push calls this at once, so the first run of an edit happens here too and not in
    // the code that creates the command.
    void redo() override
    {
        m_redo();
        m_container->noteChange(m_changeType, m_object);
    }
    void undo() override
    {
        m_undo();
        m_container->noteChange(m_changeType, m_object);
    }

private:
    ChartCompositorObjectsContainer *m_container;
    BaseChartCompositorObject *m_object;
    int m_changeType;
    std::function<void()> m_redo, m_undo;
};

} // namespace

#include "BackgroundGeneratorChartCompositorObject.h"
#include "ChartCompositorGroupObject.h"
#include "ChartCompositorPersonItemObject.h"

#include "platform/L10n.h"

#include <QSet>

#include <cmath>
#include <vector>

// The print info is given back through returnConfiguration instead of being deleted here.
// Registering as its delegate is what brings page changes to didChangeValueForPropertyName.
ChartCompositorObjectsContainer::ChartCompositorObjectsContainer()
    : m_root(std::make_unique<ChartCompositorGroupObject>(QStringLiteral("root")))
    // The container holds one use of its print info; a panel showing it holds another.
    , m_printInfo(new ChartCompositorObjectsContainerPrintInfo,
                  [](ChartCompositorObjectsContainerPrintInfo *info) { info->returnConfiguration(); })
{
    m_printInfo->addDelegate(this);
}

ChartCompositorObjectsContainer::~ChartCompositorObjectsContainer()
{
    teardown();
}

// Also false after teardown, when there is no root any more.
bool ChartCompositorObjectsContainer::hasAnyContentInRootNode() const
{
    return m_root && !m_root->subObjects().empty();
}

namespace {
// Visits the descendants of root, but not root itself, parents before children and siblings in
// stored order. f returns false to stop the whole walk. The stack holds raw pointers, so f must
// not destroy objects that are still to be visited.
template <typename F>
void forEachObject(BaseChartCompositorObject *root, F &&f)
{
    if (!root)
        return;
    std::vector<BaseChartCompositorObject *> stack;
    // Pushed in reverse, so that the first child is popped first.
    for (auto it = root->subObjects().rbegin(); it != root->subObjects().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        if (!f(o))
            return;
        // The children are read after f has run, so o must survive that call.
        for (auto it = o->subObjects().rbegin(); it != o->subObjects().rend(); ++it)
            stack.push_back(it->get());
    }
}
} // namespace

// Prefers the object with the chosen identifier. If none is chosen or it is no longer in the tree,
// the first person item in tree order serves instead, and null means the chart has no person item.
BaseChartCompositorObject *ChartCompositorObjectsContainer::findObjectToUseAsRoot() const
{
    if (!m_root)
        return nullptr;
    if (!m_rootObjectIdentifier.isEmpty()) {
        if (BaseChartCompositorObject *o = m_root->findSubObjectWithIdentifier(m_rootObjectIdentifier))
            return o;
    }
    BaseChartCompositorObject *found = nullptr;
    forEachObject(m_root.get(), [&](BaseChartCompositorObject *o) {
        if (o->kind() == BaseChartCompositorObject::PersonItemKind)
            found = o;
        return !found;
    });
    return found;
}

QRectF ChartCompositorObjectsContainer::boundsOfTopLevelObjects() const
{
    if (!hasAnyContentInRootNode())
        return {};
    QRectF bounds;
    for (const auto &o : m_root->subObjects()) {
        const QRectF b = o->boundsIncludingSubObjects();
        if (!b.isNull())
            bounds = bounds.isNull() ? b : bounds.united(b);
    }
    return bounds;
}

QHash<QString, BaseChartCompositorObject *> ChartCompositorObjectsContainer::
    allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable()
        const
{
    QHash<QString, BaseChartCompositorObject *> map;
    forEachObject(m_root.get(), [&](BaseChartCompositorObject *o) {
        if (o->kind() == BaseChartCompositorObject::PersonItemKind) {
            const QString id = static_cast<ChartCompositorPersonItemObject *>(o)->personUniqueID();
            // The same person can appear in several items: the first one in tree order wins, and
            // items without an ID are left out.
            if (!id.isEmpty() && !map.contains(id))
                map.insert(id, o);
        }
        return true;
    });
    return map;
}

// The root itself is not counted, so an empty chart gives 0.
int ChartCompositorObjectsContainer::objectsCount() const
{
    int n = 0;
    forEachObject(m_root.get(), [&](BaseChartCompositorObject *) {
        ++n;
        return true;
    });
    return n;
}

// Turns undo on. A second call keeps the existing stack and its history; edits made before the
// first call cannot be undone.
void ChartCompositorObjectsContainer::prepareForEditing()
{
    if (m_undoStack)
        return;
    m_undoStack = std::make_unique<QUndoStack>();
    // Undo and redo of a whole transaction report once, when the stack has moved.
    QObject::connect(m_undoStack.get(), &QUndoStack::indexChanged, m_undoStack.get(), [this] {
        if (m_transactionDepth == 0)
            flushChanges();
    });
}

void ChartCompositorObjectsContainer::beginTransaction(const QString &actionName)
{
    // Only the outermost transaction opens a macro, so its name becomes the undo text and the
    // names of nested ones are dropped.
    if (m_transactionDepth++ == 0 && m_undoStack)
        m_undoStack->beginMacro(actionName);
}

void ChartCompositorObjectsContainer::endTransaction()
{
    // A call without a matching begin is ignored. With two edits inside a transaction the depth
    // runs 1, 2, 1, 2, 1, 0, and only the last step closes the macro and reports.
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    // The depth is already 0 here, so the indexChanged signal sent by endMacro flushes the pending
    // changes. The flush below then finds nothing left; it does the work when there is no undo
    // stack.
    if (m_undoStack)
        m_undoStack->endMacro();
    flushChanges();
}

void ChartCompositorObjectsContainer::flushChanges()
{
    // The pending state is copied and cleared before any delegate is called, so a delegate that
    // edits the chart in response starts a new batch instead of mixing with this one.
    const int types = m_pendingChangeTypes;
    const QList<BaseChartCompositorObject *> objects = m_pendingChangedObjects;
    m_pendingChangeTypes = 0;
    m_pendingChangedObjects.clear();
    m_pendingChangedObjectsSet.clear();
    if (!types)
        return;
    // The single changes delegate hears first, then the registered ones, with the same merged
    // types and objects.
    if (m_changesDelegate)
        m_changesDelegate->chartCompositorObjectsContainerDidChange(this, types, objects);
    m_delegates.forEach([&](ChartCompositorObjectsContainerChangesDelegate *delegate) {
        delegate->chartCompositorObjectsContainerDidChange(this, types, objects);
    });
}

void ChartCompositorObjectsContainer::noteChange(int changeType, BaseChartCompositorObject *object)
{
    // Types are merged as bit flags, so one report can carry several kinds of change. The set
    // keeps an object from being listed twice, while the list keeps the order in which objects
    // were first changed.
    m_pendingChangeTypes |= changeType;
    if (object && !m_pendingChangedObjectsSet.contains(object)) {
        m_pendingChangedObjectsSet.insert(object);
        m_pendingChangedObjects.append(object);
    }
    // Without an undo stack nothing else reports a change made outside a transaction.
    if (m_transactionDepth == 0 && !m_undoStack)
        flushChanges();
}

// Takes ownership of command. Its own transaction turns a lone edit into a complete undo step with
// one report; inside an outer transaction it merely nests.
void ChartCompositorObjectsContainer::runEdit(QUndoCommand *command)
{
    beginTransaction();
    if (m_undoStack) {
        m_undoStack->push(command); // the stack runs it and keeps it
    } else {
        command->redo();
        delete command;
    }
    endTransaction();
}

void ChartCompositorObjectsContainer::setFrameOfObject(BaseChartCompositorObject *object, const QRectF &frame)
{
    // An unchanged frame stops here, so it leaves neither an empty undo step nor a report.
    if (!object || object->frame() == frame)
        return;
    const QRectF old = object->frame();
    runEdit(new ContainerEditCommand(this, object, FrameChange, [object, frame] { object->setFrame(frame); },
                                     [object, old] { object->setFrame(old); }));
}

void ChartCompositorObjectsContainer::moveObjects(const QList<BaseChartCompositorObject *> &objects,
                                                  const QPointF &delta)
{
    if (delta.isNull())
        return;
    // Lines count as attached by position alone, so they have to be found before the boxes move;
    // afterwards their ends would no longer lie on the frames.
    const auto connectors = connectorsFollowingObjects(objects, delta);
    beginTransaction();
    for (BaseChartCompositorObject *object : objects)
        if (object)
            setFrameOfObject(object, object->frame().translated(delta));
    for (const auto &[line, points] : connectors) {
        // The step stores the full old and new points rather than an offset, so repeated undo and
        // redo cannot drift.
        const QVector<QPointF> before = line->points();
        // A plain copy, because a C++17 lambda cannot capture a structured binding directly.
        ChartCompositorShapeObject *shape = line;
        performEdit(FrameChange, shape, [shape, points = points] { shape->setPoints(points); },
                    [shape, before] { shape->setPoints(before); });
    }
    endTransaction();
}

// Works out the new points of the polylines attached to the objects and changes nothing itself;
// moveObjects turns the result into undoable edits.
QList<std::pair<ChartCompositorShapeObject *, QVector<QPointF>>>
ChartCompositorObjectsContainer::connectorsFollowingObjects(
    const QList<BaseChartCompositorObject *> &objects, const QPointF &delta) const
{
    QList<std::pair<ChartCompositorShapeObject *, QVector<QPointF>>> result;
    // Shapes and the background do not pull lines along. The other frames are widened by 1 on each
    // side, so a box from 0 to 100 also catches a line end at -1 or 101.
    QList<QRectF> boxes;
    for (BaseChartCompositorObject *o : objects)
        if (o && o->kind() != BaseChartCompositorObject::ShapeKind
            && o->kind() != BaseChartCompositorObject::BackgroundKind)
            boxes << o->frame().adjusted(-1, -1, 1, 1);
    if (boxes.isEmpty() || delta.isNull() || !m_root)
        return result;
    const auto onABox = [&](const QPointF &p) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF &b) { return b.contains(p); });
    };
    // Moves one end of the points; the segment next to it keeps running straight.
    const auto follow = [&](QVector<QPointF> &points, int end, int next) {
        const QPointF old = points[end];
        points[end] += delta;
        // With two points the neighbour is the far end, which has to stay where it is, so the line
        // may become slanted.
        if (points.size() < 3)
            return;
        // qFuzzyCompare works relative to the size of its values and fails near zero, hence the +
        // 1 on both sides. Take the points (0,0), (50,0), (50,80) with the start moved by (5,10):
        // the first segment is horizontal, so its other point takes the new y, giving (5,10),
        // (50,10), (50,80). After a slanted segment the neighbour stays put.
        QPointF &neighbour = points[next];
        if (qFuzzyCompare(neighbour.y() + 1, old.y() + 1))
            neighbour.setY(points[end].y());
        else if (qFuzzyCompare(neighbour.x() + 1, old.x() + 1))
            neighbour.setX(points[end].x());
    };
    std::vector<BaseChartCompositorObject *> stack{m_root.get()};
    while (!stack.empty()) {
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        for (const auto &sub : o->subObjects())
            stack.push_back(sub.get());
        // Shapes that are in the list themselves are already moved by moveObjects and must not be
        // handled a second time.
        if (o->kind() != BaseChartCompositorObject::ShapeKind || objects.contains(o))
            continue;
        auto *line = static_cast<ChartCompositorShapeObject *>(o);
        if (line->shapeType() != ChartCompositorShapeObject::PolylineShape || line->points().size() < 2)
            continue;
        QVector<QPointF> points = line->points();
        const int last = int(points.size()) - 1;
        // Both ends are tested against the frames as they are before the move.
        const bool startMoves = onABox(points.first()), endMoves = onABox(points.last());
        if (!startMoves && !endMoves)
            continue;
        if (startMoves && endMoves) {
            // Both ends on moved boxes: the whole line goes along.
            for (QPointF &p : points)
                p += delta;
        } else if (startMoves) {
            follow(points, 0, 1);
        } else {
            follow(points, last, last - 1);
        }
        result.append({line, points});
    }
    return result;
}

void ChartCompositorObjectsContainer::setZOrderOfObject(BaseChartCompositorObject *object, double zOrder)
{
    if (!object || object->zOrder() == zOrder)
        return;
    const double old = object->zOrder();
    runEdit(new ContainerEditCommand(this, object, StructureChange,
                                     [object, zOrder] { object->setZOrder(zOrder); },
                                     [object, old] { object->setZOrder(old); }));
}

// redo runs within this call and again on each later redo, so it has to be repeatable, and undo
// must restore exactly the state before it. Objects captured by raw pointer must live as long as
// the step.
void ChartCompositorObjectsContainer::performEdit(int changeType, BaseChartCompositorObject *object,
                                                  std::function<void()> redo, std::function<void()> undo)
{
    runEdit(new ContainerEditCommand(this, object, changeType, std::move(redo), std::move(undo)));
}

// Climbs the parent chain, so the cost depends on the depth and not on the size of the tree. The
// root counts as contained; null does not.
bool ChartCompositorObjectsContainer::containsObject(const BaseChartCompositorObject *object) const
{
    for (const BaseChartCompositorObject *o = object; o; o = o->parentObject())
        if (o == m_root.get())
            return true;
    return false;
}

BaseChartCompositorObject *ChartCompositorObjectsContainer::addObject(
    std::unique_ptr<BaseChartCompositorObject> object, BaseChartCompositorObject *parent)
{
    if (!object || !m_root)
        return nullptr;
    if (!parent)
        parent = m_root.get();
    // Taken before object is moved from below, which leaves it empty.
    BaseChartCompositorObject *added = object.get();
    // The object lives in the chart while done and in the step while undone.
    auto held = std::make_shared<std::unique_ptr<BaseChartCompositorObject>>(std::move(object));
    // std::function needs callbacks that can be copied, which a lambda owning a unique_ptr is not,
    // so both share one holder through a shared_ptr. Ownership passes between holder and parent on
    // each redo and undo.
    performEdit(StructureChange, added,
                [held, parent] {
                    if (*held)
                        parent->addSubObject(std::move(*held));
                },
                [held, parent, added] { *held = parent->takeSubObject(added); });
    // While the step is undone the holder keeps the object alive, so this pointer stays usable
    // until the undo stack discards the step.
    return added;
}

// Reduces a selection to objects that can each be handled once: null entries, the root, duplicates
// and objects outside this chart are dropped, and so is anything with a listed ancestor. A group,
// its child and the same group again leave just the group, which carries the child with it.
QList<BaseChartCompositorObject *>
ChartCompositorObjectsContainer::topmostOf(const QList<BaseChartCompositorObject *> &objects) const
{
    const QSet<const BaseChartCompositorObject *> listed(objects.begin(), objects.end());
    QSet<const BaseChartCompositorObject *> taken;
    QList<BaseChartCompositorObject *> result;
    for (BaseChartCompositorObject *o : objects) {
        if (!o || o == m_root.get() || taken.contains(o) || !containsObject(o))
            continue;
        bool inside = false;
        for (const BaseChartCompositorObject *p = o->parentObject(); p && !inside; p = p->parentObject())
            inside = listed.contains(p);
        if (!inside) {
            result << o;
            taken.insert(o);
        }
    }
    return result;
}

void ChartCompositorObjectsContainer::removeObjects(const QList<BaseChartCompositorObject *> &objects)
{
    const QList<BaseChartCompositorObject *> removable = topmostOf(objects);
    if (removable.isEmpty())
        return;
    beginTransaction();
    for (BaseChartCompositorObject *o : removable) {
        BaseChartCompositorObject *parent = o->parentObject();
        auto held = std::make_shared<std::unique_ptr<BaseChartCompositorObject>>();
        // Filled in when the object is taken out, so that undo can put it back at its old place
        // among its siblings. A macro is undone backwards, which makes the places fit: removing A
        // and then B from A, B, C notes 0 twice, and undo inserts B at 0 and then A at 0.
        auto index = std::make_shared<int>(0);
        // Without an undo stack the holder dies with the command and the object with it. The step
        // therefore passes null, as a report naming the object would hand out a dangling pointer.
        performEdit(StructureChange, nullptr,
                    [held, parent, o, index] { *held = parent->takeSubObject(o, index.get()); },
                    [held, parent, index] {
                        if (*held)
                            parent->insertSubObject(std::move(*held), *index);
                    });
    }
    endTransaction();
}

void ChartCompositorObjectsContainer::bringSubObjectsToFront(const QList<BaseChartCompositorObject *> &objects)
{
    moveSubObjectsToEndOfOrder(objects, true);
}

void ChartCompositorObjectsContainer::sendSubObjectsToBack(const QList<BaseChartCompositorObject *> &objects)
{
    moveSubObjectsToEndOfOrder(objects, false);
}

void ChartCompositorObjectsContainer::moveSubObjectsToEndOfOrder(const QList<BaseChartCompositorObject *> &objects,
                                                                 bool front)
{
    QList<BaseChartCompositorObject *> moving = topmostOf(objects);
    // The background keeps its place in the order even when it is part of the selection.
    moving.removeIf([](BaseChartCompositorObject *o) { return o->kind() == BaseChartCompositorObject::BackgroundKind; });
    if (moving.isEmpty())
        return;
    const QSet<const BaseChartCompositorObject *> movingSet(moving.begin(), moving.end());
    // Per parent: beyond every sibling that stays (the background aside), in the list's order.
    QHash<const BaseChartCompositorObject *, double> endOfParent;
    for (BaseChartCompositorObject *o : std::as_const(moving)) {
        const BaseChartCompositorObject *parent = o->parentObject();
        if (endOfParent.contains(parent))
            continue;
        double end = front ? -BackgroundGeneratorChartCompositorObject::BackgroundZOrder
                           : BackgroundGeneratorChartCompositorObject::BackgroundZOrder;
        // The first staying sibling sets end and later ones only push it further out. A parent
        // whose children all move has nothing to get past, so 0 is used.
        bool any = false;
        for (const auto &sibling : parent->subObjects())
            if (!movingSet.contains(sibling.get()) && sibling->kind() != BaseChartCompositorObject::BackgroundKind) {
                end = any ? (front ? std::max(end, sibling->zOrder()) : std::min(end, sibling->zOrder())) : sibling->zOrder();
                any = true;
            }
        endOfParent.insert(parent, any ? end : 0.0);
    }
    beginTransaction();
    const double count = double(moving.size());
    for (qsizetype i = 0; i < moving.size(); ++i) {
        BaseChartCompositorObject *o = moving[i];
        const double end = endOfParent.value(o->parentObject());
        // Steps of less than one keep the moved objects between whole numbers beyond the rest.
        const double step = (front ? double(i) : count - double(i)) / (count + 1);
        // To the front with end 3.5 and two objects, the steps are 0 and 1/3, giving 4 and 4.33.
        // To the back with end 0 they are 2/3 and 1/3, giving -1.67 and -1.33. Either way the
        // first object in the list stays below the second.
        setZOrderOfObject(o, front ? std::floor(end) + 1 + step : std::ceil(end) - 1 - step);
    }
    endTransaction();
}

// Re-layouts ---------------------------------------------------------------------------------

namespace {
// Decides by kind alone. The realignment code treats the remaining kinds, apart from the
// background, as built content.
bool isAddedInEditor(const BaseChartCompositorObject *o)
{
    return o->kind() == BaseChartCompositorObject::EditorLineKind ||
           o->kind() == BaseChartCompositorObject::EditorTextKind ||
           o->kind() == BaseChartCompositorObject::EditorImageKind;
}
} // namespace

namespace {
// fmod keeps the sign of its first argument, hence the abs. The tolerance is needed at both ends,
// because a coordinate just below a grid line leaves a remainder of almost GridSize.
bool isOffGrid(const QPointF &p)
{
    const double gx = std::fmod(std::abs(p.x()), ChartCompositorObjectsContainer::GridSize);
    const double gy = std::fmod(std::abs(p.y()), ChartCompositorObjectsContainer::GridSize);
    return (gx > 0.01 && gx < ChartCompositorObjectsContainer::GridSize - 0.01) ||
           (gy > 0.01 && gy < ChartCompositorObjectsContainer::GridSize - 0.01);
}
} // namespace

QList<BaseChartCompositorObject *> ChartCompositorObjectsContainer::snappableObjects() const
{
    // What the user can pick up: boxes, links and what was added; the built lines and labels
    // stay with them.
    QList<BaseChartCompositorObject *> objects;
    forEachObject(m_root.get(), [&](BaseChartCompositorObject *o) {
        // Groups switch off their selectability when constructed and so are normally left out, but
        // the walk still goes on to their children.
        if (o->selectableByClickingOnCanvas() && o->kind() != BaseChartCompositorObject::BackgroundKind)
            objects << o;
        return true;
    });
    return objects;
}

QList<int> ChartCompositorObjectsContainer::allRealignmentModeEnumNumbers() const
{
    return {SnapToGridRealignmentMode, FitPagesToChartRealignmentMode,
            MoveAddedObjectsIntoChartRealignmentMode};
}

// Lists the modes that apply at the moment: snapping if at least one object is off the grid,
// fitting whenever the output is paginated, and moving in if an added object lies wholly outside
// the built content.
QList<int> ChartCompositorObjectsContainer::possibleRealignmentModeEnumNumbers() const
{
    QList<int> modes;
    if (!m_root)
        return modes;
    bool offGrid = false;
    QRectF built;
    bool addedOutside = false;
    for (BaseChartCompositorObject *o : snappableObjects())
        if (isOffGrid(o->frame().topLeft())) {
            offGrid = true;
            break;
        }
    for (const auto &o : m_root->subObjects()) {
        if (o->kind() == BaseChartCompositorObject::BackgroundKind)
            continue;
        if (!isAddedInEditor(o.get()))
            built = built.isNull() ? o->boundsIncludingSubObjects() : built.united(o->boundsIncludingSubObjects());
    }
    // A second pass, because built has to cover all the built objects before an added one can be
    // judged against it. With nothing built there is no place to move to, so nothing counts as
    // outside.
    for (const auto &o : m_root->subObjects())
        if (isAddedInEditor(o.get()) && !built.isNull() && !built.intersects(o->frame()))
            addedOutside = true;
    if (offGrid)
        modes << SnapToGridRealignmentMode;
    if (m_printInfo->isPaginated())
        modes << FitPagesToChartRealignmentMode;
    if (addedOutside)
        modes << MoveAddedObjectsIntoChartRealignmentMode;
    return modes;
}

QString ChartCompositorObjectsContainer::localizedNameOfRealignmentMode(int mode)
{
    const char *key = nullptr;
    switch (mode) {
    case SnapToGridRealignmentMode: key = "_ChartContainer_RealignSnapToGrid"; break;
    case FitPagesToChartRealignmentMode: key = "_ChartContainer_RealignFitPagesToChart"; break;
    case MoveAddedObjectsIntoChartRealignmentMode: key = "_ChartContainer_RealignMoveAddedObjectsIntoChart"; break;
    default: return {};
    }
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

void ChartCompositorObjectsContainer::performRealignmentMode(int mode)
{
    // A mode that is unknown or does not apply now ends here, before a transaction could leave an
    // empty undo step.
    if (!m_root || !possibleRealignmentModeEnumNumbers().contains(mode))
        return;
    beginTransaction(localizedNameOfRealignmentMode(mode));
    if (mode == SnapToGridRealignmentMode) {
        for (BaseChartCompositorObject *o : snappableObjects()) {
            const QPointF p = o->frame().topLeft();
            const QPointF snapped(std::round(p.x() / GridSize) * GridSize, std::round(p.y() / GridSize) * GridSize);
            // Going through moveObjects makes attached lines follow. An object already on the grid
            // gives a zero delta and is skipped there.
            moveObjects({o}, snapped - p);
        }
    } else if (mode == FitPagesToChartRealignmentMode) {
        scalePrintInfoToFitAllObjects(false, ChartCompositorObjectsContainerPrintInfo::ScaleChange);
    } else if (mode == MoveAddedObjectsIntoChartRealignmentMode) {
        QRectF built;
        for (const auto &o : m_root->subObjects())
            if (!isAddedInEditor(o.get()) && o->kind() != BaseChartCompositorObject::BackgroundKind)
                built = built.isNull() ? o->boundsIncludingSubObjects() : built.united(o->boundsIncludingSubObjects());
        // Each one lands at the nearest place inside the built chart.
        for (const auto &o : m_root->subObjects()) {
            if (!isAddedInEditor(o.get()) || built.intersects(o->frame()))
                continue;
            const QRectF f = o->frame();
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp requires; an object wider than the chart lines up with its left edge.
            // With a chart from 0 to 300, an object 50 wide at 500 is limited to 0..250 and lands
            // at 250.
            const double x = std::clamp(f.left(), built.left(), std::max(built.left(), built.right() - f.width()));
            const double y = std::clamp(f.top(), built.top(), std::max(built.top(), built.bottom() - f.height()));
            // This changes frames and points but not the list of children, so the loop over that
            // list stays valid.
            moveObjects({o.get()}, QPointF(x, y) - f.topLeft());
        }
    }
    endTransaction();
}

void ChartCompositorObjectsContainer::scalePrintInfoToFitAllObjects(bool increasePages, int printInfoChangeType)
{
    (void)printInfoChangeType;
    m_printInfo->scaleToFitAllObjectsAndPagesOnUserEnteredPagesCountAndIncreasePagesToFitChart(
        boundsOfTopLevelObjects(), increasePages);
}

void ChartCompositorObjectsContainer::didChangeValueForPropertyName(const QString &propertyName,
                                                                    const QVariant &fromValue,
                                                                    const QVariant &toValue,
                                                                    BaseConfiguration *configuration)
{
    // Only an edited chart records and follows changes of its pages.
    if (configuration != m_printInfo.get() || m_applyingPrintInfoEdit || !m_undoStack)
        return;
    using P = ChartCompositorObjectsContainerPrintInfo;
    // The value is set already: the step only records it for undo and redo.
    auto *info = m_printInfo.get();
    // The changed value and the rescaling that may follow share one transaction, so a single undo
    // takes both back.
    beginTransaction();
    performEdit(PrintInfoChange, nullptr,
                [this, info, propertyName, toValue] {
                    // Setting the value notifies this delegate again. The flag makes that call
                    // return early; otherwise each undo or redo would record a step of its own.
                    m_applyingPrintInfoEdit = true;
                    info->setValue(propertyName, toValue);
                    m_applyingPrintInfoEdit = false;
                },
                [this, info, propertyName, fromValue] {
                    m_applyingPrintInfoEdit = true;
                    info->setValue(propertyName, fromValue);
                    m_applyingPrintInfoEdit = false;
                });
    // New page counts or paper: the chart is scaled to fill them again.
    if (propertyName == P::UserPagesAcrossKey || propertyName == P::UserPagesDownKey ||
        propertyName == P::PageSizeKey || propertyName == P::LandscapeKey ||
        propertyName == P::PageMarginKey || (propertyName == P::PaginatedKey && toValue.toBool()))
        scalePrintInfoToFitAllObjects(false, P::PagesChange);
    endTransaction();
}

// May run more than once: a later call, such as the one from the destructor, finds no root and
// stops.
void ChartCompositorObjectsContainer::teardown()
{
    // The registered delegates are dropped first, so none of them is called while the chart is
    // taken apart.
    m_delegates.clear();
    if (m_printInfo)
        m_printInfo->removeDelegate(this);
    // The undo steps point at the objects: they go first.
    m_undoStack.reset();
    // These are raw pointers to objects that are about to be destroyed.
    m_pendingChangedObjects.clear();
    m_pendingChangedObjectsSet.clear();
    if (!m_root)
        return;
    // Deep trees are dismantled bottom-up so that destructors never recurse deeply.
    std::vector<std::unique_ptr<BaseChartCompositorObject>> pending;
    pending.push_back(std::move(m_root));
    while (!pending.empty()) {
        std::unique_ptr<BaseChartCompositorObject> o = std::move(pending.back());
        pending.pop_back();
        // The children move to pending before o is destroyed at the end of this pass, so each
        // destructor frees one object without children, and the heap rather than the call stack
        // bears the depth of the tree.
        for (auto &s : o->takeSubObjects())
            pending.push_back(std::move(s));
    }
}
