#include "FractalSymmetricalTreeChartsBuilder.h"

#include <algorithm>

std::vector<QPointF> FractalSymmetricalTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    // Every branch's reach to the left and right of its person; the two parents stand at the
    // same distance on either side of their child, as close as their branches allow.
    std::vector<double> left(nodes.size(), 0), right(nodes.size(), 0), distance(nodes.size(), 0);
    const double own = (ChartPedigree::BoxWidth + Gap) / 2;
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto &n = nodes[i];
        left[i] = right[i] = own;
        if (n.father >= 0 && n.mother >= 0) {
            const size_t f = size_t(n.father), m = size_t(n.mother);
            distance[i] = std::max(own, (right[f] + left[m]) / 2);
            left[i] = std::max(own, distance[i] + left[f]);
            right[i] = std::max(own, distance[i] + right[m]);
        } else if (n.hasParents()) {
            // An only parent stands straight above.
            const size_t p = size_t(std::max(n.father, n.mother));
            left[i] = std::max(own, left[p]);
            right[i] = std::max(own, right[p]);
        }
    }
    const double rowPitch = ChartPedigree::BoxHeight + 56;
    std::vector<QPointF> centres(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto &n = nodes[i];
        const double y = -(n.generation + 1) * rowPitch;
        if (n.father >= 0)
            centres[size_t(n.father)] = QPointF(centres[i].x() - distance[i], y);
        if (n.mother >= 0)
            centres[size_t(n.mother)] = QPointF(centres[i].x() + distance[i], y);
    }
    return centres;
}
