#pragma once

#include "core/configuration/BaseConfiguration.h"

// The settings of a whole book: the language its reports are written in, whether private
// information is left out, whether sources are cited, and whether list reports show as lists
// or as tables.
class BookConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("BookConfiguration");
    static inline const QString LocalizationIdentifierKey = QStringLiteral("localizationIdentifier");
    static inline const QString HidePrivateInformationKey = QStringLiteral("hidePrivateInformation");
    static inline const QString ShowCitationsKey = QStringLiteral("showCitations");
    static inline const QString ListModeKey = QStringLiteral("listMode");
    enum ListMode { ListsListMode = 0, TablesListMode = 1 };

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString localizationIdentifier() const;
    bool hidePrivateInformation() const { return value(HidePrivateInformationKey).toBool(); }
    bool showCitations() const { return value(ShowCitationsKey).toBool(); }
    int listMode() const { return value(ListModeKey).toInt(); }

    static void registerConfigurationClass();
};
