#pragma once

#include <QVariantList>

#include "QueryObjectsControllerFiltersContainer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class ManagedObjectContext;
class Scope;

// The searches of the search pane: for each entity the unsaved search (kept in the package's
// metadata, so that it survives closing the database), its predefined searches and its scopes.
// The pane shows the current container in its filter editor and its results in the list.
class SearchPaneController
{
public:
    static inline const QString UnsavedSearchIdentifierPrefix = QStringLiteral("UnsavedSearch-");
    static inline const QString PredefinedSearchIdentifierPrefix = QStringLiteral("PredefinedSearch-");
    static inline const QString UnsavedSearchMetadataKeyPrefix = QStringLiteral("SearchPane_UnsavedSearch_");

    explicit SearchPaneController(ManagedObjectContext *context);

    // The entities one can search, persons first.
    static QStringList supportedEntityNames();
    static QString localizedEntityName(const QString &entityName);

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    const std::shared_ptr<QueryObjectsControllerFiltersContainer> &currentFiltersContainer() const { return m_current; }
    QString currentFiltersContainerIdentifier() const;
    QString currentEntityName() const;

    // The search to show for an entity: the stored container when it is of that entity and
    // still known, else the entity's unsaved search.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> restoreSearchForEntityName(const QString &entityName,
                                                                                     const QByteArray &storedContainer = {});
    // The entity's unsaved search, made empty when there is none.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> unsavedSearchForEntityName(const QString &entityName);
    void storeUnsavedSearch(const QueryObjectsControllerFiltersContainer &container);
    // Whether an unsaved search of the entity is stored (with the database, or in memory for a
    // context without one).
    bool hasUnsavedFiltersContainerInMetaData(const QString &entityName) const;
    bool isUnsavedSearch(const QString &identifier) const { return identifier.startsWith(UnsavedSearchIdentifierPrefix); }
    bool isPredefinedSearch(const QString &identifier) const
    {
        return identifier.startsWith(PredefinedSearchIdentifierPrefix);
    }

    struct PredefinedSearch
    {
        QString identifier;
        QString titleKey; // table "CoreScopes"
    };
    static QList<PredefinedSearch> predefinedSearchesForEntityName(const QString &entityName);
    // A container for an identifier: an unsaved search, a predefined search or a scope.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> filtersContainerForIdentifier(const QString &identifier,
                                                                                        const QString &entityName);
    void setCurrentFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container);
    // A new empty unsaved search for the current entity; answers it.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> assignNewFiltersContainer();

    // Deletes exactly these objects in one undo step (nothing in a read-only database); answers
    // how many were deleted.
    int deleteObjects(const ObjectList &objects, const QString &actionName = QString());
    // A new person group named so, holding the persons among the objects; null when there is
    // no person or the database is read-only.
    static BaseObject *createNewPersonGroupFromSearchResults(const ObjectList &results, const QString &personGroupName,
                                                             ManagedObjectContext *context);
    // Deletes a scope in one undo step; a search showing it goes back to the unsaved search.
    bool deleteScope(Scope *scope);

    // The filters made from one cell of the results: items with "FilterClassName", "FilterType",
    // "Selection", "localizedTitle" and this database's "DatabaseIdentifier"; empty for a column
    // or value no filter can express.
    QVariantList contextMenuFilterItemsForObject(BaseObject *object, const QString &columnIdentifier) const;

    // After the editor modified the current container: an unsaved search is kept at once.
    void currentFiltersContainerWasModified();

private:
    ManagedObjectContext *m_context;
    std::shared_ptr<QueryObjectsControllerFiltersContainer> m_current;
    // Unsaved searches while no package keeps them (a context without package).
    QHash<QString, QByteArray> m_unsavedWithoutPackage;
};
