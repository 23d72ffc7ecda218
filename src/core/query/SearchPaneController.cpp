#include "SearchPaneController.h"

#include "QueryObjectsControllerFilterCatalogue.h"
#include "QueryObjectsControllerLeafFilter.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

SearchPaneController::SearchPaneController(ManagedObjectContext *context)
    : m_context(context)
{
}

QStringList SearchPaneController::supportedEntityNames()
{
    QStringList names;
    for (const char *name : {"Person", "Family", "PersonEvent", "FamilyEvent", "PersonFact", "Place", "Source",
                             "Story", "ToDo", "BaseMedia", "PersonGroup"}) {
        const QString entity = QString::fromLatin1(name);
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

std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::unsavedSearchForEntityName(const QString &entityName)
{
    const QString key = UnsavedSearchMetadataKeyPrefix + entityName;
    QByteArray data;
    if (CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr)
        data = QByteArray::fromBase64(package->metadataValueForKey(key).toString().toLatin1());
    else
        data = m_unsavedWithoutPackage.value(entityName);
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container;
    if (!data.isEmpty())
        container = QueryObjectsControllerFiltersContainer::fromEncodedData(data, m_context);
    if (!container || container->entityName() != entityName)
        container = std::make_shared<QueryObjectsControllerFiltersContainer>(entityName, QString(), m_context);
    container->setIdentifier(UnsavedSearchIdentifierPrefix + entityName);
    return container;
}

void SearchPaneController::storeUnsavedSearch(const QueryObjectsControllerFiltersContainer &container)
{
    if (!isUnsavedSearch(container.identifier()))
        return;
    const QByteArray data = container.encodedData();
    if (CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr)
        package->setMetadataValue(QString::fromLatin1(data.toBase64()), UnsavedSearchMetadataKeyPrefix + container.entityName());
    else
        m_unsavedWithoutPackage.insert(container.entityName(), data);
}

QList<SearchPaneController::PredefinedSearch> SearchPaneController::predefinedSearchesForEntityName(const QString &entityName)
{
    if (entityName == QLatin1String("Person"))
        return {{PredefinedSearchIdentifierPrefix + QStringLiteral("Person-BornBefore1900"),
                 QStringLiteral("_Scopes_Predefined_PersonsBornBefore1900")},
                {PredefinedSearchIdentifierPrefix + QStringLiteral("Person-Living"),
                 QStringLiteral("_Scopes_Predefined_LivingPersons")}};
    return {};
}

std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::filtersContainerForIdentifier(const QString &identifier, const QString &entityName)
{
    if (isUnsavedSearch(identifier))
        return unsavedSearchForEntityName(identifier.mid(UnsavedSearchIdentifierPrefix.size()));
    if (isPredefinedSearch(identifier)) {
        auto container = std::make_shared<QueryObjectsControllerFiltersContainer>(entityName, identifier, m_context);
        Compound *root = container->rootCompoundFilter().get();
        auto add = [&](const QString &cls, int type, const QVariantMap &selection) {
            auto filter = QueryObjectsControllerBaseFilter::createFilter(cls, type, entityName);
            if (!filter)
                return;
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

std::shared_ptr<QueryObjectsControllerFiltersContainer>
SearchPaneController::restoreSearchForEntityName(const QString &entityName, const QByteArray &storedContainer)
{
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container;
    if (!storedContainer.isEmpty()) {
        auto stored = QueryObjectsControllerFiltersContainer::fromEncodedData(storedContainer, m_context);
        if (stored && stored->entityName() == entityName) {
            // A stored copy of a scope or a predefined search stands for what it names now.
            container = filtersContainerForIdentifier(stored->identifier(), entityName);
            if (container && isUnsavedSearch(stored->identifier()))
                container = stored;
        }
    }
    if (!container)
        container = unsavedSearchForEntityName(entityName);
    m_current = container;
    return container;
}

void SearchPaneController::setCurrentFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container)
{
    m_current = std::move(container);
}

std::shared_ptr<QueryObjectsControllerFiltersContainer> SearchPaneController::assignNewFiltersContainer()
{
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
