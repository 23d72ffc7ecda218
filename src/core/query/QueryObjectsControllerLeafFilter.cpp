/*
 * Implements the leaf filters, which each test one property or relation of an object and turn the
 * user's selection into a Predicate. A constructor registers the components a filter offers and,
 * where a sensible default exists, puts it into the selection dictionary; predicate() later reads
 * that dictionary together with the key path from the catalogue entry. An incomplete selection,
 * such as no text, date, number or object, matches everything, so a half-filled filter does not
 * empty a list. A chosen object that can no longer be found counts as a match for nothing instead.
 * Filters that need an object can have a first one picked by prepareNewSelection().
 */
#include "QueryObjectsControllerLeafFilter.h"

#include "TextMatcher.h"

#include "core/model/ManagedObjectContext.h"

#include <QSet>

namespace K = FilterComponentKeys;

namespace {

using Selection = QueryObjectsControllerFilterSelectionComponent;

// The order of the list matters: selectedKey() treats its first entry as the default.
std::shared_ptr<const QueryObjectsControllerFilterComponent> keys(const QStringList &list)
{
    return std::make_shared<const Selection>(list);
}

template<typename T>
std::shared_ptr<const QueryObjectsControllerFilterComponent> typed(const QString &placeholder)
{
    // The component is built as mutable to set its placeholder, then handed out as pointer to
    // const.
    auto c = std::make_shared<T>();
    c->setPlaceholderLocalizationKey(placeholder);
    return c;
}

// These strings are stored in selections and compared literally in textPredicate(), so renaming
// one here alone would make existing selections fall back to another mode.
const QStringList TextComparisons = {QStringLiteral("containsKey"), QStringLiteral("beginsWithKey"),
                                     QStringLiteral("endsWithKey"), QStringLiteral("equalsKey"),
                                     QStringLiteral("likeKey"), QStringLiteral("matchesKey")};
const QStringList TextOptions = {QStringLiteral("ignoreCaseAndDiacriticsKey"),
                                 QStringLiteral("ignoreCaseKey"), QStringLiteral("caseSensitiveKey")};
const QStringList DateComparisons = {QStringLiteral("inKey"), QStringLiteral("beforeKey"),
                                     QStringLiteral("afterKey"), QStringLiteral("betweenKey")};

} // namespace

// --- leaf base -----------------------------------------------------------------------------

QueryObjectsControllerLeafFilter::QueryObjectsControllerLeafFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerBaseFilter(entry.filterClassName, entry.filterType, entry.entityName)
    , m_entry(entry)
{
}

// The copy is made through the factory, so it has the right subclass and fresh components before
// the state is copied over. If the factory knows no such filter the result is null, and callers
// have to expect that.
std::shared_ptr<QueryObjectsControllerBaseFilter> QueryObjectsControllerLeafFilter::deepCopy() const
{
    auto copy = createFilter(filterClassName(), filterType(), entityName());
    if (copy)
        copyStateInto(*copy);
    return copy;
}

// A stored value wins, even an empty string; only a missing or invalid one leads to the first key
// of the component. A component that is not a key selection, or has no keys, gives an empty
// string.
QString QueryObjectsControllerLeafFilter::selectedKey(const QString &componentKey) const
{
    const QVariant v = selectionDictionary().value(componentKey);
    if (v.isValid())
        return v.toString();
    const auto *c = dynamic_cast<const Selection *>(filterComponentForComponentKey(componentKey));
    return c && !c->keys().isEmpty() ? c->keys().first() : QString();
}

bool QueryObjectsControllerLeafFilter::isComponentShown(const QString &key) const
{
    if (key != K::SecondDate)
        return true;
    // The second date is only of use as the end of a range. With no operator stored the result is
    // false, which agrees with the default "inKey".
    return selectionDictionary().value(K::DateComparisonOperator).toString() == QLatin1String("betweenKey");
}

// Selections hold unique IDs, not pointers, so the object is looked up on each call. Null can mean
// no choice, no context, an unknown ID or a deleted object; predicates that must tell the first
// case apart test contains() beforehand.
BaseObject *QueryObjectsControllerLeafFilter::selectedObject(const QString &componentKey,
                                                             const QString &entityName,
                                                             ManagedObjectContext *context) const
{
    const QString id = selectionDictionary().value(componentKey).toString();
    if (id.isEmpty() || !context)
        return nullptr;
    BaseObject *o = context->objectForUniqueID(id, entityName);
    return o && !o->isDeleted() ? o : nullptr;
}

void QueryObjectsControllerLeafFilter::selectFirstObjectOfEntity(const QString &componentKey,
                                                                 const QString &entityName,
                                                                 const QString &sortKey,
                                                                 ManagedObjectContext *context,
                                                                 const Predicate &predicate)
{
    // An existing choice is left alone, even if its object is gone, so calling this twice changes
    // nothing.
    if (!context || selectionDictionary().contains(componentKey))
        return;
    FetchRequest r;
    r.entityName = entityName;
    r.predicate = predicate;
    r.sortDescriptors = {{sortKey, true, true}};
    const ObjectList objects = context->fetch(r);
    // If the fetch finds nothing the key stays absent, and the filter goes on matching everything
    // instead of nothing.
    if (!objects.empty())
        selectionDictionary().insert(componentKey, objects.front()->uniqueID());
}

// --- text ------------------------------------------------------------------------------------

QueryObjectsControllerTextFilter::QueryObjectsControllerTextFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::StringComparisonOperator, keys(TextComparisons));
    addComponent(K::Text, typed<QueryObjectsControllerFilterTextComponent>(
                              QStringLiteral("_Scopes_TextComponent_Placeholder")));
    addComponent(K::StringComparisonOptions, keys(TextOptions));
    selectionDictionary().insert(K::StringComparisonOperator, TextComparisons.first());
    selectionDictionary().insert(K::StringComparisonOptions, TextOptions.first());
    // The empty text makes a new filter match everything until something is typed.
    selectionDictionary().insert(K::Text, QString());
}

// Builds the predicate for one key path from plain keys, without reading the filter's own state.
// For example "beginsWithKey", "ignoreCaseKey" and "An" give a BeginsWith matcher that ignores
// case but still tells accented letters apart. The matcher argument may be null; otherwise it
// receives the matcher that the predicate uses.
Predicate QueryObjectsControllerTextFilter::textPredicate(const QString &keyPath,
                                                          const QString &comparisonKey,
                                                          const QString &optionsKey,
                                                          const QString &text,
                                                          std::shared_ptr<const TextMatcher> *matcher)
{
    // The reset comes before the early return, so that a cleared text does not leave the previous
    // matcher and its limit state behind.
    if (matcher)
        matcher->reset();
    if (text.isEmpty())
        return Predicate::truePredicate();
    // An unknown or empty option falls to the last branch, which ignores both case and diacritics
    // like the first entry of TextOptions.
    const int options = optionsKey == QLatin1String("caseSensitiveKey") ? Predicate::CaseSensitive
                        : optionsKey == QLatin1String("ignoreCaseKey")
                            ? int(Predicate::CaseInsensitive)
                            : Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
    // Contains stays in force for "containsKey" and for keys not listed below.
    TextMatcher::Mode mode = TextMatcher::Mode::Contains;
    if (comparisonKey == QLatin1String("beginsWithKey"))
        mode = TextMatcher::Mode::BeginsWith;
    else if (comparisonKey == QLatin1String("endsWithKey"))
        mode = TextMatcher::Mode::EndsWith;
    else if (comparisonKey == QLatin1String("equalsKey"))
        mode = TextMatcher::Mode::Equals;
    else if (comparisonKey == QLatin1String("likeKey"))
        mode = TextMatcher::Mode::Like;
    else if (comparisonKey == QLatin1String("matchesKey"))
        mode = TextMatcher::Mode::MatchesRegularExpression;
    // The matcher is shared between the predicate and the caller, so a limit hit during evaluation
    // can be seen afterwards through the caller's pointer.
    auto m = std::make_shared<const TextMatcher>(mode, text, options);
    if (matcher)
        *matcher = m;
    return Predicate::textMatch(keyPath, m);
}

Predicate QueryObjectsControllerTextFilter::predicate(ManagedObjectContext *) const
{
    // Keeping the matcher in m_matcher is what lets regularExpressionProblem() report on the
    // latest predicate built here.
    return textPredicate(catalogueEntry().keyPath, selectedKey(K::StringComparisonOperator),
                         selectedKey(K::StringComparisonOptions),
                         selectionDictionary().value(K::Text).toString(), &m_matcher);
}

bool QueryObjectsControllerTextFilter::isRegularExpression() const
{
    return selectionDictionary().value(K::StringComparisonOperator).toString()
           == QLatin1String("matchesKey");
}

// An empty result means no known problem. The syntax is checked anew on each call, whereas the
// cost is known only after a predicate from this filter has been evaluated.
QString QueryObjectsControllerTextFilter::regularExpressionProblem() const
{
    if (!isRegularExpression())
        return {};
    QString error;
    const QString text = selectionDictionary().value(K::Text).toString();
    if (!TextMatcher::isValidRegularExpression(text, &error))
        return error;
    // The matcher belongs to the last call of predicate(), so after an edit this answer is current
    // only once the predicate has been built and evaluated again.
    if (m_matcher && m_matcher->hitLimit())
        return QStringLiteral("too costly to evaluate");
    return {};
}

// --- date ------------------------------------------------------------------------------------

QueryObjectsControllerDateFilter::QueryObjectsControllerDateFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::DateComparisonOperator, keys(DateComparisons));
    addComponent(K::Date, typed<QueryObjectsControllerFilterDateComponent>(
                              QStringLiteral("_Scopes_DateComponent_Placeholder")));
    addComponent(K::SecondDate, typed<QueryObjectsControllerFilterDateComponent>(
                                    QStringLiteral("_Scopes_DateComponent_SecondPlaceholder")));
    selectionDictionary().insert(K::DateComparisonOperator, DateComparisons.first());
}

// The date texts are passed on as typed, without being parsed here. "betweenKey" with "1850" and
// "1860" becomes Between with both texts, while "inKey" with "1850" becomes Overlaps.
Predicate QueryObjectsControllerDateFilter::datePredicate(const QString &keyPath,
                                                          const QVariantMap &selection)
{
    const QString date = selection.value(K::Date).toString();
    const QString op = selection.value(K::DateComparisonOperator).toString();
    // Only the first date decides whether the filter is active; a second date alone still matches
    // everything.
    if (date.trimmed().isEmpty())
        return Predicate::truePredicate();
    using Op = Predicate::DateOperator;
    // Overlaps serves "inKey" and also a missing or unknown operator.
    const Op dateOp = op == QLatin1String("beforeKey")    ? Op::Before
                      : op == QLatin1String("afterKey")   ? Op::After
                      : op == QLatin1String("betweenKey") ? Op::Between
                                                          : Op::Overlaps;
    // The second date is handed over for each operator, so a value left from an earlier
    // "betweenKey" is still passed along.
    return Predicate::compareDate(keyPath, dateOp, date, selection.value(K::SecondDate).toString());
}

Predicate QueryObjectsControllerDateFilter::predicate(ManagedObjectContext *) const
{
    return datePredicate(catalogueEntry().keyPath, selectionDictionary());
}

// --- number ----------------------------------------------------------------------------------

QueryObjectsControllerNumberFilter::QueryObjectsControllerNumberFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::NumberComparisonOperator,
                 keys({QStringLiteral("equalsKey"), QStringLiteral("notEqualsKey"),
                       QStringLiteral("lessThanKey"), QStringLiteral("greaterThanKey")}));
    addComponent(K::Number, typed<QueryObjectsControllerFilterNumberComponent>(
                                QStringLiteral("_Scopes_NumberComponent_Placeholder")));
    selectionDictionary().insert(K::NumberComparisonOperator, QStringLiteral("equalsKey"));
}

Predicate QueryObjectsControllerNumberFilter::predicate(ManagedObjectContext *) const
{
    const QVariant number = selectionDictionary().value(K::Number);
    // Validity is tested, not the value, so 0 is a real number to compare with and only an absent
    // one switches the filter off.
    if (!number.isValid())
        return Predicate::truePredicate();
    const QString op = selectedKey(K::NumberComparisonOperator);
    using Op = Predicate::Operator;
    // With "lessThanKey" and 3 the result is a Less comparison with 3; an unknown key compares for
    // equality.
    const Op o = op == QLatin1String("notEqualsKey")     ? Op::NotEqual
                 : op == QLatin1String("lessThanKey")    ? Op::Less
                 : op == QLatin1String("greaterThanKey") ? Op::Greater
                                                         : Op::Equal;
    return Predicate::compare(catalogueEntry().keyPath, o, QVariant(number.toLongLong()));
}

// --- yes/no and gender -------------------------------------------------------------------------

QueryObjectsControllerBooleanFilter::QueryObjectsControllerBooleanFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::BooleanOperator, keys({QStringLiteral("yesKey"), QStringLiteral("noKey")}));
    selectionDictionary().insert(K::BooleanOperator, QStringLiteral("yesKey"));
}

Predicate QueryObjectsControllerBooleanFilter::predicate(ManagedObjectContext *) const
{
    // Anything other than "noKey" counts as yes, in line with the default.
    const bool yes = selectedKey(K::BooleanOperator) != QLatin1String("noKey");
    const Predicate isTrue = Predicate::equal(catalogueEntry().keyPath, true);
    // No is the negation of the yes test and not a comparison with false, so it covers whatever
    // the yes test rejects.
    return yes ? isTrue : Predicate::notOf(isTrue);
}

namespace {
// The position is the number compared with: "maleKey" is 0, "femaleKey" 1, "unknownGenderKey" 2
// and "intersexKey" 3. A new key may only go at the end, or the later ones would shift to other
// numbers.
const QStringList GenderKeys = {QStringLiteral("maleKey"), QStringLiteral("femaleKey"),
                                QStringLiteral("unknownGenderKey"), QStringLiteral("intersexKey")};
}

QueryObjectsControllerGenderFilter::QueryObjectsControllerGenderFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::Gender, keys(GenderKeys));
    selectionDictionary().insert(K::Gender, GenderKeys.first());
}

Predicate QueryObjectsControllerGenderFilter::predicate(ManagedObjectContext *) const
{
    // The keys follow the order of the stored gender numbers.
    return Predicate::equal(catalogueEntry().keyPath, int(GenderKeys.indexOf(selectedKey(K::Gender))));
}

// --- label and conclusion type ---------------------------------------------------------------

QueryObjectsControllerLabelFilter::QueryObjectsControllerLabelFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::LabelOperator,
                 keys({QStringLiteral("hasLabelKey"), QStringLiteral("hasNotLabelKey")}));
    addComponent(K::Label, std::make_shared<const QueryObjectsControllerFilterLabelComponent>());
    // Only the operator gets a default here; the label needs a context to choose from and is left
    // to prepareNewSelection().
    selectionDictionary().insert(K::LabelOperator, QStringLiteral("hasLabelKey"));
}

Predicate QueryObjectsControllerLabelFilter::predicate(ManagedObjectContext *context) const
{
    // An absent label is settled before the operator is read, so "hasNotLabelKey" without a label
    // matches everything too.
    if (!selectionDictionary().contains(K::Label))
        return Predicate::truePredicate();
    BaseObject *label = selectedObject(K::Label, QStringLiteral("Label"), context);
    // A label that has vanished is carried by no object. The plain test then matches nothing, and
    // its negation below matches everything.
    const Predicate has = label ? Predicate::objectIn({label}, catalogueEntry().keyPath)
                                : Predicate::falsePredicate();
    return selectedKey(K::LabelOperator) == QLatin1String("hasNotLabelKey") ? Predicate::notOf(has)
                                                                             : has;
}

void QueryObjectsControllerLabelFilter::prepareNewSelection(ManagedObjectContext *context)
{
    selectFirstObjectOfEntity(K::Label, QStringLiteral("Label"), QStringLiteral("name"), context);
}

QueryObjectsControllerConclusionTypeFilter::QueryObjectsControllerConclusionTypeFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    // The catalogue entry's target entity decides which kind of type is offered; predicate() and
    // prepareNewSelection() use the same entity, so the stored ID is looked up where it was
    // picked.
    addComponent(K::ConclusionType,
                 std::make_shared<const QueryObjectsControllerFilterConclusionTypeComponent>(
                     entry.targetEntity));
}

Predicate QueryObjectsControllerConclusionTypeFilter::predicate(ManagedObjectContext *context) const
{
    if (!selectionDictionary().contains(K::ConclusionType))
        return Predicate::truePredicate();
    BaseObject *type = selectedObject(K::ConclusionType, catalogueEntry().targetEntity, context);
    // A type that was chosen but no longer exists matches nothing, unlike the absent choice above.
    return type ? Predicate::objectIn({type}, catalogueEntry().keyPath) : Predicate::falsePredicate();
}

void QueryObjectsControllerConclusionTypeFilter::prepareNewSelection(ManagedObjectContext *context)
{
    selectFirstObjectOfEntity(K::ConclusionType, catalogueEntry().targetEntity,
                              QStringLiteral("localizedTypeNameStringForDisplay"), context);
}

// --- templates -----------------------------------------------------------------------------

QueryObjectsControllerTemplateFilter::QueryObjectsControllerTemplateFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    // Any target entity other than "PlaceTemplate" gets the source template component.
    if (entry.targetEntity == QLatin1String("PlaceTemplate"))
        addComponent(K::Template, std::make_shared<const QueryObjectsControllerFilterPlaceTemplateComponent>());
    else
        addComponent(K::Template, std::make_shared<const QueryObjectsControllerFilterSourceTemplateComponent>());
}

Predicate QueryObjectsControllerTemplateFilter::predicate(ManagedObjectContext *context) const
{
    // This class puts no template into the selection at construction, so a new filter passes
    // everything until one is chosen.
    if (!selectionDictionary().contains(K::Template))
        return Predicate::truePredicate();
    BaseObject *t = selectedObject(K::Template, catalogueEntry().targetEntity, context);
    return t ? Predicate::objectIn({t}, catalogueEntry().keyPath) : Predicate::falsePredicate();
}

// --- related objects -------------------------------------------------------------------------

QueryObjectsControllerRelatedObjectFilter::QueryObjectsControllerRelatedObjectFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    addComponent(K::Object,
                 std::make_shared<const QueryObjectsControllerFilterBaseObjectSelectionComponent>(
                     entry.targetEntity));
}

namespace {

// Collects all ancestors or all descendants of a person through the linked families, without the
// person itself. With parents A and B, and C as father of A, the ancestors come out as A, B, C.
ObjectList relatives(BaseObject *start, bool ancestors)
{
    const QString man = QStringLiteral("man"), woman = QStringLiteral("woman");
    // Starting with the person in the set keeps it out of the result and ends the walk even if the
    // family links form a loop. Someone reachable along two lines is also listed just once.
    QSet<BaseObject *> seen{start};
    ObjectList out, queue{start};
    while (!queue.empty()) {
        // Taking from the back makes this a depth-first walk, so the result is not sorted by
        // generation.
        BaseObject *p = queue.back();
        queue.pop_back();
        ObjectList next;
        if (ancestors) {
            for (BaseObject *f : p->toMany(QStringLiteral("childFamilies"))) {
                // Either partner of a family may be missing, hence the null test.
                for (BaseObject *parent : {f->toOne(man), f->toOne(woman)}) {
                    if (parent)
                        next.push_back(parent);
                }
            }
        } else {
            // A person's children can hang on families in either role, so both relations are
            // followed.
            for (const QString &key : {QStringLiteral("familiesAsMan"), QStringLiteral("familiesAsWoman")}) {
                for (BaseObject *f : p->toMany(key)) {
                    for (BaseObject *child : f->toMany(QStringLiteral("children")))
                        next.push_back(child);
                }
            }
        }
        for (BaseObject *o : next) {
            if (!seen.contains(o)) {
                seen.insert(o);
                out.push_back(o);
                queue.push_back(o);
            }
        }
    }
    return out;
}

} // namespace

Predicate QueryObjectsControllerRelatedObjectFilter::predicate(ManagedObjectContext *context) const
{
    if (!selectionDictionary().contains(K::Object))
        return Predicate::truePredicate();
    BaseObject *object = selectedObject(K::Object, catalogueEntry().targetEntity, context);
    if (!object)
        return Predicate::falsePredicate();
    // The relatives are collected when the predicate is built, so later changes to the families
    // show only after it is built again. The set holds the matching objects themselves, which is
    // why no key path is given.
    if (filterType() == AncestorOf || filterType() == DescendantOf)
        return Predicate::objectIn(relatives(object, filterType() == AncestorOf));
    // For the other filter types the chosen object is looked for at the key path of the catalogue
    // entry.
    return Predicate::objectIn({object}, catalogueEntry().keyPath);
}
