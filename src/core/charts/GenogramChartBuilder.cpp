/*
 * Draws a family downwards from a top ancestor: gatherSnapshot climbs from the chosen person and
 * gathers the descendants of the ancestor it ends at, then layOut turns that snapshot into nodes,
 * measures them and draws them. The walk has to finish before the measuring, and the measuring
 * before the drawing, since positions come from the widths. Nodes refer to each other by index in
 * one vector, with the top ancestor at 0. Rows count down from that ancestor, and
 * input.ancestorGenerations, which gatherSnapshot rewrites, is the row of the chosen person.
 */
#include "GenogramChartBuilder.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorShapeObject.h"
#include "GenogramChartBuilderConfiguration.h"

#include "core/model/Family.h"
#include "core/model/Person.h"

#include <algorithm>

namespace {
// A cell leaves 14 between neighbouring labels (170 - 156). Down a row, symbol, gap and label take
// 40 + 6 + 56 = 102 of the 190, and the bar over the children lies at 190 - 26 = 164, below the
// label.
constexpr double Cell = 170, Symbol = 40, LabelWidth = 156, LabelHeight = 56, RowPitch = 190;

// One person of the genogram with the partners beside them and the children of each family.
struct Node
{
    int person = -1;
    bool repeat = false;
    int depth = 0;
    struct Family
    {
        int partner = -1; // node index (-1: no partner)
        bool divorced = false;
        std::vector<int> children;
    };
    std::vector<Family> families;
    // The width of the whole branch, not just of the person. Partner nodes are not measured and
    // keep one cell.
    double width = Cell;
};

struct Builder
{
    const PersonChartBuilderSnapshot &snapshot;
    int maximumDepth;
    std::vector<Node> nodes;
    std::vector<bool> claimed;

    // Only the first node made for a person is not a repeat, so the order of the calls decides
    // which one that is.
    int add(int person, int depth)
    {
        Node node;
        node.person = person;
        node.depth = depth;
        node.repeat = claimed[size_t(person)];
        claimed[size_t(person)] = true;
        nodes.push_back(node);
        return int(nodes.size()) - 1;
    }

    // The person's node with the families below it; a person met again is a repeat and ends
    // the walk there.
    int walk(int person, int depth)
    {
        const int index = add(person, depth);
        // At the maximum depth a person still gets a node, but no partners either, because those
        // come with the families.
        if (nodes[size_t(index)].repeat || depth >= maximumDepth)
            return index;
        for (int f : snapshot.persons[person].ownFamilies) {
            const PersonChartBuilderFamily &family = snapshot.families[f];
            // Checked before each family and each child. At most one node is added between two
            // checks, so the count cannot pass the maximum.
            if (int(nodes.size()) >= GenogramChartBuilderConfiguration::HardMaximumPersons)
                break;
            // Filled apart and stored at the end: add and walk push to nodes, which may
            // reallocate, so a reference into it would not survive them.
            Node::Family entry;
            entry.divorced = family.divorced;
            const int partner = family.man == person ? family.woman : family.man;
            // A partner is added but not walked, so families the partner has with others are not
            // followed from here.
            if (partner >= 0)
                entry.partner = add(partner, depth);
            for (int child : family.children)
                if (int(nodes.size()) < GenogramChartBuilderConfiguration::HardMaximumPersons)
                    entry.children.push_back(walk(child, depth + 1));
            nodes[size_t(index)].families.push_back(std::move(entry));
        }
        return index;
    }

    // Takes the larger of the person's own row of cells and the children's branches summed over
    // all families. One family with three children who have no families needs max(2 * 170, 3 *
    // 170) = 510. A family without a partner still counts for a cell.
    double measure(int index)
    {
        Node &n = nodes[size_t(index)];
        double children = 0;
        for (const Node::Family &f : n.families)
            for (int c : f.children)
                children += measure(c);
        n.width = std::max(Cell * double(1 + n.families.size()), children);
        return n.width;
    }
};

QVector<QPointF> diamond(const QRectF &r)
{
    // The first point is repeated at the end to close the outline.
    const QPointF c = r.center();
    return {QPointF(c.x(), r.top()), QPointF(r.right(), c.y()), QPointF(c.x(), r.bottom()),
            QPointF(r.left(), c.y()), QPointF(c.x(), r.top())};
}
} // namespace

QString GenogramChartBuilder::configurationClassName() const
{
    return GenogramChartBuilderConfiguration::ClassName;
}

int GenogramChartBuilder::ancestorGenerationsToGather() const
{
    // A stored 20 becomes 6 and a stored -1 becomes 0.
    return std::clamp(intValue(GenogramChartBuilderConfiguration::AncestorGenerationsKey, 2), 0,
                      GenogramChartBuilderConfiguration::HardMaximumGenerations);
}

int GenogramChartBuilder::descendantGenerationsToGather() const
{
    return std::clamp(intValue(GenogramChartBuilderConfiguration::DescendantGenerationsKey, 2), 0,
                      GenogramChartBuilderConfiguration::HardMaximumGenerations);
}

bool GenogramChartBuilder::gatherSnapshot(Person *person, ManagedObjectContext *, PersonBuildInput &input,
                                          Error *) const
{
    // Up the father's line (the mother's where there is no father) as far as asked.
    Person *top = person;
    // Counts the steps really climbed, which can be fewer than asked.
    int up = 0;
    for (; up < input.ancestorGenerations; ++up) {
        Person *next = nullptr;
        for (BaseObject *o : top->familiesWithPersonAsChild()) {
            auto *family = static_cast<Family *>(o);
            next = family->man() ? family->man() : family->woman();
            if (next)
                break;
        }
        if (!next)
            break;
        top = next;
    }
    // If 2 generations were asked but only 1 found, up is 1 and the snapshot reaches 1 + 2 = 3
    // generations down to cover 2 below the person. Keeping the 2 would move the chosen person off
    // generation 0 in layOut.
    input.ancestorGenerations = up;
    input.snapshot = PersonChartBuilderSnapshot::gather(top, 0, up + input.descendantGenerations);
    return true;
}

bool GenogramChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                  ChartCompositorGroupObject *group) const
{
    const PersonChartBuilderSnapshot &snapshot = input.snapshot;
    // No root person gives an empty drawing and still succeeds; false is returned only on
    // cancellation.
    if (snapshot.rootPerson < 0)
        return true;
    Builder builder{snapshot, input.ancestorGenerations + input.descendantGenerations, {},
                    std::vector<bool>(size_t(snapshot.persons.size()), false)};
    builder.walk(snapshot.rootPerson, 0);
    builder.measure(0);
    const ChartCompositorStyle &style = input.style;
    const auto &nodes = builder.nodes;

    // The symbol of a person (a repeat: the link to the first box instead) with its label.
    auto drawPerson = [&](int index, double centreX) {
        const Node &n = nodes[size_t(index)];
        const PersonChartBuilderItem &p = snapshot.persons[n.person];
        const double top = n.depth * RowPitch;
        const QRectF symbol(centreX - Symbol / 2, top, Symbol, Symbol);
        const QRectF label(centreX - LabelWidth / 2, top + Symbol + 6, LabelWidth, LabelHeight);
        // A repeat's label is 156 - 24 = 132 wide and 26 high. The generation passed is 0 in the
        // chosen person's row and negative above it. No symbol is drawn when placePerson returns
        // false.
        if (!layout.placePerson(n.person, n.repeat ? label.adjusted(12, 0, -12, 26 - LabelHeight) : label,
                                n.depth - input.ancestorGenerations, input.options, group))
            return;
        const int shape = p.gender == Person::Male ? ChartCompositorShapeObject::RectangleShape
                          : p.gender == Person::Female ? ChartCompositorShapeObject::EllipseShape
                                                       : ChartCompositorShapeObject::PolygonShape;
        auto addShape = [&](const QRectF &r, bool filled) {
            auto *s = group->addNewSubObject<ChartCompositorShapeObject>(
                ChartCompositorShapeObject::ShapeType(shape));
            s->setLineWidth(2);
            s->setStrokeColor(style.boxStrokeColor());
            if (filled)
                s->setFillColor(style.boxFillColorForGender(p.gender));
            if (shape == ChartCompositorShapeObject::PolygonShape)
                s->setPoints(diamond(r));
            else
                s->setFrame(r);
            s->setZOrder(1);
        };
        addShape(symbol, true);
        // The person the genogram is about: a second outline.
        if (p.uniqueID == input.personUniqueID)
            addShape(symbol.adjusted(-5, -5, 5, 5), false);
        if (p.deceased)
            for (const auto &[a, b] : {std::pair{symbol.topLeft(), symbol.bottomRight()},
                                       std::pair{symbol.bottomLeft(), symbol.topRight()}}) {
                auto *cross = group->addNewSubObject<ChartCompositorShapeObject>();
                cross->setLineWidth(2);
                cross->setStrokeColor(style.boxStrokeColor());
                cross->setPoints({a, b});
                // Above the filled symbol at 1, which would otherwise cover the strokes. The
                // connecting lines lie below it at -1.
                cross->setZOrder(1.5);
            }
    };
    auto line = [&](const QVector<QPointF> &points) {
        auto *l = group->addNewSubObject<ChartCompositorShapeObject>();
        l->setLineWidth(1.5);
        l->setPoints(points);
        l->setZOrder(-1);
    };

    // Depth first in the order the nodes were made, so that a person's first meeting gets
    // the box. Each node is centred over its children.
    std::vector<std::pair<int, double>> stack{{0, 0.0}};
    int placed = 0;
    while (!stack.empty()) {
        // The second value is the left edge of the whole branch, not of the person's symbol.
        const auto [index, left] = stack.back();
        stack.pop_back();
        if (++placed % 256 == 0 && layout.isCancelled())
            return false;
        const Node &n = nodes[size_t(index)];
        const double selfWidth = Cell * double(1 + n.families.size());
        // The person and partners are centred as one row within the branch. In a branch 510 wide,
        // a couple's 340 starts at left + 85, which puts the person's centre at left + 170.
        const double selfLeft = left + (n.width - selfWidth) / 2;
        const double x = selfLeft + Cell / 2;
        const double top = n.depth * RowPitch;
        drawPerson(index, x);
        double childrenWidth = 0;
        for (const Node::Family &f : n.families)
            for (int c : f.children)
                childrenWidth += nodes[size_t(c)].width;
        // Children narrower than the row above are centred too: a single 170 under a couple's 340
        // starts at left + 85.
        double childLeft = left + (n.width - childrenWidth) / 2;
        std::vector<std::pair<int, double>> later;
        for (size_t k = 0; k < n.families.size(); ++k) {
            const Node::Family &f = n.families[k];
            const double partnerX = x + Cell * double(k + 1);
            double dropX = x;
            const double coupleY = top + Symbol / 2;
            if (f.partner >= 0) {
                drawPerson(f.partner, partnerX);
                // The partners' line runs below the symbols of those between them.
                const double y = k == 0 ? coupleY : top + Symbol + 2 + 3 * double(k);
                // The first partner is joined straight across at mid-symbol. Later ones are joined
                // from below, each 3 lower than the one before (top + 45, then top + 48), so that
                // the lines do not coincide.
                line(k == 0 ? QVector<QPointF>{QPointF(x, y), QPointF(partnerX, y)}
                            : QVector<QPointF>{QPointF(x, top + Symbol), QPointF(x, y),
                                               QPointF(partnerX, y), QPointF(partnerX, top + Symbol)});
                // The children hang from halfway between the two, 85 to the right of the person
                // for the first partner; without a partner they hang from the person.
                dropX = (x + partnerX) / 2;
                if (f.divorced)
                    for (double dx : {-5.0, 5.0})
                        line({QPointF(dropX + dx - 5, y + 8), QPointF(dropX + dx + 5, y - 8)});
            }
            if (f.children.empty())
                continue;
            const double barY = top + RowPitch - 26;
            const double from = f.partner >= 0 ? coupleY : top + Symbol;
            double first = 0, last = 0;
            for (size_t c = 0; c < f.children.size(); ++c) {
                const Node &child = nodes[size_t(f.children[c])];
                // The same sum that gives x when the child is taken from the stack later. The two
                // must agree, or the line would miss the child's symbol.
                const double childX = childLeft + (child.width - Cell * double(1 + child.families.size())) / 2
                                      + Cell / 2;
                line({QPointF(childX, barY), QPointF(childX, child.depth * RowPitch)});
                (c == 0 ? first : last) = childX;
                // An only child is both ends of the bar.
                if (c == 0)
                    last = childX;
                later.push_back({f.children[c], childLeft});
                // Runs on across the families, so the children of the next one start where these
                // end.
                childLeft += child.width;
            }
            line({QPointF(dropX, from), QPointF(dropX, barY)});
            // Stretched to dropX, so that the bar meets the drop line even when the children all
            // lie to one side of it.
            line({QPointF(std::min(first, dropX), barY), QPointF(std::max(last, dropX), barY)});
        }
        // The first child on top of the stack: placed next.
        for (auto it = later.rbegin(); it != later.rend(); ++it)
            stack.push_back(*it);
    }
    return true;
}
