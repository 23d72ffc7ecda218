/*
 * Builds the list of persons around one main person, going up through ancestors or down through
 * descendants, optionally widened by siblings, partners or relatives within a number of steps. A
 * breadth-first walk over family links yields the direct line, and recompute() appends the wider
 * circles behind it, relying on list positions to tell them apart. Setters store an option,
 * announce its key and call recompute(), which replaces the selection and then informs the
 * delegate. The static walks return a direct line without touching controller state.
 */
#include "PersonRelativesSelectionController.h"

#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QSet>

namespace {

// The family links of persons, looked up once per walk instead of by key for every step.
struct FamilyLinks
{
    const RelationshipDescription *childFamilies = nullptr;
    const RelationshipDescription *familiesAsMan = nullptr;
    const RelationshipDescription *familiesAsWoman = nullptr;
    const RelationshipDescription *man = nullptr;
    const RelationshipDescription *woman = nullptr;
    const RelationshipDescription *children = nullptr;

    static const FamilyLinks &instance()
    {
        // Filled on the first call and kept for the life of the process. The schema must hold the
        // Person and Family entities by then, as both are dereferenced here.
        static const FamilyLinks links = [] {
            FamilyLinks l;
            const ModelSchema &schema = ModelSchema::instance();
            const EntityDescription *person = schema.entity(QStringLiteral("Person"));
            const EntityDescription *family = schema.entity(QStringLiteral("Family"));
            l.childFamilies = person->relationship(QStringLiteral("childFamilies"));
            l.familiesAsMan = person->relationship(QStringLiteral("familiesAsMan"));
            l.familiesAsWoman = person->relationship(QStringLiteral("familiesAsWoman"));
            l.man = family->relationship(QStringLiteral("man"));
            l.woman = family->relationship(QStringLiteral("woman"));
            l.children = family->relationship(QStringLiteral("children"));
            return l;
        }();
        return links;
    }

    // Nobody is filtered: a parent recorded in two of the person's child families is passed twice,
    // and callers drop repeats through their own seen sets.
    template <typename F> void forEachParent(BaseObject *person, F &&f) const
    {
        for (BaseObject *family : person->toMany(childFamilies)) {
            if (BaseObject *p = family->toOne(man))
                f(p);
            if (BaseObject *p = family->toOne(woman))
                f(p);
        }
    }
    // A person can stand on either side of a family, so both relationships are followed. The
    // man-side families come first, which fixes the order in which children reach the result.
    template <typename F> void forEachChild(BaseObject *person, F &&f) const
    {
        for (const RelationshipDescription *side : {familiesAsMan, familiesAsWoman})
            for (BaseObject *family : person->toMany(side))
                for (BaseObject *child : family->toMany(children))
                    f(child);
    }
    // A family with only one side filled gives no partner, though forEachChild() still finds its
    // children.
    template <typename F> void forEachPartner(BaseObject *person, F &&f) const
    {
        for (BaseObject *family : person->toMany(familiesAsMan))
            if (BaseObject *p = family->toOne(woman))
                f(p);
        for (BaseObject *family : person->toMany(familiesAsWoman))
            if (BaseObject *p = family->toOne(man))
                f(p);
    }
    // Sees only the person's own child families. A half-sibling recorded in another family of the
    // same parent is not visited, while a sibling sharing two child families is passed twice.
    template <typename F> void forEachSibling(BaseObject *person, F &&f) const
    {
        for (BaseObject *family : person->toMany(childFamilies))
            for (BaseObject *child : family->toMany(children))
                if (child != person)
                    f(child);
    }
};

// Walks from the start along one direction; the start comes first in the result.
// maxGenerations 0 walks every generation.
ObjectList directLine(Person *start, bool descendants, bool *reachedStartAgain,
                      int maxGenerations = 0)
{
    ObjectList line;
    // Reset before the null check, so the caller gets a definite answer even when there is no
    // start and the list is empty.
    if (reachedStartAgain)
        *reachedStartAgain = false;
    if (!start)
        return line;
    const FamilyLinks &links = FamilyLinks::instance();
    QSet<BaseObject *> seen;
    seen.insert(start);
    line.push_back(start);
    // Index just past the current generation. With two parents and maxGenerations 1, index 0 is
    // expanded and the list grows to 3; at index 1 the generation becomes 1 and the loop stops,
    // leaving the start and both parents.
    size_t generationEnd = 1;
    int generation = 0;
    // The list is also the work queue and grows during the loop, so it is read by index; push_back
    // could invalidate an iterator.
    for (size_t i = 0; i < line.size(); ++i) {
        if (i == generationEnd) {
            ++generation;
            generationEnd = line.size();
        }
        if (maxGenerations > 0 && generation >= maxGenerations)
            break;
        auto visit = [&](BaseObject *next) {
            // Must precede the seen check: the start is in seen from the outset, so a loop back to
            // it would go unreported. A limited walk reports only loops closed within the
            // generations it expands.
            if (next == start && reachedStartAgain)
                *reachedStartAgain = true;
            // A deleted person is not queued, so relatives reachable only through that person stay
            // out too. The seen check ends the walk when the family data forms a circle.
            if (next->isDeleted() || seen.contains(next))
                return;
            seen.insert(next);
            line.push_back(next);
        };
        if (descendants)
            links.forEachChild(line[i], visit);
        else
            links.forEachParent(line[i], visit);
    }
    return line;
}

QString relativesText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CorePersonRelativesSelection"));
}

} // namespace

// Any mode value other than AncestorsMode becomes DescendantsMode. The selection is computed at
// once, so it can be read before a setter is called.
PersonRelativesSelectionController::PersonRelativesSelectionController(
    Person *mainPerson, int personRelativesSelectionMode)
    : m_mainPerson(mainPerson)
    , m_mode(personRelativesSelectionMode == AncestorsMode ? AncestorsMode : DescendantsMode)
{
    recompute();
}

PersonRelativesSelectionController::~PersonRelativesSelectionController()
{
    teardown();
}

void PersonRelativesSelectionController::teardown()
{
    // recompute() skips a null delegate, so a later setter rebuilds the selection without calling
    // the old host.
    m_delegate = nullptr;
    removeAllObservers();
}

QStringList PersonRelativesSelectionController::localizedAncestorsModeNames()
{
    return {relativesText("_PersonRelativesSelection_AncestorsMode_AncestorsOnly"),
            relativesText("_PersonRelativesSelection_AncestorsMode_WithPartners"),
            relativesText("_PersonRelativesSelection_AncestorsMode_WithSiblings"),
            relativesText("_PersonRelativesSelection_AncestorsMode_WithSiblingsAndPartners"),
            relativesText("_PersonRelativesSelection_AncestorsMode_WithRelativesWithinSteps")};
}

QStringList PersonRelativesSelectionController::localizedDescendantsModeNames()
{
    return {relativesText("_PersonRelativesSelection_DescendantsMode_DescendantsOnly"),
            relativesText("_PersonRelativesSelection_DescendantsMode_WithPartners"),
            relativesText("_PersonRelativesSelection_DescendantsMode_WithRelativesWithinSteps")};
}

QString PersonRelativesSelectionController::attributedAncestorsModeHelpString()
{
    return relativesText("_PersonRelativesSelection_AncestorsModeHelp");
}

QString PersonRelativesSelectionController::attributedDescendantsModeHelpString()
{
    return relativesText("_PersonRelativesSelection_DescendantsModeHelp");
}

void PersonRelativesSelectionController::setAncestorsPartnerMode(int mode)
{
    // Out-of-range modes are dropped, not clamped, and an unchanged mode causes neither a
    // notification nor a new walk.
    if (mode < AncestorsOnly || mode > AncestorsWithRelativesWithinSteps
        || mode == m_ancestorsPartnerMode)
        return;
    willChangeValueForKey(AncestorsPartnerModeKey);
    m_ancestorsPartnerMode = mode;
    didChangeValueForKey(AncestorsPartnerModeKey);
    // Runs after the key is announced, so a selection read during that announcement is still the
    // previous one.
    recompute();
}

void PersonRelativesSelectionController::setDescendantsPartnerMode(int mode)
{
    if (mode < DescendantsOnly || mode > DescendantsWithRelativesWithinSteps
        || mode == m_descendantsPartnerMode)
        return;
    willChangeValueForKey(DescendantsPartnerModeKey);
    // Stored whichever direction is active; recompute() picks the partner mode that counts.
    m_descendantsPartnerMode = mode;
    didChangeValueForKey(DescendantsPartnerModeKey);
    recompute();
}

// A steps mode set for the inactive direction has no effect here.
bool PersonRelativesSelectionController::usesMaxStepsFromDirectLine() const
{
    return m_mode == AncestorsMode ? m_ancestorsPartnerMode == AncestorsWithRelativesWithinSteps
                                   : m_descendantsPartnerMode == DescendantsWithRelativesWithinSteps;
}

void PersonRelativesSelectionController::setIncludeMainPerson(bool include)
{
    if (include == m_includeMainPerson)
        return;
    willChangeValueForKey(IncludeMainPersonKey);
    m_includeMainPerson = include;
    didChangeValueForKey(IncludeMainPersonKey);
    recompute();
}

void PersonRelativesSelectionController::setMaxStepsFromDirectLine(int steps)
{
    // Clamped before the comparison, so asking for more than the maximum while already at it
    // changes nothing and notifies nobody.
    steps = std::clamp(steps, MinimumSteps, MaximumSteps);
    if (steps == m_maxSteps)
        return;
    willChangeValueForKey(MaxStepsFromDirectLineKey);
    m_maxSteps = steps;
    didChangeValueForKey(MaxStepsFromDirectLineKey);
    recompute();
}

QVariant PersonRelativesSelectionController::value(const QString &key) const
{
    if (key == IncludeMainPersonKey)
        return m_includeMainPerson;
    if (key == MaxStepsFromDirectLineKey)
        return m_maxSteps;
    if (key == AncestorsPartnerModeKey)
        return m_ancestorsPartnerMode;
    if (key == DescendantsPartnerModeKey)
        return m_descendantsPartnerMode;
    return {};
}

void PersonRelativesSelectionController::setValue(const QString &key, const QVariant &value)
{
    bool ok = false;
    if (key == IncludeMainPersonKey) {
        setIncludeMainPerson(value.toBool());
    } else if (key == MaxStepsFromDirectLineKey) {
        // toInt() returns 0 on failure; without the check an unreadable value would pass as a real
        // number and be clamped into a step count.
        const int steps = value.toInt(&ok);
        if (ok)
            setMaxStepsFromDirectLine(steps);
    } else if (key == AncestorsPartnerModeKey) {
        const int mode = value.toInt(&ok);
        if (ok)
            setAncestorsPartnerMode(mode);
    } else if (key == DescendantsPartnerModeKey) {
        const int mode = value.toInt(&ok);
        if (ok)
            setDescendantsPartnerMode(mode);
    }
}

// The person itself comes first and maxGenerations 0 means no limit; with 2 the list ends at the
// grandchildren.
ObjectList PersonRelativesSelectionController::descendantsOfPerson(Person *person,
                                                                    int maxGenerations,
                                                                    bool *reachedStartAgain)
{
    return directLine(person, true, reachedStartAgain, maxGenerations);
}

ObjectList PersonRelativesSelectionController::ancestorsOfPerson(Person *person,
                                                                  int maxGenerations,
                                                                  bool *reachedStartAgain)
{
    return directLine(person, false, reachedStartAgain, maxGenerations);
}

// Starts from scratch each time. Without a main person, or with a deleted one, the selection
// becomes empty and is still published.
void PersonRelativesSelectionController::recompute()
{
    ObjectList result;
    bool wrongDirection = false;
    if (m_mainPerson && !m_mainPerson->isDeleted()) {
        const bool descendants = m_mode == DescendantsMode;
        result = directLine(m_mainPerson, descendants, &wrongDirection);
        const FamilyLinks &links = FamilyLinks::instance();
        QSet<BaseObject *> seen(result.begin(), result.end());
        // Taken before anything is appended, so the sibling loop covers the direct line only.
        const size_t lineLength = result.size();
        auto take = [&](BaseObject *other) {
            // Reaching the main person over a sibling or partner link, for example as the partner
            // of its own descendant, sets the flag; seen would otherwise hide it.
            if (other == m_mainPerson)
                wrongDirection = true;
            if (other->isDeleted() || seen.contains(other))
                return;
            seen.insert(other);
            result.push_back(other);
        };
        const int partnerMode = descendants ? m_descendantsPartnerMode : m_ancestorsPartnerMode;
        const bool withPartners = descendants ? partnerMode == DescendantsWithPartners
                                              : (partnerMode == AncestorsWithPartners
                                                 || partnerMode == AncestorsWithSiblingsAndPartners);
        const bool withSiblings = !descendants
                                  && (partnerMode == AncestorsWithSiblings
                                      || partnerMode == AncestorsWithSiblingsAndPartners);
        if (withSiblings) {
            // The siblings of the ancestors, not those of the main person itself.
            for (size_t i = 1; i < lineLength; ++i)
                links.forEachSibling(result[i], take);
        }
        if (withPartners) {
            // Fixed before the loop, so partners of partners are not followed. It is read after
            // the sibling step, so AncestorsWithSiblingsAndPartners also brings in an uncle's
            // wife.
            const size_t end = result.size();
            for (size_t i = 0; i < end; ++i)
                links.forEachPartner(result[i], [&](BaseObject *partner) {
                    // The main person's own partners are no ancestors' partners.
                    if (!descendants && result[i] == m_mainPerson)
                        return;
                    take(partner);
                });
        }
        if (usesMaxStepsFromDirectLine()) {
            // Rings of relatives around the direct line, one relationship step per ring.
            size_t ringStart = 0;
            // The first step expands the whole direct line. Among ancestors, an uncle is a
            // grandparent's child and arrives with step 1; his child, a cousin, arrives with step
            // 2.
            for (int step = 0; step < m_maxSteps; ++step) {
                const size_t ringEnd = result.size();
                // The previous step added nobody, so further steps could not either.
                if (ringStart == ringEnd)
                    break;
                // Unlike take, this leaves wrongDirection alone: going from a parent back to the
                // main person is normal in a ring.
                auto grow = [&](BaseObject *other) {
                    if (other->isDeleted() || seen.contains(other))
                        return;
                    seen.insert(other);
                    result.push_back(other);
                };
                for (size_t i = ringStart; i < ringEnd; ++i) {
                    links.forEachParent(result[i], grow);
                    links.forEachChild(result[i], grow);
                    links.forEachPartner(result[i], grow);
                }
                // Earlier persons have had their links followed, so the next step expands only the
                // newcomers.
                ringStart = ringEnd;
            }
        }
        // Done last because the loops above count on the main person at index 0. Until then its
        // entry in seen keeps it from being appended again.
        if (!m_includeMainPerson)
            result.erase(result.begin());
    }
    m_selectedRelatives = std::move(result);
    m_reachedFromWrongDirection = wrongDirection;
    willChangeValueForKey(SelectedRelativesKey);
    didChangeValueForKey(SelectedRelativesKey);
    // Called with the new selection and flag already stored, so the host can read both from the
    // controller.
    if (m_delegate)
        m_delegate->selectedPersonsChangedForPersonRelativesSelectionController(this);
}
