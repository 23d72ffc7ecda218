#include "FractalCircularTreeChartsBuilder.h"

#include <cmath>

std::vector<QPointF> FractalCircularTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    // Each branch's share of the circle follows its number of outermost ancestors.
    std::vector<double> leaves(nodes.size(), 0);
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto &n = nodes[i];
        leaves[i] = n.hasParents() ? 0 : 1;
        for (int p : {n.father, n.mother})
            if (p >= 0)
                leaves[i] += leaves[size_t(p)];
    }
    std::vector<double> from(nodes.size(), 0), span(nodes.size(), 2 * M_PI);
    from[0] = -M_PI / 2 - M_PI; // the father's side on the left, the mother's on the right
    for (size_t i = 0; i < nodes.size(); ++i) {
        double at = from[i];
        for (int p : {nodes[i].father, nodes[i].mother}) {
            if (p < 0)
                continue;
            from[size_t(p)] = at;
            span[size_t(p)] = span[i] * leaves[size_t(p)] / leaves[i];
            at += span[size_t(p)];
        }
    }
    // Each circle as large as its boxes need along it, and far enough from the one inside.
    const double ringStep = ChartPedigree::BoxWidth + Gap;
    std::vector<double> radius(size_t(pedigree.deepestGeneration()) + 1, 0);
    for (size_t i = 1; i < nodes.size(); ++i) {
        const double angle = from[i] + span[i] / 2;
        const QSizeF box = pedigree.boxSize(int(i));
        const double along = box.width() * std::abs(std::sin(angle)) + box.height() * std::abs(std::cos(angle)) + Gap;
        // The chord is a little shorter than the arc.
        double &r = radius[size_t(nodes[i].generation)];
        r = std::max(r, 1.1 * along / std::max(span[i], 1e-9));
    }
    for (size_t g = 1; g < radius.size(); ++g)
        radius[g] = std::max(radius[g], radius[g - 1] + ringStep);
    std::vector<QPointF> centres(nodes.size());
    for (size_t i = 1; i < nodes.size(); ++i) {
        const double angle = from[i] + span[i] / 2, r = radius[size_t(nodes[i].generation)];
        centres[i] = QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return centres;
}
