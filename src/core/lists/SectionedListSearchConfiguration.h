#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QStringList>

// Where the search of a list looks: in the names or titles the list shows, and optionally in
// the dates. Kept per database and entity by the configuration controller.
class SectionedListSearchConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("SectionedListSearchConfiguration");
    static inline const QString SearchInNamesKey = QStringLiteral("searchInNames");
    static inline const QString SearchInDatesKey = QStringLiteral("searchInDates");

    // Registers the class with the configuration controller (once).
    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QString configurationTitle() const override;

    // The key paths searched for objects of the entity under the current choices.
    QStringList searchKeyPathsForEntityName(const QString &entityName) const;
    static QStringList nameKeyPathsForEntityName(const QString &entityName);
    static QStringList dateKeyPathsForEntityName(const QString &entityName);
};
