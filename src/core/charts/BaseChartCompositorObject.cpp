/*
 * Keeps the tree of chart objects: a parent owns its sub-objects through unique_ptr, and each
 * child points back with a plain m_parent. The methods that add, take or insert a child update
 * both sides together, so the back pointer matches the owner. The two whole-tree walks use an
 * explicit stack instead of recursion.
 */
#include "BaseChartCompositorObject.h"

#include <algorithm>

BaseChartCompositorObject::BaseChartCompositorObject(const QString &identifier)
    : m_identifier(identifier)
{
}

BaseChartCompositorObject::~BaseChartCompositorObject() = default;

BaseChartCompositorObject *
BaseChartCompositorObject::addSubObject(std::unique_ptr<BaseChartCompositorObject> object)
{
    object->m_parent = this;
    m_subObjects.push_back(std::move(object));
    return m_subObjects.back().get();
}

// The reported index is the place before removal, so passing it to insertSubObject puts the object
// back where it was.
std::unique_ptr<BaseChartCompositorObject>
BaseChartCompositorObject::takeSubObject(BaseChartCompositorObject *object, int *index)
{
    auto it = std::find_if(m_subObjects.begin(), m_subObjects.end(),
                           [object](const auto &o) { return o.get() == object; });
    if (it == m_subObjects.end())
        return nullptr;
    if (index)
        *index = int(it - m_subObjects.begin());
    // The pointer is moved out before the erase, which would otherwise destroy the object along
    // with its slot.
    std::unique_ptr<BaseChartCompositorObject> held = std::move(*it);
    m_subObjects.erase(it);
    held->m_parent = nullptr;
    return held;
}

BaseChartCompositorObject *
BaseChartCompositorObject::insertSubObject(std::unique_ptr<BaseChartCompositorObject> object, int index)
{
    object->m_parent = this;
    index = std::clamp(index, 0, int(m_subObjects.size()));
    return m_subObjects.insert(m_subObjects.begin() + index, std::move(object))->get();
}

void BaseChartCompositorObject::moveSubObjectToIndex(BaseChartCompositorObject *object, int index)
{
    auto it = std::find_if(m_subObjects.begin(), m_subObjects.end(),
                           [object](const auto &o) { return o.get() == object; });
    if (it == m_subObjects.end())
        return;
    std::unique_ptr<BaseChartCompositorObject> held = std::move(*it);
    m_subObjects.erase(it);
    // The index counts places in the list without the moved object: moving A in [A, B, C] to 2
    // gives [B, C, A].
    index = std::clamp(index, 0, int(m_subObjects.size()));
    m_subObjects.insert(m_subObjects.begin() + index, std::move(held));
}

BaseChartCompositorObject *
BaseChartCompositorObject::findSubObjectWithIdentifier(const QString &identifier)
{
    if (m_identifier == identifier)
        return this;
    // Iterative so that a deep chart cannot exhaust the stack.
    std::vector<BaseChartCompositorObject *> stack{this};
    while (!stack.empty()) {
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        if (o->m_identifier == identifier)
            return o;
        // Sub-objects are popped last first, so among siblings with the same identifier the last
        // one is found.
        for (const auto &sub : o->m_subObjects)
            stack.push_back(sub.get());
    }
    return nullptr;
}

QRectF BaseChartCompositorObject::boundsIncludingSubObjects() const
{
    QRectF bounds = m_frame;
    std::vector<const BaseChartCompositorObject *> stack{this};
    while (!stack.empty()) {
        const BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        // Frames without width and height, as of a group that was never given one, are skipped so
        // that they don't stretch the bounds to the origin.
        if (!o->m_frame.isNull())
            bounds = bounds.isNull() ? o->m_frame : bounds.united(o->m_frame);
        for (const auto &sub : o->m_subObjects)
            stack.push_back(sub.get());
    }
    return bounds;
}
