#pragma once

#include "core/configuration/BaseConfiguration.h"

// How the welcome window's database list is ordered: favourites always first, then by name or
// by the date the database was last opened (most recent first). Kept for the user.
class AvailableDatabasesViewConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("AvailableDatabasesViewConfiguration");
    static inline const QString SortOrderKey = QStringLiteral("sortOrder");
    enum SortOrder { SortByName = 0, SortByDateLastOpened = 1 };

    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    SortOrder sortOrder() const;
    void setSortOrder(SortOrder order) { setValue(SortOrderKey, int(order)); }
};
