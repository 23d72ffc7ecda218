#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QHash>
#include <QList>

// Whether a multi-column list groups its rows into sections, and which of its columns it shows:
// one boolean option "useSections" and one "showColumn" + column identifier per column the
// entity lets the user hide (a column no option names is always shown). Kept per database under
// the list's autosave name. One class serves every entity; each entity registers it under its
// own class name (SectionedMultiColumnPersonListViewConfiguration, ...) with its own options.
class SectionedMultiColumnBaseListViewConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName =
        QStringLiteral("SectionedMultiColumnBaseListViewConfiguration");
    static inline const QString UseSectionsKey = QStringLiteral("useSections");
    static inline const QString ShowColumnPrefix = QStringLiteral("showColumn");
    static inline const QString ColumnsMajorGroupIdentifier = QStringLiteral("Columns");
    static inline const QString VisibleColumnsMinorGroupIdentifier =
        QStringLiteral("VisibleColumns");

    struct Option
    {
        const char *column; // the option is ShowColumnPrefix + column
        bool defaultValue;
        int sortOrder;
        const char *titleKey; // table "CoreSectionedList"
    };

    // The configuration class of an entity's lists, or empty when its lists have none.
    static QString
    sectionedMultiColumnListViewConfigurationClassForEntity(const QString &entityName);
    // Registers the classes of every entity with the configuration controller (once).
    static void registerConfigurationClasses();
    static QString optionNameForColumn(const QString &identifier)
    {
        return ShowColumnPrefix + identifier;
    }

    SectionedMultiColumnBaseListViewConfiguration(const QString &className,
                                                  const QString &optionsTable,
                                                  bool withBaseOptions);

    QString configurationClassName() const override { return m_className; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QString configurationTitle() const override;
    std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier) override;
    std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(const QString &identifier) override;

private:
    QString m_className;
    QString m_optionsTable;
    bool m_withBaseOptions;
};
