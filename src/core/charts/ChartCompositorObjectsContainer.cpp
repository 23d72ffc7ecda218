#include "ChartCompositorObjectsContainer.h"

#include "ChartCompositorObjectsContainerChangesDelegate.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <functional>

namespace {

// One undoable edit: what to do and what undoes it, with the kind of change both make.
class ContainerEditCommand : public QUndoCommand
{
public:
    ContainerEditCommand(ChartCompositorObjectsContainer *container, BaseChartCompositorObject *object,
                         int changeType, std::function<void()> redo, std::function<void()> undo)
        : m_container(container)
        , m_object(object)
        , m_changeType(changeType)
        , m_redo(std::move(redo))
        , m_undo(std::move(undo))
    {
    }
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

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorPersonItemObject.h"

#include <vector>

ChartCompositorObjectsContainer::ChartCompositorObjectsContainer()
    : m_root(std::make_unique<ChartCompositorGroupObject>(QStringLiteral("root")))
    // The container holds one use of its print info; a panel showing it holds another.
    , m_printInfo(new ChartCompositorObjectsContainerPrintInfo,
                  [](ChartCompositorObjectsContainerPrintInfo *info) { info->returnConfiguration(); })
{
}

ChartCompositorObjectsContainer::~ChartCompositorObjectsContainer()
{
    teardown();
}

bool ChartCompositorObjectsContainer::hasAnyContentInRootNode() const
{
    return m_root && !m_root->subObjects().empty();
}

namespace {
template <typename F>
void forEachObject(BaseChartCompositorObject *root, F &&f)
{
    if (!root)
        return;
    std::vector<BaseChartCompositorObject *> stack;
    for (auto it = root->subObjects().rbegin(); it != root->subObjects().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        if (!f(o))
            return;
        for (auto it = o->subObjects().rbegin(); it != o->subObjects().rend(); ++it)
            stack.push_back(it->get());
    }
}
} // namespace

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
            if (!id.isEmpty() && !map.contains(id))
                map.insert(id, o);
        }
        return true;
    });
    return map;
}

int ChartCompositorObjectsContainer::objectsCount() const
{
    int n = 0;
    forEachObject(m_root.get(), [&](BaseChartCompositorObject *) {
        ++n;
        return true;
    });
    return n;
}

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
    if (m_transactionDepth++ == 0 && m_undoStack)
        m_undoStack->beginMacro(actionName);
}

void ChartCompositorObjectsContainer::endTransaction()
{
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    if (m_undoStack)
        m_undoStack->endMacro();
    flushChanges();
}

void ChartCompositorObjectsContainer::flushChanges()
{
    const int types = m_pendingChangeTypes;
    const QList<BaseChartCompositorObject *> objects = m_pendingChangedObjects;
    m_pendingChangeTypes = 0;
    m_pendingChangedObjects.clear();
    if (types && m_changesDelegate)
        m_changesDelegate->chartCompositorObjectsContainerDidChange(this, types, objects);
}

void ChartCompositorObjectsContainer::noteChange(int changeType, BaseChartCompositorObject *object)
{
    m_pendingChangeTypes |= changeType;
    if (object && !m_pendingChangedObjects.contains(object))
        m_pendingChangedObjects.append(object);
    // Without an undo stack nothing else reports a change made outside a transaction.
    if (m_transactionDepth == 0 && !m_undoStack)
        flushChanges();
}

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
    beginTransaction();
    for (BaseChartCompositorObject *object : objects)
        if (object)
            setFrameOfObject(object, object->frame().translated(delta));
    endTransaction();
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

void ChartCompositorObjectsContainer::teardown()
{
    // The undo steps point at the objects: they go first.
    m_undoStack.reset();
    m_pendingChangedObjects.clear();
    if (!m_root)
        return;
    // Deep trees are dismantled bottom-up so that destructors never recurse deeply.
    std::vector<std::unique_ptr<BaseChartCompositorObject>> pending;
    pending.push_back(std::move(m_root));
    while (!pending.empty()) {
        std::unique_ptr<BaseChartCompositorObject> o = std::move(pending.back());
        pending.pop_back();
        for (auto &s : o->takeSubObjects())
            pending.push_back(std::move(s));
    }
}
