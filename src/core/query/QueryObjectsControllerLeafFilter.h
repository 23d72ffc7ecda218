#pragma once

#include "QueryObjectsControllerBaseFilter.h"
#include "QueryObjectsControllerFilterCatalogue.h"

class TextMatcher;

// The component keys of the leaf filters.
namespace FilterComponentKeys {
inline const QString StringComparisonOperator = QStringLiteral("STRINGCOMPARISONOPERATOR");
inline const QString StringComparisonOptions = QStringLiteral("STRINGCOMPARISONOPTIONS");
inline const QString Text = QStringLiteral("TEXT");
inline const QString DateComparisonOperator = QStringLiteral("DATECOMPARISONOPERATOR");
inline const QString Date = QStringLiteral("DATE");
inline const QString SecondDate = QStringLiteral("DATE2");
inline const QString NumberComparisonOperator = QStringLiteral("NUMBERCOMPARISONOPERATOR");
inline const QString Number = QStringLiteral("NUMBER");
inline const QString BooleanOperator = QStringLiteral("BOOLEANOPERATOR");
inline const QString Gender = QStringLiteral("GENDER");
inline const QString LabelOperator = QStringLiteral("LABELOPERATOR");
inline const QString Label = QStringLiteral("LABEL");
inline const QString ConclusionType = QStringLiteral("CONCLUSIONTYPE");
inline const QString Object = QStringLiteral("OBJECT");
inline const QString PlaceText = QStringLiteral("PLACETEXT");
inline const QString Template = QStringLiteral("TEMPLATE");
} // namespace FilterComponentKeys

// A leaf filter made from a catalogue row; the subclasses below share this file because each
// is a few lines over the row's key path.
class QueryObjectsControllerLeafFilter : public QueryObjectsControllerBaseFilter
{
public:
    explicit QueryObjectsControllerLeafFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    // The second date of a date comparison is shown only for "between".
    bool isComponentShown(const QString &key) const override;
    const QueryObjectsControllerFilterCatalogueEntry &catalogueEntry() const { return m_entry; }
    std::shared_ptr<QueryObjectsControllerBaseFilter> deepCopy() const override;

protected:
    QString selectedKey(const QString &componentKey) const;
    // The chosen object of a unique-ID component, or null (also when the ID names nothing).
    BaseObject *selectedObject(const QString &componentKey, const QString &entityName,
                               ManagedObjectContext *context) const;
    void selectFirstObjectOfEntity(const QString &componentKey, const QString &entityName,
                                   const QString &sortKey, ManagedObjectContext *context,
                                   const Predicate &predicate = Predicate());

private:
    QueryObjectsControllerFilterCatalogueEntry m_entry;
};

class QueryObjectsControllerTextFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerTextFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
    bool isRegularExpression() const;
    // Why the regular expression matches nothing (it does not compile, or it took too many
    // steps in the last evaluation); empty when it is fine.
    QString regularExpressionProblem() const;
    // The matcher of a comparison, mode and options as the selection says.
    static Predicate textPredicate(const QString &keyPath, const QString &comparisonKey,
                                   const QString &optionsKey, const QString &text,
                                   std::shared_ptr<const TextMatcher> *matcher = nullptr);

private:
    mutable std::shared_ptr<const TextMatcher> m_matcher;
};

class QueryObjectsControllerDateFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerDateFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
    static Predicate datePredicate(const QString &keyPath, const QVariantMap &selection);
};

class QueryObjectsControllerNumberFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerNumberFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
};

class QueryObjectsControllerBooleanFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerBooleanFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
};

class QueryObjectsControllerGenderFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerGenderFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
};

class QueryObjectsControllerLabelFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerLabelFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
    void prepareNewSelection(ManagedObjectContext *context) override;
};

class QueryObjectsControllerConclusionTypeFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerConclusionTypeFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
    void prepareNewSelection(ManagedObjectContext *context) override;
};

// The source or place template of an object.
class QueryObjectsControllerTemplateFilter : public QueryObjectsControllerLeafFilter
{
public:
    explicit QueryObjectsControllerTemplateFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
};

// Ancestors and descendants of a person (a set computed once per evaluation), or the objects
// whose key path reaches the chosen object.
class QueryObjectsControllerRelatedObjectFilter : public QueryObjectsControllerLeafFilter
{
public:
    enum Type { AncestorOf = 40, DescendantOf = 41 };
    explicit QueryObjectsControllerRelatedObjectFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    Predicate predicate(ManagedObjectContext *context) const override;
};
