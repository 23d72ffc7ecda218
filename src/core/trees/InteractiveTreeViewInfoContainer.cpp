/*
 * Holds the infos and lines of a built tree and finds those that touch a rectangle or lie under a
 * point. finish() files their vector positions under square grid cells, and the queries look only
 * in the cells below their rectangle, so anything added later is not found until finish() runs
 * again. The pointers handed out refer to the container's own storage and end with clear().
 */
#include "InteractiveTreeViewInfoContainer.h"

#include <QtMath>

#include <algorithm>

void InteractiveTreeViewInfoContainer::clear()
{
    // The root pointer and the object map point into m_infos, so they have to go with it.
    // m_newlyCreated and m_actions stay for the next build.
    m_infos.clear();
    m_lines.clear();
    m_infoCells.clear();
    m_lineCells.clear();
    m_firstInfoForObject.clear();
    m_bounds = QRectF();
    m_rootInfo = nullptr;
    m_truncated = false;
}

template<typename F>
void InteractiveTreeViewInfoContainer::forCells(const QRectF &rect, F &&f) const
{
    // qFloor rounds down below zero as well: x = -10 falls in cell -1, where an int cast would
    // give 0. Both ends are included, so a rect from 500 to 700 visits cells 0 and 1.
    const int x0 = qFloor(rect.left() / GridCellSize);
    const int x1 = qFloor(rect.right() / GridCellSize);
    const int y0 = qFloor(rect.top() / GridCellSize);
    const int y1 = qFloor(rect.bottom() / GridCellSize);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy)
            f(cellKey(cx, cy));
}

void InteractiveTreeViewInfoContainer::finish()
{
    // Starting from empty cells lets finish() run again without filing an index twice.
    m_infoCells.clear();
    m_lineCells.clear();
    QRectF bounds;
    for (const auto &info : m_infos) {
        bounds = bounds.isNull() ? info->rect() : bounds.united(info->rect());
        const int index = info->index();
        forCells(info->rect(), [&](quint64 key) { m_infoCells[key].push_back(index); });
    }
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QRectF box = QRectF(m_lines[i].p1(), m_lines[i].p2()).normalized();
        bounds = bounds.isNull() ? box : bounds.united(box);
        forCells(box, [&](quint64 key) { m_lineCells[key].push_back(i); });
    }
    m_bounds = bounds;
}

int InteractiveTreeViewInfoContainer::cardCount() const
{
    return int(std::count_if(m_infos.begin(), m_infos.end(),
                             [](const auto &info) { return info->isCard(); }));
}

std::vector<InteractiveTreeViewBaseInfo *>
InteractiveTreeViewInfoContainer::infosInRect(const QRectF &rect) const
{
    std::vector<int> indices;
    forCells(rect, [&](quint64 key) {
        const auto it = m_infoCells.constFind(key);
        if (it == m_infoCells.constEnd())
            return;
        for (int index : *it)
            if (m_infos[index]->rect().intersects(rect))
                indices.push_back(index);
    });
    // An info that spans several cells is found once in each. Sorting brings the repeats together
    // for removal and restores building order.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<InteractiveTreeViewBaseInfo *> out;
    out.reserve(indices.size());
    for (int index : indices)
        out.push_back(m_infos[index].get());
    return out;
}

std::vector<const QLineF *> InteractiveTreeViewInfoContainer::linesInRect(const QRectF &rect) const
{
    std::vector<int> indices;
    forCells(rect, [&](quint64 key) {
        const auto it = m_lineCells.constFind(key);
        if (it == m_lineCells.constEnd())
            return;
        for (int index : *it) {
            // A horizontal or vertical line has a box without height or width, which
            // QRectF::intersects() never accepts, so the box is grown by 1 on each side.
            const QRectF box = QRectF(m_lines[index].p1(), m_lines[index].p2())
                                   .normalized()
                                   .adjusted(-1, -1, 1, 1);
            if (box.intersects(rect))
                indices.push_back(index);
        }
    });
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<const QLineF *> out;
    out.reserve(indices.size());
    for (int index : indices)
        out.push_back(&m_lines[index]);
    return out;
}

InteractiveTreeViewBaseInfo *InteractiveTreeViewInfoContainer::infoAtPoint(const QPointF &point,
                                                                           qreal tolerance) const
{
    // The extra 0.01 keeps the probe from being empty at zero tolerance, when it would meet
    // nothing.
    const QRectF probe(point.x() - tolerance, point.y() - tolerance, 2 * tolerance + 0.01,
                       2 * tolerance + 0.01);
    InteractiveTreeViewBaseInfo *connection = nullptr;
    const auto candidates = infosInRect(probe);
    // Going from the last built to the first lets the topmost win. A connection is only
    // remembered, because a card further down still takes precedence.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        InteractiveTreeViewBaseInfo *info = *it;
        if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind) {
            if (!connection)
                connection = info;
            continue;
        }
        if (info->rect().contains(point) || tolerance > 0)
            return info;
    }
    return connection;
}

QSet<const BaseObject *> InteractiveTreeViewInfoContainer::takeNewlyUserCreatedObjects()
{
    QSet<const BaseObject *> out;
    out.swap(m_newlyCreated);
    return out;
}

qsizetype InteractiveTreeViewInfoContainer::approximateMemoryUsage() const
{
    // This is an estimate: an info counts as a person info plus 16 bytes whatever its kind, and
    // hash entries have flat sizes.
    qsizetype bytes = qsizetype(m_infos.capacity() * sizeof(void *));
    bytes += qsizetype(m_infos.size() * (sizeof(InteractiveTreeViewPersonInfo) + 16));
    bytes += qsizetype(m_lines.capacity() * sizeof(QLineF));
    for (const auto &cell : m_infoCells)
        bytes += qsizetype(cell.capacity() * sizeof(int) + 48);
    for (const auto &cell : m_lineCells)
        bytes += qsizetype(cell.capacity() * sizeof(int) + 48);
    bytes += m_firstInfoForObject.size() * 32;
    return bytes;
}
