#include "FractalSymmetricalTreeChartsBuilder.h"

#include <algorithm>

std::vector<QPointF> FractalSymmetricalTreeChartsBuilder::centresForPedigree(const ChartPedigree &pedigree) const
{
    const auto &nodes = pedigree.nodes();
    // A person's width is twice the wider of the parents' widths, so both halves match.
    std::vector<double> width(nodes.size(), 0);
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto &n = nodes[i];
        double parents = 0;
        for (int p : {n.father, n.mother})
            if (p >= 0)
                parents = std::max(parents, width[size_t(p)]);
        width[i] = std::max(ChartPedigree::BoxWidth + Gap, 2 * parents);
    }
    const double rowPitch = ChartPedigree::BoxHeight + 56;
    std::vector<QPointF> centres(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto &n = nodes[i];
        const double y = -(n.generation + 1) * rowPitch;
        if (n.father >= 0)
            centres[size_t(n.father)] = QPointF(centres[i].x() - width[i] / 4, y);
        if (n.mother >= 0)
            centres[size_t(n.mother)] = QPointF(centres[i].x() + width[i] / 4, y);
    }
    return centres;
}
