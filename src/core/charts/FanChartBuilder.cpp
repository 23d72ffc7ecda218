/*
 * Builds the fan from the centre outwards, one generation per pass. Each pass fills a list of
 * slots twice as long as the one before, and a slot's index alone fixes its angles. A wedge is
 * outlined first and then gets the largest box found to fit it. Returning false means the layout
 * was cancelled, while a tree without a root person simply gives an empty chart.
 */
#include "FanChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"
#include "ChartCompositorGroupObject.h"
#include "ChartCompositorShapeObject.h"

#include <cmath>
#include <vector>

namespace {
// The root box's corners lie about 94 from the centre, so it stays inside the first ring, which
// runs from 110 to 230.
constexpr double RootRadius = 110;
constexpr double RingWidth = 120;
// Beyond this the wedges are too thin to hold anything.
constexpr int MaximumRings = 16;
constexpr double Degree = M_PI / 180;

// The largest box of at most maxSize centred in the ring sector [r0, r1] × [a0, a1].
QRectF boxInSector(double r0, double r1, double a0, double a1, QSizeF maxSize)
{
    const double rm = (r0 + r1) / 2, am = (a0 + a1) / 2;
    const QPointF c(rm * std::cos(am), rm * std::sin(am));
    QSizeF size = maxSize;
    for (int tries = 0; tries < 120; ++tries) {
        bool inside = true;
        for (double dx : {-0.5, 0.5})
            for (double dy : {-0.5, 0.5}) {
                const QPointF p(c.x() + dx * size.width(), c.y() + dy * size.height());
                const double r = std::hypot(p.x(), p.y());
                // The corner's angle, brought next to the sector's middle.
                double a = std::atan2(p.y(), p.x());
                // atan2 answers within -180 to 180 degrees, but a fan of 270 starts at -225. With
                // the middle at -157.5, a corner at 170 becomes -190 and can be compared with the
                // sector's limits.
                a += std::round((am - a) / (2 * M_PI)) * 2 * M_PI;
                inside = inside && r >= r0 && r <= r1 && a >= a0 && a <= a1;
            }
        if (inside)
            break;
        // Both sides shrink alike, so the proportions stay. In the first ring of a 270 degree fan,
        // 150 × 56 needs two steps and ends near 108 × 40.
        size *= 0.85;
    }
    return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
}

// The outline of a ring sector, its arcs in steps of at most five degrees.
QVector<QPointF> sectorOutline(double r0, double r1, double a0, double a1)
{
    // A sector of 135 degrees takes 27 steps: 28 points on each arc and one to close the outline,
    // 57 in all.
    const int steps = std::max(1, int(std::ceil((a1 - a0) / (5 * Degree))));
    QVector<QPointF> points;
    points.reserve(2 * steps + 3);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        points.push_back(QPointF(r1 * std::cos(a), r1 * std::sin(a)));
    }
    // The inner arc runs backwards, so that the outline does not cross itself.
    for (int i = steps; i >= 0; --i) {
        const double a = a0 + (a1 - a0) * i / steps;
        points.push_back(QPointF(r0 * std::cos(a), r0 * std::sin(a)));
    }
    points.push_back(points.front());
    return points;
}
} // namespace

QString FanChartBuilder::configurationClassName() const
{
    return FanChartBuilderConfiguration::ClassName;
}

bool FanChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                             ChartCompositorGroupObject *group) const
{
    const PersonChartBuilderSnapshot &snapshot = input.snapshot;
    if (snapshot.rootPerson < 0)
        return true;
    int degrees = input.configurationValues.value(FanChartBuilderConfiguration::FanAngleKey, 270).toInt();
    if (degrees != 180 && degrees != 360)
        degrees = 270;
    // The fan opens upwards, the father's side on the left.
    const double span = degrees * Degree;
    // With y growing downwards, -90 degrees points up; 270 degrees therefore run from -225 to 45.
    const double start = -M_PI / 2 - span / 2;
    const int generations = std::min(input.ancestorGenerations, MaximumRings);
    layout.placePerson(snapshot.rootPerson, QRectF(-90, -28, 180, 56), 0, input.options, group);

    // One ring at a time: the slots of a generation hold snapshot persons (-1: empty).
    std::vector<int> ring{snapshot.rootPerson};
    for (int g = 1; g <= generations && !ring.empty(); ++g) {
        const double r0 = RootRadius + (g - 1) * RingWidth, r1 = r0 + RingWidth;
        // Empty slots count too, so wedges keep their place: at 270 degrees the parents get 135
        // each and the grandparents 67.5.
        const double slotSpan = span / double(ring.size() * 2);
        std::vector<int> next(ring.size() * 2, -1);
        bool any = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            if (ring[i] < 0)
                continue;
            const auto &parents = snapshot.persons[ring[i]].parentFamilies;
            if (parents.isEmpty())
                continue;
            // Only the first parent family is followed; parents of slot i go to slots 2i and 2i +
            // 1.
            const PersonChartBuilderFamily &f = snapshot.families[parents.first()];
            next[2 * i] = f.man;
            next[2 * i + 1] = f.woman;
        }
        for (size_t i = 0; i < next.size(); ++i) {
            if (i % 256 == 0 && layout.isCancelled())
                return false;
            if (next[i] < 0)
                continue;
            const double a0 = start + i * slotSpan, a1 = a0 + slotSpan;
            auto *outline = group->addNewSubObject<ChartCompositorShapeObject>();
            outline->setPoints(sectorOutline(r0, r1, a0, a1));
            const QRectF frame = boxInSector(r0, r1, a0, a1, QSizeF(150, 56));
            if (layout.placePerson(next[i], frame, g, input.options, group))
                any = true;
            else
                next[i] = -1; // drawn elsewhere: its ancestors are there too
        }
        // The slot list never becomes empty by itself, so this ends the loop once a ring has
        // placed nobody new.
        if (!any)
            break;
        ring = std::move(next);
    }
    return true;
}
