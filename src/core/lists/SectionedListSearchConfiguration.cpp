/*
 * Declares the two switches of a list's search and turns their current values into the key paths
 * the search reads. The property descriptions give each switch its key, its default and a maker
 * for its checkbox. Two static tables map an entity name to its name paths and to its date paths,
 * and searchKeyPathsForEntityName joins the tables whose switch is on. The name table also serves
 * callers that hold no configuration.
 */
#include "SectionedListSearchConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"

#include "platform/L10n.h"

void SectionedListSearchConfiguration::registerConfigurationClass()
{
    // Each SectionedListSearchOptions calls this again, so a class already registered is left
    // alone.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(
        ClassName, [] { return new SectionedListSearchConfiguration; });
}

namespace {

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    // The maker runs later than this call and keeps only the pointer, so titleKey must be a string
    // literal or live as long as the maker.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(
            L10n::core(QString::fromLatin1(titleKey), QStringLiteral("CoreSectionedList")));
        return control;
    };
}

} // namespace

QList<ConfigurationPropertyDescription>
SectionedListSearchConfiguration::propertyDescriptions() const
{
    return {{SearchInNamesKey, true, checkbox("_SectionedList_SearchOptions_SearchInNames")},
            {SearchInDatesKey, false, checkbox("_SectionedList_SearchOptions_SearchInDates")}};
}

QString SectionedListSearchConfiguration::configurationTitle() const
{
    return L10n::core(QStringLiteral("_SectionedList_SearchOptions_Title"),
                      QStringLiteral("CoreSectionedList"));
}

QStringList
SectionedListSearchConfiguration::searchKeyPathsForEntityName(const QString &entityName) const
{
    QStringList keyPaths;
    if (value(SearchInNamesKey).toBool())
        keyPaths << nameKeyPathsForEntityName(entityName);
    // Dates follow the names. With both switches off the list stays empty, which
    // SectionedListSearchOptions turns into a predicate that matches nothing.
    if (value(SearchInDatesKey).toBool())
        keyPaths << dateKeyPathsForEntityName(entityName);
    return keyPaths;
}

QStringList SectionedListSearchConfiguration::nameKeyPathsForEntityName(const QString &entityName)
{
    if (entityName == QLatin1String("Person"))
        return {QStringLiteral("cached_fullName")};
    if (entityName == QLatin1String("Family"))
        return {QStringLiteral("familyName")};
    if (entityName == QLatin1String("Source"))
        return {QStringLiteral("cached_title"), QStringLiteral("author")};
    if (entityName == QLatin1String("Place"))
        return {QStringLiteral("normalLocationString")};
    if (entityName == QLatin1String("ToDo") || entityName == QLatin1String("Story") ||
        entityName == QLatin1String("BaseMedia") || entityName.startsWith(QLatin1String("Media")))
        return {QStringLiteral("title")};
    if (entityName == QLatin1String("PersonGroup"))
        return {QStringLiteral("name")};
    // An entity without a case of its own is searched by its description, so this table never
    // gives an empty list.
    return {QStringLiteral("objectDescription")};
}

QStringList SectionedListSearchConfiguration::dateKeyPathsForEntityName(const QString &entityName)
{
    if (entityName == QLatin1String("Person"))
        return {QStringLiteral("cached_birthDate"), QStringLiteral("cached_deathDate")};
    if (entityName == QLatin1String("Family"))
        return {QStringLiteral("cached_marriageDate")};
    if (entityName == QLatin1String("Event") || entityName == QLatin1String("PersonEvent") ||
        entityName == QLatin1String("FamilyEvent") || entityName == QLatin1String("BaseMedia") ||
        entityName.startsWith(QLatin1String("Media")))
        return {QStringLiteral("date")};
    // With only the dates switched on, a Place therefore gets no key paths at all.
    return {};
}
