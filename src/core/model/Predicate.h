#pragma once

#include "core/model/BaseObject.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// A fetch filter as data: comparisons, set membership, entity membership and text matching
// over key paths, combined with AND/OR/NOT. Evaluated on objects in memory; never turned
// into query text. A key path that passes through a to-many relationship matches when any
// of its values matches. An empty key path means the object itself; a key path ending in
// "@count" answers the number of values before it.
class TextMatcher;

class Predicate
{
public:
    enum class Kind {
        True, False, Comparison, Contains, BeginsWith, EndsWith, In, NotIn, EntityIn,
        IsNull, And, Or, Not, Like, MatchesRegularExpression, DateComparison
    };
    // Dates compare as the periods they stand for: "1890" is the whole year, "BET 1850 AND
    // 1860" both years and all between, "BEF 1900" everything before its first day.
    enum class DateOperator { Before, After, Between, Overlaps };
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    enum TextOption { CaseSensitive = 0, CaseInsensitive = 1, DiacriticInsensitive = 2 };

    Predicate(); // matches everything

    static Predicate truePredicate();
    static Predicate falsePredicate();
    static Predicate compare(const QString &keyPath, Operator op, const QVariant &value,
                             int textOptions = CaseSensitive);
    static Predicate equal(const QString &keyPath, const QVariant &value)
    {
        return compare(keyPath, Operator::Equal, value);
    }
    static Predicate contains(const QString &keyPath, const QString &text,
                              int textOptions = CaseInsensitive | DiacriticInsensitive);
    static Predicate beginsWith(const QString &keyPath, const QString &text,
                                int textOptions = CaseInsensitive | DiacriticInsensitive);
    static Predicate endsWith(const QString &keyPath, const QString &text,
                              int textOptions = CaseInsensitive | DiacriticInsensitive);
    // * stands for any run of characters and ? for one; everything else is literal.
    static Predicate like(const QString &keyPath, const QString &pattern,
                          int textOptions = CaseInsensitive | DiacriticInsensitive);
    // A pattern that does not compile matches nothing.
    static Predicate matchesRegularExpression(const QString &keyPath, const QString &pattern,
                                              int textOptions = CaseInsensitive);
    // Any text comparison through a shared matcher (whose limits and failures callers inspect).
    static Predicate textMatch(const QString &keyPath, std::shared_ptr<const TextMatcher> matcher);
    // Between takes both dates; the others only the first. An empty or unreadable date on
    // either side matches nothing.
    static Predicate compareDate(const QString &keyPath, DateOperator op, const QString &date,
                                 const QString &secondDate = {});
    // The first and last day (Julian day numbers) of the period a date text stands for.
    static bool dateInterval(const QString &text, qint64 *first, qint64 *last);
    static Predicate in(const QString &keyPath, const QVariantList &values);
    static Predicate notIn(const QString &keyPath, const QVariantList &values);
    static Predicate objectIn(const ObjectList &objects, const QString &keyPath = {});
    static Predicate objectNotIn(const ObjectList &objects, const QString &keyPath = {});
    static Predicate entityIn(const QStringList &entityNames);
    static Predicate isNull(const QString &keyPath);
    static Predicate andOf(const std::vector<Predicate> &parts);
    static Predicate orOf(const std::vector<Predicate> &parts);
    static Predicate notOf(const Predicate &part);

    Kind kind() const;
    bool evaluate(const BaseObject *object) const;

    // Lower-cases and strips diacritics as the text options ask.
    static QString foldText(const QString &text, int textOptions);

private:
    struct Node;
    static Predicate makeText(Kind kind, const QString &keyPath, const QString &text, int options);
    explicit Predicate(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> m_node;
};

struct SortDescriptor
{
    QString keyPath;
    bool ascending = true;
    bool caseInsensitive = false;
};

struct FetchRequest
{
    QString entityName;
    Predicate predicate;
    std::vector<SortDescriptor> sortDescriptors;
    bool includesSubentities = true;
    int fetchLimit = 0; // 0 = no limit
};

// Compares two values as sorting does: invalid values first, objects by description.
int compareValuesForSorting(const QVariant &a, const QVariant &b, bool caseInsensitive);
