/*
 * Keeps one current filters container, finds containers by identifier, and turns a cell of a
 * results list into filter proposals. The prefix of an identifier tells an unsaved search from a
 * predefined one; without either prefix it is taken as the unique ID of a Scope. Unsaved searches
 * are kept one per entity, as encoded data in the package's metadata or, without a package, in a
 * map of this object. Restoring or assigning a search sets the current container, and after a
 * change to it currentFiltersContainerWasModified() has to be called to store it. Deleting objects
 * or a scope and creating a group each run inside one undo grouping.
 */
#include "SearchPaneController.h"

#include "QueryObjectsControllerFilterCatalogue.h"
#include "QueryObjectsControllerLeafFilter.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Scope.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QRegularExpression>

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

// A null context is allowed for: unsaved searches then go to m_unsavedWithoutPackage, scopes are
// not found, and deleting and the context menu items give empty results.
SearchPaneController::SearchPaneController(ManagedObjectContext *context)
    : m_context(context)
{
}

// The order of the names matters: the first offered one is the default of
// assignNewFiltersContainer(), and the label column takes the first one that fits the object.
QStringList SearchPaneController::supportedEntityNames()
{
    QStringList names;
    for (const char *name : {"Person", "Family", "PersonEvent", "FamilyEvent", "PersonFact", "Place", "Source",
                             "Story", "ToDo", "BaseMedia", "PersonGroup"}) {
        const QString entity = QString::fromLatin1(name);
        // An entity the filter catalogue has no offer for is left out here, so the list can be
        // shorter than the names above.
        if (QueryObjectsControllerFilterCatalogue::offersEntityName(entity))
            names << entity;
    }
    return names;
}

QString SearchPaneController::localizedEntityName(const QString &entityName)
{
    return L10n::core(QStringLiteral("_Scopes_Entity_") + entityName, QStringLiteral("CoreScopes"));
}

QString SearchPaneController::currentFiltersContainerIdentifier() const
{
    return m_current ? m_current->identifier() : QString();
}

QString SearchPaneController::currentEntityName() const
{
    return m_current ? m_current->entityName() : QString();
}

// Does not answer null: missing data, data that cannot be decoded and data of another entity all
// lead to a new, empty container. That new container is not stored here; this happens only through
// storeUnsavedSearch().
std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::unsavedSearchForEntityName(const QString &entityName)
{
    const QString key = UnsavedSearchMetadataKeyPrefix + entityName;
    QByteArray data;
    // The metadata value is text, so the encoded bytes are kept as Base64 there. The map used
    // without a package holds the raw bytes, and the two forms must not be mixed.
    if (CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr)
        data = QByteArray::fromBase64(package->metadataValueForKey(key).toString().toLatin1());
    else
        data = m_unsavedWithoutPackage.value(entityName);
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container;
    if (!data.isEmpty())
        container = QueryObjectsControllerFiltersContainer::fromEncodedData(data, m_context);
    if (!container || container->entityName() != entityName)
        container = std::make_shared<QueryObjectsControllerFiltersContainer>(entityName, QString(), m_context);
    // Set in both cases, because a new container starts with an empty identifier and
    // storeUnsavedSearch() ignores a container whose identifier lacks the unsaved prefix.
    container->setIdentifier(UnsavedSearchIdentifierPrefix + entityName);
    return container;
}

// Tells only that something is stored, not that it can be decoded; unsavedSearchForEntityName()
// may still answer a new container.
bool SearchPaneController::hasUnsavedFiltersContainerInMetaData(const QString &entityName) const
{
    if (CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr)
        return !package->metadataValueForKey(UnsavedSearchMetadataKeyPrefix + entityName).toString().isEmpty();
    return m_unsavedWithoutPackage.contains(entityName);
}

// Replaces what was stored for the container's entity. The key is built from entityName() and not
// from the identifier, so both must name the same entity for the search to be found again.
void SearchPaneController::storeUnsavedSearch(const QueryObjectsControllerFiltersContainer &container)
{
    // Scopes and predefined searches stop here, which lets callers pass in whatever container is
    // current.
    if (!isUnsavedSearch(container.identifier()))
        return;
    const QByteArray data = container.encodedData();
    if (CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr)
        package->setMetadataValue(QString::fromLatin1(data.toBase64()), UnsavedSearchMetadataKeyPrefix + container.entityName());
    else
        m_unsavedWithoutPackage.insert(container.entityName(), data);
}

// Pairs of identifier and title key. The ending of each identifier is compared again in
// filtersContainerForIdentifier(), so a new entry here also needs a branch there, or it opens as
// null.
QList<SearchPaneController::PredefinedSearch> SearchPaneController::predefinedSearchesForEntityName(const QString &entityName)
{
    if (entityName == QLatin1String("Person"))
        return {{PredefinedSearchIdentifierPrefix + QStringLiteral("Person-BornBefore1900"),
                 QStringLiteral("_Scopes_Predefined_PersonsBornBefore1900")},
                {PredefinedSearchIdentifierPrefix + QStringLiteral("Person-Living"),
                 QStringLiteral("_Scopes_Predefined_LivingPersons")}};
    return {};
}

// Answers null for an unknown predefined search, for an ID without a scope and for a scope of
// another entity. Callers must check for this, as restoreSearchForEntityName() does.
std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::filtersContainerForIdentifier(const QString &identifier, const QString &entityName)
{
    // The entity comes from the identifier here and the entityName argument is ignored: the
    // unsaved prefix followed by "Family" gives the Family search even when "Person" is passed.
    if (isUnsavedSearch(identifier))
        return unsavedSearchForEntityName(identifier.mid(UnsavedSearchIdentifierPrefix.size()));
    if (isPredefinedSearch(identifier)) {
        // A predefined search is built anew on each call, so changes made to a container handed
        // out earlier do not show up in the next one.
        auto container = std::make_shared<QueryObjectsControllerFiltersContainer>(entityName, identifier, m_context);
        Compound *root = container->rootCompoundFilter().get();
        // Adds one filter to the root compound. A class and type that createFilter() cannot make
        // for this entity is skipped, and the container is then answered without it.
        auto add = [&](const QString &cls, int type, const QVariantMap &selection) {
            auto filter = QueryObjectsControllerBaseFilter::createFilter(cls, type, entityName);
            if (!filter)
                return;
            // Entries are inserted one by one, so values the new filter already holds under other
            // keys stay; an empty selection, as for the living persons, leaves the filter as
            // created.
            for (auto it = selection.begin(); it != selection.end(); ++it)
                filter->selectionDictionary().insert(it.key(), it.value());
            root->appendSubFilter(filter);
        };
        if (identifier.endsWith(QLatin1String("Person-BornBefore1900")))
            add(QStringLiteral("QueryObjectsControllerDateFilter"), 10,
                {{K::DateComparisonOperator, QStringLiteral("beforeKey")}, {K::Date, QStringLiteral("1900")}});
        else if (identifier.endsWith(QLatin1String("Person-Living")))
            add(QStringLiteral("QueryObjectsControllerBooleanFilter"), 20, {});
        else
            return nullptr;
        return container;
    }
    Scope *scope = m_context ? Scope::scopeForUniqueID(identifier, m_context) : nullptr;
    return scope && scope->scopeEntity() == entityName ? scope->restoredOrNewFiltersContainer() : nullptr;
}

// Makes the result current and never leaves it null. Unreadable data, data of another entity, or a
// scope that no longer exists falls back to the entity's unsaved search.
std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::restoreSearchForEntityName(const QString &entityName, const QByteArray &storedContainer)
{
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container;
    if (!storedContainer.isEmpty()) {
        auto stored = QueryObjectsControllerFiltersContainer::fromEncodedData(storedContainer, m_context);
        if (stored && stored->entityName() == entityName) {
            // A stored copy of a scope or a predefined search stands for what it names now.
            container = filtersContainerForIdentifier(stored->identifier(), entityName);
            // For an unsaved search the passed copy wins over the one in the metadata; the lookup
            // before it only shows that the identifier can be resolved.
            if (container && isUnsavedSearch(stored->identifier()))
                container = stored;
        }
    }
    if (!container)
        container = unsavedSearchForEntityName(entityName);
    m_current = container;
    return container;
}

// Only switches the container and stores nothing. Null is accepted, and the identifier and entity
// name then read as empty.
void SearchPaneController::setCurrentFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container)
{
    m_current = std::move(container);
}

// Stores the empty search at once, which overwrites the unsaved search kept for this entity. The
// container that was current is replaced, not emptied, so others holding it keep its filters.
std::shared_ptr<QueryObjectsControllerFiltersContainer> SearchPaneController::assignNewFiltersContainer()
{
    // The entity stays the same when a search is current; otherwise the first supported one is
    // used, or an empty name if none is supported.
    const QString entity = currentEntityName().isEmpty() ? supportedEntityNames().value(0) : currentEntityName();
    auto container = std::make_shared<QueryObjectsControllerFiltersContainer>(
        entity, UnsavedSearchIdentifierPrefix + entity, m_context);
    storeUnsavedSearch(*container);
    m_current = container;
    return container;
}

void SearchPaneController::currentFiltersContainerWasModified()
{
    if (m_current)
        storeUnsavedSearch(*m_current);
}

// Answers how many objects were deleted by the calls made here. Nothing is deleted in a read-only
// package, while a context without a package is treated as writable.
int SearchPaneController::deleteObjects(const ObjectList &objects, const QString &actionName)
{
    CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr;
    if (!m_context || objects.empty() || (package && package->isInReadOnlyMode()))
        return 0;
    // The list is copied first: deleting may change the lists the objects came from.
    const ObjectList toDelete = objects;
    int deleted = 0;
    m_context->beginUndoGrouping(actionName);
    // The deleted state is asked again for each object in turn, so one that went away with an
    // earlier object in the list is neither deleted twice nor counted.
    for (BaseObject *object : toDelete)
        if (object && !object->isDeleted() && m_context->deleteObject(object))
            ++deleted;
    m_context->endUndoGrouping();
    m_context->processPendingChanges();
    return deleted;
}

// Works on the context passed in, not on the controller's own. Results that are null, deleted or
// not persons are dropped; if no person is left, null is answered and no empty group is created.
BaseObject *SearchPaneController::createNewPersonGroupFromSearchResults(const ObjectList &results,
                                                                        const QString &personGroupName,
                                                                        ManagedObjectContext *context)
{
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    if (!context || (package && package->isInReadOnlyMode()))
        return nullptr;
    ObjectList persons;
    for (BaseObject *object : results)
        if (object && object->entityName() == QLatin1String("Person") && !object->isDeleted())
            persons.push_back(object);
    if (persons.empty())
        return nullptr;
    // Inserting the group and filling it belong to one grouping, so a single undo takes back the
    // group together with its name and members.
    context->beginUndoGrouping();
    BaseObject *group = context->insertNewObject(QStringLiteral("PersonGroup"));
    group->setValue(QStringLiteral("name"), personGroupName);
    group->setToMany(QStringLiteral("persons"), persons);
    context->endUndoGrouping();
    context->processPendingChanges();
    return group;
}

bool SearchPaneController::deleteScope(Scope *scope)
{
    if (!scope || !m_context)
        return false;
    // The comparison and the entity name are taken before the deletion, since the scope is not to
    // be read afterwards.
    const bool showing = m_current && m_current->identifier() == scope->uniqueID();
    const QString entity = scope->scopeEntity();
    m_context->beginUndoGrouping();
    const bool deleted = m_context->deleteObject(scope);
    m_context->endUndoGrouping();
    m_context->processPendingChanges();
    // If the deleted scope was on show, the unsaved search of the same entity takes its place.
    // After a failed deletion the current container stays.
    if (deleted && showing)
        m_current = unsavedSearchForEntityName(entity);
    return deleted;
}

namespace {

// How a results column becomes a filter: the catalogue row and how the cell's value is read.
// Object columns name the to-one key path of the object (or a reader for objects a person
// reaches through an event); label marks give one filter per assigned label.
struct ColumnFilter
{
    // Compared with isKindOfEntity(), so a row also serves objects of entities derived from the
    // one it names.
    const char *entityName;
    const char *columnIdentifier;
    // Class name and type together select the catalogue row. If the catalogue has no such row for
    // the entity, the cell offers no filter and nothing is reported.
    const char *filterClassName;
    int filterType;
    // A path ending in ".@count" is not read as a value: the part before it names a to-many
    // relation whose objects are counted.
    const char *keyPath;
    // Decides how the value is checked and which selection keys are written; a new kind needs its
    // own case in contextMenuFilterItemsForObject().
    enum Kind { Text, Year, GenderValue, Number, Object, Labels } kind;
    // When set, it supplies the object and keyPath is not read.
    BaseObject *(*objectOf)(const BaseObject *) = nullptr;
};

// The cast is unchecked, so this may stand only in rows for "Person", where the entity is tested
// before the call. A person without a birth event gives null, and so no menu item.
BaseObject *birthPlaceOf(const BaseObject *person)
{
    const PersonEvent *e = static_cast<const Person *>(person)->birthEvent();
    return e ? e->assignedPlace() : nullptr;
}

BaseObject *deathPlaceOf(const BaseObject *person)
{
    const PersonEvent *e = static_cast<const Person *>(person)->deathEvent();
    return e ? e->assignedPlace() : nullptr;
}

constexpr const char *TextF = "QueryObjectsControllerTextFilter";
constexpr const char *DateF = "QueryObjectsControllerDateFilter";
constexpr const char *NumberF = "QueryObjectsControllerNumberFilter";
// Also compared in the Object case, where it decides which key the object's ID is stored under.
constexpr const char *TypeF = "QueryObjectsControllerConclusionTypeFilter";
constexpr const char *RelatedF = "QueryObjectsControllerRelatedObjectFilter";
constexpr const char *LabelF = "QueryObjectsControllerLabelFilter";
using C = ColumnFilter;

// Every column of the results lists that a catalogue filter can match; the label mark of every
// entity is added below.
const ColumnFilter ColumnFilters[] = {
    {"Person", "FirstName", TextF, 1, "firstName", C::Text},
    {"Person", "LastName", TextF, 2, "lastName", C::Text},
    {"Person", "BirthDate", DateF, 10, "cached_birthDateAsDate", C::Year},
    {"Person", "BirthPlace", RelatedF, 45, "", C::Object, birthPlaceOf},
    {"Person", "DeathDate", DateF, 11, "cached_deathDateAsDate", C::Year},
    {"Person", "DeathPlace", RelatedF, 45, "", C::Object, deathPlaceOf},
    {"Person", "Gender", "QueryObjectsControllerGenderFilter", 23, "gender", C::GenderValue},
    {"Person", "Age", NumberF, 32, "age", C::Number},
    {"Person", "FamilyCount", NumberF, 31, "numberOfFamilies", C::Number},
    {"Family", "FamilyName", TextF, 1, "familyName", C::Text},
    {"Family", "MarriageDate", DateF, 10, "cached_marriageDate", C::Year},
    {"Family", "ChildCount", NumberF, 30, "children.@count", C::Number},
    {"PersonEvent", "EventType", TypeF, 50, "conclusionType", C::Object},
    {"PersonEvent", "Date", DateF, 10, "date", C::Year},
    {"PersonEvent", "Place", RelatedF, 45, "assignedPlace", C::Object},
    {"PersonEvent", "Description", TextF, 1, "eventDescription", C::Text},
    {"FamilyEvent", "EventType", TypeF, 50, "conclusionType", C::Object},
    {"FamilyEvent", "Date", DateF, 10, "date", C::Year},
    {"FamilyEvent", "Place", RelatedF, 45, "assignedPlace", C::Object},
    {"FamilyEvent", "Description", TextF, 1, "eventDescription", C::Text},
    {"PersonFact", "FactType", TypeF, 50, "conclusionType", C::Object},
    {"PersonFact", "Value", TextF, 1, "value", C::Text},
    {"PersonFact", "Date", DateF, 10, "date", C::Year},
    {"Place", "PlaceName", TextF, 1, "placeName", C::Text},
    {"Place", "LocationName", TextF, 2, "normalLocationString", C::Text},
    {"Place", "EventCount", NumberF, 30, "events.@count", C::Number},
    {"Source", "Title", TextF, 1, "title", C::Text},
    {"Source", "Author", TextF, 2, "author", C::Text},
    {"Source", "CitationCount", NumberF, 30, "sourceContainerRelations.@count", C::Number},
    {"Story", "Title", TextF, 1, "title", C::Text},
    {"Story", "Author", TextF, 2, "author", C::Text},
    {"ToDo", "Title", TextF, 1, "title", C::Text},
    {"ToDo", "Status", TypeF, 50, "statusConclusionType", C::Object},
    {"ToDo", "Priority", TypeF, 51, "priorityConclusionType", C::Object},
    {"BaseMedia", "Title", TextF, 1, "title", C::Text},
    {"BaseMedia", "Date", DateF, 10, "date", C::Year},
    {"BaseMedia", "Description", TextF, 2, "mediaDescription", C::Text},
    {"PersonGroup", "GroupName", TextF, 1, "name", C::Text},
    {"PersonGroup", "PersonCount", NumberF, 30, "persons.@count", C::Number},
    {"PersonGroup", "Description", TextF, 2, "groupDescription", C::Text},
};

// Kept out of the table because it holds for all entities: its entity name is empty, and the
// entity found for the object is passed to addItem instead.
const ColumnFilter LabelColumnFilter = {"", "Label", LabelF, 24, "assignedLabels", C::Labels};

// The position is the stored gender number: 0 is male, 1 female, 2 unknown and 3 intersex.
// Reordering the list would change which filter a cell offers.
const QStringList GenderSelectionKeys = {QStringLiteral("maleKey"), QStringLiteral("femaleKey"),
                                         QStringLiteral("unknownGenderKey"), QStringLiteral("intersexKey")};

} // namespace

// Answers an empty list for a null object, a missing context, an unknown column or a cell without
// a usable value. Objects appear in the selection by unique ID, never as pointers.
QVariantList SearchPaneController::contextMenuFilterItemsForObject(BaseObject *object,
                                                                   const QString &columnIdentifier) const
{
    namespace K = FilterComponentKeys;
    if (!object || !m_context)
        return {};
    QVariantList items;
    const auto addItem = [&](const QString &entityName, const ColumnFilter &column,
                             const QVariantMap &selection, const QString &shownValue,
                             const QString &titleKey) {
        const QueryObjectsControllerFilterCatalogueEntry *entry = QueryObjectsControllerFilterCatalogue::entry(
            entityName, QString::fromLatin1(column.filterClassName), column.filterType);
        if (!entry)
            return;
        const QString filterName = L10n::core(entry->nameKey, QStringLiteral("CoreScopes"));
        // Both texts go into arg() in one call, so a "%1" or "%2" inside a filter name or a cell's
        // value is shown as it is and not replaced.
        items << QVariantMap{
            {QStringLiteral("FilterClassName"), entry->filterClassName},
            {QStringLiteral("FilterType"), entry->filterType},
            {QStringLiteral("Selection"), selection},
            {QStringLiteral("DatabaseIdentifier"), m_context->databaseIdentifier()},
            {QStringLiteral("localizedTitle"),
             L10n::core(titleKey, QStringLiteral("CoreScopes")).arg(filterName, shownValue)},
        };
    };
    const QString isKey = QStringLiteral("_Scopes_ContextMenu_FilterIs");

    if (columnIdentifier == QLatin1String(LabelColumnFilter.columnIdentifier)) {
        // One filter per label the object carries.
        QString entity;
        // The loop runs on after a match, but the isEmpty() test keeps the first entity that fits.
        for (const QString &name : supportedEntityNames())
            if (entity.isEmpty() && object->isKindOfEntity(name))
                entity = name;
        for (BaseObject *label : object->toMany(QString::fromLatin1(LabelColumnFilter.keyPath)))
            addItem(entity, LabelColumnFilter,
                    {{K::LabelOperator, QStringLiteral("hasLabelKey")}, {K::Label, label->uniqueID()}},
                    label->objectDescription(), isKey);
        return items;
    }
    // Column identifiers repeat between entities, so both tests are needed: "Date" on a family
    // event passes over the PersonEvent row and uses the FamilyEvent one.
    for (const ColumnFilter &column : ColumnFilters) {
        const QString entityName = QString::fromLatin1(column.entityName);
        if (columnIdentifier != QLatin1String(column.columnIdentifier) || !object->isKindOfEntity(entityName))
            continue;
        const QString keyPath = QString::fromLatin1(column.keyPath);
        static const QString countSuffix = QStringLiteral(".@count");
        // For "children.@count" the suffix is cut off and the objects of "children" are counted,
        // so three children give 3. With an object reader the value stays invalid, and the Object
        // case calls the reader.
        const QVariant value = column.objectOf ? QVariant()
                               : keyPath.endsWith(countSuffix)
                                   ? QVariant(qlonglong(object->toMany(keyPath.chopped(countSuffix.size())).size()))
                                   : object->valueForKeyPath(keyPath);
        QVariantMap selection;
        QString shownValue;
        QString titleKey = isKey;
        // In this switch, break leads on to addItem, while continue belongs to the surrounding
        // loop and drops the row without an item.
        switch (column.kind) {
        case ColumnFilter::Text:
            // The trimmed text is both shown and compared, so " Anna " looks for "Anna"; a cell of
            // blanks only offers nothing.
            shownValue = value.toString().trimmed();
            if (shownValue.isEmpty())
                continue;
            selection = {{K::StringComparisonOperator, QStringLiteral("equalsKey")},
                         {K::StringComparisonOptions, QStringLiteral("ignoreCaseAndDiacriticsKey")},
                         {K::Text, shownValue}};
            break;
        case ColumnFilter::Year: {
            // A stored date, or the year of a date text ("12 MAY 1850").
            const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : QDate();
            if (date.isValid()) {
                shownValue = QString::number(date.year());
            } else {
                // Takes the first standalone number of three or four digits: in "12 MAY 1850" the
                // 12 is too short and 1850 is taken, and "BET 1850 AND 1860" gives 1850. A text
                // without such a number offers no filter.
                static const QRegularExpression yearPattern(QStringLiteral("\\b(\\d{3,4})\\b"));
                const QRegularExpressionMatch match = yearPattern.match(value.toString());
                if (!match.hasMatch())
                    continue;
                shownValue = match.captured(1);
            }
            selection = {{K::DateComparisonOperator, QStringLiteral("inKey")}, {K::Date, shownValue}};
            titleKey = QStringLiteral("_Scopes_ContextMenu_FilterIn");
            break;
        }
        case ColumnFilter::GenderValue: {
            const int gender = value.toInt();
            // Guards the at() calls below, which require a valid index; a number outside 0 to 3
            // gives no item.
            if (gender < 0 || gender >= GenderSelectionKeys.size())
                continue;
            selection = {{K::Gender, GenderSelectionKeys.at(gender)}};
            shownValue = L10n::core(QStringLiteral("_Scopes_Key_") + GenderSelectionKeys.at(gender), QStringLiteral("CoreScopes"));
            break;
        }
        case ColumnFilter::Number: {
            bool isNumber = false;
            const qlonglong number = value.toLongLong(&isNumber);
            // Separates a missing or non-numeric value from a real zero: a family without children
            // still offers a filter for the number 0.
            if (!value.isValid() || !isNumber)
                continue;
            shownValue = QString::number(number);
            selection = {{K::NumberComparisonOperator, QStringLiteral("equalsKey")}, {K::Number, number}};
            break;
        }
        case ColumnFilter::Object: {
            // A value that is empty or holds no object pointer becomes null here, and the row is
            // skipped.
            BaseObject *target = column.objectOf ? column.objectOf(object) : value.value<BaseObject *>();
            if (!target)
                continue;
            // Conclusion type filters and related object filters keep the ID under different keys,
            // so an event type goes to ConclusionType and a place to Object.
            const QString &componentKey =
                QLatin1String(column.filterClassName) == QLatin1String(TypeF) ? K::ConclusionType : K::Object;
            selection = {{componentKey, target->uniqueID()}};
            shownValue = target->objectDescription();
            break;
        }
        // No row of the table has this kind, as labels are handled before the loop; the case
        // completes the switch.
        case ColumnFilter::Labels:
            continue;
        }
        addItem(entityName, column, selection, shownValue, titleKey);
    }
    return items;
}
