/*
 * Provides what the genealogy reports share: their configuration class, its registration, and
 * helpers that write a person's events, sources and notes. Each report supplies a static option
 * list, and registerConfigurationClasses() ties that list to a class name through a factory, so a
 * single configuration class serves eight reports. While building, a report reads its options
 * through generations() and boolOption(), and calls addPersonDetails() to append indented lines to
 * its container. Registration has to come before a configuration is created by its class name.
 */
#include "BaseGenealogyReportBuilder.h"

#include "AhnentafelReportBuilder.h"
#include "DescendancyReportBuilder.h"
#include "KinshipReportBuilder.h"
#include "LocalizationManager.h"
#include "NarrativeReportBuilder.h"
#include "RegisterReportBuilder.h"
#include "StatusReportBuilder.h"
#include "TimelineReportBuilder.h"
#include "TodayReportBuilder.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <algorithm>

GenealogyReportBuilderConfiguration::GenealogyReportBuilderConfiguration(
    const QString &className, QList<ConfigurationPropertyDescription> ownProperties, bool forPerson)
    : m_className(className)
    , m_ownProperties(std::move(ownProperties))
    , m_forPerson(forPerson)
{
}

// The base list depends on whether the report is about one person, and the report's own options
// follow the shared ones.
QList<ConfigurationPropertyDescription>
GenealogyReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = m_forPerson ? BasePersonBasedReportBuilderConfiguration::propertyDescriptions()
                            : BaseReportBuilderConfiguration::propertyDescriptions();
    // The person-based reports show the notes and sources switches; the others have none.
    if (!m_forPerson)
        for (ConfigurationPropertyDescription &description : list)
            description.makeControlConfiguration = {};
    list.append(m_ownProperties);
    return list;
}

// Reports without the chart option are caught by the name test, so the value is read only where
// the option is declared.
QStringList GenealogyReportBuilderConfiguration::chartIDs() const
{
    return hasPropertyName(IncludeChartKey) && value(IncludeChartKey).toBool()
               ? QStringList{AncestorChartID}
               : QStringList();
}

QString GenealogyReportBuilderConfiguration::titleForChartWithID(const QString &chartID) const
{
    if (chartID != AncestorChartID)
        return {};
    return LocalizationManager::localizationManagerForLocaleIdentifier(localizationIdentifier())
        ->string(QStringLiteral("AncestorChartTitle"));
}

// A language set in this configuration wins; an empty one falls back to the language of the
// current build scope.
QString GenealogyReportBuilderConfiguration::localizationIdentifier() const
{
    const QString identifier = value(LocalizationIdentifierKey).toString();
    return identifier.isEmpty() ? ReportBuildScope::localizationIdentifier() : identifier;
}

// The smallest choice is 1, which fits generations(), where 0 and below mean that nothing usable
// was set.
ConfigurationPropertyDescription
GenealogyReportBuilderConfiguration::generationsProperty(int defaultValue, int maximum)
{
    return {GenerationsKey, defaultValue,
            ListReportBuilderConfiguration::numberControl(QStringLiteral("GenerationsOption"), 1,
                                                          maximum)};
}

ConfigurationPropertyDescription
GenealogyReportBuilderConfiguration::checkboxProperty(const QString &key, bool defaultValue,
                                                      const QString &titleKey)
{
    return {key, defaultValue, ListReportBuilderConfiguration::checkboxControl(titleKey)};
}

void BaseGenealogyReportBuilder::registerConfigurationClasses()
{
    struct Entry
    {
        QString className;
        QList<ConfigurationPropertyDescription> properties;
        bool forPerson;
    };
    // The last field tells whether the report has a subject person; the today and status reports
    // have none and so get the plain base options.
    const QList<Entry> entries = {
        {KinshipReportBuilder::ConfigurationClassName, KinshipReportBuilder::ownProperties(), true},
        {AhnentafelReportBuilder::ConfigurationClassName, AhnentafelReportBuilder::ownProperties(), true},
        {DescendancyReportBuilder::ConfigurationClassName, DescendancyReportBuilder::ownProperties(), true},
        {RegisterReportBuilder::ConfigurationClassName, RegisterReportBuilder::ownProperties(), true},
        {NarrativeReportBuilder::ConfigurationClassName, NarrativeReportBuilder::ownProperties(), true},
        {TimelineReportBuilder::ConfigurationClassName, TimelineReportBuilder::ownProperties(), true},
        {TodayReportBuilder::ConfigurationClassName, TodayReportBuilder::ownProperties(), false},
        {StatusReportBuilder::ConfigurationClassName, StatusReportBuilder::ownProperties(), false},
    };
    // Names already registered are skipped, so a repeated call changes nothing. The factory
    // captures its entry by value because the list is gone by the time a configuration is created.
    for (const Entry &entry : entries)
        if (!ConfigurationController::isConfigurationClassRegistered(entry.className))
            ConfigurationController::registerConfigurationClass(entry.className, [entry] {
                return new GenealogyReportBuilderConfiguration(entry.className, entry.properties,
                                                               entry.forPerson);
            });
}

// Applies no upper limit. A stored 0 with a fallback of 5 gives 5, but a stored 80 comes back as
// 80, and the caller has to cap it, as the ancestor report does with 63.
int BaseGenealogyReportBuilder::generations(int fallback) const
{
    const int value = intOption(GenealogyReportBuilderConfiguration::GenerationsKey);
    return value > 0 ? value : fallback;
}

QString BaseGenealogyReportBuilder::eventLine(const Event *event)
{
    const ConclusionType *type = event->conclusionType();
    // Removing empty strings avoids a stray comma: an event with a date but no place reads as
    // name, colon, date, and one with neither is just the name.
    QStringList parts{DateParser::displayStringForDateString(event->date()), placeOfEvent(event)};
    parts.removeAll(QString());
    const QString name = type ? type->localizedTypeNameStringForDisplay() : QString();
    return parts.isEmpty() ? name : name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

// Leaves out events asserted not to have happened and those the build scope doesn't show. The
// pointers are borrowed from the given list.
QList<Event *> BaseGenealogyReportBuilder::sortedEvents(const ObjectList &events)
{
    QList<Event *> sorted;
    for (BaseObject *object : events)
        if (!static_cast<Event *>(object)->isAssertedNotToHaveHappened() && ReportBuildScope::shows(object))
            sorted.append(static_cast<Event *>(object));
    // Births come first even when undated, then dated events by day, then undated ones. An event
    // of 1850, an undated birth and an event of 1840 come out as birth, 1840, 1850. The stable
    // sort keeps the given order for equal days and among undated events.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event *a, const Event *b) {
        const bool birthA = a->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Birth");
        const bool birthB = b->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Birth");
        if (birthA != birthB)
            return birthA;
        const QDate da = a->dateForSorting(), db = b->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    return sorted;
}

void BaseGenealogyReportBuilder::addPersonDetails(ReportNodesContainer *container,
                                                  const Person *person,
                                                  const QString &indent) const
{
    // The cast yields null for another kind of configuration, and then neither sources nor notes
    // are added; events depend only on their own switch.
    auto *options = dynamic_cast<BaseReportBuilderConfiguration *>(configuration());
    if (boolOption(GenealogyReportBuilderConfiguration::IncludeEventsKey))
        for (const Event *event : sortedEvents(person->events()))
            container->addNode(ReportNode::paragraph(indent + eventLine(event))
                                   .representing(event->uniqueID(), event->entityName()));
    // Sources and notes go under the entry as indented lines, not as sections of their own, so
    // that the entries stay apart from the report's generation headings.
    ReportNodesContainer details;
    if (options && options->includesSources())
        addSources(&details, person);
    if (options && options->includesNotes())
        addNotes(&details, person);
    // Works on a copy of each node, since its runs are changed before it goes into the report.
    for (ReportNode node : details.nodes()) {
        // A heading "Sources" becomes an ordinary line "Sources:" at the indent of the events.
        if (node.kind == ReportNode::Heading) {
            container->addNode(ReportNode::paragraph(
                QList<ReportTextRun>{{indent + node.plainText() + QLatin1Char(':'), false, true}}));
            continue;
        }
        // The content goes one level deeper than its former heading. Prepending a run leaves the
        // node's kind and its other runs as they were.
        node.runs.prepend({indent + indent});
        container->addNode(node);
    }
}
