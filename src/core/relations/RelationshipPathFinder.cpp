/*
 * Works out how persons are related through parent, child and partner links, and puts the relation
 * into words. pathsBetween() searches breadth first for the shortest ways between two persons;
 * relativesOfPerson() starts from one person and collects blood relatives first, then relatives by
 * marriage. A blood relation comes down to two numbers, the generations up to a common ancestor
 * and down again, which kinshipNameForGenerations() names. kinshipNameForPath() reduces a path to
 * these numbers and adds the wording for partner links at its ends. The words come from the
 * LocalizationManager, and the searches keep their state in local variables only.
 */
#include "RelationshipPathFinder.h"

#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/reports/LocalizationManager.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <deque>
#include <functional>

namespace {

// The gendered form of a kinship word: keys end in "_m", "_f" or "_u".
QString gendered(const LocalizationManager *m, const QString &base, int gender)
{
    // Any gender other than male or female takes "_u", so each base word needs all three keys:
    // "Parent" for a woman looks up "Kinship_Parent_f".
    const char *suffix = gender == Person::Male ? "_m" : (gender == Person::Female ? "_f" : "_u");
    return m->string(QStringLiteral("Kinship_") + base + QLatin1String(suffix));
}

QString ordinal(const LocalizationManager *m, int n)
{
    // The first ten ordinals have texts of their own; other numbers are put into a general
    // pattern.
    if (n >= 1 && n <= 10)
        return m->string(QStringLiteral("Kinship_Ordinal_%1").arg(n));
    return m->string(QStringLiteral("Kinship_Ordinal_N")).arg(n);
}

// "great-" repeated, then "3rd great-" and so on.
QString withGreats(const LocalizationManager *m, int greats, const QString &word)
{
    // Callers pass the generations less two, so a grandparent (2 up) has 0 greats and keeps the
    // plain word, 4 up repeats "great-" twice, and 5 up is the first to use the ordinal.
    if (greats <= 0)
        return word;
    if (greats <= 2)
        return m->string(QStringLiteral("Kinship_Great")).repeated(greats) + word;
    return m->string(QStringLiteral("Kinship_NthGreat")).arg(ordinal(m, greats), word);
}

ObjectList parentsOf(const Person *p)
{
    return p->allParents();
}

bool sharesOnlyOneParent(const Person *a, const Person *b)
{
    const ObjectList pa = parentsOf(a), pb = parentsOf(b);
    int shared = 0;
    for (BaseObject *x : pa)
        if (std::find(pb.begin(), pb.end(), x) != pb.end())
            ++shared;
    // One shared parent makes half siblings only if at least one side has another parent recorded.
    // With {A, B} and {A} the answer is true; with {A} and {A} it is false, as nothing recorded
    // tells the two apart.
    return shared == 1 && (pa.size() > 1 || pb.size() > 1);
}

bool contains(const ObjectList &list, const BaseObject *object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

struct Neighbour
{
    RelationshipStep::Kind kind;
    Person *person;
};

// The order parents, children, partners also decides the order in which pathsBetween() finds
// paths, and so which ones remain when its cap cuts them off. The casts rely on these lists
// holding persons only.
std::vector<Neighbour> neighbours(const Person *p, bool bloodlinesOnly)
{
    std::vector<Neighbour> out;
    for (BaseObject *x : p->allParents())
        out.push_back({RelationshipStep::ToParent, static_cast<Person *>(x)});
    for (BaseObject *x : p->allChildren())
        out.push_back({RelationshipStep::ToChild, static_cast<Person *>(x)});
    if (!bloodlinesOnly)
        for (BaseObject *x : p->allPartners())
            out.push_back({RelationshipStep::ToPartner, static_cast<Person *>(x)});
    return out;
}

} // namespace

QString RelationshipPathFinder::kinshipNameForGenerations(int up, int down, int gender, bool half,
                                                          const LocalizationManager *m)
{
    if (up == 0 && down == 0)
        return gendered(m, QStringLiteral("Self"), gender);
    if (down == 0) {
        if (up == 1)
            return gendered(m, QStringLiteral("Parent"), gender);
        // From here on up is at least 2, so the number of greats cannot be negative.
        return withGreats(m, up - 2, gendered(m, QStringLiteral("Grandparent"), gender));
    }
    if (up == 0) {
        if (down == 1)
            return gendered(m, QStringLiteral("Child"), gender);
        return withGreats(m, down - 2, gendered(m, QStringLiteral("Grandchild"), gender));
    }
    if (up == 1 && down == 1)
        return half ? gendered(m, QStringLiteral("HalfSibling"), gender)
                    : gendered(m, QStringLiteral("Sibling"), gender);
    // down is at least 2 here, since siblings were answered above: 1 up and 2 down is a nephew or
    // niece, 1 up and 3 down has one "great-".
    if (up == 1)
        return withGreats(m, down - 2, gendered(m, QStringLiteral("NephewNiece"), gender));
    if (down == 1)
        return withGreats(m, up - 2, gendered(m, QStringLiteral("UncleAunt"), gender));
    // Both numbers are at least 2 here. 2 up and 2 down gives degree 1, removed 0: a first cousin.
    // 2 up and 4 down gives degree 1, removed 2. The name does not tell which side is the older
    // one, and neither gender nor half changes it.
    const int degree = std::min(up, down) - 1;
    const int removed = std::abs(up - down);
    const QString cousin = m->string(QStringLiteral("Kinship_Cousin")).arg(ordinal(m, degree));
    if (removed == 0)
        return cousin;
    const QString times = removed <= 2 ? m->string(QStringLiteral("Kinship_Removed_%1").arg(removed))
                                       : m->string(QStringLiteral("Kinship_Removed_N")).arg(removed);
    return m->string(QStringLiteral("Kinship_CousinRemoved")).arg(cousin, times);
}

QString RelationshipPathFinder::kinshipNameForPath(const RelationshipPath &path,
                                                   const LocalizationManager *m)
{
    const Person *end = path.end();
    if (!end || path.steps.empty())
        return {};
    const int gender = end->gender();
    using K = RelationshipStep::Kind;
    // The blood part: parents up, then children down, with at most one partner link at either
    // end.
    size_t first = 0, last = path.steps.size();
    const bool partnerFirst = path.steps.front().kind == K::ToPartner;
    // The size check keeps a path of a single partner link from being counted at both ends.
    const bool partnerLast = path.steps.size() > 1 && path.steps.back().kind == K::ToPartner;
    if (partnerFirst)
        ++first;
    if (partnerLast)
        --last;
    int up = 0, down = 0;
    bool canonical = true;
    // Going up is allowed only before the first step down. A child followed by that child's other
    // parent, or a partner link in the middle, has no up and down numbers and is named just
    // "relative".
    for (size_t i = first; i < last; ++i) {
        const K kind = path.steps[i].kind;
        if (kind == K::ToParent && down == 0)
            ++up;
        else if (kind == K::ToChild)
            ++down;
        else
            canonical = false;
    }
    if (!canonical)
        return m->string(QStringLiteral("Kinship_Relative"));
    const Person *bloodStart = partnerFirst ? path.steps.front().person : path.start;
    // With a partner link at the end, the blood part ends one person earlier. last is at least 1
    // in that case, so the index is valid.
    const Person *bloodEnd = partnerLast ? path.steps[last - 1].person : end;
    const bool half = up == 1 && down == 1 && sharesOnlyOneParent(bloodStart, bloodEnd);
    // Has to come before the branch for relatives of a partner: up and down are both 0 here, which
    // would be worded as the partner's "self".
    if (path.steps.size() == 1 && partnerFirst)
        return gendered(m, QStringLiteral("Partner"), gender);
    if (!partnerFirst && !partnerLast)
        return kinshipNameForGenerations(up, down, gender, half, m);
    if (partnerFirst && !partnerLast) {
        // Relatives of a partner.
        if (up == 1 && down == 0)
            return gendered(m, QStringLiteral("ParentInLaw"), gender);
        if (up == 1 && down == 1)
            return gendered(m, QStringLiteral("SiblingInLaw"), gender);
        // A partner's child may be the start's own child as well, and is then called simply a
        // child.
        if (up == 0 && down == 1)
            return contains(path.start->allChildren(), end)
                       ? gendered(m, QStringLiteral("Child"), gender)
                       : gendered(m, QStringLiteral("StepChild"), gender);
        // Two genders play a part: the relation takes that of the end person, the word for the
        // partner that of the partner. A partner's grandmother has 2 up and 0 down.
        return m->string(QStringLiteral("Kinship_OfPartner"))
            .arg(kinshipNameForGenerations(up, down, gender, half, m),
                 gendered(m, QStringLiteral("Partner"), path.steps.front().person->gender()));
    }
    if (!partnerFirst && partnerLast) {
        // Partners of blood relatives.
        if (up == 0 && down == 1)
            return gendered(m, QStringLiteral("ChildInLaw"), gender);
        if (up == 1 && down == 1)
            return gendered(m, QStringLiteral("SiblingInLaw"), gender);
        // A parent's partner is often the other parent, so the start's own parents are looked up
        // before the word for a step-parent is used.
        if (up == 1 && down == 0)
            return contains(path.start->allParents(), end)
                       ? gendered(m, QStringLiteral("Parent"), gender)
                       : gendered(m, QStringLiteral("StepParent"), gender);
        // The word follows the gender of the person who married in: an aunt's husband (2 up, 1
        // down) gets the male form, marked as by marriage.
        if (down == 1 && up >= 2)
            return m->string(QStringLiteral("Kinship_ByMarriage"))
                .arg(withGreats(m, up - 2, gendered(m, QStringLiteral("UncleAunt"), gender)));
        // The remaining cases, such as a cousin's or a grandchild's partner, are described through
        // the blood relative, whose own gender shapes the inner name.
        return m->string(QStringLiteral("Kinship_PartnerOf"))
            .arg(gendered(m, QStringLiteral("Partner"), gender),
                 kinshipNameForGenerations(up, down, bloodEnd->gender(), half, m));
    }
    // Reached with partner links at both ends, for instance the partner of a partner's sibling.
    return m->string(QStringLiteral("Kinship_RelativeByMarriage"));
}

// Answers no path for a missing person, for a person and themselves, or for a cap of 0 or less.
// Without a manager the paths are still found, but their names stay empty.
std::vector<RelationshipPath> RelationshipPathFinder::pathsBetween(Person *start, Person *target,
                                                                   bool bloodlinesOnly,
                                                                   const LocalizationManager *manager,
                                                                   int maximumPaths)
{
    std::vector<RelationshipPath> paths;
    if (!start || !target || start == target || maximumPaths <= 0)
        return paths;
    // Breadth first from the start, keeping every predecessor on a shortest way, up to the
    // target's layer. Blood lines go up to a common ancestor and then only down, so there a
    // person is met in two phases (still rising, or already descending).
    using Node = std::pair<Person *, int>;
    struct Visit
    {
        // depth is the number of links from the start. from holds each predecessor one layer
        // nearer, with the kind of link that leads from it to this node.
        int depth;
        std::vector<std::pair<Node, RelationshipStep::Kind>> from;
    };
    QHash<Node, Visit> visits;
    const Node origin{start, 0};
    visits.insert(origin, {0, {}});
    std::deque<Node> queue{origin};
    int targetDepth = -1;
    std::vector<Node> targets;
    while (!queue.empty()) {
        const Node node = queue.front();
        queue.pop_front();
        const int depth = visits.value(node).depth;
        // The queue is in order of depth, so at this point the whole layer before the target has
        // been expanded and each shortest way into the target is recorded. Stopping at the first
        // sight of the target would lose the others.
        if (targetDepth >= 0 && depth >= targetDepth)
            break;
        for (const Neighbour &n : neighbours(node.first, bloodlinesOnly)) {
            int phase = 0;
            if (bloodlinesOnly) {
                // Having gone down once, a blood line must not rise again, or it would lead from a
                // person through a child to the child's other parent.
                if (n.kind == RelationshipStep::ToParent && node.second == 1)
                    continue;
                // The first step down switches to phase 1, which then stays. Without blood lines
                // the phase remains 0 and each person has one node.
                phase = n.kind == RelationshipStep::ToChild ? 1 : node.second;
            }
            const Node next{n.person, phase};
            auto it = visits.find(next);
            if (it == visits.end()) {
                visits.insert(next, {depth + 1, {{node, n.kind}}});
                // The target is not queued, as no shortest path goes on through it. In blood line
                // mode it can be reached in both phases at the same depth, hence a list of
                // targets.
                if (n.person == target) {
                    targetDepth = depth + 1;
                    targets.push_back(next);
                } else {
                    queue.push_back(next);
                }
            } else if (it->depth == depth + 1) {
                // Another way of the same length adds a predecessor; longer ways are ignored. Two
                // parents leading to the same sibling thus give two paths.
                it->from.push_back({node, n.kind});
            }
        }
    }
    if (targetDepth < 0)
        return paths;
    // Every shortest path, walked back from the target, until the cap.
    std::vector<RelationshipStep> reversed;
    // Recursion ends because each predecessor lies one layer nearer to the start. reversed holds
    // the steps from the target back to the current node.
    std::function<void(const Node &)> walk = [&](const Node &node) {
        if (int(paths.size()) >= maximumPaths)
            return;
        if (node == origin) {
            RelationshipPath path;
            path.start = start;
            // The steps were gathered from the target backwards, so they are turned round to run
            // from the start.
            path.steps.assign(reversed.rbegin(), reversed.rend());
            path.kinshipName = manager ? kinshipNameForPath(path, manager) : QString();
            paths.push_back(std::move(path));
            return;
        }
        for (const auto &[previous, kind] : visits.value(node).from) {
            // A step names the person it arrives at, here node, and not the one it leaves. It is
            // removed again after the call so that the next predecessor starts from the same tail.
            reversed.push_back({kind, node.first});
            walk(previous);
            reversed.pop_back();
        }
    };
    for (const Node &node : targets)
        walk(node);
    return paths;
}

// Answers an empty list for a null person. The manager must not be null, since a name is made for
// each relative. Blood relatives from the first walk come first in the result, then what the
// partner links add.
std::vector<KinshipRelative> RelationshipPathFinder::relativesOfPerson(Person *person,
                                                                       int generations,
                                                                       const LocalizationManager *m)
{
    std::vector<KinshipRelative> out;
    if (!person)
        return out;
    generations = std::clamp(generations, 1, 30);
    // Ancestors with their nearest generation.
    std::vector<std::pair<Person *, int>> ancestors{{person, 0}};
    QHash<Person *, int> upOf{{person, 0}};
    for (size_t i = 0; i < ancestors.size(); ++i) {
        // Taken as a copy, because push_back below may move the vector's storage. The walk down
        // does the same with its layer.
        const auto [p, a] = ancestors[i];
        if (a >= generations)
            continue;
        for (BaseObject *x : p->allParents()) {
            auto *parent = static_cast<Person *>(x);
            // An ancestor reached along several lines is kept once, with the smallest generation,
            // since the walk goes in order of generations.
            if (!upOf.contains(parent)) {
                upOf.insert(parent, a + 1);
                ancestors.push_back({parent, a + 1});
            }
        }
    }
    // Down from each ancestor, nearest first; the first time a person is met is the nearest
    // relationship (ancestors come in order of generations).
    QHash<Person *, std::pair<int, int>> best;
    std::vector<Person *> found;
    for (const auto &[ancestor, a] : ancestors) {
        std::vector<std::pair<Person *, int>> layer{{ancestor, 0}};
        // Kept per ancestor, not for the whole walk: another ancestor must be able to reach the
        // same person again and offer a shorter relation.
        QSet<Person *> seenHere{ancestor};
        for (size_t i = 0; i < layer.size(); ++i) {
            const auto [p, b] = layer[i];
            auto known = best.find(p);
            if (known == best.end()) {
                best.insert(p, {a, b});
                // A person enters found once, at the first meeting, while best may still change.
                // Someone met as 1 up and 4 down (5 links) becomes 2 up and 2 down (4 links) if a
                // later ancestor shows that. The person searched for stays at 0 and 0, though each
                // parent leads back to them as 1 and 1.
                found.push_back(p);
            } else if (a + b < known->first + known->second
                       || (a + b == known->first + known->second && a < known->first)) {
                *known = {a, b};
            }
            if (b >= generations)
                continue;
            for (BaseObject *x : p->allChildren()) {
                auto *child = static_cast<Person *>(x);
                if (!seenHere.contains(child)) {
                    seenHere.insert(child);
                    layer.push_back({child, b + 1});
                }
            }
        }
    }
    QSet<Person *> blood;
    for (Person *p : found) {
        blood.insert(p);
        if (p == person)
            continue;
        const auto [a, b] = best.value(p);
        KinshipRelative r;
        r.person = p;
        r.up = a;
        r.down = b;
        r.half = a == 1 && b == 1 && sharesOnlyOneParent(person, p);
        r.kinshipName = kinshipNameForGenerations(a, b, p->gender(), r.half, m);
        out.push_back(r);
    }
    // A relative by marriage may also be a blood relative from beyond the generations walked
    // above: the blood relation is preferred and named instead. Ancestors of the person over
    // all generations, nearest first, answer it.
    QHash<Person *, int> allUp;
    const auto bloodRelation = [&](Person *other) -> std::optional<std::pair<int, int>> {
        // Built on the first call and reused for later ones. It is never empty afterwards, as it
        // holds at least the person. upOf cannot serve here because it stops at the requested
        // generations.
        if (allUp.isEmpty()) {
            std::vector<Person *> queue{person};
            allUp.insert(person, 0);
            for (size_t i = 0; i < queue.size(); ++i) {
                const int up = allUp.value(queue[i]);
                if (up >= MaximumBloodGenerations)
                    continue;
                for (BaseObject *x : queue[i]->allParents())
                    if (auto *parent = static_cast<Person *>(x); !allUp.contains(parent)) {
                        allUp.insert(parent, up + 1);
                        queue.push_back(parent);
                    }
            }
        }
        std::optional<std::pair<int, int>> nearest;
        QHash<Person *, int> downOf{{other, 0}};
        std::vector<Person *> queue{other};
        for (size_t i = 0; i < queue.size(); ++i) {
            const int down = downOf.value(queue[i]);
            // Everyone above the other person who is also above, or is, the person is a common
            // ancestor. The smallest sum of links wins, and on a tie the fewer steps up: with 2
            // generations requested, a shared great-grandparent still gives 3 up and 3 down, a
            // second cousin.
            if (auto it = allUp.constFind(queue[i]); it != allUp.constEnd()) {
                const std::pair<int, int> candidate{*it, down};
                if (!nearest || candidate.first + candidate.second < nearest->first + nearest->second
                    || (candidate.first + candidate.second == nearest->first + nearest->second
                        && candidate.first < nearest->first))
                    nearest = candidate;
            }
            if (down >= MaximumBloodGenerations)
                continue;
            for (BaseObject *x : queue[i]->allParents())
                if (auto *parent = static_cast<Person *>(x); !downOf.contains(parent)) {
                    downOf.insert(parent, down + 1);
                    queue.push_back(parent);
                }
        }
        return nearest;
    };
    // Relatives by marriage, each named through its path. A partner who is also a blood
    // relative is listed as partner too.
    QSet<Person *> byMarriage;
    // The first path that reaches someone gives them their name, so the order of the calls below
    // matters. Paths back to the person are dropped, as are those to known blood relatives, unless
    // it is the person's own partner.
    auto addPath = [&](std::vector<RelationshipStep> steps) {
        Person *end = steps.back().person;
        const bool ownPartner = steps.size() == 1 && steps.front().kind == RelationshipStep::Kind::ToPartner;
        if (end == person || byMarriage.contains(end) || (blood.contains(end) && !ownPartner))
            return;
        if (!blood.contains(end)) {
            if (const auto relation = bloodRelation(end)) {
                // Recorded as blood from now on, so that further paths to the same person do not
                // list them again.
                blood.insert(end);
                KinshipRelative r;
                r.person = end;
                r.up = relation->first;
                r.down = relation->second;
                r.half = r.up == 1 && r.down == 1 && sharesOnlyOneParent(person, end);
                r.kinshipName = kinshipNameForGenerations(r.up, r.down, end->gender(), r.half, m);
                out.push_back(r);
                // An own partner goes on and gets a second entry, by marriage; others are listed
                // by blood only.
                if (!ownPartner)
                    return;
            }
        }
        byMarriage.insert(end);
        RelationshipPath path{person, std::move(steps), {}};
        KinshipRelative r;
        r.person = end;
        r.kind = KinshipRelative::ByMarriage;
        r.kinshipName = kinshipNameForPath(path, m);
        out.push_back(r);
    };
    using K = RelationshipStep::Kind;
    for (BaseObject *x : person->allPartners()) {
        auto *partner = static_cast<Person *>(x);
        // Comes before the partner's family, so that the partner is named as partner and not
        // through a longer path.
        addPath({{K::ToPartner, partner}});
        for (BaseObject *y : partner->allParents()) {
            auto *parent = static_cast<Person *>(y);
            addPath({{K::ToPartner, partner}, {K::ToParent, parent}});
            for (BaseObject *z : parent->allChildren())
                if (z != partner)
                    addPath({{K::ToPartner, partner}, {K::ToParent, parent},
                             {K::ToChild, static_cast<Person *>(z)}});
        }
        // Children shared with the partner are already among the blood relatives and are passed
        // over, which leaves the step-children.
        for (BaseObject *y : partner->allChildren())
            addPath({{K::ToPartner, partner}, {K::ToChild, static_cast<Person *>(y)}});
    }
    for (Person *relative : found) {
        const auto [a, b] = best.value(relative);
        // Only partners of children, siblings, parents, and uncles or aunts of any "great-" degree
        // are listed; those of cousins, grandchildren or nephews are not.
        const bool wanted = (a == 0 && b == 1) || (a == 1 && b == 1) || (a == 1 && b == 0)
                            || (b == 1 && a >= 2);
        if (!wanted || relative == person)
            continue;
        std::vector<RelationshipStep> steps;
        // Naming needs only the kinds of the blood links and their last person, so the blood
        // part is written with the relative standing in for the persons between.
        for (int i = 0; i < a; ++i)
            steps.push_back({K::ToParent, relative});
        for (int i = 0; i < b; ++i)
            steps.push_back({K::ToChild, relative});
        for (BaseObject *x : relative->allPartners()) {
            auto *partner = static_cast<Person *>(x);
            // Each partner gets a copy, as a relative may have several and the blood steps are
            // needed again for the next one.
            std::vector<RelationshipStep> withPartner = steps;
            withPartner.push_back({K::ToPartner, partner});
            addPath(std::move(withPartner));
        }
    }
    return out;
}
