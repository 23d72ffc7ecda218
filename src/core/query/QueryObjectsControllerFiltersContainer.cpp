/*
 * Turns a tree of filters into CBOR bytes and back, hands out the predicate of that tree, and
 * keeps one variant in step with a stored scope. Encoding and decoding both recurse through the
 * tree, and the string keys written by one are those read by the other. Decoding gives up as a
 * whole on the first problem, so a caller gets a complete container or null. The scope-following
 * variant is installed as the list factory during static initialisation; it reloads its root when
 * a change notification shows that the scope's stored bytes differ from those it last loaded.
 */
#include "QueryObjectsControllerFiltersContainer.h"

#include "QueryObjectsControllerFilterCatalogue.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"

#include "platform/NotificationCenter.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDebug>

namespace {

const QString FormatName = QStringLiteral("ArborloreFiltersContainer");
// The root is decoded at depth 0, so depths 0 to 32 are accepted and a filter at depth 33 is
// refused. This bounds the recursion that stored data can cause.
constexpr int MaximumDepth = 32;

QCborMap encodeFilter(const QueryObjectsControllerBaseFilter &filter)
{
    QCborMap m;
    m.insert(QStringLiteral("class"), filter.filterClassName());
    // A compound filter is written without "type" and "selection"; decodeFilter branches on the
    // class name before it looks for those two keys.
    if (auto *compound = dynamic_cast<const QueryObjectsControllerCompoundFilter *>(&filter)) {
        m.insert(QStringLiteral("compoundType"), compound->compoundFilterType());
        QCborArray subs;
        for (const auto &sub : compound->subFilters())
            subs.append(encodeFilter(*sub));
        m.insert(QStringLiteral("subFilters"), subs);
        return m;
    }
    m.insert(QStringLiteral("type"), filter.filterType());
    QCborMap selection;
    for (auto it = filter.selectionDictionary().begin(); it != filter.selectionDictionary().end(); ++it)
        selection.insert(it.key(), QCborValue::fromVariant(it.value()));
    m.insert(QStringLiteral("selection"), selection);
    return m;
}

// Integers come back as qint64 whatever width they had before encoding, so the type check on the
// selection has to accept that type.
QVariant decodeValue(const QCborValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isInteger())
        return QVariant(qint64(v.toInteger()));
    if (v.isDouble())
        return v.toDouble();
    return QVariant(); // anything else is refused by the component check
}

// The problem pointer must not be null, since a failure writes through it untested. One bad filter
// makes each enclosing call return null too, and the text set at the innermost failure is kept.
std::shared_ptr<QueryObjectsControllerBaseFilter> decodeFilter(const QCborValue &value,
                                                               const QString &entityName,
                                                               int depth, QString *problem)
{
    if (!value.isMap() || depth > MaximumDepth) {
        *problem = QStringLiteral("malformed filter");
        return nullptr;
    }
    const QCborMap m = value.toMap();
    const QString cls = m.value(QStringLiteral("class")).toString();
    if (cls == QueryObjectsControllerCompoundFilter::ClassName) {
        const QCborValue type = m.value(QStringLiteral("compoundType"));
        const QCborValue subs = m.value(QStringLiteral("subFilters"));
        // The range is tested on the 64-bit value before it is narrowed: 4294967296 would become 0
        // as an int and pass as a valid type.
        if (!type.isInteger() || (type.toInteger() != 0 && type.toInteger() != 1) || !subs.isArray()) {
            *problem = QStringLiteral("malformed compound filter");
            return nullptr;
        }
        auto compound = std::make_shared<QueryObjectsControllerCompoundFilter>(entityName,
                                                                               int(type.toInteger()));
        for (const QCborValue &sub : subs.toArray()) {
            auto f = decodeFilter(sub, entityName, depth + 1, problem);
            if (!f)
                return nullptr;
            compound->appendSubFilter(std::move(f));
        }
        return compound;
    }
    const QCborValue type = m.value(QStringLiteral("type"));
    const QCborValue selection = m.value(QStringLiteral("selection"));
    if (!type.isInteger() || !selection.isMap()) {
        *problem = QStringLiteral("malformed filter %1").arg(cls);
        return nullptr;
    }
    auto filter = QueryObjectsControllerBaseFilter::createFilter(cls, int(type.toInteger()), entityName);
    if (!filter) {
        *problem = QStringLiteral("unknown filter %1 (type %2) for %3")
                       .arg(cls.left(80)).arg(type.toInteger()).arg(entityName);
        return nullptr;
    }
    QVariantMap values;
    const QCborMap sel = selection.toMap();
    for (auto it = sel.begin(); it != sel.end(); ++it) {
        if (!it.key().isString()) {
            *problem = QStringLiteral("malformed selection of %1").arg(cls);
            return nullptr;
        }
        values.insert(it.key().toString(), decodeValue(it.value()));
    }
    if (!filter->selectionIsWellTyped(values, problem))
        return nullptr;
    // The assignment replaces the new filter's default selection as a whole, so a key absent from
    // the stored data stays absent. For a leaf's key choices, selectedKey() then falls back to the
    // component's first key.
    filter->selectionDictionary() = values;
    return filter;
}

} // namespace

// From here on m_root is never null; predicate(), deepCopy() and encodedData() dereference it
// without a test. The context is a plain pointer that this object does not own.
QueryObjectsControllerFiltersContainer::QueryObjectsControllerFiltersContainer(
    const QString &entityName, const QString &identifier, ManagedObjectContext *context)
    : m_entityName(entityName)
    , m_identifier(identifier)
    , m_context(context)
    , m_root(std::make_shared<QueryObjectsControllerCompoundFilter>(entityName))
{
}

void QueryObjectsControllerFiltersContainer::setRootCompoundFilter(
    std::shared_ptr<QueryObjectsControllerCompoundFilter> root)
{
    // A null root is replaced by an empty compound filter to keep m_root usable.
    m_root = root ? std::move(root) : std::make_shared<QueryObjectsControllerCompoundFilter>(m_entityName);
}

std::shared_ptr<QueryObjectsControllerFiltersContainer> QueryObjectsControllerFiltersContainer::deepCopy() const
{
    auto copy = std::make_shared<QueryObjectsControllerFiltersContainer>(m_entityName, m_identifier, m_context);
    copy->setRootCompoundFilter(m_root->deepCopyCompound());
    return copy;
}

Predicate QueryObjectsControllerFiltersContainer::predicate() const
{
    return m_root->predicate(m_context);
}

// Both notifications follow the edit, and the predicate is built on request, so an observer that
// reads it at either moment gets the new one.
void QueryObjectsControllerFiltersContainer::filtersDidChange()
{
    willChangeValueForKey(FilterPredicateKey);
    didChangeValueForKey(FilterPredicateKey);
}

QByteArray QueryObjectsControllerFiltersContainer::encodedData() const
{
    QCborMap m;
    m.insert(QStringLiteral("format"), FormatName);
    m.insert(QStringLiteral("version"), CurrentVersion);
    m.insert(QStringLiteral("entityName"), m_entityName);
    m.insert(QStringLiteral("identifier"), m_identifier);
    m.insert(QStringLiteral("root"), encodeFilter(*m_root));
    return m.toCborValue().toCbor();
}

std::shared_ptr<QueryObjectsControllerFiltersContainer>
QueryObjectsControllerFiltersContainer::fromEncodedData(const QByteArray &data,
                                                        ManagedObjectContext *context, QString *problem)
{
    QString why;
    // Refusals go through here so that the log and the caller's optional problem string carry the
    // same text. decodeFilter is given the local string instead, because the caller's pointer may
    // be null.
    auto fail = [&](const QString &reason) {
        why = reason;
        qWarning().noquote() << "Stored filters were not restored:" << why;
        if (problem)
            *problem = why;
        return nullptr;
    };
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(data, &error);
    if (error.error != QCborError::NoError || !root.isMap())
        return fail(QStringLiteral("not readable"));
    const QCborMap m = root.toMap();
    if (m.value(QStringLiteral("format")).toString() != FormatName)
        return fail(QStringLiteral("unknown format"));
    const QCborValue version = m.value(QStringLiteral("version"));
    if (!version.isInteger() || version.toInteger() < 1 || version.toInteger() > CurrentVersion)
        return fail(QStringLiteral("unsupported version"));
    const QString entityName = m.value(QStringLiteral("entityName")).toString();
    // The entity is checked before the tree because the filters in it are created for this entity.
    // The name comes from stored data, so at most 80 characters of it reach the message.
    if (!QueryObjectsControllerFilterCatalogue::offersEntityName(entityName))
        return fail(QStringLiteral("unknown entity %1").arg(entityName.left(80)));
    auto filter = decodeFilter(m.value(QStringLiteral("root")), entityName, 0, &why);
    auto compound = std::dynamic_pointer_cast<QueryObjectsControllerCompoundFilter>(filter);
    // The cast gives null in two cases: decoding failed and left its reason in why, or the root is
    // a leaf filter and why is still empty.
    if (!compound)
        return fail(why.isEmpty() ? QStringLiteral("the root is no compound filter") : why);
    auto container = std::make_shared<QueryObjectsControllerFiltersContainer>(
        entityName, m.value(QStringLiteral("identifier")).toString(), context);
    container->setRootCompoundFilter(compound);
    return container;
}

namespace {

// A scope's filters as a list shows them: when the scope stores other filters (saved from an
// editor elsewhere), the container takes them over and announces the new predicate.
class ScopeFollowingFiltersContainer : public QueryObjectsControllerFiltersContainer
{
public:
    explicit ScopeFollowingFiltersContainer(Scope *scope)
        : QueryObjectsControllerFiltersContainer(scope->scopeEntity(), scope->filtersContainerIdentifier(),
                                                 scope->managedObjectContext())
        , m_scope(scope)
        , m_data(scope->filtersContainerData())
    {
        setRootCompoundFilter(scope->restoredOrNewFiltersContainer()->rootCompoundFilter());
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, managedObjectContext(),
            [this](const Notification &n) {
                const ObjectList updated =
                    ManagedObjectContext::objectsForKey(n, ManagedObjectContext::UpdatedObjectsKey);
                // The scope is looked up by pointer, so updates to other objects end here without
                // touching it.
                if (std::find(updated.begin(), updated.end(), m_scope) != updated.end())
                    scopeChanged();
            });
    }
    // The registered callback captures this, so it must not outlive the object.
    ~ScopeFollowingFiltersContainer() override { NotificationCenter::defaultCenter().removeObserver(this); }

private:
    void scopeChanged()
    {
        // A scope also reports updates that leave its filters alone, such as a new name; comparing
        // the bytes avoids a needless reload and announcement.
        if (m_scope->isDeleted() || m_scope->filtersContainerData() == m_data)
            return;
        // The bytes and the root are both replaced before the announcement, because observers may
        // ask for the predicate at once, and a nested notification then finds equal data and
        // stops.
        m_data = m_scope->filtersContainerData();
        setRootCompoundFilter(m_scope->restoredOrNewFiltersContainer()->rootCompoundFilter());
        filtersDidChange();
    }
    Scope *m_scope;
    QByteArray m_data;
};

// Lists restrict their objects to a scope through this factory.
const bool scopeFactoryInstalled = [] {
    // This runs for its side effect while static objects are initialised; the constant only gives
    // the call a place to stand.
    SectionedListFiltersContainer::setScopeFiltersContainerFactory(
        [](Scope *scope) -> std::shared_ptr<SectionedListFiltersContainer> {
            // The constructor dereferences the scope and observes its context, so both must exist
            // before it is called.
            if (!scope || scope->isDeleted() || !scope->managedObjectContext())
                return nullptr;
            return std::make_shared<ScopeFollowingFiltersContainer>(scope);
        });
    return true;
}();

} // namespace
