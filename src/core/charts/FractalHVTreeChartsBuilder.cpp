/*
 * Places a pedigree in two passes over its nodes. The backward pass gives each node the size of
 * the rectangle its whole branch needs, and the forward pass hands each parent a top left corner
 * inside its child's rectangle. Both passes rely on parents coming after their child in the node
 * order. The first node's corner stays at the origin.
 */
#include "FractalHVTreeChartsBuilder.h"

std::vector<QPointF> FractalHVTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    // Every branch in a rectangle with the person at its top left: one parent's rectangle to
    // the right of the box, the other's below both (which parent goes where alternates).
    std::vector<QSizeF> room(nodes.size());
    auto rightAndDown = [&](size_t i) {
        const auto &n = nodes[i];
        return n.generation % 2 == 0 ? std::pair{n.father, n.mother} : std::pair{n.mother, n.father};
    };
    for (size_t i = nodes.size(); i-- > 0;) {
        const QSizeF box = pedigree.boxSize(int(i));
        const auto [right, down] = rightAndDown(i);
        const QSizeF r = right >= 0 ? room[size_t(right)] : QSizeF(0, 0);
        const QSizeF d = down >= 0 ? room[size_t(down)] : QSizeF(0, 0);
        const double top = std::max(box.height(), r.height());
        // With boxes of 100 by 40, a Gap of 20 and two parents without parents, the room is 100 +
        // 20 + 100 = 220 wide and 40 + 20 + 40 = 100 high.
        room[i] = QSizeF(std::max(box.width() + (right >= 0 ? Gap + r.width() : 0), d.width()),
                         top + (down >= 0 ? Gap + d.height() : 0));
    }
    std::vector<QPointF> corners(nodes.size()), centres(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const QSizeF box = pedigree.boxSize(int(i));
        centres[i] = corners[i] + QPointF(box.width() / 2, box.height() / 2);
        const auto [right, down] = rightAndDown(i);
        // Must match top in the backward pass, or the lower branch would leave the room reserved
        // for it.
        const double top = std::max(box.height(), right >= 0 ? room[size_t(right)].height() : 0.0);
        if (right >= 0)
            corners[size_t(right)] = corners[i] + QPointF(box.width() + Gap, 0);
        if (down >= 0)
            corners[size_t(down)] = corners[i] + QPointF(0, top + Gap);
    }
    return centres;
}
