#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

// What a catalogue row gives a leaf filter: the key path it looks at and, for object and
// conclusion-type filters, the entity of the chosen object.
struct QueryObjectsControllerFilterCatalogueEntry
{
    QString entityName;
    QString sectionKey;   // table "CoreScopes"
    QString nameKey;      // table "CoreScopes"
    QString filterClassName;
    int filterType = 0;
    QString keyPath;
    QString targetEntity;
    QVariantMap defaultSelection;
};

// The leaf filters offered for each entity, in the order the add-filter list shows them.
class QueryObjectsControllerFilterCatalogue
{
public:
    static const std::vector<QueryObjectsControllerFilterCatalogueEntry> &entries();
    static const QueryObjectsControllerFilterCatalogueEntry *entry(const QString &entityName,
                                                                 const QString &filterClassName,
                                                                 int filterType);
    static bool offersEntityName(const QString &entityName);
};
