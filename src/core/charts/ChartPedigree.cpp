/*
 * Flattens a person's ancestors into a list of nodes linked by index, then places their boxes and
 * joining lines through a layout. The constructor fixes the node order, and place() expects one
 * centre per node in that same order. A negative root leaves the list empty.
 */
#include "ChartPedigree.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorShapeObject.h"

#include <QRectF>

ChartPedigree::ChartPedigree(const PersonChartBuilderSnapshot &snapshot, int generations)
{
    if (snapshot.rootPerson < 0)
        return;
    std::vector<bool> seen(size_t(snapshot.persons.size()), false);
    m_nodes.push_back({snapshot.rootPerson, 0});
    seen[size_t(snapshot.rootPerson)] = true;
    // The list doubles as the queue and grows during the loop. Nodes are reached by index because
    // push_back may move them in memory.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        // Stopping at repeats also ends loops in the data. The root is generation 0, so a limit of
        // 2 reaches the grandparents.
        if (m_nodes[i].repeat || m_nodes[i].generation >= generations)
            continue;
        const auto &families = snapshot.persons[m_nodes[i].person].parentFamilies;
        if (families.isEmpty())
            continue;
        // Only the first parent family is followed.
        const PersonChartBuilderFamily &family = snapshot.families[families.first()];
        for (int parent : {family.man, family.woman}) {
            if (parent < 0)
                continue;
            Node node{parent, m_nodes[i].generation + 1};
            // Has to be read before the mark is set on the next line, or each parent would count
            // as a repeat.
            node.repeat = seen[size_t(parent)];
            seen[size_t(parent)] = true;
            const int index = int(m_nodes.size());
            (parent == family.man ? m_nodes[i].father : m_nodes[i].mother) = index;
            m_deepest = std::max(m_deepest, node.generation);
            m_nodes.push_back(node);
        }
    }
}

QSizeF ChartPedigree::boxSize(int node) const
{
    return m_nodes[size_t(node)].repeat ? QSizeF(LinkWidth, LinkHeight) : QSizeF(BoxWidth, BoxHeight);
}

bool ChartPedigree::place(const std::vector<QPointF> &centres, ChartTreeLayout &layout,
                          const ChartTreeLayout::Options &options, ChartCompositorGroupObject *group,
                          bool orthogonal) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        // Asks once every 512 nodes. Lines added before a cancel stay in the group.
        if (i % 512 == 0 && layout.isCancelled())
            return false;
        const Node &n = m_nodes[i];
        const QSizeF size = boxSize(int(i));
        const QPointF c = centres[i];
        layout.placePerson(n.person, QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2,
                                            size.width(), size.height()),
                           n.generation, options, group);
        for (int parent : {n.father, n.mother}) {
            if (parent < 0)
                continue;
            const QPointF p = centres[size_t(parent)];
            auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
            // Under the boxes, which cover the ends.
            line->setZOrder(-1);
            // The bend goes up or down from the child first, then sideways: from (0, 0) to (100,
            // -80) by way of (0, -80). Points already in line need no bend.
            if (orthogonal && p.x() != c.x() && p.y() != c.y())
                line->setPoints({c, QPointF(c.x(), p.y()), p});
            else
                line->setPoints({c, p});
        }
    }
    return true;
}
