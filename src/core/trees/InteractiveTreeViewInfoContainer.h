#pragma once

#include "core/trees/InteractiveTreeViewBaseInfo.h"

#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QSet>

#include <memory>
#include <vector>

class InteractiveTreeViewInfoActions;

// The infos a builder made for one root, with the connection lines between them, and a grid
// index over both so that painting and hit testing touch only what lies in a rectangle. The
// container outlives each build: the objects the user has just created are kept across builds,
// so the view can tell whether the next build shows them.
class InteractiveTreeViewInfoContainer
{
public:
    static constexpr qreal GridCellSize = 512;

    InteractiveTreeViewInfoContainer() = default;
    InteractiveTreeViewInfoContainer(const InteractiveTreeViewInfoContainer &) = delete;
    InteractiveTreeViewInfoContainer &operator=(const InteractiveTreeViewInfoContainer &) = delete;

    // Building: clear, add infos and lines, finish (which computes bounds and the index).
    void clear();
    template<typename T>
    T *addInfo(std::unique_ptr<T> info)
    {
        T *raw = info.get();
        raw->m_container = this;
        raw->m_index = int(m_infos.size());
        m_infos.push_back(std::move(info));
        return raw;
    }
    void addLine(const QLineF &line) { m_lines.push_back(line); }
    void finish();

    const std::vector<std::unique_ptr<InteractiveTreeViewBaseInfo>> &infos() const
    {
        return m_infos;
    }
    const std::vector<QLineF> &lines() const { return m_lines; }
    int count() const { return int(m_infos.size()); }
    int cardCount() const;
    bool isEmpty() const { return m_infos.empty(); }
    QRectF bounds() const { return m_bounds; }

    InteractiveTreeViewBaseInfo *rootObjectInfo() const { return m_rootInfo; }
    void setRootObjectInfo(InteractiveTreeViewBaseInfo *info) { m_rootInfo = info; }
    // The first info that shows the object (a link card never comes first).
    InteractiveTreeViewBaseInfo *infoForObject(const BaseObject *object) const
    {
        return m_firstInfoForObject.value(object);
    }
    void setFirstInfoForObject(const BaseObject *object, InteractiveTreeViewBaseInfo *info)
    {
        m_firstInfoForObject.insert(object, info);
    }
    bool showsObject(const BaseObject *object) const { return m_firstInfoForObject.contains(object); }
    // Whether the build stopped at the card limit.
    bool isTruncated() const { return m_truncated; }
    void setTruncated(bool truncated) { m_truncated = truncated; }

    // Queries in tree coordinates. Infos come in building order; the topmost is the last.
    std::vector<InteractiveTreeViewBaseInfo *> infosInRect(const QRectF &rect) const;
    std::vector<const QLineF *> linesInRect(const QRectF &rect) const;
    // The info under the point: a card or badge first, else a connection within tolerance.
    InteractiveTreeViewBaseInfo *infoAtPoint(const QPointF &point, qreal tolerance = 0) const;

    // Objects the user has just created through the tree's actions.
    void addToNewlyUserCreatedObjects(const BaseObject *object) { m_newlyCreated.insert(object); }
    bool isNewlyUserCreatedObject(const BaseObject *object) const
    {
        return m_newlyCreated.contains(object);
    }
    QSet<const BaseObject *> takeNewlyUserCreatedObjects();
    bool hasNewlyUserCreatedObjects() const { return !m_newlyCreated.isEmpty(); }

    InteractiveTreeViewInfoActions *actionsProvider() const { return m_actions; }
    void setActionsProvider(InteractiveTreeViewInfoActions *actions) { m_actions = actions; }

    // Bytes held by the infos, lines and index (for the memory figures of the benchmark).
    qsizetype approximateMemoryUsage() const;

private:
    static quint64 cellKey(int cx, int cy)
    {
        return (quint64(quint32(cx)) << 32) | quint32(cy);
    }
    template<typename F>
    void forCells(const QRectF &rect, F &&f) const;

    std::vector<std::unique_ptr<InteractiveTreeViewBaseInfo>> m_infos;
    std::vector<QLineF> m_lines;
    QHash<quint64, std::vector<int>> m_infoCells;
    QHash<quint64, std::vector<int>> m_lineCells;
    QHash<const BaseObject *, InteractiveTreeViewBaseInfo *> m_firstInfoForObject;
    QSet<const BaseObject *> m_newlyCreated;
    QRectF m_bounds;
    InteractiveTreeViewBaseInfo *m_rootInfo = nullptr;
    InteractiveTreeViewInfoActions *m_actions = nullptr;
    bool m_truncated = false;
};
