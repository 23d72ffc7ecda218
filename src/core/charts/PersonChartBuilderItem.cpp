/*
 * Copies the part of the family tree around one person into flat lists of persons and families
 * that refer to each other by index. A Gatherer maps each model object to its index, so that an
 * object met on several paths is stored once. The gathering goes upwards, then optionally over the
 * root's siblings, then downwards, and the later passes add to the links the earlier ones made.
 */
#include "PersonChartBuilderItem.h"

#include "core/dates/DateParser.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"

#include <deque>

namespace {

QString placeOf(const Event *event)
{
    // No event and no assigned place both give an empty string.
    if (!event)
        return {};
    if (auto *place = static_cast<const Place *>(event->assignedPlace()))
        return place->placeName();
    return {};
}

struct Gatherer
{
    PersonChartBuilderSnapshot snapshot;
    QHash<const BaseObject *, int> personIndex;
    QHash<const BaseObject *, int> familyIndex;
    // Persons whose families were already walked upwards / downwards.
    QVector<bool> walkedUp, walkedDown;

    // Returns the index of a person, storing them on the first meeting. The two walked lists grow
    // along with snapshot.persons, so one index serves all three.
    int person(Person *p)
    {
        auto it = personIndex.constFind(p);
        if (it != personIndex.constEnd())
            return *it;
        PersonChartBuilderItem item = PersonChartBuilderItem::fromPerson(p);
        const int index = int(snapshot.persons.size());
        snapshot.persons.push_back(std::move(item));
        walkedUp.push_back(false);
        walkedDown.push_back(false);
        personIndex.insert(p, index);
        return index;
    }

    // The family with its partners (not its children; those are added when walked down).
    int family(Family *f, bool *isNew)
    {
        auto it = familyIndex.constFind(f);
        *isNew = it == familyIndex.constEnd();
        if (!*isNew)
            return *it;
        const int index = int(snapshot.families.size());
        snapshot.families.push_back({});
        const Event *divorce =
            f->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Divorce"));
        // A divorce event that is asserted not to have happened does not count.
        snapshot.families[index].divorced = divorce && !divorce->isAssertedNotToHaveHappened();
        familyIndex.insert(f, index);
        if (Person *man = f->man()) {
            const int m = person(man);
            snapshot.families[index].man = m;
            // Reached only when the family is new, so a family is not listed twice for a partner.
            snapshot.persons[m].ownFamilies.push_back(index);
        }
        if (Person *woman = f->woman()) {
            const int w = person(woman);
            snapshot.families[index].woman = w;
            snapshot.persons[w].ownFamilies.push_back(index);
        }
        return index;
    }
};

} // namespace

PersonChartBuilderItem PersonChartBuilderItem::fromPerson(const Person *p)
{
    PersonChartBuilderItem item;
    item.uniqueID = p->uniqueID();
    item.fullName = p->fullName();
    item.birthDate = DateParser::displayStringForDateString(p->cachedBirthDate());
    item.deathDate = DateParser::displayStringForDateString(p->cachedDeathDate());
    item.birthPlace = placeOf(p->birthEvent());
    const Event *death = p->deathEvent();
    item.deathPlace = placeOf(death);
    // The event alone decides, so a death without a known date or place still counts.
    item.deceased = death != nullptr;
    item.gender = p->gender();
    return item;
}

// A negative number of generations means no limit, and 0 skips that direction. A null root gives
// an empty snapshot.
PersonChartBuilderSnapshot PersonChartBuilderSnapshot::gather(Person *root, int ancestorGenerations,
                                                              int descendantGenerations,
                                                              bool siblings)
{
    Gatherer g;
    if (!root)
        return {};
    // The first person stored, so the root has index 0.
    g.snapshot.rootPerson = g.person(root);

    // Upwards: breadth first, so that a person reached on a shorter line is walked with the
    // larger number of generations left.
    std::deque<std::pair<Person *, int>> up{{root, 0}};
    while (!up.empty()) {
        auto [p, depth] = up.front();
        up.pop_front();
        const int pi = g.person(p);
        if (g.walkedUp[pi] || (ancestorGenerations >= 0 && depth >= ancestorGenerations))
            continue;
        // Apart from saving work, the mark ends the walk when the data loops back to a person,
        // even without a limit on generations.
        g.walkedUp[pi] = true;
        for (BaseObject *o : p->familiesWithPersonAsChild()) {
            auto *f = static_cast<Family *>(o);
            bool isNew = false;
            const int fi = g.family(f, &isNew);
            // Only the child on the line walked is linked here, so a family's list of children may
            // be incomplete after this pass.
            if (!g.snapshot.persons[pi].parentFamilies.contains(fi)) {
                g.snapshot.persons[pi].parentFamilies.push_back(fi);
                g.snapshot.families[fi].children.push_back(pi);
            }
            if (Person *man = f->man())
                up.push_back({man, depth + 1});
            if (Person *woman = f->woman())
                up.push_back({woman, depth + 1});
        }
    }

    // Only the root's brothers and sisters are added, not those of the ancestors.
    if (siblings && ancestorGenerations != 0) {
        for (BaseObject *o : root->familiesWithPersonAsChild()) {
            bool isNew = false;
            const int fi = g.family(static_cast<Family *>(o), &isNew);
            // The children in the family's order, so that elder siblings come first.
            QVector<int> ordered;
            for (BaseObject *c : static_cast<Family *>(o)->children()) {
                auto *child = static_cast<Person *>(c);
                const int ci = g.person(child);
                ordered.push_back(ci);
                // The upward pass has already linked the root to this family.
                if (g.snapshot.persons[ci].parentFamilies.contains(fi))
                    continue;
                g.snapshot.persons[ci].parentFamilies.push_back(fi);
                // Brings in the siblings' partners, but not their children.
                for (BaseObject *own : child->familiesWithPersonAsParent())
                    g.family(static_cast<Family *>(own), &isNew);
            }
            // Replaces the partial list from the upward pass. The root is in the new list as one
            // of the family's children.
            g.snapshot.families[fi].children = ordered;
        }
    }

    // Downwards: each family's children in their order; partners come with the family.
    std::deque<std::pair<Person *, int>> down{{root, 0}};
    while (!down.empty()) {
        auto [p, depth] = down.front();
        down.pop_front();
        const int pi = g.person(p);
        if (g.walkedDown[pi] || (descendantGenerations >= 0 && depth >= descendantGenerations))
            continue;
        g.walkedDown[pi] = true;
        for (BaseObject *o : p->familiesWithPersonAsParent()) {
            auto *f = static_cast<Family *>(o);
            bool isNew = false;
            const int fi = g.family(f, &isNew);
            for (BaseObject *c : f->children()) {
                auto *child = static_cast<Person *>(c);
                const int ci = g.person(child);
                // The family may already hold this child from an earlier pass or from a walk
                // through the other partner.
                if (!g.snapshot.families[fi].children.contains(ci)) {
                    g.snapshot.families[fi].children.push_back(ci);
                    g.snapshot.persons[ci].parentFamilies.push_back(fi);
                }
                // With a limit of 2, grandchildren are stored and queued at depth 2, but their own
                // families are not walked.
                down.push_back({child, depth + 1});
            }
        }
    }
    // A member of a local object is not moved implicitly on return; without std::move the snapshot
    // would be copied.
    return std::move(g.snapshot);
}
