#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class CoreDataPackageController;

// Which content controllers an editor shows, in which section, order and column. Kept per
// database (store type 1) by the configuration controller; what a database does not keep comes
// from the user's layout (store type 2, the one the preferences edit), then from the defaults.
// Names the stored values hold that
// the editor does not know are ignored; known ones missing from the stored map return to their
// default section, so a newer program never loses a card.
class BaseEditControllerConfiguration : public BaseConfiguration
{
public:
    static inline const QString SectionsMapKey =
        QStringLiteral("sectionIdentifierToContentControllerClassNamesMap");
    static inline const QString EnabledKey = QStringLiteral("enabledContentControllerClassNames");
    static inline const QString ColumnsKey = QStringLiteral("preferredColumns");

    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QVariant value(const QString &propertyName) const override;
    // A database's configuration keeps what it is given, the default included, so that it
    // differs from the user's layout where it was set.
    bool setValue(const QString &propertyName, const QVariant &value) override;
    // Set on a database's configuration: values it does not keep are the user's layout's.
    void setTakesUnsetValuesFromUserLayout(bool takes) { m_takesUnsetValuesFromUserLayout = takes; }

    // Class-level description, answered by each editor's configuration.
    virtual QStringList allAvailableSectionIdentifiers() const = 0;
    virtual QHash<QString, QStringList>
    defaultSectionIdentifierToContentControllerClassNamesMap() const = 0;
    // Default: every known content controller is enabled.
    virtual QStringList defaultEnabledContentControllerClassNames() const;
    // Columns a section offers (0, 1, ...); one column by default.
    virtual QList<int>
    allAvailableColumnsForSectionIdentifier(const QString &sectionIdentifier) const;
    virtual QHash<QString, int> defaultPreferredColumns() const { return {}; }
    QString localizedStringForSectionIdentifier(const QString &sectionIdentifier) const;
    QString localizedStringForColumn(int column, const QString &sectionIdentifier) const;

    // Every content controller this editor knows.
    QStringList allKnownContentControllerClassNames() const;
    QString sectionIdentifierForContentControllerClassName(const QString &className) const;

    QHash<QString, QStringList> sectionIdentifierToContentControllerClassNamesMap() const;
    QStringList enabledContentControllerClassNames() const;
    void setEnabledContentControllerClassNames(const QStringList &classNames);
    bool isContentControllerClassNameEnabled(const QString &className) const;
    // Moves a content controller into a section at an index (clamped); unknown names or sections
    // change nothing and answer false.
    bool reorderContentControllerClassName(const QString &className,
                                           const QString &toSectionIdentifier, int toIndex);
    int preferredColumnForContentControllerClassName(const QString &className) const;
    // A column the section does not offer changes nothing and answers false.
    bool setPreferredColumnForContentControllerClassName(int column, const QString &className);
    void resetSectionsAndContentControllerConfigurations();

    // Editors that can be configured: their class names, titles and configuration classes.
    struct EditorRegistration
    {
        QString editControllerClassName;
        QString configurationClassName;
        std::function<QString()> localizedTitle;
    };
    static void registerConfigureableController(const EditorRegistration &registration);
    static QStringList allConfigureableControllerClassNames();
    static QString localizedTitleForControllerClassName(const QString &editControllerClassName);
    static QString
    configurationClassNameForControllerClassName(const QString &editControllerClassName);
    // One use of the configuration of the editor; give it back with returnConfiguration().
    static BaseEditControllerConfiguration *
    configurationWithStoreType(const QString &editControllerClassName, int storeType,
                               CoreDataPackageController *packageController,
                               const QString &usageIdentifier);

private:
    QHash<QString, QStringList> storedOrDefaultMap() const;
    bool m_takesUnsetValuesFromUserLayout = false;
};
