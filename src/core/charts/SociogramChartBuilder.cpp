/*
 * Draws a person's associations as a network on circles. gatherSnapshot walks the associations
 * breadth first, copying each new person and noting each association as a pair of person indexes
 * with a label. layOut derives the circles from those pairs, which works because they stay in the
 * order they were found. It then spreads the persons of each circle evenly and adds lines, labels
 * and boxes.
 */
#include "SociogramChartBuilder.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorShapeObject.h"
#include "ChartCompositorTextObject.h"
#include "SociogramChartBuilderConfiguration.h"

#include "core/model/Person.h"

#include "platform/L10n.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {
constexpr double BoxWidth = 170, BoxHeight = 56, RingStep = 280;

// The relation's own description wins over the name of its type. An empty result makes layOut draw
// the line without a label.
QString relationLabel(const BaseObject *relation)
{
    const QString description = relation->value(QStringLiteral("relationDescription")).toString();
    if (!description.isEmpty())
        return description;
    if (const BaseObject *type = relation->toOne(QStringLiteral("conclusionType")))
        return type->value(QStringLiteral("localizedTypeNameStringForDisplay")).toString();
    return {};
}
} // namespace

QString SociogramChartBuilder::configurationClassName() const
{
    return SociogramChartBuilderConfiguration::ClassName;
}

// The labels that layOut puts on the lines are text objects, hence the extra class.
QStringList SociogramChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    return BasePersonBasedChartBuilder::itemClassesBuilderIsGoingToUse()
           << QStringLiteral("ChartCompositorTextObject");
}

bool SociogramChartBuilder::gatherSnapshot(Person *person, ManagedObjectContext *, PersonBuildInput &input,
                                           Error *) const
{
    using C = SociogramChartBuilderConfiguration;
    // Stored values are forced into range, so 0 associates becomes 1 and 9 levels become
    // HardMaximumLevels.
    const int maximum = std::clamp(intValue(C::MaximumAssociatesKey, 30), 1, C::HardMaximumAssociates);
    const int levels = std::clamp(intValue(C::AssociateLevelsKey, 2), 1, C::HardMaximumLevels);
    QHash<const Person *, int> index;
    std::vector<int> level;
    // Persons and levels grow together, and order gets the same person right after, so one index
    // fits all three.
    auto add = [&](Person *p, int l) {
        index.insert(p, int(input.snapshot.persons.size()));
        input.snapshot.persons.push_back(PersonChartBuilderItem::fromPerson(p));
        level.push_back(l);
    };
    add(person, 0);
    input.snapshot.rootPerson = 0;
    std::vector<Person *> order{person};
    QSet<const BaseObject *> relationsSeen;
    // Breadth first over the associations in both directions, up to the levels and the
    // number of associates.
    for (size_t i = 0; i < order.size(); ++i) {
        // The walk goes by index because order grows inside the loop, which could invalidate
        // iterators.
        Person *p = order[i];
        const int from = index.value(p);
        for (const auto &[key, otherKey] : {std::pair{QStringLiteral("associateRelations"), QStringLiteral("associatePerson")},
                                            std::pair{QStringLiteral("associatedByRelations"), QStringLiteral("person")}}) {
            for (BaseObject *relation : p->toMany(key)) {
                auto *other = static_cast<Person *>(relation->toOne(otherKey));
                // An association can be met from both of its ends; the set keeps it to one line in
                // the chart.
                if (!other || relation->isDeleted() || other->isDeleted() || relationsSeen.contains(relation))
                    continue;
                auto it = index.constFind(other);
                if (it == index.constEnd()) {
                    // Only new persons are held back: someone on the last level still gets lines
                    // to persons already in the chart. The root is not counted, so a maximum of 30
                    // allows 31 boxes.
                    if (level[size_t(from)] >= levels || int(order.size()) - 1 >= maximum)
                        continue;
                    add(other, level[size_t(from)] + 1);
                    order.push_back(other);
                    // Looked up again, as the iterator from before the insertion still means "not
                    // found".
                    it = index.constFind(other);
                }
                relationsSeen.insert(relation);
                input.relations.push_back({from, *it, relationLabel(relation)});
            }
        }
    }
    if (order.size() == 1)
        input.message = L10n::core(QStringLiteral("_SociogramChart_NoAssociates"), QStringLiteral("CoreCharts"));
    return true;
}

bool SociogramChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                   ChartCompositorGroupObject *group) const
{
    const auto &persons = input.snapshot.persons;
    if (persons.isEmpty())
        return true;
    // The ring of every person: one more than the person who led to them.
    std::vector<int> ring(size_t(persons.size()), -1);
    // The first relation leading to a person is the one that brought them in, and its starting
    // person was reached by an earlier one. One pass in order therefore finds each ring; sorting
    // the relations would break this.
    ring[0] = 0;
    for (const auto &relation : input.relations)
        if (ring[size_t(relation.to)] < 0)
            ring[size_t(relation.to)] = ring[size_t(relation.from)] + 1;
    std::vector<std::vector<int>> rings;
    for (int i = 0; i < persons.size(); ++i) {
        const size_t r = size_t(std::max(0, ring[size_t(i)]));
        if (rings.size() <= r)
            rings.resize(r + 1);
        rings[r].push_back(i);
    }
    std::vector<QPointF> centres(size_t(persons.size()));
    double radius = 0;
    // Index 0 keeps its default centre (0,0). A circle lies at least RingStep outside the previous
    // one and further if crowded: 30 persons on the first need 30 * 194 / 2π, about 926, instead
    // of 280, which puts the second at 1206 or more.
    for (size_t r = 1; r < rings.size(); ++r) {
        const double count = double(rings[r].size());
        // Far enough out for the boxes to stand side by side along the circle.
        radius = std::max(radius + RingStep, count * (BoxWidth + 24) / (2 * M_PI));
        for (size_t k = 0; k < rings[r].size(); ++k) {
            // Starts at the top. Odd circles are turned by half a place, so equally filled
            // neighbours do not line up: 4 persons on the first circle begin at -45 degrees, on
            // the second at -90.
            const double angle = -M_PI / 2 + 2 * M_PI * (double(k) + 0.5 * (r % 2)) / count;
            centres[size_t(rings[r][k])] = QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
    }
    for (const auto &relation : input.relations) {
        const QPointF a = centres[size_t(relation.from)], b = centres[size_t(relation.to)];
        auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
        line->setZOrder(-1);
        line->setPoints({a, b});
        if (relation.label.isEmpty())
            continue;
        const QPointF middle = (a + b) / 2;
        auto *label = group->addNewSubObject<ChartCompositorTextObject>(relation.label);
        label->setFrame(QRectF(middle.x() - 80, middle.y() - 9, 160, 18));
        label->setAlignment(Qt::AlignCenter);
        label->setFontScale(0.8);
        label->setSecondary(true);
        label->setZOrder(0.5);
    }
    for (int i = 0; i < persons.size(); ++i) {
        // Cancellation is asked for at the first person and then at every 256th; false tells the
        // caller that the layout is incomplete.
        if (i % 256 == 0 && layout.isCancelled())
            return false;
        const QPointF c = centres[size_t(i)];
        layout.placePerson(i, QRectF(c.x() - BoxWidth / 2, c.y() - BoxHeight / 2, BoxWidth, BoxHeight),
                           ring[size_t(i)], input.options, group);
    }
    return true;
}
