#include "FractalHTreeChartsBuilder.h"

std::vector<QPointF> FractalHTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    // The size of every branch's room and the distance of a person's parents from the person,
    // across for even generations and up and down for odd ones. Parents come after their
    // child in the node order, so a backward pass sees them first.
    std::vector<QSizeF> room(nodes.size());
    std::vector<double> distance(nodes.size(), 0);
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto &n = nodes[i];
        const QSizeF box = pedigree.boxSize(int(i));
        if (!n.hasParents()) {
            room[i] = box;
            continue;
        }
        QSizeF parents;
        for (int p : {n.father, n.mother})
            if (p >= 0)
                parents = parents.expandedTo(room[size_t(p)]);
        const bool across = n.generation % 2 == 0;
        if (across) {
            distance[i] = parents.width() / 2 + Gap + box.width() / 2;
            room[i] = QSizeF(2 * distance[i] + parents.width(), std::max(box.height(), parents.height()));
        } else {
            distance[i] = parents.height() / 2 + Gap + box.height() / 2;
            room[i] = QSizeF(std::max(box.width(), parents.width()), 2 * distance[i] + parents.height());
        }
    }
    std::vector<QPointF> centres(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto &n = nodes[i];
        const QPointF step = n.generation % 2 == 0 ? QPointF(distance[i], 0) : QPointF(0, distance[i]);
        if (n.father >= 0)
            centres[size_t(n.father)] = centres[i] - step;
        if (n.mother >= 0)
            centres[size_t(n.mother)] = centres[i] + step;
    }
    return centres;
}
