#include "ChartCompositorObjectsContainer.h"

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

void ChartCompositorObjectsContainer::teardown()
{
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
