/*
 * Builds filter trees and evaluates them on model objects, and compares values for sorting. The
 * factory functions fill a Node once, folding filter text and turning filter dates into day ranges
 * up front, so evaluate() repeats none of that per object. evaluate() then walks the tree and
 * fetches each leaf's values through valuesAt(), which turns single values, lists and relations
 * into one list. Apart from the negated and null tests, a leaf matches as soon as one of its
 * values does.
 */
#include "Predicate.h"

#include "core/dates/GedcomDate.h"
#include "core/query/TextMatcher.h"

#include <algorithm>
#include <QSet>

#include <limits>

// One node of the filter tree. The kind decides which fields are read; the others keep their
// defaults. Predicates hold it as const, so copies can share a node.
struct Predicate::Node
{
    Kind kind = Kind::True;
    QString keyPath;
    Operator op = Operator::Equal;
    QVariant value;
    QString text; // folded once for the text kinds
    int textOptions = 0;
    QVariantList values;
    // Bare pointers, compared by identity and not owned.
    QSet<const BaseObject *> objects;
    // Makes In and NotIn look in objects instead of values.
    bool objectMode = false;
    QStringList entityNames;
    std::vector<Predicate> parts;
    std::shared_ptr<const TextMatcher> matcher;
    DateOperator dateOp = DateOperator::Overlaps;
    qint64 dateFirst = 0, dateLast = 0; // the filter's period
    // False when a filter date could not be read; the comparison then matches nothing.
    bool dateUsable = false;
};

namespace {

// Tests for exactly BaseObject *, so a null pointer of that type still counts as an object.
// Callers that care about null check the pointer as well.
bool isObject(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<BaseObject *>();
}

// The values at a key path as a list, so that callers need not tell single values from relations.
// An empty path means the object itself. An unset single value gives a list with one invalid
// entry, while an empty relation gives an empty list.
QVariantList valuesAt(const BaseObject *object, const QString &keyPath)
{
    if (keyPath.isEmpty())
        return {QVariant::fromValue(const_cast<BaseObject *>(object))};
    if (keyPath.endsWith(QLatin1String("@count"))) {
        // Strips the six characters of "@count" and then the dot: "events.@count" counts the
        // values at "events". A bare "@count" has nothing to count and gives 0.
        QString base = keyPath.chopped(6);
        if (base.endsWith(u'.'))
            base.chop(1);
        const QVariantList values = base.isEmpty() ? QVariantList() : valuesAt(object, base);
        qsizetype n = 0;
        // Invalid values and null objects are not counted.
        for (const QVariant &v : values)
            n += v.isValid() && !(isObject(v) && !v.value<BaseObject *>());
        return {QVariant(qint64(n))};
    }
    const QVariant v = object->valueForKeyPath(keyPath);
    if (v.metaType() == QMetaType::fromType<ObjectList>()) {
        QVariantList out;
        for (BaseObject *o : v.value<ObjectList>())
            out.append(QVariant::fromValue(o));
        return out;
    }
    if (v.metaType().id() == QMetaType::QVariantList)
        return v.toList();
    return {v};
}

int compareTexts(const QString &a, const QString &b, int options)
{
    // Without any folding option the texts are compared exactly, by code unit.
    if (options == Predicate::CaseSensitive)
        return a.compare(b);
    return Predicate::foldText(a, options).compare(Predicate::foldText(b, options));
}

// Compares one value with the filter's value. Objects, missing values, texts and other types are
// handled in that order, since each later step relies on the earlier cases being gone.
bool compareOne(const QVariant &a, Predicate::Operator op, const QVariant &b, int options)
{
    int c = 0;
    // Objects have identity but no order, so the less and greater operators are false for them.
    if (isObject(a) || isObject(b)) {
        const bool same = a.value<BaseObject *>() == b.value<BaseObject *>();
        if (op == Predicate::Operator::Equal)
            return same;
        if (op == Predicate::Operator::NotEqual)
            return !same;
        return false;
    }
    // Two missing values are equal, and a missing one differs from any present one. No order holds
    // between them, so an unset number is not "less than 5".
    if (!a.isValid() || !b.isValid()) {
        const bool same = a.isValid() == b.isValid();
        if (op == Predicate::Operator::Equal)
            return same;
        if (op == Predicate::Operator::NotEqual)
            return !same;
        return false;
    }
    // One text is enough to compare both as texts, so a number 10 against the text "9" is less,
    // because "1" sorts before "9".
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString) {
        c = compareTexts(a.toString(), b.toString(), options);
    } else {
        const QPartialOrdering o = QVariant::compare(a, b);
        // Values that cannot be ordered, such as NaN, count only as not equal.
        if (o == QPartialOrdering::Unordered)
            return op == Predicate::Operator::NotEqual;
        c = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
    }
    switch (op) {
    case Predicate::Operator::Equal: return c == 0;
    case Predicate::Operator::NotEqual: return c != 0;
    case Predicate::Operator::Less: return c < 0;
    case Predicate::Operator::LessOrEqual: return c <= 0;
    case Predicate::Operator::Greater: return c > 0;
    case Predicate::Operator::GreaterOrEqual: return c >= 0;
    }
    return false;
}

} // namespace

// A new Node has the kind True, so a default predicate matches everything.
Predicate::Predicate()
    : m_node(std::make_shared<Node>())
{
}

Predicate::Predicate(std::shared_ptr<const Node> node)
    : m_node(std::move(node))
{
}

Predicate Predicate::truePredicate()
{
    return Predicate();
}

Predicate Predicate::falsePredicate()
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::False;
    return Predicate(n);
}

Predicate Predicate::compare(const QString &keyPath, Operator op, const QVariant &value,
                             int textOptions)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Comparison;
    n->keyPath = keyPath;
    n->op = op;
    n->value = value;
    n->textOptions = textOptions;
    return Predicate(n);
}

Predicate Predicate::contains(const QString &keyPath, const QString &text, int textOptions)
{
    return Predicate::makeText(Kind::Contains, keyPath, text, textOptions);
}

Predicate Predicate::beginsWith(const QString &keyPath, const QString &text, int textOptions)
{
    return Predicate::makeText(Kind::BeginsWith, keyPath, text, textOptions);
}

Predicate Predicate::endsWith(const QString &keyPath, const QString &text, int textOptions)
{
    return Predicate::makeText(Kind::EndsWith, keyPath, text, textOptions);
}

// The pattern goes into one matcher that is used for all objects evaluated.
Predicate Predicate::like(const QString &keyPath, const QString &pattern, int textOptions)
{
    return textMatch(keyPath,
                     std::make_shared<TextMatcher>(TextMatcher::Mode::Like, pattern, textOptions));
}

Predicate Predicate::matchesRegularExpression(const QString &keyPath, const QString &pattern,
                                              int textOptions)
{
    return textMatch(keyPath, std::make_shared<TextMatcher>(
                                  TextMatcher::Mode::MatchesRegularExpression, pattern,
                                  textOptions));
}

// Takes a ready matcher, which may be shared. The kind follows the matcher's mode; without a
// matcher it is Like, and evaluate() then matches nothing.
Predicate Predicate::textMatch(const QString &keyPath, std::shared_ptr<const TextMatcher> matcher)
{
    auto n = std::make_shared<Node>();
    n->kind = matcher && matcher->mode() == TextMatcher::Mode::MatchesRegularExpression
                  ? Kind::MatchesRegularExpression
                  : Kind::Like;
    n->keyPath = keyPath;
    n->matcher = std::move(matcher);
    return Predicate(n);
}

// Turns a date text into an inclusive range of Julian days: "1850" covers 1 January to 31 December
// 1850. Answers false for a text without a usable date and then leaves first and last untouched.
bool Predicate::dateInterval(const QString &text, qint64 *first, qint64 *last)
{
    const GedcomDate date = GedcomDate::fromString(text.trimmed());
    if (!date.hasSortValue())
        return false;
    auto lastDay = [](GedcomDate::Point p, qint64 firstDay) {
        // The day before the next period of the same precision.
        if (p.day > 0)
            return firstDay;
        // A date with a month covers that month; one with only a year takes the else branch and
        // covers the year.
        if (p.month > 0) {
            // After December comes January of the next year. Years BC count down, so the year
            // after 45 BC is 44 BC.
            if (++p.month > 12 && p.calendar == GedcomDate::Calendar::Gregorian) {
                p.month = 1;
                p.year += p.bc ? -1 : 1;
            }
        } else {
            p.year += p.bc ? -1 : 1;
        }
        qint64 next = 0;
        // If the next period has no later Julian day, the first day stands for the whole period,
        // so the last day never lies before the first.
        return p.julianDay(&next) && next > firstDay ? next - 1 : firstDay;
    };
    qint64 startFirst = 0, endFirst = 0;
    if (!date.start().julianDay(&startFirst))
        return false;
    const qint64 startLast = lastDay(date.start(), startFirst);
    // Stands for an open end. It lies far beyond the day numbers of real dates and can be negated
    // without overflow.
    constexpr qint64 far = std::numeric_limits<qint32>::max();
    switch (date.kind()) {
    // "Before 1850" ends the day before the period starts, on 31 December 1849.
    case GedcomDate::Kind::Before:
    case GedcomDate::Kind::To:
        *first = -far;
        *last = startFirst - 1;
        return true;
    // "After 1850" starts the day after the whole period, on 1 January 1851.
    case GedcomDate::Kind::After:
    case GedcomDate::Kind::From:
        *first = startLast + 1;
        *last = far;
        return true;
    case GedcomDate::Kind::Between:
    case GedcomDate::Kind::FromTo:
        // Both ends must be readable. The range runs to the last day of the end date, so "between
        // 1850 and 1860" includes all of 1860; an end earlier than the start cannot turn the range
        // around.
        if (!date.end().julianDay(&endFirst))
            return false;
        *first = startFirst;
        *last = std::max(startLast, lastDay(date.end(), endFirst));
        return true;
    default:
        *first = startFirst;
        *last = startLast;
        return true;
    }
}

// Reads the filter's dates once, here, so evaluate() only has to parse the stored ones. The second
// date counts only for Between.
Predicate Predicate::compareDate(const QString &keyPath, DateOperator op, const QString &date,
                                 const QString &secondDate)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::DateComparison;
    n->keyPath = keyPath;
    n->dateOp = op;
    qint64 f1 = 0, l1 = 0;
    n->dateUsable = dateInterval(date, &f1, &l1);
    n->dateFirst = f1;
    n->dateLast = l1;
    if (op == DateOperator::Between) {
        qint64 f2 = 0, l2 = 0;
        n->dateUsable = n->dateUsable && dateInterval(secondDate, &f2, &l2);
        // Takes the outermost days of both dates, so they may be given in either order: 1860 and
        // 1850 also cover 1850 to 1860.
        n->dateFirst = std::min(f1, f2);
        n->dateLast = std::max(l1, l2);
    }
    return Predicate(n);
}

// Values are matched by equality, with texts compared case-sensitively.
Predicate Predicate::in(const QString &keyPath, const QVariantList &values)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::In;
    n->keyPath = keyPath;
    n->values = values;
    return Predicate(n);
}

Predicate Predicate::notIn(const QString &keyPath, const QVariantList &values)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::NotIn;
    n->keyPath = keyPath;
    n->values = values;
    return Predicate(n);
}

// Keeps the pointers in a set, so the test for each object does not grow with the length of the
// list. With an empty key path the evaluated object itself is looked up.
Predicate Predicate::objectIn(const ObjectList &objects, const QString &keyPath)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::In;
    n->keyPath = keyPath;
    n->objectMode = true;
    for (BaseObject *o : objects)
        n->objects.insert(o);
    return Predicate(n);
}

// The negation covers all values: it holds only when none of the objects at the key path is in the
// list, and so also for an empty relation.
Predicate Predicate::objectNotIn(const ObjectList &objects, const QString &keyPath)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::NotIn;
    n->keyPath = keyPath;
    n->objectMode = true;
    for (BaseObject *o : objects)
        n->objects.insert(o);
    return Predicate(n);
}

// Tests the evaluated object's own entity through isKindOfEntity(); no key path is involved.
Predicate Predicate::entityIn(const QStringList &entityNames)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::EntityIn;
    n->entityNames = entityNames;
    return Predicate(n);
}

Predicate Predicate::isNull(const QString &keyPath)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::IsNull;
    n->keyPath = keyPath;
    return Predicate(n);
}

// With no parts this matches everything, since no part fails.
Predicate Predicate::andOf(const std::vector<Predicate> &parts)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::And;
    n->parts = parts;
    return Predicate(n);
}

// With no parts this matches nothing, unlike andOf().
Predicate Predicate::orOf(const std::vector<Predicate> &parts)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Or;
    n->parts = parts;
    return Predicate(n);
}

Predicate Predicate::notOf(const Predicate &part)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::Not;
    n->parts = {part};
    return Predicate(n);
}

Predicate::Kind Predicate::kind() const
{
    return m_node->kind;
}

// Shared by contains(), beginsWith() and endsWith(). The text is folded with the same options that
// evaluate() applies to the stored values; the two must agree or equal texts would not match.
Predicate Predicate::makeText(Kind kind, const QString &keyPath, const QString &text,
                              int options)
{
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->keyPath = keyPath;
    n->textOptions = options;
    n->text = foldText(text, options);
    return Predicate(n);
}

// Brings a text into the form in which it is compared: "É" becomes "e" with both options set, and
// stays unchanged with none.
QString Predicate::foldText(const QString &text, int textOptions)
{
    QString s = text;
    // Plain ASCII has nothing to decompose (the usual case for names and places).
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if ((textOptions & DiacriticInsensitive) && !ascii) {
        // Decomposition splits a letter from its accents, so dropping the marks leaves the base
        // letter. The compatibility form also resolves ligatures, such as "ﬁ" into "fi".
        const QString decomposed = s.normalized(QString::NormalizationForm_KD);
        s.clear();
        s.reserve(decomposed.size());
        for (const QChar c : decomposed) {
            const QChar::Category cat = c.category();
            if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_SpacingCombining
                && cat != QChar::Mark_Enclosing)
                s.append(c);
        }
        // The sharp s does not decompose, so it is replaced by hand: "Straße" then matches
        // "Strasse".
        s.replace(QChar(0x00DF), QStringLiteral("ss"));
    }
    if (textOptions & CaseInsensitive)
        s = s.toCaseFolded();
    return s;
}

// Evaluates the tree for one object. And and Or stop at the first part that decides the result, so
// cheap or selective parts are best put first.
bool Predicate::evaluate(const BaseObject *object) const
{
    const Node &n = *m_node;
    switch (n.kind) {
    case Kind::True:
        return true;
    case Kind::False:
        return false;
    case Kind::And:
        for (const Predicate &p : n.parts) {
            if (!p.evaluate(object))
                return false;
        }
        return true;
    case Kind::Or:
        for (const Predicate &p : n.parts) {
            if (p.evaluate(object))
                return true;
        }
        return false;
    case Kind::Not:
        return !n.parts.front().evaluate(object);
    case Kind::EntityIn:
        for (const QString &name : n.entityNames) {
            if (object->isKindOfEntity(name))
                return true;
        }
        return false;
    // True when nothing is there: an unset value, a null object, an empty relation, or a list
    // holding only such entries.
    case Kind::IsNull: {
        const QVariantList vs = valuesAt(object, n.keyPath);
        for (const QVariant &v : vs) {
            if (v.isValid() && !(isObject(v) && !v.value<BaseObject *>()))
                return false;
        }
        return true;
    }
    // One matching value is enough. NotEqual therefore means that some value differs, not that all
    // do, and an empty relation matches no operator.
    case Kind::Comparison:
        for (const QVariant &v : valuesAt(object, n.keyPath)) {
            if (compareOne(v, n.op, n.value, n.textOptions))
                return true;
        }
        return false;
    case Kind::Contains:
    case Kind::BeginsWith:
    case Kind::EndsWith:
        for (const QVariant &v : valuesAt(object, n.keyPath)) {
            // Missing values and objects have no text to search, so even an empty search text does
            // not match them.
            if (!v.isValid() || isObject(v))
                continue;
            const QString hay = foldText(v.toString(), n.textOptions);
            const bool hit = n.kind == Kind::Contains     ? hay.contains(n.text)
                             : n.kind == Kind::BeginsWith ? hay.startsWith(n.text)
                                                          : hay.endsWith(n.text);
            if (hit)
                return true;
        }
        return false;
    case Kind::Like:
    case Kind::MatchesRegularExpression:
        if (!n.matcher)
            return false;
        for (const QVariant &v : valuesAt(object, n.keyPath)) {
            if (v.isValid() && !isObject(v) && n.matcher->matches(v.toString()))
                return true;
        }
        return false;
    case Kind::DateComparison:
        if (!n.dateUsable)
            return false;
        for (const QVariant &v : valuesAt(object, n.keyPath)) {
            qint64 first = 0, last = 0;
            // A stored date that cannot be read is passed over and matches no operator.
            if (!v.isValid() || isObject(v) || !dateInterval(v.toString(), &first, &last))
                continue;
            bool hit = false;
            switch (n.dateOp) {
            // Before and After need the whole stored period outside the filter's: "1850" is not
            // before "June 1850", because it runs to December.
            case DateOperator::Before: hit = last < n.dateFirst; break;
            case DateOperator::After: hit = first > n.dateLast; break;
            // The stored period must lie entirely within the filter's, both end days included.
            case DateOperator::Between: hit = first >= n.dateFirst && last <= n.dateLast; break;
            // One shared day is enough, so "1850" overlaps "June 1850".
            case DateOperator::Overlaps: hit = first <= n.dateLast && last >= n.dateFirst; break;
            }
            if (hit)
                return true;
        }
        return false;
    case Kind::In:
    case Kind::NotIn: {
        bool found = false;
        for (const QVariant &v : valuesAt(object, n.keyPath)) {
            if (n.objectMode) {
                // A null object is looked up like any other pointer, so it is found only if the
                // list held a null.
                found = isObject(v) && n.objects.contains(v.value<BaseObject *>());
            } else {
                for (const QVariant &candidate : n.values) {
                    // Uses the same equality as a comparison, so a missing value matches a missing
                    // candidate.
                    if (compareOne(v, Operator::Equal, candidate, CaseSensitive)) {
                        found = true;
                        break;
                    }
                }
            }
            if (found)
                break;
        }
        // NotIn is the exact opposite of In: with several values, a single one found in the list
        // makes it false.
        return n.kind == Kind::In ? found : !found;
    }
    }
    return false;
}

// Orders two values for sorting: negative, zero or positive as a sorts before, with or after b.
int compareValuesForSorting(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool av = a.isValid(), bv = b.isValid();
    // Missing values sort before present ones, and two missing ones are equal, so the order stays
    // consistent.
    if (!av || !bv)
        return av == bv ? 0 : (av ? 1 : -1);
    // Objects sort by their description in the user's locale; a null object counts as an empty
    // text.
    if (isObject(a) || isObject(b)) {
        BaseObject *oa = a.value<BaseObject *>();
        BaseObject *ob = b.value<BaseObject *>();
        const QString da = oa ? oa->objectDescription() : QString();
        const QString db = ob ? ob->objectDescription() : QString();
        return da.localeAwareCompare(db);
    }
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString) {
        if (caseInsensitive)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive);
        return a.toString().compare(b.toString());
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    // Values that cannot be ordered against each other count as equal.
    return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
}
