#include "ChartTreeLayout.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorLinkObject.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartCompositorShapeObject.h"

#include <vector>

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

struct Metrics
{
    double boxDepth, boxBreadth, linkDepth, linkBreadth, gapAcross, gapAlong;
};

// A line of partners makes boxes one text line larger.
Metrics metricsFor(bool horizontal, bool spouseLine)
{
    const double extra = spouseLine ? 16 : 0;
    if (horizontal)
        return {190, 58 + extra, 130, 26, 10, 44};
    return {64 + extra, 160, 26, 128, 14, 40};
}

QString joined(const QString &symbol, const QString &date, const QString &place, bool places)
{
    QString text = date;
    if (places && !place.isEmpty())
        text = text.isEmpty() ? place : text + QStringLiteral(", ") + place;
    return text.isEmpty() ? QString() : symbol + QLatin1Char(' ') + text;
}
} // namespace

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

bool ChartTreeLayout::layOut(Direction direction, const Options &options,
                             ChartCompositorGroupObject *group)
{
    const int root = m_snapshot.rootPerson;
    if (root < 0)
        return true;
    std::vector<Node> nodes;
    nodes.reserve(64);

    // The walk: depth first in child order; the first meeting of a person makes its box.
    auto childrenOf = [&](int person, std::vector<int> *out) {
        out->clear();
        const PersonChartBuilderItem &p = m_snapshot.persons[person];
        if (direction == Ancestors) {
            if (p.parentFamilies.isEmpty())
                return;
            const PersonChartBuilderFamily &f = m_snapshot.families[p.parentFamilies.first()];
            if (f.man >= 0)
                out->push_back(f.man);
            if (f.woman >= 0)
                out->push_back(f.woman);
        } else {
            for (int fi : p.ownFamilies)
                for (int c : m_snapshot.families[fi].children)
                    out->push_back(c);
        }
    };
    struct Pending
    {
        int parentNode;
        int person;
        int depth;
    };
    std::vector<Pending> stack{{-1, root, 0}};
    std::vector<int> kids;
    int steps = 0;
    while (!stack.empty()) {
        if (++steps % CancelCheckInterval == 0 && m_cancelled.load(std::memory_order_relaxed))
            return false;
        const Pending pending = stack.back();
        stack.pop_back();
        Node node;
        node.person = pending.person;
        node.depth = pending.depth;
        const bool isRoot = pending.parentNode < 0;
        if (isRoot && m_rootPlaced) {
            node.existingRoot = true;
        } else if (m_firstBox[pending.person] >= 0) {
            node.link = true;
        }
        const int id = int(nodes.size());
        if (!node.link && !node.existingRoot)
            m_firstBox[pending.person] = id;
        nodes.push_back(std::move(node));
        if (pending.parentNode >= 0)
            nodes[size_t(pending.parentNode)].children.push_back(id);
        if (nodes[size_t(id)].link || pending.depth >= options.generations)
            continue;
        childrenOf(pending.person, &kids);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back({id, *it, pending.depth + 1});
    }

    // Across: leaves in walk order take consecutive slots; parents sit over their children.
    const bool spouseLine = options.showSpouses && direction == Descendants;
    const Metrics m = metricsFor(options.horizontal, spouseLine);
    double next = 0;
    for (Node &n : nodes) {
        if (!n.children.empty())
            continue;
        const double size = n.link ? m.linkBreadth : m.boxBreadth;
        n.breadth = next + size / 2;
        next += size + m.gapAcross;
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->children.empty())
            it->breadth = (nodes[size_t(it->children.front())].breadth
                           + nodes[size_t(it->children.back())].breadth)
                          / 2;
    }
    const double shift = -nodes.front().breadth;

    const double levelStep = m.boxDepth + m.gapAlong;
    auto centreOf = [&](const Node &n) {
        const double along = options.depthSign * n.depth * levelStep;
        const double across = n.breadth + shift;
        return options.horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    auto frameOf = [&](const Node &n) {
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
        const PersonChartBuilderItem &p = m_snapshot.persons[n.person];
        if (n.link) {
            auto *link = group->addNewSubObject<ChartCompositorLinkObject>(
                QStringLiteral("l") + QString::number(m_links++));
            link->setFrame(frameOf(n));
            link->setPersonUniqueID(p.uniqueID);
            link->setTargetObjectIdentifier(boxIdentifierForPerson(n.person));
            link->setLabel(p.fullName);
            link->setZOrder(1);
        } else if (!n.existingRoot) {
            auto *box = group->addNewSubObject<ChartCompositorPersonItemObject>(
                boxIdentifierForPerson(n.person));
            box->setFrame(frameOf(n));
            box->setPersonUniqueID(p.uniqueID);
            box->setGender(p.gender);
            box->setGeneration(generationSign * n.depth);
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
            if (spouseLine) {
                const QString partners = partnerNames(n.person);
                if (!partners.isEmpty())
                    lines << QStringLiteral("\u26AD ") + partners;
            }
            box->setTextLines(lines);
            ++m_personBoxes;
        }
        if (n.children.empty())
            continue;
        const QPointF from = edgeOf(n, 1);
        for (int c : n.children) {
            const QPointF to = edgeOf(nodes[size_t(c)], -1);
            auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
            if (options.horizontal) {
                const double mid = (from.x() + to.x()) / 2;
                line->setPoints({from, QPointF(mid, from.y()), QPointF(mid, to.y()), to});
            } else {
                const double mid = (from.y() + to.y()) / 2;
                line->setPoints({from, QPointF(from.x(), mid), QPointF(to.x(), mid), to});
            }
        }
    }
    m_rootPlaced = true;
    return true;
}
