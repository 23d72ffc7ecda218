/*
 * Turns a snapshot of persons and families into boxes, links and connector lines in a compositor
 * group. layOut walks the tree by generation to decide who gets a box and who a link, renumbers it
 * parent before child, gives each node a place across and then creates the objects. The root's
 * frame, m_firstBox and the link counter persist between calls, so a second layOut hangs its tree
 * on the same root and links to people already drawn. addSiblings needs the root frame stored by a
 * finished layOut.
 */
#include "ChartTreeLayout.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorLinkObject.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartCompositorShapeObject.h"

#include <cmath>
#include <limits>
#include <vector>

// One place in the tree; a person met on several lines has several nodes. children holds indices
// into the vector the node itself is in, so they must be rebuilt when nodes are copied into
// another order.
struct ChartTreeLayout::Node
{
    int person = -1;
    int depth = 0;
    bool link = false;
    bool existingRoot = false; // the root box made by an earlier call
    std::vector<int> children;
    double breadth = 0;
};

namespace {
constexpr int CancelCheckInterval = 512;

// Depth runs along the generations and breadth across them, whichever way the chart lies.
// metricsFor fills the fields by position, so their order matters.
struct Metrics
{
    double boxDepth, boxBreadth, linkDepth, linkBreadth, gapAcross, gapAlong;
};

// A line of partners makes boxes one text line larger.
Metrics metricsFor(bool horizontal, bool spouseLine)
{
    // The extra line adds to a box's height, which is its breadth when generations run sideways
    // and its depth when they run down: 190 by 74 against 160 by 80, width first.
    const double extra = spouseLine ? 16 : 0;
    if (horizontal)
        return {190, 58 + extra, 130, 26, 10, 44};
    return {64 + extra, 160, 26, 128, 14, 40};
}

// Gives "* 1900, Rome" for both parts and "* Rome" for a place without a date. With nothing to
// show the result is empty, so the caller can drop the line.
QString joined(const QString &symbol, const QString &date, const QString &place, bool places)
{
    QString text = date;
    if (places && !place.isEmpty())
        text = text.isEmpty() ? place : text + QStringLiteral(", ") + place;
    return text.isEmpty() ? QString() : symbol + QLatin1Char(' ') + text;
}
} // namespace

// Both arguments are kept as references and must outlive the layout. m_firstBox is sized here
// once, so the snapshot's persons must not change afterwards.
ChartTreeLayout::ChartTreeLayout(const PersonChartBuilderSnapshot &snapshot,
                                 const std::atomic_bool &cancelled)
    : m_snapshot(snapshot)
    , m_cancelled(cancelled)
    , m_firstBox(snapshot.persons.size(), -1)
{
}

ChartTreeLayout::~ChartTreeLayout() = default;

QString ChartTreeLayout::boxIdentifierForPerson(int personIndex)
{
    return QStringLiteral("p") + QString::number(personIndex);
}

QString ChartTreeLayout::partnerNames(int personIndex) const
{
    QStringList names;
    for (int fi : m_snapshot.persons[personIndex].ownFamilies) {
        const PersonChartBuilderFamily &f = m_snapshot.families[fi];
        const int partner = f.man == personIndex ? f.woman : f.man;
        if (partner >= 0 && partner != personIndex && !m_snapshot.persons[partner].fullName.isEmpty())
            names << m_snapshot.persons[partner].fullName;
    }
    names.removeDuplicates();
    return names.join(QStringLiteral("; "));
}

QString ChartTreeLayout::rootBoxIdentifier() const
{
    return boxIdentifierForPerson(m_snapshot.rootPerson);
}

// Having no root counts as success, not as cancelled. After false, m_firstBox may mark people
// whose box was never added, and group may be half filled.
bool ChartTreeLayout::layOut(Direction direction, const Options &options,
                             ChartCompositorGroupObject *group)
{
    const int root = m_snapshot.rootPerson;
    if (root < 0)
        return true;
    // Fills out with the next generation in drawing order, man before woman. rootBranch drops one
    // parent at the root alone; higher up both are walked. A child listed in two own families
    // comes twice, the second time as a link.
    auto childrenOf = [&](int person, std::vector<int> *out) {
        out->clear();
        const PersonChartBuilderItem &p = m_snapshot.persons[person];
        if (direction == Ancestors) {
            if (p.parentFamilies.isEmpty())
                return;
            const PersonChartBuilderFamily &f = m_snapshot.families[p.parentFamilies.first()];
            const bool atRoot = person == root;
            if (f.man >= 0 && !(atRoot && options.rootBranch == 1))
                out->push_back(f.man);
            if (f.woman >= 0 && !(atRoot && options.rootBranch == 0))
                out->push_back(f.woman);
        } else {
            for (int fi : p.ownFamilies)
                for (int c : m_snapshot.families[fi].children)
                    out->push_back(c);
        }
    };
    // The walk is breadth first, each generation in child order, so a person met on several
    // lines gets its box at the shallowest meeting (for ancestors: the lowest ahnentafel number)
    // and the ancestors above it stay within the generation limit; deeper meetings are links.
    std::vector<Node> walked;
    walked.reserve(64);
    std::vector<int> kids;
    // The bound lets the loop in once while walked is still empty, to seed it with the root; the
    // check below ends it when the queue has run out.
    for (size_t i = 0; i <= walked.size(); ++i) {
        if (i % CancelCheckInterval == 0 && m_cancelled.load(std::memory_order_relaxed))
            return false;
        Node node;
        if (i == 0) {
            node.person = root;
            node.existingRoot = m_rootPlaced;
            walked.push_back(std::move(node));
        }
        if (i >= walked.size())
            break;
        Node &current = walked[i];
        // Ancestors met first on a deeper line than their shallowest one (the double ancestor
        // chart walks one parent's side after the other) leave their box to that line.
        const bool deeper = direction == Ancestors
                            && current.depth > shallowestAncestorDepth(current.person);
        // The root is exempt because a second call meets it with m_firstBox already set. Met again
        // further down it becomes a link, which also stops a walk through circular family data.
        if (i > 0 && (m_firstBox[current.person] >= 0 || deeper)) {
            current.link = true;
            continue;
        }
        if (!current.existingRoot)
            m_firstBox[current.person] = int(i);
        // People on the last level get their box but no children: with generations at 5 the depths
        // run from 0 to 5, six bands with the root.
        if (current.depth >= options.generations)
            continue;
        // Copied, and walked indexed afresh below, because push_back may move the vector's storage
        // and leave current dangling.
        const int depth = current.depth;
        childrenOf(current.person, &kids);
        for (int kid : kids) {
            Node child;
            child.person = kid;
            child.depth = depth + 1;
            walked[i].children.push_back(int(walked.size()));
            walked.push_back(std::move(child));
        }
    }
    // Placement wants depth-first order (leaves take their slots in it, children follow their
    // parent): renumber the walked tree.
    std::vector<Node> nodes;
    nodes.reserve(walked.size());
    {
        // Children are pushed last to first so that the first is popped first. A parent gets its
        // id before its children do, and the reverse pass further down relies on that.
        std::vector<std::pair<int, int>> stack{{0, -1}}; // walked index, new parent index
        while (!stack.empty()) {
            const auto [w, parent] = stack.back();
            stack.pop_back();
            const int id = int(nodes.size());
            nodes.push_back(walked[size_t(w)]);
            nodes.back().children.clear();
            if (parent >= 0)
                nodes[size_t(parent)].children.push_back(id);
            const std::vector<int> &children = walked[size_t(w)].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back({*it, id});
        }
    }

    // Across: leaves in walk order take consecutive slots; parents sit over their children.
    const bool spouseLine = options.showSpouses && direction == Descendants;
    const Metrics m = metricsFor(options.horizontal, spouseLine);
    // Worked case, top to bottom with two box children: the first centre is 160 / 2 = 80, the
    // second slot starts at 160 + 14 = 174 and has its centre at 254. The parent lands at 167, the
    // shift is -167, and the children end at -87 and 87.
    double next = 0;
    for (Node &n : nodes) {
        if (!n.children.empty())
            continue;
        const double size = n.link ? m.linkBreadth : m.boxBreadth;
        n.breadth = next + size / 2;
        next += size + m.gapAcross;
    }
    // Going backwards meets children before parents, so both outer children are final when their
    // parent is centred between them; inner children have no say.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->children.empty())
            it->breadth = (nodes[size_t(it->children.front())].breadth
                           + nodes[size_t(it->children.back())].breadth)
                          / 2;
    }
    // Puts the root's centre at 0 across, as depth 0 does along, so the trees of two calls meet at
    // the same point.
    const double shift = -nodes.front().breadth;

    const double levelStep = m.boxDepth + m.gapAlong;
    auto centreOf = [&](const Node &n) {
        const double along = options.depthSign * n.depth * levelStep;
        const double across = n.breadth + shift;
        return options.horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    // The shared root keeps the frame it was drawn with. This call's box size may differ by the
    // partners' line, and connectors must meet the edge that was drawn.
    auto frameOf = [&](const Node &n) {
        if (n.existingRoot)
            return m_rootFrame;
        const QPointF c = centreOf(n);
        const double depthSize = n.link ? m.linkDepth : m.boxDepth;
        const double breadthSize = n.link ? m.linkBreadth : m.boxBreadth;
        const QSizeF size = options.horizontal ? QSizeF(depthSize, breadthSize)
                                               : QSizeF(breadthSize, depthSize);
        return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                      size.height());
    };
    // The point where a connector meets a box: its edge towards (+1) or away from (-1) the
    // next generation.
    auto edgeOf = [&](const Node &n, double towards) {
        const QRectF f = frameOf(n);
        const double s = options.depthSign * towards;
        if (options.horizontal)
            return QPointF(s > 0 ? f.right() : f.left(), f.center().y());
        return QPointF(f.center().x(), s > 0 ? f.bottom() : f.top());
    };

    const int generationSign = direction == Ancestors ? 1 : -1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i % CancelCheckInterval == 0 && m_cancelled.load(std::memory_order_relaxed))
            return false;
        const Node &n = nodes[i];
        if (n.link)
            addLink(n.person, frameOf(n), group);
        else if (!n.existingRoot)
            addPersonBox(n.person, frameOf(n), generationSign * n.depth, options, spouseLine, group);
        if (n.children.empty())
            continue;
        const QPointF from = edgeOf(n, 1);
        for (int c : n.children) {
            const QPointF to = edgeOf(nodes[size_t(c)], -1);
            auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
            if (options.horizontal) {
                // The connector turns halfway between the two edges: from a root edge at 95 to a
                // child's edge at 139 the turn is at 117.
                const double mid = (from.x() + to.x()) / 2;
                // Kept for addSiblings, which ends its lines on this turn so that siblings join
                // the root's line to the parents.
                if (i == 0 && direction == Ancestors)
                    m_parentLineAt = mid;
                line->setPoints({from, QPointF(mid, from.y()), QPointF(mid, to.y()), to});
            } else {
                const double mid = (from.y() + to.y()) / 2;
                if (i == 0 && direction == Ancestors)
                    m_parentLineAt = mid;
                line->setPoints({from, QPointF(from.x(), mid), QPointF(to.x(), mid), to});
            }
        }
    }
    // Stored after the last cancel check, so a cancelled first call leaves no root for addSiblings
    // or a later call to build on.
    if (!m_rootPlaced)
        m_rootFrame = frameOf(nodes.front());
    m_rootPlaced = true;
    return true;
}

// Filled once by a breadth first walk over the same first parent families layOut follows, so the
// first depth written is the smallest. People who are not ancestors keep the maximum and never
// count as deeper.
int ChartTreeLayout::shallowestAncestorDepth(int personIndex)
{
    if (m_shallowestAncestorDepth.isEmpty()) {
        m_shallowestAncestorDepth.fill(std::numeric_limits<int>::max(), m_snapshot.persons.size());
        const int root = m_snapshot.rootPerson;
        m_shallowestAncestorDepth[root] = 0;
        std::vector<int> queue{root};
        for (size_t i = 0; i < queue.size(); ++i) {
            const PersonChartBuilderItem &p = m_snapshot.persons[queue[i]];
            if (p.parentFamilies.isEmpty())
                continue;
            const PersonChartBuilderFamily &f = m_snapshot.families[p.parentFamilies.first()];
            for (int parent : {f.man, f.woman})
                if (parent >= 0 && m_shallowestAncestorDepth[parent] == std::numeric_limits<int>::max()) {
                    m_shallowestAncestorDepth[parent] = m_shallowestAncestorDepth[queue[i]] + 1;
                    queue.push_back(parent);
                }
        }
    }
    return m_shallowestAncestorDepth[personIndex];
}

void ChartTreeLayout::addPersonBox(int personIndex, const QRectF &frame, int generation,
                                   const Options &options, bool partnersLine,
                                   ChartCompositorGroupObject *group)
{
    const PersonChartBuilderItem &p = m_snapshot.persons[personIndex];
    auto *box = group->addNewSubObject<ChartCompositorPersonItemObject>(
        boxIdentifierForPerson(personIndex));
    box->setFrame(frame);
    box->setPersonUniqueID(p.uniqueID);
    box->setGender(p.gender);
    box->setGeneration(generation);
    if (options.showPhotos)
        box->setPhoto(p.photo);
    box->setZOrder(1);
    QStringList lines{p.fullName};
    if (options.showDates) {
        const QString born = joined(QStringLiteral("*"), p.birthDate, p.birthPlace,
                                    options.showPlaces);
        const QString died = joined(QStringLiteral("\u2020"), p.deathDate, p.deathPlace,
                                    options.showPlaces);
        if (!born.isEmpty())
            lines << born;
        if (!died.isEmpty())
            lines << died;
    }
    if (partnersLine) {
        const QString partners = partnerNames(personIndex);
        if (!partners.isEmpty())
            lines << QStringLiteral("\u26AD ") + partners;
    }
    box->setTextLines(lines);
    ++m_personBoxes;
}

// Any value from 0 up in m_firstBox means the person has a box, so the mark needs no real node. A
// later layOut sees it and links here.
bool ChartTreeLayout::placePerson(int personIndex, const QRectF &frame, int generation,
                                  const Options &options, ChartCompositorGroupObject *group)
{
    if (m_firstBox[personIndex] >= 0) {
        addLink(personIndex, frame, group);
        return false;
    }
    m_firstBox[personIndex] = 0;
    addPersonBox(personIndex, frame, generation, options, false, group);
    return true;
}

// m_links is both the count and the next name, and it runs on across calls, so the links of one
// layout are l0, l1, l2 without repeats.
void ChartTreeLayout::addLink(int personIndex, const QRectF &frame,
                              ChartCompositorGroupObject *group)
{
    const PersonChartBuilderItem &p = m_snapshot.persons[personIndex];
    auto *link = group->addNewSubObject<ChartCompositorLinkObject>(QStringLiteral("l")
                                                                   + QString::number(m_links++));
    link->setFrame(frame);
    link->setPersonUniqueID(p.uniqueID);
    link->setTargetObjectIdentifier(boxIdentifierForPerson(personIndex));
    link->setLabel(p.fullName);
    link->setZOrder(1);
}

// The parents are taken to lie opposite to options.depthSign, so it must be the sign of the
// descendants' side. Without a root, a finished layOut or a parent family nothing is added and the
// result is still true.
bool ChartTreeLayout::addSiblings(const Options &options, ChartCompositorGroupObject *group)
{
    const int root = m_snapshot.rootPerson;
    if (root < 0 || !m_rootPlaced || m_snapshot.persons[root].parentFamilies.isEmpty())
        return true;
    const QVector<int> &children =
        m_snapshot.families[m_snapshot.persons[root].parentFamilies.first()].children;
    // Should the list lack the root, indexOf gives -1: the first pass finds nothing and the second
    // starts at 0, so all children land after the root.
    const int rootAt = int(children.indexOf(root));
    const bool spouseLine = options.showSpouses;
    const Metrics m = metricsFor(options.horizontal, spouseLine);
    const QSizeF boxSize = options.horizontal ? QSizeF(m.boxDepth, m.boxBreadth)
                                              : QSizeF(m.boxBreadth, m.boxDepth);
    const QSizeF linkSize = options.horizontal ? QSizeF(m.linkDepth, m.linkBreadth)
                                               : QSizeF(m.linkBreadth, m.linkDepth);
    // The sibling line runs half a gap outside the root's edge towards the parents.
    const double towardsParents = -options.depthSign;
    const QPointF rootCentre = m_rootFrame.center();
    const QPointF rootEdge =
        options.horizontal
            ? QPointF(towardsParents > 0 ? m_rootFrame.right() : m_rootFrame.left(), rootCentre.y())
            : QPointF(rootCentre.x(), towardsParents > 0 ? m_rootFrame.bottom() : m_rootFrame.top());
    // NaN means no ancestor tree has drawn a line from the root. With depthSign 1, top to bottom
    // and a root box 64 high, its top edge is -32 and the line then runs at -52.
    const double lineAt = std::isnan(m_parentLineAt)
                              ? (options.horizontal ? rootEdge.x() : rootEdge.y())
                                    + towardsParents * m.gapAlong / 2
                              : m_parentLineAt;
    const double rootHalf = (options.horizontal ? m_rootFrame.height() : m_rootFrame.width()) / 2;
    // The outer edges of what is placed so far, moving away from the root. With a root 160 wide,
    // the next box after it is centred at 80 + 14 + 80 = 174 and moves the edge to 254.
    double before = (options.horizontal ? rootCentre.y() : rootCentre.x()) - rootHalf;
    double after = before + 2 * rootHalf;
    for (int side : {-1, 1}) {
        const int first = side < 0 ? rootAt - 1 : rootAt + 1;
        for (int i = first; i >= 0 && i < children.size(); i += side) {
            if (m_cancelled.load(std::memory_order_relaxed))
                return false;
            const int sibling = children[i];
            const bool repeat = m_firstBox[sibling] >= 0;
            const QSizeF size = repeat ? linkSize : boxSize;
            const double breadth = options.horizontal ? size.height() : size.width();
            double &edge = side < 0 ? before : after;
            const double centreAcross = edge + side * (m.gapAcross + breadth / 2);
            edge = centreAcross + side * breadth / 2;
            const QPointF centre = options.horizontal ? QPointF(rootCentre.x(), centreAcross)
                                                      : QPointF(centreAcross, rootCentre.y());
            const QRectF frame(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                               size.width(), size.height());
            if (repeat) {
                addLink(sibling, frame, group);
            } else {
                m_firstBox[sibling] = 0;
                addPersonBox(sibling, frame, 0, options, spouseLine, group);
            }
            // Up from the sibling to the line, and along it to above the root.
            const QPointF start = options.horizontal
                                      ? QPointF(towardsParents > 0 ? frame.right() : frame.left(),
                                                centre.y())
                                      : QPointF(centre.x(), towardsParents > 0 ? frame.bottom()
                                                                               : frame.top());
            auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
            if (options.horizontal)
                line->setPoints({start, QPointF(lineAt, start.y()), QPointF(lineAt, rootEdge.y())});
            else
                line->setPoints({start, QPointF(start.x(), lineAt), QPointF(rootEdge.x(), lineAt)});
        }
    }
    return true;
}
