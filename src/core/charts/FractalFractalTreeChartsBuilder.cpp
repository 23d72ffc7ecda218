#include "FractalFractalTreeChartsBuilder.h"

#include <algorithm>
#include <cmath>

std::vector<QPointF> FractalFractalTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    const double alpha = BranchAngleDegrees * M_PI / 180;
    // Every branch inside a circle: a fork is long enough that the parents' circles keep apart
    // from each other, from the person's box and from the other branch's line.
    std::vector<double> reach(nodes.size(), 0), length(nodes.size(), 0);
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto &n = nodes[i];
        const QSizeF box = pedigree.boxSize(int(i));
        const double own = std::hypot(box.width(), box.height()) / 2;
        double l = 0, outer = 0;
        for (int p : {n.father, n.mother}) {
            if (p < 0)
                continue;
            const double r = reach[size_t(p)];
            l = std::max({l, r + own + Gap, (r + Gap) / std::sin(2 * alpha)});
            outer = std::max(outer, r);
        }
        if (n.father >= 0 && n.mother >= 0)
            l = std::max(l, (reach[size_t(n.father)] + reach[size_t(n.mother)] + Gap) / (2 * std::sin(alpha)));
        length[i] = l;
        reach[i] = n.hasParents() ? l + outer : own;
    }
    std::vector<QPointF> centres(nodes.size());
    std::vector<double> direction(nodes.size(), -M_PI / 2); // the trunk rises
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto &n = nodes[i];
        for (auto [p, turn] : {std::pair{n.father, -alpha}, std::pair{n.mother, alpha}}) {
            if (p < 0)
                continue;
            // An only parent carries the trunk on.
            const double d = direction[i] + (n.father >= 0 && n.mother >= 0 ? turn : 0);
            direction[size_t(p)] = d;
            centres[size_t(p)] = centres[i] + QPointF(length[i] * std::cos(d), length[i] * std::sin(d));
        }
    }
    return centres;
}
