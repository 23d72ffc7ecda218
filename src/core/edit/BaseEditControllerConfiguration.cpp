/*
 * Turns stored layout values into a layout an editor can show, and writes changes back as complete
 * lists or maps. Reads go through value(), which picks the source of a property; the section map,
 * the enabled names and the preferred column are then checked against what the subclass offers, so
 * unusable stored entries are skipped on reading. A separate process-wide list links editor class
 * names to configuration classes, and an editor has to be registered there before
 * configurationWithStoreType() can find its configuration.
 */
#include "core/edit/BaseEditControllerConfiguration.h"

#include "core/configuration/ConfigurationController.h"
#include "platform/L10n.h"

#include <QSet>

namespace {

// The list is created on the first call, so a registration made while static objects are still
// being initialised finds it ready.
QList<BaseEditControllerConfiguration::EditorRegistration> &registrations()
{
    static QList<BaseEditControllerConfiguration::EditorRegistration> list;
    return list;
}

// Puts the map into the form in which it is stored; storedOrDefaultMap() is the way back.
QVariantMap mapToVariant(const QHash<QString, QStringList> &map)
{
    QVariantMap result;
    for (auto it = map.begin(); it != map.end(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace

QList<ConfigurationPropertyDescription>
BaseEditControllerConfiguration::propertyDescriptions() const
{
    // The defaults come from virtual methods, so each editor's configuration supplies its own
    // through this one implementation.
    QVariantMap columns;
    const QHash<QString, int> defaults = defaultPreferredColumns();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        columns.insert(it.key(), it.value());
    return {
        {SectionsMapKey, mapToVariant(defaultSectionIdentifierToContentControllerClassNamesMap())},
        {EnabledKey, defaultEnabledContentControllerClassNames()},
        {ColumnsKey, columns},
    };
}

QVariant BaseEditControllerConfiguration::value(const QString &propertyName) const
{
    // Only a declared property that this configuration does not store itself is looked up in the
    // user's layout. A stored value wins even when it equals the default.
    if (m_takesUnsetValuesFromUserLayout && hasPropertyName(propertyName) &&
        !storedValues().contains(propertyName)) {
        const QVariantMap user =
            ConfigurationController::sharedConfigurationController().storedUserValuesOfClass(
                configurationClassName(), QString());
        const auto it = user.constFind(propertyName);
        if (it != user.constEnd())
            return valueFromStore(propertyName, it.value());
    }
    // Reached for stored values, for configurations without the fallback, and when the user's
    // layout has no entry either.
    return BaseConfiguration::value(propertyName);
}

bool BaseEditControllerConfiguration::setValue(const QString &propertyName, const QVariant &value)
{
    // The base overload takes the value first and the name second, the reverse of this method.
    return BaseConfiguration::setValue(value, propertyName, m_takesUnsetValuesFromUserLayout, false,
                                       false);
}

QStringList BaseEditControllerConfiguration::defaultEnabledContentControllerClassNames() const
{
    return allKnownContentControllerClassNames();
}

QList<int> BaseEditControllerConfiguration::allAvailableColumnsForSectionIdentifier(
    const QString &sectionIdentifier) const
{
    Q_UNUSED(sectionIdentifier)
    return {0};
}

QString BaseEditControllerConfiguration::localizedStringForSectionIdentifier(
    const QString &sectionIdentifier) const
{
    return L10n::localizedString(QStringLiteral("core"),
                                 QStringLiteral("_Section_") + sectionIdentifier, sectionIdentifier,
                                 QStringLiteral("CoreEdit"));
}

QString
BaseEditControllerConfiguration::localizedStringForColumn(int column,
                                                          const QString &sectionIdentifier) const
{
    Q_UNUSED(sectionIdentifier)
    return L10n::core(QStringLiteral("_BaseEditController_ColumnFormat"),
                      QStringLiteral("CoreEdit"))
        .arg(column + 1);
}

QStringList BaseEditControllerConfiguration::allKnownContentControllerClassNames() const
{
    QStringList names;
    const QHash<QString, QStringList> defaults =
        defaultSectionIdentifierToContentControllerClassNamesMap();
    // Walks the section list instead of the hash, whose order is not fixed, so the names come out
    // in section order. Defaults under a section that is not available are left out and therefore
    // count as unknown.
    for (const QString &section : allAvailableSectionIdentifiers())
        names += defaults.value(section);
    return names;
}

QHash<QString, QStringList> BaseEditControllerConfiguration::storedOrDefaultMap() const
{
    QHash<QString, QStringList> map;
    // value() already falls back to the defaults, so this map is filled even when nothing was
    // stored.
    const QVariantMap stored = value(SectionsMapKey).toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        map.insert(it.key(), it.value().toStringList());
    return map;
}

// Merges the stored map with the defaults in two passes. With defaults A: x, y and B: z, and a
// stored map of only A: z, the first pass gives A: z and an empty B; the second appends x and y,
// giving A: z, x, y. Each known name ends up in exactly one section.
QHash<QString, QStringList>
BaseEditControllerConfiguration::sectionIdentifierToContentControllerClassNamesMap() const
{
    const QStringList sections = allAvailableSectionIdentifiers();
    const QStringList known = allKnownContentControllerClassNames();
    const QSet<QString> knownSet(known.begin(), known.end());
    const QHash<QString, QStringList> stored = storedOrDefaultMap();
    const QHash<QString, QStringList> defaults =
        defaultSectionIdentifierToContentControllerClassNamesMap();

    QHash<QString, QStringList> result;
    // Shared by all sections: a name stored twice stays where it is met first, in section order.
    QSet<QString> placed;
    for (const QString &section : sections) {
        QStringList names;
        for (const QString &name : stored.value(section)) {
            if (knownSet.contains(name) && !placed.contains(name)) {
                names.append(name);
                placed.insert(name);
            }
        }
        // Inserted even when empty, so every available section has an entry.
        result.insert(section, names);
    }
    // Has to wait until all sections have been through the first pass. Otherwise a name moved from
    // A to B would be put back into A before its stored place in B was seen.
    for (const QString &section : sections) {
        for (const QString &name : defaults.value(section)) {
            if (!placed.contains(name)) {
                result[section].append(name);
                placed.insert(name);
            }
        }
    }
    return result;
}

QString BaseEditControllerConfiguration::sectionIdentifierForContentControllerClassName(
    const QString &className) const
{
    // The merged map holds a name at most once, so the hash's iteration order cannot change the
    // answer. An unknown name gives an empty string.
    const QHash<QString, QStringList> map = sectionIdentifierToContentControllerClassNamesMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it.value().contains(className))
            return it.key();
    return {};
}

QStringList BaseEditControllerConfiguration::enabledContentControllerClassNames() const
{
    const QStringList known = allKnownContentControllerClassNames();
    QStringList enabled;
    // Keeps the stored order, which need not be the section order, and drops unknown names and
    // repeats.
    for (const QString &name : value(EnabledKey).toStringList())
        if (known.contains(name) && !enabled.contains(name))
            enabled.append(name);
    return enabled;
}

void BaseEditControllerConfiguration::setEnabledContentControllerClassNames(
    const QStringList &classNames)
{
    const QStringList known = allKnownContentControllerClassNames();
    QStringList enabled;
    for (const QString &name : classNames)
        if (known.contains(name) && !enabled.contains(name))
            enabled.append(name);
    setValue(EnabledKey, enabled);
}

bool BaseEditControllerConfiguration::isContentControllerClassNameEnabled(
    const QString &className) const
{
    return enabledContentControllerClassNames().contains(className);
}

bool BaseEditControllerConfiguration::reorderContentControllerClassName(
    const QString &className, const QString &toSectionIdentifier, int toIndex)
{
    if (!allKnownContentControllerClassNames().contains(className) ||
        !allAvailableSectionIdentifiers().contains(toSectionIdentifier))
        return false;
    // Starts from the merged map, so a single move stores the complete arrangement, including
    // names that had only been filled in from the defaults.
    QHash<QString, QStringList> map = sectionIdentifierToContentControllerClassNamesMap();
    QString fromSection;
    int fromIndex = -1;
    for (auto it = map.begin(); it != map.end(); ++it) {
        fromIndex = int(it.value().indexOf(className));
        if (fromIndex >= 0) {
            fromSection = it.key();
            // Removed before the insertion, so the name is never in two sections; the index is
            // kept for the correction below.
            it.value().removeAt(fromIndex);
            break;
        }
    }
    QStringList &target = map[toSectionIdentifier];
    // An index counted before the move within the same section shifts by the removed row.
    if (fromSection == toSectionIdentifier && fromIndex >= 0 && toIndex > fromIndex)
        --toIndex;
    // The bound uses the size after the removal, and an index equal to it appends. Moving a in a,
    // b, c to index 2 leaves b, c, lowers the index to 1 and gives b, a, c; index 3 becomes 2 and
    // gives b, c, a.
    target.insert(qBound(0, toIndex, int(target.size())), className);
    setValue(SectionsMapKey, mapToVariant(map));
    return true;
}

int BaseEditControllerConfiguration::preferredColumnForContentControllerClassName(
    const QString &className) const
{
    // The column is checked against the section the controller is in now. After a move to a
    // section without that column, the first available one is used, while the stored choice stays
    // and applies again if the controller returns.
    const QVariant column = value(ColumnsKey).toMap().value(className);
    const QList<int> available = allAvailableColumnsForSectionIdentifier(
        sectionIdentifierForContentControllerClassName(className));
    if (column.isValid() && available.contains(column.toInt()))
        return column.toInt();
    return available.isEmpty() ? 0 : available.first();
}

bool BaseEditControllerConfiguration::setPreferredColumnForContentControllerClassName(
    int column, const QString &className)
{
    if (!allKnownContentControllerClassNames().contains(className))
        return false;
    const QList<int> available = allAvailableColumnsForSectionIdentifier(
        sectionIdentifierForContentControllerClassName(className));
    if (!available.contains(column))
        return false;
    // Reads the whole map and writes it back, since the columns are one property. On a database's
    // configuration without its own columns, the first change therefore also copies the other
    // entries of the user's layout.
    QVariantMap columns = value(ColumnsKey).toMap();
    columns.insert(className, column);
    setValue(ColumnsKey, columns);
    return true;
}

void BaseEditControllerConfiguration::resetSectionsAndContentControllerConfigurations()
{
    // The three properties are reset inside one transaction, which must be closed again. Once a
    // property is no longer stored, value() falls back as for one never set.
    beginTransaction();
    resetValueForPropertyName(SectionsMapKey);
    resetValueForPropertyName(EnabledKey);
    resetValueForPropertyName(ColumnsKey);
    endTransaction();
}

void BaseEditControllerConfiguration::registerConfigureableController(
    const EditorRegistration &registration)
{
    // The first registration of an editor class wins; a repeated one is ignored and cannot replace
    // the title or configuration class.
    for (const EditorRegistration &r : registrations())
        if (r.editControllerClassName == registration.editControllerClassName)
            return;
    registrations().append(registration);
}

QStringList BaseEditControllerConfiguration::allConfigureableControllerClassNames()
{
    QStringList names;
    for (const EditorRegistration &r : registrations())
        names.append(r.editControllerClassName);
    return names;
}

QString BaseEditControllerConfiguration::localizedTitleForControllerClassName(
    const QString &editControllerClassName)
{
    // Calling an empty std::function throws, so a registration without a title function answers
    // with an empty string. The title is fetched on each call, not kept.
    for (const EditorRegistration &r : registrations())
        if (r.editControllerClassName == editControllerClassName)
            return r.localizedTitle ? r.localizedTitle() : QString();
    return {};
}

QString BaseEditControllerConfiguration::configurationClassNameForControllerClassName(
    const QString &editControllerClassName)
{
    for (const EditorRegistration &r : registrations())
        if (r.editControllerClassName == editControllerClassName)
            return r.configurationClassName;
    return {};
}

BaseEditControllerConfiguration *BaseEditControllerConfiguration::configurationWithStoreType(
    const QString &editControllerClassName, int storeType,
    CoreDataPackageController *packageController, const QString &usageIdentifier)
{
    const QString configurationClass =
        configurationClassNameForControllerClassName(editControllerClassName);
    // An unregistered editor ends here with null, before any configuration is requested.
    if (configurationClass.isEmpty())
        return nullptr;
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            configurationClass, packageController, storeType, usageIdentifier);
    auto *editConfiguration = dynamic_cast<BaseEditControllerConfiguration *>(configuration);
    // A configuration of another type is given back at once, because the caller receives null and
    // could not return it.
    if (!editConfiguration && configuration)
        configuration->returnConfiguration();
    // Only the per-database store gets the fallback; the user's own layout goes straight to its
    // defaults for unset values.
    if (editConfiguration && storeType == ConfigurationController::KeptPerDatabaseStoreType)
        editConfiguration->setTakesUnsetValuesFromUserLayout(true);
    return editConfiguration;
}
